// spung.cpp - the SPUNG extended corresponding-states model (methods 13 to 18).
//
// The mixture is mapped onto one reference fluid, the reference component `ms_refcomp`,
// through two shape factors taken from a cubic equation of state applied to the mixture and
// to the reference alike:
//   h_n = b_n/b0 (size),  f_n a0(T0) = a_n/h_n with T0 = T n/f_n (energy),
// where a_n = n^2 a and b_n = n b are the total one-fluid parameters of the amounts n_i
// (n = sum n_i) and a0(T0) = ac0 (1 + m0 (1 - sqrt(T0/Tc0)))^2, b0 those of the reference.
// Solved in closed form: sqrt(f_n) = e = c sqrt(a_n/h_n) + d sqrt(T n) with
// c = 1/(sqrt(ac0) (1 + m0)) and d = m0/(sqrt(Tc0) (1 + m0)). The mixture's reduced
// residual Helmholtz function is then
//   F(T, V, n) = n f0(T0, V0),  T0 = T n/f_n,  V0 = V/h_n,
// f0 = A^r/(R T0) per kmol of the reference fluid, evaluated by its MBWR-family equation
// (codes 13 to 15: Bender 5201 or 32-term MBWR 5202) or by the same cubic equation (codes
// 16 to 18). The mixture's Z equals the reference's Z0 at (T0, P0 = P h_n/f_n), and the
// pressure at given volume is P = f_n P0(T0, V0)/h_n. Every first and second derivative of
// F follows by the chain rule through f_n, h_n, T0 and V0; the pressure derivatives are
//   P_t = P/T - R T F_vt,  P_v = -R T F_vv - n R T/V^2,  P_i = R T/V - R T F_iv.
// Sources: the extended corresponding-states method with shape factors from a cubic
// equation (O. Jorstad, Equations of state for hydrocarbon mixtures, dr. ing. thesis, NTH
// Trondheim 1993; O. Wilhelmsen et al., Ind. Eng. Chem. Res. 56 (2017) 3503); SRK:
// G. Soave, Chem. Eng. Sci. 27 (1972) 1197; the SRK variant's alpha slope: M. S. Graboski,
// T. E. Daubert, Ind. Eng. Chem. Process Des. Dev. 17 (1978) 443; Peng-Robinson: D.-Y. Peng,
// D. B. Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59. R = 8314.3 J/(kmol K) throughout.
// Units: K, Pa, kmol, m3 (V for the amounts n), m3/kmol (V0), J/kmol.
//
// Residual properties follow from F and the pressure derivatives (ln phi_i = F_i - ln Z);
// the pseudo-critical point is that of the code's cubic for the mixture's a_n and b_n. The
// thermal conductivity takes the TRAPP form (Ely and Hanley, Ind. Eng. Chem. Fundam. 22
// (1983) 90) with the SPUNG shape factors: the reference's translational and density
// parts, scaled, plus the internal-energy part of the components.
//
// Routines (file order): blocks; kernels code_of, the argument checks, bmix, amix,
// hn_calc, fn_calc, shape-factor derivatives, the reference evaluations, zfac, deriv,
// pressure, residual, fugacity, phase_fugacity, kvalue, pseudo, thermcond; exported sp_init,
// sp_nsum, sp_bmix, sp_amix, sp_hn_calc, sp_fn_calc, sp_zfac, sp_deriv, sp_pressure,
// sp_enthalpy, sp_entropy, sp_gres, sp_fug, sp_kvalue, sp_pseudo, sp_dynvisc, sp_thermcond.
#include "corrstates/spung.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "corrstates/spungderiv_inc.h"
#include "corrstates/spungext_inc.h"
#include "cubic/cubicext_inc.h"
#include "fluid/mbwr.h"
#include "frame/abi.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/units.h"
#include "frame/vec1.h"
#include "qxlib.h"
#include "transport/corrslice.h"
#include "transport/thermcond.h"
#include "transport/trapp_inc.h"

namespace qx {

// The code table: for each code its cubic equation's name, Omega-A, Omega-B, critical
// compressibility, alpha-slope coefficients and attraction denominator. Codes 13 to 15
// evaluate the reference by its MBWR-family equation, 16 to 18 by the cubic itself; the
// others hold "NOT IMPL" and 0. Omega-A, Omega-B and Zc are the roots of the critical
// conditions of each cubic (SRK: Zc = 1/3 stored as 0.33333333333332843).
constexpr QxSpungext compiled_in() {
    QxSpungext k{};
    struct Row { double omegaa, omegab, zc, lambda, beta, gamma, delta1, delta2; };
    constexpr Row SRK = {0.4274802335403372, 0.08664034996495645, 0.33333333333332843,
                         0.48, 1.574, 0.176, 0.0, 1.0};              // Soave (1972)
    constexpr Row GSRK = {0.4274802335403372, 0.08664034996495645, 0.33333333333332843,
                          0.48508, 1.55171, 0.15613, 0.0, 1.0};      // Graboski-Daubert (1978)
    constexpr Row PR = {0.4572355289213821, 0.07779607390388842, 0.30740130869870363,
                        0.37464, 1.54226, 0.26992, 2.414213562, -0.414213562};  // (1976)
    for (int c = 1; c <= NSPCODE; ++c) k.sp_cubicname(c).set("NOT IMPL");
    const struct { int code; std::string_view name; Row row; } rows[] = {
        {13, "SP_SRK", SRK}, {14, "SP_GSRK", GSRK}, {15, "SP_PR", PR},
        {16, "SP_SRKr", SRK}, {17, "SP_GSRKr", GSRK}, {18, "SP_PRr", PR},
    };
    for (const auto& r : rows) {
        const int c = r.code;
        k.sp_cubicname(c).set(r.name);
        k.sp_omegaa(c) = r.row.omegaa;
        k.sp_omegab(c) = r.row.omegab;
        k.sp_zc(c) = r.row.zc;
        k.sp_lambda(c) = r.row.lambda;
        k.sp_beta(c) = r.row.beta;
        k.sp_gamma(c) = r.row.gamma;
        k.sp_delta1(c) = r.row.delta1;
        k.sp_delta2(c) = r.row.delta2;
    }
    return k;
}
constinit QxSpungext qx_spungext = compiled_in();
constinit QxSpungderiv qx_spungderiv{};

}  // namespace qx

namespace sp {

using qx::Err;
using qx::MAXNC;
using qx::Vec1;
using qx::View1;
using qx::gd_gendat;
using qx::qx_flag;
using qx::qx_ms;
using qx::report;
using qx::trace;
using qx::view1;

constexpr double R = qx::R_GAS;  // J/(kmol K)
constexpr int FIRST_CODE = 13, LAST_CODE = 18, LAST_MBWR_CODE = 15;
constexpr int EQ_BENDER = 5201, EQ_MBWR32 = 5202;
constexpr int MAXPAR = 20;          // length of the MBWR coefficient arrays
constexpr double PV_FLOOR = 1e-8;   // smallest |dP/dV| used, Pa/m3

constexpr std::string_view ILLEGAL_CODE = "Illegal cubic EOS, \"Code\" have not a legal value";
constexpr std::string_view CBNO_TEXT = "Feil spesifisering av SP_CBno";
constexpr std::string_view EQNO_TEXT = "Error in equation number for correlation";
constexpr std::string_view PHASE_TEXT = "Parameter \"Phase\" have illegal value";
constexpr std::string_view REFCOMP_TEXT = "Reference component not in the mixture";
constexpr std::string_view NO_ROW_TEXT = "No pointer to method in MixMaster";
constexpr std::string_view SHAPE_TEXT = "Shape factors not positive, no corresponding state";
constexpr std::string_view ZREF_TEXT = "Reference compressibility factor not positive";

// Lowest temperatures (K) of the reference equations: a reference temperature T0 below the
// limit of its fluid is warned about on the screen. Identifiers compared blank-padded.
struct Limit {
    std::string_view id;
    double t0;
};
constexpr Limit T0_LIMITS[] = {{"N2", 63.08},   {"C1", 91.47},   {"C2", 88.57},
                               {"C3", 85.05},   {"NC4", 136.06}, {"IC4", 114.27},
                               {"NC5", 145.58}, {"R134a", 169.85}};

// True while the blocks hold one complete compressibility evaluation (shape factors,
// reference point, V0, V and f0 of one state), so that the derivative routine may run.
bool state_complete = false;
// What a block was formed for: whether it holds a formed state at all, the amount sum n of
// that state, the component count, the active range and the identifiers of its components.
// sp_nsum, a load or a new range change what the blocks say between two calls; the fugacity
// routine reads the derivative block, and the conductivity the shape factors, only for the
// mixture they were formed for, with the n they were formed with.
struct StateMixture {
    bool formed = false;
    double ntot = 0.0;
    int nc = 0, low = 1, high = 0;
    Vec1<qx::Text<8>, MAXNC> ident{};
};
// The derivative block of the latest compressibility evaluation (the mixing routines, which
// other entries call, leave it so).
StateMixture state_mixture;
// h_n and f_n of the latest compressibility or pressure evaluation (a mixing routine that
// rewrites either gives them up).
StateMixture shape_mixture;

// ---- Arguments -------------------------------------------------------------------------

// SPUNG code of a MethSel column: the method number of the MixMaster row in its entry 1;
// 0 for nothing selected or a row outside the loaded table.
int code_of(const int* methsel) {
    const int row = methsel[0];
    if (row < 1 || row > qx::qx_mm.mm_n || row > qx::MAXMM) return 0;
    return qx::qx_mm.mm_methno(row);
}
bool is_spung(int code) { return code >= FIRST_CODE && code <= LAST_CODE; }
bool mbwr_reference(int code) { return code <= LAST_MBWR_CODE; }
// Cubic code of the reference evaluation of codes 16 to 18 (and of the shape factors).
int cubic_of(int code) {
    switch ((code - FIRST_CODE) % 3) {
    case 0: return 1;   // SRK
    case 1: return 2;   // SRK variant
    default: return 5;  // Peng-Robinson
    }
}

int lo() { return std::max(qx_flag.low, 1); }
int hi() { return std::min(qx_flag.high, MAXNC); }
int ref() { return qx_ms.ms_refcomp; }
bool refcomp_ok() { return ref() >= 1 && ref() <= gd_gendat.gd_nc && ref() <= MAXNC; }

// Records what a block is formed for: the loaded mixture, its active range and the amount
// sum n.
void remember_mixture(StateMixture& m, double n) {
    m.formed = true;
    m.ntot = n;
    m.nc = gd_gendat.gd_nc;
    m.low = lo();
    m.high = hi();
    for (int i = m.low; i <= m.high; ++i) m.ident(i) = gd_gendat.gd_ident(i);
}

// True while the block holds a formed state and the loaded mixture and its active range are
// those it was formed for.
bool same_mixture(const StateMixture& m) {
    return m.formed && m.low == lo() && m.high == hi() &&
           qx::loaded_components_are(m.nc, m.low, m.high, m.ident);
}

// The active component range narrowed to the reference component for one reference
// evaluation, restored when the scope ends.
struct ReferenceRange {
    int low, high;
    ReferenceRange() : low(qx_flag.low), high(qx_flag.high) {
        qx_flag.low = ref();
        qx_flag.high = ref();
    }
    ~ReferenceRange() {
        qx_flag.low = low;
        qx_flag.high = high;
    }
    ReferenceRange(const ReferenceRange&) = delete;
    ReferenceRange& operator=(const ReferenceRange&) = delete;
};

// Equation number (5201 or 5202) of the reference correlation in entry 2 of MethSel column
// phase+5; 0 after the report (type 1) of a point that is not a loaded CorrMaster row or of
// another equation, or of a correlation that does not serve the reference component (entry
// 2 of that column names another fluid's equation when another method, TRAPP with methane,
// holds the column). The carbon-dioxide equation 5203 has no coefficient set of the MBWR
// form and is refused too.
int reference_equation(int phase, std::string_view rout) {
    const auto& cm = qx::cm;
    const int k = qx_ms.ms_methsel(2, phase + 5);
    const bool loaded = k >= 1 && k <= cm.cm_ncorr && k <= qx::MAXCORR;
    const int eq = loaded ? cm.cm_eqno(k) : 0;
    if (eq != EQ_BENDER && eq != EQ_MBWR32) {
        report(Err::IllegalParameter, rout, EQNO_TEXT);
        return 0;
    }
    if (ref() < cm.cm_lowcomp(k) || ref() > cm.cm_highcomp(k)) {
        report(Err::IllegalParameter, rout, "Correlation not of the reference component");
        return 0;
    }
    return eq;
}

// First MixMaster row of cubic code c with set 1 serving property number prop; 0 when none.
int cubic_row(int c, int prop) {
    const auto& mm = qx::qx_mm;
    for (int r = 1; r <= mm.mm_n && r <= qx::MAXMM; ++r)
        if (mm.mm_methno(r) == c && mm.mm_set(r) == 1 && mm.mm_lowprop(r) <= prop &&
            prop <= mm.mm_highprop(r))
            return r;
    return 0;
}

// ---- Cubic parameters of mixture and reference -------------------------------------------

double alpha_slope(int code, double w) {
    const auto& k = qx::qx_spungext;
    return k.sp_lambda(code) + k.sp_beta(code) * w - k.sp_gamma(code) * w * w;
}

// The closing trace of both mixing routines (print level 4 and above).
void mix_trace(int code, double t, double p, std::string_view label, double value) {
    qx::log_fmt("(10X,'\"CB_mix\"  performed',1X,A8)", {qx::qx_spungext.sp_cubicname(code).sv()});
    qx::log_fmt("(10X,'t ',F8.1,' p ',E15.5)", {t, p});
    qx::log_fmt("(10X,A,F10.4/)", {label, value});
}

// Mixing routines: code check and reference check; a refusal (type 10 for the code, type 1
// for a reference component that is not loaded) leaves the block as it was.
bool mixing_ok(int code, std::string_view rout) {
    if (!is_spung(code)) {
        report(Err::Fatal, rout, ILLEGAL_CODE);
        return false;
    }
    if (!refcomp_ok()) {
        report(Err::IllegalParameter, rout, REFCOMP_TEXT);
        return false;
    }
    return true;
}

// b0 = R Omega-B Tc0/Pc0, b_i = R Omega-B Tc_i/Pc_i and b_n = sum x_i b_i (active range).
// A b_n not above 0 is reported (type 10 "CB_mix") and the block completed.
bool bmix(double t, double p, View1<const double> x, const int* methsel) {
    auto& k = qx::qx_spungext;
    const auto& g = gd_gendat;
    const int code = code_of(methsel);
    if (!mixing_ok(code, "SP_Bmix")) return false;
    state_complete = false;
    const bool tr = trace(qx::TRACE_WORKING);
    const int r0 = ref();
    k.sp_b0 = R * k.sp_omegab(code) * g.gd_tc(r0) / g.gd_pc(r0);
    if (tr) {
        qx::log_fmt("(1X,'RefComp ',A)", {g.gd_ident(r0).sv()});
        qx::log_fmt("(1X,'SP_b0   = ',E20.10)", {k.sp_b0});
    }
    double bn = 0.0;
    for (int i = lo(); i <= hi(); ++i) {
        const double bi = R * k.sp_omegab(code) * g.gd_tc(i) / g.gd_pc(i);
        k.sp_bn_i(i) = bi;
        bn += x(i) * bi;
        if (tr) {
            qx::log_fmt("(1X,'Comp ',A)", {g.gd_ident(i).sv()});
            qx::log_fmt("(1X,'b    = ',E20.10)", {bi});
        }
    }
    k.sp_bn = bn;
    if (!(bn > 0.0)) {
        if (trace(qx::TRACE_LOADING)) {
            qx::log_fmt("(1X,'\"SP_bn\" of \"CB_mix\" below zero ',E15.5)", {bn});
            qx::log_line("");
            qx::log_fmt("(1X,'x = ')", {});
            std::vector<qx::fort::Arg> xs;
            for (int i = lo(); i <= hi(); ++i) xs.emplace_back(x(i));
            if (!xs.empty()) qx::log_fmt("(1X,5F10.5)", xs);
        }
        report(Err::Fatal, "CB_mix", "\"SP_bn\" less than zero, negative composition?");
    }
    if (tr) mix_trace(code, t, p, "SP_bn : ", bn);
    return true;
}

// a_n = sum_ij x_i x_j sqrt(a_i a_j)(1 - k_ij) at t with its temperature and amount
// derivatives, a_i = ac_i alpha_i^2, alpha_i = 1 + m_i (1 - sqrt(T/Tc_i)); the reference's
// ac0 and m0. Binary constants: the kind-1 records of the column's MixMaster row whose two
// positions lie in the active range (each pair stored once).
bool amix(double t, double p, View1<const double> x, const int* methsel) {
    auto& k = qx::qx_spungext;
    const auto& g = gd_gendat;
    const int code = code_of(methsel);
    if (!mixing_ok(code, "SP_Amix")) return false;
    state_complete = false;
    const bool tr = trace(qx::TRACE_WORKING);
    const int r0 = ref();
    const double oa = k.sp_omegaa(code);
    k.sp_ac0 = oa * std::pow(R * g.gd_tc(r0), 2) / g.gd_pc(r0);
    k.sp_m0 = alpha_slope(code, g.gd_acf(r0));
    if (tr) {
        qx::log_fmt("(1X,'RefComp ',A)", {g.gd_ident(r0).sv()});
        qx::log_fmt("(1X,'SP_ac0  = ',D20.10)", {k.sp_ac0});
    }
    // s_i = sqrt(a_i) with its first and second temperature derivatives.
    Vec1<double, MAXNC> s, s1, s2;
    double S1 = 0.0, S2 = 0.0, S3 = 0.0;
    const int l = lo(), h = hi();
    for (int i = l; i <= h; ++i) {
        const double tc = g.gd_tc(i);
        const double m = alpha_slope(code, g.gd_acf(i));
        const double alpha = (1.0 + m) - m * std::sqrt(t / tc);
        const double ac = oa * std::pow(R * tc, 2) / g.gd_pc(i);
        const double a = alpha * alpha * ac;
        const double rtt = std::sqrt(t * tc);
        const double dalpha = -m / (2.0 * rtt);
        const double d2alpha = m / (4.0 * t * rtt);
        const double a1 = 2.0 * ac * alpha * dalpha;
        const double a2 = 2.0 * ac * (dalpha * dalpha + alpha * d2alpha);
        s(i) = std::sqrt(a);
        s1(i) = a1 / (2.0 * s(i));
        s2(i) = 0.5 * (a2 / s(i) - a1 * a1 / (2.0 * a * s(i)));
        S1 += x(i) * s(i);
        S2 += x(i) * s1(i);
        S3 += x(i) * s2(i);
        if (tr) {
            qx::log_fmt("(1X,'Comp ',A)", {g.gd_ident(i).sv()});
            qx::log_fmt("(1X,'ac   = ',D20.10)", {ac});
            qx::log_fmt("(1X,'m    = ',D20.10)", {m});
            qx::log_fmt("(1X,'alpha= ',D20.10)", {alpha});
        }
    }
    k.sp_an = S1 * S1;
    k.sp_an_t = 2.0 * S1 * S2;
    k.sp_an_tt = 2.0 * (S2 * S2 + S1 * S3);
    for (int i = l; i <= h; ++i) {
        k.sp_an_i(i) = 2.0 * s(i) * S1;
        k.sp_an_it(i) = 2.0 * (s(i) * S2 + s1(i) * S1);
        for (int j = l; j <= h; ++j) k.sp_an_ij(i, j) = 2.0 * s(i) * s(j);
    }
    const auto& mm = qx::qx_mm;
    const auto& md = qx::qx_md;
    const int row = methsel[0];
    const int first = mm.mm_data(row), last = first + mm.mm_ndata(row) - 1;
    for (int e = std::max(first, 1); e <= std::min(last, qx::MD_MAXCONST); ++e) {
        const int i = md.md_i(e), j = md.md_j(e);
        if (md.md_set(e) != 1 || i < l || i > h || j < l || j > h) continue;
        const double kij = md.md_const(e);
        const double ee = kij * s(i) * s(j);
        const double e1 = kij * (s1(i) * s(j) + s(i) * s1(j));
        const double e2 = kij * (s2(i) * s(j) + 2.0 * s1(i) * s1(j) + s(i) * s2(j));
        k.sp_an -= 2.0 * x(i) * x(j) * ee;
        k.sp_an_i(i) -= 2.0 * x(j) * ee;
        k.sp_an_i(j) -= 2.0 * x(i) * ee;
        k.sp_an_it(i) -= 2.0 * x(j) * e1;
        k.sp_an_it(j) -= 2.0 * x(i) * e1;
        k.sp_an_t -= 2.0 * x(i) * x(j) * e1;
        k.sp_an_ij(i, j) -= 2.0 * ee;
        k.sp_an_ij(j, i) -= 2.0 * ee;
        k.sp_an_tt -= 2.0 * x(i) * x(j) * e2;
    }
    if (tr) mix_trace(code, t, p, "SP_an : ", k.sp_an);
    return true;
}

double amount_sum(View1<const double> x) {
    double n = 0.0;
    for (int i = lo(); i <= hi(); ++i) n += x(i);
    return n;
}

bool hn_calc(double t, double p, View1<const double> x, const int* methsel) {
    shape_mixture.formed = false;
    if (!bmix(t, p, x, methsel)) return false;
    auto& k = qx::qx_spungext;
    k.sp_hn = k.sp_bn / k.sp_b0;
    return true;
}

bool fn_calc(double t, double p, View1<const double> x, const int* methsel) {
    shape_mixture.formed = false;
    if (!amix(t, p, x, methsel)) return false;
    auto& k = qx::qx_spungext;
    const double sac0 = std::sqrt(k.sp_ac0), m0 = k.sp_m0;
    const double tc0 = gd_gendat.gd_tc(ref());
    k.sp_ccc = 1.0 / (sac0 * (1.0 + m0));
    k.sp_ddd = m0 / (std::sqrt(tc0) * (1.0 + m0));
    k.sp_eee = k.sp_ccc * std::sqrt(k.sp_an / k.sp_hn) + k.sp_ddd * std::sqrt(t * k.sp_ntot);
    k.sp_fn = k.sp_eee * k.sp_eee;
    return true;
}

// The shape factors of the amounts x at t (n, h_n, f_n with the mixing parameters) in the
// order they depend on each other, remembered with the mixture and n they belong to; false
// when a mixing routine refused or the factors have no real positive value (reported,
// type 3).
bool shape_factors(double t, double p, View1<const double> x, const int* methsel,
                   std::string_view rout) {
    auto& k = qx::qx_spungext;
    k.sp_ntot = amount_sum(x);
    if (!hn_calc(t, p, x, methsel) || !fn_calc(t, p, x, methsel)) return false;
    if (!(k.sp_hn > 0.0 && std::isfinite(k.sp_hn) && k.sp_fn > 0.0 && std::isfinite(k.sp_fn))) {
        report(Err::OutOfRange, rout, SHAPE_TEXT);
        return false;
    }
    remember_mixture(shape_mixture, k.sp_ntot);
    return true;
}

// ---- Shape-factor derivatives ------------------------------------------------------------

// d f_n/dT from the mixing parameters in the block at temperature t:
// f_n = e^2, e = c sqrt(q) + d sqrt(T n), q = a_n/h_n.
struct EnergyT {
    double q, s, q_t, s_t, e_t, fn_t;
};
EnergyT energy_t(double t) {
    const auto& k = qx::qx_spungext;
    const double n = k.sp_ntot;
    EnergyT r{};
    r.q = k.sp_an / k.sp_hn;
    r.s = std::sqrt(r.q);
    r.q_t = k.sp_an_t / k.sp_hn;
    r.s_t = r.q_t / (2.0 * r.s);
    r.e_t = k.sp_ccc * r.s_t + k.sp_ddd * std::sqrt(n / t) / 2.0;
    r.fn_t = 2.0 * k.sp_eee * r.e_t;
    return r;
}

// Derivatives of f_n, h_n, T0 and V0 (steps of the chain rule before the reference
// function), into the derivative block.
void shape_derivatives(double t) {
    const auto& k = qx::qx_spungext;
    auto& d = qx::qx_spungderiv;
    const int l = lo(), h = hi();
    const double n = k.sp_ntot, hn = k.sp_hn, an = k.sp_an, fn = k.sp_fn;
    const double c = k.sp_ccc, dd = k.sp_ddd, e = k.sp_eee;
    for (int i = l; i <= h; ++i) d.sp_hn_i(i) = k.sp_bn_i(i) / k.sp_b0;

    const EnergyT et = energy_t(t);
    const double q = et.q, s = et.s, q_t = et.q_t, s_t = et.s_t, e_t = et.e_t;
    d.sp_fn_t = et.fn_t;

    Vec1<double, MAXNC> q_i, s_i, e_i;
    const double g_i = std::sqrt(t / n) / 2.0;
    for (int i = l; i <= h; ++i) {
        q_i(i) = (hn * k.sp_an_i(i) - an * d.sp_hn_i(i)) / (hn * hn);
        s_i(i) = q_i(i) / (2.0 * s);
        e_i(i) = c * s_i(i) + dd * g_i;
        d.sp_fn_i(i) = 2.0 * e * e_i(i);
    }
    const double q_tt = k.sp_an_tt / hn;
    const double s_tt = (s * q_tt - q_t * s_t) / (2.0 * q);
    const double g_tt = -std::sqrt(n / t) / (4.0 * t);
    const double e_tt = c * s_tt + dd * g_tt;
    d.sp_fn_tt = 2.0 * (e_t * e_t + e * e_tt);

    const double g_it = 1.0 / (4.0 * std::sqrt(t * n));
    for (int i = l; i <= h; ++i) {
        const double q_it = (hn * k.sp_an_it(i) - k.sp_an_t * d.sp_hn_i(i)) / (hn * hn);
        const double s_it = (q_it * s - s_i(i) * q_t) / (2.0 * q);
        const double e_it = c * s_it + dd * g_it;
        d.sp_fn_it(i) = 2.0 * (e_i(i) * e_t + e * e_it);
    }
    const double g_ij = -std::sqrt(t / n) / (4.0 * n);
    for (int i = l; i <= h; ++i)
        for (int j = l; j <= h; ++j) {
            const double hi_ = d.sp_hn_i(i), hj = d.sp_hn_i(j);
            const double q_ij = (hn * hn * (hn * k.sp_an_ij(i, j) + k.sp_an_i(i) * hj -
                                            k.sp_an_i(j) * hi_) -
                                 2.0 * hn * hj * (hn * k.sp_an_i(i) - an * hi_)) /
                                (hn * hn * hn * hn);
            const double s_ij = (q_ij * s - q_i(i) * s_i(j)) / (2.0 * q);
            const double e_ij = c * s_ij + dd * g_ij;
            d.sp_fn_ij(i, j) = 2.0 * (e_i(j) * e_i(i) + e * e_ij);
        }

    // Reference variables T0 = T n/f_n and V0 = V/h_n.
    const double t0 = k.sp_t0, v0 = k.sp_v0;
    const double f_t = d.sp_fn_t, f_tt = d.sp_fn_tt;
    const double fn2 = fn * fn, fn3 = fn2 * fn;
    d.sp_t0_t = n / fn - t0 * f_t / fn;
    d.sp_v0_v = 1.0 / hn;
    d.sp_t0_tt = -n * t * f_tt / fn2 - 2.0 * n * f_t / fn2 + 2.0 * n * t * f_t * f_t / fn3;
    d.sp_v0_vv = 0.0;
    for (int i = l; i <= h; ++i) {
        const double hi_ = d.sp_hn_i(i), f_i = d.sp_fn_i(i);
        d.sp_v0_i(i) = -v0 * hi_ / hn;
        d.sp_t0_i(i) = t / fn - t0 * f_i / fn;
        d.sp_v0_iv(i) = -hi_ / (hn * hn);
        d.sp_t0_it(i) = 1.0 / fn - n * f_i / fn2 - t * f_t / fn2 - n * t * d.sp_fn_it(i) / fn2 +
                        2.0 * n * t * f_t * f_i / fn3;
        for (int j = l; j <= h; ++j) {
            const double f_j = d.sp_fn_i(j);
            d.sp_v0_ij(i, j) = 2.0 * v0 * hi_ * d.sp_hn_i(j) / (hn * hn);
            d.sp_t0_ij(i, j) = -t * f_j / fn2 - t * f_i / fn2 - n * t * d.sp_fn_ij(i, j) / fn2 +
                               2.0 * n * t * f_i * f_j / fn3;
        }
    }
}


// ---- The reference fluid -------------------------------------------------------------------

// An MBWR-family coefficient set of the reference at one temperature (opt 1 the
// coefficients, 2 and 3 their first and second temperature derivatives).
struct RefSet {
    double gamma = 0.0;
    double bp[MAXPAR] = {}, be[MAXPAR] = {};
    int op = 0, oe = 0;
};
RefSet coefficients(int eq, int opt, double t0, int point) {
    RefSet c;
    const int m = MAXPAR;
    if (eq == EQ_BENDER) mb_bendercoef(&opt, &point, &t0, &c.gamma, c.bp, c.be, &c.op, &c.oe, &m);
    else mb_jacobcoef(&opt, &point, &t0, &c.gamma, c.bp, c.be, &c.op, &c.oe, &m);
    return c;
}
// Residual Helmholtz energy (J/kmol, or its temperature derivatives for a derivative set).
double frt(const RefSet& c, double rho) {
    const int m = MAXPAR;
    return mb_frt(&rho, &c.gamma, c.bp, c.be, &c.op, &c.oe, &m);
}
// P and dP/drho (or their temperature derivatives for a derivative set).
void pressure_of(const RefSet& c, double rho, double& p, double& dpdrho) {
    double r[2] = {0.0, 0.0};
    const int opt = 2, m = MAXPAR;
    mb_pressure(r, &opt, &rho, &c.gamma, c.bp, c.be, &c.op, &c.oe, &m);
    p = r[0];
    dpdrho = r[1];
}

int reference_point(int phase) { return qx_ms.ms_methsel(2, phase + 5); }

// The pure reference as the cubic routines take it: mole fraction 1 at its position (the
// active range is narrowed to it) and a MethSel column that is column phase+5 with entry 1
// the cubic's MixMaster row. The caller's MethSel table is not changed.
struct CubicReference {
    Vec1<double, MAXNC> z{};
    Vec1<int, qx::MS_ROWS> col{};
    CubicReference(int phase, int row) {
        z(ref()) = 1.0;
        const int* c = qx_ms.ms_methsel.col(phase + 5);
        for (int r = 1; r <= qx::MS_ROWS; ++r) col(r) = c[r - 1];
        col(1) = row;
    }
};

// Warning on the screen when T0 lies below the lowest temperature of the reference's
// equation; for a reference without a listed limit, a note at print level 2 and above.
void check_t0(double t0) {
    const std::string_view id = gd_gendat.gd_ident(ref()).sv();
    for (const Limit& lim : T0_LIMITS) {
        if (!qx::padded_equal(id, lim.id)) continue;
        if (t0 < lim.t0)
            qx::io::write_fmt(qx::UNIT_SCREEN, "(1X,'WARNING - T0 IS OUT OF RANGE   T0=',F7.2)",
                              {t0});
        return;
    }
    if (trace(qx::TRACE_LOADING))
        qx::io::write_fmt(qx::UNIT_SCREEN,
                          "('WARNING - TEMPERATUR OUT OF RANGE CHECK IS NOT TAKEN')", {});
}

// What an evaluation needs of the column: the code, and the reference's equation (13 to 15)
// or its cubic MixMaster row (16 to 18).
struct Setup {
    int code = 0, eq = 0, row = 0;
};

// The checks every evaluation makes before it touches the blocks: the phase, the code of
// the column, the reference component, and the reference's correlation (codes 13 to 15) or
// the cubic's MixMaster row (16 to 18). Each failure is reported under rout.
bool setup(int phase, const int* methsel, std::string_view rout, Setup& s) {
    if (phase != 1 && phase != 2) {
        report(Err::IllegalParameter, rout, PHASE_TEXT);
        return false;
    }
    s.code = code_of(methsel);
    if (!is_spung(s.code)) {
        report(Err::Fatal, rout, CBNO_TEXT);
        return false;
    }
    if (!refcomp_ok()) {
        report(Err::IllegalParameter, rout, REFCOMP_TEXT);
        return false;
    }
    if (mbwr_reference(s.code)) {
        s.eq = reference_equation(phase, rout);
        return s.eq != 0;
    }
    s.row = cubic_row(cubic_of(s.code), phase + 5);
    if (s.row == 0) report(Err::IllegalParameter, rout, NO_ROW_TEXT);
    return s.row != 0;
}

// The reference's compressibility factor at (T0, P0) of the phase: its MBWR-family equation
// (root by the root-selection mode) or the cubic of the code; for the cubic the block
// qx_cubicext then holds the reference's F and partials at that root. False when the
// reference evaluation wrote nothing (reported by it).
bool reference_z(const Setup& s, int phase, double t0, double p0, double& z0) {
    const ReferenceRange range;
    Vec1<double, qx::NRES> r{};
    if (mbwr_reference(s.code)) {
        if (!mb::property(mb::Prop::Zfac, t0, p0, ref(), phase, view1(r.data(), 3), 0, 0,
                          reference_point(phase)))
            return false;
    } else {
        CubicReference cr(phase, s.row);
        const int zero = 0;
        cb_zfac(&t0, &p0, cr.z.data(), &phase, r.data(), &zero, &zero, &zero, cr.col.data());
    }
    z0 = r(1);
    return true;
}

// ---- Compressibility factor, derivatives, pressure -----------------------------------------

void deriv(double t, double p, int phase, const int* methsel);

// What a compressibility evaluation left: nothing (a refusal or a reference evaluation
// that wrote nothing, all reported; res untouched), a reference Z that is not positive
// (reported; res(1) that Z, the requested entries 0, no state), or a complete state.
enum class Outcome { Refused, NotPositive, Done };

// The compressibility factor of the amounts x at (t, p) of the phase, with dZ/dT, dZ/dP and
// dZ/dn_i as nt, np, nz ask; leaves the state and its derivative block. Any evaluation
// first gives up the state of the previous one.
Outcome zfac(double t, double p, const double* x_, int phase, double* res_, int nt, int np,
             int nz, const int* methsel) {
    constexpr std::string_view NAME = "SP_Zfac";
    auto& k = qx::qx_spungext;
    if (trace(qx::TRACE_DETAIL)) {
        qx::log_fmt("(/1X,'Enter \"SP_Zfac\"')", {});
        qx::log_fmt("(' - T           = ',F20.3)", {t});
        qx::log_fmt("(' - P           = ',F20.3)", {p});
        qx::log_fmt("(' - Phase       = ',I20)", {phase});
        qx::log_fmt("(' - NT          = ',I20)", {nt});
        qx::log_fmt("(' - NP          = ',I20)", {np});
        qx::log_fmt("(' - NZ          = ',I20)", {nz});
        qx::log_fmt("(' - MethSel     = ',I20)", {methsel[0]});
    }
    state_complete = false;
    state_mixture.formed = false;
    Setup s;
    if (!setup(phase, methsel, NAME, s)) return Outcome::Refused;
    const auto x = view1(x_, MAXNC);
    if (!shape_factors(t, p, x, methsel, NAME)) return Outcome::Refused;
    const double n = k.sp_ntot;
    k.sp_t0 = t * n / k.sp_fn;
    k.sp_p0 = p * k.sp_hn / k.sp_fn;
    const double t0 = k.sp_t0, p0 = k.sp_p0;
    check_t0(t0);
    if (trace(qx::TRACE_LOADING)) {
        qx::log_fmt("(1X,'SP_T0 (Zfac) = ',D20.10)", {t0});
        qx::log_fmt("(1X,'SP_P0 (Zfac) = ',D20.10)", {p0});
    }
    double z = 0.0;
    if (!reference_z(s, phase, t0, p0, z)) return Outcome::Refused;
    const auto res = view1(res_, qx::NRES);
    if (!(z > 0.0 && std::isfinite(z))) {
        // No state to differentiate: the value as the reference gave it, the requested
        // derivative entries 0.
        report(Err::OutOfRange, NAME, ZREF_TEXT);
        if (std::isfinite(z)) res(1) = z;
        if (nt > 0) res(2) = 0.0;
        if (np > 0) res(3) = 0.0;
        if (nz > 0)
            for (int i = lo(); i <= hi(); ++i) res(3 + i) = 0.0;
        return Outcome::NotPositive;
    }
    k.sp_v0 = R * z * t0 / p0;
    k.sp_v = k.sp_hn * k.sp_v0;
    if (mbwr_reference(s.code)) {
        const RefSet c = coefficients(s.eq, 1, t0, reference_point(phase));
        k.sp_f0 = frt(c, 1.0 / k.sp_v0) / (R * t0);
    } else {
        k.sp_f0 = qx::qx_cubicext.ff;
    }
    k.sp_f = n * k.sp_f0;
    state_complete = true;
    deriv(t, p, phase, methsel);

    const auto& d = qx::qx_spungderiv;
    const double v = k.sp_v;
    res(1) = z;
    if (nt > 0) res(2) = z * (-d.sp_p_t / d.sp_p_v) / v - z / t;
    if (np > 0) res(3) = z / p + z / (v * d.sp_p_v);
    if (nz > 0)
        for (int i = lo(); i <= hi(); ++i) res(3 + i) = z * d.sp_v_i(i) / v - z / n;
    return Outcome::Done;
}

// All first and second derivatives of F = n f0(T0, V0) for the state of the latest
// compressibility evaluation, and the pressure derivatives P_t (with P = p), P_v and P_i
// and the partial molar volumes. Without a complete state it leaves the block as it is.
void deriv(double t, double p, int phase, const int* methsel) {
    const auto& k = qx::qx_spungext;
    auto& d = qx::qx_spungderiv;
    if (phase != 1 && phase != 2) {
        report(Err::IllegalParameter, "SP_deriv", PHASE_TEXT);
        return;
    }
    const int code = code_of(methsel);
    if (!is_spung(code)) {
        report(Err::Fatal, "SP_Zfac", CBNO_TEXT);
        return;
    }
    if (!state_complete) return;
    const int eq = mbwr_reference(code) ? reference_equation(phase, "SP_deriv") : 0;
    if (mbwr_reference(code) && eq == 0) return;

    shape_derivatives(t);

    // Reference function derivatives at (T0, V0).
    const double t0 = k.sp_t0, v0 = k.sp_v0, p0 = k.sp_p0, f0 = k.sp_f0;
    if (mbwr_reference(code)) {
        const int point = reference_point(phase);
        const double rho0 = 1.0 / v0, rt0 = R * t0;
        double pr = 0.0, dpdrho = 0.0;
        pressure_of(coefficients(eq, 1, t0, point), rho0, pr, dpdrho);
        d.sp_p0_v0 = -rho0 * rho0 * dpdrho;
        const RefSet c2 = coefficients(eq, 2, t0, point);
        const double a_t = frt(c2, rho0);
        d.sp_f0_t0 = a_t / rt0 - f0 / t0;
        double unused = 0.0;
        pressure_of(c2, rho0, d.sp_p0_t0, unused);
        const double a_tt = frt(coefficients(eq, 3, t0, point), rho0);
        d.sp_f0_t0t0 = a_tt / rt0 - 2.0 * a_t / (rt0 * t0) + 2.0 * f0 / (t0 * t0);
        d.sp_f0_v0 = 1.0 / v0 - p0 / rt0;
        d.sp_f0_v0t0 = p0 / (rt0 * t0) - d.sp_p0_t0 / rt0;
        d.sp_f0_v0v0 = -1.0 / (v0 * v0) - d.sp_p0_v0 / rt0;
    } else {
        const auto& c = qx::qx_cubicext;
        d.sp_f0_t0 = c.at * c.ffa + c.fft;
        d.sp_f0_v0 = c.ffv;
        d.sp_f0_t0t0 = c.fftt + 2.0 * c.at * c.ffat + c.att * c.ffa;
        d.sp_f0_v0v0 = c.ffvv;
        d.sp_f0_v0t0 = c.at * c.ffva + c.ffvt;
    }

    // Chain rule through T0(T, n) and V0(V, n).
    const int l = lo(), h = hi();
    const double ft0 = d.sp_f0_t0, fv0 = d.sp_f0_v0, ft0t0 = d.sp_f0_t0t0;
    const double fv0v0 = d.sp_f0_v0v0, fv0t0 = d.sp_f0_v0t0;
    d.sp_f0_t = ft0 * d.sp_t0_t;
    d.sp_f0_v = fv0 * d.sp_v0_v;
    d.sp_f0_tt = ft0t0 * d.sp_t0_t * d.sp_t0_t + ft0 * d.sp_t0_tt;
    d.sp_f0_vv = fv0v0 * d.sp_v0_v * d.sp_v0_v + fv0 * d.sp_v0_vv;
    d.sp_f0_vt = fv0t0 * d.sp_v0_v * d.sp_t0_t;
    for (int i = l; i <= h; ++i) {
        const double v0i = d.sp_v0_i(i), t0i = d.sp_t0_i(i);
        d.sp_f0_i(i) = fv0 * v0i + ft0 * t0i;
        d.sp_f0_it(i) = (fv0t0 * v0i + ft0t0 * t0i) * d.sp_t0_t + ft0 * d.sp_t0_it(i);
        d.sp_f0_iv(i) = fv0v0 * d.sp_v0_v * v0i + fv0 * d.sp_v0_iv(i) + fv0t0 * d.sp_v0_v * t0i;
        for (int j = l; j <= h; ++j) {
            const double v0j = d.sp_v0_i(j), t0j = d.sp_t0_i(j);
            d.sp_f0_ij(i, j) = (fv0v0 * v0j + fv0t0 * t0j) * v0i + fv0 * d.sp_v0_ij(i, j) +
                               (fv0t0 * v0j + ft0t0 * t0j) * t0i + ft0 * d.sp_t0_ij(i, j);
        }
    }

    // F = n f0.
    const double n = k.sp_ntot;
    d.sp_f_t = n * d.sp_f0_t;
    d.sp_f_v = n * d.sp_f0_v;
    d.sp_f_tt = n * d.sp_f0_tt;
    d.sp_f_vv = n * d.sp_f0_vv;
    d.sp_f_vt = n * d.sp_f0_vt;
    for (int i = l; i <= h; ++i) {
        d.sp_f_i(i) = n * d.sp_f0_i(i) + f0;
        d.sp_f_it(i) = n * d.sp_f0_it(i) + d.sp_f0_t;
        d.sp_f_iv(i) = n * d.sp_f0_iv(i) + d.sp_f0_v;
        for (int j = l; j <= h; ++j)
            d.sp_f_ij(i, j) = d.sp_f0_i(j) + d.sp_f0_i(i) + n * d.sp_f0_ij(i, j);
    }

    // Pressure derivatives. A |P_v| below the floor is replaced by +1e-8.
    const double v = k.sp_v, rt = R * t;
    d.sp_p_t = p / t - rt * d.sp_f_vt;
    d.sp_p_v = -rt * d.sp_f_vv - n * rt / (v * v);
    if (std::fabs(d.sp_p_v) < PV_FLOOR) d.sp_p_v = PV_FLOOR;
    for (int i = l; i <= h; ++i) {
        d.sp_p_i(i) = rt / v - rt * d.sp_f_iv(i);
        d.sp_v_i(i) = -d.sp_p_i(i) / d.sp_p_v;
    }
    remember_mixture(state_mixture, n);
}

bool pressure(double v, double t, double p_in, const double* x_, int phase, double* res_,
              int& nt, int& np, int& nz, const int* methsel, Pressure& out) {
    constexpr std::string_view NAME = "SP_Pressure";
    auto& k = qx::qx_spungext;
    Setup s;
    if (!setup(phase, methsel, NAME, s)) return false;
    const auto x = view1(x_, MAXNC);
    if (!shape_factors(t, p_in, x, methsel, NAME)) return false;
    const double n = k.sp_ntot;
    k.sp_t0 = t * n / k.sp_fn;
    k.sp_v0 = v / k.sp_hn;
    const double t0 = k.sp_t0, v0 = k.sp_v0, rt0 = R * t0;
    if (!(v0 > 0.0 && std::isfinite(v0))) {
        report(Err::IllegalParameter, NAME, "Volume must be finite and above 0");
        return false;
    }
    const auto res = view1(res_, qx::NRES);
    double p0 = 0.0, p0_v0 = 0.0, p0_t0 = 0.0;
    {
        const ReferenceRange range;
        if (mbwr_reference(s.code)) {
            const int point = reference_point(phase);
            const double rho0 = 1.0 / v0;
            double dpdrho = 0.0, unused = 0.0;
            pressure_of(coefficients(s.eq, 1, t0, point), rho0, p0, dpdrho);
            pressure_of(coefficients(s.eq, 2, t0, point), rho0, p0_t0, unused);
            p0_v0 = -rho0 * rho0 * dpdrho;
            k.sp_p0 = p0;
            if (p0 > 0.0)
                mb::property(mb::Prop::Zfac, t0, p0, ref(), phase, view1(res_, 3), nt, np, point);
            else
                res(1) = p0 * v0 / rt0;
        } else {
            nt = 0;
            np = 0;
            nz = 0;
            CubicReference cr(phase, s.row);
            Vec1<double, qx::NRES> wk{};
            const int zero = 0;
            // The cubic's a and b of the reference at T0; the pressure of this first
            // evaluation, the ideal-gas pressure at V0, does not affect the result.
            const double p_ideal = rt0 / v0;
            cb_zfac(&t0, &p_ideal, cr.z.data(), &phase, wk.data(), &zero, &zero, &zero,
                    cr.col.data());
            cb_p(&t0, &v0, &p0, &p0_v0, &p0_t0, cr.col.data());
            k.sp_p0 = p0;
            if (p0 > 0.0)
                cb_zfac(&t0, &p0, cr.z.data(), &phase, res_, &zero, &zero, &zero, cr.col.data());
            else
                res(1) = p0 * v0 / rt0;
        }
    }
    if (trace(qx::TRACE_LOADING)) {
        qx::log_fmt("(1X,'SP_T0 (Pres.)  = ',D20.10)", {t0});
        qx::log_fmt("(1X,'SP_P0 (Pres.)  = ',D20.10)", {p0});
    }
    // P = f_n P0(T0, V0)/h_n with T0 = T n/f_n(T) and V0 = V/h_n.
    const double fn = k.sp_fn, hn = k.sp_hn;
    const double fn_t = energy_t(t).fn_t;
    const double t0_t = n / fn - t0 * fn_t / fn;
    out.p = fn * p0 / hn;
    out.dpdv = fn * p0_v0 / (hn * hn);
    out.dpdt = fn_t * p0 / hn + fn * p0_t0 * t0_t / hn;
    return true;
}

// ---- Residual properties, fugacities, K-values, pseudo-critical point ---------------------

constexpr double LNPHI_CAP = 30.0;  // largest ln(phi) returned as a value
constexpr int PSEUDO_MAXITER = 20;  // steps of the pseudo-critical iteration
constexpr double PSEUDO_TOL = 1e-10;  // K

// The requested entries of a result array set to 0 (no state to form them from).
void zero_entries(View1<double> res, int nt, int np, int nz) {
    res(1) = 0.0;
    if (nt > 0) res(2) = 0.0;
    if (np > 0) res(3) = 0.0;
    if (nz > 0)
        for (int i = lo(); i <= hi(); ++i) res(3 + i) = 0.0;
}

// The derivative of ln phi_i with respect to T at constant P and amounts:
// D_i = F_it + P_t P_i/(R T P_v) + 1/T.
double dlnphi_dt(int i, double t) {
    const auto& d = qx::qx_spungderiv;
    return d.sp_f_it(i) + d.sp_p_t * d.sp_p_i(i) / (R * t * d.sp_p_v) + 1.0 / t;
}

enum class Residual { Enthalpy, Entropy, Gibbs };

// Residual enthalpy (J), entropy (J/K) or Gibbs energy (J) of the amounts x in the phase at
// (t, p) from a fresh compressibility evaluation and the derivative block it leaves:
//   H^r = n R T (Z - 1) - R T^2 F_t,   S^r = -R (T F_t + F - n ln Z),
//   G^r = R T (F - n ln Z) + n R T (Z - 1),
// with Cp^r = Cv^r - T P_t^2/P_v - n R, Cv^r = -R T (2 F_t + T F_tt), the pressure
// derivatives from dV/dT = -P_t/P_v, and the partial molar residual quantities
//   h_i = -R T^2 D_i,  s_i = h_i/T - R ln phi_i,  g_i = R T ln phi_i (ln phi_i = F_i - ln Z).
// A refused evaluation writes nothing; one without a positive Z writes 0 into the
// requested entries.
void residual(Residual what, double t, double p, const double* x, int phase, double* res_,
              int nt, int np, int nz, const int* methsel) {
    if (what == Residual::Gibbs && trace(qx::TRACE_DETAIL)) {
        qx::log_fmt("(/1X,'Enter \"SP_Gres\"')", {});
        qx::log_fmt("(' - T           = ',F20.3)", {t});
        qx::log_fmt("(' - P           = ',F20.3)", {p});
        qx::log_fmt("(' - Phase       = ',I20)", {phase});
        qx::log_fmt("(' - NT          = ',I20)", {nt});
        qx::log_fmt("(' - NP          = ',I20)", {np});
        qx::log_fmt("(' - NZ          = ',I20)", {nz});
        qx::log_fmt("(' - MethSel     = ',I20)", {methsel[0]});
    }
    Vec1<double, qx::NRES> zr{};
    const Outcome o = zfac(t, p, x, phase, zr.data(), 0, 0, 0, methsel);
    const auto res = view1(res_, qx::NRES);
    if (o == Outcome::Refused) return;
    if (o == Outcome::NotPositive) {
        zero_entries(res, nt, np, nz);
        return;
    }
    const auto& k = qx::qx_spungext;
    const auto& d = qx::qx_spungderiv;
    const double z = zr(1), lnz = std::log(z), n = k.sp_ntot, rt = R * t;
    const double f = k.sp_f, f_t = d.sp_f_t, pt = d.sp_p_t, pv = d.sp_p_v;
    const double cv = -rt * (2.0 * f_t + t * d.sp_f_tt);
    switch (what) {
    case Residual::Enthalpy:
        res(1) = n * rt * (z - 1.0) - rt * t * f_t;
        if (nt > 0) res(2) = cv - t * pt * pt / pv - n * R;
        if (np > 0) res(3) = k.sp_v + t * pt / pv;
        if (nz > 0)
            for (int i = lo(); i <= hi(); ++i) res(3 + i) = -rt * t * dlnphi_dt(i, t);
        break;
    case Residual::Entropy:
        res(1) = -R * (t * f_t + f - n * lnz);
        if (nt > 0) res(2) = cv / t - pt * pt / pv - n * R / t;
        if (np > 0) res(3) = pt / pv + n * R / p;
        if (nz > 0)
            for (int i = lo(); i <= hi(); ++i)
                res(3 + i) = -rt * dlnphi_dt(i, t) - R * (d.sp_f_i(i) - lnz);
        break;
    case Residual::Gibbs:
        res(1) = rt * (f - n * lnz) + n * rt * (z - 1.0);
        if (nt > 0) res(2) = R * (t * f_t + f - n * lnz);
        if (np > 0) res(3) = n * rt * (z - 1.0) / p;
        if (nz > 0)
            for (int i = lo(); i <= hi(); ++i) res(3 + i) = rt * (d.sp_f_i(i) - lnz);
        break;
    }
}

// Fugacity coefficients of the state of the latest compressibility evaluation, whose Z is
// zfac, packed with nc = gd_nc: phi_i at i (ln phi_i = F_i - ln Z, at most 30), d ln phi_i/dT
// at nc+i, d ln phi_i/dP at 2nc+i, d ln phi_i/dn_j at (j+2)nc+i (of the uncapped ln phi):
//   D_i,  -P_i/(R T P_v) - 1/P,  F_ij + P_i P_j/(R T P_v) + 1/n.
// A zfac not above 0 is error type 3 and the requested entries are 0; without a state of a
// compressibility evaluation of the loaded mixture and active range (none made, the latest
// one refused, or one of another mixture or range) error type 12 and nothing is written.
// n is the amount sum of that state, whatever sp_nsum has set since.
void fugacity(double t, double p, double zfac, double* res_, int nt, int np, int nz) {
    constexpr std::string_view NAME = "SP_Fug";
    const int nc = gd_gendat.gd_nc;
    if (nc < 1 || nc > MAXNC) return;
    const auto res = view1(res_, (nc + 3) * nc);
    const int l = lo(), h = std::min(hi(), nc);
    if (!(zfac > 0.0)) {
        report(Err::OutOfRange, NAME, "\"zfac\" not positive, no fugacity coefficients");
        for (int i = l; i <= h; ++i) {
            res(i) = 0.0;
            if (nt > 0) res(nc + i) = 0.0;
            if (np > 0) res(2 * nc + i) = 0.0;
            if (nz > 0)
                for (int j = l; j <= h; ++j) res((j + 2) * nc + i) = 0.0;
        }
        return;
    }
    if (!same_mixture(state_mixture)) {
        report(Err::BasicFailed, NAME, "No compressibility evaluation to take the state from");
        return;
    }
    const auto& d = qx::qx_spungderiv;
    const double rtpv = R * t * d.sp_p_v, lnz = std::log(zfac), n = state_mixture.ntot;
    for (int i = l; i <= h; ++i) {
        res(i) = std::exp(std::min(d.sp_f_i(i) - lnz, LNPHI_CAP));
        if (nt > 0) res(nc + i) = dlnphi_dt(i, t);
        if (np > 0) res(2 * nc + i) = -d.sp_p_i(i) / rtpv - 1.0 / p;
        if (nz > 0)
            for (int j = l; j <= h; ++j)
                res((j + 2) * nc + i) = d.sp_f_ij(i, j) + d.sp_p_i(i) * d.sp_p_i(j) / rtpv + 1.0 / n;
    }
}

// Fugacity coefficients of the phase at (t, p): a compressibility evaluation (which leaves
// the derivative block of its state), then the coefficients of that state. A refused
// evaluation writes nothing; one without a positive Z gives 0 in the requested entries.
bool phase_fugacity(double t, double p, const double* x, int phase, double* res, int nt,
                    int np, int nz, const int* methsel) {
    Vec1<double, qx::NRES> zr{};
    const Outcome o = zfac(t, p, x, phase, zr.data(), 0, 0, 0, methsel);
    if (o == Outcome::Refused) return false;
    fugacity(t, p, o == Outcome::Done ? zr(1) : 0.0, res, nt, np, nz);
    return o == Outcome::Done;
}

// Work arrays of the K-values: the fugacity results of the liquid and of the vapour.
Vec1<double, qx::NFUG> phil, phiv;

// K-values K_i = phi_i(x, liquid)/phi_i(y, vapour) with d ln K_i/dT, d ln K_i/dP, the
// liquid-amount block d ln phi_i^L/dx_j at (j+2)nc+i and the vapour-amount block
// -d ln phi_i^V/dy_j at (nc+j+2)nc+i. Nothing is written when either phase has no state.
void kvalue(double t, double p, const double* x, const double* y, double* res_, int nt, int np,
            int nx, int ny, const int* methsel) {
    const int nc = gd_gendat.gd_nc;
    if (nc < 1 || nc > MAXNC) return;
    if (!phase_fugacity(t, p, x, 1, phil.data(), nt, np, nx, methsel)) return;
    if (!phase_fugacity(t, p, y, 2, phiv.data(), nt, np, ny, methsel)) return;
    const auto res = view1(res_, (ny > 0 ? 2 * nc + 3 : nc + 3) * nc);
    const int l = lo(), h = std::min(hi(), nc);
    for (int i = l; i <= h; ++i) {
        res(i) = phil(i) / phiv(i);
        if (nt > 0) res(nc + i) = phil(nc + i) - phiv(nc + i);
        if (np > 0) res(2 * nc + i) = phil(2 * nc + i) - phiv(2 * nc + i);
        for (int j = l; j <= h; ++j) {
            if (nx > 0) res((j + 2) * nc + i) = phil((j + 2) * nc + i);
            if (ny > 0) res((nc + j + 2) * nc + i) = -phiv((j + 2) * nc + i);
        }
    }
}

// Pseudo-critical point of the amounts x by the code's cubic: the temperature where
// g(T) = a_n(T) - (Omega-A/Omega-B) R T b_n vanishes, by second-order steps from Kay's rule
// (at most 20, |dT| < 1e-10 K); then Zpc = Zc of the code, Vpc = b_n Zpc/Omega-B, Ppc from
// the cubic at (Tpc, Vpc), the acentric factor sum x_i w_i. Errors: 10 an illegal code
// (outputs untouched); 4 no convergence (tpc the last iterate, ppc Kay's mean); 11 a zero
// slope and 3 a value that is not finite (as for 4).
void pseudo(const double* x_, double* tpc, double* ppc, double* acfpc, double* zpc, double* vpc,
            const int* methsel) {
    constexpr std::string_view NAME = "SP_Pseudo";
    const auto& k = qx::qx_spungext;
    const auto& g = gd_gendat;
    const int code = code_of(methsel);
    if (!is_spung(code)) {
        report(Err::Fatal, NAME, ILLEGAL_CODE);
        return;
    }
    const auto x = view1(x_, MAXNC);
    double t = 0.0, p = 0.0;
    for (int i = lo(); i <= hi(); ++i) {
        t += x(i) * g.gd_tc(i);
        p += x(i) * g.gd_pc(i);
    }
    const double ratio = k.sp_omegaa(code) / k.sp_omegab(code);
    const auto give_up = [&](Err type, std::string_view msg) {
        report(type, NAME, msg);
        *tpc = t;
        *ppc = p;
    };
    int iter = 1;
    for (; iter <= PSEUDO_MAXITER; ++iter) {
        if (!amix(t, p, x, methsel) || !bmix(t, p, x, methsel)) return;
        const double f = k.sp_an - ratio * R * t * k.sp_bn;
        const double fd = k.sp_an_t - ratio * R * k.sp_bn;
        const double fdd = k.sp_an_tt;
        if (!std::isfinite(f) || !std::isfinite(fd) || !std::isfinite(fdd))
            return give_up(Err::OutOfRange, "Iteration left the range of the equation");
        if (fd == 0.0) return give_up(Err::Singular, "Zero slope in the pseudo-critical iteration");
        double r = 1.0 - 2.0 * f * fdd / (fd * fd);
        r = r > 0.0 ? std::sqrt(r) : 1.0;
        const double dt = -2.0 * f / (fd * (1.0 + r));
        t += dt;
        if (std::fabs(dt) < PSEUDO_TOL) break;
    }
    if (iter > PSEUDO_MAXITER)
        return give_up(Err::NoConvergence, "No convergence after maximum no of iterations");
    const double a = k.sp_an, b = k.sp_bn;
    const double zc = k.sp_zc(code), vc = b * zc / k.sp_omegab(code);
    *tpc = t;
    *zpc = zc;
    *vpc = vc;
    *ppc = R * t / (vc - b) - a / ((vc + k.sp_delta1(code) * b) * (vc + k.sp_delta2(code) * b));
    double acf = 0.0;
    for (int i = lo(); i <= hi(); ++i) acf += x(i) * g.gd_acf(i);
    *acfpc = acf;
    if (trace(qx::TRACE_WORKING))
        qx::log_fmt("(10X,'TPC SOLVED IN PSEUDOPROP, ',I2,' ITERATIONS')", {iter});
}

// ---- Thermal conductivity ------------------------------------------------------------------

constexpr std::string_view NO_DATA = "Correlation data not available for this component";
constexpr double MICROPOISE_PER_PA_S = 1e7;

// Thermal conductivity (W/(m K)) of the mixture z (mole fractions) at t (K) and molar
// density d (kmol/m3) in the TRAPP form with the SPUNG shape factors of the latest SPUNG
// evaluation of the loaded mixture and active range (f_x = f_n/n, h_x = h_n/n, T0 = T n/f_n,
// rho0 = d h_n/n, n of that evaluation) and the component
// factors f_i, h_i and df_x/dT of the latest TRAPP evaluation around tr_refcomp:
//   lambda = X lambda_t(T0, rho0) F + (2/1000) sum_i z_i lambda_i sum_j z_j lambda_j/(lambda_i + lambda_j),
//   X = (Zc0 (1 - T0 min(df_x/dT, 0))/Zc_mix)^1.5,  F = sqrt(M0 f_x/M_x)/h_x^(2/3),
//   lambda_i = 5.52288 (Cp_i - 4.968) F_i eta_i/M_i/10,  F_i = sqrt(M_i f_i/M0)/h_i^(2/3),
// M_x the equivalent molar mass of tr_mixtc, Cp_i the ideal-gas heat capacity in
// cal/(mol K) and eta_i the reference's dilute viscosity at T/f_i in micropoise, from the
// dilute part of its 4006 correlation (the row of the same set for property number 8 or 9).
// lambda_t is the reference's conductivity of equation 4106 at point methsel(2) without the
// internal-energy share of its dilute gas: the translational dilute part (eta0/M0) 3.75 R
// plus the density part. The internal degrees of freedom enter once, through the lambda_i
// of the components, as TRAPP's do with the purely translational methane reference; for
// the reference fluid alone this replaces its own Eucken factor G1 + G2 (eps/k)/T by 1.32.
// A pair whose parts cancel (lambda_i + lambda_j = 0) and a component with z_i = 0
// contribute nothing.
double thermcond(double t, double d, const double* z_, const int* methsel) {
    constexpr std::string_view NAME = "SP_ThermCond";
    const auto& g = gd_gendat;
    const auto& k = qx::qx_spungext;
    const auto& tr = qx::qx_trapp;
    qx::clear_errors();
    const int point = methsel[1];
    if (point < 1 || point > qx::cm.cm_ncorr || point > qx::MAXCORR) {
        report(Err::IllegalParameter, NAME, NO_DATA);
        return 0.0;
    }
    const int r0 = qx_ms.tr_refcomp;
    if (r0 < 1 || r0 > g.gd_nc || r0 > MAXNC) {
        report(Err::IllegalParameter, NAME, REFCOMP_TEXT);
        return 0.0;
    }
    // The shape factors of the latest SPUNG evaluation of the loaded mixture and active
    // range, with the n they were formed with, whatever sp_nsum has set since.
    const double n = shape_mixture.ntot, fn = k.sp_fn, hn = k.sp_hn;
    if (!same_mixture(shape_mixture) || !(n > 0.0 && fn > 0.0 && hn > 0.0)) {
        report(Err::BasicFailed, NAME, "No SPUNG evaluation to take the shape factors from");
        return 0.0;
    }
    const auto z = view1(z_, MAXNC);
    const int l = lo(), h = hi();
    double zcm = 0.0;
    for (int i = l; i <= h; ++i) zcm += z(i) * g.gd_zc(i);
    const double zc0 = g.gd_zc(r0), m0 = g.gd_mw(r0);
    if (!(zc0 > 0.0 && zcm > 0.0)) {
        report(Err::IllegalParameter, NAME, "No critical volume (critical Z = 0)");
        return 0.0;
    }
    const int visc_point = qx::corr::companion_point(NAME, 4006, point, -2, r0);
    if (visc_point < 1) return 0.0;
    tr_mixtc(z_);
    if (!(tr.tr_mxtc > 0.0)) return 0.0;  // no positive mole fraction (reported)

    const double t0 = t * n / fn, rho0 = d * hn / n, fx = fn / n, hx = hn / n;
    const double x = std::pow(zc0 * (1.0 - t0 * std::min(tr.tr_dfxdt, 0.0)) / zcm, 1.5);
    const qx::tc::Eucken4106 ref = qx::tc::eq4106_split(t0, rho0, r0, point);
    const double lambda0 = (ref.translational + ref.parts.first + ref.parts.dense) * x;
    const double f_l = std::sqrt(m0 * fx / tr.tr_mxtc) / std::pow(hx, 2.0 / 3.0);

    Vec1<double, MAXNC> lam;
    for (int i = l; i <= h; ++i) {
        const double ti = t / tr.tr_f(i), p_unused = 0.0, dilute = 0.0;
        double visc[3] = {0.0, 0.0, 0.0};
        dv_eq4006(&ti, &p_unused, &dilute, &r0, &visc_point, visc);
        const double eta = visc[0] * MICROPOISE_PER_PA_S;
        const double fi = std::sqrt(g.gd_mw(i) * tr.tr_f(i) / m0) / std::pow(tr.tr_h(i), 2.0 / 3.0);
        double cp = 0.0;
        qx::keeping_errors([&] { cp = qx_cpid(&t, &i); });
        cp = cp / 1000.0 / 4.1868;
        lam(i) = 1.32 * 4.184 * (cp - 4.968) * fi * eta / g.gd_mw(i) / 10.0;
    }
    double lint = 0.0;
    for (int i = l; i <= h; ++i) {
        if (z(i) == 0.0) continue;
        double inner = 0.0;
        for (int j = l; j <= h; ++j) {
            if (z(j) == 0.0 || lam(i) + lam(j) == 0.0) continue;
            inner += z(j) * lam(j) / (lam(i) + lam(j));
        }
        lint += z(i) * lam(i) * inner;
    }
    return lambda0 * f_l + 2.0 / 1000.0 * lint;
}

}  // namespace sp

extern "C" {

// No arguments and no effect; the SPUNG evaluations call it first.
void sp_init(void) {}

// sp_ntot := the sum of the amounts x (75 reals, kmol) over the active range.
void sp_nsum(const double* x) { qx::qx_spungext.sp_ntot = sp::amount_sum(qx::view1(x, qx::MAXNC)); }

// The cubic covolumes of the code of methsel (entry 1 read) at amounts x: sp_b0 of the
// reference, sp_bn_i of the active components and sp_bn = sum x_i b_i (m3). t (K) and p
// (Pa) appear in the trace only. Errors: 10 a code outside 13..18, 1 a reference component
// that is not loaded (block unchanged); 10 b_n not above 0 ("CB_mix", block completed).
void sp_bmix(const double* t, const double* p, const double* x, const int* methsel) {
    sp::bmix(*t, *p, qx::view1(x, qx::MAXNC), methsel);
}

// The cubic attraction of the code at t: sp_ac0, sp_m0 of the reference, sp_an = n^2 a with
// sp_an_t, sp_an_tt, sp_an_i, sp_an_it, sp_an_ij (Pa m6, per K, per kmol). Errors as sp_bmix.
void sp_amix(const double* t, const double* p, const double* x, const int* methsel) {
    sp::amix(*t, *p, qx::view1(x, qx::MAXNC), methsel);
}

// Size factor sp_hn = b_n/b0 (after sp_bmix); phase is not used.
void sp_hn_calc(const double* t, const double* p, const double* x, const int* /*phase*/,
                const int* methsel) {
    sp::hn_calc(*t, *p, qx::view1(x, qx::MAXNC), methsel);
}

// Energy factor sp_fn = sp_eee^2 (after sp_amix), from sp_hn and sp_ntot of the same
// amounts: sp_eee = sp_ccc sqrt(a_n/h_n) + sp_ddd sqrt(T n). phase is not used.
void sp_fn_calc(const double* t, const double* p, const double* x, const int* /*phase*/,
                const int* methsel) {
    sp::fn_calc(*t, *p, qx::view1(x, qx::MAXNC), methsel);
}

// Compressibility factor of phase 1 (liquid) or 2 (vapour) of the amounts x (kmol) at t (K)
// and p (Pa): res(1) Z; res(2) dZ/dT at constant P and n (nt > 0); res(3) dZ/dP (np > 0);
// res(3+i) dZ/dn_i at constant T and P (nz > 0). The reference fluid ms_refcomp is
// evaluated at (T0, P0) by its MBWR-family equation, correlation point in entry 2 of
// MethSel column phase+5 (codes 13-15), or by the code's cubic equation (16-18; the
// MethSel table is left as it was). Leaves the state and its derivative block; T0 below the
// lowest temperature of the reference equation is warned about on the screen.
// Errors: 1 phase, reference component, reference correlation (not 5201 or 5202), no
// cubic MixMaster row; 10 code outside 13..18 (res and blocks untouched); 3 shape factors
// or the reference Z not positive; those of the reference evaluation.
// Propane alone, code 15, at 300 K, 1 MPa: Z = Z of its MBWR equation.
void sp_zfac(const double* t, const double* p, const double* x, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    sp::zfac(*t, *p, x, *phase, res, *nt, *np, *nz, methsel);
}

// The derivative block for the state of the latest sp_zfac (t and phase of it, p its
// pressure, used in P_t; x is not read). Errors: 1 phase, reference correlation
// ("SP_deriv"); 10 code ("SP_Zfac"). Without a complete state the block is left as it is.
void sp_deriv(const double* t, const double* p, const double* /*x*/, const int* phase,
              const int* methsel) {
    sp::deriv(*t, *p, *phase, methsel);
}

// Mixture pressure p (out, Pa) = f_n P0/h_n at t (K) and volume v (m3 for the amounts x;
// with mole fractions the molar volume), the reference at (T0 = T n/f_n, V0 = v/h_n); p on
// entry goes to the shape-factor traces. res(1) the reference's Z0 at (T0, P0); for codes
// 13-15 res(2) dZ0/dT0 (nt > 0) and res(3) dZ0/dP0 (np > 0); codes 16-18 set nt, np, nz to
// 0. A P0 not above 0 gives res(1) = P0 V0/(R T0) without a reference evaluation. Keeps
// sp_v, sp_f, sp_f0 and the derivative block of the latest sp_zfac. Errors as sp_zfac
// ("SP_Pressure"), and 1 a volume that gives no positive V0.
void sp_pressure(const double* v, const double* t, const double* x, double* p,
                 const int* phase, double* res, int* nt, int* np, int* nz,
                 const int* methsel) {
    sp::Pressure r;
    if (sp::pressure(*v, *t, *p, x, *phase, res, *nt, *np, *nz, methsel, r)) *p = r.p;
}


// Residual enthalpy H^r (J for the amounts x; J/kmol with mole fractions) of the phase at t
// (K), p (Pa): res(2) Cp^r (nt > 0), res(3) dH^r/dP (np > 0), res(3+i) the partial molar
// residual enthalpy (nz > 0). Runs sp_zfac and sp_deriv; their errors stay in the count.
// A state without a positive Z gives 0 in the requested entries.
void sp_enthalpy(const double* t, const double* p, const double* x, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* methsel) {
    sp::residual(sp::Residual::Enthalpy, *t, *p, x, *phase, res, *nt, *np, *nz, methsel);
}

// Residual entropy S^r (J/K): res(2) Cp^r/T, res(3) dS^r/dP, res(3+i) the partial molar
// residual entropy. As sp_enthalpy.
void sp_entropy(const double* t, const double* p, const double* x, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* methsel) {
    sp::residual(sp::Residual::Entropy, *t, *p, x, *phase, res, *nt, *np, *nz, methsel);
}

// Residual Gibbs energy G^r (J): res(2) dG^r/dT = -S^r, res(3) dG^r/dP, res(3+i) R T ln
// phi_i. As sp_enthalpy.
void sp_gres(const double* t, const double* p, const double* x, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    sp::residual(sp::Residual::Gibbs, *t, *p, x, *phase, res, *nt, *np, *nz, methsel);
}

// Fugacity coefficients ((nc+3) nc entries, nc = gd_nc) of the state the latest sp_zfac
// left, whose Z is zfac, at its t and p; ln phi is capped at 30 in the values only.
// Errors: 3 zfac not positive (requested entries 0); 12 no state of the loaded mixture and
// active range (nothing written).
void sp_fug(const double* t, const double* p, const double* zfac, double* res, const int* nt,
            const int* np, const int* nz) {
    sp::fugacity(*t, *p, *zfac, res, *nt, *np, *nz);
}

// K-values phi_i(x, liquid)/phi_i(y, vapour) at t, p ((2nc+3) nc entries with ny > 0, else
// (nc+3) nc): d ln K/dT at nc+i, d ln K/dP at 2nc+i, the liquid block (nx) at (j+2)nc+i, the
// vapour block (ny) at (nc+j+2)nc+i, derivatives with respect to the amounts. Leaves the
// state of the vapour evaluation.
void sp_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel) {
    sp::kvalue(*t, *p, x, y, res, *nt, *np, *nx, *ny, methsel);
}

// Pseudo-critical temperature (K), pressure (Pa), acentric factor, compressibility factor
// and molar volume (m3/kmol) of the amounts x by the code's cubic. One component: its Tc
// and Pc, the code's Zc. Overwrites the mixing parameters of the block (at Tpc).
void sp_pseudo(const double* x, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel) {
    sp::pseudo(x, tpc, ppc, acfpc, zpc, vpc, methsel);
}


// Viscosity entry of the SPUNG model: no effect, res is not written.
void sp_dynvisc(const double* /*t*/, const double* /*p*/, const double* /*d*/,
                const double* /*z*/, const int* /*phase*/, double* /*res*/,
                const int* /*methsel*/) {}

// Thermal conductivity (W/(m K)) into res (one real) of the mixture z (mole fractions) at t
// (K) and molar density d (kmol/m3), in the TRAPP form with the shape factors of the latest
// SPUNG evaluation and the component factors of the latest TRAPP evaluation (tr_zfac,
// tr_dfxhx) of the same state; the reference tr_refcomp's conductivity by its equation-4106
// correlation at point methsel(2) without the internal-energy share of its dilute gas (the
// components' internal part stands in for it), its dilute viscosity by the 4006 row of the
// same set. Propane alone gives its 4106 conductivity with the Eucken factor 1.32. p
// and phase are not used. Clears the error count; the reports of the correlations and of
// the ideal-gas heat capacities stay counted. Errors (res = 0): type 1 no correlation data
// (point not a loaded row, no 4006 row), tr_refcomp not in the mixture, a critical Z of 0,
// no positive mole fraction; type 12 no SPUNG shape factors of the loaded mixture and active
// range. The amount sum is that of the evaluation, whatever sp_nsum has set since.
void sp_thermcond(const double* t, const double* /*p*/, const double* d, const double* z,
                  const int* /*phase*/, double* res, const int* methsel) {
    *res = sp::thermcond(*t, *d, z, methsel);
}

}  // extern "C"
