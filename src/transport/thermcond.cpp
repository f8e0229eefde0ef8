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
// The Chung method (chung.h) gives the conductivity of one component and of the mixture of
// positions 1 and 2 at a given density from critical data, the acentric factor, the
// ideal-gas heat capacity and a dipole moment:
//   lambda = 31.2 eta0 Psi/M' (1/G2 + B6 y) + q B7 y^2 Tr^(1/2) G2,  y = rho Vc/6,
//   q = 0.003586 (Tc/M')^(1/2)/Vc^(2/3),  M' in kg/mol;
// and the Baroncini rule mixes the Chung conductivities of two liquids (C. Baroncini,
// G. Latini, P. Pierpaoli, Int. J. Thermophys. 5 (1984) 387):
//   lambda = (z1^2 A1 + z2^2 A2 + 2.2 a z1 z2)(1 - Trm)^0.38/Trm^(1/6),
//   A_i = lambda_i Tr_i^(1/6)/(1 - Tr_i)^0.38, a = (A_small^3/A_large)^(1/2), Tcm = sum z_i Tc_i.
// No property routine calls them.
//
// Routines (file order): kernels tc::eq4101, eq4105, eq4106_split (thermcond.h), eq4106,
// stiel_thodos_excess, eq4110, eq4111, thermcond, screen, chung_gas, chung_mix, baroncini;
// exported tc_thermcond, tc_eq4101, tc_eq4105, tc_eq4106, tc_eq4110, tc_eq4111,
// tc_gas_chung, tc_mix_chung, tc_baroncini.
#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"
#include "frame/units.h"
#include "transport/chung.h"
#include "transport/corrslice.h"
#include "transport/thermcond.h"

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
// The two terms of lambda0 are the translational and the internal-energy contributions
// (thermcond.h). eta0 is the dilute part of the component's 4006 viscosity correlation
// (same set, property number 8 for 10 and 9 for 11), Cp0 its ideal-gas heat capacity
// (qx_cpid). Without such a 4006 row: error type 1 and 0. Errors of the heat-capacity
// evaluation are added to those of this routine, never in place of them.
// Propane at 250 K, 12.67 mol/L: 0.012838 + 0.105306 W/(m K).
Eucken4106 eq4106_split(double t, double d, int comp, int point) {
    constexpr std::string_view name = "TC_Eq4106";
    const Slice s = corr::check(name, point, {4106, 28, 28, TEXTS_4106}, &t);
    Eucken4106 r;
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
    const double per_mass = eta0 / gd_gendat.gd_mw(comp);
    const double eucken = g1 + g2 * epsk / t;
    r.translational = per_mass * 3.75 * R_GAS;
    r.internal = per_mass * (cp0 - 2.5 * R_GAS) * eucken;
    r.parts.dilute = per_mass * (3.75 * R_GAS + (cp0 - 2.5 * R_GAS) * eucken);
    const double f0 = s.c(8) + s.c(9) / t + s.c(10) / (t * t);
    const double f1 = s.c(11) + s.c(12) / t + s.c(13) / (t * t);
    const double f2 = s.c(14) + s.c(15) / t;
    r.parts.first = d * (f0 + f1 * d) / (1.0 + f2 * d);
    r.parts.dense = 0.0;
    return r;
}

Parts eq4106(double t, double d, int comp, int point) {
    return eq4106_split(t, d, comp, point).parts;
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

// ---- Chung method and the Baroncini rule ---------------------------------------------------

namespace qx::tc {

// A labelled value on standard output, in free format.
void screen(std::string_view label, double v) { io::write_free(UNIT_SCREEN, {label, v}); }

// A density the method takes: finite and not negative.
bool density_ok(std::string_view rout, double rho) {
    if (std::isfinite(rho) && rho >= 0.0) return true;
    report(Err::IllegalParameter, rout, "Density must be finite and not negative");
    return false;
}

// The conductivity, or 0 with error type 3 when it is not finite (rho Vc/6 = 1, where G1
// divides by zero) or not positive (a large reduced dipole moment, mu_r^4 above about 2,
// turns the dense-fluid terms negative at liquid densities: ammonia at 1.8 debye, 215 K
// and 24.5 kmol/m3 gives -0.56 W/(m K)).
double finite_or_zero(std::string_view rout, double lambda) {
    if (std::isfinite(lambda) && lambda > 0.0) return lambda;
    report(Err::OutOfRange, rout,
           std::isfinite(lambda) ? "Conductivity not positive at this state"
                                 : "Conductivity not finite at this density");
    return 0.0;
}

// Component i at t (K) and molar density rho (kmol/m3; converted in place to mol/cm3), with
// dipole moment dipm (debye); W/(m K), 0 after a refusal.
double chung_gas(double t, double p, int i, double& rho, double dipm) {
    constexpr std::string_view name = "TC_Gas_Chung";
    chung::Comp c;
    if (!chung::component(name, i, c) || !density_ok(name, rho)) return 0.0;
    double cp0 = 0.0;
    keeping_errors([&] { cp0 = qx_cpid(&t, &i); });
    const double cv0 = cp0 - R_GAS;
    rho /= 1000.0;
    screen("rho", rho);
    const double tr = t / c.tc, zz = 2.0 + 10.5 * tr * tr, mkg = c.mw / 1000.0;
    const double beta = 0.7862 - 0.7109 * c.acf + 1.3168 * c.acf * c.acf;
    const double alpha = cv0 / R_GAS - 1.5;
    const double ps = chung::psi(alpha, beta, zz);
    const double mur = 131.0 * dipm / std::sqrt(c.tc * c.vc);
    const chung::Coef k = chung::coefficients(c.acf, std::pow(mur, 4));
    const double y = rho * c.vc / 6.0;
    const chung::Dense g = chung::dense(k, y, false);
    const double q = 0.003586 * std::sqrt(c.tc / mkg) / std::pow(c.vc, 2.0 / 3.0);
    screen("y", g.y);
    screen("G1", g.g1);
    screen("l1", g.h1);
    screen("l2", g.h2);
    screen("l3", g.h3);
    screen("l4", g.h4);
    screen("G2", g.g2);
    screen("q", q);
    const double eta0 = dvgas_lp_chung(&t, &p, &i, &dipm);
    const double lambda = 31.2 * eta0 * ps / mkg * (1.0 / g.g2 + k.b[6] * y) +
                          q * k.b[7] * y * y * std::sqrt(tr) * g.g2;
    screen("lambda", lambda);
    return finite_or_zero(name, lambda);
}

// The mixture of positions 1 and 2 (mole fractions z(1), z(2)) at the mass density rho
// (kg/m3; converted in place to mol/cm3); W/(m K), 0 after a refusal.
double chung_mix(double t, double p, const double* zp, double& rho, const double* dipm) {
    constexpr std::string_view name = "TC_Mix_Chung";
    const View1<const double> z = view1(zp, MAXNC);
    chung::Comp c1, c2;
    if (!chung::component(name, 1, c1) || !chung::component(name, 2, c2)) return 0.0;
    if (!(z(1) >= 0.0 && z(2) >= 0.0 && z(1) + z(2) > 0.0)) {
        report(Err::IllegalParameter, name, "Mole fractions 1 and 2 illegal");
        return 0.0;
    }
    if (!density_ok(name, rho)) return 0.0;
    double cp0 = 0.0;
    keeping_errors([&] { cp0 = qx_cpidmix(&t, zp); });
    const double cv0 = cp0 - R_GAS;
    rho /= (z(1) * c1.mw + z(2) * c2.mw) * 1000.0;
    double eta0 = 0.0;
    keeping_errors([&] { eta0 = dvgas_mix_chung(&t, &p, zp, dipm); });
    const chung::Mix m = chung::mix(c1, c2, z(1), z(2), dipm[0], dipm[1]);
    const double alpha = cv0 / R_GAS - 1.5;
    const double beta = z(1) * (0.786231 - 0.710907 * m.acf + 1.31683 * m.acf * m.acf) +
                        z(2) * 1.33;
    const double tcm = 1.2593 * m.eps, tr = t / tcm, zz = 2.0 + 10.5 * tr * tr;
    const double ps = chung::psi(alpha, beta, zz);
    const double mkg = m.mw * 0.001;
    const double vcm = chung::mixture_vc(m);
    const double murm = 131.3 * std::pow(m.mu4, 0.25) / std::sqrt(vcm * tcm);
    const chung::Coef k = chung::coefficients(m.acf, std::pow(murm, 4));
    const double y = rho * vcm / 6.0;
    const chung::Dense g = chung::dense(k, y, true);
    const double q = 0.003586 * std::sqrt(tcm / mkg) / std::pow(vcm, 2.0 / 3.0);
    return finite_or_zero(name, 31.2 * eta0 * ps / mkg * (k.b[6] * y + 1.0 / g.g2) +
                                    q * k.b[7] * y * y * std::sqrt(tr) * g.g2);
}

// Liquid mixture of positions 1 and 2 by the Baroncini rule over the Chung conductivities
// of the pure liquids at their molar densities rho(1), rho(2) (kmol/m3, converted in
// place); lam1, lam2 those conductivities. Returns 0 at or above either critical
// temperature (three lines on standard output; lam1, lam2 not set).
double baroncini(double t, double p, View1<const double> z, double* rho, const double* dipm,
                 double& lam1, double& lam2) {
    constexpr std::string_view name = "TC_Baroncini";
    chung::Comp c1, c2;
    if (!chung::component(name, 1, c1) || !chung::component(name, 2, c2)) return 0.0;
    const double tr1 = t / c1.tc, tr2 = t / c2.tc;
    if (tr1 >= 1.0 || tr2 >= 1.0) {
        io::write_free(UNIT_SCREEN, {"ERR:The Baroncini method does not work for"});
        io::write_free(UNIT_SCREEN, {"    temperatures above the critical temp!"});
        io::write_free(UNIT_SCREEN, {"    Result is set to 0.0"});
        return 0.0;
    }
    const double tcm = z(1) * c1.tc + z(2) * c2.tc, trm = t / tcm;
    if (!(trm > 0.0 && trm < 1.0)) {
        report(Err::IllegalParameter, name,
               "Temperature above the mixture's critical temperature");
        return 0.0;
    }
    lam1 = chung_gas(t, p, 1, rho[0], dipm[0]);
    lam2 = chung_gas(t, p, 2, rho[1], dipm[1]);
    if (!(lam1 > 0.0 && lam2 > 0.0)) return 0.0;  // a pure liquid's report stands
    const double a1 = lam1 * std::pow(tr1, 1.0 / 6.0) / std::pow(1.0 - tr1, 0.38);
    const double a2 = lam2 * std::pow(tr2, 1.0 / 6.0) / std::pow(1.0 - tr2, 0.38);
    // The smaller of A1, A2 cubed over the larger.
    const double a = a2 >= a1 ? std::sqrt(a1 * a1 * a1 / a2) : std::sqrt(a2 * a2 * a2 / a1);
    return finite_or_zero(name, (z(1) * z(1) * a1 + z(2) * z(2) * a2 + 2.2 * a * z(1) * z(2)) *
                                    std::pow(1.0 - trm, 0.38) / std::pow(trm, 1.0 / 6.0));
}

}  // namespace qx::tc

extern "C" {

// Thermal conductivity (W/(m K)) of component i at t (K) and the molar density rho
// (kmol/m3) by the Chung method, with the dipole moment dipm (debye), into lambda; p is not
// used. rho comes back in mol/cm3 (divided by 1000), so a second call needs a fresh value.
// Writes its working values (rho, y, G1, l1..l4, G2, q, lambda) to standard output. At
// rho = 0 the dilute gas, 31.2 eta0 Psi/M'. Error type 1 (lambda 0): i outside the mixture,
// Zc = 0, a negative density; type 3 a value that is not finite (rho Vc/6 = 1) or not
// positive (a large reduced dipole moment at liquid densities). Methane at
// 300 K, rho 0: 0.0343.
void tc_gas_chung(const double* t, const double* p, const int* i, double* rho,
                  const double* dipm, double* lambda) {
    *lambda = qx::tc::chung_gas(*t, *p, *i, *rho, *dipm);
}

// Thermal conductivity (W/(m K)) of the mixture of positions 1 and 2 (mole fractions
// z(1), z(2), dipole moments dipm(1), dipm(2)) at the mass density rho (kg/m3; comes back
// as the molar density in mol/cm3) by the Chung mixing rules, into lambda; p is not used.
// Errors as tc_gas_chung, and type 1 for fewer than two components or negative or
// all-zero mole fractions. Above B5 y = 50 the exponent of H2 is held at 50, below
// -B4 y = -50 that of H1 at -50.
void tc_mix_chung(const double* t, const double* p, const double* z, double* rho,
                  const double* dipm, double* lambda) {
    *lambda = qx::tc::chung_mix(*t, *p, z, *rho, dipm);
}

// Thermal conductivity (W/(m K)) of the liquid mixture of positions 1 and 2 into lambda by
// the Baroncini rule, and the Chung conductivities of the two pure liquids at the molar
// densities rho(1), rho(2) (kmol/m3; come back in mol/cm3) into lam1, lam2; p is not used.
// At or above either critical temperature: three lines on standard output and lambda 0
// (lam1, lam2 not set). Error type 1 (lambda 0): as tc_gas_chung, or a temperature at or
// above the mole-fraction average of the critical temperatures.
void tc_baroncini(const double* t, const double* p, const double* z, double* rho,
                  const double* dipm, double* lambda, double* lam1, double* lam2) {
    *lambda = qx::tc::baroncini(*t, *p, qx::view1(z, qx::MAXNC), rho, dipm, *lam1, *lam2);
}

}  // extern "C"
