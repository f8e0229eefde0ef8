// corr_inc.h - CorrMaster `cm` and CorrData `cd` of the loaded mixture.
#pragma once

#include "constants.h"
#include "vec1.h"

namespace qx {

struct Cm {
    Vec1<int, MAXCORR> cm_eqno;      // equation number
    Vec1<int, MAXCORR> cm_lowcomp;   // component-position range the row serves
    Vec1<int, MAXCORR> cm_highcomp;
    Vec1<int, MAXCORR> cm_setno;     // set number
    Vec1<int, MAXCORR> cm_lowprop;   // property-number range
    Vec1<int, MAXCORR> cm_highprop;
    Vec1<int, MAXCORR> cm_data;      // first place of the constants in CorrData
    Vec1<int, MAXCORR> cm_ndata;     // number of constants
    int cm_ncorr;                    // number of rows
    Vec1<Text<12>, MAXCORR> cm_eqcompid;  // never filled at run time
};

struct Cd {
    Vec1<double, MAXCONST> cd_c;  // correlation constants, at their databank places
    int cd_nconst;                // highest place in use
};

extern Cm cm;
extern Cd cd;

}  // namespace qx
