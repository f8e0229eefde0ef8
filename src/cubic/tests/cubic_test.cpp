// Tests of the cubic equations of state: equation constants, mixing rule, roots and root
// selection, every analytic derivative against a central difference, thermodynamic
// identities, pure-fluid saturation, pseudo-critical point, result layouts and errors.
// Reference values marked "literature" are published; the others are properties of the
// equations (identities, limits) or were evaluated from the equations' closed forms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cubic/cubicext_inc.h"
#include "frame/constants.h"
#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::qx_cubicext;
using qx::qx_flag;
constexpr double R = qx::R_GAS;
constexpr double SENTINEL = -777.0;
using Comp = std::array<double, qx::MAXNC>;

using qxtest::quiet;

void load(const std::string& ids, int n) {
    quiet();
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx_errstat(), 0) << ids;
}

// Select cubic method `method` (1, 2 or 5) for property number 1 and return that column.
const int* column(int method) {
    int set = 1, prop = 1, status = -1;
    qx_mixsel(&method, &set, &prop, &status);
    EXPECT_EQ(status, 0);
    return qx::qx_ms.ms_methsel.col(1);
}

Comp comp(std::initializer_list<double> v) {
    Comp c{};
    int i = 0;
    for (double x : v) c[i++] = x;
    return c;
}

void gunder(int mode) { qx_setgunder(&mode); }

// ---- Thin callers ----------------------------------------------------------------------

using SinglePhase = void (*)(const double*, const double*, const double*, const int*, double*,
                             const int*, const int*, const int*, const int*);

std::vector<double> single(SinglePhase f, double t, double p, const Comp& z, int phase,
                           const int* col, int nt = 1, int np = 1, int nz = 1) {
    std::vector<double> res(qx::NRES, SENTINEL);
    f(&t, &p, z.data(), &phase, res.data(), &nt, &np, &nz, col);
    return res;
}

std::vector<double> fug(double t, double p, const Comp& z, int phase, const int* col,
                        int nt = 1, int np = 1, int nz = 1) {
    std::vector<double> zr(qx::NRES, 0.0), res(qx::NFUG, SENTINEL);
    const int zero = 0;
    cb_zfac(&t, &p, z.data(), &phase, zr.data(), &zero, &zero, &zero, col);
    cb_fug(&t, &p, &zr[0], res.data(), &nt, &np, &nz);
    return res;
}

std::vector<double> kvalue(double t, double p, const Comp& x, const Comp& y, const int* col,
                           int nt = 1, int np = 1, int nx = 1, int ny = 1) {
    std::vector<double> res(qx::NKVL, SENTINEL);
    cb_kvalue(&t, &p, x.data(), y.data(), res.data(), &nt, &np, &nx, &ny, col);
    return res;
}

std::vector<double> intenergy(double t, double v, const Comp& z, const int* col) {
    std::vector<double> res(3, SENTINEL);
    const int one = 1;
    cb_intenergy(&t, &v, z.data(), res.data(), &one, &one, col);
    return res;
}

double zroot(double t, double p, const Comp& z, int phase, const int* col) {
    return single(cb_zfac, t, p, z, phase, col, 0, 0, 0)[0];
}

// Relative difference with an absolute floor near zero.
double rel(double a, double b, double floor = 1e-8) {
    return std::abs(a - b) / std::max({std::abs(a), std::abs(b), floor});
}

// ---- Equation constants ----------------------------------------------------------------

TEST(EquationConstants, EveryCodeFromItsDelta) {
    load("C3", 1);
    struct Row { int code; double omegab, zcrit, omegaa, m1, m2; };
    // delta 0 (SRK and its variant; codes 3 and 4 carry delta 0 too) and delta 1 (PR).
    const Row rows[] = {
        {1, 0.0866403, 1.0 / 3.0, 0.4274802335403372, 0.0, -1.0},
        {2, 0.0866403, 1.0 / 3.0, 0.4274802335403372, 0.0, -1.0},
        {3, 0.0866403, 1.0 / 3.0, 0.4274802335403372, 0.0, -1.0},
        {4, 0.0866403, 1.0 / 3.0, 0.4274802335403372, 0.0, -1.0},
        {5, 0.0777961, 0.3074013, 0.4572355289213821, 0.4142136, -2.4142136},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_NEAR(qx_cubicext.omegab(r.code), r.omegab, 5e-8);
        EXPECT_NEAR(qx_cubicext.zcrit(r.code), r.zcrit, 5e-8);
        EXPECT_NEAR(qx_cubicext.omegaa(r.code), r.omegaa, 1e-15);
        EXPECT_NEAR(qx_cubicext.m1(r.code), r.m1, 5e-8);
        EXPECT_NEAR(qx_cubicext.m2(r.code), r.m2, 5e-8);
        // The roots of u^2 + (1 + delta) u - delta.
        const double d = qx_cubicext.delta(r.code);
        EXPECT_NEAR(qx_cubicext.m1(r.code) + qx_cubicext.m2(r.code), -(1.0 + d), 1e-15);
        EXPECT_NEAR(qx_cubicext.m1(r.code) * qx_cubicext.m2(r.code), -d, 1e-15);
    }
    // Literature closed forms: SRK Omega-a = 1/(9 (2^(1/3) - 1)), Omega-b = (2^(1/3) - 1)/3.
    EXPECT_NEAR(qx_cubicext.omegaa(1), 1.0 / (9.0 * (std::cbrt(2.0) - 1.0)), 1e-14);
    EXPECT_NEAR(qx_cubicext.omegab(1), (std::cbrt(2.0) - 1.0) / 3.0, 1e-14);
}

class Traced : public qxtest::InTempDir {};

TEST_F(Traced, InitTracesEachCodeWithItsIterationCount) {
    quiet();
    int one = 1;
    qx_print(&one);
    const std::string ids = "C3";
    int n = 1;
    qx_init(ids.data(), 2, &n);
    qx::io::flush(qx::UNIT_LOG);
    std::string log;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) log = qxtest::slurp(e.path());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("\n \"CB_init\" performing"), std::string::npos);
    for (int c = 1; c <= 5; ++c)
        EXPECT_NE(log.find(" \"CB_CONST\" finished for code =   " + std::to_string(c)),
                  std::string::npos);
    EXPECT_NE(log.find(" \"zcrit\" determined to    0.33333 after  4 iterations"),
              std::string::npos);
    EXPECT_NE(log.find(" \"zcrit\" determined to    0.30740 after  4 iterations"),
              std::string::npos);
    EXPECT_NE(log.find(" \"omegaa\" :    0.45724 \"omegab\" :    0.07780"), std::string::npos);
}

TEST_F(Traced, WorkingTracesOfTheMostDetailedLevel) {
    quiet();
    int four = 4, n = 2;
    qx_print(&four);
    qx_init("C1 C3", 5, &n);
    const int* col = column(5);
    const Comp x = comp({0.3, 0.7}), y = comp({0.9, 0.1});
    for (int mode : {1, 2, 3}) {
        gunder(mode);
        kvalue(250.0, 1e6, x, y, col);
        single(cb_enthalpy, 250.0, 1e6, x, 1, col);
        intenergy(250.0, 0.1, x, col);
        double out[5];
        cb_pseudo(x.data(), &out[0], &out[1], &out[2], &out[3], &out[4], col);
    }
    qx::io::flush(qx::UNIT_LOG);
    std::string log;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) log = qxtest::slurp(e.path());
    for (const char* line : {"          \"CB_mix\"  performed PR      \n",
                             " \"CB_Zfac\" performed for \"phase\"   1, zfac = ",
                             " \"nextrm\" =   2, \"nzfac\" =   3,\"extrm\" =   0\n",
                             " PhiL(1)      ", " PhiV(2)      ", "Hres = ", "DT_dfdt",
                             " cb_cubic: ITER: ", "TPC SOLVED IN PSEUDOPROP,  ", "FFVV ",
                             " AIJ(1,2)=", " Diskr: "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(EquationConstants, CodeOutsideTheTableIsRefused) {
    load("C3", 1);
    const int bad = 6;
    cb_const(&bad);
    EXPECT_EQ(qx_errstat(), 1);
}

// ---- Mixing rule -----------------------------------------------------------------------

// The published slope constants of the Soave alpha, m = c1 + c2 w - c3 w^2, and delta:
// SRK (Soave, Chem. Eng. Sci. 27 (1972) 1197), its variant (Graboski and Daubert, Ind.
// Eng. Chem. Process Des. Dev. 17 (1978) 443), Peng-Robinson (Ind. Eng. Chem. Fundam. 15
// (1976) 59).
struct Published {
    double c1, c2, c3, delta;
};
Published published(int code) {
    switch (code) {
    case 1: return {0.480, 1.574, 0.176, 0.0};
    case 2: return {0.48508, 1.55171, 0.15613, 0.0};
    default: return {0.37464, 1.54226, 0.26992, 1.0};
    }
}

// Omega-a and Omega-b of the cubic Z^3 + (d B - 1) Z^2 + (A - (1 + d) B - (1 + 2d) B^2) Z
// + d (B^2 + B^3) - A B at its critical point, where it has a triple root Zc:
// 3 Zc = 1 - d B, 3 Zc^2 = A - (1 + d) B - (1 + 2d) B^2, Zc^3 = A B - d (B^2 + B^3); solved
// for B by bisection (SRK: B = (2^(1/3) - 1)/3, A = 1/(9 (2^(1/3) - 1))).
std::pair<double, double> omegas(double d) {
    auto a_of = [d](double b) {
        const double zc = (1.0 - d * b) / 3.0;
        return 3.0 * zc * zc + (1.0 + d) * b + (1.0 + 2.0 * d) * b * b;
    };
    auto g = [&](double b) {
        const double zc = (1.0 - d * b) / 3.0;
        return a_of(b) * b - d * (b * b + b * b * b) - zc * zc * zc;
    };
    double lo = 1e-3, hi = 0.3;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) < 0.0 ? lo : hi) = mid;
    }
    const double b = 0.5 * (lo + hi);
    return {a_of(b), b};
}

// Soave alpha of component i with the published constants, and a_i (Pa m6/kmol2).
double a_pure(int code, int i, double t) {
    const auto& g = qx::gd_gendat;
    const double w = g.gd_acf(i);
    const Published c = published(code);
    const double m = c.c1 + c.c2 * w - c.c3 * w * w;
    const double alpha = std::pow(1.0 + m * (1.0 - std::sqrt(t / g.gd_tc(i))), 2);
    return omegas(c.delta).first * std::pow(R * g.gd_tc(i), 2) / g.gd_pc(i) * alpha;
}

// k_ij of the pair in the MixData slice of the column's row (kind 1 only).
double kij(const int* col, int i, int j) {
    const auto& mm = qx::qx_mm;
    const auto& md = qx::qx_md;
    for (int l = mm.mm_data(col[0]); l < mm.mm_data(col[0]) + mm.mm_ndata(col[0]); ++l)
        if (md.md_set(l) == 1 &&
            ((md.md_i(l) == i && md.md_j(l) == j) || (md.md_i(l) == j && md.md_j(l) == i)))
            return md.md_const(l);
    return 0.0;
}

// The block's mixture parameters after cb_mix at (t, p, x) against the one-fluid sums formed
// here from the published constants and the binary constants of the column's row, over the
// active range; the temperature derivative of a against a central difference of those sums.
void expect_one_fluid(int code, const int* col, const Comp& x, double t, double p) {
    const int lo = qx_flag.low, hi = qx_flag.high;
    const auto& g = qx::gd_gendat;
    auto a_ij = [&](int i, int j, double tt) {
        return std::sqrt(a_pure(code, i, tt) * a_pure(code, j, tt)) *
               (1.0 - (i == j ? 0.0 : kij(col, i, j)));
    };
    auto a_mix = [&](double tt) {
        double a = 0.0;
        for (int i = lo; i <= hi; ++i)
            for (int j = lo; j <= hi; ++j) a += x[i - 1] * x[j - 1] * a_ij(i, j, tt);
        return a;
    };
    double b = 0.0;
    for (int i = lo; i <= hi; ++i) {
        double ai = 0.0;
        for (int j = lo; j <= hi; ++j) {
            const double aij = a_ij(i, j, t);
            ai += 2.0 * x[j - 1] * aij;
            EXPECT_NEAR(qx_cubicext.aij(i, j), 2.0 * aij, 1e-10 * aij) << i << "," << j;
            EXPECT_EQ(qx_cubicext.aij(i, j), qx_cubicext.aij(j, i));
        }
        EXPECT_NEAR(qx_cubicext.ai(i), ai, 1e-10 * ai) << i;
        const double bi = omegas(published(code).delta).second * R * g.gd_tc(i) / g.gd_pc(i);
        EXPECT_NEAR(qx_cubicext.bi(i), bi, 1e-14) << i;
        b += x[i - 1] * bi;
    }
    const double a = a_mix(t), dt = 1e-3;
    EXPECT_NEAR(qx_cubicext.suma, a, 1e-10 * a);
    EXPECT_NEAR(qx_cubicext.at, (a_mix(t + dt) - a_mix(t - dt)) / (2.0 * dt),
                1e-6 * std::abs(qx_cubicext.at));
    EXPECT_NEAR(qx_cubicext.sumb, b, 1e-15);
    EXPECT_NEAR(qx_cubicext.biga, a * p / std::pow(R * t, 2), 1e-12);
    EXPECT_NEAR(qx_cubicext.bigb, b * p / (R * t), 1e-12);
}

TEST(MixingRule, OneFluidSumsWithBinaryConstants) {
    load("C1 C3 CO2", 3);
    const Comp x = comp({0.5, 0.3, 0.2});
    const double t = 280.0, p = 3e6;
    for (int code : {1, 2, 5}) {
        SCOPED_TRACE(code);
        const int* col = column(code);
        ASSERT_NE(kij(col, 1, 3), 0.0);
        cb_mix(&t, &p, x.data(), col);
        ASSERT_EQ(qx_errstat(), 0);
        expect_one_fluid(code, col, x, t, p);
    }
}

// The mixing rule keeps the terms that do not depend on the composition from one
// evaluation to the next. Every change of what they come from shows in the next evaluation
// at the same temperature, as the one-fluid sums of the constants as they stand then.
TEST(MixingRule, KeptTermsFollowEveryChangeOfWhatTheyComeFrom) {
    const Comp x = comp({0.5, 0.3, 0.2});
    const double t0 = 280.0, p = 3e6;
    // The first binary constant of kind 1 in the slice of the row selected for property 1.
    auto first_pair = [] {
        const int row = qx::qx_ms.ms_methsel(1, 1);
        const int first = qx::qx_mm.mm_data(row), n = qx::qx_mm.mm_ndata(row);
        for (int l = first; l < first + n; ++l) {
            if (qx::qx_md.md_set(l) == 1) return l;
        }
        return 0;
    };
    struct Event {
        const char* what;
        int code;  // selected afterwards
        double t;  // of the next evaluation
        std::function<void()> change;
    };
    auto& g = qx::gd_gendat;
    const Event events[] = {
        {"nothing", 5, t0, [] {}},
        {"another temperature", 5, 300.0, [] {}},
        {"qxlib_modify_kij", 5, t0, [] { const double f = 2.0; qxlib_modify_kij(&f); }},
        {"qxlib_reset_kij", 5, t0, [] { qxlib_reset_kij(); }},
        {"a binary constant written in place", 5, t0,
         [&] { qx::qx_md.md_const(first_pair()) = 0.1; }},
        {"a binary constant's kind written in place", 5, t0,
         [&] { qx::qx_md.md_set(first_pair()) = 2; }},
        {"a binary constant's pair written in place", 5, t0,
         [&] { qx::qx_md.md_j(first_pair()) = 4; }},  // a position outside the mixture
        {"the row's binary constants cut off in place", 5, t0,
         [] { qx::qx_mm.mm_ndata(qx::qx_ms.ms_methsel(1, 1)) = 0; }},
        {"Tc written in place", 5, t0, [&] { g.gd_tc(2) += 5.0; }},
        {"Pc written in place", 5, t0, [&] { g.gd_pc(3) *= 1.05; }},
        {"acentric factor written in place", 5, t0, [&] { g.gd_acf(1) += 0.02; }},
        {"a new load", 5, t0, [] { load("C1 CO2 C3", 3); column(5); }},
        {"a new selection", 1, t0, [] { column(1); }},
        {"another active range", 5, t0, [] { int lo = 1, hi = 2; qx_lowhigh(&lo, &hi); }},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        load("C1 C3 CO2", 3);
        const int* col = column(5);
        cb_mix(&t0, &p, x.data(), col);  // the terms are kept from here
        const double before = qx_cubicext.suma;
        e.change();
        cb_mix(&e.t, &p, x.data(), col);
        ASSERT_EQ(qx_errstat(), 0);
        expect_one_fluid(e.code, col, x, e.t, p);
        if (std::string(e.what) != "nothing") {
            EXPECT_NE(qx_cubicext.suma, before);
        }
    }
}

TEST(MixingRule, AtTheCriticalTemperatureAlphaIsOne) {
    load("C3", 1);
    const Comp x = comp({1.0});
    const double tc = qx::gd_gendat.gd_tc(1), pc = qx::gd_gendat.gd_pc(1), zero = 0.0;
    for (int code : {1, 2, 5}) {
        cb_mix(&tc, &zero, x.data(), column(code));
        EXPECT_NEAR(qx_cubicext.suma, qx_cubicext.omegaa(code) * std::pow(R * tc, 2) / pc,
                    1e-9 * qx_cubicext.suma);
        // Pressure 0: A = B = 0 while a, b and the derivatives are formed.
        EXPECT_EQ(qx_cubicext.biga, 0.0);
        EXPECT_EQ(qx_cubicext.bigb, 0.0);
        EXPECT_LT(qx_cubicext.at, 0.0);
    }
}

TEST(MixingRule, ConstantsOfAnotherKindOrOutsideTheRangeAreSkipped) {
    load("C1 C3 CO2", 3);
    const int* col = column(5);
    const Comp x = comp({0.5, 0.3, 0.2});
    const double t = 280.0, p = 3e6;
    const auto suma_now = [&] {
        cb_mix(&t, &p, x.data(), col);
        return qx_cubicext.suma;
    };
    const double with_all = suma_now();
    // Without any binary constant.
    double ideal = 0.0;
    for (int i = 1; i <= 3; ++i) ideal += x[i - 1] * std::sqrt(a_pure(5, i, t));
    ideal *= ideal;
    auto& md = qx::qx_md;
    const int first = qx::qx_mm.mm_data(col[0]), count = qx::qx_mm.mm_ndata(col[0]);
    for (int l = first; l < first + count; ++l) md.md_set(l) = 2;
    EXPECT_NEAR(suma_now(), ideal, 1e-12 * ideal);
    for (int l = first; l < first + count; ++l) md.md_set(l) = 1;
    EXPECT_EQ(suma_now(), with_all);
    // Active range 1..2: only the C1/C3 constant acts.
    int one = 1, two = 2;
    qx_lowhigh(&one, &two);
    const double a12 = std::sqrt(a_pure(5, 1, t) * a_pure(5, 2, t)) * (1.0 - kij(col, 1, 2));
    const double expect = 0.25 * a_pure(5, 1, t) + 0.09 * a_pure(5, 2, t) + 2 * 0.15 * a12;
    EXPECT_NEAR(suma_now(), expect, 1e-12 * expect);
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(MixingRule, CovolumeNotPositiveIsReported) {
    load("C1 C3", 2);
    const int* col = column(1);
    const Comp x{};
    const double t = 280.0, p = 1e6;
    cb_mix(&t, &p, x.data(), col);
    EXPECT_EQ(qx_errstat(), 10);
    EXPECT_EQ(qx_cubicext.sumb, 0.0);
    EXPECT_EQ(qx_cubicext.biga, 0.0);
    EXPECT_EQ(qx_cubicext.bigb, 0.0);
}

// ---- Codes without an alpha function or without constants -------------------------------

TEST(RefusedCodes, MixingRuleKeepsTheBlockAndEntriesLeaveResultsUntouched) {
    load("C1 C3", 2);
    const int* col = column(1);
    const int row = col[0];
    const Comp z = comp({0.6, 0.4});
    const double t = 250.0, p = 2e6;
    zroot(t, p, z, 2, col);  // a valid state in the block
    for (int code : {3, 4, 22, 0}) {
        SCOPED_TRACE(code);
        qx::qx_mm.mm_methno(row) = code;
        qx::QxCubicext before = qx_cubicext;
        const double t2 = 300.0, p2 = 5e6;
        qx_reseterrstat();
        cb_mix(&t2, &p2, z.data(), col);
        EXPECT_EQ(qx_errstat(), 10);
        EXPECT_EQ(std::memcmp(&before, &qx_cubicext, sizeof before), 0);
        if (code == 3 || code == 4) continue;  // their constants exist: evaluations run on
                                               // the state the previous call left
        // No per-code constants: every entry reports and leaves its outputs as they were.
        qx_reseterrstat();
        for (SinglePhase f : {cb_zfac, cb_enthalpy, cb_entropy, cb_gres}) {
            const auto res = single(f, t2, p2, z, 2, col);
            for (double r : res) EXPECT_EQ(r, SENTINEL);
        }
        const auto phi = fug(t2, p2, z, 2, col);
        for (double r : phi) EXPECT_EQ(r, SENTINEL);
        const auto k = kvalue(t2, p2, z, z, col);
        for (double r : k) EXPECT_EQ(r, SENTINEL);
        for (double r : intenergy(t2, 0.1, z, col)) EXPECT_EQ(r, SENTINEL);
        double out[5] = {SENTINEL, SENTINEL, SENTINEL, SENTINEL, SENTINEL};
        cb_pseudo(z.data(), &out[0], &out[1], &out[2], &out[3], &out[4], col);
        for (double r : out) EXPECT_EQ(r, SENTINEL);
        cb_p(&t2, &t2, &out[0], &out[1], &out[2], col);
        for (double r : out) EXPECT_EQ(r, SENTINEL);
        EXPECT_EQ(cb_gunderfunc(&t2, &p2, &t2, col), 0.0);
        EXPECT_EQ(qx_errstat(), 10);
    }
    qx::qx_mm.mm_methno(row) = 1;
}

TEST(RefusedCodes, IllegalPhaseLeavesResultUntouched) {
    load("C1 C3", 2);
    const int* col = column(5);
    const Comp z = comp({0.6, 0.4});
    for (int phase : {0, 3}) {
        for (SinglePhase f : {cb_zfac, cb_enthalpy, cb_entropy, cb_gres}) {
            qx_reseterrstat();
            const auto res = single(f, 250.0, 2e6, z, phase, col);
            EXPECT_EQ(qx_errstat(), 10);
            for (double r : res) EXPECT_EQ(r, SENTINEL);
        }
        // The fugacity call right after a refused evaluation writes nothing.
        const auto phi = fug(250.0, 2e6, z, phase, col);
        for (double r : phi) EXPECT_EQ(r, SENTINEL);
    }
}

// ---- Roots and root selection ------------------------------------------------------------

// The cubic in Z of the latest evaluation, its slope and curvature.
struct Cubic {
    double pp, qq, rr;
    explicit Cubic(int code) {
        const double A = qx_cubicext.biga, B = qx_cubicext.bigb, d = qx_cubicext.delta(code);
        pp = d * B - 1.0;
        qq = A - (1.0 + d) * B - (1.0 + 2.0 * d) * B * B;
        rr = d * (B * B + B * B * B) - A * B;
    }
    double f(double z) const { return ((z + pp) * z + qq) * z + rr; }
    double fd(double z) const { return (3.0 * z + 2.0 * pp) * z + qq; }
    double fdd(double z) const { return 6.0 * z + 2.0 * pp; }
};

TEST(Roots, CoefficientsReduceForEachDelta) {
    load("C3", 1);
    const Comp z = comp({1.0});
    const double t = 300.0, p = 1e6;
    for (int code : {1, 5}) {
        zroot(t, p, z, 2, column(code));
        const double A = qx_cubicext.biga, B = qx_cubicext.bigb;
        const Cubic c(code);
        if (code == 1) {
            EXPECT_EQ(c.pp, -1.0);
            EXPECT_NEAR(c.qq, A - B - B * B, 1e-15);
            EXPECT_NEAR(c.rr, -A * B, 1e-15);
        } else {
            EXPECT_NEAR(c.pp, B - 1.0, 1e-15);
            EXPECT_NEAR(c.qq, A - 2 * B - 3 * B * B, 1e-15);
            EXPECT_NEAR(c.rr, B * B + B * B * B - A * B, 1e-15);
        }
    }
}

TEST(Roots, SelectionByModePhaseAndNumberOfRoots) {
    load("C3", 1);
    const int* col = column(5);
    const Comp z = comp({1.0});
    // a root, the cubic's local maximum / minimum, or the floor 1.001 B of a pseudo-root
    enum Kind { Root, Maximum, Minimum, Floor };
    struct Case {
        const char* what; double t, p; int mode, phase, nzfac, nextrm, extrm; Kind kind;
        double zexpect;  // 0: not pinned
    };
    // Propane, Peng-Robinson. 273.15 K, 4.737e5 Pa lies near saturation (three roots,
    // Z_L = 0.01644, Z_V = 0.8933); above it the liquid has the lower Gibbs energy, below
    // it the vapour. 1.6e6 Pa: compressed liquid, one small root (and two extrema); 360 K,
    // 1e6 Pa: one large root; 5e7 Pa: no extrema. At 500 K and 1e6 Pa the local
    // maximum lies below B: a liquid pseudo-root takes the floor 1.001 B.
    const Case cases[] = {
        {"3 roots, mode 1, liquid", 273.15, 4.737e5, 1, 1, 3, 2, 0, Root, 0.016445},
        {"3 roots, mode 1, vapour", 273.15, 4.737e5, 1, 2, 3, 2, 0, Root, 0.89330},
        {"3 roots, mode 2, liquid", 273.15, 4.737e5, 2, 1, 3, 2, 0, Root, 0.016445},
        {"3 roots, mode 2, vapour", 273.15, 4.737e5, 2, 2, 3, 2, 0, Root, 0.89330},
        {"3 roots, mode 3, liquid wins (liq)", 273.15, 5.5e5, 3, 1, 3, 2, 0, Root, 0.0},
        {"3 roots, mode 3, liquid wins (vap)", 273.15, 5.5e5, 3, 2, 3, 2, 0, Root, 0.0},
        {"3 roots, mode 3, vapour wins (liq)", 273.15, 4.0e5, 3, 1, 3, 2, 0, Root, 0.0},
        {"3 roots, mode 3, vapour wins (vap)", 273.15, 4.0e5, 3, 2, 3, 2, 0, Root, 0.0},
        {"1 small root, mode 1, vapour", 273.15, 1.6e6, 1, 2, 1, 2, 0, Root, 0.0},
        {"1 small root, mode 3, vapour", 273.15, 1.6e6, 3, 2, 1, 2, 0, Root, 0.0},
        {"1 small root, mode 2, vapour", 273.15, 1.6e6, 2, 2, 1, 2, 1, Minimum, 0.0},
        {"1 small root, mode 2, liquid", 273.15, 1.6e6, 2, 1, 1, 2, 0, Root, 0.0},
        {"1 large root, mode 1, liquid", 360.0, 1e6, 1, 1, 1, 2, 0, Root, 0.0},
        {"1 large root, mode 2, liquid", 360.0, 1e6, 2, 1, 1, 2, 1, Maximum, 0.0},
        {"1 large root, mode 2, vapour", 360.0, 1e6, 2, 2, 1, 2, 0, Root, 0.0},
        {"1 large root, maximum below B, mode 2, liquid", 500.0, 1e6, 2, 1, 1, 2, 1, Floor, 0.0},
        {"no extrema, mode 2, liquid", 273.15, 5e7, 2, 1, 1, 0, 0, Root, 0.0},
        {"no extrema, mode 2, vapour", 273.15, 5e7, 2, 2, 1, 0, 0, Root, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gunder(c.mode);
        qx_flag.extrm(c.phase) = 7;
        const double zz = zroot(c.t, c.p, z, c.phase, col);
        const Cubic cub(5);
        const double B = qx_cubicext.bigb;
        EXPECT_EQ(qx_flag.nzfac(c.phase), c.nzfac);
        EXPECT_EQ(qx_flag.nextrm(c.phase), c.nextrm);
        EXPECT_EQ(qx_flag.extrm(c.phase), c.extrm);
        EXPECT_GT(zz, B);
        if (c.kind == Root) {
            EXPECT_NEAR(cub.f(zz), 0.0, 1e-12);
            EXPECT_GT(cub.fd(zz), 0.0);  // never the middle (unstable) root
        } else if (c.kind == Floor) {
            EXPECT_DOUBLE_EQ(zz, 1.001 * B);
            EXPECT_GT(std::abs(cub.f(zz)), 1e-6);
        } else {
            EXPECT_NEAR(cub.fd(zz), 0.0, 1e-12);  // the extremum, not a root
            EXPECT_GT(std::abs(cub.f(zz)), 1e-6);
            EXPECT_EQ(cub.fdd(zz) > 0.0, c.kind == Minimum);
        }
        if (c.zexpect > 0.0) {
            EXPECT_NEAR(zz, c.zexpect, 5e-5 * c.zexpect);
        }
    }
    // Mode 3 gives both phases the root of lower residual Gibbs energy; the other phase's
    // own root (mode 1) has the higher one.
    for (double p : {5.5e5, 4.0e5}) {
        gunder(1);
        const double zl = zroot(273.15, p, z, 1, col), zv = zroot(273.15, p, z, 2, col);
        const double gl = single(cb_gres, 273.15, p, z, 1, col)[0];
        const double gv = single(cb_gres, 273.15, p, z, 2, col)[0];
        gunder(3);
        const double z3 = zroot(273.15, p, z, 1, col);
        EXPECT_EQ(z3, gl < gv ? zl : zv) << p;
        EXPECT_EQ(z3, zroot(273.15, p, z, 2, col)) << p;
        EXPECT_EQ(p > 4.74e5, gl < gv) << p;
    }
}

TEST(Roots, PressureAtTheRootReproducesTheRequest) {
    load("C1 C3 CO2", 3);
    const Comp z = comp({0.5, 0.3, 0.2});
    struct State { double t, p; int phase; };
    for (int code : {1, 2, 5}) {
        const int* col = column(code);
        for (State s : {State{250.0, 3e6, 1}, State{250.0, 3e6, 2}, State{320.0, 8e6, 2},
                        State{200.0, 1e5, 1}, State{400.0, 5e7, 1}}) {
            SCOPED_TRACE(code * 1000 + s.phase);
            const double zz = zroot(s.t, s.p, z, s.phase, col);
            const double pv = qx_cubicext.pv;
            const double v = zz * R * s.t / s.p;
            double p = 0, dpdv = 0, dpdt = 0;
            cb_p(&s.t, &v, &p, &dpdv, &dpdt, col);
            EXPECT_NEAR(p, s.p, 1e-8 * s.p);
            EXPECT_NEAR(dpdv, pv, 1e-10 * std::abs(pv));
            EXPECT_EQ(dpdt, qx_cubicext.at * qx_cubicext.pa + qx_cubicext.pt);
        }
    }
}

// Where the equation has no finite value the routines report it, never hand back an
// infinity or a NaN as a result: the pressure at v = b and at the pole of the attraction
// term (v = m1 b, m2 b), the residual Gibbs energy before any mixture parameters exist.
TEST(Roots, NoFiniteValueIsReportedNotReturned) {
    load("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    for (int code : {1, 2, 5}) {
        SCOPED_TRACE(code);
        const int* col = column(code);
        const double t = 250.0, p0 = 0.0;
        cb_mix(&t, &p0, z.data(), col);
        const double b = qx_cubicext.sumb;
        for (double v : {b, qx_cubicext.m1(code) * b, qx_cubicext.m2(code) * b}) {
            if (v == 0.0) continue;  // SRK's m1 = 0: no pole at a volume
            double p = SENTINEL, dpdv = SENTINEL, dpdt = SENTINEL;
            qx_reseterrstat();
            cb_p(&t, &v, &p, &dpdv, &dpdt, col);
            EXPECT_EQ(qx_errstat(), 3) << v;
            EXPECT_EQ(qxtest::error_text(), "CB_p: No finite pressure at this molar volume");
            EXPECT_EQ(p, 0.0);
            EXPECT_EQ(dpdv, 0.0);
            EXPECT_EQ(dpdt, 0.0);
        }
    }
    // No mixture parameters yet: b = 0.
    qx_cubicext.suma = qx_cubicext.sumb = 0.0;
    const int* col = column(1);
    const double t = 300.0, p = 1e5, zf = 0.9;
    qx_reseterrstat();
    EXPECT_EQ(cb_gunderfunc(&t, &p, &zf, col), 0.0);
    EXPECT_EQ(qx_errstat(), 10);
}

TEST(Roots, RootIterationStatus) {
    // (Z - 1)(Z - 2)(Z - 3) = Z^3 - 6 Z^2 + 11 Z - 6.
    const double pp = -6.0, qq = 11.0, rr = -6.0;
    struct Case { double start, root; int ifail; };
    for (Case c : {Case{0.0, 1.0, 0}, Case{1.9, 2.0, 2}, Case{10.0, 3.0, 0}}) {
        double z = c.start;
        int ifail = -1;
        cb_cubic(&pp, &qq, &rr, &z, &ifail);
        EXPECT_NEAR(z, c.root, 1e-12) << c.start;
        EXPECT_EQ(ifail, c.ifail) << c.start;
    }
}

// ---- Derivatives against central differences ---------------------------------------------

// The routine whose outputs are checked.
enum class Routine { Zfac, Enthalpy, Entropy, Gres, LnPhi, LnK, IntEnergy };
// The variable: temperature, pressure (or molar volume for the internal energy), the amount
// of component j (of the liquid for K-values), the amount of component j of the vapour.
enum class Var { T, P, N, NV };

struct Fixture {
    double t, p;
    Comp x, y;  // phase composition; y the vapour composition of the K-values
    int phase;
    const int* col;
};

SinglePhase single_of(Routine r) {
    switch (r) {
    case Routine::Zfac: return cb_zfac;
    case Routine::Enthalpy: return cb_enthalpy;
    case Routine::Entropy: return cb_entropy;
    default: return cb_gres;
    }
}
bool extensive(Routine r) {
    return r == Routine::Enthalpy || r == Routine::Entropy || r == Routine::Gres;
}

// Value of the routine's output for component i at the state (v used for the internal
// energy in place of p).
double value(Routine r, const Fixture& s, int i) {
    switch (r) {
    case Routine::LnPhi: return std::log(fug(s.t, s.p, s.x, s.phase, s.col, 0, 0, 0)[i - 1]);
    case Routine::LnK: return std::log(kvalue(s.t, s.p, s.x, s.y, s.col, 0, 0, 0, 0)[i - 1]);
    case Routine::IntEnergy: return intenergy(s.t, s.p, s.x, s.col)[0];
    default: return single(single_of(r), s.t, s.p, s.x, s.phase, s.col, 0, 0, 0)[0];
    }
}

// The analytic derivative the routine returns.
double analytic(Routine r, const Fixture& s, Var v, int i, int j) {
    const int nc = qx::gd_gendat.gd_nc;
    switch (r) {
    case Routine::LnPhi: {
        const auto res = fug(s.t, s.p, s.x, s.phase, s.col);
        return v == Var::T ? res[nc + i - 1] : v == Var::P ? res[2 * nc + i - 1]
                                                           : res[(j + 2) * nc + i - 1];
    }
    case Routine::LnK: {
        const auto res = kvalue(s.t, s.p, s.x, s.y, s.col);
        return v == Var::T ? res[nc + i - 1]
               : v == Var::P ? res[2 * nc + i - 1]
               : v == Var::N ? res[(j + 2) * nc + i - 1]
                             : res[(nc + j + 2) * nc + i - 1];
    }
    case Routine::IntEnergy: return intenergy(s.t, s.p, s.x, s.col)[v == Var::T ? 1 : 2];
    default: {
        const auto res = single(single_of(r), s.t, s.p, s.x, s.phase, s.col);
        return v == Var::T ? res[1] : v == Var::P ? res[2] : res[2 + j];
    }
    }
}

// Central difference. For amounts: n = x + h e_j (total 1 at the base state), the routine
// sees x' = n/sum(n); an extensive output is multiplied by sum(n).
double numeric(Routine r, const Fixture& s, Var v, int i, int j, double step) {
    const auto at = [&](double sign) {
        Fixture f = s;
        double scale = 1.0;
        if (v == Var::T) {
            f.t = s.t * (1.0 + sign * step);
        } else if (v == Var::P) {
            f.p = s.p * (1.0 + sign * step);
        } else {
            Comp& c = v == Var::N ? f.x : f.y;
            c[j - 1] += sign * step;
            scale = 1.0 + sign * step;
            for (double& e : c) e /= scale;
        }
        return (extensive(r) ? scale : 1.0) * value(r, f, i);
    };
    const double h = v == Var::T ? s.t * step : v == Var::P ? s.p * step : step;
    return (at(1.0) - at(-1.0)) / (2.0 * h);
}

TEST(Derivatives, EveryAnalyticDerivativeAgainstACentralDifference) {
    load("C1 C3 CO2", 3);
    struct Row { Routine r; Var v; double step, tol; };
    // Relative steps in T and p (absolute for amounts, kmol); relative tolerance with an
    // absolute floor of 1e-5 of the output's scale (value over T or p, or the value).
    const Row rows[] = {
        {Routine::Zfac, Var::T, 1e-6, 1e-6},      {Routine::Zfac, Var::P, 1e-6, 1e-6},
        {Routine::Zfac, Var::N, 1e-6, 1e-6},      {Routine::Enthalpy, Var::T, 1e-6, 1e-6},
        {Routine::Enthalpy, Var::P, 1e-6, 1e-6},  {Routine::Enthalpy, Var::N, 1e-6, 1e-6},
        {Routine::Entropy, Var::T, 1e-6, 1e-6},   {Routine::Entropy, Var::P, 1e-6, 1e-6},
        {Routine::Entropy, Var::N, 1e-6, 1e-6},   {Routine::Gres, Var::T, 1e-6, 1e-6},
        {Routine::Gres, Var::P, 1e-6, 1e-6},      {Routine::Gres, Var::N, 1e-6, 1e-6},
        {Routine::LnPhi, Var::T, 1e-6, 1e-6},     {Routine::LnPhi, Var::P, 1e-6, 1e-6},
        {Routine::LnPhi, Var::N, 1e-6, 1e-6},     {Routine::LnK, Var::T, 1e-6, 1e-6},
        {Routine::LnK, Var::P, 1e-6, 1e-6},       {Routine::LnK, Var::N, 1e-6, 1e-6},
        {Routine::LnK, Var::NV, 1e-6, 1e-6},      {Routine::IntEnergy, Var::T, 1e-6, 1e-6},
        {Routine::IntEnergy, Var::P, 1e-6, 1e-6},
    };
    // Liquid and vapour of a methane/propane/CO2 mixture (all pairs with binary constants).
    const Comp liq = comp({0.2, 0.6, 0.2}), vap = comp({0.7, 0.1, 0.2});
    for (int code : {1, 2, 5}) {
        const int* col = column(code);
        std::vector<Fixture> states = {{250.0, 2e6, liq, vap, 1, col},
                                       {250.0, 2e6, vap, vap, 2, col},
                                       {320.0, 6e6, liq, vap, 2, col}};
        for (const Row& row : rows) {
            for (const Fixture& s0 : states) {
                Fixture s = s0;
                if (row.r == Routine::LnK && s.phase != 1) continue;
                if (row.r == Routine::IntEnergy) {  // at the molar volume of the root
                    if (s.phase != 1) continue;
                    s.p = zroot(s.t, s.p, s.x, s.phase, col) * R * s.t / s.p;
                }
                const int ni = (row.r == Routine::LnPhi || row.r == Routine::LnK) ? 3 : 1;
                const int nj = (row.v == Var::N || row.v == Var::NV) ? 3 : 1;
                for (int i = 1; i <= ni; ++i) {
                    for (int j = 1; j <= nj; ++j) {
                        SCOPED_TRACE(testing::Message()
                                     << "code " << code << " routine " << int(row.r) << " var "
                                     << int(row.v) << " T " << s.t << " phase " << s.phase
                                     << " i " << i << " j " << j);
                        const double an = analytic(row.r, s, row.v, i, j);
                        const double nu = numeric(row.r, s, row.v, i, j, row.step);
                        const double scale =
                            std::abs(value(row.r, s, i)) /
                            (row.v == Var::T ? s.t : row.v == Var::P ? s.p : 1.0);
                        EXPECT_LT(rel(an, nu, std::max(1e-5 * scale, 1e-12)), row.tol)
                            << an << " vs " << nu;
                    }
                }
            }
        }
    }
    EXPECT_EQ(qx_errstat(), 0);
}

// Partials of F and of the pressure, each against a central difference in the variable it
// is taken in (D = a and B' = b set in the block directly, so the other variables of F stay
// constant), and the mixture partials of the mixing rule against differences in T and in
// the amounts.
TEST(Derivatives, HelmholtzPressureAndMixturePartials) {
    load("C1 C3 CO2", 3);
    const Comp x = comp({0.5, 0.3, 0.2});
    using M = double qx::QxCubicext::*;
    enum V { D, Bc, T, Vol };
    struct Point { double a, b, t, v; };
    struct Row { const char* name; M d; M f; V var; };  // f null: the pressure of cb_p
    using Q = qx::QxCubicext;
    const Row rows[] = {
        {"ffa", &Q::ffa, &Q::ff, D},       {"ffb", &Q::ffb, &Q::ff, Bc},
        {"fft", &Q::fft, &Q::ff, T},       {"ffv", &Q::ffv, &Q::ff, Vol},
        {"ffab", &Q::ffab, &Q::ffa, Bc},   {"ffat", &Q::ffat, &Q::ffa, T},
        {"ffbb", &Q::ffbb, &Q::ffb, Bc},   {"ffbt", &Q::ffbt, &Q::ffb, T},
        {"fftt", &Q::fftt, &Q::fft, T},    {"ffvt", &Q::ffvt, &Q::ffv, T},
        {"ffva", &Q::ffva, &Q::ffv, D},    {"ffvv", &Q::ffvv, &Q::ffv, Vol},
        {"ffnb", &Q::ffnb, &Q::ffn, Bc},   {"pa", &Q::pa, nullptr, D},
        {"pb", &Q::pb, nullptr, Bc},       {"pt", &Q::pt, nullptr, T},
        {"pv", &Q::pv, nullptr, Vol},
    };
    for (int code : {1, 2, 5}) {
        const int* col = column(code);
        for (int phase : {1, 2}) {
            const double t0 = 260.0, p0 = 2e6;
            const double z0 = zroot(t0, p0, x, phase, col);
            const Point q0{qx_cubicext.suma, qx_cubicext.sumb, t0, z0 * R * t0 / p0};
            const auto eval = [&](const Point& q, M m) {
                qx_cubicext.suma = q.a;
                qx_cubicext.sumb = q.b;
                qx_cubicext.at = 0.0;
                double t = q.t, v = q.v;
                if (m == nullptr) {
                    double p, dpdv, dpdt;
                    cb_p(&t, &v, &p, &dpdv, &dpdt, col);
                    return p;
                }
                cb_deriv_v(&t, &v, col);
                return qx_cubicext.*m;
            };
            // n = 1 kmol, B' = b and D = a: the pressure from F is R T (1/v - dF/dV).
            eval(q0, &Q::ff);
            EXPECT_NEAR(R * t0 * (1.0 / q0.v - qx_cubicext.ffv), p0, 1e-7 * p0);
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << "code " << code << " phase " << phase << " "
                                                << r.name);
                const double an = eval(q0, r.d);
                Point up = q0, dn = q0;
                double& u = r.var == D ? up.a : r.var == Bc ? up.b : r.var == T ? up.t : up.v;
                double& w = r.var == D ? dn.a : r.var == Bc ? dn.b : r.var == T ? dn.t : dn.v;
                const double h = 1e-6 * u;
                u += h;
                w -= h;
                const double nu = (eval(up, r.f) - eval(dn, r.f)) / (2.0 * h);
                EXPECT_LT(rel(an, nu, 1e-12), 2e-6) << an << " vs " << nu;
            }
        }
        // Mixture partials of the mixing rule.
        const double t0 = 260.0, p0 = 2e6;
        const auto mixed = [&](double t, const Comp& c) { cb_mix(&t, &p0, c.data(), col); };
        mixed(t0, x);
        const qx::QxCubicext base = qx_cubicext;
        const double h = 1e-6 * t0;
        mixed(t0 + h, x);
        const qx::QxCubicext up = qx_cubicext;
        mixed(t0 - h, x);
        const qx::QxCubicext dn = qx_cubicext;
        EXPECT_LT(rel(base.at, (up.suma - dn.suma) / (2 * h)), 1e-7);
        EXPECT_LT(rel(base.att, (up.at - dn.at) / (2 * h)), 1e-6);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_LT(rel(base.ait(i), (up.ai(i) - dn.ai(i)) / (2 * h)), 1e-7) << i;
            // Amounts n = x + s e_j: D = n^2 a, ai(i) = n x' terms, B' = n b.
            for (int j = 1; j <= 3; ++j) {
                const double s = 1e-6;
                const auto amounts = [&](double sign, double& ntot) {
                    Comp c = x;
                    c[j - 1] += sign * s;
                    ntot = 1.0 + sign * s;
                    for (double& e : c) e /= ntot;
                    mixed(t0, c);
                    return qx_cubicext;
                };
                double n1, n2;
                const auto kp = amounts(1.0, n1);
                const auto km = amounts(-1.0, n2);
                if (i == 1) {
                    EXPECT_LT(rel(base.ai(j), (n1 * n1 * kp.suma - n2 * n2 * km.suma) / (2 * s)),
                              1e-7);
                    EXPECT_LT(rel(base.bi(j), (n1 * kp.sumb - n2 * km.sumb) / (2 * s)), 1e-7);
                }
                EXPECT_LT(rel(base.aij(i, j), (n1 * kp.ai(i) - n2 * km.ai(i)) / (2 * s)), 1e-7)
                    << i << " " << j;
            }
        }
    }
}

// ---- Identities -------------------------------------------------------------------------

TEST(Identities, ResidualPropertiesAgreeWithEachOther) {
    load("C1 C3 CO2", 3);
    const Comp z = comp({0.3, 0.5, 0.2});
    for (int code : {1, 2, 5}) {
        const int* col = column(code);
        for (int phase : {1, 2}) {
            SCOPED_TRACE(code * 10 + phase);
            const double t = 260.0, p = 2.5e6, rt = R * t;
            const auto h = single(cb_enthalpy, t, p, z, phase, col);
            const auto s = single(cb_entropy, t, p, z, phase, col);
            const auto g = single(cb_gres, t, p, z, phase, col);
            const auto zr = single(cb_zfac, t, p, z, phase, col);
            const auto phi = fug(t, p, z, phase, col);
            const double zz = zr[0];
            // G = H - T S, with its T and p derivatives.
            EXPECT_NEAR(g[0], h[0] - t * s[0], 1e-9 * std::abs(h[0]));
            EXPECT_NEAR(g[1], h[1] - s[0] - t * s[1], 1e-9 * std::abs(h[1]));
            EXPECT_NEAR(g[2], h[2] - t * s[2], 1e-9 * std::abs(h[2]));
            // Residual volume: dG/dp = v - R T/p.
            EXPECT_NEAR(g[2], (zz - 1.0) * rt / p, 1e-12 * rt / p);
            // H_res = R T (Z - 1) - R T^2 dF/dT (block of the latest evaluation: phi's).
            const double dfdt = qx_cubicext.at * qx_cubicext.ffa + qx_cubicext.fft;
            EXPECT_NEAR(h[0], rt * (zz - 1.0) - rt * t * dfdt, 1e-9 * std::abs(h[0]));
            // Sums over the composition of the partial molar terms.
            double sh = 0, ss = 0, sg = 0, sz = 0, slnphi = 0;
            for (int i = 1; i <= 3; ++i) {
                const double zi = z[i - 1];
                sh += zi * h[2 + i];
                ss += zi * s[2 + i];
                sg += zi * g[2 + i];
                sz += zi * zr[2 + i];
                slnphi += zi * std::log(phi[i - 1]);
                EXPECT_NEAR(g[2 + i], rt * std::log(phi[i - 1]), 1e-9 * rt);
                EXPECT_NEAR(g[2 + i], h[2 + i] - t * s[2 + i], 1e-9 * std::abs(h[2 + i]));
                // Gibbs-Duhem: sum_k z_k n d ln phi_k/dn_j = 0.
                double gd = 0;
                for (int k = 1; k <= 3; ++k) gd += z[k - 1] * phi[(i + 2) * 3 + k - 1];
                EXPECT_NEAR(gd, 0.0, 1e-10);
                // Symmetry of n d ln phi_i/dn_j.
                for (int j = 1; j <= 3; ++j)
                    EXPECT_NEAR(phi[(j + 2) * 3 + i - 1], phi[(i + 2) * 3 + j - 1], 1e-10);
            }
            EXPECT_NEAR(sh, h[0], 1e-9 * std::abs(h[0]));
            EXPECT_NEAR(ss, s[0], 1e-9 * std::abs(s[0]));
            EXPECT_NEAR(sg, g[0], 1e-9 * std::abs(g[0]));
            EXPECT_NEAR(sz, 0.0, 1e-12);  // Z is intensive
            EXPECT_NEAR(slnphi, g[0] / rt, 1e-10);
            // The volume route: U_res at the root's volume is H_res - R T (Z - 1).
            const auto u = intenergy(t, zz * rt / p, z, col);
            EXPECT_NEAR(u[0], h[0] - rt * (zz - 1.0), 1e-8 * std::abs(h[0]));
            EXPECT_NEAR(u[1], h[1] + t * std::pow(qx_cubicext.at * qx_cubicext.pa +
                                                      qx_cubicext.pt, 2) / qx_cubicext.pv + R,
                        1e-8 * std::abs(u[1]));
        }
    }
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(Identities, DrawShiftsActOnlyWhileTheirDeviationIsNotZero) {
    load("C1 C3", 2);
    const int* col = column(1);
    const Comp z = comp({0.4, 0.6});
    const double t = 250.0, p = 2e6, rt = R * t;
    const auto h0 = single(cb_enthalpy, t, p, z, 1, col);
    const double v = zroot(t, p, z, 1, col) * rt / p;
    const auto u0 = intenergy(t, v, z, col);
    auto& d = qx::dt_draw;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double sig_dfdt, dfdt, sig_z, dz, sig_dhdt, dhdt; double dh, dcp, du, dcv; };
    const Case cases[] = {
        {0, 1e-3, 0, 0.01, 0, 50, 0, 0, 0, 0},                         // draws without deviation
        {1, 1e-3, 0, 0, 0, 0, -rt * t * 1e-3, 0, -rt * t * 1e-3, 0},  // dF/dT shift
        {0, 0, 2, 0.01, 0, 0, rt * 0.01, 0, 0, 0},                     // Z shift: H only
        {0, 0, 0, 0, 5, 50, 0, 50, 0, 50},                             // heat-capacity shift
        {nan, 1e-3, 0, 0, nan, 50, -rt * t * 1e-3, 50, -rt * t * 1e-3, 50},  // NaN counts
    };
    for (const Case& c : cases) {
        d.dt_sigma_dfdt = c.sig_dfdt;
        d.dt_dfdt = c.dfdt;
        d.dt_sigma_z = c.sig_z;
        d.dt_z = c.dz;
        d.dt_sigma_dhdt = c.sig_dhdt;
        d.dt_dhdt = c.dhdt;
        const auto h = single(cb_enthalpy, t, p, z, 1, col);
        const auto u = intenergy(t, v, z, col);
        EXPECT_NEAR(h[0] - h0[0], c.dh, 1e-6);
        EXPECT_NEAR(h[1] - h0[1], c.dcp, 1e-8);
        EXPECT_EQ(h[2], h0[2]);
        EXPECT_EQ(h[3], h0[3]);  // composition terms carry no shift
        EXPECT_NEAR(u[0] - u0[0], c.du, 1e-6);
        EXPECT_NEAR(u[1] - u0[1], c.dcv, 1e-8);
    }
}

// The draws act on the next evaluation at a state whose mixing-rule terms and liquid side
// are kept: the enthalpy moves by R T dZ - R T^2 d(dF/dT) of the enthalpy draw, the K-value
// of the drawn component by its percentage.
TEST(Identities, DrawsActOnTheNextEvaluationAtAKeptState) {
    load("C1 C3", 2);  // SRK, selected at loading, has draw rows for both
    const int* col = column(1);
    const Comp x = comp({0.4, 0.6}), y = comp({0.9, 0.1});
    const double t = 250.0, p = 2e6, rt = R * t;
    const auto kvl = [&] {
        std::vector<double> k(qx::NKVL, SENTINEL);
        int trivial = -1;
        const int zero = 0;
        qx_kvl(&t, &p, x.data(), y.data(), k.data(), &trivial, &zero, &zero, &zero, &zero);
        return k;
    };
    const auto h0 = single(cb_enthalpy, t, p, x, 1, col);
    const auto k0 = kvl();
    kvl();  // the liquid side is kept now
    qx_h_draw();
    const int one = 1;
    qx_k_draw(&one);
    ASSERT_EQ(qx_errstat(), 0);
    const auto& d = qx::dt_draw;
    ASSERT_NE(d.dt_sigma_dfdt, 0.0);
    ASSERT_NE(d.dt_dk(1), 0.0);
    const double dz = d.dt_sigma_z != 0.0 ? d.dt_z : 0.0;  // SRK's row draws no Z shift
    const auto h1 = single(cb_enthalpy, t, p, x, 1, col);
    const auto k1 = kvl();
    EXPECT_NEAR(h1[0] - h0[0], rt * dz - rt * t * d.dt_dfdt, 1e-9 * std::abs(h0[0]));
    EXPECT_NEAR(k1[0], k0[0] * (1.0 + d.dt_dk(1) / 100.0), 1e-14 * k0[0]);
    EXPECT_EQ(k1[1], k0[1]);  // no draw row of component 2 consumed: d.dt_dk(2) is 0
}

// ---- Pure-fluid saturation ---------------------------------------------------------------

// Pressure at which the K-value of pure propane is 1 (secant on ln K).
double saturation_pressure(double t, const int* col) {
    const Comp x = comp({1.0});
    double p0 = 4.0e5, p1 = 5.0e5;
    double f0 = std::log(kvalue(t, p0, x, x, col, 0, 0, 0, 0)[0]);
    double f1 = std::log(kvalue(t, p1, x, x, col, 0, 0, 0, 0)[0]);
    for (int it = 0; it < 50 && std::abs(p1 - p0) > 1e-6; ++it) {
        const double p2 = p1 - f1 * (p1 - p0) / (f1 - f0);
        p0 = p1;
        f0 = f1;
        p1 = p2;
        f1 = std::log(kvalue(t, p1, x, x, col, 0, 0, 0, 0)[0]);
    }
    return p1;
}

TEST(Saturation, PureFluidFugacitiesAreEqualWhereItsKValueIsOne) {
    load("C3", 1);
    gunder(1);
    const Comp x = comp({1.0});
    const double t = 273.15;
    // Propane at 273.15 K; the measured vapour pressure is 4.74e5 Pa (literature). The
    // equations' own values: PR 4.737e5, SRK 4.769e5, SRK variant 4.757e5 Pa (evaluated).
    struct Case { int code; double psat; };
    for (Case c : {Case{5, 4.737e5}, Case{1, 4.769e5}, Case{2, 4.757e5}}) {
        SCOPED_TRACE(c.code);
        const int* col = column(c.code);
        const double ps = saturation_pressure(t, col);
        EXPECT_NEAR(ps, c.psat, 1e-3 * c.psat);
        const auto phil = fug(t, ps, x, 1, col);
        const double zl = zroot(t, ps, x, 1, col);
        const auto phiv = fug(t, ps, x, 2, col);
        const double zv = zroot(t, ps, x, 2, col);
        EXPECT_GT(zv, 10.0 * zl);  // two distinct roots
        EXPECT_NEAR(phil[0], phiv[0], 1e-9 * phiv[0]);
        EXPECT_NEAR(single(cb_gres, t, ps, x, 1, col)[0], single(cb_gres, t, ps, x, 2, col)[0],
                    1e-6 * R * t);
    }
}

// ---- Pseudo-critical point ---------------------------------------------------------------

TEST(PseudoCritical, OneComponentGivesItsOwnCriticalPoint) {
    load("C1 C3 CO2", 3);
    const auto& g = qx::gd_gendat;
    for (int code : {1, 2, 5}) {
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(code * 10 + i);
            qx_lowhigh(&i, &i);
            Comp x{};
            x[i - 1] = 1.0;
            double tpc = 0, ppc = 0, acf = 0, zpc = 0, vpc = 0;
            cb_pseudo(x.data(), &tpc, &ppc, &acf, &zpc, &vpc, column(code));
            EXPECT_EQ(qx_errstat(), 0);
            EXPECT_NEAR(tpc, g.gd_tc(i), 1e-10 * g.gd_tc(i));
            EXPECT_NEAR(ppc, g.gd_pc(i), 1e-8 * g.gd_pc(i));
            EXPECT_EQ(acf, g.gd_acf(i));
            EXPECT_EQ(zpc, qx_cubicext.zcrit(code));
            EXPECT_NEAR(vpc, R * g.gd_tc(i) * zpc / g.gd_pc(i), 1e-10 * vpc);
        }
    }
}

TEST(PseudoCritical, MixtureMeetsTheCriticalRatioOfTheCode) {
    load("C1 C3 CO2", 3);
    const Comp x = comp({0.5, 0.3, 0.2});
    for (int code : {1, 5}) {
        const int* col = column(code);
        double tpc = 0, ppc = 0, acf = 0, zpc = 0, vpc = 0;
        cb_pseudo(x.data(), &tpc, &ppc, &acf, &zpc, &vpc, col);
        EXPECT_EQ(qx_errstat(), 0);
        cb_mix(&tpc, &ppc, x.data(), col);
        const double ratio = qx_cubicext.omegaa(code) / qx_cubicext.omegab(code);
        EXPECT_NEAR(qx_cubicext.suma, ratio * R * tpc * qx_cubicext.sumb,
                    1e-9 * qx_cubicext.suma);
        EXPECT_NEAR(acf, 0.5 * qx::gd_gendat.gd_acf(1) + 0.3 * qx::gd_gendat.gd_acf(2) +
                             0.2 * qx::gd_gendat.gd_acf(3), 1e-15);
        // The pressure is the equation's at (Tc, vc).
        double p, dpdv, dpdt;
        cb_p(&tpc, &vpc, &p, &dpdv, &dpdt, col);
        EXPECT_NEAR(p, ppc, 1e-9 * ppc);
    }
}

TEST(PseudoCritical, FailedIterationLeavesTheCriticalShapeUnwritten) {
    load("C1 C3", 2);
    const Comp x{};  // no amount: a = b = 0 at a Kay's-rule temperature of 0 K
    double tpc = SENTINEL, ppc = SENTINEL, acf = SENTINEL, zpc = SENTINEL, vpc = SENTINEL;
    cb_pseudo(x.data(), &tpc, &ppc, &acf, &zpc, &vpc, column(5));
    EXPECT_GT(qx_flag.nerr, 0);
    EXPECT_EQ(acf, SENTINEL);
    EXPECT_EQ(zpc, SENTINEL);
    EXPECT_EQ(vpc, SENTINEL);
    EXPECT_EQ(ppc, 0.0);  // the Kay's-rule mean
}

// ---- A mixture of two identical components equals the pure fluid -------------------------

TEST(IdenticalComponents, MixtureOfTwoCopiesEqualsThePureFluid) {
    load("C3 NC4", 2);
    auto& g = qx::gd_gendat;
    g.gd_tc(2) = g.gd_tc(1);
    g.gd_pc(2) = g.gd_pc(1);
    g.gd_acf(2) = g.gd_acf(1);
    const Comp mixz = comp({0.35, 0.65}), pure = comp({1.0});
    const double t = 280.0;
    for (int code : {1, 2, 5}) {
        const int* col = column(code);
        qx::qx_mm.mm_ndata(col[0]) = 0;  // no binary constant between the copies
        for (auto [p, phase] : {std::pair{3e5, 2}, std::pair{3e6, 1}}) {
            SCOPED_TRACE(code * 10 + phase);
            int one = 1, two = 2;
            qx_lowhigh(&one, &two);
            const auto zm = single(cb_zfac, t, p, mixz, phase, col);
            const auto hm = single(cb_enthalpy, t, p, mixz, phase, col);
            const auto sm = single(cb_entropy, t, p, mixz, phase, col);
            const auto fm = fug(t, p, mixz, phase, col);
            double pm[5];
            cb_pseudo(mixz.data(), &pm[0], &pm[1], &pm[2], &pm[3], &pm[4], col);
            qx_lowhigh(&one, &one);
            const auto zp = single(cb_zfac, t, p, pure, phase, col);
            const auto hp = single(cb_enthalpy, t, p, pure, phase, col);
            const auto sp = single(cb_entropy, t, p, pure, phase, col);
            const auto fp = fug(t, p, pure, phase, col);
            double pp[5];
            cb_pseudo(pure.data(), &pp[0], &pp[1], &pp[2], &pp[3], &pp[4], col);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(zm[k], zp[k], 1e-12 * std::abs(zp[k]) + 1e-300);
                EXPECT_NEAR(hm[k], hp[k], 1e-10 * std::abs(hp[k]));
                EXPECT_NEAR(sm[k], sp[k], 1e-10 * std::abs(sp[k]));
            }
            for (int i = 1; i <= 2; ++i) {
                EXPECT_NEAR(hm[2 + i], hp[0], 1e-10 * std::abs(hp[0]));  // partial = molar
                EXPECT_NEAR(fm[i - 1], fp[0], 1e-12 * fp[0]);
                EXPECT_NEAR(fm[2 + i - 1], fp[2], 1e-10 * std::abs(fp[2]));  // d/dT (nc 2)
                for (int j = 1; j <= 2; ++j) EXPECT_NEAR(fm[(j + 2) * 2 + i - 1], 0.0, 1e-10);
            }
            for (int k = 0; k < 5; ++k) EXPECT_NEAR(pm[k], pp[k], 1e-10 * std::abs(pp[k]));
        }
    }
}

// ---- Result layouts -----------------------------------------------------------------------

TEST(Layout, OnlyRequestedBlocksOfTheActiveRangeAreWritten) {
    load("C1 C3 CO2", 3);
    const int* col = column(5);
    int two = 2, three = 3;
    qx_lowhigh(&two, &three);
    const Comp z = comp({0.0, 0.7, 0.3}), y = comp({0.0, 0.2, 0.8});
    const double t = 260.0, p = 2e6;
    const int nc = 3;
    const auto written = [](const std::vector<double>& r, int k) { return r[k - 1] != SENTINEL; };
    // Single-phase entries: switches (0,0,0) value only; nz only 3+low..3+high.
    for (SinglePhase f : {cb_zfac, cb_enthalpy, cb_entropy, cb_gres}) {
        const auto r0 = single(f, t, p, z, 1, col, 0, 0, 0);
        for (int k = 1; k <= qx::NRES; ++k) EXPECT_EQ(written(r0, k), k == 1) << k;
        const auto r1 = single(f, t, p, z, 1, col, 1, 1, 1);
        for (int k = 1; k <= qx::NRES; ++k)
            EXPECT_EQ(written(r1, k), k <= 3 || k == 5 || k == 6) << k;
    }
    // Fugacity coefficients: value block only, then every block, of components 2..3.
    const auto active = [](int k) { return k >= 2 && k <= 3; };
    const auto f0 = fug(t, p, z, 1, col, 0, 0, 0);
    for (int k = 1; k <= qx::NFUG; ++k) EXPECT_EQ(written(f0, k), active(k)) << k;
    const auto f1 = fug(t, p, z, 1, col);
    for (int k = 1; k <= qx::NFUG; ++k) {
        const int blk = (k - 1) / nc, i = (k - 1) % nc + 1;  // block 0 values, 1 T, 2 p, j+2
        const bool expect = active(i) && (blk <= 2 || (blk <= nc + 2 && active(blk - 2)));
        EXPECT_EQ(written(f1, k), expect) << k;
    }
    // K-values: with nx = ny = 0 nothing beyond 3 nc; with ny the vapour block up to
    // (2nc+3) nc.
    const auto k0 = kvalue(t, p, z, y, col, 1, 1, 0, 0);
    for (int k = 1; k <= qx::NKVL; ++k) EXPECT_EQ(written(k0, k), k <= 3 * nc && active((k - 1) % nc + 1)) << k;
    const auto k1 = kvalue(t, p, z, y, col);
    for (int k = 1; k <= qx::NKVL; ++k) {
        const int blk = (k - 1) / nc, i = (k - 1) % nc + 1;
        bool expect = false;
        if (active(i)) {
            if (blk <= 2) expect = true;
            else if (blk <= nc + 2) expect = active(blk - 2);
            else if (blk <= 2 * nc + 2) expect = active(blk - nc - 2);
        }
        EXPECT_EQ(written(k1, k), expect) << k;
    }
    // Vapour block = - the vapour's n d ln phi/dn.
    const auto fv = fug(t, p, y, 2, col);
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 3; ++j)
            EXPECT_EQ(k1[(nc + j + 2) * nc + i - 1], -fv[(j + 2) * nc + i - 1]);
}

TEST(Layout, LogarithmOfTheFugacityCoefficientIsCappedInTheValueOnly) {
    load("C3", 1);
    const int* col = column(5);
    const Comp z = comp({1.0});
    const double t = 250.0, p = 2e9;
    const double rt_lnphi = single(cb_gres, t, p, z, 1, col)[3];
    ASSERT_GT(rt_lnphi / (R * t), 30.0);
    const auto phi = fug(t, p, z, 1, col);
    EXPECT_EQ(phi[0], std::exp(30.0));
    // The pressure derivative belongs to the uncapped ln phi.
    const double h = 1e-5 * p, tp = p + h, tm = p - h;
    const double num = (single(cb_gres, t, tp, z, 1, col)[3] - single(cb_gres, t, tm, z, 1, col)[3]) /
                       (2 * h * R * t);
    EXPECT_NEAR(phi[2], num, 1e-6 * std::abs(num));
}

TEST(Layout, KValuesOfOneCompositionUnderTheLowerGibbsRoot) {
    load("C3", 1);
    const int* col = column(5);
    const Comp x = comp({1.0});
    const double t = 273.15, p = 4.5e5;
    gunder(1);
    const auto k1 = kvalue(t, p, x, x, col);
    EXPECT_GT(std::abs(std::log(k1[0])), 1e-3);  // liquid root against vapour root
    gunder(3);
    const auto k3 = kvalue(t, p, x, x, col);
    EXPECT_EQ(k3[0], 1.0);
    EXPECT_EQ(k3[1], 0.0);
    EXPECT_EQ(k3[2], 0.0);
}

// ---- K-values of one liquid against a sequence of vapours ----------------------------------

// The K-values keep the liquid side of an evaluation (its fugacity results and root counts)
// for the next evaluation with the same liquid, as the stability test's steps make them.
// What comes back is what a fresh evaluation gives, and every change of the state or of the
// request makes the evaluation fresh.
TEST(KValues, AKeptLiquidSideGivesTheFreshValues) {
    const Comp z = comp({0.7, 0.3}), y1 = comp({0.9, 0.1}), y2 = comp({0.95, 0.05});
    const Comp other = comp({0.6, 0.4});
    const double t0 = 230.0, p0 = 2e6;
    struct Change {
        const char* what;
        double t, p;
        int mode, blocks;  // root-selection mode and blocks of the second call (1 T, 2 p, 4 x)
        std::function<void()> change;
    };
    const Change changes[] = {
        {"nothing", t0, p0, 1, 0, [] {}},
        {"another temperature", 231.0, p0, 1, 0, [] {}},
        {"another pressure", t0, 2.1e6, 1, 0, [] {}},
        {"another root-selection mode", t0, p0, 3, 0, [] {}},
        {"the temperature block requested", t0, p0, 1, 1, [] {}},
        {"the pressure block requested", t0, p0, 1, 2, [] {}},
        {"the composition blocks requested", t0, p0, 1, 4, [] {}},
        {"qxlib_modify_kij", t0, p0, 1, 0, [] { const double f = 3.0; qxlib_modify_kij(&f); }},
        {"a new selection", t0, p0, 1, 0, [] { column(1); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        load("C1 C3", 2);
        const int* col = column(5);
        gunder(1);
        kvalue(t0, p0, z, y1, col, 0, 0, 0, 0);  // the feed's side is kept from here
        c.change();
        gunder(c.mode);
        zroot(c.t, c.p, other, 2, col);  // the mixing-rule terms of the new state, computed
        const int nt = c.blocks & 1, np = (c.blocks >> 1) & 1, nx = (c.blocks >> 2) & 1;
        const auto got = kvalue(c.t, c.p, z, y2, col, nt, np, nx, nx);
        const int extrm = qx_flag.extrm(1), nextrm = qx_flag.nextrm(1), nzfac = qx_flag.nzfac(1);
        kvalue(c.t, c.p, other, y1, col, nt, np, nx, nx);  // nothing of the feed kept after this
        const auto fresh = kvalue(c.t, c.p, z, y2, col, nt, np, nx, nx);
        ASSERT_EQ(qx_errstat(), 0);
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], fresh[k]) << "entry " << k;
        EXPECT_EQ(extrm, qx_flag.extrm(1));
        EXPECT_EQ(nextrm, qx_flag.nextrm(1));
        EXPECT_EQ(nzfac, qx_flag.nzfac(1));
    }
}

// The root counts a kept liquid side left come back with it: propane at 360 K and 1 MPa
// has one large root, and in mode 2 the liquid takes the cubic's maximum as a pseudo-root.
TEST(KValues, AKeptLiquidSideBringsBackItsExtremalFlag) {
    load("C3", 1);
    const int* col = column(5);
    const Comp x = comp({1.0});
    gunder(2);
    kvalue(360.0, 1e6, x, x, col, 0, 0, 0, 0);
    ASSERT_EQ(qx_flag.extrm(1), 1);
    qx_flag.extrm(1) = 0;
    qx_flag.nzfac(1) = 0;
    kvalue(360.0, 1e6, x, x, col, 0, 0, 0, 0);
    EXPECT_EQ(qx_flag.extrm(1), 1);
    EXPECT_EQ(qx_flag.nzfac(1), 1);
    EXPECT_EQ(qx_flag.extrm(2), 0);
}

}  // namespace
