// trapp_inc.h - data block `qx_trapp` of the TRAPP corresponding-states model: the shape
// factors, mixture factors and reference state of the latest compressibility evaluation,
// their temperature derivatives at constant density, the equivalent molar masses of the
// transport routines, the binary factors of the mixing and the shape-factor coefficients.
//
// Members in declaration order; component and pair indices run 1..75. After a completed
// tr_zfac, tr_fx, tr_hx, tr_fij and tr_hij describe its last mixing pass (tr_fij, tr_hij
// only for pairs j <= k whose mole fractions both exceed 1e-10), tr_f, tr_h the factors that
// pass used when the iteration converged, tr_tkr..tr_ph the bounded reduced state and the
// shape functions of the latest update. tr_dfxhx and the viscosity and conductivity
// routines read that state, so they belong directly after tr_zfac at the same T and z.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

struct QxTrapp {
    double tr_mxdv;                    // equivalent molar mass for viscosity, kg/kmol
    double tr_mxtc;                    // equivalent molar mass for conductivity, kg/kmol
    double tr_pszc;                    // carried for layout; no routine uses it
    Vec1<double, MAXNC> tr_f;          // energy shape factor f_i
    Vec1<double, MAXNC> tr_h;          // size shape factor h_i
    double tr_fx;                      // mixture energy factor f_x
    double tr_hx;                      // mixture size factor h_x
    Mat1<double, MAXNC, MAXNC> tr_fij; // pair energy factor f_jk (j <= k)
    Mat1<double, MAXNC, MAXNC> tr_hij; // pair size factor h_jk (j <= k)
    Vec1<double, MAXNC> tr_tkr;        // bounded reduced temperature of the latest update
    Vec1<double, MAXNC> tr_vkr;        // bounded reduced volume of the latest update
    Vec1<double, MAXNC> tr_th;         // theta_i of the latest update
    Vec1<double, MAXNC> tr_ph;         // phi_i of the latest update
    Mat1<double, MAXNC, MAXNC> tr_clij; // binary factor l_jk on the pair size factor
    Mat1<double, MAXNC, MAXNC> tr_ckij; // binary factor k_jk on the pair energy factor
    double tr_dfxdt;                   // (df_x/dT) at constant density and composition, 1/K
    double tr_dhxdt;                   // (dh_x/dT) at constant density and composition, 1/K
    double tr_dfxdx;                   // carried for composition derivatives; not computed
    double tr_dhxdx;
    Vec1<double, 4> tr_ct;             // c1..c4 of theta
    Vec1<double, 4> tr_cf;             // b1..b4 of phi (b2, b4 added to the reduced volume)
};

extern QxTrapp qx_trapp;

}  // namespace qx
