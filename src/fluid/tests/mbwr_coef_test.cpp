// Tests of the MBWR coefficient sets, the residual Helmholtz energy and the pressure:
// published and imposed pressures of methane, the thermodynamic identities between the
// Helmholtz energy and the pressure, derivative sets against finite differences, the
// low-density limits, the checks of the correlation point and the bounds of every write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/units.h"
#include "mbwr_fixture.h"

namespace {

using namespace mbtest;

struct SetCase {
    const char* fluid;
    int eq, set;
};

// Sets of the identity tests: each Bender and 32-term row of four fluids.
const SetCase identity_sets[] = {
    {"C1", 5201, 1}, {"C1", 5202, 1}, {"C1", 5202, 2}, {"C1", 5202, 3},  {"N2", 5201, 1},
    {"N2", 5202, 1}, {"C3", 5201, 1}, {"C3", 5202, 1}, {"R134a", 5202, 1},
};
const char* const identity_mixture = "C1 N2 C3 R134a";

// Fourth-order central differences: first derivative of f at x with step h, and the first
// and second derivatives from the values at x - 2h .. x + 2h.
double stencil1(const double v[5], double h) {
    return (v[0] - 8.0 * v[1] + 8.0 * v[3] - v[4]) / (12.0 * h);
}
double stencil2(const double v[5], double h) {
    return (-v[0] + 16.0 * v[1] - 30.0 * v[2] + 16.0 * v[3] - v[4]) / (12.0 * h * h);
}
template <class F>
double d1(F f, double x, double h) {
    const double v[5] = {f(x - 2 * h), f(x - h), 0.0, f(x + h), f(x + 2 * h)};
    return stencil1(v, h);
}

int position(const char* fluid) {
    const std::string ids[] = {"C1", "N2", "C3", "R134a"};
    for (int i = 0; i < 4; ++i)
        if (ids[i] == fluid) return i + 1;
    return 0;
}

TEST(MbwrCoefficients, MethanePressureAt300KAnd5KmolPerM3) {
    load("C1");
    struct Row {
        int eq, set;
        double p, tol;
        const char* source;
    } rows[] = {
        // The two values fixed in the fitted methane sets (databank notes).
        {5201, 1, 10.587e6, 5e-5, "Bender set, imposed"},
        {5202, 1, 10.605e6, 5e-5, "32-term set 1, imposed"},
        // Published sets against the reference equation of Setzmann and Wagner (1991),
        // 10.5978 MPa.
        {5202, 2, 10.5978e6, 3e-3, "Younglove-Ely 1987"},
        {5202, 3, 10.5978e6, 3e-3, "Reynolds 1979"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        const int k = point(r.eq, r.set, 1);
        ASSERT_GT(k, 0);
        const Coefs c = coefs(r.eq, 1, k, 300.0);
        EXPECT_EQ(qx::qx_flag.nerr, 0);
        EXPECT_NEAR(c.pressure(5.0)[0] / r.p, 1.0, r.tol);
    }
}

TEST(MbwrCoefficients, TelltaleConstantsAndModes) {
    load("C1");
    const int kb = point(5201, 1, 1), kj = point(5202, 1, 1);
    // Every mode has the form's op, oe and decay constant; entries above op and oe are not
    // touched; opt 0 and 4 are the values.
    for (int opt : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(opt);
        const Coefs b = coefs(5201, opt, kb, 250.0), j = coefs(5202, opt, kj, 250.0);
        EXPECT_EQ(b.op, 6);
        EXPECT_EQ(b.oe, 2);
        EXPECT_EQ(b.gamma, 0.00952298041);
        EXPECT_EQ(j.op, 9);
        EXPECT_EQ(j.oe, 6);
        EXPECT_EQ(j.gamma, 0.0096);
        EXPECT_EQ(b.bp[6], SENTINEL);
        EXPECT_EQ(b.be[2], SENTINEL);
        EXPECT_EQ(j.bp[9], SENTINEL);
        EXPECT_EQ(j.be[6], SENTINEL);
        if (opt == 0 || opt == 4) {
            const Coefs b1 = coefs(5201, 1, kb, 250.0), j1 = coefs(5202, 1, kj, 250.0);
            EXPECT_EQ(b.bp, b1.bp);
            EXPECT_EQ(b.be, b1.be);
            EXPECT_EQ(j.bp, j1.bp);
            EXPECT_EQ(j.be, j1.be);
        }
    }
    // bp(1) is R T, R and 0, never scaled; the Bender terms without temperature vanish in
    // the derivative sets.
    const Coefs b1 = coefs(5201, 1, kb, 250.0), b2 = coefs(5201, 2, kb, 250.0),
                b3 = coefs(5201, 3, kb, 250.0);
    EXPECT_DOUBLE_EQ(b1.bp[0], R * 250.0);
    EXPECT_EQ(b2.bp[0], 8314.3);
    EXPECT_EQ(b2.bp[5], 0.0);
    for (int j : {1, 4, 5, 6}) EXPECT_EQ(b3.bp[j - 1], 0.0) << "bp(" << j << ")";
    EXPECT_EQ(coefs(5202, 3, kj, 250.0).bp[0], 0.0);
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

TEST(MbwrCoefficients, DerivativeSetsAreTemperatureDerivatives) {
    load(identity_mixture);
    for (const SetCase& s : identity_sets) {
        const int k = point(s.eq, s.set, position(s.fluid));
        ASSERT_GT(k, 0) << s.fluid;
        for (double t : {110.0, 200.0, 350.0}) {
            SCOPED_TRACE(std::string(s.fluid) + " " + std::to_string(s.eq) + " set " +
                         std::to_string(s.set) + " T " + std::to_string(t));
            const double h = 1e-4 * t;
            for (int opt : {2, 3}) {
                const Coefs d = coefs(s.eq, opt, k, t);
                const Coefs up = coefs(s.eq, opt - 1, k, t + h);
                const Coefs dn = coefs(s.eq, opt - 1, k, t - h);
                const Coefs mid = coefs(s.eq, opt - 1, k, t);
                auto check = [&](double an, double u, double l, double m, const char* what,
                                 int j) {
                    const double fd = (u - l) / (2.0 * h);
                    // Central-difference truncation and the rounding of the values.
                    const double tol = 1e-6 * std::fabs(fd) + 1e-12 * std::fabs(m) / h;
                    EXPECT_NEAR(an, fd, tol) << what << "(" << j << ") opt " << opt;
                };
                for (int j = 1; j <= d.op; ++j)
                    check(d.bp[j - 1], up.bp[j - 1], dn.bp[j - 1], mid.bp[j - 1], "bp", j);
                for (int j = 1; j <= d.oe; ++j)
                    check(d.be[j - 1], up.be[j - 1], dn.be[j - 1], mid.be[j - 1], "be", j);
            }
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

TEST(MbwrHelmholtz, PressureAndItsSlopesFromTheHelmholtzEnergy) {
    load(identity_mixture);
    for (const SetCase& s : identity_sets) {
        const int k = point(s.eq, s.set, position(s.fluid));
        for (double t : {110.0, 300.0, 500.0}) {
            const Coefs c = coefs(s.eq, 1, k, t);
            const Coefs c1 = coefs(s.eq, 2, k, t), c2 = coefs(s.eq, 3, k, t);
            const double ht = 1e-3 * t;
            // Value sets at t + j ht, j = -2..2, for the temperature stencils.
            const Coefs at[5] = {coefs(s.eq, 1, k, t - 2 * ht), coefs(s.eq, 1, k, t - ht), c,
                                 coefs(s.eq, 1, k, t + ht), coefs(s.eq, 1, k, t + 2 * ht)};
            for (double d : {0.3, 4.0, 12.0, 25.0}) {
                SCOPED_TRACE(std::string(s.fluid) + " " + std::to_string(s.eq) + " set " +
                             std::to_string(s.set) + " T " + std::to_string(t) + " rho " +
                             std::to_string(d));
                // Scales of each quantity: its ideal-gas part.
                const double sp = d * R * t, sf = R * t;
                const double h = 1e-3 * d;
                const auto p = c.pressure(d);
                // P = rho R T + rho^2 dF_res/drho.
                const double dfdd = d1([&](double x) { return c.frt(x); }, d, h);
                EXPECT_LT(rel(p[0], d * R * t + d * d * dfdd, sp), 1e-8);
                // dP/drho and d2P/drho2 against differences of P.
                EXPECT_LT(rel(p[1], d1([&](double x) { return c.pressure(x)[0]; }, d, h), sf),
                          1e-8);
                EXPECT_LT(rel(p[2], d1([&](double x) { return c.pressure(x)[1]; }, d, h), sf / d),
                          1e-7);
                // The derivative sets give the temperature derivatives at constant density
                // of F_res, P and dP/drho.
                auto in_t = [&](auto f) {
                    double v[5];
                    for (int j = 0; j < 5; ++j) v[j] = f(at[j]);
                    return std::array<double, 2>{stencil1(v, ht), stencil2(v, ht)};
                };
                const auto f_t = in_t([&](const Coefs& x) { return x.frt(d); });
                EXPECT_LT(rel(c1.frt(d), f_t[0], sf / t), 1e-7);
                EXPECT_LT(rel(c2.frt(d), f_t[1], sf / (t * t)), 1e-5);
                const auto p_t = in_t([&](const Coefs& x) { return x.pressure(d)[0]; });
                EXPECT_LT(rel(c1.pressure(d)[0], p_t[0], sp / t), 1e-7);
                EXPECT_LT(rel(c2.pressure(d)[0], p_t[1], sp / (t * t)), 1e-5);
                const auto pd_t = in_t([&](const Coefs& x) { return x.pressure(d)[1]; });
                EXPECT_LT(rel(c1.pressure(d)[1], pd_t[0], sf / t), 1e-7);
            }
        }
    }
}

TEST(MbwrHelmholtz, LowDensityLimits) {
    load(identity_mixture);
    for (const SetCase& s : identity_sets) {
        SCOPED_TRACE(std::string(s.fluid) + " " + std::to_string(s.eq) + " set " +
                     std::to_string(s.set));
        const int k = point(s.eq, s.set, position(s.fluid));
        const double t = 200.0;
        const Coefs c = coefs(s.eq, 1, k, t), c1 = coefs(s.eq, 2, k, t);
        // At (and below 1e-10 of) zero density: P = 0, P' = bp(1) = R T, P'' = 2 bp(2).
        for (double d : {0.0, 5e-11, -5e-11}) {
            const auto p = c.pressure(d);
            EXPECT_EQ(p[0], 0.0);
            EXPECT_DOUBLE_EQ(p[1], R * t);
            EXPECT_EQ(p[2], 2.0 * c.bp[1]);
            EXPECT_EQ(c1.pressure(d)[1], R);
        }
        EXPECT_EQ(c.frt(0.0), 0.0);
        // Ideal gas as the density goes to 0; F_res/rho tends to the second virial term bp(2).
        const double d = 1e-6;
        EXPECT_NEAR(c.pressure(d)[0] / (d * R * t), 1.0, 1e-5);
        EXPECT_NEAR(c.pressure(d)[0] / (d * R * t + c.bp[1] * d * d), 1.0, 1e-10);
        EXPECT_NEAR(c.frt(1e-7) / 1e-7 / c.bp[1], 1.0, 1e-6);
        // The slope just above 1e-10 joins the value at 0.
        EXPECT_NEAR(c.pressure(2e-10)[1] / (R * t), 1.0, 1e-9);
    }
}

TEST(MbwrHelmholtz, DecayConstantZeroTakesTheLimitOfTheIntegrals) {
    load("C1");
    Coefs c = coefs(5202, 1, point(5202, 1, 1), 300.0);
    const double d = 3.0;
    c.gamma = 0.0;
    EXPECT_TRUE(std::isfinite(c.frt(d)));
    // P = rho R T + rho^2 dF/drho holds with the limiting integrals.
    const double h = 1e-4;
    EXPECT_LT(rel(c.pressure(d)[0], d * R * 300.0 + d * d * (c.frt(d + h) - c.frt(d - h)) / (2 * h)),
              1e-7);
}

// The checks of the correlation point: each failure is error type 1 and the set is still
// formed, but never from places outside the constants table.
TEST(MbwrCoefficients, CorrelationPointChecks) {
    struct Row {
        const char* what;
        int eq;          // routine: 5201 Bender, 5202 32-term
        int use_eq;      // the point: its row of this equation
        int first;       // first place written into the point (0: keep)
        int last_first;  // first place written into the last row (0: keep)
        int point;       // the point itself when not 0
        int nerr;
        const char* text;
        bool ideal;      // the set is that of an ideal gas (constants read as 0)
    } rows[] = {
        {"Bender routine, 32-term point", 5201, 5202, 0, 0, 0, 2,
         "MB_BenderCoef: Error in equation number for correlation", false},
        {"32-term routine, Bender point", 5202, 5201, 0, 0, 0, 2,
         "MB_JacobCoef: Error in equation number for correlation", false},
        {"first place 0", 5201, 5201, -1, 0, 0, 1,
         "MB_BenderCoef: First element in correlation array out of range", true},
        {"first place beyond the last row", 5202, 5202, 1995, 0, 0, 1,
         "MB_JacobCoef: First ellement in correlation array out of range", true},
        {"first place beyond the table", 5201, 5201, 2001, 2001, 0, 1,
         "MB_BenderCoef: First element in correlation array out of range", true},
        {"constants running past the table", 5202, 5202, 1990, 1995, 0, 1,
         "MB_JacobCoef: First ellement in correlation array out of range", false},
        {"point 0", 5201, 5201, 0, 0, -1, 1,
         "MB_BenderCoef: First element in correlation array out of range", true},
        {"point 101", 5202, 5202, 0, 0, 101, 1,
         "MB_JacobCoef: First ellement in correlation array out of range", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        load("C1");
        int k = point(r.use_eq, 1, 1);
        if (r.first != 0) qx::cm.cm_data(k) = r.first < 0 ? 0 : r.first;
        if (r.last_first != 0) qx::cm.cm_data(qx::cm.cm_ncorr) = r.last_first;
        if (r.point != 0) k = r.point < 0 ? 0 : r.point;
        const Coefs c = coefs(r.eq, 1, k, 300.0);
        EXPECT_EQ(qx::qx_flag.nerr, r.nerr);
        for (int i = 1; i <= r.nerr; ++i) EXPECT_EQ(qx::qx_flag.errcode(i), 1);
        EXPECT_EQ(qxtest::error_text(), std::string(r.text).substr(0, 60));  // the kept 60
        EXPECT_EQ(c.op, r.eq == 5201 ? 6 : 9);
        if (r.ideal) {
            EXPECT_DOUBLE_EQ(c.bp[0], R * 300.0);
            for (int j = 2; j <= c.op; ++j) EXPECT_EQ(c.bp[j - 1], 0.0);
            EXPECT_EQ(c.gamma, 0.0);
            EXPECT_DOUBLE_EQ(c.pressure(2.0)[0], 2.0 * R * 300.0);
        }
    }
}

TEST(MbwrCoefficients, FirstPlaceOfTheTableIsInIt) {
    load("R23");  // the first databank correlation, constants from place 1
    const int k = point(5201, 1, 1);
    ASSERT_EQ(qx::cm.cm_data(k), 1);
    coefs(5201, 1, k, 250.0);
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

TEST(MbwrHelmholtz, PressureWritesOnlyTheSlotsAskedFor) {
    load("C1");
    const Coefs c = coefs(5202, 1, point(5202, 1, 1), 300.0);
    const auto all = c.pressure(5.0);
    for (int opt : {0, 1, 2, 3}) {
        double r[3] = {SENTINEL, SENTINEL, SENTINEL};
        const double d = 5.0;
        const int maxpar = MAXPAR;
        mb_pressure(r, &opt, &d, &c.gamma, c.bp.data(), c.be.data(), &c.op, &c.oe, &maxpar);
        EXPECT_EQ(r[0], all[0]) << opt;
        EXPECT_EQ(r[1], opt > 1 ? all[1] : SENTINEL) << opt;
        EXPECT_EQ(r[2], opt > 2 ? all[2] : SENTINEL) << opt;
    }
}

TEST(MbwrCoefficients, ShortArraysBoundEveryWriteAndRead) {
    load("C1");
    const int k = point(5202, 1, 1);
    const Coefs full = coefs(5202, 1, k, 300.0);
    const Coefs c = coefs(5202, 1, k, 300.0, 4);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(),
              "MB_JacobCoef: Coefficient arrays shorter than op or oe");
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(c.bp[j - 1], full.bp[j - 1]);
        EXPECT_EQ(c.be[j - 1], full.be[j - 1]);
    }
    for (int j = 5; j <= MAXPAR + 2; ++j) {
        EXPECT_EQ(c.bp[j - 1], SENTINEL);
        EXPECT_EQ(c.be[j - 1], SENTINEL);
    }
    // op = 9 and oe = 6 with arrays of 4: the Helmholtz and pressure routines read 4 terms.
    Coefs four = full;
    four.op = 4;
    four.oe = 4;
    EXPECT_EQ(c.frt(2.0, 4), four.frt(2.0));
    EXPECT_EQ(c.pressure(2.0, 4), four.pressure(2.0));
    // Arrays exactly as long as op and oe need are enough.
    load("C1");
    coefs(5202, 1, k, 300.0, 9);
    coefs(5201, 1, point(5201, 1, 1), 300.0, 6);
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

class MbwrDump : public qxtest::InTempDir {};

TEST_F(MbwrDump, RowAndConstantsInTheLog) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    const std::string ids = "CO2";
    int n = 1;
    qx_init(ids.data(), 3, &n);
    const int k = point(5203, 1, 1);
    ASSERT_GT(k, 0);
    mb_paradump(&k);
    const int bad = 0;
    mb_paradump(&bad);
    EXPECT_EQ(qxtest::error_text(), "MB_ParaDump: Correlation point out of range");
    qx::io::flush(qx::UNIT_LOG);
    const std::string name = log_name();
    const std::vector<std::string> lines = qxtest::read_lines(name);
    auto at = std::find(lines.begin(), lines.end(), "Dump of parameters for MBWR equation");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> head(at, at + 10);
    EXPECT_EQ(head[1], std::string(36, '-'));
    EXPECT_EQ(head[2], "CM_EqNo      5203");
    EXPECT_EQ(head[3], "CM_LowComp      1");
    EXPECT_EQ(head[8], "CM_Data      1071");
    EXPECT_EQ(head[9], "CM_Ndata      179");
    // Places of four digits do not fit their three characters.
    EXPECT_EQ(*(at + 10), "CD_C - ***   -0.725589677000000D+00");
    EXPECT_EQ(*(at + 10 + 179), "");
    EXPECT_EQ((at + 10 + 178)->rfind("CD_C - ***", 0), 0u);
}

}  // namespace
