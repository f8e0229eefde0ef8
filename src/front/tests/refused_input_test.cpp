// Tests of inputs the front end refuses before any model sees them: no mixture loaded, a
// temperature or pressure that is not a state, a composition with NaN, infinite or negative
// entries; and the vapour pressure at the pole of the Antoine form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "front_fixture.h"

namespace {

using namespace fronttest;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// One routine called on a composition z at (t, p), liquid.
struct Call {
    const char* name;
    std::function<double(double t, double p, Comp& z)> run;  // the value, 0 for none
};

// Routines that loop over the component range, each with its own arguments around z.
std::vector<Call> range_routines() {
    static Comp x, y, trial;
    static std::vector<double> res(11475), big(11475);
    static double w, kt, kp;
    static int phase;
    phase = 1;
    auto reset = [] {
        x = comp({0.5, 0.5});
        y = x;
        w = 0.5;
        phase = 1;
    };
    return {
        {"QX_Norm", [](double, double, Comp& z) { qx_norm(z.data()); return 0.0; }},
        {"QX_MoleW", [](double, double, Comp& z) { return qx_molew(z.data()); }},
        {"QX_Enthalpy", [](double t, double p, Comp& z) { return qx_enthalpy(&t, &p, z.data(), &phase); }},
        {"QX_Density", [](double t, double p, Comp& z) { return qx_density(&t, &p, z.data(), &phase); }},
        {"QX_Fug", [](double t, double p, Comp& z) { qx_fug(&t, &p, z.data(), &phase, big.data()); return 0.0; }},
        {"QX_Act", [](double t, double p, Comp& z) { qx_act(&t, &p, z.data(), &phase, res.data()); return 0.0; }},
        {"QX_ComprCoeff", [](double t, double p, Comp& z) { qx_comprcoeff(&t, &p, z.data(), &phase, &kt, &kp); return 0.0; }},
        {"QX_DynVisc", [](double t, double p, Comp& z) { return qx_dynvisc(&t, &p, z.data(), &phase); }},
        {"QX_SurfTens", [](double t, double p, Comp& z) { return qx_surftens(&t, &p, z.data(), &phase); }},
        {"QX_Flash", [reset](double t, double p, Comp& z) {
             reset();
             const int opt = 1;
             const double spec = 0.0;
             qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res.data());
             return 0.0;
         }},
        {"QX_BuDeT", [reset](double t, double p, Comp& z) {
             reset();
             w = 0.0;
             qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
             return 0.0;
         }},
        {"QX_BuDeP", [reset](double t, double p, Comp& z) {
             reset();
             w = 1.0;
             qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
             return 0.0;
         }},
        {"QX_StabCheck", [reset](double t, double p, Comp& z) {
             reset();
             qx_stabcheck(&t, &p, z.data(), trial.data(), &phase);
             return 0.0;
         }},
        {"QX_Ch_Fl", [reset](double t, double p, Comp& z) {
             reset();
             const int opt = 1;
             const double spec = 0.0;
             qx_ch_fl(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec);
             return 0.0;
         }},
        {"QX_Ch_BDT", [reset](double t, double p, Comp& z) {
             reset();
             qx_ch_bdt(&t, &p, x.data(), y.data(), z.data(), &w);
             return 0.0;
         }},
        {"QX_Ch_BDP", [reset](double t, double p, Comp& z) {
             reset();
             qx_ch_bdp(&t, &p, x.data(), y.data(), z.data(), &w);
             return 0.0;
         }},
    };
}

// Before any load, and after a load that failed, the component range is empty: every
// routine that works over it reports that no mixture is loaded (the checked build would end
// the process on an index 0; the plain one would read z[-1]). Print level 2 runs the entry
// traces, which list the range's mole fractions.
void expect_no_mixture_reports() {
    for (const Call& c : range_routines()) {
        SCOPED_TRACE(c.name);
        Comp z = comp({0.5, 0.5});
        EXPECT_EQ(c.run(250.0, 1e5, z), 0.0);
        EXPECT_EQ(qx_errstat(), 10);
        EXPECT_EQ(errtext(), std::string(c.name) + ": No mixture loaded, call \"QX_init\" first");
        EXPECT_EQ(z, comp({0.5, 0.5}));
    }
}

using NoMixtureInTempDir = qxtest::InTempDir;

TEST_F(NoMixtureInTempDir, BeforeAnyLoadRoutinesReportThatNoMixtureIsLoaded) {
    quiet();
    int two = 2, zero = 0;
    qx_print(&two);
    testing::internal::CaptureStderr();
    expect_no_mixture_reports();
    testing::internal::GetCapturedStderr();
    qx_print(&zero);
}

TEST(NoMixture, AfterAFailedLoadRoutinesReportThatNoMixtureIsLoaded) {
    quiet();
    qxtest::load("C1 C2 C3", 3);
    qxtest::load("CO2 FOO", 2);  // FOO is in no databank row
    ASSERT_EQ(qx_errstat(), 1);
    expect_no_mixture_reports();
}

// Single-phase routines refuse a temperature or pressure that is not finite and positive,
// with error type 1 and a value of 0: a negative pressure once gave a negative density and
// a negative speed of sound.
TEST(StateInputs, TemperatureAndPressureMustBeFiniteAndPositive) {
    quiet();
    load("C1 C3");
    const Comp z = comp({0.5, 0.5});
    const int vapour = 2;
    struct Value {
        const char* name;
        double (*f)(const double*, const double*, const double*, const int*);
    };
    const Value values[] = {{"QX_Zfac", qx_zfac},         {"QX_Density", qx_density},
                            {"QX_SpecVolume", qx_specvolume}, {"QX_IntEnergy", qx_intenergy},
                            {"QX_Enthalpy", qx_enthalpy}, {"QX_Entropy", qx_entropy},
                            {"QX_Cp", qx_cp},             {"QX_Cv", qx_cv},
                            {"QX_DynVisc", qx_dynvisc},   {"QX_ThermCond", qx_thermcond},
                            {"QX_SurfTens", qx_surftens}};
    struct Bad { double t, p; const char* text; };
    const Bad bad[] = {{0.0, 1e5, "Temperature must be finite and above 0 K"},
                       {-10.0, 1e5, "Temperature must be finite and above 0 K"},
                       {NaN, 1e5, "Temperature must be finite and above 0 K"},
                       {INF, 1e5, "Temperature must be finite and above 0 K"},
                       {250.0, 0.0, "Pressure must be finite and above 0 Pa"},
                       {250.0, -1e5, "Pressure must be finite and above 0 Pa"},
                       {250.0, NaN, "Pressure must be finite and above 0 Pa"},
                       {250.0, -INF, "Pressure must be finite and above 0 Pa"}};
    for (const Bad& b : bad) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(v.name) + " t=" + std::to_string(b.t) +
                         " p=" + std::to_string(b.p));
            EXPECT_EQ(v.f(&b.t, &b.p, z.data(), &vapour), 0.0);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(errtext(), std::string(v.name) + ": " + b.text);
        }
        double c = SENTINEL, kt = SENTINEL, kp = SENTINEL;
        qx_speedofsound(&b.t, &b.p, z.data(), &vapour, &c);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(c, SENTINEL);
        qx_comprcoeff(&b.t, &b.p, z.data(), &vapour, &kt, &kp);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(kt, SENTINEL);
        // The derivative level refuses them too, and leaves the result array as it was.
        std::vector<double> res = sentinel();
        const int one = 1;
        qx_reseterrstat();
        qx_dzfac(&b.t, &b.p, z.data(), &vapour, res.data(), &one, &one, &one);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(res, sentinel());
    }
    // A very high temperature is a state: no refusal, whatever the correlations then say.
    const double hot = 2e6, p = 1e5;
    qx_enthalpy(&hot, &p, z.data(), &vapour);
    EXPECT_EQ(errtext().find("Temperature must be"), std::string::npos);
}

// A composition with a NaN, an infinite or a negative entry is refused with error type 1,
// and the message names the fault and the component; nothing is computed from it.
TEST(CompositionInputs, NaNInfiniteAndNegativeEntriesAreNamed) {
    quiet();
    load("C1 C3");
    struct Case { Comp z; const char* fault; };
    const Case cases[] = {{comp({NaN, 0.5}), "\"z\" holds NaN at component 1"},
                          {comp({0.5, INF}), "\"z\" holds an infinite entry at component 2"},
                          {comp({-0.5, 1.5}), "\"z\" holds a negative entry at component 1"}};
    for (const Case& c : cases) {
        for (const Call& r : range_routines()) {
            if (std::string(r.name).rfind("QX_Ch_", 0) == 0) continue;  // no state check
            SCOPED_TRACE(std::string(r.name) + " " + c.fault);
            Comp z = c.z;
            EXPECT_EQ(r.run(250.0, 3e6, z), 0.0);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(errtext(), std::string(r.name) + ": " + c.fault);
            for (int i = 0; i < 2; ++i)  // never normalised or otherwise written
                EXPECT_TRUE(z[i] == c.z[i] || (std::isnan(z[i]) && std::isnan(c.z[i])));
        }
    }
    const Comp nan_first = comp({NaN, 0.5});
    EXPECT_EQ(qx_molew(nan_first.data()), 0.0);
}

// Vapour pressure by the Antoine form (codes 0 and 1) has a pole at T = -A3 (propane: A3 =
// -25.16, so 25.16 K): at and below it the form gives no vapour pressure, and the routine
// reports instead of returning an infinite or absurd value. Just above the pole the value is
// tiny and finite.
TEST(VapourPressure, AntoinePoleIsReported) {
    quiet();
    load("C3 NC4");
    const double pole = -qx::gd_gendat.ant(3, 1);
    ASSERT_NEAR(pole, 25.16, 1e-9);
    for (int code : {0, 1}) {
        qx_setpsatcode(&code);
        const int c3 = 1;
        for (double t : {pole, pole - 0.1, 22.5, 24.0, 25.0}) {
            SCOPED_TRACE("code " + std::to_string(code) + " t " + std::to_string(t));
            qx_reseterrstat();
            EXPECT_EQ(qx_psat(&c3, &t), 0.0);
            EXPECT_EQ(qx_errstat(), 3);
            EXPECT_EQ(errtext(), "QX_Psat: Temperature at or below the Antoine pole");
        }
        for (double t : {pole + 0.5, 40.0, 231.0}) {
            qx_reseterrstat();
            const double ps = qx_psat(&c3, &t);
            EXPECT_TRUE(std::isfinite(ps)) << t;
            EXPECT_LT(ps, 1e7) << t;
            EXPECT_EQ(qx_errstat(), 0) << t;
        }
        // Propane's normal boiling point lies inside the Antoine range.
        const double tb = 231.1;
        EXPECT_NEAR(qx_psat(&c3, &tb), 101325.0, 0.03 * 101325.0);
        // The Raoult K-values of a flash start meet the same report.
        double k[75] = {};
        const double t = 24.0, p = 1e5;
        qx_reseterrstat();
        qx_kideal(&t, &p, k);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_TRUE(std::isfinite(k[0]) && std::isfinite(k[1]));
    }
    const int c3 = 1, code5 = 5;
    qx_setpsatcode(&code5);
    for (double t : {0.0, -5.0, NaN}) {
        EXPECT_EQ(qx_psat(&c3, &t), 0.0);
        EXPECT_EQ(qx_errstat(), 1);
    }
}

}  // namespace
