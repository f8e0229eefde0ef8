// spungderiv_inc.h - the derivative block `qx_spungderiv` of the SPUNG model: the first and
// second derivatives of the mixture's reduced residual Helmholtz function
//   F(T, V, n) = n f0(T0, V0),  T0 = T n/f_n,  V0 = V/h_n,
// with respect to T, V and the amounts n_i, through the shape factors f_n, h_n and the
// reference variables T0, V0, and the pressure derivatives formed from them.
//
// Subscripts t, v, i, j: partial derivatives of mixture quantities with respect to T, V, n_i,
// n_j (the other two of T, V, n held constant); t0, v0: derivatives of the reference
// function with respect to T0, V0. Only the active component range is written. Members are
// in storage order; all are written by sp_deriv for the state of the latest sp_zfac.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

struct QxSpungderiv {
    Vec1<double, MAXNC> sp_hn_i;          // d h_n/d n_i = b_i/b0
    Mat1<double, MAXNC, MAXNC> sp_hn_ij;  // h_n is linear in the amounts: stays 0
    double sp_fn_t;                       // d f_n/dT
    Vec1<double, MAXNC> sp_fn_i;          // d f_n/d n_i
    double sp_fn_tt;                      // d2 f_n/dT2
    Vec1<double, MAXNC> sp_fn_it;         // d2 f_n/d n_i dT
    Mat1<double, MAXNC, MAXNC> sp_fn_ij;  // d2 f_n/d n_i d n_j
    double sp_t0_t;                       // d T0/dT
    Vec1<double, MAXNC> sp_v0_i;          // d V0/d n_i
    Vec1<double, MAXNC> sp_t0_i;          // d T0/d n_i
    double sp_v0_v;                       // d V0/dV
    Mat1<double, MAXNC, MAXNC> sp_v0_ij;  // d2 V0/d n_i d n_j
    Vec1<double, MAXNC> sp_v0_iv;         // d2 V0/d n_i dV
    double sp_t0_tt;                      // d2 T0/dT2
    Vec1<double, MAXNC> sp_t0_it;         // d2 T0/d n_i dT
    Mat1<double, MAXNC, MAXNC> sp_t0_ij;  // d2 T0/d n_i d n_j
    double sp_v0_vv;                      // d2 V0/dV2, always 0
    double sp_f0_t0;                      // d f0/d T0
    double sp_f0_t;                       // d f0/dT
    double sp_f_t;                        // F_t
    Vec1<double, MAXNC> sp_f_i;           // F_i
    double sp_f0_v0;                      // d f0/d V0
    Vec1<double, MAXNC> sp_f0_i;          // d f0/d n_i
    double sp_f0_v;                       // d f0/dV
    double sp_f_v;                        // F_v
    double sp_f0_t0t0;                    // d2 f0/d T0^2
    double sp_f_tt;                       // F_tt
    double sp_f0_tt;                      // d2 f0/dT2
    double sp_f0_v0v0;                    // d2 f0/d V0^2
    double sp_f0_vv;                      // d2 f0/dV2
    double sp_f_vv;                       // F_vv
    double sp_f0_v0t0;                    // d2 f0/d V0 d T0
    double sp_f0_vt;                      // d2 f0/dV dT
    double sp_f_vt;                       // F_vt
    Vec1<double, MAXNC> sp_f0_it;         // d2 f0/d n_i dT
    Vec1<double, MAXNC> sp_f_it;          // F_it
    Mat1<double, MAXNC, MAXNC> sp_f0_ij;  // d2 f0/d n_i d n_j
    Mat1<double, MAXNC, MAXNC> sp_f_ij;   // F_ij
    Vec1<double, MAXNC> sp_f0_iv;         // d2 f0/d n_i dV
    Vec1<double, MAXNC> sp_f_iv;          // F_iv
    double sp_p_t;                        // dP/dT at constant V and n, Pa/K
    double sp_p_v;                        // dP/dV at constant T and n, Pa/m3 (|P_v| >= 1e-8)
    Vec1<double, MAXNC> sp_p_i;           // dP/d n_i at constant T and V, Pa/kmol
    double sp_p0_v0;                      // dP0/dV0 of an MBWR-family reference
    double sp_p0_t0;                      // dP0/dT0 at constant V0 of an MBWR-family reference
    Vec1<double, MAXNC> sp_v_i;           // partial molar volume v_i = -P_i/P_v, m3/kmol
};

extern QxSpungderiv qx_spungderiv;

}  // namespace qx
