// Tests of the reduced Helmholtz function of carbon dioxide and its six derivatives: the
// empty block, the coefficient set and the near-critical terms on both sides of the window
// edges, finiteness at tau = 1 and w = 1, the value at w = 1, every derivative against a
// central difference, and the critical-point conditions the databank constants must meet.
// The databank constants enter through konstanter (the compiled-in copy); the fixtures are
// small made-up blocks that make one behaviour visible.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "fluid/co2_coeff_inc.h"
#include "qxlib.h"

namespace {

using qx::qx_coeff;
using qx::qx_globalvar;

using Fn = double (*)(const double*, const double*);

struct Named {
    const char* name;
    Fn f;
};

// The seven functions, in the order m, m_w, m_ww, m_www, m_tau, m_tautau, m_wtau.
const std::array<Named, 7> FUNCTIONS = {{{"co2_m", co2_m},
                                         {"co2_dmdv", co2_dmdv},
                                         {"co2_d2mdv2", co2_d2mdv2},
                                         {"co2_d3mdv3", co2_d3mdv3},
                                         {"co2_dmdt", co2_dmdt},
                                         {"co2_d2mdt2", co2_d2mdt2},
                                         {"co2_d2mdvdt", co2_d2mdvdt}}};

double call(Fn f, double tau, double w) { return f(&tau, &w); }

// A block with one main-sum term c/4 (tau - 1)^2 (w - 1)^4 (c = 1 in `b`, 2 in `b1`) and
// three wide near-critical terms centred at tau = 0.98 with exponents l = 1, 3, 4, so that
// every bracket term of every derivative is non-zero and the near-critical part is large
// at the window edges.
void fixture_block() {
    qx_coeff = {};
    qx_coeff.b(3, 2) = 1.0;
    qx_coeff.b1(3, 2) = 2.0;
    for (int k = 0; k < 3; ++k) {
        qx_coeff.gfl(k) = 0.5 / (k + 1);
        qx_coeff.tfl(k) = -0.98;
        qx_coeff.afl(k) = k + 1;
        qx_coeff.bfl(k) = k + 2;
        qx_coeff.lfl(k) = k == 0 ? 1 : k + 2;
    }
}

// Closed forms of the fixture's main-sum term at w = 2 (x = 1), y = tau - 1, per function.
double fixture_main(int fn, double c, double y) {
    switch (fn) {
        case 0: return c / 4 * y * y;  // c/4 y^2 x^4
        case 1: return c * y * y;      // c y^2 x^3
        case 2: return 3 * c * y * y;  // 3c y^2 x^2
        case 3: return 6 * c * y * y;  // 6c y^2 x
        case 4: return c / 2 * y;      // c/2 y x^4
        case 5: return c / 2;          // c/2 x^4
        default: return 2 * c * y;     // 2c y x^3
    }
}

TEST(Co2Function, EmptyBlockGivesZeroEverywhere) {
    for (const auto& fn : FUNCTIONS)
        for (double tau : {0.5, 0.89, 1.0, 1.05, 1.11, 2.0})
            for (double w : {0.0, 0.5, 1.0, 2.5}) EXPECT_EQ(call(fn.f, tau, w), 0.0) << fn.name;
}

// The table `b` serves 0.89 <= tau <= 1.11 and `b1` the rest; the near-critical terms join
// only strictly inside. Checked on both sides of each edge and on it, for all seven
// functions, against the closed form of the fixture's main-sum term.
TEST(Co2Function, WindowEdgesChooseSetInclusivelyAndNearCriticalTermsExclusively) {
    struct Case {
        double tau;
        bool set_b;
        bool near_critical;
    };
    const Case cases[] = {
        {std::nextafter(0.89, 0.0), false, false},
        {0.89, true, false},
        {std::nextafter(0.89, 1.0), true, true},
        {1.0, true, true},
        {std::nextafter(1.11, 1.0), true, true},
        {1.11, true, false},
        {std::nextafter(1.11, 2.0), false, false},
    };
    const double w = 2.0;
    for (const Case& c : cases) {
        for (int fn = 0; fn < 7; ++fn) {
            SCOPED_TRACE(testing::Message() << FUNCTIONS[fn].name << " at tau = " << c.tau);
            fixture_block();
            const double full = call(FUNCTIONS[fn].f, c.tau, w);
            EXPECT_EQ(qx_globalvar.koeffsett, c.set_b ? 1 : 0);
            for (int k = 0; k < 3; ++k) qx_coeff.gfl(k) = 0.0;
            const double main = call(FUNCTIONS[fn].f, c.tau, w);
            EXPECT_NEAR(main, fixture_main(fn, c.set_b ? 1.0 : 2.0, c.tau - 1.0), 1e-14);
            if (c.near_critical)
                EXPECT_GT(std::fabs(full - main), 1e-3);
            else
                EXPECT_EQ(full, main);
        }
    }
}

TEST(Co2Function, DmdvKeepsItsTwoParts) {
    fixture_block();
    const double tau = 1.02, w = 1.7;
    const double total = co2_dmdv(&tau, &w);
    EXPECT_NE(qx_globalvar.dmdwkritsum, 0.0);
    EXPECT_DOUBLE_EQ(qx_globalvar.dmdwsum + qx_globalvar.dmdwkritsum, total);
    for (int k = 0; k < 3; ++k) qx_coeff.gfl(k) = 0.0;
    EXPECT_DOUBLE_EQ(co2_dmdv(&tau, &w), qx_globalvar.dmdwsum);
    EXPECT_EQ(qx_globalvar.dmdwkritsum, 0.0);
}

// Powers of 0 with a zero whole-number factor are never formed: every function is finite at
// the critical point and along tau = 1 and w = 1, with the databank constants and with the
// fixture (whose exponents l = 1, 3, 4 reach every bracket term).
TEST(Co2Function, FiniteAtTauOneAndWOne) {
    for (int block = 0; block < 2; ++block) {
        if (block == 0) konstanter(); else fixture_block();
        for (const auto& fn : FUNCTIONS) {
            const std::pair<double, double> states[] = {{1.0, 1.0}, {1.0, 0.0}, {1.0, 2.0},
                                                        {0.95, 1.0}, {1.5, 1.0}, {0.5, 0.0}};
            for (const auto& [tau, w] : states) {
                EXPECT_TRUE(std::isfinite(call(fn.f, tau, w)))
                    << fn.name << " block " << block << " at " << tau << ", " << w;
            }
        }
    }
}

// At w = 1 the main sum of m and of its tau-derivatives vanishes, and dm/dw is the row
// i = 0 of the set in use, sum_j c(0, j) (tau - 1)^j: rows as the databank holds them.
TEST(Co2Function, ValuesOnTheCriticalIsochore) {
    konstanter();
    const double b_row0[7] = {-0.725589677, -1.66985663, 0.419161358, 1.15405855,
                              1.14502758,   1.14884551,  0.706938884};
    const double b1_row0[7] = {-0.725854437, -1.68332974, 0.259587221, 0.376945574,
                               -0.67075537,  -0.871456126, -0.149156928};
    const double w = 1.0;
    for (double tau : {0.6, 0.89, 1.11, 1.4}) {  // no near-critical terms here
        SCOPED_TRACE(tau);
        const double* row = (tau >= 0.89 && tau <= 1.11) ? b_row0 : b1_row0;
        double expect = 0.0;
        for (int j = 0; j < 7; ++j) expect += row[j] * std::pow(tau - 1.0, j);
        EXPECT_EQ(co2_m(&tau, &w), 0.0);
        EXPECT_EQ(co2_dmdt(&tau, &w), 0.0);
        EXPECT_EQ(co2_d2mdt2(&tau, &w), 0.0);
        EXPECT_NEAR(co2_dmdv(&tau, &w), expect, 1e-12);
    }
    // Inside the window the l = 0 near-critical terms stay at w = 1: m = g0 E0 + g2 E2.
    const double tau = 1.0;
    const double e0 = std::exp(-20000.0 * 0.011 * 0.011), e2 = std::exp(-40000.0 * 0.009 * 0.009);
    EXPECT_NEAR(co2_m(&tau, &w), -0.000753 * e0 + 0.000184 * e2, 1e-15);
}

// Every analytic derivative against a central difference of the function one order below,
// at states below, inside (near-critical terms on) and above the window, for the databank
// constants and for the fixture.
TEST(Co2Function, DerivativesMatchCentralDifferences) {
    struct Pair {
        int fn;     // analytic derivative
        int base;   // function differenced
        bool in_w;  // difference in w (else in tau)
    };
    const Pair pairs[] = {{1, 0, true},  {2, 1, true},  {3, 2, true}, {4, 0, false},
                          {5, 4, false}, {6, 1, false}, {6, 4, true}};
    const std::pair<double, double> states[] = {{0.70, 0.3}, {0.80, 2.2}, {0.95, 0.5},
                                                {1.00, 1.0}, {1.005, 1.04}, {1.012, 0.97},
                                                {1.05, 1.8}, {1.30, 2.4}, {1.60, 2.8}};
    for (int block = 0; block < 2; ++block) {
        if (block == 0) konstanter(); else fixture_block();
        for (const auto& [tau, w] : states) {
            for (const Pair& p : pairs) {
                SCOPED_TRACE(testing::Message() << FUNCTIONS[p.fn].name << " block " << block
                                                << " at tau " << tau << ", w " << w);
                const double h = p.in_w ? 1e-5 : 1e-6;
                const Fn f = FUNCTIONS[p.base].f;
                const double fd = p.in_w ? (call(f, tau, w + h) - call(f, tau, w - h)) / (2 * h)
                                         : (call(f, tau + h, w) - call(f, tau - h, w)) / (2 * h);
                const double an = call(FUNCTIONS[p.fn].f, tau, w);
                EXPECT_NEAR(an, fd, 1e-6 * std::fabs(an) + 1e-7);
            }
        }
    }
}

// The databank constants put the critical point of the equation at tau = 1, w = 1:
// (dP/drho)_T and (d2P/drho2)_T vanish there, and Z = 1 + m_w is the databank's Zc
// (0.274).
TEST(Co2Function, CriticalPointConditions) {
    konstanter();
    const double tau = 1.0, w = 1.0;
    const double m_w = co2_dmdv(&tau, &w), m_ww = co2_d2mdv2(&tau, &w),
                 m_www = co2_d3mdv3(&tau, &w);
    EXPECT_NEAR(1.0 + m_w, 0.274, 1e-3);
    EXPECT_NEAR(1.0 + 2.0 * m_w + m_ww, 0.0, 1e-3);                // dP/drho over R T
    EXPECT_NEAR(2.0 * m_w + 4.0 * m_ww + m_www, 0.0, 1e-2);        // d2P/drho2 over R T/rhoc
    EXPECT_LT(std::fabs(m_ww), 1.0);
}

TEST(Co2Function, KonstanterStoresWithoutMarkingTheBlockLoaded) {
    konstanter();
    EXPECT_FALSE(qx_coeff.co2coeffread);
    EXPECT_EQ(qx_coeff.b(0, 0), -0.725589677);
    EXPECT_EQ(qx_coeff.b(9, 1), -0.166613854);
    EXPECT_EQ(qx_coeff.b1(9, 2), 0.046456437);
    EXPECT_EQ(qx_coeff.lfl(1), 2);
    EXPECT_EQ(qx_coeff.c0(7), 3.23362153);
}

}  // namespace
