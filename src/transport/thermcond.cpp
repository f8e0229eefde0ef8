// thermcond.cpp - thermal conductivity of one pure component from a databank correlation
// chosen by its equation number; the conductivity twins of the viscosity correlations
// (dynvisc.cpp), with the same slice layout and checks (corrslice.h) and no trace lines.
//
// Equations (x = c(2) + c(3) T, results in W/(m K)):
//   4101 polynomial  c(4) (c(5) + c(6) x + c(7) x^2 + c(8) x^3 + c(9) x^4)
//   4105 three-part reference-fluid correlation of methane (Ely and Hanley, Ind. Eng. Chem.
//        Fundam. 22 (1983) 90): dilute gas, first-density and dense parts
//   4106 modified-Eucken dilute gas over the kinetic-theory dilute viscosity of 4006, plus
//        a density series (propane: Younglove and Ely, J. Phys. Chem. Ref. Data 16 (1987)
//        577, without its critical enhancement)
//   4110 dense-fluid excess of Stiel and Thodos (AIChE J. 10 (1964) 26) from the critical
//        constants alone
//   4111 4101 (the dilute gas) plus 4110
// The dispatcher tc_thermcond serves method 20 of the property front end for property
// numbers 10 (liquid) and 11 (vapour).
//
// Routines (file order): kernels tc::eq4101, eq4105, eq4106, stiel_thodos_excess,
// eq4110, eq4111, thermcond;
// exported tc_thermcond, tc_eq4101, tc_eq4105, tc_eq4106, tc_eq4110, tc_eq4111.
#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"
#include "transport/corrslice.h"

namespace qx::tc {
namespace {

using corr::Expect;
using corr::Parts;
using corr::Slice;

// 4106 spells its first-place message "element", its count message "ellements".
constexpr corr::CheckTexts TEXTS_4106{corr::TEXTS_ELEMENT.first, corr::TEXTS_ELLEMENT.count};

}  // namespace

// 4101: c(4) (c(5) + c(6) x + ... + c(9) x^4), x = c(2) + c(3) T.
double eq4101(double t, int point) {
    const Slice s = corr::check("TC_Eq4101", point, {4101, 10, 10, corr::TEXTS_ELLEMENT}, &t);
    if (!s.readable) return 0.0;
    const double x = s.c(2) + s.c(3) * t;
    return s.c(4) * corr::quartic(s, x);
}

// Dilute-gas conductivity of methane per unit of the 4005 dilute viscosity series:
// 15 R / (4 M) = 3.75 8314.3 / 16.043 J/(kg K) with the series in micropoise and c(5) = 1e-3.
constexpr double EUCKEN_METHANE = 0.19434504;

// 4105, 27 constants, in the reference form of corrslice.h (tvar, dvar = M d / c(4), each
// part times c(5)) with the dilute factor 0.19434504.
// Methane at 300 K, d = 0: 0.02187 W/(m K) (the translational part of the dilute gas).
Parts eq4105(double t, double d, int comp, int point) {
    constexpr std::string_view name = "TC_Eq4105";
    const Slice s = corr::check(name, point, {4105, 27, 27, corr::TEXTS_ELLEMENT}, &t);
    Parts r;
    if (!s.readable || !corr::component_ok(name, comp)) return r;
    const double tvar = s.c(2) + s.c(3) * t;
    const double dvar = gd_gendat.gd_mw(comp) * d / s.c(4);
    return corr::reference_form(s, tvar, dvar, EUCKEN_METHANE);
}

// 4106, 28 constants: G1, G2 = c(6), c(7); E1..E8 = c(8..15); c(16..26) the constants of a
// critical enhancement, not used; eps/k = c(27) in K. With T in K, d in kmol/m3 (mol/L):
//   dilute lambda0 = (eta0/M) [3.75 R + (Cp0 - 2.5 R) (G1 + G2 (eps/k)/T)]
//   density lambda_d = d (F0 + F1 d) / (1 + F2 d),
//          F0 = E1 + E2/T + E3/T^2, F1 = E4 + E5/T + E6/T^2, F2 = E7 + E8/T
//   third part 0.
// eta0 is the dilute part of the component's 4006 viscosity correlation (same set, property
// number 8 for 10 and 9 for 11), Cp0 its ideal-gas heat capacity (qx_cpid). Without such a
// 4006 row: error type 1 and 0. Errors of the heat-capacity evaluation are added to those
// of this routine, never in place of them.
// Propane at 250 K, 12.67 mol/L: 0.012838 + 0.105306 W/(m K).
Parts eq4106(double t, double d, int comp, int point) {
    constexpr std::string_view name = "TC_Eq4106";
    const Slice s = corr::check(name, point, {4106, 28, 28, TEXTS_4106}, &t);
    Parts r;
    if (!s.readable || !corr::component_ok(name, comp)) return r;
    const int visc_point = corr::companion_point(name, 4006, point, -2, comp);
    if (visc_point < 1) return r;
    const double p_unused = 0.0;
    double visc[3] = {0.0, 0.0, 0.0};
    dv_eq4006(&t, &p_unused, &d, &comp, &visc_point, visc);
    const double eta0 = visc[0];
    double cp0 = 0.0;
    keeping_errors([&] { cp0 = qx_cpid(&t, &comp); });

    const double g1 = s.c(6), g2 = s.c(7), epsk = s.c(27);
    r.dilute = eta0 / gd_gendat.gd_mw(comp) *
               (3.75 * R_GAS + (cp0 - 2.5 * R_GAS) * (g1 + g2 * epsk / t));
    const double f0 = s.c(8) + s.c(9) / t + s.c(10) / (t * t);
    const double f1 = s.c(11) + s.c(12) / t + s.c(13) / (t * t);
    const double f2 = s.c(14) + s.c(15) / t;
    r.first = d * (f0 + f1 * d) / (1.0 + f2 * d);
    r.dense = 0.0;
    return r;
}

// 4110 (Stiel and Thodos 1964): the excess of the conductivity over the dilute gas,
//   s / (210 G Zc^5),  G = (M^3 Tc / (Pc/1e5)^4)^(1/6),  rr = d Vc,
//   s = 0.0122 (exp(0.535 rr) - 1)      rr < 0.5
//       0.0114 (exp(0.67 rr) - 1.069)   0.5 <= rr < 2
//       0.0026 (exp(1.155 rr) + 2.016)  rr >= 2,
// W/(m K). A component without a critical compressibility factor is error type 1 (0).
//
// stiel_thodos_excess is the value alone, for 4110 after its row checks and for 4111.
double stiel_thodos_excess(double d, int comp) {
    if (!corr::zc_ok("TC_Eq4110", comp)) return 0.0;
    const auto& g = gd_gendat;
    const double mw = g.gd_mw(comp), zc = g.gd_zc(comp);
    const double gamma =
        std::pow(mw * mw * mw * g.gd_tc(comp) / std::pow(g.gd_pc(comp) / 1e5, 4), 1.0 / 6.0);
    const double rr = corr::reduced_density(comp, d);
    double sr = 0.0;
    if (rr < 0.5) sr = 0.0122 * (std::exp(0.535 * rr) - 1.0);
    else if (rr < 2.0) sr = 0.0114 * (std::exp(0.67 * rr) - 1.069);
    else sr = 0.0026 * (std::exp(1.155 * rr) + 2.016);
    return sr / (210.0 * gamma) / std::pow(zc, 5);
}

double eq4110(double d, int comp, int point) {
    constexpr std::string_view name = "TC_Eq4110";
    const Slice s = corr::check(name, point, {4110, 0, 0, corr::TEXTS_ELLEMENT}, nullptr);
    if (!s.row || !corr::component_ok(name, comp)) return 0.0;
    return stiel_thodos_excess(d, comp);
}

// 4111: the component's 4101 dilute gas (same set, the row's first property number) plus
// the 4110 excess (without the row checks of 4110). Without that 4101 row: error type 1
// and 0.
double eq4111(double t, double d, int comp, int point) {
    constexpr std::string_view name = "TC_Eq4111";
    const Slice s = corr::check(name, point, {4111, 0, 0, corr::TEXTS_ELLEMENT}, nullptr);
    if (!s.row || !corr::component_ok(name, comp)) return 0.0;
    const int refpoint = corr::companion_point(name, 4101, point, 0, comp);
    if (refpoint < 1) return 0.0;
    return eq4101(t, refpoint) + stiel_thodos_excess(d, comp);
}

// Conductivity of the one active component by the equation of its correlation in methsel
// (entry low+2). Errors: type 1 more than one active component, no correlation selected;
// type 10 an equation number without a conductivity formula (4102-4104, 4107-4109). Each
// gives 0.
double thermcond(double t, double d, const int* methsel) {
    constexpr std::string_view name = "TC_ThermCond";
    const int point = corr::single_component_point(name, methsel);
    if (point < 1) return 0.0;
    const int low = qx_flag.low;
    switch (cm.cm_eqno(point) - 4100) {
    case 5: return eq4105(t, d, low, point).sum();
    case 6: return eq4106(t, d, low, point).sum();
    case 10: return eq4110(d, low, point);
    case 11: return eq4111(t, d, low, point);
    case 2: case 3: case 4: case 7: case 8: case 9:
        report(Err::Fatal, name, "Illegal value on equation number, called \"QX_init\"?");
        return 0.0;
    default: return eq4101(t, point);
    }
}

}  // namespace qx::tc

extern "C" {

// Thermal conductivity (W/(m K)) of the one active component at t (K) and molar density d
// (kmol/m3) into res(1), by its correlation in entry low+2 of the MethSel column methsel of
// property number 10 or 11; p is not used. Errors as dv_dynvisc (type 1 several active
// components or no correlation, type 10 equations 4102-4104, 4107-4109), res(1) = 0.
void tc_thermcond(const double* t, const double* p, const double* d, double* res,
                  const int* methsel) {
    (void)p;
    res[0] = qx::tc::thermcond(*t, *d, methsel);
}

// Equation 4101 (polynomial) of the correlation at corrpnts, at t (K); W/(m K).
double tc_eq4101(const double* t, const int* corrpnts) { return qx::tc::eq4101(*t, *corrpnts); }

// Equations 4105 (methane reference conductivity) and 4106 (propane-type) of component comp
// at t (K) and d (kmol/m3); tcres (3 reals, out): dilute gas, density part and dense
// excess (0 for 4106), W/(m K); returns their sum.
double tc_eq4105(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* tcres) {
    return qx::corr::put_parts(qx::tc::eq4105(*t, *d, *comp, *corrpnts), tcres);
}
double tc_eq4106(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* tcres) {
    return qx::corr::put_parts(qx::tc::eq4106(*t, *d, *comp, *corrpnts), tcres);
}

// Equation 4110: the dense-fluid excess over the dilute gas from the critical constants of
// component comp at d (kmol/m3), W/(m K); t is not used.
double tc_eq4110(const double* t, const double* d, const int* comp, const int* corrpnts) {
    (void)t;
    return qx::tc::eq4110(*d, *comp, *corrpnts);
}

// Equation 4111: the component's 4101 dilute gas plus the 4110 excess, W/(m K).
double tc_eq4111(const double* t, const double* d, const int* comp, const int* corrpnts) {
    return qx::tc::eq4111(*t, *d, *comp, *corrpnts);
}

}  // extern "C"
