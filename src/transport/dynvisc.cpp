// dynvisc.cpp - dynamic viscosity of one pure component from a databank correlation chosen
// by its equation number, and the checks of the correlation slice that the viscosity and
// conductivity correlations share (corrslice.h).
//
// Equations (x = c(2) + c(3) T is the correlation's temperature variable, results in Pa s):
//   4001 polynomial          c(4) (c(5) + c(6) x + c(7) x^2 + c(8) x^3 + c(9) x^4)
//   4002 inverse polynomial  c(4) (c(5) + c(6)/x + c(7)/x^2 + c(8)/x^3 + c(9)/x^4)
//   4003 exponential         c(4) exp(c(5) + c(6)/x + c(7) x + c(8) x^2)
//   4005 three-part reference-fluid correlation of methane (Ely and Hanley, Ind. Eng. Chem.
//        Fundam. 20 (1981) 323): dilute gas, first-density and dense parts
//   4006 three-part correlation with a kinetic-theory dilute gas (propane: Younglove and
//        Ely, J. Phys. Chem. Ref. Data 16 (1987) 577)
//   4010 dense-fluid excess of Jossi, Stiel and Thodos (AIChE J. 8 (1962) 59) from the
//        critical constants alone
//   4011 4001 (the dilute gas) plus 4010
// The dispatcher dv_dynvisc serves method 20 of the property front end for property
// numbers 8 (liquid) and 9 (vapour). Every routine reports a failed check of its slice
// (error type 1) and computes on; it traces to the log at print level 2 or more.
// The low-pressure gas viscosity of the Chung method (chung.h), of one component and of the
// mixture of the components at positions 1 and 2, needs no correlation constants:
//   eta = 40.785e-7 Fc (M T)^(1/2)/(Vc^(2/3) Omega_v(T*)),  T* = 1.2593 T/Tc,
//   Fc = 1 - 0.2756 w + 0.059035 mu_r^4,  mu_r = 131 mu/(Vc Tc)^(1/2);
// the mixture by the same form in sigma_m, eps_m, M_m, w_m and mu_m (26.69e-7, 0.275,
// 131.3). No property routine calls them.
//
// Routines (file order): the shared slice routines (corr::check, component_ok, zc_ok,
// reference_form, single_component_point); trace
// helpers; kernels dv::eq4001, eq4002, eq4003, eq4005, eq4006, jst_excess, eq4010, eq4011,
// dynvisc,
// paradump, chung_gas, chung_mix; exported dv_dynvisc, dv_eq4001, dv_eq4002, dv_eq4003,
// dv_eq4005, dv_eq4006, dv_eq4010, dv_eq4011, dv_paradump, dvgas_lp_chung, dvgas_mix_chung.
#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"
#include "transport/chung.h"
#include "transport/corrslice.h"

namespace qx::corr {

Slice check(std::string_view rout, int point, const Expect& e, const double* t) {
    Slice s;
    if (point < 1 || point > cm.cm_ncorr || point > MAXCORR) {
        report(Err::IllegalParameter, rout, "Correlation point out of range");
        return s;
    }
    s.row = true;
    s.f = cm.cm_data(point);
    if (e.nread > 0) {
        const bool fits = s.f >= 1 && s.f <= MAXCONST - e.nread + 1;
        if (s.f < 1 || s.f > cm.cm_data(cm.cm_ncorr) || !fits)
            report(Err::IllegalParameter, rout, e.texts.first);
        s.readable = fits;
    }
    if (cm.cm_ndata(point) != e.count) report(Err::IllegalParameter, rout, e.texts.count);
    if (cm.cm_eqno(point) != e.eqno) report(Err::IllegalParameter, rout, EQNO_TEXT);
    if (t != nullptr && s.readable && !(*t >= s.c(0) && *t <= s.c(1)))
        report(Err::IllegalParameter, rout, TEMP_TEXT);
    return s;
}

bool component_ok(std::string_view rout, int comp) {
    if (comp >= 1 && comp <= gd_gendat.gd_nc && comp <= MAXNC) return true;
    report(Err::IllegalParameter, rout, "Parameter \"comp\" have illegal value");
    return false;
}

bool zc_ok(std::string_view rout, int comp) {
    if (gd_gendat.gd_zc(comp) != 0.0) return true;
    report(Err::IllegalParameter, rout, "No critical compressibility factor for this component");
    return false;
}

Parts reference_form(const Slice& s, double tvar, double dvar, double dilute_factor) {
    const double exponent =
        std::pow(dvar, 0.1) * (s.c(8) + s.c(9) / std::pow(tvar, 1.5)) +
        std::sqrt(dvar) * (dvar / s.c(13) - 1.0) *
            (s.c(10) + s.c(11) / tvar + s.c(12) / (tvar * tvar));
    const double lnt = s.c(16) - std::log(tvar / s.c(17));
    double series = 0.0;
    for (int i = 1; i <= 9; ++i) series += s.c(17 + i) * std::pow(tvar, (i - 4) / 3.0);
    Parts r;
    r.dense = s.c(5) * std::exp(s.c(6) + s.c(7) / tvar) * (std::exp(exponent) - 1.0);
    r.first = s.c(5) * dvar * (s.c(14) + s.c(15) * lnt * lnt);
    r.dilute = s.c(5) * dilute_factor * series;
    return r;
}

int companion_point(std::string_view rout, int equ, int point, int prop_shift, int comp) {
    const int set = cm.cm_setno(point), prop = cm.cm_lowprop(point) + prop_shift;
    int status = 0;
    const int found = qx_corrpoint(&equ, &set, &prop, &comp, &status);
    if (found < 1) report(Err::IllegalParameter, rout, NODATA_TEXT);
    return found;
}

int single_component_point(std::string_view rout, const int* methsel) {
    const int low = qx_flag.low;
    if (low != qx_flag.high) {
        report(Err::IllegalParameter, rout, "The correlation is only valid for single components");
        return 0;
    }
    const int point = low >= 1 && low <= MAXNC ? view1(methsel, MS_ROWS)(low + 2) : 0;
    if (point < 1) {
        report(Err::IllegalParameter, rout, NODATA_TEXT);
        return 0;
    }
    if (point > cm.cm_ncorr || point > MAXCORR) {
        report(Err::IllegalParameter, rout, "Correlation point out of range");
        return 0;
    }
    return point;
}

}  // namespace qx::corr

namespace qx::dv {
namespace {

using corr::Expect;
using corr::Parts;
using corr::Slice;

// Trace threshold of the viscosity routines: print level 2 or more.
constexpr int TRACE_VISC = 1;

// One label line of a trace block: the label, then the value as D15.5 (reals) or the
// given integer descriptor.
void tr_real(std::string_view fmt, double v) { log_fmt(fmt, {v}); }
void tr_int(std::string_view fmt, int v) { log_fmt(fmt, {v}); }

}  // namespace

void paradump(int point);

// ---- Polynomial forms ------------------------------------------------------------------

// 4001: c(4) (c(5) + c(6) x + ... + c(9) x^4), x = c(2) + c(3) T.
double eq4001(double t, int point) {
    const Slice s = corr::check("DV_Eq4001", point, {4001, 10, 10, corr::TEXTS_ELLEMENT}, &t);
    if (!s.readable) return 0.0;
    const double x = s.c(2) + s.c(3) * t;
    return s.c(4) * corr::quartic(s, x);
}

// 4002: c(4) (c(5) + c(6)/x + ... + c(9)/x^4).
double eq4002(double t, int point) {
    const Slice s = corr::check("DV_Eq4002", point, {4002, 10, 10, corr::TEXTS_ELLEMENT}, &t);
    if (!s.readable) return 0.0;
    return s.c(4) * corr::quartic(s, 1.0 / (s.c(2) + s.c(3) * t));
}

// 4003: c(4) exp(c(5) + c(6)/x + c(7) x + c(8) x^2).
double eq4003(double t, int point) {
    const Slice s = corr::check("DV_Eq4003", point, {4003, 9, 9, corr::TEXTS_ELLEMENT}, &t);
    if (!s.readable) return 0.0;
    const double x = s.c(2) + s.c(3) * t;
    return s.c(4) * std::exp(s.c(5) + s.c(6) / x + s.c(7) * x + s.c(8) * x * x);
}

// ---- Methane reference viscosity (4005) -------------------------------------------------

// 4005, 27 constants, in the reference form of corrslice.h with a dilute factor 1: tvar =
// c(2) + c(3) T, dvar = M d / c(4), the mass density over c(4) (g/cm3 with the methane
// row's c(4) = 1000), each part times c(5) (1e-7: the row's parts are in micropoise).
// Methane at 300 K, d = 0: 1.1250e-5 Pa s; 120 K, 25.5 kmol/m3: 9.56e-5 Pa s.
Parts eq4005(double t, double d, int comp, int point) {
    constexpr std::string_view name = "DV_Eq4005";
    const Slice s = corr::check(name, point, {4005, 27, 27, corr::TEXTS_ELLEMENT}, &t);
    Parts r;
    if (!s.readable || !corr::component_ok(name, comp)) return r;
    const double tvar = s.c(2) + s.c(3) * t;
    const double dvar = gd_gendat.gd_mw(comp) * d / s.c(4);
    r = corr::reference_form(s, tvar, dvar, 1.0);
    if (trace(TRACE_VISC)) {
        paradump(point);
        log_line("Leaving \"DV_Eq4005\" with ");
        tr_real("('  \"t\"        = ',D15.5)", t);
        tr_real("('  \"d\"        = ',D15.5)", d);
        tr_int("('  \"comp\"     = ',I3)", comp);
        tr_int("('  \"corrpnts\" = ',I4)", point);
        tr_real("('  \"tvar\"      = ',D15.5)", tvar);
        tr_real("('  \"dvar\"      = ',D15.5)", dvar);
        tr_real("('  \"mu\"       = ',D15.5)", r.sum());
        log_line("");
    }
    return r;
}

// ---- Propane-type three-part correlation (4006) -----------------------------------------

namespace {

// Collision integral of the kinetic-theory dilute gas, Omega = 1 / sum a_i T*^((i-4)/3),
// T* = T/(eps/k) (Younglove and Ely 1987, Table 2).
constexpr double OMEGA_A[9] = {-3.0328138281, 16.918880086,  -37.189364917,
                               41.288861858,  -24.61592114,  8.948843096,
                               -1.8739245042, 0.20966101390, -0.0096570437074};
// Chapman-Enskog viscosity eta0 = K sqrt(M T) / (Omega sigma^2) in Pa s with M in kg/kmol,
// T in K and sigma in m: K = (5/16) sqrt(k_B / (1000 pi N_A)).
constexpr double CHAPMAN_ENSKOG = 2.6694642690373466e-26;
// The row's first-density and dense parts are in micropascal seconds.
constexpr double MICRO = 1e-6;

}  // namespace

// 4006, 20 constants: c(0..3) range and transform, c(4) the divisor of the molar density
// (dvar = d/c(4), mol/L), c(5) not used; F1..F4 = c(6..9); E1..E7 = c(10..16); eps/k =
// c(17) in K, sigma = c(18) in nm, rho_c = c(19) in mol/L.
//   dilute 2.6694642690373466e-26 sqrt(M tvar) / (Omega(tvar/(eps/k)) (1e-9 sigma)^2)
//   first  1e-6 dvar (F1 + F2 (F3 - ln(T/F4))^2)
//   dense  1e-6 [exp(G + dvar^0.1 (E3 + E4/tvar^1.5) + theta (E5 + E6/tvar + E7/tvar^2))
//          - exp(G)],  G = E1 + E2/T,  theta = sqrt(dvar) (dvar - rho_c)/rho_c
// Propane (Younglove and Ely 1987): 300 K, d = 0: 8.2303e-6 Pa s; 250 K, 12.67 mol/L:
// 1.60502e-4 Pa s.
Parts eq4006(double t, double p, double d, int comp, int point) {
    constexpr std::string_view name = "DV_Eq4006";
    const Slice s = corr::check(name, point, {4006, 20, 20, corr::TEXTS_ELEMENT}, &t);
    Parts r;
    if (!s.readable || !corr::component_ok(name, comp)) return r;
    const double tvar = s.c(2) + s.c(3) * t;
    const double dvar = d / s.c(4);
    const double f1 = s.c(6), f2 = s.c(7), f3 = s.c(8), f4 = s.c(9);
    const double epsk = s.c(17), sigma = s.c(18) * 1e-9, rhoc = s.c(19);

    const double tstar = tvar / epsk;
    double inv_omega = 0.0;
    for (int i = 1; i <= 9; ++i) inv_omega += OMEGA_A[i - 1] * std::pow(tstar, (i - 4) / 3.0);
    r.dilute = CHAPMAN_ENSKOG * std::sqrt(gd_gendat.gd_mw(comp) * tvar) * inv_omega /
               (sigma * sigma);

    const double lnt = f3 - std::log(t / f4);
    r.first = MICRO * dvar * (f1 + f2 * lnt * lnt);

    const double g = s.c(10) + s.c(11) / t;
    const double theta = std::sqrt(dvar) * (dvar - rhoc) / rhoc;
    const double exponent = g + std::pow(dvar, 0.1) * (s.c(12) + s.c(13) / std::pow(tvar, 1.5)) +
                            theta * (s.c(14) + s.c(15) / tvar + s.c(16) / (tvar * tvar));
    r.dense = MICRO * (std::exp(exponent) - std::exp(g));
    if (trace(TRACE_VISC)) {
        paradump(point);
        tr_real("('  \"t\"        = ',D15.5)", tvar);
        tr_real("('  \"d\"        = ',D15.5)", dvar);
        tr_real("('  \"p\"        = ',D15.5)", p);
        tr_int("('  \"comp\"     = ',I3)", comp);
        tr_int("('  \"corrpnts\" = ',I4)", point);
        tr_real("('  \"dvl\"      = ',D15.5)", r.dilute);
        tr_real("('  \"dvv\"      = ',D15.5)", r.first);
        tr_real("('  \"dvg\"      = ',D15.5)", r.dense);
        tr_real("('  \"mu\"       = ',D15.5)", r.sum());
        log_line("");
    }
    return r;
}

// ---- Dense-fluid excess from critical constants (4010, 4011) ----------------------------

// 4010 (Jossi, Stiel and Thodos 1962): the excess of the viscosity over the dilute gas,
//   (s^4 - 1) 1e-7 / xi,  xi = (Tc / (M^3 (Pc/101325)^4))^(1/6),
//   s = 1.023 + 0.23364 rr + 0.58533 rr^2 - 0.40758 rr^3 + 0.093324 rr^4,  rr = d Vc,
// Pa s (the fit's micropoise times 1e-7). At d = 0 it gives (1.023^4 - 1) 1e-7/xi, not 0.
// Error type 1 also for a component without a critical compressibility factor (value 0).
//
// jst_excess is the value alone, for 4010 after its row checks and for 4011, whose own row
// is not a 4010 row.
double jst_excess(double t, double d, int comp, int point) {
    if (!corr::zc_ok("DV_Eq4010", comp)) return 0.0;
    const auto& g = gd_gendat;
    const double pc_atm = g.gd_pc(comp) / 101325.0;
    const double mw = g.gd_mw(comp);
    const double xi = std::pow(g.gd_tc(comp) / (mw * mw * mw * std::pow(pc_atm, 4)), 1.0 / 6.0);
    const double rr = corr::reduced_density(comp, d);
    const double sr =
        1.023 + rr * (0.23364 + rr * (0.58533 + rr * (-0.40758 + rr * 0.093324)));
    const double mu = (std::pow(sr, 4) - 1.0) * 1e-7 / xi;
    if (trace(TRACE_VISC)) {
        log_line("Leaving \"DV_Eq4010\" with ");
        tr_real("('  \"t\"        = ',D15.5)", t);
        tr_real("('  \"d\"        = ',D15.5)", d);
        tr_int("('  \"comp\"     = ',I3)", comp);
        tr_int("('  \"corrpnts\" = ',I4)", point);
        tr_real("('  \"eta\"      = ',D15.5)", xi);
        tr_real("('  \"ror\"      = ',D15.5)", rr);
        tr_real("('  \"mu\"       = ',D15.5)", mu);
        log_line("");
    }
    return mu;
}

double eq4010(double t, double d, int comp, int point) {
    constexpr std::string_view name = "DV_Eq4010";
    const Slice s = corr::check(name, point, {4010, 0, 0, corr::TEXTS_ELLEMENT}, nullptr);
    if (!s.row || !corr::component_ok(name, comp)) return 0.0;
    return jst_excess(t, d, comp, point);
}

// 4011: the dilute gas of the component's 4001 correlation (same set, the row's first
// property number) plus the dense excess of 4010 (without the row checks of 4010, which a
// 4011 row would fail). A component without that 4001 row is error type 1 and gives 0.
double eq4011(double t, double d, int comp, int point) {
    constexpr std::string_view name = "DV_Eq4011";
    if (trace(TRACE_VISC)) {
        log_line(" Enter \"DV_Eq4011\" with");
        tr_real("(1X,'  \"t\"        = ',D15.5)", t);
        tr_real("(1X,'  \"d\"        = ',D15.5)", d);
        tr_int("(1X,'  \"comp\"     = ',I3)", comp);
        tr_int("(1X,'  \"corrpnts\" = ',I3)", point);
    }
    const Slice s = corr::check(name, point, {4011, 0, 0, corr::TEXTS_ELLEMENT}, nullptr);
    if (!s.row || !corr::component_ok(name, comp)) return 0.0;
    const int refpoint = corr::companion_point(name, 4001, point, 0, comp);
    if (refpoint < 1) return 0.0;
    const double lp = eq4001(t, refpoint);
    const double res = jst_excess(t, d, comp, point);
    if (trace(TRACE_VISC)) {
        paradump(refpoint);
        log_line(" After \"DV_Eq4001\" and \"DV_Eq4010\"");
        tr_real("(1X,'   \"lp\"  =   ',D15.5)", lp);
        tr_real("(1X,'   \"res\" =   ',D15.5)", res);
        log_line("");
    }
    return lp + res;
}

// ---- Dispatcher and dump ------------------------------------------------------------------

// Viscosity of the one active component by the equation of its correlation in methsel
// (entry low+2). Errors: type 1 more than one active component, no correlation selected;
// type 10 an equation number without a viscosity formula (4004, 4007-4009). Each gives 0.
double dynvisc(double t, double p, double d, const int* methsel) {
    constexpr std::string_view name = "DV_DynVisc";
    const int point = corr::single_component_point(name, methsel);
    if (point < 1) return 0.0;
    const int low = qx_flag.low;
    const int equation = cm.cm_eqno(point) - 4000;
    if (trace(TRACE_VISC)) log_free({"DV_DynVisc with equation: ", equation});
    switch (equation) {
    case 2: return eq4002(t, point);
    case 3: return eq4003(t, point);
    case 5: return eq4005(t, d, low, point).sum();
    case 6: return eq4006(t, p, d, low, point).sum();
    case 10: return eq4010(t, d, low, point);
    case 11: return eq4011(t, d, low, point);
    case 4: case 7: case 8: case 9:
        report(Err::Fatal, name, "Illegal value on equation number, called \"QX_init\"?");
        return 0.0;
    default: return eq4001(t, point);
    }
}

// The CorrMaster row of a correlation and its constants, to the log.
void paradump(int point) {
    if (point < 1 || point > cm.cm_ncorr || point > MAXCORR) {
        report(Err::IllegalParameter, "DV_ParaDump", "Correlation point out of range");
        return;
    }
    log_line("Dump of parameters for correlations");
    log_line("-----------------------------------");
    log_fmt("('CM_EqNo     ',I5)", {cm.cm_eqno(point)});
    log_fmt("('CM_LowComp  ',I5)", {cm.cm_lowcomp(point)});
    log_fmt("('CM_HighComp ',I5)", {cm.cm_highcomp(point)});
    log_fmt("('CM_SetNo    ',I5)", {cm.cm_setno(point)});
    log_fmt("('CM_LowProp  ',I5)", {cm.cm_lowprop(point)});
    log_fmt("('CM_HighProp ',I5)", {cm.cm_highprop(point)});
    log_fmt("('CM_Data     ',I5)", {cm.cm_data(point)});
    log_fmt("('CM_Ndata    ',I5)", {cm.cm_ndata(point)});
    const int first = cm.cm_data(point);
    for (int i = first; i < first + cm.cm_ndata(point); ++i)
        if (i >= 1 && i <= MAXCONST) log_fmt("('CD_C - ' ,I5,d25.15)", {i, cd.cd_c(i)});
    log_line("");
}

}  // namespace qx::dv

extern "C" {

// Viscosity (Pa s) of the one active component at t (K) and molar density d (kmol/m3) into
// res(1), by its correlation in entry low+2 of the MethSel column methsel (77 entries) of
// property number 8 or 9. Only res(1) is written. Errors: type 1 more than one active
// component or no correlation; type 10 equation 4004, 4007-4009; each gives res(1) = 0.
void dv_dynvisc(const double* t, const double* p, const double* d, double* res,
                const int* methsel) {
    res[0] = qx::dv::dynvisc(*t, *p, *d, methsel);
}

// Equations 4001 (polynomial), 4002 (inverse polynomial), 4003 (exponential) of the
// correlation at point corrpnts, at t (K); Pa s. Error type 1 for each failed check of the
// slice (the value is computed on, 0 when the slice lies outside the correlation table).
double dv_eq4001(const double* t, const int* corrpnts) { return qx::dv::eq4001(*t, *corrpnts); }
double dv_eq4002(const double* t, const int* corrpnts) { return qx::dv::eq4002(*t, *corrpnts); }
double dv_eq4003(const double* t, const int* corrpnts) { return qx::dv::eq4003(*t, *corrpnts); }

// Equation 4005 (methane reference viscosity) of component comp at t (K) and d (kmol/m3);
// dvres (3 reals, out): dilute gas, first-density and dense parts, Pa s; returns their sum.
double dv_eq4005(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* dvres) {
    return qx::corr::put_parts(qx::dv::eq4005(*t, *d, *comp, *corrpnts), dvres);
}

// Equation 4006 (three parts with a kinetic-theory dilute gas); as dv_eq4005. p (Pa) only
// appears in the trace.
double dv_eq4006(const double* t, const double* p, const double* d, const int* comp,
                 const int* corrpnts, double* dvres) {
    return qx::corr::put_parts(qx::dv::eq4006(*t, *p, *d, *comp, *corrpnts), dvres);
}

// Equation 4010: the dense-fluid excess over the dilute gas of component comp at density d
// (kmol/m3) from its critical constants, Pa s.
double dv_eq4010(const double* t, const double* d, const int* comp, const int* corrpnts) {
    return qx::dv::eq4010(*t, *d, *comp, *corrpnts);
}

// Equation 4011: the component's 4001 dilute gas plus the 4010 excess, Pa s.
double dv_eq4011(const double* t, const double* d, const int* comp, const int* corrpnts) {
    return qx::dv::eq4011(*t, *d, *comp, *corrpnts);
}

// The CorrMaster row at corrpnts and its CorrData constants, to the log.
void dv_paradump(const int* corrpnts) { qx::dv::paradump(*corrpnts); }

}  // extern "C"

// ---- Chung method: low-pressure gas viscosity ------------------------------------------------

namespace qx::dv {

// One component at t (K) with dipole moment dipm (debye), Pa s; 0 after a refusal.
double chung_gas(double t, int i, double dipm) {
    chung::Comp c;
    if (!chung::component("DVGas_LP_Chung", i, c)) return 0.0;
    const double mur = 131.0 * dipm / std::sqrt(c.tc * c.vc);
    const double fc = 1.0 - 0.2756 * c.acf + 0.059035 * std::pow(mur, 4) + chung::KAPPA;
    const double tstar = 1.2593 * t / c.tc;
    return 1e-7 * 40.785 * fc * std::sqrt(c.mw * t) /
           (std::pow(c.vc, 2.0 / 3.0) * chung::omega_v(tstar));
}

// The mixture of positions 1 and 2 (mole fractions x(1), x(2)), Pa s; 0 after a refusal.
double chung_mix(double t, View1<const double> x, const double* dipm) {
    constexpr std::string_view name = "DVGas_Mix_Chung";
    chung::Comp c1, c2;
    if (!chung::component(name, 1, c1) || !chung::component(name, 2, c2)) return 0.0;
    if (!(x(1) >= 0.0 && x(2) >= 0.0 && x(1) + x(2) > 0.0)) {
        report(Err::IllegalParameter, name, "Mole fractions 1 and 2 illegal");
        return 0.0;
    }
    const chung::Mix m = chung::mix(c1, c2, x(1), x(2), dipm[0], dipm[1]);
    const double vcm = chung::mixture_vc(m), tcm = 1.2593 * m.eps;
    const double murm = 131.3 * std::pow(m.mu4, 0.25) / std::sqrt(vcm * tcm);
    const double fcm = 1.0 - 0.275 * m.acf + 0.059035 * std::pow(murm, 4) + chung::KAPPA;
    const double sigma2 = std::pow(m.sigma3, 2.0 / 3.0);
    return 1e-7 * 26.69 * fcm * std::sqrt(m.mw * t) / (sigma2 * chung::omega_v(t / m.eps));
}

}  // namespace qx::dv

extern "C" {

// Low-pressure gas viscosity (Pa s) of component i at t (K) by the Chung method, with the
// dipole moment dipm (debye); p is not used. Error type 1 (result 0): i outside the
// mixture, a component without critical volume (Zc = 0). Methane at 300 K: 11.27e-6.
double dvgas_lp_chung(const double* t, const double* p, const int* i, const double* dipm) {
    (void)p;
    return qx::dv::chung_gas(*t, *i, *dipm);
}

// Low-pressure gas viscosity (Pa s) of the mixture of the components at positions 1 and 2,
// mole fractions x(1), x(2), dipole moments dipm(1), dipm(2) (debye), by the Chung mixing
// rules; p is not used. Error type 1 (result 0): fewer than two components, a component
// without critical volume, negative or all-zero mole fractions.
double dvgas_mix_chung(const double* t, const double* p, const double* x, const double* dipm) {
    (void)p;
    return qx::dv::chung_mix(*t, qx::view1(x, qx::MAXNC), dipm);
}

}  // extern "C"
