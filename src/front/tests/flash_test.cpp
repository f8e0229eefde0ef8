// Tests of the flash at given temperature, enthalpy and entropy, the two-phase totals, and
// the bubble and dew points (Peng-Robinson throughout).
#include <gtest/gtest.h>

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
using eqtest::load_pr;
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

// Every converged two-phase flash closes the material balance and equates the fugacity of
// each component in both phases.
TEST(Flash, TwoPhaseResultsAreEquilibria) {
    for (const TwoPhaseCase& c : kTwoPhase) {
        SCOPED_TRACE(c.what);
        load_pr(c.ids, c.nc);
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
        // Option 1 forms no energy row.
        EXPECT_EQ(r.res[4], 0.0);
        EXPECT_LT(std::fabs(r.res[0]), qx::qx_tolerance.tl_xyeps);
        int nouter = 0, ninner = -1;
        qx_iterstat(&nouter, &ninner);
        EXPECT_GT(nouter, 0);
        EXPECT_LT(nouter, qx::qx_tolerance.tl_maxiter);
        EXPECT_EQ(ninner, 0);
    }
}

// A flash at the enthalpy (entropy) of a t-p result gives that result back.
TEST(Flash, EnthalpyAndEntropyFlashesInvertTheTemperatureFlash) {
    for (int check : {1, 0}) {
        SCOPED_TRACE(check);
        load_pr(eqtest::GAS_IDS, 5);
        set_check(check);
        const Comp z = eqtest::gas();
        const double t0 = 240.0, p = 4.0e6;
        const FlashResult tp = flash(1, t0, p, z);
        ASSERT_EQ(tp.phase, 0);
        const double h = qx_totenthalpy(&t0, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
        const double s = qx_totentropy(&t0, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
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

// A single-phase feed under the pre-check: phase 1 with w = 0, or 2 with w = 1; the p-h
// flash of a single phase returns the temperature of its enthalpy.
TEST(Flash, SinglePhaseFeedsUnderThePreCheck) {
    load_pr("C1 C3", 2);
    struct {
        const char* what;
        Comp z;
        double t, p;
        int phase;
        double w;
    } cases[] = {
        {"compressed liquid", comp({0.02, 0.98}), 230.0, 3.0e6, LIQ, 0.0},
        {"superheated vapour", comp({0.5, 0.5}), 330.0, 1.0e6, VAP, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FlashResult r = flash(1, c.t, c.p, c.z);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(r.phase, c.phase);
        EXPECT_EQ(r.w, c.w);
        // The phase the feed is in got the trial of the stability test (x came in empty).
        EXPECT_NEAR(eqtest::sum(c.phase == LIQ ? r.x : r.y), 1.0, 1e-9);

        const double h = qx_enthalpy(&c.t, &c.p, c.z.data(), &c.phase);
        const FlashResult ph = flash(2, 300.0, c.p, c.z, h);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(ph.phase, c.phase);
        EXPECT_NEAR(ph.t, c.t, 2e-3);
    }
}

// From Raoult start values a single-phase feed leaves the iteration once w has stayed
// outside 0..1 for five iterations; w keeps the value of that last step.
TEST(Flash, SinglePhaseFeedFromRaoultStart) {
    load_pr("C1 C3", 2);
    set_check(0);
    // Below the dew pressure, where the liquid-like trial still has a root of its own (with
    // one root for both, the K-values would go trivial instead).
    const Comp z = comp({0.5, 0.5});
    const double t = 250.0, p = 0.3e6;
    const FlashResult r = flash(1, t, p, z, 0.0, 0.5);
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_EQ(r.phase, 2);
    EXPECT_GT(r.w, 1.0);
    EXPECT_LE(r.w, 1.2);

    // The same with the enthalpy: the single-phase exit solves for the feed's temperature.
    const double h = qx_enthalpy(&t, &p, z.data(), &VAP);
    const FlashResult ph = flash(2, 245.0, p, z, h, 0.5);
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_EQ(ph.phase, 2);
    EXPECT_NEAR(ph.t, t, 2e-3);
}

TEST(Flash, SingleComponent) {
    load_pr("C3", 1);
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

// One component with one root for both phases has K = 1 exactly: the Newton step in w is
// singular and is reported instead of iterating on NaN.
TEST(Flash, SingularStepIsReported) {
    load_pr("C3", 1);
    set_check(0);
    const Comp z = comp({1.0});
    const FlashResult r = flash(1, 400.0, 6.0e6, z, 0.0, 0.5);
    EXPECT_EQ(qx_errstat(), 11);
    EXPECT_EQ(r.phase, -1);
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    EXPECT_EQ(nouter, 1);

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
    Comp slight = gas;
    slight[0] += 0.00005;  // within tl_zeps
    struct {
        const char* what;
        int opt;
        double t, p;
        Comp z;
        int type;
        const char* text;
    } cases[] = {
        {"option 0", 0, 240.0, 4e6, gas, 1, "QX_Flash: Parameter \"Opt\" have illegal value"},
        {"option 4", 4, 240.0, 4e6, gas, 1, "QX_Flash: Parameter \"Opt\" have illegal value"},
        {"temperature low", 1, 15.0, 4e6, gas, 1,
         "QX_Flash: Temperature out of range with \"opt\"=1"},
        {"temperature high", 1, 1500.0, 4e6, gas, 1,
         "QX_Flash: Temperature out of range with \"opt\"=1"},
        {"pressure low", 1, 240.0, 0.0, gas, 1, "QX_Flash: Pressure out of range"},
        {"pressure high", 2, 240.0, 1e9, gas, 1, "QX_Flash: Pressure out of range"},
        {"feed sum", 1, 240.0, 4e6, heavy, 1,
         "QX_Flash:   z-vector does not sum to one z=  0.100020000E+01"},
        {"feed sum within tolerance", 1, 240.0, 4e6, slight, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FlashResult r = flash(c.opt, c.t, c.p, c.z, 0.0, 0.5);
        if (c.type < 0) {
            // Passes the feed check (the pre-check's x := z may still fail the x-sum check).
            EXPECT_EQ(err_text().find("z-vector"), std::string::npos);
            continue;
        }
        EXPECT_EQ(qx_errstat(), c.type);
        {
            EXPECT_EQ(err_text(), c.text);
            EXPECT_EQ(r.phase, -1);
            EXPECT_EQ(r.w, 0.5);
            EXPECT_EQ(r.x, Comp{});
            EXPECT_EQ(r.y, Comp{});
        }
    }
    // Option 2 does not check its start temperature.
    const FlashResult r = flash(2, 15.0, 4e6, gas, 0.0, 0.5);
    EXPECT_NE(err_text(), "QX_Flash: Temperature out of range with \"opt\"=1");
    (void)r;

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

// ---- Bubble and dew points ----------------------------------------------------------------

TEST(BubbleDew, PointsAreEquilibriaWithTheFeedAsOnePhase) {
    load_pr(eqtest::GAS_IDS, 5);
    const Comp z = eqtest::gas();
    const double p = 4.0e6;
    for (double w : {0.0, 1.0}) {
        SCOPED_TRACE(w);
        Comp x{}, y{};
        double t = 0.0;
        qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
        ASSERT_EQ(nerr(), 0) << err_text();
        const Comp& feed_phase = w == 0.0 ? x : y;
        const Comp& incipient = w == 0.0 ? y : x;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(feed_phase[i], z[i], 1e-12);
        EXPECT_NEAR(eqtest::sum(incipient), 1.0, 1e-12);
        // The solver stops on its temperature step (tl_teps) and the balance; the incipient
        // phase comes from the last substitution, one step behind its K-values.
        EXPECT_LT(eqtest::fugacity_mismatch(t, p, x, y), 1e-3);

        // The pressure twin at that temperature gives the pressure back (from the caller's
        // start values: the dew temperature lies above the pseudo-critical temperature,
        // where the pre-check has no start pressure).
        set_check(2);
        Comp x2 = x, y2 = y;
        double pp = 0.9 * p;
        qx_budep(&t, &pp, x2.data(), y2.data(), z.data(), &w);
        ASSERT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(pp, p, 1e-4 * p);
        set_check(1);
    }
}

TEST(BubbleDew, BubbleBelowDewAndFlashInBetween) {
    load_pr(eqtest::GAS_IDS, 5);
    Comp x = eqtest::gas(), y{};
    const double p = 4.0e6, t_start = 250.0;
    const double tb = qx_bubt(&t_start, &p, x.data(), y.data());
    ASSERT_EQ(nerr(), 0) << err_text();
    Comp x2{}, y2 = eqtest::gas();
    const double td = qx_dewt(&t_start, &p, x2.data(), y2.data());
    ASSERT_EQ(nerr(), 0) << err_text();
    EXPECT_LT(tb, 240.0);
    EXPECT_GT(td, 240.0);
    const FlashResult r = flash(1, 0.5 * (tb + td), p, eqtest::gas());
    EXPECT_EQ(r.phase, 0);
}

TEST(BubbleDew, PurePropaneVapourPressure) {
    load_pr("C3", 1);
    Comp x = comp({1.0}), y{};
    const double t = 273.15, p_start = 1.0e5;
    const double pb = qx_bubp(&t, &p_start, x.data(), y.data());
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_NEAR(pb, 4.737e5, 0.002 * 4.737e5);
    EXPECT_EQ(p_start, 1.0e5);
    EXPECT_EQ(y[0], 1.0);
    Comp x2{}, y2 = comp({1.0});
    const double pd = qx_dewp(&t, &p_start, x2.data(), y2.data());
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_NEAR(pd, pb, 1e-4 * pb) << "one component: dew and bubble points coincide";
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
        {"no start above Ppc", [&] { budet(250, 9e6, z, z, z, 0.0); }, 12,
         "QX_BudeT: Error during checking/initial generation"},
        {"no start above Tpc", [&] { budep(400, 2e6, z, z, z, 1.0); }, 12,
         "QX_BudeP: Error during checking/initial generation"},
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
