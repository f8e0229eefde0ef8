// Tests of the MBWR density solver: the roots of methane's 32-term set 1 in the three
// root-selection modes, start factors by identifier, the bounded start-slope retries,
// densities that are no good solution, refused input and the traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/gendat_inc.h"
#include "fluid/mbwr.h"
#include "frame/units.h"
#include "mbwr_fixture.h"

namespace {

using namespace mbtest;

void set_gunder(int g) { qx_setgunder(&g); }

double solve(const Coefs& c, double t, double p, int cnr, int phase, int k) {
    const int maxpar = MAXPAR;
    return mb_solvembwr(&t, &p, &cnr, &phase, &c.gamma, c.bp.data(), c.be.data(), &c.op, &c.oe,
                        &maxpar, &k);
}

// Densities of the databank's methane 32-term set 1, which is partly fitted: the values
// an independent evaluation of the set and the root rules gives (shared data,
// eos_constants_SOURCES.md section 7.6).
TEST(MbwrSolver, MethaneSet1RootsInEveryMode) {
    struct Row {
        const char* what;
        double t, p;
        int phase, mode;
        double rho;
        int extrm;
    } rows[] = {
        {"120 K vapour", 120.0, 1e5, 2, 1, 0.10316, 0},
        {"120 K liquid", 120.0, 1e5, 1, 1, 25.5467, 0},
        {"300 K, liquid search ends in a vapour-type root", 300.0, 1e7, 1, 1, 4.68141, 0},
        {"300 K vapour", 300.0, 1e7, 2, 1, 4.68141, 0},
        {"300 K liquid, mode 2", 300.0, 1e7, 1, 2, 4.68141, 0},
        {"150 K vapour asked: restart to the liquid", 150.0, 3e6, 2, 1, 22.5812, 0},
        {"150 K vapour asked: the maximum as pseudo-root", 150.0, 3e6, 2, 2, 3.1209, 1},
        // Mode 3: the root of lower Gibbs energy, whichever phase is asked (the saturation
        // pressure at 120 K is near 0.19 MPa).
        {"120 K, 0.1 MPa, liquid asked, mode 3", 120.0, 1e5, 1, 3, 0.10316, 0},
        {"120 K, 0.1 MPa, vapour asked, mode 3", 120.0, 1e5, 2, 3, 0.10316, 0},
        {"120 K, 1 MPa, vapour asked, mode 3", 120.0, 1e6, 2, 3, 25.7, 0},
        // The vapour search ends at the maximum (marked), the liquid root is taken.
        {"150 K vapour asked, mode 3", 150.0, 3e6, 2, 3, 22.5812, 0},
    };
    load("C1");
    const int k = point(5202, 1, 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        set_gunder(r.mode);
        qx::qx_flag.extrm(1) = qx::qx_flag.extrm(2) = 7;
        const Coefs c = coefs(5202, 1, k, r.t);
        const double rho = solve(c, r.t, r.p, 1, r.phase, k);
        EXPECT_NEAR(rho / r.rho, 1.0, r.rho == 25.7 ? 5e-3 : 5e-5);
        EXPECT_EQ(qx::qx_flag.extrm(r.phase), r.extrm);
        EXPECT_EQ(qx::qx_flag.extrm(3 - r.phase), 7);  // the other phase's flag is kept
        EXPECT_EQ(qx::qx_flag.nerr, 0);
        if (r.extrm == 1) {
            // The pseudo-root is the pressure maximum near 1.844 MPa, and its Z uses the
            // pressure asked for.
            const auto pr = c.pressure(rho);
            EXPECT_NEAR(pr[0] / 1.8440e6, 1.0, 1e-4);
            EXPECT_LT(std::fabs(pr[1]), 0.01);
            const Res z = call(mb_zfac, r.t, r.p, 1, r.phase, k, 1, 1);
            EXPECT_DOUBLE_EQ(z[0], r.p / (R * rho * r.t));
            // Its slope is held at 1e-7 for the derivatives, which stay finite.
            const double dpdv = -1e-7 * rho * rho;
            EXPECT_DOUBLE_EQ(z[2], (r.p / dpdv + 1.0 / rho) / (R * r.t));
            EXPECT_TRUE(std::isfinite(z[1]));
        }
    }
}

// Mode 3 near the saturation pressure (about 0.1917 MPa at 120 K): the vapour just below
// it, the liquid just above it, whichever phase is asked for.
TEST(MbwrSolver, ModeThreeTakesTheStablePhaseOnEitherSideOfSaturation) {
    load("C1");
    const int k = point(5202, 1, 1);
    const double t = 120.0;
    const Coefs c = coefs(5202, 1, k, t);
    for (double p : {0.185e6, 0.198e6}) {
        set_gunder(1);
        const double liquid = solve(c, t, p, 1, 1, k), vapour = solve(c, t, p, 1, 2, k);
        ASSERT_GT(liquid, 10.0 * vapour);
        set_gunder(3);
        for (int phase : {1, 2})
            EXPECT_EQ(solve(c, t, p, 1, phase, k), p < 0.19e6 ? vapour : liquid)
                << p << " Pa, phase " << phase;
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// A search started from the root of a nearby state (as a fixed-point loop's passes do) must
// end at the root the search from the phase's own start gives, with the same reports, or
// give way to that search. Methane on isotherms below, near and above its critical point
// (190.56 K, 4.599 MPa), at pressures through the saturation pressure and the spinodals
// (at 150 K: saturation near 1.04 MPa, the vapour's pressure maximum near 1.84 MPa), each
// started from the roots at states up to 5 % away in temperature or pressure.
TEST(MbwrSolver, StartFromANearbyRootEndsAtTheRootOfThePhasesOwnStart) {
    load("C1");
    const int k = point(5202, 1, 1);
    set_gunder(1);
    struct Out {
        double z = 0.0, next = 0.0;
        int nerr = 0;
    };
    auto run = [k](double t, double p, int phase, double start) {
        qx_reseterrstat();
        Out o;
        o.next = start;
        EXPECT_TRUE(mb::zfac_in_loop(t, p, 1, phase, k, o.z, o.next));
        o.nerr = qx::qx_flag.nerr;
        return o;
    };
    const double temps[] = {95.0,  120.0, 150.0, 170.0, 180.0, 186.0, 189.0, 190.0,
                            190.4, 190.7, 191.0, 193.0, 200.0, 250.0, 300.0};
    const double offsets[] = {-0.05, -0.01, -1e-3, -1e-6, 1e-6, 1e-3, 0.01, 0.05};
    int started = 0, handed_back = 0, not_handed_back = 0;
    for (const double t : temps) {
        for (double p = 2e4; p < 2.5e7; p *= 1.03) {
            for (int phase : {1, 2}) {
                const Out cold = run(t, p, phase, 0.0);
                (cold.next > 0.0 ? handed_back : not_handed_back) += 1;
                for (const double d : offsets) {
                    for (const bool in_t : {true, false}) {
                        const Out near =
                            run(in_t ? t * (1.0 + d) : t, in_t ? p : p * (1.0 + d), phase, 0.0);
                        if (!(near.next > 0.0)) continue;
                        ++started;
                        const Out warm = run(t, p, phase, near.next);
                        ASSERT_NEAR(warm.z, cold.z, 1e-12 * cold.z)
                            << t << " K, " << p << " Pa, phase " << phase << ", started from "
                            << near.next << " (" << (in_t ? "T" : "p") << " offset " << d << ")";
                        ASSERT_EQ(warm.nerr, cold.nerr) << t << " K, " << p << " Pa";
                        ASSERT_EQ(warm.next > 0.0, cold.next > 0.0) << t << " K, " << p << " Pa";
                    }
                }
            }
        }
    }
    // Both kinds of root occur, and most states were searched from a nearby root.
    EXPECT_GT(handed_back, 1000);
    EXPECT_GT(not_handed_back, 100);
    EXPECT_GT(started, 10000);
}

// Only a good root of the phase found by the first search in root-selection mode 1, on the
// phase's side of the critical density, is handed back to start from; in the other modes a
// start is not used.
TEST(MbwrSolver, OnlyAGoodFirstRootOfModeOneIsHandedBackToStartFrom) {
    load("C1");
    const int k = point(5202, 1, 1);
    struct Row {
        const char* what;
        double t, p;
        int phase, mode;
        bool handed_back;
    } rows[] = {
        {"120 K vapour", 120.0, 1e5, 2, 1, true},
        {"120 K liquid", 120.0, 1e5, 1, 1, true},
        {"300 K, 10 MPa: the liquid search ends in a vapour-type root", 300.0, 1e7, 1, 1, false},
        {"300 K, 10 MPa vapour", 300.0, 1e7, 2, 1, true},
        {"300 K, 30 MPa vapour: a root above the critical density", 300.0, 3e7, 2, 1, false},
        {"150 K vapour asked: restart to the liquid", 150.0, 3e6, 2, 1, false},
        {"150 K vapour, mode 2", 150.0, 3e6, 2, 2, false},
        {"120 K vapour, mode 2", 120.0, 1e5, 2, 2, false},
        {"120 K liquid, mode 3", 120.0, 1e5, 1, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        set_gunder(r.mode);
        qx_reseterrstat();
        double z = 0.0, next = 0.0;
        ASSERT_TRUE(mb::zfac_in_loop(r.t, r.p, 1, r.phase, k, z, next));
        EXPECT_EQ(next > 0.0, r.handed_back) << next;
        const Res cold = call(mb_zfac, r.t, r.p, 1, r.phase, k, 0, 0);
        EXPECT_EQ(z, cold[0]);
        // Started from the mode-1 root of either phase, the result is still the one of the
        // mode asked for: a start is no start in modes 2 and 3, and in mode 1 the other
        // phase's root is left for the phase's own start.
        for (int from : {r.phase, 3 - r.phase}) {
            set_gunder(1);
            double start = 0.0, zs = 0.0;
            ASSERT_TRUE(mb::zfac_in_loop(r.t, r.p, 1, from, k, zs, start));
            set_gunder(r.mode);
            if (!(start > 0.0)) continue;
            double zw = 0.0;
            ASSERT_TRUE(mb::zfac_in_loop(r.t, r.p, 1, r.phase, k, zw, start));
            EXPECT_NEAR(zw, cold[0], 1e-12 * cold[0]) << "started from phase " << from;
        }
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }
    set_gunder(1);
}

// The liquid start density grows by the factor of the identifier: 1.5 for nitrogen, 1.1
// for R134a, 1.2 for every other fluid (matched on the first three or five characters).
class MbwrStart : public qxtest::InTempDir {};

TEST_F(MbwrStart, FactorByIdentifier) {
    int zero = 0, two = 2;
    qx_stop(&zero);
    qx_print(&two);
    const std::string ids = "C1";
    int n = 1;
    qx_init(ids.data(), 2, &n);
    const std::string name = log_name();
    ASSERT_FALSE(name.empty());
    const int k = point(5202, 1, 1);
    const Coefs c = coefs(5202, 1, k, 120.0);
    // The start density D0 of a liquid search, read from the trace.
    auto start = [&](const char* id) {
        qx::gd_gendat.gd_ident(1).set(id);
        qx::io::flush(qx::UNIT_LOG);
        const auto before = qxtest::read_lines(name).size();
        solve(c, 120.0, 1e5, 1, 1, k);
        qx::io::flush(qx::UNIT_LOG);
        const auto lines = qxtest::read_lines(name);
        for (auto i = before; i < lines.size(); ++i)
            if (lines[i].rfind("   \"D0\"", 0) == 0)
                return std::stod(lines[i].substr(lines[i].find('=') + 1));
        return 0.0;
    };
    const double plain = start("XY");
    ASSERT_GT(plain, 0.0);
    struct Row {
        const char* id;
        double factor;
    } rows[] = {{"N2", 1.5},  {"N2O", 1.2},   {"R134a", 1.1}, {"R134", 1.2},
                {"C3", 1.2},  {"C3_1", 1.2},  {"NC4", 1.2},   {"C1", 1.2}};
    // D0 is traced with five digits.
    for (const Row& r : rows) EXPECT_NEAR(start(r.id) / plain, r.factor / 1.2, 5e-5) << r.id;
}

// Three coefficient sets of one or two terms whose roots are known in closed form.
struct TinySet {
    double gamma = 0.0, bp1 = 0.0, bp2 = 0.0;
    Coefs coefs() const {
        Coefs c;
        c.gamma = gamma;
        c.op = 2;
        c.oe = 0;
        c.bp[0] = bp1;
        c.bp[1] = bp2;
        return c;
    }
};

TEST(MbwrSolver, NoGoodSolutionIsEverReturnedSilently) {
    load("C1");
    const int k = point(5202, 1, 1);
    const double t = 300.0, rt = R * t;
    // P = R T rho - a rho^2 has its maximum (R T)^2/(4a) = 1.555 MPa at rho = R T/(2a): a
    // vapour asked at 3 MPa finds that maximum from both sides.
    const double a = 1e6, vertex = rt / (2.0 * a);
    const Coefs parabola = TinySet{0.0, rt, -a}.coefs();
    struct Row {
        int mode, nerr, type, extrm;
    } rows[] = {{1, 1, 7, 0}, {2, 0, 0, 1}, {3, 1, 7, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        load("C1");
        set_gunder(r.mode);
        EXPECT_NEAR(solve(parabola, t, 3e6, 1, 2, k), vertex, 1e-6);
        EXPECT_EQ(qx::qx_flag.nerr, r.nerr);
        if (r.nerr > 0) {
            EXPECT_EQ(qx::qx_flag.errcode(1), r.type);
            EXPECT_EQ(qxtest::error_text(), "MB_SolveMBWR: Converging with false solution");
        }
        EXPECT_EQ(qx::qx_flag.extrm(2), r.extrm);
    }
    // P = -R T rho: the slope is negative at every start (the retries end, reported), and
    // both searches reach the negative root -p/(R T), which is returned and reported.
    load("C1");
    set_gunder(1);
    const Coefs negative = TinySet{0.0, -rt, 0.0}.coefs();
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        load("C1");
        EXPECT_NEAR(solve(negative, t, 1e5, 1, phase, k), -1e5 / rt, 1e-12);
        EXPECT_EQ(qx::qx_flag.errcode(1), 3);
        EXPECT_EQ(qx::qx_flag.nerr, 33);  // 31 starts, the end of the retries, the result
        EXPECT_EQ(qxtest::error_text(), "MB_SolveMBWR: Density found is not positive");
    }
}

TEST(MbwrSolver, NegativeStartSlopeOfTheLiquidIsRetriedWithLargerDensities) {
    load("C1");
    const int k = point(5202, 1, 1);
    const double t = 150.0, rt = R * t;
    // P = b (900 rho - 60 rho^2 + rho^3) falls between its extrema at 10 and 30 kmol/m3;
    // the liquid start (1.2 times about 22.2 kmol/m3) lies there and is moved up once, by
    // the grown factor 1.32, to about 35 kmol/m3.
    const double b = rt / 900.0, a = 60.0 * b;
    Coefs c = TinySet{0.0, rt, -a}.coefs();
    c.op = 3;
    c.bp[2] = b;
    set_gunder(1);
    const double rho = solve(c, t, 5e6, 1, 1, k);
    const auto pr = c.pressure(rho);
    EXPECT_NEAR(pr[0], 5e6, 1.0);
    EXPECT_GT(pr[1], 0.0);
    EXPECT_GT(rho, 30.0);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qx::qx_flag.errcode(1), 3);
    EXPECT_EQ(qxtest::error_text(), "MB_SolveMBWR: \"DP/DD\" < 0 in first iteration");
}

// A liquid start beyond the pressure maximum of the liquid branch (the slope negative and
// falling with density) is moved down to the rising branch, not up, and the liquid root
// is found without a report. The start (1.2 times about 22.2 kmol/m3) lies at 26.6.
TEST(MbwrSolver, LiquidStartBeyondThePressureMaximumIsMovedDown) {
    load("C1");
    const int k = point(5202, 1, 1);
    const double t = 150.0, rt = R * t, p = 5e6;
    struct Row {
        const char* what;
        Coefs c;
        double lo, hi;  // the rising branch that holds the root
    };
    // P = R T rho - a rho^2 with its maximum at 20 kmol/m3: three moves by 1/1.1.
    const Coefs parabola = TinySet{0.0, rt, -rt / 40.0}.coefs();
    // P' = -4 b (rho - 12)(rho - 22.5)(rho - 24): a narrow rising branch between a minimum at
    // 22.5 and a maximum at 24; the second move (to 21.98) passes below it into the
    // falling part and the next start halves the interval back to 23.08.
    const double b = 2e3;
    Coefs quartic = TinySet{0.0, 4.0 * b * 6480.0, -2.0 * b * 1098.0}.coefs();
    quartic.op = 4;
    quartic.bp[2] = 4.0 * b * 58.5 / 3.0;
    quartic.bp[3] = -b;
    const Row rows[] = {{"parabola", parabola, 0.0, 20.0}, {"quartic", quartic, 22.5, 24.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The fixture: the start lies beyond the maximum, and p is reached on the branch.
        const auto start = r.c.pressure(26.6);
        ASSERT_LT(start[1], 0.0);
        ASSERT_LT(start[2], 0.0);
        const double pp = r.what == std::string("parabola") ? p : r.c.pressure(23.0)[0];
        ASSERT_GT(pp, 0.0);
        for (int mode : {1, 2}) {
            load("C1");
            set_gunder(mode);
            const double rho = solve(r.c, t, pp, 1, 1, k);
            const auto pr = r.c.pressure(rho);
            EXPECT_NEAR(pr[0] / pp, 1.0, 1e-9);
            EXPECT_GT(pr[1], 0.0);
            EXPECT_GT(rho, r.lo);
            EXPECT_LT(rho, r.hi);
            EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        }
    }
    // The moves stop above the critical density (about 10.1 kmol/m3): with the maximum at
    // 5 kmol/m3 the start is retried upwards as before, and that is reported.
    load("C1");
    set_gunder(1);
    solve(TinySet{0.0, rt, -rt / 10.0}.coefs(), t, 1e6, 1, 1, k);
    EXPECT_GT(qx::qx_flag.nerr, 30);
    EXPECT_EQ(qx::qx_flag.errcode(1), 3);
}

// Carbon dioxide (equation 5203) below about 228 K: the Rackett-type liquid start lies
// beyond the pressure maximum of the equation's liquid isotherm (60.5 MPa near 30.3
// kmol/m3 at 220 K). The liquid is found all the same, down to the triple point.
TEST(MbwrSolver, CarbonDioxideLiquidDownToTheTriplePoint) {
    load("CO2");
    const int k = point(5203, 1, 1);
    const int c = 1;
    auto rho_of = [&](double t, double p, int phase) {
        const Res z = call(mb_zfac, t, p, c, phase, k, 0, 0);
        return p / (R * z[0] * t);
    };
    auto eval = [&](double t, double rho) {
        std::array<double, 3> r{};
        const int opt = 3;
        mb_co2pressure(r.data(), &opt, &rho, &t, &c);
        return r;
    };
    const double molar_mass = 44.0098;
    // Saturated liquid, Span and Wagner 1996 (kg/m3).
    struct Sat {
        double t, p, rho_kg;
    } sats[] = {{216.592, 0.51795e6, 1178.46},
                {220.0, 0.59913e6, 1166.14},
                {225.0, 0.73490e6, 1147.8}};
    for (const Sat& s : sats) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(std::to_string(s.t) + " K, mode " + std::to_string(mode));
            set_gunder(mode);
            qx_reseterrstat();
            const double rho = rho_of(s.t, s.p, 1);
            EXPECT_NEAR(rho * molar_mass / s.rho_kg, 1.0, 0.005);
            EXPECT_GT(eval(s.t, rho)[1], 0.0);
            EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        }
    }
    // Compressed liquid along 10 and 40 MPa from 216.6 to 232 K, across the temperature
    // where the start leaves the maximum behind: every root on the rising branch, the
    // density falling with temperature and smooth (no other root taken on the way).
    set_gunder(1);
    for (double p : {10e6, 40e6}) {
        double prev2 = 0.0, prev = 0.0;
        for (double t = 216.6; t <= 232.0; t += 1.0) {
            SCOPED_TRACE(std::to_string(t) + " K, " + std::to_string(p) + " Pa");
            qx_reseterrstat();
            const double rho = rho_of(t, p, 1);
            const auto e = eval(t, rho);
            EXPECT_NEAR(e[0] / p, 1.0, 1e-9);
            EXPECT_GT(e[1], 0.0);
            EXPECT_GT(rho, rho_of(t, 0.9 * p, 1));
            EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
            if (prev > 0.0) {
                EXPECT_LT(rho, prev);
            }
            if (prev2 > 0.0) {
                EXPECT_LT(std::fabs(rho - 2.0 * prev + prev2), 1e-3 * rho);
            }
            prev2 = prev;
            prev = rho;
        }
    }
    // A search from the vapour side that goes on from the liquid start finds the liquid
    // root, not one beyond the maximum where the slope is negative: the vapour asked at
    // 222 K and 3.16 MPa (mode 1), and both phases at 220 K and 1 MPa, above the
    // saturation pressure (mode 3).
    struct Restart {
        double t, p;
        int mode, phase;
    } restarts[] = {{222.0, 3.16e6, 1, 2}, {220.0, 1e6, 3, 1}, {220.0, 1e6, 3, 2}};
    for (const Restart& r : restarts) {
        SCOPED_TRACE(std::to_string(r.t) + " K, mode " + std::to_string(r.mode) + ", phase " +
                     std::to_string(r.phase));
        set_gunder(1);
        const double liquid = rho_of(r.t, r.p, 1);
        set_gunder(r.mode);
        qx_reseterrstat();
        EXPECT_NEAR(rho_of(r.t, r.p, r.phase), liquid, 1e-9 * liquid);
        EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
    }
    // Above the maximum the equation has no liquid root: reported.
    set_gunder(1);
    qx_reseterrstat();
    rho_of(220.0, 70e6, 1);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(), "MB_SolveMBWR: Converging with false solution");
}

TEST(MbwrSolver, ModeThreeWithOneRootReturnsIt) {
    load("C1");
    const int k = point(5202, 1, 1);
    const double t = 300.0, p = 1000.0;
    // Below 1 kmol/m3 an ideal gas; the exponential term overflows at the liquid start, so
    // the second search fails at once.
    Coefs c = TinySet{-10.0, R * t, 0.0}.coefs();
    c.oe = 1;
    c.be[0] = 1e-300;
    set_gunder(3);
    EXPECT_NEAR(solve(c, t, p, 1, 2, k), p / (R * t), 1e-12);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(), "MB_SolveMBWR: Pressure not finite in the iteration");
}

// Refused input: reported, nothing computed, no result slot written.
TEST(MbwrSolver, RefusedInputWritesNothing) {
    struct Row {
        const char* what;
        MbRoutine f;
        double p;
        int c, ph;
        int point_eq;  // 0: point 0; 5202 methane set 1; 4005 the viscosity row
        int nerr;
        const char* text;
    } rows[] = {
        {"phase 0", mb_zfac, 1e6, 1, 0, 5202, 1, "MB_SolveMBWR: Illegal phase flag"},
        {"phase 3", mb_gres, 1e6, 1, 3, 5202, 1, "MB_SolveMBWR: Illegal phase flag"},
        {"component 2 of 1", mb_enthalpy, 1e6, 2, 1, 5202, 1,
         "MB_SolveMBWR: Component number out of range"},
        {"component 0", mb_entropy, 1e6, 0, 1, 5202, 1,
         "MB_SolveMBWR: Component number out of range"},
        {"pressure 0", mb_gres, 0.0, 1, 2, 5202, 1,
         "MB_SolveMBWR: Temperature, pressure or critical constants not positive"},
        {"point 0", mb_zfac, 1e6, 1, 2, 0, 1, "MB_Zfac: Correlation point out of range"},
        {"a viscosity row", mb_entropy, 1e6, 1, 2, 4005, 1,
         "MB_Entropy: Error in equation number for correlation"},
        {"a viscosity row, compressibility", mb_zfac, 1e6, 1, 2, 4005, 2,
         "MB_Zfac: Error in equation number for correlation"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        load("C1");
        const int k = r.point_eq == 0 ? 0 : point(r.point_eq, 1, 1, r.point_eq == 4005 ? 8 : 1);
        const Res res = call(r.f, 200.0, r.p, r.c, r.ph, k);
        EXPECT_EQ(qx::qx_flag.nerr, r.nerr);
        EXPECT_EQ(qx::qx_flag.errcode(1), 1);
        EXPECT_EQ(qxtest::error_text(), std::string(r.text).substr(0, 60));
        for (double v : res) EXPECT_EQ(v, SENTINEL);
    }
    // The solver itself returns 0 after a refusal.
    load("C1");
    const int k = point(5202, 1, 1);
    EXPECT_EQ(solve(coefs(5202, 1, k, 200.0), 200.0, 1e6, 1, 5, k), 0.0);
}

TEST(MbwrSolver, PropertyRangeOfThePointIsCheckedAndTheCallGoesOn) {
    load("C1");
    const int k = point(5202, 1, 1);
    qx::cm.cm_highprop(k) = 8;
    const Res z = call(mb_zfac, 300.0, 1e7, 1, 2, k, 0, 0);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(), "MB_Zfac: Error in property number for correlation");
    EXPECT_NEAR(z[0], 1e7 / (R * 300.0 * 4.68141), 1e-5);
    // Only the slots asked for are written, and never more than three.
    EXPECT_EQ(z[1], SENTINEL);
    EXPECT_EQ(z[2], SENTINEL);
    EXPECT_EQ(z[3], SENTINEL);
}

class MbwrTrace : public qxtest::InTempDir {};

TEST_F(MbwrTrace, SolverAndCompressibilityTraces) {
    int zero = 0, three = 3;
    qx_stop(&zero);
    qx_print(&three);
    const std::string ids = "C1";
    int n = 1;
    qx_init(ids.data(), 2, &n);
    set_gunder(1);
    const int k = point(5202, 1, 1);
    call(mb_zfac, 150.0, 3e6, 1, 2, k);
    qx::io::flush(qx::UNIT_LOG);
    const std::string name = log_name();
    const std::vector<std::string> lines = qxtest::read_lines(name);
    auto index = [&](const std::string& s) {
        return std::find(lines.begin(), lines.end(), s) - lines.begin();
    };
    // In this order: entry, start, the maximum, the restart, the end, the exit.
    const long order[] = {
        index(" Enter \"MB_Zfac\""),
        index(" Enter \"MB_SolveMBWR\" with"),
        index(" Iter          DP          DD           D           P        dPdD      d2PdD2"),
        index(" Converging to extremal-point"),
        index(" Starting to look for root from the other side"),
        index(" Convergence in \"MB_SolveMBWR\" with"),
        index(" Exit \"MB_Zfac\""),
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_LT(order[i], static_cast<long>(lines.size())) << i;
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << i;
        }
    }
    const long none = static_cast<long>(lines.size());
    EXPECT_NE(index(" - T           = " + std::string(13, ' ') + "150.000"), none);
    EXPECT_NE(index(" - CM_EqNo(corrpnts) = " + std::string(10, ' ') + "5202"), none);
}

}  // namespace
