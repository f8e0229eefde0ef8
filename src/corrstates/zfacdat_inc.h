// zfacdat_inc.h - the conformal state of the latest corresponding-states volume evaluation
// (method 10): `qx_basic`, `qx_fh` and `qx_reduseed`.
//
// The mixture at temperature T and pressure P is mapped onto the reference component at
// T0 = T/f, P0 = P h/f, with the energy factor f and the size factor h of a van der Waals
// one-fluid mixing of the component factors f_c = theta_c Tc_c/Tc_r, h_c = phi_c Vc_c/Vc_r.
// Tables are indexed by component positions (a, b); the diagonal holds the components, the
// upper triangle a < b the pairs. Members are in storage order.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

struct QxBasic {
    double t0;     // conformal temperature T/f, K
    double p0;     // conformal pressure P h/f, Pa
    double zfac0;  // compressibility factor of the reference component at (t0, p0)
    double fz0;    // mixture energy factor f (the running sum during the mixing)
    double hz0;    // mixture size factor h (the running sum during the mixing)
};

struct QxFh {
    Mat1<double, MAXNC, MAXNC> fab0;  // pair energy factors f_ab (a <= b)
    Mat1<double, MAXNC, MAXNC> hab0;  // pair size factors h_ab (a <= b)
    Mat1<double, MAXNC, MAXNC> teta;  // energy shape factors theta (c, c) and (a < b)
    Mat1<double, MAXNC, MAXNC> fi;    // size shape factors phi
};

struct QxReduseed {
    Mat1<double, MAXNC, MAXNC> tr;   // reduced temperature of the shape factors
    Mat1<double, MAXNC, MAXNC> vr;   // reduced volume of the shape factors, held to [0.5, 2]
    double tr0;                      // reduced temperature of the reference component
    double vr0;                      // reduced volume of the reference component
    Mat1<double, MAXNC, MAXNC> dvr;  // 100 (0.5 - x)(x - 2) of the unbounded reduced volume x
};

extern QxBasic qx_basic;
extern QxFh qx_fh;
extern QxReduseed qx_reduseed;

}  // namespace qx
