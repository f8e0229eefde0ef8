// mix_inc.h - MixMaster `qx_mm` and MixData `qx_md` of the loaded mixture.
#pragma once

#include "constants.h"
#include "vec1.h"

namespace qx {

struct QxMm {
    Vec1<int, MAXMM> mm_methno;    // method number of the row
    Vec1<int, MAXMM> mm_lowprop;   // property-number range the row serves
    Vec1<int, MAXMM> mm_highprop;
    Vec1<int, MAXMM> mm_set;       // set number (matched by qx_mixsel)
    Vec1<int, MAXMM> mm_pureeq;    // copied, never read
    Vec1<int, MAXMM> mm_data;      // first place of the row's constants in MixData
    Vec1<int, MAXMM> mm_ndata;     // number of the row's constants
    int mm_n;                      // number of rows
};

struct QxMd {
    Vec1<double, MD_MAXCONST> md_const;  // binary constant
    int md_n;                            // number of constants
    Vec1<int, MD_MAXCONST> md_i;         // mixture positions of the pair
    Vec1<int, MD_MAXCONST> md_j;
    Vec1<int, MD_MAXCONST> md_set;       // kind of constant 1..3 (meaning is the model's)
    Vec1<Text<8>, MD_MAXCONST> md_uid1;  // never filled at run time
    Vec1<Text<8>, MD_MAXCONST> md_uid2;
};

extern QxMm qx_mm;
extern QxMd qx_md;

}  // namespace qx
