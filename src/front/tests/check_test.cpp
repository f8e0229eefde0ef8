// Tests of the temperature search, the pseudo-pure saturation, the stability test and the
// pre-checks of the flash and bubble/dew solvers. The tests of equilibria run as one table
// over the models of the equilibrium tests (Huron-Vidal and SPUNG where their set-up takes
// the mixture); the argument checks use Peng-Robinson.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "eqtest.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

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

// ---- Temperature from enthalpy or entropy -------------------------------------------------

struct TempCase {
    const char* what;
    const char* ids;
    int nc;
    Comp z;
    double t, p;
    int phase;
};

// States well inside one phase: compressed liquid, superheated vapour, and above the
// pseudo-critical pressure (where the caller's start value is used).
const TempCase kTempCases[] = {
    {"propane-rich liquid", "C1 C3", 2, comp({0.05, 0.95}), 230.0, 2.0e6, LIQ},
    {"natural gas vapour", eqtest::GAS_IDS, 5, eqtest::gas(), 320.0, 1.0e6, VAP},
    {"pure propane liquid", "C3", 1, comp({1.0}), 260.0, 1.0e6, LIQ},
    {"pure propane vapour", "C3", 1, comp({1.0}), 300.0, 2.0e5, VAP},
    {"natural gas supercritical", eqtest::GAS_IDS, 5, eqtest::gas(), 300.0, 12.0e6, VAP},
};

TEST(Temp, InvertsEnthalpyAndEntropy) {
    for (const Model& m : kModels) {
        for (const TempCase& c : kTempCases) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.what);
            if (!load_model(c.ids, c.nc, m)) continue;
            const double h = qx_enthalpy(&c.t, &c.p, c.z.data(), &c.phase);
            const double s = qx_entropy(&c.t, &c.p, c.z.data(), &c.phase);
            ASSERT_EQ(nerr(), 0);
            for (int opt : {1, 2}) {
                SCOPED_TRACE(opt == 1 ? "enthalpy" : "entropy");
                const double spec = opt == 1 ? h : s;
                double t = c.t + 37.0;  // start used only above the pseudo-critical pressure
                qx_temp(&opt, &t, &c.p, c.z.data(), &c.phase, &spec);
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_NEAR(t, c.t, 2.0 * qx::qx_tolerance.tl_teps);
                int nouter = -1, ninner = -1;
                qx_iterstat(&nouter, &ninner);
                EXPECT_GT(nouter, 0);
                EXPECT_LT(nouter, 60);
                EXPECT_EQ(ninner, 0);
            }
        }
    }
}

// Below the pseudo-critical pressure the search starts 15 K on the requested side of the
// pseudo-pure saturation temperature: a specification met exactly there is found in the
// first iteration.
TEST(Temp, StartsFifteenKelvinFromTheSaturationTemperature) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.3, 0.7});
        const auto pc = eqtest::pseudo(z);
        const double p = 1.0e6;
        double tsat = 0.0;
        qx_puretsat(&tsat, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0) << err_text();
        for (int phase : {LIQ, VAP}) {
            const double t0 = phase == LIQ ? tsat - 15.0 : tsat + 15.0;
            for (int opt : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "phase " << phase << ", opt " << opt);
                const double spec = opt == 1 ? qx_enthalpy(&t0, &p, z.data(), &phase)
                                             : qx_entropy(&t0, &p, z.data(), &phase);
                double t = 0.0;
                qx_temp(&opt, &t, &p, z.data(), &phase, &spec);
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_EQ(t, t0);
                int nouter = -1, ninner = -1;
                qx_iterstat(&nouter, &ninner);
                EXPECT_EQ(nouter, 1);
            }
        }
    }
}

TEST(Temp, RefusesASpecificationOnTheWrongSideOfSaturation) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const double p = 1.0e6, tv = 320.0;
    // A vapour enthalpy asked of the liquid, and a liquid enthalpy asked of the vapour.
    const double hv = qx_enthalpy(&tv, &p, z.data(), &VAP);
    const double tl = 250.0;
    const double hl = qx_enthalpy(&tl, &p, z.data(), &LIQ);
    struct {
        int phase;
        double spec;
    } cases[] = {{LIQ, hv}, {VAP, hl}};
    for (const auto& c : cases) {
        const int opt = 1;
        double t = 123.0;
        qx_temp(&opt, &t, &p, z.data(), &c.phase, &c.spec);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), "QX_Temp: Wrong phase according to parameter \"spec\"");
        EXPECT_EQ(t, 123.0) << "refused before any iteration";
    }
}

TEST(Temp, ArgumentErrors) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const double p = 1.0e6, spec = 0.0;
    struct {
        int opt, phase;
        const char* text;
    } cases[] = {
        {0, LIQ, "QX_Temp: Illegal parameter \"opt\""},
        {3, VAP, "QX_Temp: Illegal parameter \"opt\""},
        {1, 0, "QX_Temp: Illegal parameter \"phase\""},
        {2, 3, "QX_Temp: Illegal parameter \"phase\""},
    };
    for (const auto& c : cases) {
        double t = 300.0;
        qx_temp(&c.opt, &t, &p, z.data(), &c.phase, &spec);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), c.text);
        EXPECT_EQ(t, 300.0);
    }
}

// A liquid specification far below the library's range: the search runs down in steps of
// 20 K, is clamped at 0.7 tl_tmin (+ tl_teps) when a step lands below it, and ends with
// error 3 on leaving the range a second time. The trace shows the clamped temperature.
class TempLog : public qxtest::InTempDir {};

TEST_F(TempLog, LiquidSearchIsBoundedAtSevenTenthsOfTheLowestTemperature) {
    int zero = 0, one = 1, two = 2, n = 1;
    qx_stop(&zero);
    qx_print(&one);
    qx_init("C3", 2, &n);
    const int pr = 5, set = 1;
    for (int k = 1; k <= 7; ++k) {
        int status = 0;
        qx_mixsel(&pr, &set, &k, &status);
    }
    const Comp z = comp({1.0});
    const auto pc = eqtest::pseudo(z);
    const auto& tl = qx::qx_tolerance;
    // A pressure whose start (tsat - 15 K) lands, after whole steps of 20 K, between
    // 1 K and 12 K: below the clamp at 14 K.
    double p = 0.0, tsat = 0.0;
    for (double pp : {1e5, 1.5e5, 2e5, 3e5, 4e5, 5e5, 7e5, 1e6, 1.5e6, 2e6}) {
        qx_puretsat(&tsat, &pp, z.data(), &pc.tpc, &pc.ppc);
        const double landing = std::fmod(tsat - 15.0, 20.0);
        if (landing > 1.0 && landing < 12.0) {
            p = pp;
            break;
        }
    }
    ASSERT_GT(p, 0.0);
    const double spec = qx_enthalpy(&tsat, &p, z.data(), &LIQ) - 1e9;
    qx_print(&two);
    testing::internal::CaptureStderr();
    double t = 0.0;
    const int opt = 1;
    qx_temp(&opt, &t, &p, z.data(), &LIQ, &spec);
    testing::internal::GetCapturedStderr();
    qx_print(&zero);
    EXPECT_EQ(qx_errstat(), 12);
    qx::io::flush(qx::UNIT_LOG);
    const std::string log = qxtest::slurp(qxtest::log_path());
    char clamped[32];
    std::snprintf(clamped, sizeof clamped, " T = %10.3f", 0.7 * tl.tl_tmin + tl.tl_teps);
    EXPECT_NE(log.find(clamped), std::string::npos) << clamped << "\n" << log;
    EXPECT_EQ(qx::qx_flag.errcode(1), 3) << "the search left the range twice";
}

TEST(DTemp, BoundReachedTwiceIsTakenAsTheSolution) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const double p = 2.0e5, t_spec = 600.0;
    const double h = qx_enthalpy(&t_spec, &p, z.data(), &VAP);
    const int opt = 1;
    const double tmin = 300.0, tmax = 400.0;
    double t = 350.0;
    qx_reseterrstat();
    qx_dtemp(&opt, &t, &p, z.data(), &VAP, &h, &tmin, &tmax);
    EXPECT_EQ(nerr(), 0);
    EXPECT_DOUBLE_EQ(t, tmax - qx::qx_tolerance.tl_teps);
}

// The iteration limit: a search that needs more iterations than tl_maxiter ends with error
// 4 and tl_nouter at the limit plus one.
TEST(DTemp, IterationLimit) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const double p = 2.0e5, t_spec = 500.0;
    const double h = qx_enthalpy(&t_spec, &p, z.data(), &VAP);
    const int opt = 1;
    const double tmin = 300.0, tmax = 900.0;
    qx::qx_tolerance.tl_maxiter = 3;
    double t = 350.0;
    qx_reseterrstat();
    qx_dtemp(&opt, &t, &p, z.data(), &VAP, &h, &tmin, &tmax);
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(err_text(), "QX_DTemp: Convergence not obtained");
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    EXPECT_EQ(nouter, 4);
    EXPECT_NEAR(t, 410.0, 1e-9) << "three steps of the 20 K limit";
}

TEST(DTemp, LeavingTheLibraryRangeTwiceRunningIsAnError) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const double p = 2.0e5, t_spec = 1060.0;  // above tl_tmax = 1000 K
    const double h = qx_enthalpy(&t_spec, &p, z.data(), &VAP);
    const int opt = 1;
    const double tmin = 300.0, tmax = 2000.0;
    double t = 995.0;
    qx_reseterrstat();
    qx_dtemp(&opt, &t, &p, z.data(), &VAP, &h, &tmin, &tmax);
    EXPECT_EQ(qx_errstat(), 3);
    EXPECT_EQ(err_text(), "QX_DTemp: Temperature out of range during iteration");
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    EXPECT_EQ(nouter, 2) << "one step outside is tolerated, the second ends the search";
}

// ---- Pseudo-pure saturation ---------------------------------------------------------------

TEST(Saturation, PurePropaneAtEqualFugacities) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C3", 1, m)) continue;
        const Comp z = comp({1.0});
        const auto pc = eqtest::pseudo(z);
        const double t = 273.15;
        double p = 0.0;
        qx_purepsat(&t, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0) << err_text();
        // The measured vapour pressure is about 4.74e5 Pa; the cubics give it to 1 %, the
        // Lee-Kesler equation to 2 %.
        const double tol = m.method == 24 ? 0.025 : 0.015;
        EXPECT_NEAR(p, 4.74e5, tol * 4.74e5);
        EXPECT_LT(eqtest::fugacity_mismatch(t, p, z, z), 1e-5);

        // The temperature twin at that pressure gives the temperature back.
        double ts = 0.0;
        qx_puretsat(&ts, &p, z.data(), &pc.tpc, &pc.ppc);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(ts, t, 0.01);
    }
}

TEST(Saturation, MixtureSaturationHasEqualResidualGibbsEnergies) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model(eqtest::GAS_IDS, 5, m)) continue;
        const Comp z = eqtest::gas();
        const auto pc = eqtest::pseudo(z);
        const double p = 3.0e6;
        double t = 0.0;
        qx_puretsat(&t, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0) << err_text();
        EXPECT_LT(t, pc.tpc);
        EXPECT_GT(t, 150.0);
        double pb = 0.0;
        qx_purepsat(&t, &pb, z.data(), &pc.tpc, &pc.ppc);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(pb, p, 1e-3 * p) << "t-p and p-t saturation agree";
    }
}

// n-Hexadecane far below its critical temperature: at 1e5 Pa the cubic has one (liquid)
// root and no extremum, so the liquid and the vapour share it; the Lee-Kesler vapour has
// no root there either, only a stand-in whose V_L - V_V is not negative. The iteration
// starts again from the vapour pressure of the correlation, where both roots exist, and
// finds the saturation pressure of the equation (a fraction of a pascal at 280 K, a
// reduced pressure of 3e-8, which the liquid's pressure derivatives must resolve).
TEST(Saturation, HeavyFluidStartsWhereBothRootsExist) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("NC16", 1, m)) continue;
        const Comp z = comp({1.0});
        const auto pc = eqtest::pseudo(z);
        for (double t : {280.0, 300.0}) {
            double p = 0.0;
            qx_purepsat(&t, &p, z.data(), &pc.tpc, &pc.ppc);
            ASSERT_EQ(nerr(), 0) << err_text();
            EXPECT_GT(p, 0.0);
            EXPECT_LT(p, 100.0);
            const int liq = 1, vap = 2;
            EXPECT_LT(std::fabs(qx_zfac(&t, &p, z.data(), &liq) / qx_zfac(&t, &p, z.data(), &vap)),
                      0.01);
            EXPECT_LT(eqtest::fugacity_mismatch(t, p, z, z), 1e-5);
        }
    }
}

TEST(Saturation, NearAndAboveThePseudoCriticalPoint) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.4, 0.6});
    const auto pc = eqtest::pseudo(z);
    ASSERT_GT(pc.tpc, 200.0);
    auto& tl = qx::qx_tolerance;

    // Within 500 Pa below Ppc (cubic method): Tpc at once, no iteration.
    tl.tl_nouter = -7;
    double t = 0.0;
    const double p_near = pc.ppc - 400.0;
    qx_puretsat(&t, &p_near, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(t, pc.tpc);
    EXPECT_EQ(tl.tl_nouter, -7);
    EXPECT_EQ(nerr(), 0);

    // Closer than 0.02 K to Tpc: Ppc at once.
    double p = 0.0;
    const double t_near = pc.tpc - 0.01;
    qx_purepsat(&t_near, &p, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(p, pc.ppc);
    EXPECT_EQ(tl.tl_nouter, -7);

    // Above the pseudo-critical point: error type 1, the output untouched.
    const double p_above = pc.ppc + 1.0;
    t = 111.0;
    qx_puretsat(&t, &p_above, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(err_text(), "QX_PureTsat: Pressure above Pseudo critical pressure");
    EXPECT_EQ(t, 111.0);
    qx_reseterrstat();
    const double t_above = pc.tpc + 1.0;
    p = 222.0;
    qx_purepsat(&t_above, &p, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(err_text(), "QX_PurePsat: Temperature above Pseudo critical temperature");
    EXPECT_EQ(p, 222.0);
}

// A saturation point outside the range the iteration may search (a pseudo-critical point
// handed in below the fluid's saturation point, or a vapour pressure below tl_pmin) holds
// the iterate at the bound with a step pointing out of the range, or swings it about the
// bound, pass after pass: the iteration ends at once with the report it gives at the limit
// of passes, the iterate left at the bound.
TEST(Saturation, NoSaturationPointInsideTheRangeEndsAtOnce) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const auto pc = eqtest::pseudo(z);
    auto& tl = qx::qx_tolerance;
    struct {
        const char* what;
        bool at_t;       // qx_purepsat at t, else qx_puretsat at p
        double t, p;     // the given state
        double tpc, ppc; // the pseudo-critical point handed in
        double bound;    // where the iterate is held
    } cases[] = {
        {"vapour pressure 4.7e5 Pa above the Ppc given", true, 273.15, 0.0, pc.tpc, 1e5, 1e5},
        {"vapour pressure below tl_pmin", true, 55.0, 0.0, pc.tpc, pc.ppc, tl.tl_pmin},
        {"boiling point 231 K above the Tpc given", false, 0.0, 1e5, 200.0, pc.ppc, 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qx_reseterrstat();
        tl.tl_nouter = 0;
        double t = c.t, p = c.p;
        if (c.at_t)
            qx_purepsat(&t, &p, z.data(), &c.tpc, &c.ppc);
        else
            qx_puretsat(&t, &p, z.data(), &c.tpc, &c.ppc);
        EXPECT_EQ(qx_errstat(), 4);
        EXPECT_EQ(err_text(), c.at_t ? "QX_PurePsat: No convergence" : "QX_PureTsat: No convergence");
        EXPECT_EQ(c.at_t ? p : t, c.bound);
        EXPECT_LT(tl.tl_nouter, 10);
        EXPECT_EQ(qx_getgunder(), 1) << "mode restored";
    }

    // A state the fuzz driver met: water-ammonia by Huron-Vidal at 84.66 K, whose vapour
    // pressure lies below tl_pmin. At the bound the slope of the difference changes sign,
    // so the iterate swings between tl_pmin and 1.5 tl_pmin (it ran to the limit of
    // passes); the second visit of tl_pmin ends the iteration.
    eqtest::load_model("H2O NH3", 2, eqtest::HV);  // no binary constant: the set-up says so
    const Comp zw = comp({31.0 / 126.0, 95.0 / 126.0});
    const auto pw = eqtest::pseudo(zw);
    const double t = 84.66006709449934;
    double p = 0.0;
    tl.tl_nouter = 0;
    qx_reseterrstat();
    qx_purepsat(&t, &p, zw.data(), &pw.tpc, &pw.ppc);
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(err_text(), "QX_PurePsat: No convergence");
    EXPECT_EQ(p, tl.tl_pmin);
    EXPECT_LT(tl.tl_nouter, 40);
}

// A temperature (purepsat) or pressure (puretsat) that is no state is refused before any
// pass, the output untouched; a pass whose residual Gibbs energies the model reports on (no
// model selected here) ends the iteration with that report and the saturation's own.
TEST(Saturation, NoStateOrAModelReportEndsBeforeAnyStep) {
    load_pr("C3", 1);
    const Comp z = comp({1.0});
    const auto pc = eqtest::pseudo(z);
    auto& tl = qx::qx_tolerance;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {0.0, -1.0, NaN}) {
        SCOPED_TRACE(bad);
        tl.tl_nouter = -7;
        double p = 222.0, t = 111.0;
        qx_reseterrstat();
        qx_purepsat(&bad, &p, z.data(), &pc.tpc, &pc.ppc);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), "QX_PurePsat: Temperature must be finite and above 0 K");
        EXPECT_EQ(p, 222.0);
        qx_reseterrstat();
        qx_puretsat(&t, &bad, z.data(), &pc.tpc, &pc.ppc);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(err_text(), "QX_PureTsat: Pressure must be finite and above 0 Pa");
        EXPECT_EQ(t, 111.0);
        EXPECT_EQ(tl.tl_nouter, -7);
    }

    qx_reset_methods();
    qx_reseterrstat();
    const double t = 250.0;
    double p = 0.0;
    qx_purepsat(&t, &p, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(qx::qx_flag.errcode(1), 10);
    EXPECT_EQ(qx_errstat(), 12);
    EXPECT_EQ(err_text(), "QX_PurePsat: \"QX_Routine\" \"QX_Gres\" failed");
    EXPECT_EQ(nerr(), 3) << "the liquid's and the vapour's report, then the saturation's";
    EXPECT_EQ(tl.tl_nouter, 1);
    double ts = 0.0;
    const double ps = 1e5;
    qx_reseterrstat();
    qx_puretsat(&ts, &ps, z.data(), &pc.tpc, &pc.ppc);
    EXPECT_EQ(qx_errstat(), 12);
    EXPECT_EQ(nerr(), 3);
    EXPECT_EQ(tl.tl_nouter, 1);
}

// ---- Stability test -----------------------------------------------------------------------

// Feeds inside the two-phase region. One trial phase can miss an instability (it may run
// into the feed itself), so each row names the side the feed is tested from.
TEST(Stability, TwoPhaseFeedsAreUnstable) {
    struct {
        const char* what;
        const char* ids;
        int nc;
        Comp z;
        double t, p;
        int start;
    } cases[] = {
        {"natural gas as liquid", eqtest::GAS_IDS, 5, eqtest::gas(), 240.0, 4.0e6, LIQ},
        {"natural gas as vapour", eqtest::GAS_IDS, 5, eqtest::gas(), 240.0, 4.0e6, VAP},
        {"methane-propane as liquid", "C1 C3", 2, comp({0.5, 0.5}), 250.0, 3.0e6, LIQ},
    };
    for (const Model& m : kModels) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.what);
            if (!load_model(c.ids, c.nc, m)) continue;
            Comp trial{};
            int phase = c.start;
            qx_stabcheck(&c.t, &c.p, c.z.data(), trial.data(), &phase);
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(phase, 0);
            EXPECT_NEAR(eqtest::sum(trial), 1.0, 1e-12);
            // The trial is the incipient phase: lighter than the feed when the feed is taken
            // as the liquid, heavier when it is taken as the vapour.
            if (c.start == LIQ)
                EXPECT_GT(trial[0], c.z[0]);
            else
                EXPECT_LT(trial[0], c.z[0]);
        }
    }
}

TEST(Stability, SinglePhaseFeedsAreStable) {
    struct {
        const char* what;
        Comp z;
        double t, p;
        int phase;
    } cases[] = {
        {"superheated vapour", comp({0.5, 0.5}), 330.0, 1.0e6, VAP},
        {"compressed liquid", comp({0.02, 0.98}), 230.0, 3.0e6, LIQ},
    };
    for (const Model& m : kModels) {
        if (!load_model("C1 C3", 2, m)) continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.what);
            Comp trial{};
            int phase = c.phase;
            qx_reseterrstat();
            qx_stabcheck(&c.t, &c.p, c.z.data(), trial.data(), &phase);
            EXPECT_EQ(nerr(), 0) << err_text();
            EXPECT_EQ(phase, c.phase);
        }
    }
}

// Close to the phase boundary the trial's mole numbers sum to within a few 1e-3 of one:
// 0.05 K inside the bubble (dew) point the feed is unstable, 0.05 K outside stable.
TEST(Stability, DecidesCloseToThePhaseBoundary) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.3, 0.7});
        const double p = 1.0e6;
        for (double w : {0.0, 1.0}) {
            SCOPED_TRACE(w == 0.0 ? "bubble point" : "dew point");
            Comp x{}, y{};
            double tb = 0.0;
            qx_budet(&tb, &p, x.data(), y.data(), z.data(), &w);
            ASSERT_EQ(nerr(), 0) << err_text();
            const int side = w == 0.0 ? LIQ : VAP;
            const double inward = w == 0.0 ? 0.05 : -0.05;
            for (double dt : {inward, -inward}) {
                const double t = tb + dt;
                Comp trial{};
                int phase = side;
                qx_stabcheck(&t, &p, z.data(), trial.data(), &phase);
                EXPECT_EQ(nerr(), 0) << err_text();
                EXPECT_EQ(phase, dt == inward ? 0 : side) << "T - T_boundary = " << dt;
            }
        }
    }
}

// Far above the critical region both trial and feed share one root: the K-values go to 1,
// the test ends as stable and clears the error count.
TEST(Stability, TrivialSolutionEndsStableWithTheCountCleared) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    const double t = 420.0, p = 10.0e6;
    for (int start : {LIQ, VAP}) {
        SCOPED_TRACE(start);
        const int planted = 5;
        qx_error(&planted, "Test", 4, "planted", 7);
        ASSERT_EQ(nerr(), 1);
        Comp trial{};
        int phase = start;
        qx_stabcheck(&t, &p, z.data(), trial.data(), &phase);
        EXPECT_EQ(phase, start);
        EXPECT_EQ(nerr(), 0);
    }
}

// Every routine that works in its own root-selection mode gives the caller's mode back, also
// when it ends with an error.
TEST(Stability, RootSelectionModeIsRestoredOnEveryWayOut) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    const auto pc = eqtest::pseudo(z);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    Comp a{}, b{};
    const double t = 250.0, p = 3.0e6;
    const Case cases[] = {
        {"stabcheck unstable", [&] { int ph = 1; qx_stabcheck(&t, &p, z.data(), a.data(), &ph); }},
        {"stabcheck illegal phase",
         [&] { int ph = 3; qx_stabcheck(&t, &p, z.data(), a.data(), &ph); }},
        {"puretsat", [&] { double ts; qx_puretsat(&ts, &p, z.data(), &pc.tpc, &pc.ppc); }},
        {"purepsat", [&] { double ps; qx_purepsat(&t, &ps, z.data(), &pc.tpc, &pc.ppc); }},
        {"ch_init", [&] { double w; a = comp({0.9, 0.1}); qx_ch_init(&t, &p, a.data(), b.data(), z.data(), &w); }},
        {"flash pre-check", [&] { double tt = t, w = 0.5; int ph = 0; const int o = 1; qx_ch_fl(&o, &tt, &p, a.data(), b.data(), z.data(), &w, &ph, &t); }},
    };
    for (int mode : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            qx_setgunder(&mode);
            c.call();
            EXPECT_EQ(qx_getgunder(), mode);
        }
    }
    int ph = 3;
    qx_reseterrstat();
    qx_stabcheck(&t, &p, z.data(), a.data(), &ph);
    EXPECT_EQ(err_text(), "QX_StabCheck: Parameter \"phase\" illegal value");
    EXPECT_EQ(ph, 3);
}

// ---- Pre-checks ---------------------------------------------------------------------------

TEST(ChInit, LighterTrialBecomesTheVapour) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.3, 0.7});
        const double t = 300.0, p = 3.0e6;
        {
            Comp x = comp({0.9, 0.1}), y{};
            double w = 0.5;
            qx_ch_init(&t, &p, x.data(), y.data(), z.data(), &w);
            EXPECT_EQ(w, 0.0);
            EXPECT_EQ(x, z);
            EXPECT_EQ(y, comp({0.9, 0.1}));
        }
        {
            Comp x = comp({0.05, 0.95}), y{};
            double w = 0.5;
            qx_ch_init(&t, &p, x.data(), y.data(), z.data(), &w);
            EXPECT_EQ(w, 1.0);
            EXPECT_EQ(x, comp({0.05, 0.95}));
            EXPECT_EQ(y, z);
        }
    }
}

TEST(ChFl, SingleComponentDecidesBySaturationTemperature) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C3", 1, m)) continue;
        const Comp z = comp({1.0});
        const auto pc = eqtest::pseudo(z);
        const double p = 1.0e6;
        double tsat = 0.0;
        qx_puretsat(&tsat, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0);
        const int opt = 1;
        for (double dt : {-5.0, 5.0}) {
            double t = tsat + dt, w = 0.3;
            Comp x{}, y{};
            int phase = -1;
            const double spec = 0.0;
            qx_ch_fl(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec);
            EXPECT_EQ(nerr(), 0);
            EXPECT_EQ(phase, dt < 0 ? 1 : 2);
            EXPECT_EQ(x[0], 1.0);
            EXPECT_EQ(y[0], 1.0);
            EXPECT_EQ(w, 0.3) << "no stability test, w untouched";
        }
    }
}

TEST(ChFl, EnthalpyBetweenSaturatedValuesGivesTheLeverRule) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.3, 0.7});
        const auto pc = eqtest::pseudo(z);
        const double p = 2.0e6;
        double tsat = 0.0;
        qx_puretsat(&tsat, &p, z.data(), &pc.tpc, &pc.ppc);
        ASSERT_EQ(nerr(), 0);
        const double hl = qx_enthalpy(&tsat, &p, z.data(), &LIQ);
        const double hv = qx_enthalpy(&tsat, &p, z.data(), &VAP);
        ASSERT_LT(hl, hv);
        const double spec = 0.3 * hl + 0.7 * hv;
        const int opt = 2;
        double t = 200.0, w = -1.0;
        Comp x{}, y{};
        int phase = -1;
        qx_ch_fl(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(phase, 0);
        EXPECT_EQ(t, tsat);
        EXPECT_NEAR(w, 0.7, 1e-9);
        EXPECT_EQ(x, z);
        EXPECT_EQ(y, z);
    }
}

TEST(ChFl, IllegalOption) {
    load_pr("C1 C3", 2);
    const Comp z = comp({0.3, 0.7});
    const int opt = 4;
    double t = 250.0, w = 0.5;
    const double p = 1e6, spec = 0.0;
    Comp x{}, y{};
    int phase = -1;
    qx_ch_fl(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(err_text(), "QX_Ch_Fl: Parameter \"opt\" have illegal value");
    EXPECT_EQ(phase, -1);
}

// Wilson's K-value estimate, ln K_i = ln(Pc_i/p) + 5.373 (1 + w_i)(1 - Tc_i/T), with the
// component's databank constants.
double wilson_k(int i, double t, double p) {
    const auto& g = qx::gd_gendat;
    return g.gd_pc(i) / p * std::exp(5.373 * (1.0 + g.gd_acf(i)) * (1.0 - g.gd_tc(i) / t));
}

// Above the pseudo-critical pressure (temperature) the feed has no saturation point: the
// start is where Wilson's K-values put the bubble or dew point, sum z_i K_i = 1 (w = 0) or
// sum z_i/K_i = 1 (w = 1), with x, y the corresponding compositions. Where not even those
// give a point in the library's range, both pre-checks report it (at every print level)
// and hand back the pseudo-critical value.
TEST(ChBd, WilsonStartBeyondThePseudoCriticalPoint) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.4, 0.6});
        const auto pc = eqtest::pseudo(z);
        for (double w : {0.0, 1.0}) {
            SCOPED_TRACE(w);
            Comp x{}, y{};
            double t = 0.0;
            const double p = pc.ppc * 1.05;
            qx_ch_bdt(&t, &p, x.data(), y.data(), z.data(), &w);
            EXPECT_EQ(nerr(), 0) << err_text();
            double bubble = 0.0, dew = 0.0;
            for (int i = 1; i <= 2; ++i) {
                bubble += z[i - 1] * wilson_k(i, t, p);
                dew += z[i - 1] / wilson_k(i, t, p);
                const double k = wilson_k(i, t, p);
                EXPECT_NEAR(y[i - 1] / x[i - 1], k, 1e-9 * k);
            }
            EXPECT_NEAR(w == 0.0 ? bubble : dew, 1.0, 1e-9);
            EXPECT_NEAR(eqtest::sum(w == 0.0 ? x : y), 1.0, 1e-12);
            for (int i = 0; i < 2; ++i) EXPECT_NEAR((w == 0.0 ? x : y)[i], z[i], 1e-15);

            double pp = 0.0;
            const double tt = pc.tpc + 5.0;
            qx_ch_bdp(&tt, &pp, x.data(), y.data(), z.data(), &w);
            EXPECT_EQ(nerr(), 0) << err_text();
            bubble = dew = 0.0;
            for (int i = 1; i <= 2; ++i) {
                bubble += z[i - 1] * wilson_k(i, tt, pp);
                dew += z[i - 1] / wilson_k(i, tt, pp);
            }
            EXPECT_NEAR(w == 0.0 ? bubble : dew, 1.0, 1e-9);
        }

        // At 4e8 Pa even Wilson's K-values of methane stay below one up to tl_tmax; at 999 K
        // Wilson's dew pressure lies near 2.5e8 Pa, above a pressure range cut to 1e7 Pa.
        const double w = 0.0;
        Comp x{}, y{};
        double t = 0.0;
        const double p = 4.0e8;
        qx_ch_bdt(&t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(err_text(), "QX_Ch_BDT: Pressure above pseudo-critical pressure");
        EXPECT_EQ(t, pc.tpc);
        EXPECT_EQ(x, z);
        EXPECT_EQ(y, z);
        double pp = 0.0;
        const double tt = 999.0;
        const double dew_w = 1.0;
        const double pmax = qx::qx_tolerance.tl_pmax;
        qx::qx_tolerance.tl_pmax = 1e7;
        qx_ch_bdp(&tt, &pp, x.data(), y.data(), z.data(), &dew_w);
        qx::qx_tolerance.tl_pmax = pmax;
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(err_text(), "QX_Ch_BDP: Temperature above pseudo-critical temperature");
        EXPECT_EQ(pp, pc.ppc);
    }
}

TEST(ChBd, StartValuesAreTheSaturationPoint) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 C3", 2, m)) continue;
        const Comp z = comp({0.4, 0.6});
        const auto pc = eqtest::pseudo(z);
        const double w = 0.0;
        Comp x{}, y{};
        double t = 0.0;
        const double p = 2.0e6;
        qx_ch_bdt(&t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(nerr(), 0) << err_text();
        double ts = 0.0;
        qx_puretsat(&ts, &p, z.data(), &pc.tpc, &pc.ppc);
        EXPECT_EQ(t, ts);
        EXPECT_EQ(x, z);
        EXPECT_EQ(y, z);
        double pp = 0.0;
        qx_ch_bdp(&t, &pp, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(nerr(), 0) << err_text();
        EXPECT_NEAR(pp, p, 1e-3 * p);
    }
}

}  // namespace
