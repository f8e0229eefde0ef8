// Tests of the flash at given temperature, enthalpy and entropy, the two-phase totals, and
// the bubble and dew points. The equilibrium tests run as one table over SRK, its variant,
// Peng-Robinson and Huron-Vidal (where its set-up takes the mixture).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "eqtest.h"
#include "frame/flag_inc.h"
#include "frame/tolerance_inc.h"
#include "qxlib.h"

namespace {

using eqtest::Comp;
using eqtest::comp;
using eqtest::err_text;
using eqtest::kModels;
using eqtest::load_model;
using eqtest::load_pr;
using eqtest::Model;
using eqtest::nerr;

const int LIQ = 1, VAP = 2;

struct FlashResult {
    double t = 0.0, w = 0.5;
    Comp x{}, y{};
    int phase = -1;
    double res[6] = {9, 9, 9, 9, 9, 9};
};

FlashResult flash(int opt, double t, double p, const Comp& z, double spec = 0.0,
                  double w = 0.5) {
    FlashResult r;
    r.t = t;
    r.w = w;
    qx_flash(&opt, &r.t, &p, r.x.data(), r.y.data(), z.data(), &r.w, &r.phase, &spec, r.res);
    return r;
}

void set_check(int c) { qx_setcheckflag(&c); }

int nouter() {
    int n = 0, inner = 0;
    qx_iterstat(&n, &inner);
    return n;
}

double zfac(double t, double p, const Comp& c, int phase) {
    return qx_zfac(&t, &p, c.data(), &phase);
}

struct TwoPhaseCase {
    const char* what;
    const char* ids;
    int nc;
    Comp z;
    double t, p;
    int check;
};

const TwoPhaseCase kTwoPhase[] = {
    {"natural gas, pre-check", eqtest::GAS_IDS, 5, eqtest::gas(), 240.0, 4.0e6, 1},
    {"natural gas, Raoult start", eqtest::GAS_IDS, 5, eqtest::gas(), 240.0, 4.0e6, 0},
    {"methane-propane", "C1 C3", 2, comp({0.5, 0.5}), 250.0, 3.0e6, 1},
    {"methane-propane, Raoult start", "C1 C3", 2, comp({0.5, 0.5}), 250.0, 3.0e6, 0},
    {"lean gas near its dew point", eqtest::GAS_IDS, 5, comp({0.9, 0.05, 0.03, 0.015, 0.005}),
     220.0, 2.0e6, 1},
};

// Every converged two-phase flash closes the material balance, equates the fugacity of
// each component in both phases and has its vapour on the side of the larger Z.
TEST(Flash, TwoPhaseResultsAreEquilibria) {
    for (const Model& m : kModels) {
        for (const TwoPhaseCase& c : kTwoPhase) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.what);
            if (!load_model(c.ids, c.nc, m)) continue;
            set_check(c.check);
            const FlashResult r = flash(1, c.t, c.p, c.z);
            ASSERT_EQ(nerr(), 0) << err_text();
            ASSERT_EQ(r.phase, 0);
            EXPECT_GT(r.w, 0.0);
            EXPECT_LT(r.w, 1.0);
            EXPECT_LT(eqtest::balance_error(c.z, r.x, r.y, r.w), 1e-10);
            EXPECT_NEAR(eqtest::sum(r.x), 1.0, 1e-12);
            EXPECT_NEAR(eqtest::sum(r.y), 1.0, 1e-12);
            EXPECT_LT(eqtest::fugacity_mismatch(c.t, c.p, r.x, r.y), 1e-5);
            EXPECT_LT(zfac(c.t, c.p, r.x, LIQ), zfac(c.t, c.p, r.y, VAP));
            // Option 1 forms no energy row.
            EXPECT_EQ(r.res[4], 0.0);
            EXPECT_LT(std::fabs(r.res[0]), qx::qx_tolerance.tl_xyeps);
            int n = 0, ninner = -1;
            qx_iterstat(&n, &ninner);
            EXPECT_GT(n, 0);
            EXPECT_LT(n, qx::qx_tolerance.tl_maxiter);
            EXPECT_EQ(ninner, 0);
        }
    }
}

// A flash at the enthalpy (entropy) of a t-p result gives that result back. The
// Huron-Vidal entries give no partial molar quantities; the flash does without them.
TEST(Flash, EnthalpyAndEntropyFlashesInvertTheTemperatureFlash) {
    for (const Model& m : kModels) {
        for (int check : {1, 0}) {
            SCOPED_TRACE(testing::Message() << m.name << ", check " << check);
            if (!load_model(eqtest::GAS_IDS, 5, m)) continue;
            set_check(check);
            const Comp z = eqtest::gas();
            const double t0 = 240.0, p = 4.0e6;
            const FlashResult tp = flash(1, t0, p, z);
            ASSERT_EQ(tp.phase, 0);
            const double h =
                qx_totenthalpy(&t0, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
            const double s =
                qx_totentropy(&t0, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
            ASSERT_EQ(nerr(), 0);
            for (int opt : {2, 3}) {
                SCOPED_TRACE(opt);
                const FlashResult r = flash(opt, 250.0, p, z, opt == 2 ? h : s, tp.w);
                ASSERT_EQ(nerr(), 0) << err_text();
                EXPECT_EQ(r.phase, 0);
                EXPECT_NEAR(r.t, t0, 2e-3);
                EXPECT_NEAR(r.w, tp.w, 1e-5);
                for (int i = 0; i < 5; ++i) {
                    EXPECT_NEAR(r.x[i], tp.x[i], 1e-5);
                    EXPECT_NEAR(r.y[i], tp.y[i], 1e-5);
                }
                EXPECT_LT(eqtest::balance_error(z, r.x, r.y, r.w), 1e-10);
                EXPECT_LT(std::fabs(r.res[1]), 1e-3 * std::fabs(opt == 2 ? h : s) + 1.0);
            }
        }
    }
}

// A single-phase feed under the pre-check (check flag 1, and 2 alike): phase 1 with w = 0
// and the feed as the liquid, or 2 with w = 1 and the feed as the vapour; the other phase
// holds the trial of the stability test. The p-h flash of a single phase returns the
// temperature of its enthalpy.
// The cubic mixing rule keeps its composition-free terms between calls. A flash and a
// bubble point after the binary constants were changed (or after a new selection) at the
// temperature of the calls before them must be those of a fresh load with the changed
// constants. (The cubic models; the others keep their parameters by their own set-ups.)
TEST(Flash, ResultsAfterAChangeOfConstantsAreThoseOfAFreshLoad) {
    const Comp z = eqtest::gas();
    const double t = 240.0, p = 4e6;
    struct Change {
        const char* what;
        std::function<void(const Model&)> apply;
    };
    const Change changes[] = {
        {"qxlib_modify_kij", [](const Model&) { const double f = 4.0; qxlib_modify_kij(&f); }},
        {"qxlib_reset_kij", [](const Model&) { qxlib_reset_kij(); }},
        {"a new selection", [](const Model& m) {
             const Model other = m.method == 5 ? eqtest::SRK : eqtest::PR;
             const int set = 1;
             for (int k = 1; k <= 7; ++k) {
                 int status = -1;
                 qx_mixsel(&other.method, &set, &k, &status);
             }
         }},
    };
    for (const Model& m : {eqtest::SRK, eqtest::GDSRK, eqtest::PR}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(m.name) + ", " + c.what);
            // Warm: a flash and a bubble point at t and p, then the change.
            load_model(eqtest::GAS_IDS, 5, m);
            flash(1, t, p, z);
            double tb = 200.0;
            Comp x{}, y{};
            const double w0 = 0.0;
            qx_budet(&tb, &p, x.data(), y.data(), z.data(), &w0);
            c.apply(m);
            const FlashResult warm = flash(1, t, p, z);
            double tb_warm = 200.0;
            qx_budet(&tb_warm, &p, x.data(), y.data(), z.data(), &w0);
            // Fresh: the change right after the load, with nothing of the gas kept (an
            // evaluation of another mixture in between).
            load_model("C1 CO2", 2, m);
            zfac(t, p, comp({0.5, 0.5}), VAP);
            load_model(eqtest::GAS_IDS, 5, m);
            c.apply(m);
            const FlashResult fresh = flash(1, t, p, z);
            double tb_fresh = 200.0;
            qx_budet(&tb_fresh, &p, x.data(), y.data(), z.data(), &w0);
            ASSERT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(warm.w, fresh.w);
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(warm.x[i], fresh.x[i]);
                EXPECT_EQ(warm.y[i], fresh.y[i]);
            }
            EXPECT_EQ(tb_warm, tb_fresh);
        }
    }
}

TEST(Flash, SinglePhaseFeedsUnderThePreCheck) {
    struct {
        const char* what;
        Comp z;
        double t, p;
        int phase;
    } cases[] = {
        {"compressed liquid", comp({0.02, 0.98}), 230.0, 3.0e6, LIQ},
        {"superheated vapour", comp({0.5, 0.5}), 330.0, 1.0e6, VAP},
    };
    for (const Model& m : kModels) {
        if (!load_model("C1 C3", 2, m)) continue;
        for (int check : {1, 2}) {
            set_check(check);
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << m.name << ", check " << check << ", "
                                                << c.what);
                const FlashResult r = flash(1, c.t, c.p, c.z);
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_EQ(r.phase, c.phase);
                EXPECT_EQ(r.w, c.phase == LIQ ? 0.0 : 1.0);
                EXPECT_EQ(c.phase == LIQ ? r.x : r.y, c.z);
                EXPECT_NEAR(eqtest::sum(c.phase == LIQ ? r.y : r.x), 1.0, 1e-9);

                const double h = qx_enthalpy(&c.t, &c.p, c.z.data(), &c.phase);
                const FlashResult ph = flash(2, 300.0, c.p, c.z, h);
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_EQ(ph.phase, c.phase);
                EXPECT_NEAR(ph.t, c.t, 2e-3);
            }
        }
    }
}

// The check flag 0 starts from Raoult K-values, and 1 and 2 from the pre-check: a vapour
// whose Raoult start runs into the trivial solution is found as the vapour it is with 1
// and 2, with results equal to the last digit. (The Lee-Kesler equation finds the vapour
// from the Raoult start as well.)
TEST(Flash, CheckFlagTwoRunsThePreCheckAsOneDoes) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.5, 0.5});
        const double t = 330.0, p = 1.0e6;
        set_check(0);
        const FlashResult raoult = flash(1, t, p, z);
        if (m.method == 24) {
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(raoult.phase, VAP);
        } else {
            EXPECT_EQ(qx_errstat(), 9);
        }
        set_check(1);
        const FlashResult one = flash(1, t, p, z);
        EXPECT_EQ(nerr(), 0) << err_text();
        set_check(2);
        const FlashResult two = flash(1, t, p, z);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(two.phase, VAP);
        EXPECT_EQ(two.phase, one.phase);
        EXPECT_EQ(two.x, one.x);
        EXPECT_EQ(two.y, one.y);
        EXPECT_EQ(two.w, one.w);
    }
}

// From Raoult start values a single-phase feed leaves the iteration once w has stayed
// outside 0..1 for five iterations: started at w = 1 (a vapour) or w = 0 (a liquid), w is
// outside from the first step, so the exit comes at iteration 5. The answer is the feed
// as that phase with w = 1 (0).
TEST(Flash, SinglePhaseFeedFromRaoultStart) {
    struct {
        const char* what;
        Comp z;
        double t, p, w0;
        int phase;
    } cases[] = {
        // Below the dew pressure, where the liquid-like trial still has a root of its own
        // (with one root for both, the K-values would go trivial instead).
        {"vapour", comp({0.5, 0.5}), 250.0, 0.3e6, 1.0, VAP},
        {"liquid", comp({0.05, 0.95}), 250.0, 1.0e6, 0.0, LIQ},
    };
    for (const Model& m : kModels) {
        if (!load_model("C1 C3", 2, m)) continue;
        set_check(0);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.what);
            const FlashResult r = flash(1, c.t, c.p, c.z, 0.0, c.w0);
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(r.phase, c.phase);
            EXPECT_EQ(nouter(), 5);
            EXPECT_EQ(r.w, c.phase == VAP ? 1.0 : 0.0);
            EXPECT_EQ(c.phase == VAP ? r.y : r.x, c.z);

            // The same with the enthalpy: the single-phase exit solves for the feed's
            // temperature.
            const double h = qx_enthalpy(&c.t, &c.p, c.z.data(), &c.phase);
            const FlashResult ph = flash(2, c.t - 5.0, c.p, c.z, h, c.w0);
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(ph.phase, c.phase);
            EXPECT_NEAR(ph.t, c.t, 2e-3);
        }
    }
}

// A natural gas at 300 K and 5 MPa has begun to drop out a liquid (w = 0.985 with the
// pre-check). From Raoult start values the iteration runs w below 0 and leaves as if the
// feed were a liquid; the feed, on its one root, is stable towards a vapour trial but not
// towards a liquid one. That answer must not stand as one phase without an error: either
// the split or error type 7.
TEST(Flash, GasDroppingOutLiquidIsNeverOnePhaseFromRaoultStart) {
    const Comp z = comp({0.80, 0.08, 0.06, 0.04, 0.02});
    const double t = 300.0, p = 5e6;
    for (const Model& m : kModels) {
        if (!load_model(eqtest::GAS_IDS, 5, m)) continue;
        SCOPED_TRACE(m.name);
        const FlashResult split = flash(1, t, p, z);
        ASSERT_EQ(nerr(), 0) << err_text();
        ASSERT_EQ(split.phase, 0);
        EXPECT_GT(split.w, 0.9);
        EXPECT_LT(split.w, 1.0);
        set_check(0);
        const FlashResult r = flash(1, t, p, z, 0.0, 0.0);
        if (nerr() == 0) {
            EXPECT_EQ(r.phase, 0);
            EXPECT_NEAR(r.w, split.w, 1e-6);
        } else {
            EXPECT_EQ(qx_errstat(), 7);
            EXPECT_EQ(err_text(), "QX_Flash: Unstable feed, no vapour-liquid split found");
        }
    }
}

TEST(Flash, SingleComponent) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C3", 1, m)) continue;
        const Comp z = comp({1.0});
        const auto pc = eqtest::pseudo(z);
        const double p = 1.0e6;
        double tsat = 0.0;
        qx_puretsat(&tsat, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0);

        // At given temperature a pure fluid is liquid below and vapour above saturation.
        for (double dt : {-3.0, 3.0}) {
            const FlashResult r = flash(1, tsat + dt, p, z);
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(r.phase, dt < 0 ? 1 : 2);
            EXPECT_EQ(r.w, dt < 0 ? 0.0 : 1.0);
        }

        // At given enthalpy between the saturated values: two phases at the saturation
        // temperature, w by the lever rule.
        const double hl = qx_enthalpy(&tsat, &p, z.data(), &LIQ);
        const double hv = qx_enthalpy(&tsat, &p, z.data(), &VAP);
        const double spec = 0.75 * hl + 0.25 * hv;
        const FlashResult r = flash(2, 250.0, p, z, spec, 0.5);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(r.phase, 0);
        EXPECT_NEAR(r.t, tsat, 2e-3);
        EXPECT_NEAR(r.w, 0.25, 1e-4);
    }
}

// One component with one root for both phases has K = 1 exactly: the Newton step in w is
// singular and is reported instead of iterating on NaN.
TEST(Flash, SingularStepIsReported) {
    load_pr("C3", 1);
    set_check(0);
    const Comp z = comp({1.0});
    const FlashResult r = flash(1, 400.0, 6.0e6, z, 0.0, 0.5);
    EXPECT_EQ(qx_errstat(), 11);
    EXPECT_EQ(r.phase, -1);
    EXPECT_EQ(nouter(), 1);

    Comp x = comp({1.0}), y = comp({1.0});
    double t = 400.0;
    const double p = 6.0e6, w = 0.0;
    qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
    EXPECT_EQ(qx_errstat(), 11);
    EXPECT_TRUE(std::isfinite(t));
}

TEST(Flash, ArgumentAndRangeErrors) {
    load_pr(eqtest::GAS_IDS, 5);
    const Comp gas = eqtest::gas();
    Comp heavy = gas;
    heavy[0] += 0.0002;  // sums to 1.0002
    struct {
        const char* what;
        int opt;
        double t, p;
        Comp z;
        const char* text;
    } cases[] = {
        {"option 0", 0, 240.0, 4e6, gas, "QX_Flash: Parameter \"Opt\" have illegal value"},
        {"option 4", 4, 240.0, 4e6, gas, "QX_Flash: Parameter \"Opt\" have illegal value"},
        {"temperature low", 1, 15.0, 4e6, gas, "QX_Flash: Temperature out of range with \"opt\"=1"},
        {"temperature high", 1, 1500.0, 4e6, gas,
         "QX_Flash: Temperature out of range with \"opt\"=1"},
        {"pressure low", 1, 240.0, 0.0, gas, "QX_Flash: Pressure out of range"},
        {"pressure high", 2, 240.0, 1e9, gas, "QX_Flash: Pressure out of range"},
        {"feed sum", 1, 240.0, 4e6, heavy,
         "QX_Flash:   z-vector does not sum to one z=  0.100020000E+01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FlashResult r = flash(c.opt, c.t, c.p, c.z, 0.0, 0.5);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), c.text);
        EXPECT_EQ(r.phase, -1);
        EXPECT_EQ(r.w, 0.5);
        EXPECT_EQ(r.x, Comp{});
        EXPECT_EQ(r.y, Comp{});
    }

    // A feed within tl_zeps of a sum of one is flashed as its normalised fractions; the
    // caller's feed is not changed.
    Comp slight = gas;
    slight[0] += 0.00005;
    const Comp slight_in = slight;
    const FlashResult r = flash(1, 240.0, 4e6, slight, 0.0, 0.5);
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_EQ(r.phase, 0);
    EXPECT_EQ(slight, slight_in);
    Comp normalised = slight;
    for (double& v : normalised) v /= 1.00005;
    EXPECT_LT(eqtest::balance_error(normalised, r.x, r.y, r.w), 1e-10);

    // Option 2 does not check its start temperature.
    flash(2, 15.0, 4e6, gas, 0.0, 0.5);
    EXPECT_NE(err_text(), "QX_Flash: Temperature out of range with \"opt\"=1");

    // Totals: a phase other than 0, 1, 2.
    const double t = 240.0, p = 4e6, w = 0.5;
    const int bad = 3;
    using Total = double (*)(const double*, const double*, const double*, const double*,
                             const double*, const double*, const int*);
    const struct {
        Total f;
        const char* text;
    } totals[] = {
        {qx_totdensity, "QX_TotDensity: Parameter \"Phase\" have illegal value"},
        {qx_totenthalpy, "QX_TotEnthalpy: Parameter \"Phase\" have illegal value"},
        {qx_totentropy, "QX_TotEntropy: Parameter \"Phase\" have illegal value"},
    };
    for (const auto& c : totals) {
        c.f(&t, &p, gas.data(), gas.data(), gas.data(), &w, &bad);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), c.text);
    }
}

// The iteration alone takes its option from the caller too: one outside 1..3 (the extremes
// of int among them) is refused before any arithmetic, and the start values stand.
TEST(Flash, IterationAloneRefusesAnOptionOutsideOneToThree) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    for (const int opt : {0, 4, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(opt);
        qx_reseterrstat();
        double t = 250.0, w = 0.5, res[6] = {9, 9, 9, 9, 9, 9};
        const double p = 3e6, spec = 0.0;
        Comp x = z, y = z;
        int phase = -1;
        fl_method2(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), "QX_Flash: Parameter \"Opt\" have illegal value");
        EXPECT_EQ(t, 250.0);
        EXPECT_EQ(w, 0.5);
        EXPECT_EQ(phase, -1);
        EXPECT_EQ(x, z);
        EXPECT_EQ(y, z);
        EXPECT_EQ(res[0], 9.0);
    }
}

// ---- Bubble and dew points ----------------------------------------------------------------

TEST(BubbleDew, PointsAreEquilibriaWithTheFeedAsOnePhase) {
    for (const Model& m : kModels) {
        if (!load_model(eqtest::GAS_IDS, 5, m)) continue;
        const Comp z = eqtest::gas();
        const double p = 4.0e6;
        for (double w : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << m.name << ", w " << w);
            set_check(1);
            Comp x{}, y{};
            double t = 0.0;
            qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
            ASSERT_EQ(nerr(), 0) << err_text();
            const Comp& feed_phase = w == 0.0 ? x : y;
            const Comp& incipient = w == 0.0 ? y : x;
            for (int i = 0; i < 5; ++i) EXPECT_NEAR(feed_phase[i], z[i], 1e-12);
            EXPECT_NEAR(eqtest::sum(incipient), 1.0, 1e-12);
            // Converged means equal fugacities; the result is one step further on, well
            // inside ten times the tolerance.
            EXPECT_LT(eqtest::fugacity_mismatch(t, p, x, y), 1e-5);
            EXPECT_LT(zfac(t, p, x, LIQ), zfac(t, p, y, VAP));

            // The pressure twin at that temperature gives the pressure back (from the
            // caller's start values, check flag 2).
            set_check(2);
            Comp x2 = x, y2 = y;
            double pp = 0.9 * p;
            qx_budep(&t, &pp, x2.data(), y2.data(), z.data(), &w);
            ASSERT_EQ(nerr(), 0) << err_text();
            EXPECT_NEAR(pp, p, 1e-4 * p);
        }
    }
}

TEST(BubbleDew, BubbleBelowDewAndFlashInBetween) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model(eqtest::GAS_IDS, 5, m)) continue;
        Comp x = eqtest::gas(), y{};
        const double p = 4.0e6, t_start = 250.0;
        // The start values of the bubble and dew points, and the flashes, from the
        // pre-check.
        set_check(1);
        const double tb = qx_bubt(&t_start, &p, x.data(), y.data());
        ASSERT_EQ(nerr(), 0) << err_text();
        Comp x2{}, y2 = eqtest::gas();
        const double td = qx_dewt(&t_start, &p, x2.data(), y2.data());
        ASSERT_EQ(nerr(), 0) << err_text();
        EXPECT_LT(tb, 240.0);
        EXPECT_GT(td, 240.0);
        const FlashResult r = flash(1, 0.5 * (tb + td), p, eqtest::gas());
        EXPECT_EQ(r.phase, 0);
        // Just outside the envelope the feed is one phase, just inside two.
        EXPECT_EQ(flash(1, tb - 0.05, p, eqtest::gas()).phase, LIQ);
        EXPECT_EQ(flash(1, tb + 0.05, p, eqtest::gas()).phase, 0);
        EXPECT_EQ(flash(1, td + 0.05, p, eqtest::gas()).phase, VAP);
        EXPECT_EQ(flash(1, td - 0.05, p, eqtest::gas()).phase, 0);
    }
}

// A pure fluid: bubble and dew pressure coincide, the vapour pressure of the model.
TEST(BubbleDew, PureFluidBubbleAndDewPressuresCoincide) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C3", 1, m)) continue;
        set_check(1);  // start values from the pre-check
        Comp x = comp({1.0}), y{};
        const double t = 273.15, p_start = 1.0e5;
        const double pb = qx_bubp(&t, &p_start, x.data(), y.data());
        EXPECT_EQ(nerr(), 0) << err_text();
        // Measured: about 4.74e5 Pa; a two-parameter cubic gives it to about 1 %, the
        // Lee-Kesler equation to 2 %.
        const double tol = m.method == 24 ? 0.025 : 0.015;
        EXPECT_NEAR(pb, 4.74e5, tol * 4.74e5);
        EXPECT_EQ(p_start, 1.0e5);
        EXPECT_EQ(y[0], 1.0);
        Comp x2{}, y2 = comp({1.0});
        const double pd = qx_dewp(&t, &p_start, x2.data(), y2.data());
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(pd, pb, 1e-4 * pb) << "one component: dew and bubble points coincide";
    }
}

// A pure fluid started (check flag 2) where the liquid and the vapour share one root: the
// K-value is 1 there and the split balanced, but that is not a saturation point. (The
// Lee-Kesler vapour between its spinodal and the critical pressure is a stand-in of its
// own, not the liquid's root: from 3 MPa the iteration goes on to the saturation point.)
TEST(BubbleDew, OneRootForBothPhasesIsNoSaturationPoint) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C3", 1, m)) continue;
        set_check(2);
        const Comp z = comp({1.0});
        for (double p_start : {3.0e6, 1.0e7}) {
            Comp x = z, y = z;
            double p = p_start;
            const double t = 300.0, w = 0.0;
            qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
            if (m.method == 24 && p_start < 4.0e6) {
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_NEAR(p, 1.0e6, 0.05e6);
                continue;
            }
            EXPECT_EQ(qx_errstat(), 9);
            EXPECT_EQ(err_text(), "QX_BudeP: Both phases on one root, trivial solution");
        }
        // From below the saturation pressure the same start finds it.
        Comp x = z, y = z;
        double p = 3.0e5;
        const double t = 300.0, w = 0.0;
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(p, 1.0e6, 0.05e6);
    }
}

// Leaving the library's pressure (temperature) range during the iteration is error 3: a
// bubble pressure of about 1.8 MPa searched with the range cut at 1 MPa, a dew temperature
// of about 285 K with the range cut at 270 K.
TEST(BubbleDew, LeavingTheRangeDuringTheIterationIsAnError) {
    load_pr("C1 C3", 2);
    set_check(2);
    auto& tl = qx::qx_tolerance;
    const Comp z = comp({0.3, 0.7});
    {
        Comp x = z, y = comp({0.9, 0.1});
        double p = 0.9e6;
        const double t = 250.0, w = 0.0;
        tl.tl_pmax = 1.0e6;
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_EQ(err_text(), "QX_BuDeP: Pressure out of range during iteration");
        EXPECT_GT(p, tl.tl_pmax);
        tl.tl_pmax = 5e8;
    }
    {
        Comp x = comp({0.05, 0.95}), y = z;
        double t = 265.0;
        const double p = 1.0e6, w = 1.0;
        tl.tl_tmax = 270.0;
        qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_EQ(err_text(), "QX_BuDeT: Temperature out of range during iteration");
        EXPECT_GT(t, tl.tl_tmax);
        tl.tl_tmax = 1000.0;
    }
}

// The totals of a one-phase result are the values of the feed in that phase.
TEST(Flash, TotalsOfASinglePhaseAreTheFeedsValues) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.5, 0.5}), other = comp({0.9, 0.1});
    const double t = 330.0, p = 1.0e6, w = 0.3;
    for (int phase : {LIQ, VAP}) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(qx_totdensity(&t, &p, other.data(), other.data(), z.data(), &w, &phase),
                  qx_density(&t, &p, z.data(), &phase));
        EXPECT_EQ(qx_totenthalpy(&t, &p, other.data(), other.data(), z.data(), &w, &phase),
                  qx_enthalpy(&t, &p, z.data(), &phase));
        EXPECT_EQ(qx_totentropy(&t, &p, other.data(), other.data(), z.data(), &w, &phase),
                  qx_entropy(&t, &p, z.data(), &phase));
        EXPECT_EQ(nerr(), 0) << err_text();
    }
}

TEST(BubbleDew, ArgumentAndRangeErrors) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.4, 0.6});
    const Comp off = comp({0.4, 0.61});
    struct Case {
        const char* what;
        std::function<void()> call;
        int type;
        const char* text;
    };
    auto budet = [](double t, double p, Comp x, Comp y, Comp zz, double w) {
        qx_budet(&t, &p, x.data(), y.data(), zz.data(), &w);
    };
    auto budep = [](double t, double p, Comp x, Comp y, Comp zz, double w) {
        qx_budep(&t, &p, x.data(), y.data(), zz.data(), &w);
    };
    const Case cases[] = {
        {"w above 1", [&] { budet(250, 2e6, z, z, z, 1.0000001); }, 1,
         "QX_BuDeT: Parameter \"W\" have illegal value"},
        {"w below 0", [&] { budep(250, 2e6, z, z, z, -0.1); }, 1,
         "QX_BuDeP: Parameter \"W\" have illegal value"},
        {"pressure", [&] { budet(250, 6e8, z, z, z, 0.0); }, 1, "QX_BuDeT: Pressure out of range"},
        {"temperature", [&] { budep(10, 2e6, z, z, z, 0.0); }, 1,
         "QX_BuDeP: Temperature out of range"},
        {"feed sum", [&] { budet(250, 2e6, z, z, off, 0.0); }, 1,
         "QX_BuDeT: \"z\" does not sum to one"},
        // Above the cricondenbar and the cricondentherm no point exists: from the Wilson
        // start the K-values run into unity.
        {"no bubble point above the cricondenbar", [&] { budet(250, 9e6, z, z, z, 0.0); }, 9,
         "QX_BudeT: The K-values approaching unity, trivial solution"},
        {"no dew point above the cricondentherm", [&] { budep(400, 2e6, z, z, z, 1.0); }, 9,
         "QX_BudeP: The K-values approaching unity, trivial solution"},
        // Wilson's K-values give no start in the library's range at all.
        {"no start at all", [&] { budet(250, 4e8, z, z, z, 0.0); }, 12,
         "QX_BudeT: Error during checking/initial generation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(err_text(), c.text);
    }
    // The caller's start values (check flag 2) must each sum to one.
    set_check(2);
    const Case starts[] = {
        {"x start", [&] { budet(250, 2e6, off, z, z, 0.0); }, 1,
         "QX_BuDeT: \"x\" does not sum to one"},
        {"y start", [&] { budet(250, 2e6, z, off, z, 0.0); }, 1,
         "QX_BudeT: \"y\" does not sum to one"},
        {"y start, pressure", [&] { budep(250, 2e6, z, off, z, 0.0); }, 1,
         "QX_BudeP: \"y\" does not sum to one"},
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(err_text(), c.text);
    }
    // w = 0 and w = 1 are accepted.
    set_check(1);
    for (double w : {0.0, 1.0}) {
        budet(250, 2e6, z, z, z, w);
        EXPECT_EQ(nerr(), 0) << err_text();
    }
}

}  // namespace
