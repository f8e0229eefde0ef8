// spungext_inc.h - the working block `qx_spungext` of the SPUNG extended corresponding-states
// model: the code table of its cubic equations, the cubic parameters of mixture and reference
// fluid, the two shape factors and the reference state point of the latest evaluation.
//
// The mixture of amounts n_i (kmol) is mapped onto the reference fluid through the size
// factor h_n = b_n/b0 and the energy factor f_n, defined by f_n a0(T0) = a_n/h_n with
// T0 = T n/f_n; a_n = n^2 a and b_n = n b are the total one-fluid parameters of the code's
// cubic equation, a0 and b0 those of the pure reference. Units: a in Pa m6/kmol2, b in
// m3/kmol, T in K, P in Pa, V in m3 (for the amounts n), V0 in m3/kmol. Members are in
// storage order; every member holds the value of the latest call that wrote it.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

inline constexpr int NSPCODE = 20;  // SPUNG codes 1..20; 13 to 18 are built

struct QxSpungext {
    Vec1<Text<8>, NSPCODE> sp_cubicname;  // name of each code ("NOT IMPL" outside 13..18)
    Vec1<double, NSPCODE> sp_omegaa;      // Omega-A of the code's cubic
    Vec1<double, NSPCODE> sp_omegab;      // Omega-B
    Vec1<double, NSPCODE> sp_zc;          // critical compressibility of the cubic
    Vec1<double, NSPCODE> sp_lambda;      // alpha slope m = lambda + beta w - gamma w^2
    Vec1<double, NSPCODE> sp_beta;
    Vec1<double, NSPCODE> sp_gamma;
    Vec1<double, NSPCODE> sp_delta1;      // attraction denominator (V + delta1 b)(V + delta2 b)
    Vec1<double, NSPCODE> sp_delta2;
    double sp_ac0;                        // reference a at its critical point
    double sp_m0;                         // reference alpha slope
    double sp_an;                         // mixture a_n
    double sp_an_t, sp_an_tt;             // its first and second temperature derivatives
    Vec1<double, MAXNC> sp_an_i;          // d a_n/d n_i
    Vec1<double, MAXNC> sp_an_it;         // d2 a_n/d n_i dT
    Mat1<double, MAXNC, MAXNC> sp_an_ij;  // d2 a_n/d n_i d n_j
    double sp_b0;                         // reference b0
    double sp_bn;                         // mixture b_n
    Vec1<double, MAXNC> sp_bn_i;          // b_i = d b_n/d n_i
    double sp_hn;                         // size factor h_n = b_n/b0
    double sp_fn;                         // energy factor f_n
    double sp_t0;                         // reference temperature T0 = T n/f_n
    double sp_p0;                         // reference pressure P0 = P h_n/f_n
    double sp_v0;                         // reference molar volume V0 = V/h_n
    double sp_v;                          // mixture volume V = h_n V0
    double sp_ntot;                       // n, the sum of the amounts
    double sp_ccc, sp_ddd, sp_eee;        // terms of the closed form sqrt(f_n) = e = c s + d g
    double sp_f;                          // F = n f0, reduced residual Helmholtz energy
    double sp_f0;                         // reference f0 = A^r/(R T0) per kmol at (T0, V0)
};

extern QxSpungext qx_spungext;

}  // namespace qx
