// flag_inc.h - the flags record `qx_flag` and the MethSel block `qx_ms`.
#pragma once

#include "constants.h"
#include "vec1.h"

namespace qx {

struct QxFlag {
    int nerr;                       // errors since the count was last cleared
    Vec1<int, NERRSLOT> errcode;    // type of the k-th error in slot k (k = 1..10)
    Mat1<int, 2, 6> qx_binset;      // carried for layout; no routine uses it
    int check;                      // >0 flash pre-check; ==1 bubble/dew start values
    int key;                        // carried for layout; no routine uses it
    int qx_prc;                     // print level
    int qx_stpc;                    // stop level 0..2
    int psatcode;                   // vapour-pressure method
    int gunder;                     // root-selection mode 1..3
    Vec1<int, 2> extrm;             // per phase: extremum taken as pseudo-root
    Vec1<int, 2> nextrm;            // per phase: extrema found by the latest cubic evaluation
    Vec1<int, 2> nzfac;             // per phase: roots found by the latest cubic evaluation
    int refcode;                    // reference code of the enthalpy and entropy offsets
    int low;                        // active component range
    int high;
};

struct QxMs {
    // Row 1: MixMaster row of the method; row 2: CorrMaster row of the reference fluid;
    // row c+2: CorrMaster row of component c. Column = property number.
    Mat1<int, MS_ROWS, NPROP> ms_methsel;
    int ms_refcomp;   // reference component of SPUNG and corresponding states
    int tr_refcomp;   // reference component of TRAPP
    int methodzfac;   // written, never read
};

extern QxFlag qx_flag;
extern QxMs qx_ms;

}  // namespace qx
