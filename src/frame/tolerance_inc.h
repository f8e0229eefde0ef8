// tolerance_inc.h - the tolerance record `qx_tolerance`.
#pragma once

namespace qx {

struct QxTolerance {
    double tl_tmin;    // lowest temperature of the iterations, K
    double tl_tmax;    // highest temperature, K
    double tl_pmin;    // lowest pressure, Pa
    double tl_pmax;    // highest pressure, Pa
    double tl_xyeps;   // tolerance on mole fractions
    double tl_zeps;    // tolerance on sums of mole fractions and K-values near 1
    double tl_teps;    // temperature tolerance, K
    double tl_peps;    // relative pressure tolerance
    int tl_maxiter;    // iteration limit of the solvers
    int tl_nouter;     // outer iterations of the latest solver
    int tl_ninner;     // inner-iteration counter (reset, never counted)
};

extern QxTolerance qx_tolerance;

}  // namespace qx
