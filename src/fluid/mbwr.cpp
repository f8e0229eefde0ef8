// mbwr.cpp - MBWR equations of state of single fluids: coefficient sets, residual Helmholtz
// energy, pressure, the density solver and the residual properties.
//
// Two correlation forms are told apart by the equation number of the correlation point:
//   5201  the Bender equation, 20 constants N1..N20 (pressure terms in kPa, density in
//         kmol/m3): E. Bender, Proc. 5th Symp. on Thermophysical Properties, ASME 1970,
//         227-235; Polt, Platzer, Maurer, Chem. Tech. (Leipzig) 44 (1992) 216.
//   5202  the 32-term modified Benedict-Webb-Rubin equation in the Jacobsen-Stewart form,
//         33 constants N1..N33 (Pa): R. T. Jacobsen, R. B. Stewart, J. Phys. Chem. Ref.
//         Data 2 (1973) 757; B. A. Younglove, J. F. Ely, J. Phys. Chem. Ref. Data 16 (1987)
//         577.
// Both are brought into one pressure-explicit form at temperature T and molar density rho,
//   P(rho, T) = sum_{j=1..op} bp(j) rho^j + exp(-gamma rho^2) sum_{k=1..oe} be(k) rho^(2k+1),
// with bp(1) = R T, op = 6, oe = 2 (Bender) or op = 9, oe = 6 (32-term) and the decay
// constant gamma (the last constant, m6/kmol2) independent of T. Every term is linear in
// its coefficient, so a set of first or second temperature derivatives of the coefficients
// gives, through the same Helmholtz and pressure routines, the temperature derivatives at
// constant density. The residual Helmholtz energy is
//   F_res(rho) = int_0^rho (P - rho R T)/rho'^2 drho'
//              = sum_{i=2..op} bp(i) rho^(i-1)/(i-1) + sum_k be(k) I(k),
//   I(k) = int_0^rho r^(2k-1) exp(-gamma r^2) dr, I(1) = (1 - E)/(2 gamma),
//   I(k) = (2 (k-1) I(k-1) - rho^(2(k-1)) E)/(2 gamma), E = exp(-gamma rho^2).
// Equation 5203 (carbon dioxide) has its own reduced Helmholtz function (mbwrco2.cpp).
//
// Residual means the real fluid minus the ideal gas at the same T and p. With f = F_res/(RT)
// at the density of the phase and Z = p/(R rho T):
//   H_res = R T (Z - 1) - R T^2 (df/dT)_rho,  S_res = -R (T (df/dT)_rho + f - ln Z),
//   G_res = R T (f - ln Z + Z - 1).
// Units: K, Pa, kmol/m3, J/kmol, J/(kmol K); R = 8314.3 J/(kmol K).
//
// Routines (file order): kernels Powers, the coefficient forms and their term lists,
// add_terms, constants, fill_coefficients, frt, pressure, start_factor, Fluid, solve (with
// its traces), residual, zfac, thermal, property; exported mb_bendercoef, mb_jacobcoef,
// mb_frt, mb_pressure, mb_paradump, mb_solvembwr, mb_zfac, mb_enthalpy, mb_entropy, mb_gres.
#include "fluid/mbwr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "frame/abi.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/units.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace mb {
namespace {

using qx::Err;
using qx::View1;
using qx::Vec1;
using qx::cd;
using qx::cm;
using qx::gd_gendat;
using qx::qx_flag;
using qx::report;
using qx::trace;
using qx::view1;

constexpr double R = qx::R_GAS;  // J/(kmol K)

constexpr int EQ_BENDER = 5201, EQ_MBWR32 = 5202, EQ_CO2 = 5203;
constexpr int MAXPAR = 20;  // length of the coefficient arrays of the library's own calls

// Print levels of the trace lines (a line is written at its level or above).
constexpr int LEVEL_2 = qx::TRACE_LOADING;
constexpr int LEVEL_3 = qx::TRACE_DETAIL;

constexpr std::string_view EQNO_TEXT = "Error in equation number for correlation";
constexpr std::string_view POINT_TEXT = "Correlation point out of range";
constexpr std::string_view SHORT_TEXT = "Coefficient arrays shorter than op or oe";

// Results into a caller's array, finite values only (a value that is not finite is
// reported as error type 3).
using Out = qx::FiniteOut;

bool valid_point(int k) { return k >= 1 && k <= qx::MAXCORR; }

// ---- Coefficient sets ----------------------------------------------------------------------

// T^(h/2) for h = -12..2: the powers the coefficient terms and their two derivatives need.
struct Powers {
    double v[15] = {};
    explicit Powers(double t) {
        const double it = 1.0 / t, st = std::sqrt(t);
        double tm = 1.0;  // T^m, m = 0, -1, ..., -6
        for (int m = 0; m >= -6; --m) {
            at(2 * m) = tm;
            if (m >= -2) at(2 * m + 1) = tm * st;
            tm *= it;
        }
        at(2) = t;
    }
    double& at(int h) { return v[h + 12]; }
    double at(int h) const { return v[h + 12]; }
};

// One term sign * N(n) * T^(h/2) of a coefficient; n = 0 stands for the gas constant R.
struct Term {
    int n;
    double sign;
    int h;
};
struct Coef {
    int nterms;
    Term term[5];
};

// A correlation form: its constants, the terms of every coefficient, and the factor of
// every coefficient but bp(1).
struct Form {
    int eq, nconst, op, oe;
    double scale;
    std::string_view rout, first_text;
    const Coef* bp;
    const Coef* be;
};

// Bender equation (Bender 1970), pressure terms in kPa:
//   bp(1) = R T                                   bp(2) = N1 T - N2 - N3/T - N4/T^2 - N5/T^3
//   bp(3) = N6 T + N7 + N8/T                      bp(4) = N9 T + N10
//   bp(5) = N11 T + N12                           bp(6) = N13
//   be(1) = (N14 + N15/T + N16/T^2)/T^2           be(2) = (N17 + N18/T + N19/T^2)/T^2
//   gamma = N20
constexpr Coef BENDER_BP[6] = {
    {1, {{0, 1, 2}}},
    {5, {{1, 1, 2}, {2, -1, 0}, {3, -1, -2}, {4, -1, -4}, {5, -1, -6}}},
    {3, {{6, 1, 2}, {7, 1, 0}, {8, 1, -2}}},
    {2, {{9, 1, 2}, {10, 1, 0}}},
    {2, {{11, 1, 2}, {12, 1, 0}}},
    {1, {{13, 1, 0}}},
};
constexpr Coef BENDER_BE[2] = {
    {3, {{14, 1, -4}, {15, 1, -6}, {16, 1, -8}}},
    {3, {{17, 1, -4}, {18, 1, -6}, {19, 1, -8}}},
};

// 32-term equation (Jacobsen and Stewart 1973), Pa:
//   bp(1) = R T              bp(2) = N1 T + N2 T^0.5 + N3 + N4/T + N5/T^2
//   bp(3) = N6 T + N7 + N8/T + N9/T^2                  bp(4) = N10 T + N11 + N12/T
//   bp(5) = N13              bp(6) = N14/T + N15/T^2   bp(7) = N16/T
//   bp(8) = N17/T + N18/T^2  bp(9) = N19/T^2
//   be(1) = (N20 + N21/T)/T^2    be(2) = (N22 + N23/T^2)/T^2   be(3) = (N24 + N25/T)/T^2
//   be(4) = (N26 + N27/T^2)/T^2  be(5) = (N28 + N29/T)/T^2     be(6) = (N30 + N31/T + N32/T^2)/T^2
//   gamma = N33
constexpr Coef MBWR32_BP[9] = {
    {1, {{0, 1, 2}}},
    {5, {{1, 1, 2}, {2, 1, 1}, {3, 1, 0}, {4, 1, -2}, {5, 1, -4}}},
    {4, {{6, 1, 2}, {7, 1, 0}, {8, 1, -2}, {9, 1, -4}}},
    {3, {{10, 1, 2}, {11, 1, 0}, {12, 1, -2}}},
    {1, {{13, 1, 0}}},
    {2, {{14, 1, -2}, {15, 1, -4}}},
    {1, {{16, 1, -2}}},
    {2, {{17, 1, -2}, {18, 1, -4}}},
    {1, {{19, 1, -4}}},
};
constexpr Coef MBWR32_BE[6] = {
    {2, {{20, 1, -4}, {21, 1, -6}}},
    {2, {{22, 1, -4}, {23, 1, -8}}},
    {2, {{24, 1, -4}, {25, 1, -6}}},
    {2, {{26, 1, -4}, {27, 1, -8}}},
    {2, {{28, 1, -4}, {29, 1, -6}}},
    {3, {{30, 1, -4}, {31, 1, -6}, {32, 1, -8}}},
};

// The Bender constants give kPa with the density in kmol/m3: factor 1000 to Pa.
constexpr Form BENDER = {EQ_BENDER, 20, 6, 2, 1000.0, "MB_BenderCoef",
                         "First element in correlation array out of range", BENDER_BP, BENDER_BE};
constexpr Form MBWR32 = {EQ_MBWR32, 33, 9, 6, 1.0, "MB_JacobCoef",
                         "First ellement in correlation array out of range", MBWR32_BP, MBWR32_BE};

// The terms of a form in one mode as one list, in the order of the coefficients and of
// their terms: coefficient place (bp(1..op), then be(1..oe)), constant N(con) (0 for R),
// the factor sign * a (mode 2) or sign * a (a - 1) (mode 3) of the derivative of T^a,
// a = h/2 (sign in mode 1), and the power T^(pw/2) the term takes.
struct FlatTerm {
    int coef, con;
    double f;
    int pw;
};
constexpr int nterms(const Form& f) {
    int n = 0;
    for (int j = 0; j < f.op; ++j) n += f.bp[j].nterms;
    for (int j = 0; j < f.oe; ++j) n += f.be[j].nterms;
    return n;
}
template <int N>
constexpr std::array<FlatTerm, N> flatten(const Form& f, int mode) {
    std::array<FlatTerm, N> out{};
    int i = 0;
    auto add = [&](const Coef& c, int place) {
        for (int j = 0; j < c.nterms; ++j) {
            const Term& tm = c.term[j];
            const double a = tm.h / 2.0;
            const double fa = mode == 2 ? a : mode == 3 ? a * (a - 1.0) : 1.0;
            out[i++] = {place, tm.n, tm.sign * fa, tm.h - 2 * (mode - 1)};
        }
    };
    for (int j = 0; j < f.op; ++j) add(f.bp[j], j);
    for (int j = 0; j < f.oe; ++j) add(f.be[j], f.op + j);
    return out;
}
constexpr int BENDER_TERMS = nterms(BENDER), MBWR32_TERMS = nterms(MBWR32);
constexpr std::array<FlatTerm, BENDER_TERMS> BENDER_1 = flatten<BENDER_TERMS>(BENDER, 1),
                                             BENDER_2 = flatten<BENDER_TERMS>(BENDER, 2),
                                             BENDER_3 = flatten<BENDER_TERMS>(BENDER, 3);
constexpr std::array<FlatTerm, MBWR32_TERMS> MBWR32_1 = flatten<MBWR32_TERMS>(MBWR32, 1),
                                             MBWR32_2 = flatten<MBWR32_TERMS>(MBWR32, 2),
                                             MBWR32_3 = flatten<MBWR32_TERMS>(MBWR32, 3);

constexpr int MAXCOEF = 15;  // op + oe of either form
static_assert(BENDER.op + BENDER.oe <= MAXCOEF && MBWR32.op + MBWR32.oe <= MAXCOEF);

// c(coef) += f N(con) T^(pw/2) for every term of the list, in its order. The list is known
// when compiling, so the sums are written out term by term.
template <const auto& TERMS, std::size_t... I>
void add_terms(double* c, const double* n, const Powers& pw, std::index_sequence<I...>) {
    ((c[TERMS[I].coef] += TERMS[I].f * n[TERMS[I].con] * pw.at(TERMS[I].pw)), ...);
}
template <const auto& TERMS>
void add_terms(double* c, const double* n, const Powers& pw) {
    add_terms<TERMS>(c, n, pw, std::make_index_sequence<TERMS.size()>{});
}

// The constants N1..N(nconst) of correlation point k into n(1..nconst), after the checks
// of the point (each reported as error type 1; the set is still formed). Places outside
// CorrData read as 0 (and are reported), so a set from a bad point is never read from
// outside the table.
void constants(const Form& f, int k, double* n) {
    int first = 0;
    if (!valid_point(k)) {
        report(Err::IllegalParameter, f.rout, f.first_text);
    } else {
        first = cm.cm_data(k);
        const int nc = cm.cm_ncorr;
        const int last_first = (nc >= 1 && nc <= qx::MAXCORR) ? cm.cm_data(nc) : 0;
        const bool first_ok = first >= 1 && first <= last_first;
        if (!first_ok) report(Err::IllegalParameter, f.rout, f.first_text);
        if (cm.cm_ndata(k) != f.nconst)
            report(Err::IllegalParameter, f.rout,
                   "Number of ellements in correlation array out of range");
        if (cm.cm_eqno(k) != f.eq) report(Err::IllegalParameter, f.rout, EQNO_TEXT);
        if (first_ok && first + f.nconst - 1 > qx::MAXCONST)
            report(Err::IllegalParameter, f.rout, f.first_text);
    }
    if (first >= 1 && first + f.nconst - 1 <= qx::MAXCONST) {
        std::copy_n(&cd.cd_c(first), f.nconst, n + 1);
        return;
    }
    for (int i = 1; i <= f.nconst; ++i) {
        const int place = first + i - 1;
        n[i] = (first >= 1 && place <= qx::MAXCONST) ? cd.cd_c(place) : 0.0;
    }
}

// Coefficient set of form f for correlation point k at t: opt 2 the first, 3 the second
// temperature derivatives, any other value the coefficients. Writes at most maxpar entries
// of each array (a shorter array is reported, error type 1). Each coefficient is the sum of
// its terms in their order, times the form's factor.
void fill_coefficients(const Form& f, int opt, int k, double t, double& gamma,
                       View1<double> bp, View1<double> be, int& op, int& oe) {
    const int mode = (opt == 2 || opt == 3) ? opt : 1;
    double n[34];  // n[0] = R, n[i] = N(i)
    n[0] = R;
    constants(f, k, n);
    op = f.op;
    oe = f.oe;
    gamma = n[f.nconst];
    if (bp.size() < f.op || be.size() < f.oe) report(Err::IllegalParameter, f.rout, SHORT_TEXT);
    const Powers pw(t);
    double c[MAXCOEF] = {};
    const bool bender = f.eq == EQ_BENDER;
    switch (mode) {
    case 2: bender ? add_terms<BENDER_2>(c, n, pw) : add_terms<MBWR32_2>(c, n, pw); break;
    case 3: bender ? add_terms<BENDER_3>(c, n, pw) : add_terms<MBWR32_3>(c, n, pw); break;
    default: bender ? add_terms<BENDER_1>(c, n, pw) : add_terms<MBWR32_1>(c, n, pw);
    }
    for (int j = 1; j <= f.op && j <= bp.size(); ++j) bp(j) = c[j - 1] * (j == 1 ? 1.0 : f.scale);
    for (int j = 1; j <= f.oe && j <= be.size(); ++j) be(j) = c[f.op + j - 1] * f.scale;
}

// A coefficient set as the Helmholtz and pressure routines read it: op and oe bounded by
// the length of the arrays.
struct Set {
    double gamma;
    View1<const double> bp, be;
    int op, oe;
};

Set make_set(double gamma, const double* bp, const double* be, int op, int oe, int maxpar) {
    const int n = std::max(maxpar, 0);
    return {gamma, view1(bp, n), view1(be, n), std::clamp(op, 0, n), std::clamp(oe, 0, n)};
}

// A coefficient set owned by a property call.
struct Coefs {
    double gamma = 0.0;
    Vec1<double, MAXPAR> bp{}, be{};
    int op = 0, oe = 0;
    Set set() const { return make_set(gamma, bp.data(), be.data(), op, oe, MAXPAR); }
};

// Fill c in mode opt for equation eq (5201 or 5202) at t.
void fill(int eq, int opt, int k, double t, Coefs& c) {
    const Form& f = eq == EQ_BENDER ? BENDER : MBWR32;
    fill_coefficients(f, opt, k, t, c.gamma, view1(c.bp.data(), MAXPAR),
                      view1(c.be.data(), MAXPAR), c.op, c.oe);
}

// ---- Helmholtz energy and pressure -------------------------------------------------------

// Residual Helmholtz energy F_res(d), J/kmol (or its temperature derivatives for a
// derivative set). A decay constant of 0 takes the limit I(k) = d^(2k)/(2k).
double frt(double d, const Set& s) {
    double poly = 0.0, dk = 1.0;  // dk = d^(i-1)
    for (int i = 2; i <= s.op; ++i) {
        dk *= d;
        poly += s.bp(i) * dk / (i - 1);
    }
    const double d2 = d * d, g = s.gamma;
    double ex = 0.0;
    if (g == 0.0) {
        double d2k = 1.0;
        for (int k = 1; k <= s.oe; ++k) {
            d2k *= d2;
            ex += s.be(k) * d2k / (2.0 * k);
        }
    } else if (s.oe >= 1) {
        const double e = std::exp(-g * d2);
        double ik = -std::expm1(-g * d2) / (2.0 * g);  // I(1) = (1 - E)/(2 gamma)
        double d2km1 = 1.0;                            // d^(2(k-1))
        ex = s.be(1) * ik;
        for (int k = 2; k <= s.oe; ++k) {
            d2km1 *= d2;
            ik = (2.0 * (k - 1) * ik - d2km1 * e) / (2.0 * g);
            ex += s.be(k) * ik;
        }
    }
    return poly + ex;
}

// P, dP/drho, d2P/drho2 at density d (slots 1, 2 with opt > 1, 3 with opt > 2).
struct Eval {
    double p = 0.0, dpdd = 0.0, d2pdd2 = 0.0;
};

Eval pressure(double d, const Set& s) {
    Eval r;
    if (std::fabs(d) < 1e-10) {
        r.dpdd = s.op >= 1 ? s.bp(1) : 0.0;
        r.d2pdd2 = s.op >= 2 ? 2.0 * s.bp(2) : 0.0;
        return r;
    }
    double p0 = 0.0, p1 = 0.0, p2 = 0.0, dn = 1.0;
    for (int n = 1; n <= s.op; ++n) {
        dn *= d;
        const double pn = s.bp(n) * dn;
        p0 += pn;
        p1 += n * pn;
        p2 += n * (n - 1) * pn;
    }
    const double g = s.gamma, d2 = d * d;
    double e0 = 0.0, e1 = 0.0, e2 = 0.0, dm = d;  // dm = d^(2m+1)
    for (int m = 1; m <= s.oe; ++m) {
        dm *= d2;
        const double em = s.be(m) * dm;
        e0 += em;
        e1 += ((2 * m + 1) / d - 2.0 * g * d) * em;
        e2 += 2.0 * (m * (2 * m + 1) / d2 - g * (4 * m + 3 - 2.0 * g * d2)) * em;
    }
    const double e = std::exp(-g * d2);
    r.p = p0 + e * e0;
    r.dpdd = p1 / d + e * e1;
    r.d2pdd2 = p2 / d2 + e * e2;
    return r;
}

// ---- Density solver ----------------------------------------------------------------------

// Factor of the liquid start density, by the first characters of the identifier.
double start_factor(const qx::Text<8>& id) {
    const std::string_view s = id.sv();
    if (s.substr(0, 3) == "N2 ") return 1.5;
    if (s.substr(0, 5) == "R134a") return 1.1;
    return 1.2;  // C3, NC4 and any other fluid
}

// One fluid at one temperature: its equation and how its pressure and reduced residual
// Helmholtz energy are evaluated.
struct Fluid {
    int eq = 0;    // 5201, 5202 or 5203
    int c = 0;     // component position
    int k = 0;     // correlation point
    double t = 0.0;
    Set set{};     // mode-1 coefficient set (5201, 5202); unused for 5203

    Eval eval(double rho) const {
        if (eq == EQ_CO2) {
            double r[3];
            const int opt = 3;
            mb_co2pressure(r, &opt, &rho, &t, &c);
            return {r[0], r[1], r[2]};
        }
        return pressure(rho, set);
    }
    // The reduced Helmholtz energy that ranks two roots at one temperature: F_res/(R T), or
    // for carbon dioxide its reduced function m, which differs from it by a term of the
    // temperature alone.
    double helmholtz(double rho) const {
        if (eq == EQ_CO2) {
            const int opt = 1;
            return mb_co2frt(&rho, &t, &opt, &c);
        }
        return frt(rho, set) / (R * t);
    }
};

bool finite(const Eval& e) {
    return std::isfinite(e.p) && std::isfinite(e.dpdd) && std::isfinite(e.d2pdd2);
}

constexpr std::string_view SOLVE = "MB_SolveMBWR";
constexpr double RHO_VAPOUR = 2.5e-4;  // vapour start density, kmol/m3
constexpr double STEP_TOL = 1e-8;      // convergence: |step| in kmol/m3
constexpr double STEP_CAP = 2.0;       // largest step towards higher density
constexpr int MAX_HALVINGS = 20;
constexpr int MAX_ITER = 50;
constexpr int MAX_START_RETRIES = 30;
constexpr double EXTREMUM_SLOPE = 0.01;  // |dP/drho| below: an extremum
constexpr double FALSE_RESIDUAL = 0.01;  // |dp/p| above: a false solution
constexpr double G_NEGATIVE = 1e30;      // Gibbs energy of a negative root in mode 3

enum class Class { Negative, Extremum, False, VapourInLiquid, LiquidInVapour, Good };

struct Root {
    double rho = 0.0, dp = 0.0;
    Class cls = Class::Good;
    bool extremal = false;
};

struct Solution {
    double rho = 0.0;
    bool computed = false;  // false: refused, nothing computed
    // The search ended, without a report, at the first root of its first search, a good
    // root of its phase on its side of the critical density with a positive slope (root-
    // selection mode 1): a density a nearby state's search may start from.
    bool good = false;
};

void trace_start(double t, double p, int phase, const Eval& e, double rho) {
    qx::log_fmt("(1X,'Enter \"MB_SolveMBWR\" with')", {});
    qx::log_fmt("(1X,'  \"P\"      = ',E15.5)", {p});
    qx::log_fmt("(1X,'  \"T\"      = ',E15.5)", {t});
    qx::log_fmt("(1X,'  \"phase\"  = ',I15)", {phase});
    qx::log_fmt("(1X,'Starting values for iterations')", {});
    qx::log_fmt("(1X,'  \"P0\"     = ',E15.5)", {e.p});
    qx::log_fmt("(1X,'  \"dP0\"    = ',E15.5)", {e.dpdd});
    qx::log_fmt("(1X,'  \"d2P0\"   = ',E15.5)", {e.d2pdd2});
    qx::log_fmt("(1X,'  \"D0\"     = ',E15.5)", {rho});
}

void trace_reduction(int trial, double dp, double dps, double delta, double rho) {
    qx::log_fmt("(1X,'\"MB_SolveMBWR\" step reduction',I3)", {trial});
    qx::log_fmt("(1X,'  \"DP\"     = ',D12.6)", {dp});
    qx::log_fmt("(1X,'  \"DP/DPS\" = ',D12.6)", {dps != 0.0 ? dp / dps : 0.0});
    qx::log_fmt("(1X,'  \"DD\"     = ',D12.6)", {delta});
    qx::log_fmt("(1X,'  \"D\"      = ',D12.6)", {rho});
}

void trace_end(double t, int phase, const Eval& e, double rho, int n) {
    qx::log_fmt("(1X,'Convergence in \"MB_SolveMBWR\" with')", {});
    qx::log_fmt("(1X,'  \"P\"      = ',E15.5)", {e.p});
    qx::log_fmt("(1X,'  \"dP\"     = ',E15.5)", {e.dpdd});
    qx::log_fmt("(1X,'  \"d2P\"    = ',E15.5)", {e.d2pdd2});
    qx::log_fmt("(1X,'  \"T\"      = ',E15.5)", {t});
    qx::log_fmt("(1X,'  \"phase\"  = ',I15)", {phase});
    qx::log_fmt("(1X,'  \"RO\"     = ',E15.5)", {rho});
    qx::log_fmt("(1X,'after',I3,' iterations')", {n});
}

void trace_titles() {
    qx::log_fmt("(1X,A4,6A12)", {"Iter", "DP", "DD", "D", "P", "dPdD", "d2PdD2"});
}

void trace_iteration(int n, double dp, double delta, double rho, const Eval& e) {
    qx::log_fmt("(1X,I4,6E12.4)", {n, dp, delta, rho, e.p, e.dpdd, e.d2pdd2});
}

// Step of the quadratic model P + P' D + P'' D^2/2 = p towards the root of smaller
// magnitude (the vertex when the model has no real root). Written in the form that does
// not cancel when P'' is small: D = 2 dp/(P' + sign(P') sqrt(P'^2 + 2 P'' dp)).
double newton2_step(const Eval& e, double dp) {
    const double disc = e.dpdd * e.dpdd + 2.0 * e.d2pdd2 * dp;
    if (disc < 0.0) return -e.dpdd / e.d2pdd2;
    if (e.dpdd == 0.0) return e.d2pdd2 != 0.0 ? std::sqrt(2.0 * dp / e.d2pdd2) : 0.0;
    const double den = e.dpdd + std::copysign(std::sqrt(disc), e.dpdd);
    return den != 0.0 ? 2.0 * dp / den : 0.0;
}

enum class Step { Taken, NotFinite, Halvings };

// One iteration from rho (P, P', P'' in e, dp = p - P): the quadratic-model step, capped at
// +2, halved while the residual grows without changing sign (dp/dp_s >= 0.99). Leaves the
// new density, its evaluation and residual, and the step taken; a pressure that is not
// finite restores the state the iteration began from.
Step iterate(double p, const Fluid& fl, double& rho, Eval& e, double& dp, double& delta) {
    const double dp_s = dp, rho_s = rho;
    const Eval e_s = e;
    delta = std::min(newton2_step(e, dp), STEP_CAP);
    rho = rho_s + delta;
    for (int m = 1;; ++m) {
        e = fl.eval(rho);
        dp = p - e.p;
        if (!finite(e)) {
            rho = rho_s;
            e = e_s;
            dp = dp_s;
            return Step::NotFinite;
        }
        if (m > 1 && trace(LEVEL_3)) trace_reduction(m - 1, dp, dp_s, delta, rho);
        const bool halve = std::fabs(delta) > STEP_TOL && std::fabs(dp) > std::fabs(dp_s) &&
                           dp * dp_s >= 0.99 * dp_s * dp_s;
        if (m > MAX_HALVINGS) return Step::Halvings;
        if (!halve) return Step::Taken;
        delta /= 2.0;
        rho = rho_s + delta;
    }
}

Class classify(double rho, const Eval& e, double dp, double p, int phase) {
    if (rho < 0.0) return Class::Negative;
    if (std::fabs(e.dpdd) < EXTREMUM_SLOPE) return Class::Extremum;
    if (std::fabs(dp / p) > FALSE_RESIDUAL) return Class::False;
    if (phase == 1 && e.d2pdd2 < 0.0) return Class::VapourInLiquid;
    if (phase == 2 && e.d2pdd2 > 0.0) return Class::LiquidInVapour;
    return Class::Good;
}

// A root a nearby state's search may start from, and a root such a search may keep: good
// for its phase, with a positive slope, a liquid root above and a vapour root below the
// critical density rhoc of the component data.
bool on_branch(const Eval& e, double rho, double dp, double p, int phase, double rhoc) {
    return classify(rho, e, dp, p, phase) == Class::Good && e.dpdd > 0.0 &&
           (phase == 1 ? rho > rhoc : rho < rhoc);
}

// The search of a fixed-point loop started from warm, the good root of its previous state
// (Solution::good): kept only when it ends within the iteration limit, without a step
// control or finite-value failure, at its first root and that root is on warm's branch
// (on_branch); otherwise 0, nothing is reported and the caller searches from the phase's
// own start. Its traces are those of a search from the phase's start.
double warm_search(double p, int phase, const Fluid& fl, double warm, double rhoc) {
    if (!(phase == 1 ? warm > rhoc : warm > 0.0 && warm < rhoc)) return 0.0;
    double rho = warm;
    Eval e = fl.eval(rho);
    double dp = p - e.p;
    if (!finite(e) || !(e.dpdd > 0.0)) return 0.0;
    if (trace(LEVEL_2)) trace_start(fl.t, p, phase, e, rho);
    if (trace(LEVEL_3)) trace_titles();
    for (int n = 1; n <= MAX_ITER; ++n) {
        double delta = 0.0;
        if (iterate(p, fl, rho, e, dp, delta) != Step::Taken) return 0.0;
        if (trace(LEVEL_3)) trace_iteration(n, dp, delta, rho, e);
        if (std::fabs(delta) <= STEP_TOL) {
            if (!on_branch(e, rho, dp, p, phase, rhoc)) return 0.0;
            if (trace(LEVEL_2)) trace_end(fl.t, phase, e, rho, n);
            return rho;
        }
    }
    return 0.0;
}

// A liquid start beyond the pressure maximum of the liquid branch: the slope is negative and
// falls further with density (P' < 0, P'' < 0) above the critical density rhoc. A larger
// density only moves it further from the branch (carbon dioxide below about 228 K, where the
// Rackett-type start lies above the maximum of its liquid isotherm).
bool past_maximum(const Eval& e, double rho, double rhoc) {
    return e.dpdd < 0.0 && e.d2pdd2 < 0.0 && rho > rhoc;
}

// Moves a start past the maximum (past_maximum) down towards the critical density, by the
// factor 1.1 at a time, and by halves of the last interval once a move has gone past the
// rising branch into the falling part below it (P' < 0, P'' >= 0), until the slope is
// positive. A density at or below rhoc or a pressure that is not finite ends the moves.
// True with the start (rho, e) when one of positive slope was found; rho, e unchanged
// otherwise.
bool below_maximum(const Fluid& fl, double rhoc, double& rho, Eval& e) {
    double hi = rho, lo = 0.0;  // past the maximum; below the rising branch (0: none yet)
    for (int i = 0; i < MAX_START_RETRIES; ++i) {
        const double next = lo > 0.0 ? 0.5 * (lo + hi) : hi / 1.1;
        if (!(next > rhoc)) return false;
        const Eval en = fl.eval(next);
        if (!finite(en)) return false;
        if (en.dpdd > 0.0) {
            rho = next;
            e = en;
            return true;
        }
        (en.d2pdd2 < 0.0 ? hi : lo) = next;
    }
    return false;
}

// Density (kmol/m3) of fluid fl at pressure p for phase 1 (liquid) or 2 (vapour), with the
// root-selection mode gunder (1 the phase's own root, 2 an extremum as pseudo-root, 3 the
// root of lower residual Gibbs energy). Errors: 1 illegal phase, component, temperature or
// pressure (nothing computed); 3 a negative slope at the start, a pressure that is not
// finite, a density that is not positive; 4 step reductions or iterations exhausted; 7 a
// false solution returned.
// A liquid start beyond the pressure maximum of the liquid branch (past_maximum), the phase's
// own or the one a vapour search goes on from, is first moved down to the branch
// (below_maximum), without a report. When that fails, the liquid's own start is retried
// upwards (reported) and a vapour search goes on from the start as it is.
// warm above 0 (mode 1 only): the good root of a nearby state of a fixed-point loop, tried
// first as the start (warm_search); the search from the phase's start follows when it is
// not kept.
Solution solve(double p, int phase, const Fluid& fl, double warm = 0.0) {
    const double t = fl.t;
    if (phase != 1 && phase != 2) {
        report(Err::IllegalParameter, SOLVE, "Illegal phase flag");
        return {};
    }
    const int c = fl.c;
    if (c < 1 || c > gd_gendat.gd_nc || c > qx::MAXNC) {
        report(Err::IllegalParameter, SOLVE, "Component number out of range");
        return {};
    }
    const double tc = gd_gendat.gd_tc(c), pc = gd_gendat.gd_pc(c), zc = gd_gendat.gd_zc(c);
    if (!(t > 0.0) || !(p > 0.0) || !(tc > 0.0) || !(pc > 0.0) || !(zc > 0.0)) {
        report(Err::IllegalParameter, SOLVE,
               "Temperature, pressure or critical constants not positive");
        return {};
    }
    qx_flag.extrm(phase) = 0;
    const int g = qx_flag.gunder;
    const int mode = (g == 2 || g == 3) ? g : 1;
    const double rhoc = pc / (R * zc * tc), tr = t / tc;
    if (mode == 1 && warm > 0.0) {
        const double rho = warm_search(p, phase, fl, warm, rhoc);
        if (rho > 0.0) return {rho, true, true};
    }
    const int nerr = qx_flag.nerr;

    // Start densities: Rackett-type liquid below Tc, the critical density above.
    double rho_l = rhoc;
    if (tr < 1.0) {
        const double zra = 0.29056 - 0.08775 * gd_gendat.gd_acf(c);
        rho_l = pc / (R * tc) / std::pow(zra, 1.0 + std::pow(1.0 - tr, 2.0 / 7.0));
    }
    double s = start_factor(gd_gendat.gd_ident(c));

    Eval e;
    double rho = 0.0, dp = 0.0;
    bool failed = false;  // the search ended by an error
    for (int retry = 0;; ++retry) {
        rho_l *= s;
        rho = phase == 1 ? rho_l : RHO_VAPOUR;
        e = fl.eval(rho);
        dp = p - e.p;
        if (trace(LEVEL_2)) trace_start(t, p, phase, e, rho);
        if (!(e.dpdd < 0.0)) break;
        if (phase == 1 && past_maximum(e, rho, rhoc) && below_maximum(fl, rhoc, rho_l, e)) {
            rho = rho_l;
            dp = p - e.p;
            if (trace(LEVEL_2)) trace_start(t, p, phase, e, rho);
            break;
        }
        report(Err::OutOfRange, SOLVE, "\"DP/DD\" < 0 in first iteration");
        if (retry == MAX_START_RETRIES) {
            report(Err::OutOfRange, SOLVE, "\"DP/DD\" < 0 at every start density tried");
            break;
        }
        s *= 1.1;
    }
    if (!finite(e)) {
        report(Err::OutOfRange, SOLVE, "Pressure not finite in the iteration");
        failed = true;
    }

    if (!failed && trace(LEVEL_3)) trace_titles();
    int n = 0, r = 0;
    Root roots[3];  // roots[1], roots[2]
    while (!failed) {
        ++n;
        double delta = 0.0;
        const Step step = iterate(p, fl, rho, e, dp, delta);
        if (step == Step::NotFinite) {
            report(Err::OutOfRange, SOLVE, "Pressure not finite in the iteration");
            failed = true;
            break;
        }
        if (step == Step::Halvings) {
            report(Err::NoConvergence, SOLVE, "Maximum number of step reductions");
            failed = true;
            break;
        }
        if (trace(LEVEL_3)) trace_iteration(n, dp, delta, rho, e);

        if (std::fabs(delta) <= STEP_TOL) {
            ++r;
            Root& root = roots[r];
            root.rho = rho;
            root.dp = dp;
            root.cls = classify(rho, e, dp, p, phase);

            bool restart = false;
            switch (root.cls) {
            case Class::Negative:
                if (trace(LEVEL_2)) qx::log_fmt("(1X,'Density is negative')", {});
                restart = r == 1;
                break;
            case Class::Extremum:
                if (trace(LEVEL_3)) qx::log_fmt("(1X,'Converging to extremal-point')", {});
                if (mode == 2) {
                    qx_flag.extrm(phase) = 1;
                    root.extremal = true;
                } else {
                    root.extremal = mode == 3;
                    restart = r == 1;
                }
                break;
            case Class::False:
                if (trace(LEVEL_3)) qx::log_fmt("(1X,'Converging with false solution')", {});
                restart = r == 1;
                break;
            case Class::VapourInLiquid:
                if (trace(LEVEL_3))
                    qx::log_fmt("(1X,'Search for liquid root ',' and found vapour root')", {});
                restart = mode == 3 && r == 1;
                break;
            case Class::LiquidInVapour:
                if (trace(LEVEL_3))
                    qx::log_fmt("(1X,'Search for vapour root ',' and found liquid root')", {});
                restart = mode == 3 && r == 1;
                break;
            case Class::Good: restart = mode == 3 && r == 1; break;
            }
            if (!restart) break;
            // Restart from the other side.
            if (trace(LEVEL_3))
                qx::log_fmt("(1X,'Starting to look for root from the other side')", {});
            rho = phase == 1 ? RHO_VAPOUR : rho_l;
            e = fl.eval(rho);
            if (phase == 2 && past_maximum(e, rho, rhoc)) below_maximum(fl, rhoc, rho, e);
            dp = p - e.p;
            if (!finite(e)) {
                report(Err::OutOfRange, SOLVE, "Pressure not finite in the iteration");
                failed = true;
                break;
            }
        }
        if (n > MAX_ITER) {
            report(Err::NoConvergence, SOLVE, "Maximum number of iterations");
            failed = true;
            break;
        }
    }

    // The result: the current density (modes 1 and 2, or a search ended by an error before
    // two roots were found), or in mode 3 the root of lower residual Gibbs energy.
    const Root* chosen = (!failed && r >= 1) ? &roots[r] : nullptr;
    double result = rho;
    if (mode == 3 && r >= 1) {
        chosen = &roots[1];
        if (r == 2) {
            double gr[3];
            for (int i = 1; i <= 2; ++i) {
                const double rho_i = roots[i].rho;
                if (rho_i < 0.0) {
                    gr[i] = G_NEGATIVE;
                    continue;
                }
                // Z from the pressure of the last evaluation, for both roots.
                const double z = e.p / (R * t * rho_i);
                gr[i] = R * t * (fl.helmholtz(rho_i) - std::log(z) + z - 1.0);
                if (!std::isfinite(gr[i])) gr[i] = G_NEGATIVE;
            }
            chosen = gr[2] > gr[1] ? &roots[1] : &roots[2];
            if (roots[1].extremal) chosen = &roots[2];
            if (roots[2].extremal) chosen = &roots[1];
        }
        result = chosen->rho;
    }
    if (trace(LEVEL_2)) trace_end(t, phase, e, r >= 1 ? roots[r].rho : rho, n);

    // A density that is no good solution is returned all the same, but never silently.
    if (!(result > 0.0)) {
        report(Err::OutOfRange, SOLVE, "Density found is not positive");
    } else if (chosen != nullptr && !(mode == 2 && chosen->extremal) &&
               std::fabs(chosen->dp / p) > FALSE_RESIDUAL) {
        report(Err::Inconsistent, SOLVE, "Converging with false solution");
    }
    const bool good = mode == 1 && !failed && r == 1 && qx_flag.nerr == nerr &&
                      on_branch(e, rho, dp, p, phase, rhoc);
    return {result, true, good};
}

// ---- Residual properties -----------------------------------------------------------------

// The fluid of correlation point k at t with its mode-1 coefficient set in c (for 5203 the
// constants of the carbon-dioxide equation loaded). Errors: 1 a point outside the table or
// an equation number other than 5201, 5202, 5203 (false).
bool prepare(Fluid& fl, Coefs& c, int k, int comp, double t, std::string_view rout) {
    if (!valid_point(k)) {
        report(Err::IllegalParameter, rout, POINT_TEXT);
        return false;
    }
    fl.eq = cm.cm_eqno(k);
    fl.c = comp;
    fl.k = k;
    fl.t = t;
    switch (fl.eq) {
    case EQ_BENDER:
    case EQ_MBWR32:
        fill(fl.eq, 1, k, t, c);
        fl.set = c.set();
        return true;
    case EQ_CO2: mb_co2coeff(&k); return true;
    default:
        report(Err::IllegalParameter, rout, EQNO_TEXT);
        return false;
    }
}

// (dP/dT) at constant density rho, from a first-derivative set (5201, 5202) or the
// carbon-dioxide pressure routine.
double dpdt(const Fluid& fl, double rho) {
    if (fl.eq == EQ_CO2) {
        double r[3];
        const int opt = 0;
        mb_co2pressure(r, &opt, &rho, &fl.t, &fl.c);
        return r[0];
    }
    Coefs c1;
    fill(fl.eq, 2, fl.k, fl.t, c1);
    return pressure(rho, c1.set()).p;
}

// What the residual properties need at the solved density.
struct Residual {
    double z = 0.0;       // p/(R rho T)
    double f = 0.0;       // F_res/(R T)
    double f_t = 0.0;     // (df/dT) at constant density
    double cv_res = 0.0;  // residual isochoric heat capacity
    double dpdd = 0.0;    // (dP/drho)_T
    double dpdt = 0.0;    // (dP/dT)_rho
};

// Residual parts at density rho of fluid fl and pressure p: f always; f_t when need_t;
// dP/drho and dP/dT when need_p; Cv_res when need_cv.
//   5201, 5202: f = F_res/(R T), f_t = F_T/(R T) - f/T, Cv_res = -T F_TT with F_T, F_TT from
//               the derivative sets.
//   5203:       f = m - m0, f_t = -(tau/T)(m_tau - m_tau0), Cv_res = -R tau^2 (m_tautau -
//               m_tautau0), tau = Tc/T, a trailing 0 the ideal-gas limit w = 0.
Residual residual(const Fluid& fl, double rho, double p, bool need_t, bool need_p,
                  bool need_cv) {
    Residual r;
    const double t = fl.t, rt = R * t;
    r.z = p / (R * rho * t);
    if (need_p) r.dpdd = fl.eval(rho).dpdd;
    if (need_p) r.dpdt = dpdt(fl, rho);
    if (fl.eq == EQ_CO2) {
        const int m = 1, m_tau = 2;
        const double zero = 0.0;
        r.f = mb_co2frt(&rho, &t, &m, &fl.c) - mb_co2frt(&zero, &t, &m, &fl.c);
        const double tau = gd_gendat.gd_tc(fl.c) / t;
        if (need_t)
            r.f_t = -(tau / t) *
                    (mb_co2frt(&rho, &t, &m_tau, &fl.c) - mb_co2frt(&zero, &t, &m_tau, &fl.c));
        if (need_cv) {
            const double rhoc = gd_gendat.gd_pc(fl.c) / (R * gd_gendat.gd_zc(fl.c) * gd_gendat.gd_tc(fl.c));
            const double w = rho / rhoc;
            r.cv_res = -R * tau * tau * (co2_d2mdt2(&tau, &w) - co2_d2mdt2(&tau, &zero));
        }
        return r;
    }
    r.f = frt(rho, fl.set) / rt;
    if (need_t) {
        Coefs c1;
        fill(fl.eq, 2, fl.k, t, c1);
        r.f_t = frt(rho, c1.set()) / rt - r.f / t;  // frt of a first-derivative set: F_T
    }
    if (need_cv) {
        Coefs c2;
        fill(fl.eq, 3, fl.k, t, c2);
        // Cv_res = -R T (2 f_T + T f_TT) = -T d2F_res/dT2 at constant density.
        r.cv_res = -t * frt(rho, c2.set());
    }
    return r;
}

// Compressibility factor p/(R rho T) with dZ/dT at constant p (nt) and dZ/dp at constant T
// (np) into res(1..3) for component c, phase ph and correlation point k. start (when given):
// the density a previous state of a fixed-point loop left there, 0 for none; the search
// starts from it when it can, and leaves there the density to start the next state from, 0
// when this state's root is not one to start from (Solution::good).
bool zfac(double t, double p, int c, int ph, View1<double> res, int nt, int np, int k,
          double* start = nullptr) {
    constexpr std::string_view NAME = "MB_Zfac";
    const bool tr = trace(LEVEL_3);
    auto trace_state = [&] {
        qx::log_fmt("(' - T           = ',F20.3)", {t});
        qx::log_fmt("(' - P           = ',F20.3)", {p});
        qx::log_fmt("(' - CompNo      = ',I20)", {c});
        qx::log_fmt("(' - Phase       = ',I20)", {ph});
    };
    if (tr) {
        qx::log_fmt("(/1X,'Enter \"MB_Zfac\"')", {});
        trace_state();
        qx::log_fmt("(' - NT          = ',I20)", {nt});
        qx::log_fmt("(' - NP          = ',I20)", {np});
        qx::log_fmt("(' - Corrpnts    = ',I20)", {k});
        if (valid_point(k)) qx::log_fmt("(' - CM_EqNo(corrpnts) = ',I14)", {cm.cm_eqno(k)});
        qx::log_fmt("(' - GUNDER      = ',I20)", {qx_flag.gunder});
    }
    if (valid_point(k) && (cm.cm_lowprop(k) < 1 || cm.cm_highprop(k) > 7))
        report(Err::IllegalParameter, NAME, "Error in property number for correlation");
    Fluid fl;
    Coefs c0;
    if (!prepare(fl, c0, k, c, t, NAME)) return false;
    if (tr) {
        qx::log_fmt("(/1X,'Before call of dens in \"MB_Zfac\"')", {});
        trace_state();
        qx::log_fmt("(' - Gamma       = ',F20.3)", {c0.gamma});
        qx::log_fmt("(' - bp(1)       = ',F20.3)", {c0.bp(1)});
        qx::log_fmt("(' - be(1)       = ',F20.3)", {c0.be(1)});
        qx::log_fmt("(' - op          = ',I20)", {c0.op});
        qx::log_fmt("(' - oe          = ',I20)", {c0.oe});
        qx::log_fmt("(' - maxpar      = ',I20)", {MAXPAR});
        qx::log_fmt("(' - Corrpnts    = ',I20)", {k});
    }
    const Solution sol = solve(p, ph, fl, start != nullptr ? *start : 0.0);
    if (start != nullptr) *start = sol.good ? sol.rho : 0.0;
    if (!sol.computed) return false;
    const double rho = sol.rho;
    if (tr) {
        qx::log_fmt("(/1X,'After call of dens in \"MB_Zfac\"')", {});
        qx::log_fmt("(' - dens        = ',F20.5)", {rho});
    }
    Out out{res};
    out.put(1, p / (R * rho * t));
    if (tr) {
        qx::log_fmt("(/1X,'After calculation of res in \"MB_Zfac\"')", {});
        qx::log_fmt("(' - res(1) Z        = ',E20.5)", {res(1)});
    }
    if (nt > 0 || np > 0) {
        const Eval e = fl.eval(rho);
        if (tr) {
            qx::log_fmt("(' - pres(1) p       = ',E20.5)", {e.p});
            qx::log_fmt("(' - pres(2) dpdro   = ',E20.5)", {e.dpdd});
            qx::log_fmt("(' - pres(3) dp2dro2 = ',E20.5)", {e.d2pdd2});
        }
        // A slope at or below 0 (an extremum taken as pseudo-root) is held at 1e-7.
        const double dpdd = std::max(e.dpdd, 1e-7);
        const double dpdv = -dpdd * rho * rho;
        if (tr) {
            qx::log_fmt("(' - dpdro           = ',E20.5)", {dpdd});
            qx::log_fmt("(' - dpdv            = ',E20.5)", {dpdv});
        }
        if (nt > 0) {
            const double drhodt = -dpdt(fl, rho) / dpdd;
            out.put(2, -p * (t * drhodt + rho) / (R * rho * rho * t * t));
            if (tr) qx::log_fmt("(' - res(2) dZdT     = ',E20.5)", {res(2)});
        }
        if (np > 0) {
            out.put(3, (p / dpdv + 1.0 / rho) / (R * t));
            if (tr) qx::log_fmt("(' - res(3) dZdp     = ',E20.5)", {res(3)});
        }
    }
    if (tr) qx::log_fmt("(/1X,'Exit \"MB_Zfac\"')", {});
    return out.finish(Err::OutOfRange, NAME);
}

// Residual enthalpy (with Cp_res and dH_res/dp), entropy (with Cp_res/T and dS_res/dp) or
// Gibbs energy (with dG_res/dT = -S_res and dG_res/dp = R T (Z - 1)/p).
bool thermal(Prop what, double t, double p, int c, int ph, View1<double> res, int nt, int np,
             int k) {
    const std::string_view name = what == Prop::Enthalpy  ? "MB_Enthalpy"
                                  : what == Prop::Entropy ? "MB_Entropy"
                                                          : "MB_Gres";
    Fluid fl;
    Coefs c0;
    if (!prepare(fl, c0, k, c, t, name)) return false;
    const Solution sol = solve(p, ph, fl);
    if (!sol.computed) return false;
    const double rho = sol.rho;
    const bool gres = what == Prop::Gres;
    const bool need_p = !gres && (nt > 0 || np > 0);
    const Residual r = residual(fl, rho, p, !gres || nt > 0, need_p, !gres && nt > 0);
    const double lnz = std::log(r.z);
    const double dpdv = -rho * rho * r.dpdd;
    Out out{res};
    switch (what) {
    case Prop::Enthalpy:
        out.put(1, R * t * (r.z - 1.0) - R * t * t * r.f_t);
        if (nt > 0) out.put(2, r.cv_res - t * r.dpdt * r.dpdt / dpdv - R);
        if (np > 0) out.put(3, t * r.dpdt / dpdv + 1.0 / rho);
        break;
    case Prop::Entropy:
        out.put(1, -R * (t * r.f_t + r.f - lnz));
        if (nt > 0) out.put(2, r.cv_res / t - r.dpdt * r.dpdt / dpdv - R / t);
        if (np > 0) out.put(3, R / p + r.dpdt / dpdv);
        break;
    default:
        out.put(1, R * t * (r.f - lnz + r.z - 1.0));
        if (nt > 0) out.put(2, R * (t * r.f_t + r.f - lnz));
        if (np > 0) out.put(3, R * t * (r.z - 1.0) / p);
        break;
    }
    return out.finish(Err::OutOfRange, name);
}

}  // namespace

bool property(Prop what, double t, double p, int c, int ph, View1<double> res, int nt, int np,
              int k) {
    if (what == Prop::Zfac) return zfac(t, p, c, ph, res, nt, np, k);
    return thermal(what, t, p, c, ph, res, nt, np, k);
}

bool zfac_in_loop(double t, double p, int c, int ph, int k, double& z, double& start) {
    qx::Vec1<double, 3> res{};
    if (!zfac(t, p, c, ph, view1(res.data(), 3), 0, 0, k, &start)) return false;
    z = res(1);
    return true;
}

}  // namespace mb

extern "C" {

// Coefficient set of Bender correlation point corrpnts at t (K): opt 2 the first, 3 the
// second temperature derivatives, any other value the coefficients; gamma, op = 6, oe = 2
// in every mode. bp(2..6) and be(1..2) carry the factor 1000 (kPa to Pa), bp(1) = R T
// does not. Errors (type 1, the set is still formed): first place, count or equation
// number of the point wrong; arrays shorter than op or oe (maxpar bounds every write).
// Methane (row "C1", 5201) at 300 K gives P(5 kmol/m3) = 10.587 MPa.
void mb_bendercoef(const int* opt, const int* corrpnts, const double* t, double* gamma,
                   double* bp, double* be, int* op, int* oe, const int* maxpar) {
    const int n = std::max(*maxpar, 0);
    mb::fill_coefficients(mb::BENDER, *opt, *corrpnts, *t, *gamma, qx::view1(bp, n),
                          qx::view1(be, n), *op, *oe);
}

// As mb_bendercoef for the 32-term equation (op = 9, oe = 6, no factor). Methane set 1 at
// 300 K gives P(5 kmol/m3) = 10.605 MPa.
void mb_jacobcoef(const int* opt, const int* corrpnts, const double* t, double* gamma,
                  double* bp, double* be, int* op, int* oe, const int* maxpar) {
    const int n = std::max(*maxpar, 0);
    mb::fill_coefficients(mb::MBWR32, *opt, *corrpnts, *t, *gamma, qx::view1(bp, n),
                          qx::view1(be, n), *op, *oe);
}

// Residual Helmholtz energy F_res (J/kmol) at density d (kmol/m3) of a coefficient set;
// with a derivative set its first or second temperature derivative at constant density.
// mb_frt(0) = 0; F_res/d tends to bp(2) as d goes to 0.
double mb_frt(const double* d, const double* gamma, const double* bp, const double* be,
              const int* op, const int* oe, const int* maxpar) {
    return mb::frt(*d, mb::make_set(*gamma, bp, be, *op, *oe, *maxpar));
}

// res(1) = P (Pa) at density d; opt > 1: res(2) = dP/drho; opt > 2: res(3) = d2P/drho2, at
// constant temperature (with a derivative set: the temperature derivatives of these).
// Slots not asked for keep what they held. |d| < 1e-10: P = 0, dP/drho = bp(1),
// d2P/drho2 = 2 bp(2).
void mb_pressure(double* res, const int* opt, const double* d, const double* gamma,
                 const double* bp, const double* be, const int* op, const int* oe,
                 const int* maxpar) {
    const mb::Eval e = mb::pressure(*d, mb::make_set(*gamma, bp, be, *op, *oe, *maxpar));
    const int o = *opt;
    res[0] = e.p;
    if (o > 1) res[1] = e.dpdd;
    if (o > 2) res[2] = e.d2pdd2;
}

// Write CorrMaster row point and its constants to the log (whatever the print level; no
// log open, nothing written). Error type 1: a row outside the table (nothing written).
void mb_paradump(const int* point) {
    using namespace qx;
    const int k = *point;
    if (!mb::valid_point(k)) {
        report(Err::IllegalParameter, "MB_ParaDump", mb::POINT_TEXT);
        return;
    }
    log_fmt("(A)", {"Dump of parameters for MBWR equation"});
    log_fmt("(A)", {"------------------------------------"});
    const int vals[] = {cm.cm_eqno(k),   cm.cm_lowcomp(k),  cm.cm_highcomp(k), cm.cm_setno(k),
                        cm.cm_lowprop(k), cm.cm_highprop(k), cm.cm_data(k),     cm.cm_ndata(k)};
    // Labels padded with blanks to 12 characters.
    constexpr std::string_view labels[] = {"CM_EqNo     ", "CM_LowComp  ", "CM_HighComp ",
                                           "CM_SetNo    ", "CM_LowProp  ", "CM_HighProp ",
                                           "CM_Data     ", "CM_Ndata    "};
    for (int i = 0; i < 8; ++i) log_fmt("(A,I5)", {labels[i], vals[i]});
    const int first = cm.cm_data(k);
    for (int i = std::max(first, 1); i <= first + cm.cm_ndata(k) - 1 && i <= MAXCONST; ++i)
        log_fmt("('CD_C - ',I3,D25.15)", {i, cd.cd_c(i)});
    log_line("");
}

// Density (kmol/m3) of component cnr at t (K), p (Pa), phase 1 liquid or 2 vapour, from the
// mode-1 coefficient set at t (equations 5201, 5202; for 5203 the carbon-dioxide equation,
// the set unused), with the root-selection mode of the flags record. Sets extrm(phase) to
// 0, and to 1 when mode 2 takes an extremum. Returns 0 after a refusal (error type 1:
// illegal phase, component, correlation point, temperature or pressure). Errors as the
// kernel solve above; methane 32-term set 1 at 300 K, 10 MPa: 4.68141 kmol/m3.
double mb_solvembwr(const double* t, const double* p, const int* cnr, const int* phase,
                    const double* gamma, const double* bp, const double* be, const int* op,
                    const int* oe, const int* maxpar, const int* corrpnts) {
    const int k = *corrpnts;
    if (!mb::valid_point(k)) {
        qx::report(qx::Err::IllegalParameter, mb::SOLVE, mb::POINT_TEXT);
        return 0.0;
    }
    mb::Fluid fl;
    fl.eq = qx::cm.cm_eqno(k) == mb::EQ_CO2 ? mb::EQ_CO2 : mb::EQ_MBWR32;
    fl.k = k;
    fl.c = *cnr;
    fl.t = *t;
    fl.set = mb::make_set(*gamma, bp, be, *op, *oe, *maxpar);
    return mb::solve(*p, *phase, fl).rho;
}

// Compressibility factor Z = p/(R rho T) of component compno at t, p, phase ph (correlation
// point corrpnts): res(1) = Z; nt > 0: res(2) = dZ/dT at constant p; np > 0: res(3) =
// dZ/dp at constant T (a slope dP/drho at or below 0 is held at 1e-7). Writes at most
// three slots; nothing after a refusal. Errors: 1 property range of the point outside
// 1..7 (goes on), equation number not 5201..5203, point outside the table; the solver's.
void mb_zfac(const double* t, const double* p, const int* compno, const int* ph, double* res,
             const int* nt, const int* np, const int* corrpnts) {
    mb::property(mb::Prop::Zfac, *t, *p, *compno, *ph, qx::view1(res, 3), *nt, *np,
                 *corrpnts);
}

// Residual enthalpy H_res (J/kmol); nt > 0: res(2) = Cp_res (J/(kmol K)); np > 0: res(3) =
// dH_res/dp at constant T (m3/kmol). Errors as mb_zfac (no property-range check).
void mb_enthalpy(const double* t, const double* p, const int* compno, const int* ph,
                 double* res, const int* nt, const int* np, const int* corrpnts) {
    mb::property(mb::Prop::Enthalpy, *t, *p, *compno, *ph, qx::view1(res, 3), *nt, *np,
                 *corrpnts);
}

// Residual entropy S_res (J/(kmol K)); res(2) = Cp_res/T; res(3) = dS_res/dp at constant T.
void mb_entropy(const double* t, const double* p, const int* compno, const int* ph,
                double* res, const int* nt, const int* np, const int* corrpnts) {
    mb::property(mb::Prop::Entropy, *t, *p, *compno, *ph, qx::view1(res, 3), *nt, *np,
                 *corrpnts);
}

// Residual Gibbs energy G_res = R T ln(phi) (J/kmol); res(2) = dG_res/dT at constant p
// (= -S_res); res(3) = dG_res/dp = R T (Z - 1)/p.
void mb_gres(const double* t, const double* p, const int* compno, const int* ph, double* res,
             const int* nt, const int* np, const int* corrpnts) {
    mb::property(mb::Prop::Gres, *t, *p, *compno, *ph, qx::view1(res, 3), *nt, *np,
                 *corrpnts);
}

}  // extern "C"
