// Tests of the single-phase values: the identities that turn Z, H and S into density, heat
// capacities, compressibility coefficients and speed of sound, the derivative forms against
// finite differences, the values without a model's Z, the error-count rules, molar mass,
// normalisation, activity coefficients and the cubic-only tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "frame/units.h"
#include "front_fixture.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using namespace fronttest;
using qx::qx_flag;

// A C1/C3 vapour, a propane-rich compressed liquid and a dense supercritical gas.
const std::vector<State> kStates = {
    {"vapour", 2, 300.0, 2.0e6, comp({0.6, 0.4})},
    {"liquid", 1, 250.0, 5.0e6, comp({0.3, 0.7})},
    {"dense gas", 2, 320.0, 1.2e7, comp({0.8, 0.2})},
};
const std::vector<int> kCubicRows = {ROW_SRK, ROW_PR};

class Single : public ::testing::Test {
protected:
    void SetUp() override {
        quiet();
        load("C1 C3");
    }
};

// Pressure derivatives at the state's own molar volume (the method of property number 1).
struct PV {
    double v, dpdv, dpdt;
};
PV pv_at(const State& s) {
    PV r{};
    double p;
    r.v = qx_specvolume(&s.t, &s.p, s.z.data(), &s.phase);
    qx_press(s.z.data(), &s.t, &r.v, &p, &r.dpdv, &r.dpdt);
    return r;
}

// cp - cv = -T (dp/dT)_v^2 / (dp/dv)_T, with the pressure derivatives from the pressure
// route, an evaluation independent of the one behind qx_cv.
TEST_F(Single, CpMinusCvIsTheThermodynamicIdentity) {
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            const double cp = qx_cp(&s.t, &s.p, s.z.data(), &s.phase);
            const double cv = qx_cv(&s.t, &s.p, s.z.data(), &s.phase);
            ASSERT_EQ(qx_flag.nerr, 0) << errtext();
            const PV d = pv_at(s);
            EXPECT_LT(reldiff(cp - cv, -s.t * d.dpdt * d.dpdt / d.dpdv), 1e-6);
            EXPECT_GT(cp, cv);
        }
    }
}

// Speed of sound: c^2 = -(v^2/M)(cp/cv)(dp/dv)_T, and in the ideal-gas limit (low
// pressure) sqrt(kappa R T/M) with kappa = cp_id/(cp_id - R).
TEST_F(Single, SpeedOfSoundIdentityAndIdealGasLimit) {
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            double c = -1.0;
            qx_speedofsound(&s.t, &s.p, s.z.data(), &s.phase, &c);
            ASSERT_EQ(qx_flag.nerr, 0) << errtext();
            const double cp = qx_cp(&s.t, &s.p, s.z.data(), &s.phase);
            const double cv = qx_cv(&s.t, &s.p, s.z.data(), &s.phase);
            const double mw = qx_molew(s.z.data());
            const PV d = pv_at(s);
            EXPECT_LT(reldiff(c * c, -d.v * d.v / mw * (cp / cv) * d.dpdv), 1e-6);
            EXPECT_LT(c, 2000.0);
        }
        for (const Comp& z : {comp({1.0, 0.0}), comp({0.5, 0.5})}) {
            const double t = 300.0, p = 1.0;
            const int phase = 2;
            double c = -1.0;
            qx_speedofsound(&t, &p, z.data(), &phase, &c);
            const double cpid = qx_cpidmix(&t, z.data());
            const double kappa = cpid / (cpid - R);
            EXPECT_LT(reldiff(c, std::sqrt(kappa * R * t / qx_molew(z.data()))), 1e-6);
            if (z[0] == 1.0) {
                EXPECT_NEAR(c, 449.61, 0.01);  // methane; a value computed by this library
            }
        }
    }
}

// Where the formula gives more than 2000 m/s (liquid water at 1e8 Pa by Peng-Robinson,
// about 2700 m/s by the identity above), the speed of sound is capped at 2000 m/s.
TEST(SpeedOfSound, CappedAtTwoThousandMetresPerSecond) {
    quiet();
    load("H2O");
    use_row_for_all(ROW_PR);
    const State s{"compressed water", 1, 300.0, 1.0e8, comp({1.0})};
    const double cp = qx_cp(&s.t, &s.p, s.z.data(), &s.phase);
    const double cv = qx_cv(&s.t, &s.p, s.z.data(), &s.phase);
    const PV d = pv_at(s);
    const double formula = std::sqrt(-d.v * d.v / qx_molew(s.z.data()) * (cp / cv) * d.dpdv);
    ASSERT_GT(formula, 2100.0);
    double c = -1.0;
    qx_speedofsound(&s.t, &s.p, s.z.data(), &s.phase, &c);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    EXPECT_EQ(c, 2000.0);
}

// Ideal-gas limits of the values: density p/(R T) and cp - cv = R at low pressure.
TEST_F(Single, LowPressureLimits) {
    use_row_for_all(ROW_PR);
    const double t = 300.0, p = 10.0;
    const int phase = 2;
    const Comp z = comp({0.6, 0.4});
    EXPECT_LT(reldiff(qx_density(&t, &p, z.data(), &phase), p / (R * t)), 1e-6);
    EXPECT_LT(reldiff(qx_cp(&t, &p, z.data(), &phase) - qx_cv(&t, &p, z.data(), &phase), R), 1e-5);
    EXPECT_LT(reldiff(qx_cp(&t, &p, z.data(), &phase), qx_cpidmix(&t, z.data())), 1e-5);
}

// The derivative forms against central differences of the values they differentiate.
TEST_F(Single, DerivativeFormsMatchFiniteDifferences) {
    const int one = 1, zero = 0;
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            const int ph = s.phase;
            auto rho = [&](double t, double p, const Comp& z) { return qx_density(&t, &p, z.data(), &ph); };
            auto vol = [&](double t, double p) { return qx_specvolume(&t, &p, s.z.data(), &ph); };
            auto h = [&](double t, double p) { return qx_enthalpy(&t, &p, s.z.data(), &ph); };
            const double ht = 1e-3, hp = s.p * 1e-6, hn = 1e-6;
            const double t = s.t, p = s.p;

            std::vector<double> d(NRES);
            qx_ddensity(&t, &p, s.z.data(), &ph, d.data(), &one, &one, &one);
            EXPECT_LT(reldiff(d[0], rho(t, p, s.z)), 1e-14);
            EXPECT_LT(reldiff(d[1], (rho(t + ht, p, s.z) - rho(t - ht, p, s.z)) / (2 * ht)), 1e-6) << "drho/dT";
            EXPECT_LT(reldiff(d[2], (rho(t, p + hp, s.z) - rho(t, p - hp, s.z)) / (2 * hp)), 1e-6) << "drho/dp";
            for (int i = 1; i <= 2; ++i) {
                const double fd = (rho(t, p, add_amount(s.z, i, hn)) - rho(t, p, add_amount(s.z, i, -hn))) / (2 * hn);
                EXPECT_LT(reldiff(d[2 + i], fd, 1e-6), 1e-5) << "drho/dn_" << i;
            }

            EXPECT_LT(reldiff(qx_cp(&t, &p, s.z.data(), &ph), (h(t + ht, p) - h(t - ht, p)) / (2 * ht)), 1e-6) << "cp";

            double kt = 0.0, kp = 0.0;
            qx_comprcoeff(&t, &p, s.z.data(), &ph, &kt, &kp);
            const double v = vol(t, p);
            EXPECT_LT(reldiff(kt, (vol(t + ht, p) - vol(t - ht, p)) / (2 * ht) / v), 1e-6) << "kt";
            EXPECT_LT(reldiff(kp, -(vol(t, p + hp) - vol(t, p - hp)) / (2 * hp) / v), 1e-6) << "kp";

            // cv = (dU/dT)_v with U = H - p v, the pressure following T at the fixed volume.
            auto u_at_v = [&](double tt) {
                double pp, a, b;
                qx_press(s.z.data(), &tt, &v, &pp, &a, &b);
                return h(tt, pp) - pp * v;
            };
            EXPECT_LT(reldiff(qx_cv(&t, &p, s.z.data(), &ph), (u_at_v(t + ht) - u_at_v(t - ht)) / (2 * ht)), 1e-5) << "cv";
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();

            // A switch of 2 leaves the Z derivative unconverted.
            const int two = 2;
            std::vector<double> dz(NRES), dd(NRES);
            qx_dzfac(&t, &p, s.z.data(), &ph, dz.data(), &one, &one, &zero);
            qx_ddensity(&t, &p, s.z.data(), &ph, dd.data(), &two, &one, &zero);
            EXPECT_DOUBLE_EQ(dd[1], dz[1]);
            EXPECT_LT(reldiff(dd[2], d[2]), 1e-14);
        }
    }
}

// qx_cv takes Z and its derivatives from the phase's enthalpy method with the
// compressibility column's correlation entries, and leaves the MethSel table and
// `methodzfac` as it found them.
TEST_F(Single, CvBorrowsTheEnthalpyMethodAndRestoresMethSel) {
    for (const State& s : kStates) {
        SCOPED_TRACE(s.what);
        use_row_for_all(ROW_SRK);
        const double srk = qx_cv(&s.t, &s.p, s.z.data(), &s.phase);
        use_row(6, ROW_PR);
        use_row(7, ROW_PR);
        qx::qx_ms.ms_methsel(3, 7) = 42;  // a correlation entry of the compressibility column
        const auto before = qx::qx_ms.ms_methsel;
        EXPECT_DOUBLE_EQ(qx_cv(&s.t, &s.p, s.z.data(), &s.phase), srk);
        EXPECT_EQ(std::memcmp(&before, &qx::qx_ms.ms_methsel, sizeof before), 0);
        EXPECT_EQ(qx::qx_ms.methodzfac, 0);
        qx::qx_ms.ms_methsel(3, 7) = 0;
    }
}

// Values with no compressibility factor or no enthalpy from the model return 0 and never a
// density of an unwritten Z; the density routines repeat the latest error type with their
// own text; qx_ddensity zeroes the value and the blocks asked for with 1.
TEST_F(Single, ValuesWithoutAModelValueAreZeroAndReported) {
    const State& s = kStates[0];
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<double()> value;
        std::vector<int> types;
        std::string text;
    };
    auto density = [&](int phase) { return [=] { return qx_density(&s.t, &s.p, s.z.data(), &phase); }; };
    auto none = [] {};
    const std::string dens_text = "QX_Density: Error during call to \"QX_Zfac\"";
    const std::vector<Case> cases = {
        {"density phase 3", none, density(3), {1, 1}, dens_text},
        {"density phase 0", none, density(0), {1, 1}, dens_text},
        {"density unselected", [] { use_row(7, 0); }, density(2), {10, 10}, dens_text},
        {"density method 12", [] { force_method(12); }, density(2), {10, 10}, dens_text},
        {"zfac unselected", [] { use_row(7, 0); }, [&] { return qx_zfac(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        {"specvolume unselected", [] { use_row(7, 0); }, [&] { return qx_specvolume(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        {"intenergy no Z", [] { use_row(7, 0); }, [&] { return qx_intenergy(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        // qx_intenergy leaves the count, so the enthalpy's report makes the compressibility
        // route that follows report a failure as well.
        {"intenergy no H", [] { use_row(3, 0); }, [&] { return qx_intenergy(&s.t, &s.p, s.z.data(), &s.phase); }, {10, 12}, ""},
        {"enthalpy unselected", [] { use_row(3, 0); }, [&] { return qx_enthalpy(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        {"entropy unselected", [] { use_row(5, 0); }, [&] { return qx_entropy(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        {"cp unselected", [] { use_row(3, 0); }, [&] { return qx_cp(&s.t, &s.p, s.z.data(), &s.phase); }, {10}, ""},
        {"cv phase 3", none, [&] { const int ph = 3; return qx_cv(&s.t, &s.p, s.z.data(), &ph); }, {1}, "QX_Cv: Illegal parameter \"phase\""},
        {"cv phase 13", none, [&] { const int ph = 13; return qx_cv(&s.t, &s.p, s.z.data(), &ph); }, {1}, "QX_Cv: Illegal parameter \"phase\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_row_for_all(ROW_SRK);
        c.setup();
        qx_reseterrstat();
        EXPECT_EQ(c.value(), 0.0);
        ASSERT_EQ(qx_flag.nerr, static_cast<int>(c.types.size())) << errtext();
        for (std::size_t k = 0; k < c.types.size(); ++k) EXPECT_EQ(qx_flag.errcode(k + 1), c.types[k]);
        if (!c.text.empty()) {
            EXPECT_EQ(errtext(), c.text);
        }
    }

    // The density with derivatives: value and blocks asked for with 1 zeroed, a block
    // asked for with 2 left as passed.
    const int phase = 3, one = 1, two = 2;
    std::vector<double> r = sentinel();
    qx_ddensity(&s.t, &s.p, s.z.data(), &phase, r.data(), &one, &two, &one);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], SENTINEL);
    EXPECT_EQ(r[3], 0.0);
    EXPECT_EQ(r[4], 0.0);
    EXPECT_EQ(r[5], SENTINEL);
    EXPECT_EQ(qx_flag.nerr, 2);
    EXPECT_EQ(errtext(), "QX_Ddensity: Error during call to \"QX_Zfac\"");
}

// A model error that still leaves a Z: two further reports (the compressibility route's
// failure and the density's repetition of it), and the density of that Z. The code-3 row
// is refused by the cubic mixing rule, which keeps the state of the SRK call before.
TEST_F(Single, DensityAfterAModelErrorReportsAndKeepsTheValue) {
    const State& s = kStates[0];
    const double srk = qx_density(&s.t, &s.p, s.z.data(), &s.phase);
    force_method(3);
    const double d = qx_density(&s.t, &s.p, s.z.data(), &s.phase);
    EXPECT_EQ(qx_flag.nerr, 3);
    EXPECT_EQ(qx_flag.errcode(1), 10);
    EXPECT_EQ(qx_flag.errcode(2), 12);
    EXPECT_EQ(qx_flag.errcode(3), 12);
    EXPECT_EQ(errtext(), "QX_Density: Error during call to \"QX_Zfac\"");
    EXPECT_DOUBLE_EQ(d, srk);
}

// Phase refusals and callee failures of the compressibility coefficients and the speed of
// sound: reported, outputs unchanged.
TEST_F(Single, CoefficientRoutinesRefuseAndReportFailures) {
    const State& s = kStates[0];
    struct Case {
        const char* what;
        int phase;
        int unselect;  // property number left without a method, 0 none
        int type;
        std::string text;
    };
    const std::vector<Case> coeff = {
        {"phase 3", 3, 0, 1, "QX_ComprCoeff: Illegal parameter \"phase\""},
        {"phase 0", 0, 0, 1, "QX_ComprCoeff: Illegal parameter \"phase\""},
        {"no Z", 2, 7, 12, "QX_ComprCoef: \"QX_Routine\" \"QX_DZfac\" failed"},
    };
    for (const Case& c : coeff) {
        SCOPED_TRACE(c.what);
        use_row_for_all(ROW_SRK);
        if (c.unselect) use_row(c.unselect, 0);
        double kt = SENTINEL, kp = SENTINEL;
        qx_comprcoeff(&s.t, &s.p, s.z.data(), &c.phase, &kt, &kp);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(errtext(), c.text);
        EXPECT_EQ(kt, SENTINEL);
        EXPECT_EQ(kp, SENTINEL);
    }
    const std::vector<Case> sound = {
        {"phase 3", 3, 0, 1, "QX_SpeedOfSound: Illegal parameter \"phase\""},
        {"no Z", 2, 7, 12, "QX_SpeedOfSound: \"QX_Routine\" \"QX_DZfac\" failed"},
        {"no S", 2, 5, 12, "QX_SpeedOfSound: \"QX_Routine\" \"QX_DEntropy\" failed"},
    };
    for (const Case& c : sound) {
        SCOPED_TRACE(c.what);
        use_row_for_all(ROW_SRK);
        if (c.unselect) use_row(c.unselect, 0);
        double cs = SENTINEL;
        qx_speedofsound(&s.t, &s.p, s.z.data(), &c.phase, &cs);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(errtext(), c.text);
        EXPECT_EQ(cs, SENTINEL);
    }
}

// The error-count rules of the front end as one table: with an error planted before a good
// call, the value routines start a new count and every other routine keeps it (the
// compressibility route then adds its own failure report). The enthalpy, entropy and
// internal-energy routines keep it also when they evaluate heat capacities.
TEST_F(Single, ErrorCountRulesOfTheFrontEnd) {
    const State& s = kStates[0];
    const double *t = &s.t, *p = &s.p, *z = s.z.data();
    const int* ph = &s.phase;
    const int zero = 0, one = 1;
    std::vector<double> r(NKVL);
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    const double vol = 0.5;
    int trivial = 0;
    Comp zn = s.z;
    struct Case {
        const char* routine;
        bool clears;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"qx_density", true, [&] { qx_density(t, p, z, ph); }},
        {"qx_ddensity", true, [&] { qx_ddensity(t, p, z, ph, r.data(), &one, &one, &zero); }},
        {"qx_zfac", true, [&] { qx_zfac(t, p, z, ph); }},
        {"qx_enthalpy", true, [&] { qx_enthalpy(t, p, z, ph); }},
        {"qx_entropy", true, [&] { qx_entropy(t, p, z, ph); }},
        {"qx_cp", true, [&] { qx_cp(t, p, z, ph); }},
        {"qx_cv", true, [&] { qx_cv(t, p, z, ph); }},
        {"qx_fug", true, [&] { qx_fug(t, p, z, ph, r.data()); }},
        {"qx_act", true, [&] { qx_act(t, p, z, ph, r.data()); }},
        {"qx_comprcoeff", true, [&] { qx_comprcoeff(t, p, z, ph, &a, &b); }},
        {"qx_speedofsound", true, [&] { qx_speedofsound(t, p, z, ph, &a); }},
        {"qx_specvolume", false, [&] { qx_specvolume(t, p, z, ph); }},
        {"qx_intenergy", false, [&] { qx_intenergy(t, p, z, ph); }},
        {"qx_molew", false, [&] { qx_molew(z); }},
        {"qx_norm", false, [&] { qx_norm(zn.data()); }},
        {"qx_singlefug", false, [&] { qx_singlefug(t, p, z); }},
        {"qx_cubicdelta", false, [&] { qx_cubicdelta(t, p, z, &a, &b); }},
        {"qx_dzfac", false, [&] { qx_dzfac(t, p, z, ph, r.data(), &one, &one, &one); }},
        {"qx_denthalpy nt 0", false, [&] { qx_denthalpy(t, p, z, ph, r.data(), &zero, &zero, &zero); }},
        {"qx_denthalpy nt 1", false, [&] { qx_denthalpy(t, p, z, ph, r.data(), &one, &one, &one); }},
        {"qx_dentropy nt 1", false, [&] { qx_dentropy(t, p, z, ph, r.data(), &one, &one, &one); }},
        {"qx_dintenergy nt 1", false, [&] { qx_dintenergy(t, &vol, z, r.data(), &one, &one); }},
        {"qx_gres", false, [&] { qx_gres(t, p, z, ph, r.data(), &one, &one, &one); }},
        {"qx_dfug", false, [&] { qx_dfug(t, p, z, ph, r.data(), &one, &one, &one); }},
        {"qx_kvl", false, [&] { qx_kvl(t, p, z, z, r.data(), &trivial, &one, &one, &one, &one); }},
        {"qx_pseudo", false, [&] { qx_pseudo(z, &a, &b, &c, &d, &e); }},
        {"qx_press", false, [&] { qx_press(z, t, &vol, &a, &b, &c); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.routine);
        qx_reseterrstat();
        plant_error(7);
        k.call();
        if (k.clears) {
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        } else {
            EXPECT_GE(qx_flag.nerr, 1);
            EXPECT_EQ(qx_flag.errcode(1), 7);
        }
    }
}

// Molar mass: a composition off its sum by more than tl_xyeps is listed in the log
// (whatever the print level) and reported; the molar mass of the given fractions is still
// returned.
class SingleLog : public qxtest::InTempDir {};

TEST_F(SingleLog, MolarMassOfACompositionThatDoesNotSumToOne) {
    quiet();
    int one = 1, zero = 0;
    qx_print(&one);
    load("C1 C3");
    qx_print(&zero);
    const Comp good = comp({0.6, 0.4}), off = comp({0.6, 0.39});
    const double m1 = qx::gd_gendat.gd_mw(1), m3 = qx::gd_gendat.gd_mw(2);
    qx_reseterrstat();
    EXPECT_DOUBLE_EQ(qx_molew(good.data()), 0.6 * m1 + 0.4 * m3);
    EXPECT_EQ(qx_flag.nerr, 0);
    qx::qx_tolerance.tl_xyeps = 1e-4;
    EXPECT_DOUBLE_EQ(qx_molew(off.data()), 0.6 * m1 + 0.39 * m3);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(errtext(), "QX_MoleW: \"z\" does not sum to one");
    qx::io::flush(qx::UNIT_LOG);
    const std::string log = qxtest::slurp(qxtest::log_path());
    EXPECT_NE(log.find(" 1 : C1      "), std::string::npos) << log;
    EXPECT_NE(log.find(" 2 : C3      "), std::string::npos) << log;
    EXPECT_NE(log.find("Sum = "), std::string::npos) << log;
}

// Trace lines of the dispatch and the value routines at the highest print level: every
// format is written (a format the formatter cannot read would lose its line).
TEST_F(SingleLog, TraceLinesReachTheLog) {
    quiet();
    int one = 1, four = 4;
    qx_print(&one);
    load("C1 C3");
    qx_print(&four);
    testing::internal::CaptureStderr();
    const double t = 300.0, p = 2.0e6, v = 0.5;
    const int phase = 2, zero = 0;
    const Comp z = comp({0.6, 0.4});
    std::vector<double> r(NKVL);
    int trivial = 0;
    qx_enthalpy(&t, &p, z.data(), &phase);
    qx_entropy(&t, &p, z.data(), &phase);
    qx_gres(&t, &p, z.data(), &phase, r.data(), &zero, &zero, &zero);
    qx_fug(&t, &p, z.data(), &phase, r.data());
    qx_kvl(&t, &p, z.data(), z.data(), r.data(), &trivial, &zero, &zero, &zero, &zero);
    qx_dintenergy(&t, &v, z.data(), r.data(), &one, &one);
    qx_zfac(&t, &p, z.data(), &phase);
    plant_error();
    qx_dzfac(&t, &p, z.data(), &phase, r.data(), &zero, &zero, &zero);
    testing::internal::GetCapturedStderr();
    qx::io::flush(qx::UNIT_LOG);
    const std::string log = qxtest::slurp(qxtest::log_path());
    for (const char* line : {"Enter \"QX_Enthalpy\" with", "\"QX_DZfac\" called with phase  2",
                             "\"QX_DZfac\" for phase   2 Zfac = ", "Hres = ", "Hid = ",
                             "QX_Denthalpy for phase   2 Enthalpy = ",
                             "\"QX_Dentropy\" for phase   2 Entropy = ", "QX_Gres with T=    300.000",
                             "\"Gres is ", "Fugacity coefficient = ", "QX_KVL PERFORMED, K-VALUES",
                             "\"QX_DintEnergy\" for volume ", "The following parameters were used"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// Normalisation over the active range; a zero sum is reported and leaves z unchanged.
TEST_F(Single, NormaliseOverTheActiveRange) {
    load("C1 C2 C3");
    struct Case {
        int low, high;
        Comp z, expected;
        int errors;
    };
    const std::vector<Case> cases = {
        {1, 3, comp({1.0, 1.0, 2.0}), comp({0.25, 0.25, 0.5}), 0},
        {1, 2, comp({1.0, 1.0, 7.0}), comp({0.5, 0.5, 7.0}), 0},
        {2, 3, comp({5.0, 0.0, 0.0}), comp({5.0, 0.0, 0.0}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        qx_lowhigh(&c.low, &c.high);
        Comp z = c.z;
        qx_norm(z.data());
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(z[i], c.expected[i]) << i;
        EXPECT_EQ(qx_flag.nerr, c.errors);
        if (c.errors) {
            EXPECT_EQ(qx_errstat(), 1);
        }
        for (int i = 3; i < qx::MAXNC; ++i) EXPECT_EQ(z[i], 0.0);
    }
}

// Activity coefficients: 1 for a pure component; 0 where the method gives no fugacity
// coefficients (reported by the fugacity route).
TEST_F(Single, ActivityCoefficients) {
    const double t = 250.0, p = 2.0e6;
    const int phase = 1;
    std::vector<double> act(qx::MAXNC, SENTINEL);
    const Comp pure = comp({1.0, 0.0});
    qx_act(&t, &p, pure.data(), &phase, act.data());
    EXPECT_DOUBLE_EQ(act[0], 1.0);
    EXPECT_GT(act[1], 0.0);
    const int low = 2, high = 2;
    qx_lowhigh(&low, &high);
    const Comp c3 = comp({0.0, 1.0});
    qx_act(&t, &p, c3.data(), &phase, act.data());
    EXPECT_DOUBLE_EQ(act[1], 1.0);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();

    // The excess Gibbs energy of the liquid from the residual Gibbs energies of mixture and
    // pure components, an evaluation apart from the fugacity coefficients:
    // sum x_i ln(act_i) = (G_res(x) - sum x_i G_res(pure i)) / (R T).
    const int all = 1;
    qx_lowhigh(&all, &high);
    const int zero = 0;
    for (int row : kCubicRows) {
        SCOPED_TRACE(row);
        use_row_for_all(row);
        const Comp x = comp({0.3, 0.7});
        qx_act(&t, &p, x.data(), &phase, act.data());
        ASSERT_EQ(qx_flag.nerr, 0) << errtext();
        std::vector<double> g(NRES);
        qx_gres(&t, &p, x.data(), &phase, g.data(), &zero, &zero, &zero);
        double ge = g[0];
        for (int i = 1; i <= 2; ++i) {
            const Comp pure_i = comp({i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0});
            qx_gres(&t, &p, pure_i.data(), &phase, g.data(), &zero, &zero, &zero);
            ge -= x[i - 1] * g[0];
        }
        const double lhs = x[0] * std::log(act[0]) + x[1] * std::log(act[1]);
        EXPECT_NEAR(lhs, ge / (R * t), 1e-9);
        EXPECT_GT(std::fabs(lhs), 1e-3) << "a mixture that is not ideal";
    }

    force_method(10);
    const Comp z = comp({0.3, 0.7});
    qx_act(&t, &p, z.data(), &phase, act.data());
    EXPECT_EQ(act[0], 0.0);
    EXPECT_EQ(act[1], 0.0);
    EXPECT_EQ(qx_errstat(), 10);
}

}  // namespace

namespace {

// The cubic-only tests on the liquid enthalpy method: qx_singlefug says "one real root"
// exactly where the cubic root solver finds one, the discriminant's sign agrees, its
// derivatives match central differences, and the liquid's extremal flag is cleared.
TEST_F(Single, CubicRootCountAndDiscriminant) {
    load("C3");
    struct Case {
        const char* what;
        double t, p;
    };
    const std::vector<Case> cases = {
        {"saturated propane, three roots", 273.15, 4.737e5},
        {"cold vapour, three roots", 250.0, 1.0e5},
        {"hot gas, one root", 450.0, 1.0e5},
        {"compressed liquid", 200.0, 2.0e7},
        {"supercritical", 400.0, 6.0e6},
    };
    const Comp z = comp({1.0});
    const int liquid = 1, zero = 0;
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " row " + std::to_string(row));
            std::vector<double> r(NRES);
            qx_dzfac(&c.t, &c.p, z.data(), &liquid, r.data(), &zero, &zero, &zero);
            const bool one_root = qx_flag.nzfac(1) == 1;
            qx_flag.extrm(1) = 1;
            EXPECT_EQ(qx_singlefug(&c.t, &c.p, z.data()), one_root ? 1 : 0);
            EXPECT_EQ(qx_flag.extrm(1), 0);
            double dddt = 0.0, dddp = 0.0;
            qx_flag.extrm(1) = 1;
            const double d = qx_cubicdelta(&c.t, &c.p, z.data(), &dddt, &dddp);
            EXPECT_EQ(qx_flag.extrm(1), 0);
            EXPECT_EQ(d <= 0.0, one_root) << d;
            auto disc = [&](double t, double p) {
                double a, b;
                return qx_cubicdelta(&t, &p, z.data(), &a, &b);
            };
            const double ht = 1e-3, hp = c.p * 1e-6;
            EXPECT_LT(reldiff(dddt, (disc(c.t + ht, c.p) - disc(c.t - ht, c.p)) / (2 * ht), 1e-20), 1e-5);
            EXPECT_LT(reldiff(dddp, (disc(c.t, c.p + hp) - disc(c.t, c.p - hp)) / (2 * hp), 1e-20), 1e-5);
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        }
    }
    // Not a cubic method on the liquid enthalpy column: reported, never a crash.
    for (int entry : {0, 999, ROW_HV}) {
        SCOPED_TRACE(entry);
        use_row(2, entry);
        qx_reseterrstat();
        double dddt = SENTINEL, dddp = SENTINEL;
        EXPECT_EQ(qx_singlefug(&cases[0].t, &cases[0].p, z.data()), 0);
        EXPECT_EQ(qx_cubicdelta(&cases[0].t, &cases[0].p, z.data(), &dddt, &dddp), 0.0);
        EXPECT_EQ(qx_errstat(), 10);
    }
}

}  // namespace
