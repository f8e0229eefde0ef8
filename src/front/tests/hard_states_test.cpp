// Equilibria of states that are easy to get wrong: phases above the pseudo-critical pressure
// whose first labels are the wrong way round, feeds that split into two liquids, dew points
// on a wrong branch, near-critical bubble points, bubble and dew points beyond the feed's
// pseudo-critical point or far from its pseudo-pure saturation point, starts from which the
// iteration creeps towards the trivial solution, a heavy component far below its critical
// temperature, and the energy flashes of the Huron-Vidal model. Each is
// an equilibrium of its model or an error, never a wrong answer without one. The reference
// values marked "independent" were computed by a separate implementation of the same
// equations with the same constants; the others are physical checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eqtest.h"
#include "frame/flag_inc.h"
#include "front/solver.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "qxlib.h"

namespace {

using eqtest::Comp;
using eqtest::comp;
using eqtest::err_text;
using eqtest::kModels;
using eqtest::load_model;
using eqtest::Model;
using eqtest::nerr;

const int LIQ = 1, VAP = 2;

void set_check(int c) { qx_setcheckflag(&c); }

double zfac(double t, double p, const Comp& c, int phase) {
    return qx_zfac(&t, &p, c.data(), &phase);
}

// Whether the feed z is stable at (t, p) towards both a lighter and a heavier trial phase.
bool stable(double t, double p, const Comp& z) {
    for (int side : {LIQ, VAP}) {
        Comp trial{};
        int phase = side;
        qx_stabcheck(&t, &p, z.data(), trial.data(), &phase);
        if (phase == 0) return false;
    }
    return true;
}

struct Flash {
    double t, w;
    Comp x{}, y{};
    int phase = -1;
};

Flash flash(int opt, double t, double p, const Comp& z, double spec = 0.0) {
    Flash r{t, 0.5};
    double res[6];
    qx_flash(&opt, &r.t, &p, r.x.data(), r.y.data(), z.data(), &r.w, &r.phase, &spec, res);
    return r;
}

// ---- Flash ----------------------------------------------------------------------------------

// Methane/n-decane at 8 MPa lies above the feed's pseudo-critical pressure: the pre-check
// labels its trial by Z at the start, and the split converges with the methane-rich phase
// as the vapour. Independent value (Peng-Robinson): w = 0.470996.
TEST(HardStates, VapourIsThePhaseOfTheLargerCompressibilityFactor) {
    const Comp z = comp({0.6, 0.4});
    const double t = 400.0, p = 8.0e6;
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 NC10", 2, m)) continue;
        const Flash r = flash(1, t, p, z);
        ASSERT_EQ(nerr(), 0) << err_text();
        ASSERT_EQ(r.phase, 0);
        EXPECT_LT(zfac(t, p, r.x, LIQ), zfac(t, p, r.y, VAP));
        EXPECT_GT(r.y[0], 0.98);
        EXPECT_LT(r.x[0], 0.3);
        EXPECT_LT(eqtest::fugacity_mismatch(t, p, r.x, r.y), 1e-5);
        EXPECT_LT(eqtest::balance_error(z, r.x, r.y, r.w), 1e-10);
        if (m.method == 5) {
            EXPECT_NEAR(r.w, 0.470996, 1e-5);
        }
    }
}

// Methane/CO2 at 160 K and 2 MPa: the feed is unstable, but it splits into two liquids,
// which the vapour-liquid iteration does not find from these starts (w runs below 0). That
// is an error, not a liquid of some other composition. Whatever a model gives, it is an
// error or an equilibrium.
TEST(HardStates, UnstableFeedWithoutAVapourLiquidSplitIsAnError) {
    const Comp z = comp({0.6, 0.4});
    const double t = 160.0, p = 2.0e6;
    for (const Model& m : kModels) {
        if (!load_model("C1 CO2", 2, m)) continue;
        EXPECT_FALSE(stable(t, p, z)) << m.name;
        for (int check : {1, 0}) {
            SCOPED_TRACE(testing::Message() << m.name << ", check " << check);
            set_check(check);
            const Flash r = flash(1, t, p, z);
            if (m.method != 22) {
                EXPECT_EQ(qx_errstat(), 7);
                EXPECT_EQ(err_text(), "QX_Flash: Unstable feed, no vapour-liquid split found");
                EXPECT_NE(r.phase, 1);
                EXPECT_NE(r.phase, 2);
            } else if (nerr() == 0) {
                ASSERT_EQ(r.phase, 0);
                EXPECT_LT(eqtest::fugacity_mismatch(t, p, r.x, r.y), 1e-5);
            } else {
                EXPECT_EQ(qx_errstat(), 7);
            }
        }
    }
}

// Huron-Vidal, water/CO2 at 323.15 K and 10 MPa: the p-h and p-s flashes at the t-p
// result's enthalpy and entropy give it back, although the model has no partial molar
// quantities. Self-generated regression value: w = 0.491546.
TEST(HardStates, HuronVidalEnergyFlashes) {
    ASSERT_TRUE(load_model("H2O CO2", 2, eqtest::HV));
    const Comp z = comp({0.5, 0.5});
    const double t = 323.15, p = 10.0e6;
    const Flash tp = flash(1, t, p, z);
    ASSERT_EQ(nerr(), 0) << err_text();
    ASSERT_EQ(tp.phase, 0);
    EXPECT_NEAR(tp.w, 0.491546, 1e-6);
    EXPECT_LT(eqtest::fugacity_mismatch(t, p, tp.x, tp.y), 1e-5);
    const double h = qx_totenthalpy(&t, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
    const double s = qx_totentropy(&t, &p, tp.x.data(), tp.y.data(), z.data(), &tp.w, &tp.phase);
    for (int opt : {2, 3}) {
        SCOPED_TRACE(opt);
        const Flash r = flash(opt, 200.0, p, z, opt == 2 ? h : s);
        ASSERT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(r.phase, 0);
        EXPECT_NEAR(r.t, t, 2e-3);
        EXPECT_NEAR(r.w, tp.w, 1e-5);
    }

    // A feed summing to 1 + 1e-7 (within the flash's tolerance, outside the model's own
    // test of 1e-8) is flashed as its normalised fractions.
    const Comp off = comp({0.5, 0.5000001});
    const Flash r = flash(1, t, p, off);
    EXPECT_EQ(nerr(), 0) << err_text();
    EXPECT_EQ(r.phase, 0);
    EXPECT_NEAR(r.w, tp.w, 1e-6);
    set_check(0);
    flash(1, t, p, off);
    EXPECT_EQ(nerr(), 0) << err_text();
    Comp x{}, y{};
    double tb = 300.0;
    const double pb = 5.0e6, w0 = 0.0;
    const Comp liquid = comp({0.99, 0.0100001});
    set_check(1);
    qx_budet(&tb, &pb, x.data(), y.data(), liquid.data(), &w0);
    EXPECT_EQ(nerr(), 0) << err_text();
}

// ---- Bubble and dew points ------------------------------------------------------------------

struct PointCase {
    const char* what;
    const char* ids;
    int nc;
    Comp z;
    int method;
    bool in_t;      // a temperature at given p, else a pressure at given t
    double given;   // p (Pa) or t (K)
    double w;       // 0 bubble, 1 dew
    double expect;  // t (K) or p (Pa)
    double tol;     // absolute (K) or relative
};

const char* GAS = eqtest::GAS_IDS;
const char* GAS10 = "N2 CO2 C1 C2 C3 IC4 NC4 IC5 NC5 NC6";
const Comp kGas10 = comp({0.02, 0.03, 0.78, 0.07, 0.04, 0.01, 0.015, 0.008, 0.007, 0.02});

// Independent values. The natural gas above its pseudo-critical pressure; the starts from
// the pseudo-pure saturation point that fail (the wide-boiling gas, methane/n-decane,
// CO2/propane); and the dew points whose pseudo-pure start leads onto a wrong branch.
const PointCase kPoints[] = {
    {"natural gas bubble point at 5 MPa", GAS, 5, eqtest::gas(), 5, true, 5.0e6, 0.0, 209.2732, 2e-3},
    {"natural gas dew point at 5 MPa", GAS, 5, eqtest::gas(), 5, true, 5.0e6, 1.0, 326.5955, 2e-3},
    {"natural gas dew point at 6 MPa", GAS, 5, eqtest::gas(), 1, true, 6.0e6, 1.0, 329.040, 2e-3},
    {"ten-component gas dew pressure at 200 K", GAS10, 10, kGas10, 5, false, 200.0, 1.0, 1201.7, 1e-4},
    {"ten-component gas bubble point at 4 MPa", GAS10, 10, kGas10, 1, true, 4.0e6, 0.0, 189.957, 2e-3},
    {"methane/n-decane bubble point at 2 MPa", "C1 NC10", 2, comp({0.6, 0.4}), 5, true, 2.0e6, 0.0,
     167.883, 2e-3},
    {"methane/n-decane bubble point at 2 MPa", "C1 NC10", 2, comp({0.6, 0.4}), 1, true, 2.0e6, 0.0,
     166.972, 2e-3},
    {"CO2/propane dew point at 5 MPa", "CO2 C3", 2, comp({0.5, 0.5}), 5, true, 5.0e6, 1.0, 331.266,
     2e-3},
    // Given to three digits.
    {"methane/CO2 dew pressure at 230 K", "C1 CO2", 2, comp({0.6, 0.4}), 5, false, 230.0, 1.0, 2.56e6,
     3e-3},
    {"CO2/propane dew pressure at 320 K", "CO2 C3", 2, comp({0.5, 0.5}), 5, false, 320.0, 1.0, 3.62e6,
     3e-3},
    {"methane/n-decane dew pressure at 400 K", "C1 NC10", 2, comp({0.6, 0.4}), 5, false, 400.0, 1.0,
     65.8e3, 3e-3},
};

const Model& model_of(int method) {
    for (const Model& m : kModels)
        if (m.method == method) return m;
    return kModels[0];
}

TEST(HardStates, BubbleAndDewPointsAreFound) {
    for (const PointCase& c : kPoints) {
        const Model& m = model_of(c.method);
        SCOPED_TRACE(testing::Message() << c.what << ", " << m.name);
        ASSERT_TRUE(load_model(c.ids, c.nc, m));
        Comp x{}, y{};
        double t = c.in_t ? 250.0 : c.given, p = c.in_t ? c.given : 1.0e5;
        if (c.in_t)
            qx_budet(&t, &p, x.data(), y.data(), c.z.data(), &c.w);
        else
            qx_budep(&t, &p, x.data(), y.data(), c.z.data(), &c.w);
        ASSERT_EQ(nerr(), 0) << err_text();
        if (c.in_t)
            EXPECT_NEAR(t, c.expect, c.tol);
        else
            EXPECT_NEAR(p / c.expect, 1.0, c.tol);
        EXPECT_LT(eqtest::fugacity_mismatch(t, p, x, y), 1e-5);
        EXPECT_LT(zfac(t, p, x, LIQ), zfac(t, p, y, VAP));
        EXPECT_TRUE(stable(t, p, c.z)) << "the feed is at its boundary, not inside";
    }
}

// The same dew points, started by the caller (check flag 2) on the wrong branch: the
// iteration converges, but the point is not a dew point of the feed and is reported. On
// the methane/CO2 point (Peng-Robinson) the incipient liquid is hardly different from the
// feed, which has already split there; on the others the "liquid" is the lighter phase.
TEST(HardStates, DewPointsOnAWrongBranchAreReported) {
    struct {
        const char* what;
        const char* ids;
        int method;
        Comp z;
        double t, p;
        Comp x;
        const char* text;
    } cases[] = {
        {"methane/CO2", "C1 CO2", 5, comp({0.6, 0.4}), 230.0, 7.0e6, comp({0.5989, 0.4011}),
         "QX_BuDeP: The feed is unstable at the point found"},
        {"methane/CO2", "C1 CO2", 1, comp({0.6, 0.4}), 230.0, 7.2e6, comp({0.7212, 0.2788}),
         "QX_BuDeP: Liquid lighter than the vapour at the point"},
        {"CO2/propane", "CO2 C3", 5, comp({0.5, 0.5}), 320.0, 5.66e6, comp({0.6495, 0.3505}),
         "QX_BuDeP: Liquid lighter than the vapour at the point"},
        {"methane/n-decane", "C1 NC10", 5, comp({0.6, 0.4}), 400.0, 10.5e6,
         comp({0.5994, 0.4006}), "QX_BuDeP: Liquid lighter than the vapour at the point"},
    };
    for (const auto& c : cases) {
        const Model& m = model_of(c.method);
        SCOPED_TRACE(testing::Message() << c.what << ", " << m.name);
        ASSERT_TRUE(load_model(c.ids, 2, m));
        set_check(2);
        Comp x = c.x, y = c.z;
        double p = c.p;
        const double w = 1.0;
        qx_budep(&c.t, &p, x.data(), y.data(), c.z.data(), &w);
        EXPECT_EQ(qx_errstat(), 7);
        EXPECT_EQ(err_text(), c.text);
        EXPECT_NEAR(p / c.p, 1.0, 0.05) << "it did converge near the start";
    }
}

// Near-critical bubble points of methane/propane: converged means equal fugacities, not
// only a small step and a balanced split. Lee-Kesler cannot start there: this close to the
// pseudo-critical temperature its liquid has no root at the 1e5 Pa where the pseudo-pure
// saturation that gives the start values begins, only a stand-in at its spinodal volume;
// the iteration runs down to the lowest pressure, where the vapour root fails, and stops
// there: error 12 with a few reports, not some for every iteration.
TEST(HardStates, NearCriticalBubblePointsHaveEqualFugacities) {
    struct {
        Comp z;
        double t;
    } cases[] = {{comp({0.8, 0.2}), 230.0}, {comp({0.7, 0.3}), 250.0}};
    for (const Model& m : kModels) {
        if (!load_model("C1 C3", 2, m)) continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << m.name << ", " << c.t << " K");
            Comp x{}, y{};
            double p = 1.0e5;
            const double w = 0.0;
            qx_budep(&c.t, &p, x.data(), y.data(), c.z.data(), &w);
            if (m.method == 24) {
                EXPECT_EQ(qx_errstat(), 12);
                EXPECT_EQ(err_text(), "QX_BudeP: Error during checking/initial generation");
                EXPECT_LT(nerr(), 20);
                continue;
            }
            ASSERT_EQ(nerr(), 0) << err_text();
            EXPECT_GT(p, 5.0e6);
            EXPECT_LT(eqtest::fugacity_mismatch(c.t, p, x, y), 2.0 * qx::qx_tolerance.tl_xyeps);
        }
    }
}

// ---- Starts that creep towards the trivial solution -----------------------------------------

// A wide-boiling gas with N2, CO2, H2S and n-heptane/n-decane. From the pseudo-pure
// saturation start (about 249 K at 4 MPa) the iteration heads for the trivial solution: the
// incipient phase creeps towards the feed and every K towards 1 (n-decane's K - 1 about -5/n
// after n iterations), with the split balanced and the fugacities unequal for thousands of
// iterations, until the check of the converged point refuses it (the feed is far inside the
// two-phase region there). After 50 such iterations the point is checked at once and the
// run is left for Wilson's start.
const char* WIDE = "N2 CO2 H2S C1 C2 C3 NC4 NC5 NC7 NC10";
const Comp kWide = comp({0.02, 0.03, 0.02, 0.70, 0.08, 0.05, 0.04, 0.03, 0.02, 0.01});

int iterations() {
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    return nouter;
}

// Bubble/dew temperature (in_t) or pressure of z from t, p, x, y with check flag check.
struct Point {
    double t, p;
    Comp x, y;
    int errors, iterations;
};
Point point(bool in_t, double t, double p, Comp x, Comp y, const Comp& z, double w, int check) {
    set_check(check);
    if (in_t)
        qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
    else
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
    Point r{t, p, x, y, nerr(), iterations()};
    set_check(1);
    return r;
}

// The point from the pre-check's start is the point the iteration finds from Wilson's start
// given by the caller, in tens of iterations where it took thousands (2184 and 5459 for the
// wide gas with SRK, 2966 for the dew pressure of the natural gas).
TEST(HardStates, AStartCreepingTowardsTheTrivialSolutionIsLeftForWilsons) {
    struct {
        const char* what;
        const char* ids;
        int nc;
        Comp z;
        bool in_t;
        double given, w;
    } cases[] = {
        {"wide gas bubble point at 4 MPa", WIDE, 10, kWide, true, 4.0e6, 0.0},
        {"wide gas dew point at 4 MPa", WIDE, 10, kWide, true, 4.0e6, 1.0},
        {"natural gas dew pressure at 250 K", GAS, 5, eqtest::gas(), false, 250.0, 1.0},
    };
    for (const Model& m : {eqtest::SRK, eqtest::PR}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << m.name);
            ASSERT_TRUE(load_model(c.ids, c.nc, m));
            Comp z = c.z;
            qx_norm(z.data());
            const double t0 = c.in_t ? 250.0 : c.given, p0 = c.in_t ? c.given : 1.0e5;
            const Point r = point(c.in_t, t0, p0, {}, {}, z, c.w, 1);
            ASSERT_EQ(r.errors, 0) << err_text();
            EXPECT_LT(r.iterations, 150);
            EXPECT_LT(eqtest::fugacity_mismatch(r.t, r.p, r.x, r.y), 1e-5);
            EXPECT_LT(zfac(r.t, r.p, r.x, LIQ), zfac(r.t, r.p, r.y, VAP));
            EXPECT_TRUE(stable(r.t, r.p, z)) << "the feed is at its boundary, not inside";
            Comp x{}, y{};
            double t = t0, p = p0;
            const auto var = c.in_t ? qx::solve::BdVar::Temperature : qx::solve::BdVar::Pressure;
            ASSERT_TRUE(qx::solve::wilson_start(var, &t, &p, x.data(), y.data(), z.data(), c.w));
            const Point wilson = point(c.in_t, t, p, x, y, z, c.w, 2);
            ASSERT_EQ(wilson.errors, 0) << err_text();
            EXPECT_EQ(r.t, wilson.t);
            EXPECT_EQ(r.p, wilson.p);
            EXPECT_LT(wilson.iterations, r.iterations);
        }
    }
}

// Without a Wilson start (here the library's range of temperatures begins above every
// temperature where the Wilson split is balanced) the run goes on from where it was left:
// the same iterations and the same end as the run started by the caller from the same
// saturation point (check flag 2), which is never left. With the compiled-in limit the
// creeping run ends where the check of the point refuses it, as it did before; with a limit
// of 1000 iterations both runs stop at it, the iterations before the leaving counted.
TEST(HardStates, ARunLeftWithoutAWilsonStartGoesOnFromWhereItStood) {
    struct {
        int maxiter, type;
        const char* text;
    } cases[] = {{10000, 7, "QX_BuDeT: The feed is unstable at the point found"},
                 {1000, 4, "QX_BuDeT: Convergence not obtained"}};
    const double tmin = qx::qx_tolerance.tl_tmin;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxiter);
        ASSERT_TRUE(load_model(WIDE, 10, eqtest::SRK));
        qx::qx_tolerance.tl_tmin = 230.0;
        qx::qx_tolerance.tl_maxiter = c.maxiter;
        Comp z = kWide;
        qx_norm(z.data());
        const double w = 0.0;
        double p = 4.0e6, t = 250.0;
        Comp x{}, y{};
        ASSERT_FALSE(qx::solve::wilson_start(qx::solve::BdVar::Temperature, &t, &p, x.data(),
                                             y.data(), z.data(), w));
        const Point r = point(true, 250.0, p, {}, {}, z, w, 1);
        if (c.maxiter == 1000)
            EXPECT_EQ(r.iterations, 1001);
        else
            EXPECT_GT(r.iterations, 1000) << "it crept on";
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(err_text(), c.text);
        qx_ch_bdt(&t, &p, x.data(), y.data(), z.data(), &w);
        ASSERT_EQ(nerr(), 0);
        const Point caller = point(true, t, p, x, y, z, w, 2);
        EXPECT_EQ(r.iterations, caller.iterations);
        EXPECT_EQ(r.t, caller.t);
        EXPECT_EQ(r.errors, caller.errors);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(err_text(), c.text);
    }
    qx::qx_tolerance.tl_tmin = tmin;
    qx_setdefaulttolerance();
}

// ---- Reference state --------------------------------------------------------------------

// n-Hexadecane at 273.15 K has a saturation pressure far below 1e5 Pa: its reference state
// (code 3: 200 kJ/kg and 1 kJ/(kg K) for the saturated liquid at 273.15 K) is set, and
// the bubble point found from the pre-check's start values is that state.
TEST(HardStates, HeavyComponentGetsItsReferenceState) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        if (!load_model("C1 NC16", 2, m)) continue;
        set_check(1);
        const int code = 3;
        qx_hsref(&code);
        ASSERT_EQ(nerr(), 0) << err_text();
        const double t = 273.15, start = 1.0e5;
        Comp x = comp({0.0, 1.0}), y{};
        const double p = qx_bubp(&t, &start, x.data(), y.data());
        ASSERT_EQ(nerr(), 0) << err_text();
        const double mw = qx::gd_gendat.gd_mw(2);
        const Comp pure = comp({0.0, 1.0});
        EXPECT_NEAR(qx_enthalpy(&t, &p, pure.data(), &LIQ), 200000.0 * mw, 1e-3 * mw);
        EXPECT_NEAR(qx_entropy(&t, &p, pure.data(), &LIQ), 1000.0 * mw, 1e-6 * mw);
    }
}

// A new load starts without reference offsets: when the reference state of a component
// fails (here every evaluation, with one iteration allowed), it has none, not those of the
// component that sat at its position before.
TEST(HardStates, NewLoadStartsWithoutReferenceOffsets) {
    ASSERT_TRUE(load_model("C3 NC4", 2, eqtest::SRK));
    const int code = 3;
    qx_hsref(&code);
    ASSERT_EQ(nerr(), 0) << err_text();
    ASSERT_NE(qx::gd_gendat.gd_href(1), 0.0);
    ASSERT_NE(qx::gd_gendat.gd_sref(2), 0.0);
    qx::qx_tolerance.tl_maxiter = 1;
    int n = 2;
    qx_init("NC4 C3", 6, &n);
    EXPECT_EQ(qx_errstat(), 12);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(qx::gd_gendat.gd_href(i), 0.0) << i;
        EXPECT_EQ(qx::gd_gendat.gd_sref(i), 0.0) << i;
    }
}

}  // namespace
