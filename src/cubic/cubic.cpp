// cubic.cpp - the cubic equations of state: SRK (code 1), SRK with the alpha coefficients
// of the variant (code 2) and Peng-Robinson (code 5), under the classical one-fluid mixing
// rule with binary constants k_ij.
//
//   P = R T/(v - b) - a/((v - m1 b)(v - m2 b)),  (v - m1 b)(v - m2 b) = v^2 + (1 + d) b v - d b^2
//
// One kernel serves every code; a code is its constant set (delta of the attractive
// denominator, the three coefficients of the Soave slope m(omega)) in `qx_cubicext`.
//   Soave, Chem. Eng. Sci. 27 (1972) 1197: delta = 0, m = 0.48 + 1.574 w - 0.176 w^2.
//   Peng and Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59: delta = 1,
//   m = 0.37464 + 1.54226 w - 0.26992 w^2.
//   Alpha: a_i(T) = Omega-a (R Tc_i)^2/Pc_i (1 + m_i (1 - sqrt(T/Tc_i)))^2,
//   b_i = Omega-b R Tc_i/Pc_i; a = sum_ij x_i x_j sqrt(a_i a_j)(1 - k_ij), b = sum_i x_i b_i.
// Properties are residual parts from the reduced residual Helmholtz energy F (see
// cubicext_inc.h) and its partials (Michelsen and Mollerup, Thermodynamic Models:
// Fundamentals and Computational Aspects, 2nd ed., 2007, chapters 2 and 3). R = 8314.3
// J/(kmol K) throughout.
//
// Routines (file order): block definition; kernels row_of, code_of, equation_constants, mix,
// cubic_root, gunder_g, derivatives, zfac, the composition terms, fugacity, residual,
// pseudo_critical;
// exported cb_init, cb_const, cb_mix, cb_cubic, cb_gunderfunc, cb_deriv, cb_deriv_v, cb_p,
// cb_zfac, cb_fug, cb_kvalue, cb_entropy, cb_gres, cb_enthalpy, cb_intenergy, cb_pseudo.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cubic/cubicext_inc.h"
#include "frame/constants.h"
#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/solve_scope.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace qx {

namespace {
constexpr Text<8> name8(std::string_view s) {
    Text<8> t{};
    t.set(s);
    return t;
}
constexpr double NONE = 1e20;  // placeholder coefficient of a code without an alpha function
}  // namespace

// The code table: names, Soave slope coefficients m = alfa + beta w - gamma w^2 and delta.
// Codes 3 and 4 hold a name and delta only; the mixing rule refuses them. Every other
// member starts at 0.
constexpr QxCubicext compiled_in() {
    QxCubicext k{};
    struct Row { std::string_view name; double alfa, beta, gamma, delta; };
    constexpr Vec1<Row, NCUBIC> rows = {{
        {"SRK", 0.48, 1.574, 0.176, 0.0},          // Soave (1972)
        {"GDSRK", 0.48508, 1.55171, 0.15613, 0.0},  // SRK variant: Graboski and Daubert (1978)
        {"GLSRK", NONE, NONE, NONE, 0.0},
        {"NOT IMPL", NONE, NONE, NONE, 0.0},
        {"PR", 0.37464, 1.54226, 0.26992, 1.0},     // Peng and Robinson (1976)
    }};
    for (int c = 1; c <= NCUBIC; ++c) {
        const Row& r = rows(c);
        k.cbname(c) = name8(r.name);
        k.alfa(c) = r.alfa;
        k.beta(c) = r.beta;
        k.gamma(c) = r.gamma;
        k.delta(c) = r.delta;
    }
    return k;
}
constinit QxCubicext qx_cubicext = compiled_in();

}  // namespace qx

namespace cb {

using qx::Err;
using qx::MAXNC;
using qx::NCUBIC;
using qx::Vec1;
using qx::gd_gendat;
using qx::qx_cubicext;
using qx::qx_flag;
using qx::report;
using qx::trace;

constexpr double R = qx::R_GAS;  // J/(kmol K)

constexpr std::string_view ILLEGAL_CODE = "Illegal cubic EOS, \"Code\" have not a legal value";
constexpr std::string_view OUT_OF_RANGE =
    "Parameter completely out of range, check \"QX_log\" file";

constexpr double ROOT_TOL = 1e-10;     // step of the root and critical-point iterations
constexpr int ROOT_MAXITER = 50;       // steps of the root iteration
constexpr int ROOT_MAXHALVE = 15;      // step halvings of one root step
constexpr int CONST_MAXITER = 10;      // steps of the critical-point iteration
constexpr int PSEUDO_MAXITER = 20;     // steps of the pseudo-critical iteration
constexpr double LNPHI_CAP = 30.0;     // largest ln(phi) returned as a value
constexpr double G_BELOW_B = 1e20;     // Gibbs energy given to a root below B in mode 3

// Work storage of the K-values: fugacity results of the liquid and of the vapour.
Vec1<double, qx::NFUG> phil, phiv;

// True when the latest compressibility evaluation was refused (a code without constants or
// an illegal phase): the block then does not describe the state a fugacity call asks for.
bool refused_state = false;

// Results into a caller's array, finite values only (a value that is not finite is
// reported as error type 10).
using Out = qx::FiniteOut;

// Cubic code of a MethSel column: the method number of the MixMaster row in its entry 1;
// 0 for a row outside the loaded table.
int row_of(const int* methsel) { return qx::view1(methsel, 1)(1); }
int code_of(const int* methsel) {
    const int row = row_of(methsel);
    if (row < 1 || row > qx::qx_mm.mm_n || row > qx::MAXMM) return 0;
    return qx::qx_mm.mm_methno(row);
}
bool has_tables(int code) { return code >= 1 && code <= NCUBIC; }
bool accepted(int code) { return code == 1 || code == 2 || code == 5; }

// Active component range, kept inside the capacity.
int lo() { return std::max(qx_flag.low, 1); }
int hi() { return std::min(qx_flag.high, MAXNC); }

// A draw perturbation is used while its deviation is not 0 (a deviation that is not a
// number counts as not 0).
double perturbation(double sigma, double draw) { return sigma != 0.0 ? draw : 0.0; }

// ---- Equation constants --------------------------------------------------------------------

// m1, m2, Omega-a, Omega-b and Zc of code c from its delta. The critical conditions
// dP/dv = d2P/dv2 = 0 in y = vc/b reduce to
//   f(y) = d0 d1^2 + d0 d1 d2 + d0 d2^2 - d1^2 d2 - d2^2 d1 = 0, d0 = y-1, d1 = y-m1, d2 = y-m2,
// solved by a second-order (Chebyshev-Halley type) step from y = 5. Then
//   Omega-b = (1 - d1 d2/(d0 (d1 + d2)))/(y - 1), Zc = Omega-b y,
//   Omega-a = Omega-b (1/d0 - Omega-b) d1 d2.
// SRK: Omega-a 0.4274802335403372, Omega-b 0.0866403, Zc 1/3; PR: 0.4572355289213821,
// 0.0777961, 0.3074013. Errors: 4 no convergence in 10 steps; 11 zero slope.
void equation_constants(int c) {
    auto& k = qx_cubicext;
    const double d = k.delta(c);
    const double s = std::sqrt(d * d + 6.0 * d + 1.0);
    k.m1(c) = s / 2.0 - (1.0 + d) / 2.0;
    k.m2(c) = -(1.0 + d) / 2.0 - s / 2.0;
    const double m1 = k.m1(c), m2 = k.m2(c);

    double y = 5.0, d0 = 0.0, d1 = 0.0, d2 = 0.0;
    int iter = 1;
    bool converged = false;
    for (; iter <= CONST_MAXITER; ++iter) {
        d0 = y - 1.0;
        d1 = y - m1;
        d2 = y - m2;
        const double f = d0 * d1 * d1 + d0 * d1 * d2 + d0 * d2 * d2 - d1 * d1 * d2 - d2 * d2 * d1;
        const double fd = 3.0 * (d0 * d1 + d0 * d2 - d1 * d2);
        const double fdd = 6.0 * d0;
        if (fd == 0.0) {
            report(Err::Singular, "CB_const", "Zero slope in the critical-point iteration");
            return;
        }
        double r = 1.0 - 2.0 * f * fdd / (fd * fd);
        r = r > 0.0 ? std::sqrt(r) : 1.0;
        const double dy = -2.0 * f / ((1.0 + r) * fd);
        y += dy;
        if (std::abs(dy) < ROOT_TOL) {
            converged = true;
            break;
        }
    }
    if (!converged) {
        report(Err::NoConvergence, "CB_const", "Third order method failed to calculate zcrit");
        return;
    }
    const double omb = (1.0 - d1 * d2 / (d0 * (d1 + d2))) / (y - 1.0);
    k.omegab(c) = omb;
    k.zcrit(c) = omb * y;
    k.omegaa(c) = omb * (1.0 / d0 - omb) * d1 * d2;
    if (trace(0)) {
        qx::log_fmt("(1X,'\"CB_CONST\" finished for code = ',I3)", {c});
        qx::log_fmt("(1X,'\"zcrit\" determined to ',F10.5,' after ',I2,' iterations')",
                    {k.zcrit(c), iter});
        qx::log_fmt("(1X,'\"omegaa\" : ',F10.5,' \"omegab\" : ',F10.5)",
                    {k.omegaa(c), k.omegab(c)});
    }
}

// ---- Mixing rule ---------------------------------------------------------------------------

// The parts of the mixing rule that do not depend on the composition are kept from one
// evaluation to the next, in two levels: what depends only on the cubic code, its MixMaster
// row, the active range and the constants (a_i(Tc), b_i, the slope terms of alpha, the
// applied binary constants), and what depends on the temperature as well (sqrt(a_i) with
// its first and second temperature derivatives, the pair terms of the binary constants and
// 2 a_ij in the block). An equilibrium solver evaluates one temperature many times over
// (both phases, the stability trials, the substitution steps), so each level is computed
// again only when something it was computed from differs: every evaluation compares the
// code, the row, the range, the code's constants, Tc, Pc and the acentric factor of each
// component and the row's slice of MixData bit for bit, and the temperature. A new load, a
// new selection, qxlib_modify_kij, qxlib_reset_kij or a constant changed in place therefore
// computes them afresh. 2 a_ij is written into the block only when the temperature level
// is computed: the block's a_ij then still holds it, because no other routine writes it.
struct MixTerms {
    // What the component level was computed from.
    bool valid = false;
    int row = 0, code = 0, lo = 0, hi = -1;
    double omegaa = 0.0, omegab = 0.0, alfa = 0.0, beta = 0.0, gamma = 0.0;
    Vec1<double, MAXNC> tc, pc, acf;
    int llow = 0, lhigh = -1;  // the MixData places read, with their contents
    Vec1<int, qx::MD_MAXCONST> md_i, md_j, md_set;
    Vec1<double, qx::MD_MAXCONST> md_const;
    // Component level: a_i(Tc) = fa, b_i = fb, alpha = 1 + xx (Tr - 1) + yy (sqrt(Tr) - 1).
    Vec1<double, MAXNC> fa, fb, xx, yy;
    struct Pair {
        int e, i, j;  // MixData place and pair
        double kij;
        // 2 k_ij sqrt(a_i a_j) and its temperature derivatives (twice the pair term: the
        // factor 2 is exact, so the sums come out as with the factor applied on the way).
        double pij2, dpijdt2, d2pijdt22;
    };
    int npair = 0;
    Vec1<Pair, qx::MD_MAXCONST> pair;  // the applied binary constants in MixData order
    // Temperature level.
    bool t_valid = false;
    double t = 0.0;
    Vec1<double, MAXNC> alpha, afac, daijdt, d2aijdt2;
    unsigned generation = 0;  // counts the computations of the temperature level
    unsigned compared_in = 0;  // the solve in which the constants were compared (0: none)
};
MixTerms terms;

// The MixData places of a MixMaster row, kept inside the table.
int slice_low(int row) { return std::max(qx::qx_mm.mm_data(row), 1); }
int slice_high(int row) {
    return std::min(qx::qx_mm.mm_data(row) + qx::qx_mm.mm_ndata(row) - 1, qx::MD_MAXCONST);
}

// Whether n entries from a and b are the same bit for bit (what the kept terms need: the
// same inputs give the same terms).
template <class T>
bool same(const T& a, const T& b, int n) {
    return n <= 0 || std::memcmp(&a, &b, sizeof(T) * static_cast<std::size_t>(n)) == 0;
}

// Whether the component level belongs to the row and code, the active range l..h and the
// constants as they stand now.
bool constants_current(int row, int code, int l, int h) {
    const MixTerms& c = terms;
    const auto& k = qx_cubicext;
    const auto& g = gd_gendat;
    const auto& md = qx::qx_md;
    if (!c.valid || c.row != row || c.code != code || c.lo != l || c.hi != h) return false;
    if (c.omegaa != k.omegaa(code) || c.omegab != k.omegab(code) || c.alfa != k.alfa(code) ||
        c.beta != k.beta(code) || c.gamma != k.gamma(code))
        return false;
    const int n = h - l + 1;
    if (n > 0 && !(same(c.tc(l), g.gd_tc(l), n) && same(c.pc(l), g.gd_pc(l), n) &&
                   same(c.acf(l), g.gd_acf(l), n)))
        return false;
    if (c.llow != slice_low(row) || c.lhigh != slice_high(row)) return false;
    const int e = c.llow, ne = c.lhigh - c.llow + 1;
    return ne <= 0 || (same(c.md_i(e), md.md_i(e), ne) && same(c.md_j(e), md.md_j(e), ne) &&
                       same(c.md_set(e), md.md_set(e), ne) &&
                       same(c.md_const(e), md.md_const(e), ne));
}

// Computes the component level for the code and row over l..h and keeps it with what it
// was computed from. With tr, writes the trace lines of the component parameters.
void component_terms(int row, int code, int l, int h, bool tr) {
    const auto& k = qx_cubicext;
    const auto& g = gd_gendat;
    const auto& md = qx::qx_md;
    MixTerms& c = terms;
    c.valid = false;
    c.t_valid = false;
    for (int i = l; i <= h; ++i) {
        c.fa(i) = std::pow(R * g.gd_tc(i), 2) * k.omegaa(code) / g.gd_pc(i);
        c.fb(i) = R * k.omegab(code) * g.gd_tc(i) / g.gd_pc(i);
        if (tr) qx::log_free({"Fa(", i, ") = ", c.fa(i), "Fb(", i, ") = ", c.fb(i)});
    }
    for (int i = l; i <= h; ++i) {
        const double w = g.gd_acf(i);
        const double m = k.alfa(code) + k.beta(code) * w - k.gamma(code) * w * w;
        c.xx(i) = m * m;
        c.yy(i) = -2.0 * m * (1.0 + m);
        if (tr) qx::log_free({"S = ", m});
    }
    if (tr) {
        for (int i = l; i <= h; ++i) {
            const double xx = c.xx(i), yy = c.yy(i);
            qx::log_fmt("(1X,'Comp ',A)", {g.gd_ident(i).sv()});
            qx::log_fmt("(1X,'x,y = ',2E20.10)", {xx, yy});
            const double disc = yy * yy - 4.0 * xx * (1.0 - xx - yy);
            qx::log_fmt("(1X,'Diskr: ',E20.10)", {disc});
            if (disc > 0.0) {
                const double u1 = (-yy - std::sqrt(disc)) / (2.0 * xx);
                const double u2 = (std::sqrt(disc) - yy) / (2.0 * xx);
                qx::log_fmt("(1X,'Limits for positive alpha'/2E20.10)",
                            {g.gd_tc(i) * u1 * u1, g.gd_tc(i) * u2 * u2});
            } else {
                qx::log_fmt("(1X,'Always positive')", {});
            }
        }
    }
    // Binary constants of kind 1 whose pair lies in the active range.
    c.llow = slice_low(row);
    c.lhigh = slice_high(row);
    c.npair = 0;
    for (int e = c.llow; e <= c.lhigh; ++e) {
        const int i = md.md_i(e), j = md.md_j(e);
        c.md_i(e) = i;
        c.md_j(e) = j;
        c.md_set(e) = md.md_set(e);
        c.md_const(e) = md.md_const(e);
        if (md.md_set(e) != 1 || i < l || i > h || j < l || j > h) continue;
        MixTerms::Pair& q = c.pair(++c.npair);
        q.e = e;
        q.i = i;
        q.j = j;
        q.kij = md.md_const(e);
    }
    c.row = row;
    c.code = code;
    c.lo = l;
    c.hi = h;
    c.omegaa = k.omegaa(code);
    c.omegab = k.omegab(code);
    c.alfa = k.alfa(code);
    c.beta = k.beta(code);
    c.gamma = k.gamma(code);
    for (int i = l; i <= h; ++i) {
        c.tc(i) = g.gd_tc(i);
        c.pc(i) = g.gd_pc(i);
        c.acf(i) = g.gd_acf(i);
    }
    c.valid = true;
}

// Computes the temperature level at t from the component level and writes 2 a_ij into the
// block. With tr, writes the trace lines that come before the composition sums (x is read
// for the running sum of the afac lines only).
void temperature_terms(double t, qx::View1<const double> x, bool tr) {
    auto& k = qx_cubicext;
    const auto& g = gd_gendat;
    MixTerms& c = terms;
    const int l = c.lo, h = c.hi;
    c.t_valid = false;
    for (int i = l; i <= h; ++i) {
        const double tr_i = t / g.gd_tc(i);
        c.alpha(i) = 1.0 + c.xx(i) * (tr_i - 1.0) + c.yy(i) * (std::sqrt(tr_i) - 1.0);
        if (tr) qx::log_free({"alpha(", i, ") = ", c.alpha(i)});
    }
    double sum1 = 0.0;  // for the trace: sum x_i sqrt(a_i)
    for (int i = l; i <= h; ++i) {
        c.afac(i) = std::sqrt(c.fa(i) * c.alpha(i));
        if (tr) {
            sum1 += x(i) * c.afac(i);
            qx::log_free({"afac(", i, ") = ", c.afac(i), "sum1  = ", sum1});
        }
    }
    if (tr) qx::log_free({"SumA ideal  = ", sum1 * sum1});

    // d sqrt(a_i)/dT and d2 sqrt(a_i)/dT2.
    for (int i = l; i <= h; ++i) {
        const double tc = g.gd_tc(i), fa = c.fa(i), xx = c.xx(i), yy = c.yy(i);
        const double rtt = std::sqrt(t * tc);
        const double dalpha = xx / tc + yy / (2.0 * rtt);
        c.daijdt(i) = fa * (xx / tc + 0.5 * yy / rtt) / (2.0 * c.afac(i));
        c.d2aijdt2(i) = -0.25 * (fa / c.afac(i)) *
                        (dalpha * dalpha / c.alpha(i) + yy / (2.0 * t * rtt));
    }
    for (int i = l; i <= h; ++i)
        for (int j = l; j <= h; ++j) k.aij(i, j) = 2.0 * c.afac(i) * c.afac(j);
    if (tr) {
        for (int i = l; i <= h; ++i)
            qx::log_free({"daijdt(", i, ") =", c.daijdt(i), "d2aijdt2(", i, ") =", c.d2aijdt2(i)});
        const int llow = qx::qx_mm.mm_data(c.row);
        qx::log_free({"non ideal, llow ", llow});
        qx::log_free({"non ideal, lhigh ", llow + qx::qx_mm.mm_ndata(c.row) - 1});
    }

    // Binary constants: a_ij = sqrt(a_i a_j)(1 - k_ij).
    int n = 1;
    for (int e = c.llow; e <= c.lhigh; ++e) {
        if (tr) {
            qx::log_free({"non ideal, i ", c.md_i(e)});
            qx::log_free({"non ideal, j ", c.md_j(e)});
        }
        if (n > c.npair || c.pair(n).e != e) continue;
        MixTerms::Pair& q = c.pair(n++);
        const int i = q.i, j = q.j;
        const double kij = q.kij;
        const double pij = kij * c.afac(i) * c.afac(j);
        const double dpijdt = kij * (c.afac(j) * c.daijdt(i) + c.daijdt(j) * c.afac(i));
        const double d2pijdt2 = kij * (c.afac(j) * c.d2aijdt2(i) +
                                       2.0 * c.daijdt(i) * c.daijdt(j) + c.afac(i) * c.d2aijdt2(j));
        q.pij2 = 2.0 * pij;
        q.dpijdt2 = 2.0 * dpijdt;
        q.d2pijdt22 = 2.0 * d2pijdt2;
        k.aij(i, j) -= q.pij2;
        k.aij(j, i) -= q.pij2;
        if (tr) qx::log_free({"i ", i, " j ", j, " pij ", pij});
    }
    c.t = t;
    c.t_valid = true;
    ++c.generation;
}

// Set while one K-value evaluation runs, after its liquid side: the constants were compared
// (or the terms computed) for it a moment ago, and nothing between its two sides changes a
// constant, so its vapour side does not compare them again.
bool constants_just_compared = false;

// Whether the component level belongs to the row and code, the active range l..h and the
// constants as they stand: compared once per solve (the solvers hold the constants, see
// frame/solve_scope.h), and at every evaluation outside a solve.
bool constants_known(int row, int code, int l, int h) {
    MixTerms& c = terms;
    const unsigned solve = qx::ConstantsHeld::solve();
    if ((constants_just_compared || (solve != 0 && c.compared_in == solve)) && c.valid &&
        c.row == row && c.code == code && c.lo == l && c.hi == h)
        return true;
    if (!constants_current(row, code, l, h)) return false;
    c.compared_in = solve;
    return true;
}

// Makes the kept terms those of t, the row and code of the column and the active range,
// computing what differs. Returns the code, or 0 (reported, nothing changed) for a code
// other than 1, 2, 5. With tr (print level above 3) everything is computed, with its trace.
int mixing_terms(double t, const int* methsel, qx::View1<const double> x, bool tr) {
    const int code = code_of(methsel);
    if (!accepted(code)) {
        report(Err::Fatal, "CB_mix", ILLEGAL_CODE);
        return 0;
    }
    const int l = lo(), h = hi();
    const int row = row_of(methsel);
    if (tr || !constants_known(row, code, l, h)) {
        component_terms(row, code, l, h, tr);
        terms.compared_in = qx::ConstantsHeld::solve();
    }
    if (tr || !terms.t_valid || terms.t != t) temperature_terms(t, x, tr);
    return code;
}

// Mixture a and b with their composition and temperature derivatives at t (K), p (Pa) and
// mole fractions x (used unchanged, active range only) for the code of the MethSel column.
// Binary constants: the MixData slice of the column's MixMaster row, kind (`md_set`) 1, both
// components in the active range; one entry acts on both orders of its pair.
// Errors: 10 a code other than 1, 2, 5 (returns false, block unchanged); 10 b not positive
// (continues).
bool mix(double t, double p, const double* x_, const int* methsel) {
    auto& k = qx_cubicext;
    const auto x = qx::view1(x_, MAXNC);
    const bool tr = trace(3);
    const int code = mixing_terms(t, methsel, x, tr);
    if (code == 0) return false;
    const MixTerms& c = terms;
    const int l = c.lo, h = c.hi;

    // sum1 = sum x_i sqrt(a_i); without binary constants a = sum1^2. sum2, sum3 the sums of
    // the temperature derivatives of sqrt(a_i). The sums run in local storage (the caller's
    // x copied first), which the block's members cannot alias.
    double xl[MAXNC + 1], ai[MAXNC + 1], ait[MAXNC + 1];
    for (int i = l; i <= h; ++i) xl[i] = x(i);
    double sum1 = 0.0;
    for (int i = l; i <= h; ++i) sum1 += xl[i] * c.afac(i);
    double suma = sum1 * sum1, sumb = 0.0, sum2 = 0.0, sum3 = 0.0;
    for (int i = l; i <= h; ++i) {
        sum2 += xl[i] * c.daijdt(i);
        sum3 += xl[i] * c.d2aijdt2(i);
        ait[i] = 2.0 * c.daijdt(i) * sum1;
        ai[i] = 2.0 * c.afac(i) * sum1;
        sumb += xl[i] * c.fb(i);
    }
    for (int i = l; i <= h; ++i) ait[i] += 2.0 * sum2 * c.afac(i);
    double at = 2.0 * sum1 * sum2;
    double att = 2.0 * (sum1 * sum3 + sum2 * sum2);
    for (int n = 1; n <= c.npair; ++n) {
        const MixTerms::Pair& q = c.pair(n);
        const int i = q.i, j = q.j;
        const double xi = xl[i], xj = xl[j], xij = xi * xj;
        suma -= xij * q.pij2;
        ai[i] -= q.pij2 * xj;
        ai[j] -= q.pij2 * xi;
        ait[i] -= q.dpijdt2 * xj;
        ait[j] -= q.dpijdt2 * xi;
        at -= xij * q.dpijdt2;
        att -= xij * q.d2pijdt22;
    }
    k.suma = suma;
    k.sumb = sumb;
    k.at = at;
    k.att = att;
    for (int i = l; i <= h; ++i) {
        k.ai(i) = ai[i];
        k.ait(i) = ait[i];
        k.bi(i) = c.fb(i);
    }
    if (tr) {
        qx::log_fmt("(1X,' ')", {});
        std::vector<qx::fort::Arg> xs;
        for (int i = l; i <= h; ++i) xs.emplace_back(x(i));
        if (!xs.empty()) qx::log_fmt("(1X,5F10.5)", xs);
        qx::log_fmt("(1X,'SumA=',D15.5)", {k.suma});
        qx::log_fmt("(1X,'At  =',D15.5)", {k.at});
        qx::log_fmt("(1X,'Att =',D15.5)", {k.att});
        for (int n = 1; n <= c.npair; ++n) {
            const int i = c.pair(n).i, j = c.pair(n).j;
            qx::log_fmt("(1X,'AI(',I1,')=',D15.5)", {i, k.ai(i)});
            qx::log_fmt("(1X,'AI(',I1,')=',D15.5)", {j, k.ai(j)});
            qx::log_fmt("(1X,'AIT(',I1,')=',D15.5)", {i, k.ait(i)});
            qx::log_fmt("(1X,'AIT(',I1,')=',D15.5)", {j, k.ait(j)});
            qx::log_fmt("(1X,'AIJ(',I1,',',I1,')=',D15.5)", {i, j, k.aij(i, j)});
            qx::log_fmt("(1X,'AIJ(',I1,',',I1,')=',D15.5)", {j, i, k.aij(j, i)});
        }
    }
    if (!(k.sumb > 0.0)) {
        if (trace(0)) {
            qx::log_fmt("(1X,'\"CB_mix\": \"SumB\" below zero ',D15.5)", {k.sumb});
            qx::log_line("");
            qx::log_fmt("(1X,'X = ')", {});
            std::vector<qx::fort::Arg> xs;
            for (int i = l; i <= h; ++i) xs.emplace_back(x(i));
            if (!xs.empty()) qx::log_fmt("(1X,5F10.5)", xs);
        }
        report(Err::Fatal, "CB_mix", "\"SumB\" less than zero, negative composition?");
    }
    k.bigb = p * k.sumb / (R * t);
    k.biga = p * k.suma / ((R * t) * (R * t));
    if (tr) {
        qx::log_fmt("(10X,'\"CB_mix\"  performed',1X,A8)", {k.cbname(code).sv()});
        qx::log_fmt("(10X,'t ',F8.1,' p ',E15.5)", {t, p});
        qx::log_fmt("(10X,A,F10.4,F10.4/)", {"A,B : ", k.biga, k.bigb});
    }
    return true;
}

// ---- Roots ---------------------------------------------------------------------------------

// One root of Z^3 + pp Z^2 + qq Z + rr = 0 from the start value in z, by a third-order step
//   dZ = -(2 f/f')/(1 + sqrt(1 - 2 f f''/f'^2))
// with step halving while the residual grows. Returns the status: 0 converged; 1 no
// convergence in 50 steps (also after a zero slope, error 11); 2 converged where f' < 0
// (the middle root); 3 fifteen halvings did not reduce the residual (z unchanged).
int cubic_root(double pp, double qq, double rr, double& z) {
    const auto f_of = [&](double zz) { return ((zz + pp) * zz + qq) * zz + rr; };
    double f = f_of(z);
    double dz = 0.0;
    for (int iter = 1; iter <= ROOT_MAXITER; ++iter) {
        const double fd = (3.0 * z + 2.0 * pp) * z + qq;
        const double fdd = 6.0 * z + 2.0 * pp;
        if (f == 0.0) return fd < 0.0 ? 2 : 0;  // the start value is the root
        if (fd == 0.0) {
            report(Err::Singular, "CB_cubic", "Zero slope in the root iteration");
            return 1;
        }
        const double q = 1.0 / fd, r = f * q;  // 1/f' and the Newton step, once
        double s = 1.0 - 2.0 * r * fdd * q;
        if (trace(3))
            qx::log_free({"cb_cubic: ITER: ", iter, " fz: ", f, " dfz: ", fd, " ddfz: ", fdd,
                          " argum: ", s});
        s = s < 0.0 ? 1.0 : std::sqrt(s);
        dz = -(2.0 * r) / (1.0 + s);
        if (std::abs(dz) < ROOT_TOL) {
            z += dz;
            return fd < 0.0 ? 2 : 0;
        }
        double fn = f_of(z + dz);
        int halvings = 0;
        while (!(std::abs(fn) <= std::abs(f))) {  // a residual that is not a number grows
            if (halvings == ROOT_MAXHALVE) return 3;
            dz *= 0.5;
            fn = f_of(z + dz);
            ++halvings;
        }
        z += dz;
        f = fn;
    }
    if (trace(1)) {
        qx::log_fmt("(1X,'Maximum no of iter in \"CB_cubic\"',/,1X,'Called with \"P\" = ',"
                    "D15.5,/,1X,'            \"Q\" = ',D15.5,/,1X,'            \"R\" = ',D15.5)",
                    {pp, qq, rr});
        qx::log_fmt("(1X,'CB_cubic  Z  : ',D15.5,/,/,1X,'          dZ : ',D15.5,/,/,"
                    "1X,'          fZ : ',D15.5)",
                    {z, dz, f});
    }
    return 1;
}

// ---- Helmholtz energy and its partials -----------------------------------------------------

// Residual Gibbs energy G_res = R T (Z - 1) + R T (F - ln|Z|), J/kmol, of the root zfac from
// the mixture parameters in the block; writes ffn and ff. Error 10 (returns 0) when the
// logarithms have no real value.
double gunder_g(double t, double p, double zfac, int code) {
    auto& k = qx_cubicext;
    const double a = k.suma, b = k.sumb, m1 = k.m1(code), m2 = k.m2(code);
    if (trace(1) && zfac < 0.0)
        qx::log_fmt("(' ENTER \"CB_GunderFunc\" Zfac : ',E15.5,' T : ',F6.1,' P : ',E15.5)",
                    {zfac, t, p});
    const double v = R * zfac * t / p;
    const double n = v - b, n1 = v - m1 * b, n2 = v - m2 * b;
    const auto fail = [&] {
        report(Err::Fatal, "CB_GunderFunc", OUT_OF_RANGE);
        if (trace(0))
            qx::log_fmt("(' T : ',F6.1,' P : ',E15.5,' Zfac : ',E15.5,' m1(CB) : ',F6.3,"
                        "' m2(CB) : ',F6.3)",
                        {t, p, zfac, m1, m2});
        return 0.0;
    };
    if (!(n2 / n1 > 0.0)) return fail();
    k.ffn = v / n;
    if (!(k.ffn > 0.0)) return fail();
    const double rt = R * t;
    k.ffn = std::log(k.ffn);
    k.ff = k.ffn - a * std::log(n2 / n1) / (b * (m1 - m2) * rt);
    const double lnz = zfac <= 0.0 ? std::log(-zfac) : std::log(zfac);
    const double g = rt * (zfac - 1.0) + rt * (k.ff - lnz);
    // No mixture parameters (b = 0: no cb_mix since the load), or Z = 0: no energy.
    if (!std::isfinite(g)) return fail();
    return g;
}

// Where the derivatives are taken: from a root (cb_deriv) or at a given volume (cb_deriv_v).
struct DerivAt {
    bool from_root;
    double p, zfac;  // for the trace lines of a root
};

// Pressure partials and F with all its partials at molar volume v (m3/kmol), temperature t,
// from the mixture parameters in the block (formulas in cubicext_inc.h). With N = v - b,
// N1 = v - m1 b, N2 = v - m2 b, DEN = N1 N2, L = ln(N2/N1), M = m1 - m2.
// Error 10 "CB_deriv": N2/N1 <= 0 (nothing written) or v/N <= 0 (pressure partials written,
// ffn holds the ratio); results that are not finite are not written (same report).
bool derivatives(double t, double v, int code, const DerivAt& at) {
    auto& k = qx_cubicext;
    const double a = k.suma, b = k.sumb, m1 = k.m1(code), m2 = k.m2(code);
    const auto fail = [&] {
        report(Err::Fatal, "CB_deriv", OUT_OF_RANGE);
        if (!trace(0)) return false;
        if (at.from_root)
            qx::log_fmt("(' T : ',F6.1,' P : ',E15.5,' Zfac : ',E15.5/' m1(CB) : ',F6.3,"
                        "' m2(CB) : ',F6.3)",
                        {t, at.p, at.zfac, m1, m2});
        else
            qx::log_fmt("(' T : ',F6.1,' V : ',E15.5/' m1(CB) : ',F6.3,' m2(CB) : ',F6.3)",
                        {t, v, m1, m2});
        return false;
    };
    const double n = v - b, n1 = v - m1 * b, n2 = v - m2 * b, den = n1 * n2;
    if (!(n2 / n1 > 0.0) || !std::isfinite(n2 / n1)) return fail();
    const double lnn = std::log(n2 / n1), mm = m1 - m2, rt = R * t;

    // Reciprocals once; the partials are products of them.
    const double in = 1.0 / n, in2 = in * in, iden = 1.0 / den, iden2 = iden * iden;
    const double pn = rt * in, pa = -iden;
    const double pb = rt * in2 - a * (m2 * n1 + m1 * n2) * iden2;
    const double pt = R * in, pv = a * (n1 + n2) * iden2 - rt * in2;
    for (double q : {pn, pa, pb, pt, pv})
        if (!std::isfinite(q)) return fail();
    k.pn = pn;
    k.pa = pa;
    k.pb = pb;
    k.pt = pt;
    k.pv = pv;

    k.ffn = v * in;
    if (!(k.ffn > 0.0) || !std::isfinite(k.ffn)) return fail();
    const double ffn = std::log(k.ffn);
    const double ib = 1.0 / b, it = 1.0 / t, irt = 1.0 / rt, iv = 1.0 / v;
    const double ffa = -lnn * irt * ib / mm;           // -L/(b M R T)
    const double ff = ffn + a * ffa;                    // ln(v/N) - a L/(b M R T)
    const double w = v * iden * irt * ib;               // v/(R T b DEN)
    const double ffab = -ffa * ib - w;                  // L/(b^2 M R T) - v/(R T b DEN)
    const double ffb = a * ffab + in;                   // a L/(R T b^2 M) + 1/N - a v/(R T b DEN)
    const double fft = -a * ffa * it;                   // a L/(T^2 b M R)
    const double ffnb = in;
    const double ffat = -ffa * it;                      // L/(T^2 b M R)
    const double ffbb = a * w * ib + in2 + 2.0 * a * ffa * ib * ib +
                        a * v * (den - b * (m2 * n1 + m1 * n2)) * iden2 * irt * ib * ib;
    const double ffbt = -a * ffab * it;                 // a v/(T^2 R b DEN) - a L/(b^2 T^2 R M)
    const double fftt = 2.0 * a * ffa * it * it;        // -2 a L/(T^3 b M R)
    const double ffva = iden * irt;                     // 1/(DEN R T)
    const double ffv = a * ffva - b * in * iv;
    const double ffvt = -a * ffva * it;
    const double ffvv = b * (2.0 * v - b) * in2 * iv * iv - (n1 + n2) * a * iden2 * irt;
    for (double q : {ffn, ff, ffa, ffb, fft, ffnb, ffab, ffat, ffbb, ffbt, fftt, ffv, ffvt,
                     ffva, ffvv})
        if (!std::isfinite(q)) return fail();
    k.ffn = ffn;
    k.ff = ff;
    k.ffa = ffa;
    k.ffb = ffb;
    k.fft = fft;
    k.ffnb = ffnb;
    k.ffab = ffab;
    k.ffat = ffat;
    k.ffbb = ffbb;
    k.ffbt = ffbt;
    k.fftt = fftt;
    k.ffv = ffv;
    k.ffvt = ffvt;
    k.ffva = ffva;
    k.ffvv = ffvv;
    refused_state = false;

    if (at.from_root && trace(3)) {
        const std::pair<const char*, double> items[] = {
            {"T ", t},       {"P ", at.p},     {"Zfac ", at.zfac}, {"V ", v},
            {"N ", n},       {"N1 ", n1},      {"N2 ", n2},        {"DEN ", den},
            {"LNN ", lnn},   {"M ", mm},       {"PN ", k.pn},      {"PA ", k.pa},
            {"PB ", k.pb},   {"PT ", k.pt},    {"PV ", k.pv},      {"FFN ", k.ffn},
            {"FF ", k.ff},   {"FFA ", k.ffa},  {"FFB ", k.ffb},    {"FFT ", k.fft},
            {"FFNB ", ffnb}, {"FFAB ", ffab},  {"FFAT ", ffat},    {"FFBB ", ffbb},
            {"FFBT ", ffbt}, {"FFTT ", fftt},  {"FFV ", ffv},      {"FFVT ", ffvt},
            {"FFVA ", ffva}, {"FFVV ", ffvv}};
        for (const auto& [label, value] : items) qx::log_free({label, value});
    }
    return true;
}

bool derivatives_at_root(double t, double p, double zfac, int code) {
    if (trace(1) && zfac < 0.0)
        qx::log_fmt("(' ENTER \"QX_deriv\" Zfac : ',E15.5,' T : ',F6.1,' P : ',E15.5)",
                    {zfac, t, p});
    return derivatives(t, R * zfac * t / p, code, DerivAt{true, p, zfac});
}

// ---- Compressibility factor ----------------------------------------------------------------

// Compressibility factor of phase (1 liquid, 2 vapour) at t (K), p (Pa), mole fractions z,
// with the root chosen by the root-selection mode `gunder`:
//   1 each phase its own root (a liquid root below B is replaced by the vapour-side root);
//   2 as 1, but a phase without a root of its own gets the extremum of the cubic as a
//     pseudo-root (max(z2, 1.001 B) for the vapour, max(z1, 1.001 B) for the liquid) and
//     `extrm`(phase) = 1;
//   3 with three roots, the root of lower residual Gibbs energy for both phases.
// Z^3 + pp Z^2 + qq Z + rr = 0 with pp = d B - 1, qq = A - (1 + d) B - (1 + 2d) B^2,
// rr = d (B^2 + B^3) - A B. Fills res(1) = Z, res(2) = dZ/dT (1/K), res(3) = dZ/dp (1/Pa)
// and res(3+i) = dZ/dn_i (1/kmol) as requested, and leaves F and its partials in the block.
// Returns Z, or nothing when the code has no constants (cb_mix reported) or the phase is
// illegal (error 10); res is then untouched.
std::optional<double> zfac(double t, double p, const double* z, int phase, double* res_,
                           int nt, int np, int nz, const int* methsel) {
    auto& k = qx_cubicext;
    auto& fl = qx_flag;
    const int code = code_of(methsel);
    mix(t, p, z, methsel);
    if (!has_tables(code)) {
        refused_state = true;
        return std::nullopt;
    }
    if (phase != 1 && phase != 2) {
        refused_state = true;
        report(Err::Fatal, "CB_Zfac", "Parameter \"Phase\" have illegal value");
        return std::nullopt;
    }
    fl.extrm(phase) = 0;
    const double A = k.biga, B = k.bigb, d = k.delta(code), zc = k.zcrit(code);
    const double pp = d * B - 1.0;
    const double qq = A - (1.0 + d) * B - (1.0 + 2.0 * d) * B * B;
    const double rr = d * (B * B + B * B * B) - A * B;
    const auto f_of = [&](double zz) { return ((zz + pp) * zz + qq) * zz + rr; };
    const double argum = 4.0 * pp * pp - 12.0 * qq;  // discriminant of 3Z^2 + 2 pp Z + qq
    const double f3 = f_of(zc);
    if (trace(3)) {
        const std::pair<const char*, double> items[] = {
            {"zcrit ", zc}, {"bigA ", A},   {"bigB ", B},       {"pp ", pp},
            {"qq ", qq},    {"rr ", rr},    {"argum ", argum},  {"f3 ", f3}};
        for (const auto& [label, value] : items) qx::log_free({label, value});
    }
    int ifail1 = 0, ifail2 = 0;
    const auto solve = [&](double start, int& status) {
        double zz = start;
        status = cubic_root(pp, qq, rr, zz);
        return zz;
    };
    // The pseudo-root floor; a value that is not a number counts as below it.
    const auto floored = [&](double zz) { return zz > 1.001 * B ? zz : 1.001 * B; };
    const int mode = fl.gunder;
    double Z = 0.0;
    if (argum <= 0.0) {  // no extrema: one root for every phase and mode
        fl.nextrm(phase) = 0;
        fl.nzfac(phase) = 1;
        Z = solve(f3 > 0.0 ? B : 1.0, ifail1);
    } else {
        fl.nextrm(phase) = 2;
        const double z1 = (-2.0 * pp - std::sqrt(argum)) / 6.0;  // local maximum
        const double z2 = (-2.0 * pp + std::sqrt(argum)) / 6.0;  // local minimum
        if (f_of(z1) * f_of(z2) > 0.0) {  // one real root
            fl.nzfac(phase) = 1;
            if (f3 > 0.0) {  // the root lies below Zc
                if (phase == 2 && mode == qx::GUNDER_EXTREMUM) {
                    Z = floored(z2);
                    fl.extrm(phase) = 1;
                } else {
                    Z = solve(B, ifail1);
                }
            } else {  // the root lies above Zc
                if (phase == 1 && mode == qx::GUNDER_EXTREMUM) {
                    Z = floored(z1);
                    fl.extrm(phase) = 1;
                } else {
                    Z = solve(1.0, ifail1);
                }
            }
        } else {  // three real roots
            fl.nzfac(phase) = 3;
            if (mode == qx::GUNDER_MIN_G) {
                const double zl = solve(B, ifail1);
                const double zv = solve(1.0, ifail2);
                const auto energy = [&](double zz, int side) {
                    if (zz >= B) return gunder_g(t, p, zz, code);
                    if (trace(0))
                        qx::log_fmt(side == 1
                                        ? "(1X,'\"CB_Cfac\"',' Negative \"zfac\" avoided P= ',"
                                          "D15.5,' for \"phase=1\"')"
                                        : "(1X,'\"CB_Cfac\"',' Negative \"zfac\" avoided P= ',"
                                          "D15.5,' for \"phase=2\"')",
                                    {p});
                    return G_BELOW_B;
                };
                const double gl = energy(zl, 1);
                const double gv = energy(zv, 2);
                Z = gv > gl ? zl : zv;
            } else if (phase == 1) {
                Z = solve(B, ifail1);
                if (Z < B) {
                    Z = solve(1.0, ifail1);
                    if (trace(0)) qx::log_fmt("(A,F15.3)", {" NEGATIVE zfac AVOIDED P :", p});
                }
            } else {
                Z = solve(1.0, ifail1);
            }
        }
    }
    if ((ifail1 != 0 || ifail2 != 0) && trace(0))
        qx::log_fmt("(1X,'Convergence could not be achieved in \"CB_Zfac\"'/"
                    "1X,'IFAIL1 :',I2,' IFAIL2 :',I2/1X,'Proceeding with the bad values')",
                    {ifail1, ifail2});
    if (trace(0)) {
        const auto below_b = [&] {
            qx::log_fmt("(' zfac < BIGB, Zfac = ',E15.5,' P : ',E15.5,' T : ',F7.2/"
                        "' extrm : ',I1,' PHASE : ',I1/' BIGB : ',E15.5)",
                        {Z, p, t, fl.extrm(phase), phase, B});
        };
        if (Z < B) below_b();
        if (Z < 0.0) below_b();
    }
    refused_state = false;
    derivatives_at_root(t, p, Z, code);

    // Result array. dP/dT at constant V and amounts = at pa + pt; dv/dT = -(dP/dT)/pv.
    const double rt = R * t;
    const int l = lo(), h = hi();
    Out o{qx::view1(res_, qx::NRES)};
    o.put(1, Z);
    if (nt > 0) {
        const double dvdt = -(k.at * k.pa + k.pt) / k.pv;
        o.put(2, p * dvdt / rt - Z / t);
    }
    if (np > 0) o.put(3, Z / p + p / (R * k.pv * t));
    if (nz > 0) {
        for (int i = l; i <= h; ++i) {
            const double dvdn = -(k.pn + k.pa * k.ai(i) + k.pb * k.bi(i)) / k.pv;
            o.put(3 + i, p * dvdn / rt - Z);
        }
    }
    o.finish(Err::Fatal, "CB_Zfac");
    if (trace(2)) {
        qx::log_fmt("(1X,'\"CB_Zfac\" performed for \"phase\" ',I3,', zfac = ',D15.5)",
                    {phase, Z});
        qx::log_fmt("(1X,'\"nextrm\" = ',I3,', \"nzfac\" = ',I3,',\"extrm\" = ',I3)",
                    {fl.nextrm(phase), fl.nzfac(phase), fl.extrm(phase)});
    }
    return Z;
}

// ---- Quantities formed from the block ------------------------------------------------------
// All at n = 1 kmol after a compressibility evaluation (or derivatives at a volume).

double dpdt() { return qx_cubicext.at * qx_cubicext.pa + qx_cubicext.pt; }   // Pa/K, const V
double dfdt() { return qx_cubicext.at * qx_cubicext.ffa + qx_cubicext.fft; } // 1/K, const V
double d2fdt2() {
    const auto& k = qx_cubicext;
    return k.att * k.ffa + k.fftt + 2.0 * k.at * k.ffat;
}
// Residual isochoric heat capacity, J/(kmol K).
double cv_res(double t) { return -R * t * (2.0 * dfdt() + t * d2fdt2()); }
double dpdn(int i) {
    const auto& k = qx_cubicext;
    return k.pn + k.pa * k.ai(i) + k.pb * k.bi(i);
}
double dfdn(int i) {
    const auto& k = qx_cubicext;
    return k.ffn + k.ffa * k.ai(i) + k.ffb * k.bi(i);
}
double d2fdndt(int i) {
    const auto& k = qx_cubicext;
    return k.ffat * k.ai(i) + k.ffa * k.ait(i) + k.bi(i) * (k.at * k.ffab + k.ffbt);
}
double d2fdndn(int i, int j) {
    const auto& k = qx_cubicext;
    return k.ffnb * (k.bi(i) + k.bi(j)) + k.ffbb * k.bi(i) * k.bi(j) +
           k.ffab * (k.ai(i) * k.bi(j) + k.bi(i) * k.ai(j)) + k.ffa * k.aij(i, j);
}
// ln phi_i = dF/dn_i - ln Z (uncapped; of Z itself), given ln Z.
double lnphi(int i, double lnz) { return dfdn(i) - lnz; }
// d ln phi_i/dT at constant p and amounts, 1/K.
double dlnphi_dt(int i, double t) {
    return 1.0 / t + dpdn(i) * dpdt() / (R * t * qx_cubicext.pv) + d2fdndt(i);
}
// d ln phi_i/dp at constant T and amounts, 1/Pa.
double dlnphi_dp(int i, double t, double p) {
    return -dpdn(i) / (R * t * qx_cubicext.pv) - 1.0 / p;
}
// n d ln phi_i/dn_j at constant T, p and the other amounts.
double ndlnphi_dn(int i, int j, double t) {
    return dpdn(i) * dpdn(j) / (R * t * qx_cubicext.pv) + d2fdndn(i, j) + 1.0;
}

// Fugacity coefficients of the state the latest compressibility evaluation left, packed
// with nc = gd_nc: phi_i at i (exp of ln phi capped at 30), d ln phi_i/dT at nc+i,
// d ln phi_i/dp at 2nc+i, n d ln phi_i/dn_j at (j+2)nc+i. Error 10 for zfac not positive
// (nothing written); nothing is written after a refused evaluation.
void fugacity(double t, double p, double zfac, double* res_, int nt, int np, int nz) {
    if (refused_state) return;
    if (!(zfac > 0.0)) {
        report(Err::Fatal, "CB_Fug", "\"zfac\" not positive, no fugacity coefficients");
        return;
    }
    const int nc = gd_gendat.gd_nc;
    const int l = lo(), h = hi();
    Out o{qx::view1(res_, (nc + 3) * nc)};
    const double lnz = std::log(zfac);
    for (int i = l; i <= h; ++i) o.put(i, std::exp(std::min(lnphi(i, lnz), LNPHI_CAP)));
    if (nt > 0)
        for (int i = l; i <= h; ++i) o.put(nc + i, dlnphi_dt(i, t));
    if (np > 0)
        for (int i = l; i <= h; ++i) o.put(2 * nc + i, dlnphi_dp(i, t, p));
    if (nz > 0)
        for (int i = l; i <= h; ++i)
            for (int j = l; j <= h; ++j) o.put((j + 2) * nc + i, ndlnphi_dn(i, j, t));
    o.finish(Err::Fatal, "CB_Fug");
}

// Residual property of one phase: the compressibility evaluation first, then the formula.
enum class Residual { Entropy, Gibbs, Enthalpy };

void residual(Residual what, double t, double p, const double* z, int phase, double* res_,
              int nt, int np, int nz, const int* methsel) {
    Vec1<double, qx::NRES> local{};
    const auto zr = zfac(t, p, z, phase, local.data(), 0, 0, 0, methsel);
    if (!zr) return;
    const auto& k = qx_cubicext;
    const auto& dt = qx::dt_draw;
    const double Z = *zr, rt = R * t, lnz = std::log(std::abs(Z));
    const double dpt = dpdt(), pv = k.pv;
    const int l = lo(), h = hi();
    Out o{qx::view1(res_, qx::NRES)};
    switch (what) {
    case Residual::Entropy:  // J/(kmol K)
        o.put(1, -R * (t * dfdt() + k.ff - lnz));
        if (nt > 0) o.put(2, cv_res(t) / t - dpt * dpt / pv - R / t);
        if (np > 0) o.put(3, R / p + dpt / pv);
        if (nz > 0) {
            const double lnz_phi = std::log(Z);
            for (int i = l; i <= h; ++i)
                o.put(3 + i, -rt * dlnphi_dt(i, t) - R * lnphi(i, lnz_phi));
        }
        o.finish(Err::Fatal, "CB_Entropy");
        break;
    case Residual::Gibbs:  // J/kmol
        o.put(1, rt * (Z - 1.0) + rt * (k.ff - lnz));
        if (nt > 0) o.put(2, R * (t * dfdt() + k.ff - lnz));
        if (np > 0) o.put(3, rt * (Z - 1.0) / p);
        if (nz > 0) {
            const double lnz_phi = std::log(Z);
            for (int i = l; i <= h; ++i) o.put(3 + i, rt * lnphi(i, lnz_phi));
        }
        o.finish(Err::Fatal, "CB_Gres");
        break;
    case Residual::Enthalpy: {  // J/kmol
        const double dfdt0 = dfdt();
        if (trace(3)) {
            qx::log_fmt("('Ares = ',E20.10)", {rt * (k.ff - lnz)});
            qx::log_fmt("('Sres = ',E20.10)", {-R * (t * dfdt0 + k.ff - lnz)});
        }
        const double ddfdt = perturbation(dt.dt_sigma_dfdt, dt.dt_dfdt);
        const double dz = perturbation(dt.dt_sigma_z, dt.dt_z);
        const double u = -rt * t * (dfdt0 + ddfdt);
        const double hres = rt * (Z + dz - 1.0) + u;
        o.put(1, hres);
        if (trace(3)) {
            qx::log_fmt("('Ures = ',E20.10)", {u});
            qx::log_fmt("('Hres = ',E20.10)", {hres});
        }
        if (trace(1)) {
            qx::log_fmt("('DT_dfdt',D18.10, ' dfdt_corr ',D18.10,' T ',F10.3)",
                        {dt.dt_dfdt, ddfdt, t});
            qx::log_fmt("('res(1)',D18.10)", {hres});
        }
        if (nt > 0)
            o.put(2, cv_res(t) - t * dpt * dpt / pv - R +
                         perturbation(dt.dt_sigma_dhdt, dt.dt_dhdt));
        if (np > 0) o.put(3, t * dpt / pv + R * Z * t / p);
        if (nz > 0)
            for (int i = l; i <= h; ++i) o.put(3 + i, -rt * t * dlnphi_dt(i, t));
        o.finish(Err::Fatal, "CB_Enthalpy");
        break;
    }
    }
}

// ---- K-values -----------------------------------------------------------------------------

// The liquid side of the latest K-value evaluation: its fugacity results in `phil` and the
// root counts it left in qx_flag. The stability test evaluates one feed against a
// new trial phase in every step, at one temperature and pressure, so the feed's side is kept
// for the next evaluation and used again only for the same temperature, pressure, liquid
// composition (bit for bit), MethSel row, active range, component count, root-selection
// mode and requested blocks, with the mixing-rule terms unchanged since (the same
// generation, the constants as they were) and the code's root constants as they were;
// never at a print level above 0 (the evaluation writes its trace lines each time) and
// never after an evaluation that reported.
struct LiquidSide {
    bool valid = false;
    double t = 0.0, p = 0.0;
    int row = 0, code = 0, lo = 0, hi = -1, nc = 0, mode = 0, nt = 0, np = 0, nx = 0;
    unsigned generation = 0;
    double delta = 0.0, zcrit = 0.0, m1 = 0.0, m2 = 0.0;
    Vec1<double, MAXNC> x;
    int extrm = 0, nextrm = 0, nzfac = 0;
};
LiquidSide liquid_side;

bool liquid_side_kept(double t, double p, const double* x, const int* methsel, int nt, int np,
                      int nx) {
    const LiquidSide& s = liquid_side;
    const int l = lo(), h = hi();
    if (!s.valid || trace(0)) return false;
    if (s.t != t || s.p != p || s.row != row_of(methsel) || s.lo != l || s.hi != h ||
        s.nc != gd_gendat.gd_nc || s.mode != qx_flag.gunder || s.nt != nt || s.np != np ||
        s.nx != nx)
        return false;
    if (!terms.t_valid || terms.t != t || terms.generation != s.generation) return false;
    if (h >= l && !same(s.x(l), qx::view1(x, MAXNC)(l), h - l + 1)) return false;
    const int code = code_of(methsel);
    const auto& k = qx_cubicext;
    if (code != s.code || !has_tables(code) || k.delta(code) != s.delta ||
        k.zcrit(code) != s.zcrit || k.m1(code) != s.m1 || k.m2(code) != s.m2)
        return false;
    return constants_known(s.row, code, l, h);
}

void keep_liquid_side(double t, double p, const double* x, const int* methsel, int nt, int np,
                      int nx) {
    LiquidSide& s = liquid_side;
    const auto& k = qx_cubicext;
    s.t = t;
    s.p = p;
    s.row = row_of(methsel);
    s.code = code_of(methsel);
    s.lo = lo();
    s.hi = hi();
    s.nc = gd_gendat.gd_nc;
    s.mode = qx_flag.gunder;
    s.nt = nt;
    s.np = np;
    s.nx = nx;
    s.generation = terms.generation;
    s.delta = k.delta(s.code);
    s.zcrit = k.zcrit(s.code);
    s.m1 = k.m1(s.code);
    s.m2 = k.m2(s.code);
    const auto xv = qx::view1(x, MAXNC);
    for (int i = s.lo; i <= s.hi; ++i) s.x(i) = xv(i);
    s.extrm = qx_flag.extrm(1);
    s.nextrm = qx_flag.nextrm(1);
    s.nzfac = qx_flag.nzfac(1);
    s.valid = terms.t_valid && terms.t == t;
}

// ---- Pseudo-critical point -----------------------------------------------------------------

// Temperature at which the mixture's a(T) and b satisfy the critical ratio of the code,
// a = (Omega-a/Omega-b) R T b, by a second-order step from Kay's rule (at most 20 steps,
// |dT| < 1e-10 K); then vc = b Zc/Omega-b and pc from the equation at (Tc, vc). Error 4 no
// convergence (tpc = last T, ppc = Kay's mean); error 11 zero slope and error 3 a value that
// is not finite (both as error 4 for the outputs).
void pseudo_critical(const double* x_, double* tpc, double* ppc, double* acfpc, double* zpc,
                     double* vpc, const int* methsel) {
    const auto& k = qx_cubicext;
    const auto& g = gd_gendat;
    const auto x = qx::view1(x_, MAXNC);
    const int code = code_of(methsel);
    const int l = lo(), h = hi();
    double t = 0.0, p = 0.0;
    for (int i = l; i <= h; ++i) {
        t += x(i) * g.gd_tc(i);
        p += x(i) * g.gd_pc(i);
    }
    int iter = 1;
    bool converged = false;
    for (; iter <= PSEUDO_MAXITER; ++iter) {
        mix(t, p, x_, methsel);
        if (!has_tables(code)) return;  // cb_mix reported; no constants of this code
        const double ratio = k.omegaa(code) / k.omegab(code);
        const double f = k.suma - ratio * R * t * k.sumb;
        const double fd = k.at - ratio * R * k.sumb;
        const double fdd = k.att;
        if (!std::isfinite(f) || !std::isfinite(fd) || !std::isfinite(fdd)) {
            report(Err::OutOfRange, "CB_Pseudo", "Iteration left the range of the equation");
            *tpc = t;
            *ppc = p;
            return;
        }
        if (fd == 0.0) {
            report(Err::Singular, "CB_Pseudo", "Zero slope in the pseudo-critical iteration");
            *tpc = t;
            *ppc = p;
            return;
        }
        double s = 1.0 - 2.0 * f * fdd / (fd * fd);
        s = s <= 0.0 ? 1.0 : std::sqrt(s);
        const double dt = -2.0 * (f / fd) / (1.0 + s);
        t += dt;
        if (std::abs(dt) < ROOT_TOL) {
            converged = true;
            break;
        }
    }
    *tpc = t;
    if (!converged) {
        *ppc = p;
        report(Err::NoConvergence, "CB_Pseudo", "No convergence after maximum no of iterations");
        return;
    }
    const double a = k.suma, b = k.sumb, m1 = k.m1(code), m2 = k.m2(code);
    *zpc = k.zcrit(code);
    *vpc = b * *zpc / k.omegab(code);
    *ppc = R * t / (*vpc - b) - a / ((*vpc - m1 * b) * (*vpc - m2 * b));
    double acf = 0.0;
    for (int i = l; i <= h; ++i) acf += x(i) * g.gd_acf(i);
    *acfpc = acf;
    if (trace(3)) qx::log_fmt("(10X,'TPC SOLVED IN PSEUDOPROP, ',I2,' ITERATIONS')", {iter});
}

}  // namespace cb

extern "C" {

// Constants of every cubic code (1 to 5 in this order), computed at each mixture loading.
// hscode: out, set to 1.
void cb_init(int* hscode) {
    if (qx::trace(0)) qx::log_fmt("(/1X,'\"CB_init\" performing ')", {});
    for (int c = 1; c <= qx::NCUBIC; ++c) cb_const(&c);
    *hscode = 1;
}

// m1, m2, Omega-a, Omega-b and Zc of cubic code cb (1..5) from its delta. Errors: 4 the
// critical-point iteration fails (m1, m2 set, the rest kept); 1 a code outside 1..5.
void cb_const(const int* cb) {
    if (*cb < 1 || *cb > qx::NCUBIC) {
        qx::report(qx::Err::IllegalParameter, "CB_const", cb::ILLEGAL_CODE);
        return;
    }
    cb::equation_constants(*cb);
}

// Mixture parameters at t (K), p (Pa; 0 gives A = B = 0) and mole fractions x (75) for the
// code of the MethSel column methsel (entry 1 read). Errors: 10 illegal code (block kept);
// 10 b not positive.
void cb_mix(const double* t, const double* p, const double* x, const int* methsel) {
    cb::mix(*t, *p, x, methsel);
}

// One root of z^3 + pp z^2 + qq z + rr = 0 from the start value in z; ifail 0 converged,
// 1 no convergence in 50 steps, 2 converged on a negative slope, 3 step halving failed.
void cb_cubic(const double* pp, const double* qq, const double* rr, double* z, int* ifail) {
    *ifail = cb::cubic_root(*pp, *qq, *rr, *z);
}

// Residual Gibbs energy (J/kmol) of the root zfac at t (K), p (Pa) from the mixture
// parameters in the block; writes ffn and ff. Error 10 (returns 0) out of range or an
// illegal code.
double cb_gunderfunc(const double* t, const double* p, const double* zfac, const int* methsel) {
    const int code = cb::code_of(methsel);
    if (!cb::has_tables(code)) {
        qx::report(qx::Err::Fatal, "CB_GunderFunc", cb::ILLEGAL_CODE);
        return 0.0;
    }
    return cb::gunder_g(*t, *p, *zfac, code);
}

// Pressure partials and F with its partials at v = zfac R t/p into the block. Error 10.
void cb_deriv(const double* t, const double* p, const double* zfac, const int* methsel) {
    const int code = cb::code_of(methsel);
    if (!cb::has_tables(code)) {
        qx::report(qx::Err::Fatal, "CB_deriv", cb::ILLEGAL_CODE);
        return;
    }
    cb::derivatives_at_root(*t, *p, *zfac, code);
}

// The same at the molar volume v (m3/kmol). Error 10.
void cb_deriv_v(const double* t, const double* v, const int* methsel) {
    const int code = cb::code_of(methsel);
    if (!cb::has_tables(code)) {
        qx::report(qx::Err::Fatal, "CB_deriv", cb::ILLEGAL_CODE);
        return;
    }
    cb::derivatives(*t, *v, code, cb::DerivAt{false, 0.0, 0.0});
}

// Pressure p (Pa), dp/dv (Pa kmol/m3) and dp/dt (Pa/K) at constant composition at t (K) and
// molar volume v (m3/kmol) from the mixture parameters of the latest cb_mix call; writes pt
// and pa. Errors: 10 a code without constants (outputs untouched); 3 a volume where the
// pressure is not finite (v = b, or a pole of the attraction term): outputs 0.
void cb_p(const double* t, const double* v, double* p, double* dpdv, double* dpdt,
          const int* methsel) {
    const int code = cb::code_of(methsel);
    if (!cb::has_tables(code)) {
        qx::report(qx::Err::Fatal, "CB_p", cb::ILLEGAL_CODE);
        return;
    }
    auto& k = qx::qx_cubicext;
    const double a = k.suma, b = k.sumb, tt = *t, vv = *v;
    const double n = vv - b, n1 = vv - k.m1(code) * b, n2 = vv - k.m2(code) * b;
    const double pv = cb::R * tt / n - a / (n1 * n2);
    const double pt = cb::R / n, pa = -1.0 / (n1 * n2);
    const double dv = a * (n1 + n2) / ((n1 * n2) * (n1 * n2)) - cb::R * tt / (n * n);
    const double dt = k.at * pa + pt;
    // At v = b or at a pole of the attraction term the equation has no pressure.
    if (!std::isfinite(pv) || !std::isfinite(dv) || !std::isfinite(dt)) {
        qx::report(qx::Err::OutOfRange, "CB_p", "No finite pressure at this molar volume");
        *p = *dpdv = *dpdt = 0.0;
        return;
    }
    *p = pv;
    k.pt = pt;
    k.pa = pa;
    *dpdv = dv;
    *dpdt = dt;
}

// Compressibility factor of phase (1 liquid, 2 vapour) at t (K), p (Pa), mole fractions z:
// res(1) Z, res(2) dZ/dT, res(3) dZ/dp, res(3+i) dZ/dn_i as nt, np, nz request. Root by the
// mode `gunder`; sets extrm, nextrm, nzfac of the phase. Errors: 10 illegal phase (res
// untouched), those of cb_mix and cb_deriv.
void cb_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    cb::zfac(*t, *p, z, *phase, res, *nt, *np, *nz, methsel);
}

// Fugacity coefficients of the state of the immediately preceding cb_zfac call, whose Z is
// zfac, in the component-result layout ((nc+3) nc entries, nc = gd_nc).
void cb_fug(const double* t, const double* p, const double* zfac, double* res, const int* nt,
            const int* np, const int* nz) {
    cb::fugacity(*t, *p, *zfac, res, *nt, *np, *nz);
}

// K-values K_i = phi_i(x, liquid)/phi_i(y, vapour) at t (K), p (Pa) with d ln K/dT at nc+i,
// d ln K/dp at 2nc+i, the liquid composition block (nx) at (j+2)nc+i and the vapour block
// (ny) at (nc+j+2)nc+i; res needs (2nc+3) nc entries when ny > 0, (nc+3) nc otherwise.
void cb_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel) {
    using namespace cb;
    const int nc = gd_gendat.gd_nc;
    Vec1<double, qx::NRES> local;
    if (liquid_side_kept(*t, *p, x, methsel, *nt, *np, *nx)) {
        qx_flag.extrm(1) = liquid_side.extrm;
        qx_flag.nextrm(1) = liquid_side.nextrm;
        qx_flag.nzfac(1) = liquid_side.nzfac;
    } else {
        liquid_side.valid = false;
        const int nerr = qx_flag.nerr;
        const auto zl = zfac(*t, *p, x, 1, local.data(), 0, 0, 0, methsel);
        if (!zl) return;
        fugacity(*t, *p, *zl, phil.data(), *nt, *np, *nx);
        if (qx_flag.nerr == nerr) keep_liquid_side(*t, *p, x, methsel, *nt, *np, *nx);
    }
    struct JustCompared {
        JustCompared() { constants_just_compared = true; }
        ~JustCompared() { constants_just_compared = false; }
    } just_compared;
    if (trace(2))
        for (int i = 1; i <= nc; ++i) qx::log_fmt("(' PhiL(',I1,')      ',D18.10)", {i, phil(i)});
    const auto zv = zfac(*t, *p, y, 2, local.data(), 0, 0, 0, methsel);
    if (!zv) return;
    fugacity(*t, *p, *zv, phiv.data(), *nt, *np, *ny);
    if (trace(2))
        for (int i = 1; i <= nc; ++i) qx::log_fmt("(' PhiV(',I1,')      ',D18.10)", {i, phiv(i)});
    const int l = lo(), h = hi();
    Out o{qx::view1(res, (*ny > 0 ? 2 * nc + 3 : nc + 3) * nc)};
    for (int i = l; i <= h; ++i) {
        if (*nt > 0) o.put(nc + i, phil(nc + i) - phiv(nc + i));
        if (*np > 0) o.put(2 * nc + i, phil(2 * nc + i) - phiv(2 * nc + i));
        if (*nx > 0)
            for (int j = l; j <= h; ++j) o.put((j + 2) * nc + i, phil((j + 2) * nc + i));
        if (*ny > 0)
            for (int j = l; j <= h; ++j)
                o.put((nc + j + 2) * nc + i, -phiv((j + 2) * nc + i));
    }
    for (int i = l; i <= h; ++i) o.put(i, phil(i) / phiv(i));
    o.finish(Err::Fatal, "CB_Kvalue");
}

// Residual entropy S_res (J/(kmol K)) of the phase: res(2) Cp_res/T, res(3) dS_res/dp,
// res(3+i) the partial molar residual entropy.
void cb_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* methsel) {
    cb::residual(cb::Residual::Entropy, *t, *p, z, *phase, res, *nt, *np, *nz, methsel);
}

// Residual Gibbs energy G_res (J/kmol): res(2) dG_res/dT, res(3) the residual volume,
// res(3+i) R T ln phi_i.
void cb_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    cb::residual(cb::Residual::Gibbs, *t, *p, z, *phase, res, *nt, *np, *nz, methsel);
}

// Residual enthalpy H_res (J/kmol) with the draw shifts of dF/dT, Z and Cp: res(2) Cp_res,
// res(3) dH_res/dp, res(3+i) the partial molar residual enthalpy.
void cb_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* methsel) {
    cb::residual(cb::Residual::Enthalpy, *t, *p, z, *phase, res, *nt, *np, *nz, methsel);
}

// Residual internal energy U_res (J/kmol) at t (K) and molar volume v (m3/kmol): res(2)
// Cv_res (nt), res(3) dU_res/dV at constant T (nv). Errors of cb_mix and cb_deriv_v.
void cb_intenergy(const double* t, const double* v, const double* z, double* res,
                  const int* nt, const int* nv, const int* methsel) {
    using namespace cb;
    const auto& k = qx_cubicext;
    const auto& dt = qx::dt_draw;
    const int code = code_of(methsel);
    mix(*t, 0.0, z, methsel);
    if (!has_tables(code)) return;
    derivatives(*t, *v, code, DerivAt{false, 0.0, 0.0});
    const double tt = *t, rt = R * tt;
    const double ddfdt = perturbation(dt.dt_sigma_dfdt, dt.dt_dfdt);
    Out o{qx::view1(res, 3)};
    const double u = -rt * tt * (dfdt() + ddfdt);
    o.put(1, u);
    if (trace(1)) {
        qx::log_fmt("('DT_dfdt',D18.10, ' dfdt_corr ',D18.10,' T ',F10.3)",
                    {dt.dt_dfdt, ddfdt, tt});
        qx::log_fmt("('res(1)',D18.10)", {u});
    }
    if (*nt > 0) o.put(2, cv_res(tt) + perturbation(dt.dt_sigma_dhdt, dt.dt_dhdt));
    if (*nv > 0) o.put(3, -rt * tt * (k.at * k.ffva + k.ffvt));
    o.finish(Err::Fatal, "CB_IntEnergy");
}

// Pseudo-critical temperature (K), pressure (Pa), acentric factor, compressibility factor
// and molar volume (m3/kmol) of the mixture x under the code of the column. Error 4 no
// convergence in 20 steps (acfpc, zpc, vpc unwritten).
void cb_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel) {
    cb::pseudo_critical(z, tpc, ppc, acfpc, zpc, vpc, methsel);
}

}  // extern "C"
