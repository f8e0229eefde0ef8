// gendat_inc.h - component data of the loaded mixture `gd_gendat` and the
// hypothetical-component block `qx_genexthypo`.
#pragma once

#include "constants.h"
#include "vec1.h"

namespace qx {

struct GdGendat {
    Vec1<double, MAXNC> gd_href;       // enthalpy offset, J/kmol
    Vec1<double, MAXNC> gd_sref;       // entropy offset, J/(kmol K)
    Vec1<double, MAXNC> gd_mw;         // molar mass, kg/kmol
    Vec1<double, MAXNC> gd_tc;         // critical temperature, K
    Vec1<double, MAXNC> gd_pc;         // critical pressure, Pa
    Vec1<double, MAXNC> gd_zc;         // critical compressibility factor
    Vec1<double, MAXNC> gd_tb;         // normal boiling point, K
    Vec1<double, MAXNC> gd_zra;        // Rackett ZRA; -1 none; 0 after a refused value
    Vec1<double, MAXNC> gd_volsubstr;  // Peneloux volume shift, m3/kmol
    Vec1<double, MAXNC> gd_acf;        // acentric factor
    Mat1<double, 3, MAXNC> ant;        // Antoine A, B, C (ln mmHg, K)
    Vec1<double, MAXNC> sld;           // carried for layout
    Vec1<double, MAXNC> tminant;       // Antoine range, K
    Vec1<double, MAXNC> tmaxant;
    Mat1<double, 10, MAXNC> cp;        // ideal-gas heat-capacity coefficients
    Vec1<double, MAXNC> tmincp;        // heat-capacity range (unit by type)
    Vec1<double, MAXNC> tmaxcp;
    Vec1<int, MAXNC> cptype;           // form of the heat-capacity correlation
    int gd_nc;                         // number of components
    Vec1<Text<12>, MAXNC> gd_formula;
    Vec1<Text<40>, MAXNC> gd_name;
    Vec1<Text<8>, MAXNC> gd_ident;     // identifier as the caller gave it
    Vec1<Text<4>, MAXNC> hypo_ident;   // carried for layout
};

struct QxGenexthypo {
    Vec1<double, MAXNC> hypo_mw, hypo_sld, hypo_tb, hypo_tc, hypo_pc, hypo_acf, hypo_vc;
    int n_hypo;
    Vec1<int, MAXNC> hypo;  // logical: component is hypothetical
    int zramode;            // 1 no volume shift, 2 Peneloux shift on the cubic Z
};

extern GdGendat gd_gendat;
extern QxGenexthypo qx_genexthypo;

}  // namespace qx
