// Tests of the ideal-gas properties and vapour pressures of the pure components and of the
// ideal-gas mixture parts: heat-capacity forms against hand values and their own integrals,
// every databank row at 298.15 K, Antoine pressures at the normal boiling points, the
// Riedel and critical-point estimates, the psatcode paths and their reports, the mixture
// result arrays against finite differences, the enthalpy draw, the error count and the log
// lines of extrapolated heat capacities.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "databank/databank_inc.h"
#include "frame/constants.h"
#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::gd_gendat;
using qx::qx_flag;
constexpr double R = qx::R_GAS;

using qxtest::quiet;

void load(const std::string& ids, int n) {
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx_flag.nerr, 0) << "loading " << ids;
}

double cpid(double t, int i) { return qx_cpid(&t, &i); }
double hid(double t, int i) { return qx_hid(&t, &i); }
double sid(double t, double p, int i) { return qx_sid(&t, &p, &i); }
double psat(int i, double t) { return qx_psat(&i, &t); }
void set_psatcode(int code) { qx_setpsatcode(&code); }

// Plant one error so that a test can see whether a routine clears or leaves the count.
void plant_error() {
    const int type = 7;
    const std::string rout = "Test", msg = "planted";
    qx_error(&type, rout.data(), static_cast<int>(rout.size()), msg.data(),
             static_cast<int>(msg.size()));
    ASSERT_EQ(qx_flag.nerr, 1);
}

std::string strerr() { return qxtest::error_text(); }

// Write a heat-capacity row of our own into position i.
void set_form(int i, int type, std::vector<double> c, double tmin = 0.0, double tmax = 0.0) {
    gd_gendat.cptype(i) = type;
    for (int k = 1; k <= 10; ++k)
        gd_gendat.cp(k, i) = k <= static_cast<int>(c.size()) ? c[k - 1] : 0.0;
    gd_gendat.tmincp(i) = tmin;
    gd_gendat.tmaxcp(i) = tmax;
}

// Coefficients of the fixture rows for the forms no databank row uses.
// Form 3, Btu/(lb R) in theta = 1.8 T (about methane's magnitude with M = 16.043).
const std::vector<double> FORM3 = {0.2, 3e-4, -5e-8};
// Form 8 with C1..C5: C5 = 600 K is the series parameter, j = 4 the only sum term.
const std::vector<double> FORM8_SHORT = {1.5e6, 3.6e7, 1.0e7, 4.0e6, 600.0};
// Form 8 with all ten places: C10 = 450 K the parameter, j = 4..9 in the sums.
const std::vector<double> FORM8_LONG = {2.0e6, 4.0e7, 8.0e6, 3.0e6, -2.0e6, 1.5e6,
                                        -8.0e5, 4.0e5, -1.0e5, 450.0};

// Composite five-point Gauss-Legendre quadrature of f over [a, b] with n panels.
double integrate(const std::function<double(double)>& f, double a, double b, int n = 400) {
    static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                0.5384693101056831, 0.9061798459386640};
    static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double mid = a + (k + 0.5) * h;
        for (int q = 0; q < 5; ++q) sum += w[q] * f(mid + 0.5 * h * x[q]);
    }
    return 0.5 * h * sum;
}

// ---------------------------------------------------------------------------------------
// Heat-capacity forms

// cp of the reference rows, evaluated by hand from the databank coefficients and molar
// masses (C1 M = 16.043, R134a 102.03, R503 87.28, N2O4 92.011), and of the two fixture
// forms: form 3 4186.8*16.043*(0.2 + 3e-4*540 - 5e-8*540^2); form 8 with y = 600/900,
// (3.6e7 - 1e7 y - 4e6 y^2)/600.
TEST(IdealGasCp, ReferenceRowsAgainstHandValues) {
    quiet();
    struct Case {
        const char* id;
        int form;  // 0: the databank row; otherwise the fixture row of that form
        double t, cp;
    };
    const Case cases[] = {
        {"C1", 0, 300.0, 36011.107},     {"C1", 0, 1500.0, 93061.122},  // extrapolated
        {"MEOH", 0, 300.0, 43987.413},   {"C3_1", 0, 300.0, 55660.450},
        {"R134a", 0, 300.0, 86994.386},  {"R503", 0, 300.0, 59263.978},
        {"TOLU", 0, 300.0, 105424.042},  {"N2O4", 0, 300.0, 80892.040},
        {"C1", 3, 300.0, 23335.796},     {"C1", 8, 300.0, 45925.926},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " form " + std::to_string(c.form) + " at " +
                     std::to_string(c.t));
        load(c.id, 1);
        if (c.form == 3) set_form(1, 3, FORM3);
        if (c.form == 8) set_form(1, 8, FORM8_SHORT);
        EXPECT_NEAR(cpid(c.t, 1), c.cp, 2e-3);
    }
}

// cp at 298.15 K of every databank row, J/(mol K), as the data file's verification table
// lists it (rounded to 0.001, so the tolerance is half a unit of the last digit).
TEST(IdealGasCp, EveryDatabankRowAt298) {
    quiet();
    struct Row {
        const char* id;
        double cp298;
    };
    const Row rows[] = {
    {"C1", 35.942}, {"C2_1", 42.836}, {"C2", 52.713}, {"C3_1", 55.229}, {"PRLN", 64.285},
    {"C3", 73.604}, {"13BD", 80.012}, {"NC4", 98.806}, {"IC4", 96.801}, {"NC5", 120.451},
    {"IC5", 119.001}, {"BENZENE", 82.755}, {"NC6", 143.039}, {"3MP", 140.247},
    {"TOLU", 104.716}, {"NC7", 165.757}, {"2MHX", 164.805}, {"EBZN", 127.135},
    {"MXYL", 125.730}, {"PXYL", 125.338}, {"OXYL", 132.394}, {"NC8", 188.292},
    {"NC9", 210.804}, {"NC10", 233.163}, {"NC11", 255.523}, {"NC16", 367.783},
    {"MEOH", 43.842}, {"N2", 29.112}, {"CO2", 37.243}, {"H2S", 34.214}, {"H2O", 33.594},
    {"O2", 29.418}, {"A2", 20.786}, {"NH3", 35.695}, {"R11", 77.982}, {"R12", 72.230},
    {"R13", 66.831}, {"R14", 61.122}, {"R21", 60.981}, {"R22", 55.936}, {"R23", 51.200},
    {"R32", 43.210}, {"R41", 37.770}, {"R114", 116.542}, {"R115", 111.068}, {"R116", 106.621},
    {"R124", 99.136}, {"R124a", 100.541}, {"R125", 94.656}, {"R134a", 86.656},
    {"R142b", 83.339}, {"R143a", 78.725}, {"R152a", 68.684}, {"R218", 147.990},
    {"R503", 59.056}, {"R1114", 80.390}, {"R1132a", 59.167}, {"R2130", 44.053},
    {"R2250", 59.197}, {"S434", 291.018}, {"H2", 28.868}, {"HE", 20.786}, {"NE", 20.786},
    {"XE", 20.786}, {"MTC5", 110.090}, {"ClF3Si", 79.216}, {"F3NO", 67.952}, {"F4N2", 79.290},
    {"F6S", 96.727}, {"N2O", 38.598}, {"SO2", 39.903}, {"N2O4", 80.660}, {"CO", 29.036},
    {"MEG", 82.281},
    };
    // The table covers every databank row.
    ASSERT_EQ(qx::qxb_gendat.qxb_gd_nc, 74);
    for (int row = 1; row <= qx::qxb_gendat.qxb_gd_nc; ++row) {
        const std::string id(qx::qxb_gendat.qxb_gd_ident(row).trimmed());
        bool listed = false;
        for (const Row& r : rows) listed = listed || id == r.id;
        EXPECT_TRUE(listed) << id;
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        load(r.id, 1);
        EXPECT_NEAR(cpid(298.15, 1) / 1000.0, r.cp298, 5.1e-4);
    }
}

// For every form, H(T2) - H(T1) is the integral of cp and S(T2) - S(T1) at equal pressure
// the integral of cp/T, over 200..1000 K; and S(p2) - S(p1) at equal T is -R ln(p2/p1).
TEST(IdealGasForms, EnthalpyAndEntropyAreIntegralsOfCp) {
    quiet();
    struct Case {
        const char* id;
        int form;  // 0: the databank row
        const std::vector<double>* coef;
    };
    const Case cases[] = {
        {"MEOH", 0, nullptr},  {"C1", 0, nullptr},     {"C3", 0, nullptr},
        {"C3_1", 0, nullptr},  {"R134a", 0, nullptr},  {"N2O4", 0, nullptr},
        {"R503", 0, nullptr},  {"TOLU", 0, nullptr},   {"CO2", 0, nullptr},
        {"C1", 3, &FORM3},     {"C1", 8, &FORM8_SHORT}, {"C1", 8, &FORM8_LONG},
    };
    const double t1 = 200.0, t2 = 1000.0, p = 1.0e5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " form " + std::to_string(c.form));
        load(c.id, 1);
        if (c.coef) set_form(1, c.form, *c.coef);
        const double int_cp = integrate([](double t) { return cpid(t, 1); }, t1, t2);
        const double int_cpt = integrate([](double t) { return cpid(t, 1) / t; }, t1, t2);
        EXPECT_NEAR(hid(t2, 1) - hid(t1, 1), int_cp, 1e-9 * std::abs(int_cp));
        EXPECT_NEAR(sid(t2, p, 1) - sid(t1, p, 1), int_cpt, 1e-9 * std::abs(int_cpt));
        for (double t : {150.0, 298.15, 700.0}) {
            const double ds = sid(t, 3.0e6, 1) - sid(t, 2.0e3, 1);
            EXPECT_NEAR(ds, -R * std::log(3.0e6 / 2.0e3), 1e-8);
        }
        EXPECT_EQ(qx_flag.nerr, 0);
    }
}

// The integrals fix H and S only up to a constant; the forms that carry one are pinned by
// hand values at 300 K and 1e5 Pa: form 3 takes ln(1.8 T) (T in Rankine) in S; form 7
// leaves the constant (C2 - C4) ln 2 out of S and keeps C2 C3 coth(C3/T) in H; form 8 keeps
// C1 in H and the logarithms of T + Cn and T in S.
TEST(IdealGasForms, AbsoluteValuesOfTheFormsWithConstants) {
    quiet();
    struct Case {
        const char* id;
        int form;
        const std::vector<double>* coef;
        double h, s;
    };
    const Case cases[] = {
        {"C1", 3, &FORM3, 5564400.4137, -810.755519},
        {"TOLU", 0, nullptr, 309679095.3412, 249199.384410},
        {"C1", 8, &FORM8_SHORT, 54112015.5856, 267694.874577},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " form " + std::to_string(c.form));
        load(c.id, 1);
        if (c.coef) set_form(1, c.form, *c.coef);
        EXPECT_NEAR(hid(300.0, 1), c.h, 1e-10 * std::abs(c.h) + 1e-3);
        EXPECT_NEAR(sid(300.0, 1e5, 1), c.s, 1e-10 * std::abs(c.s) + 1e-5);
    }
}

// The mass-based enthalpy polynomial (form 2) and the quartic cp form (form 6) with the
// coefficients (C2, 2 C3, 3 C4, 4 C5, 5 C6) describe the same gas: equal cp, enthalpies
// apart by 1000 M C1, and entropies apart by exactly R ln 1000, because form 2 takes the
// pressure in kPa.
TEST(IdealGasForms, MassEnthalpyPolynomialTakesPressureInKilopascal) {
    quiet();
    load("C1 C3", 2);
    gd_gendat.gd_mw(2) = gd_gendat.gd_mw(1);
    std::vector<double> c2(7);
    for (int k = 1; k <= 7; ++k) c2[k - 1] = gd_gendat.cp(k, 1);
    set_form(2, 6, {c2[1], 2 * c2[2], 3 * c2[3], 4 * c2[4], 5 * c2[5]});
    const double mw = gd_gendat.gd_mw(1);
    for (double t : {120.0, 300.0, 900.0}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(cpid(t, 1), cpid(t, 2), 1e-9 * cpid(t, 2));
        EXPECT_NEAR(hid(t, 1) - hid(t, 2), 1000.0 * mw * c2[0], 1e-6);
        EXPECT_NEAR(sid(t, 1.0e5, 1) - sid(t, 1.0e5, 2), R * std::log(1000.0), 1e-8);
    }
}

// A stored form of 0, -1 or 9 is read as form 1; the reference offsets shift H and S and
// leave cp alone.
TEST(IdealGasForms, UnknownFormsReadAsForm1AndOffsetsAdd) {
    quiet();
    load("MEOH C1", 2);
    for (int k = 1; k <= 4; ++k) gd_gendat.cp(k, 2) = gd_gendat.cp(k, 1);
    gd_gendat.gd_mw(2) = 5.0;  // form 1 is molar: M must not enter
    for (int type : {0, -1, 9}) {
        SCOPED_TRACE(type);
        gd_gendat.cptype(2) = type;
        EXPECT_EQ(cpid(450.0, 2), cpid(450.0, 1));
        EXPECT_EQ(hid(450.0, 2), hid(450.0, 1));
        EXPECT_EQ(sid(450.0, 2.0e5, 2), sid(450.0, 2.0e5, 1));
    }
    const double cp0 = cpid(400.0, 1), h0 = hid(400.0, 1), s0 = sid(400.0, 1e5, 1);
    gd_gendat.gd_href(1) = 2.5e6;
    gd_gendat.gd_sref(1) = -750.0;
    EXPECT_EQ(cpid(400.0, 1), cp0);
    EXPECT_DOUBLE_EQ(hid(400.0, 1), h0 + 2.5e6);
    EXPECT_DOUBLE_EQ(sid(400.0, 1e5, 1), s0 - 750.0);
}

// Outside the validity range the formulas are extrapolated: no error, no change of value.
TEST(IdealGasForms, OutOfRangeTemperatureIsNoError) {
    quiet();
    load("C1 TOLU", 2);  // C1 form 2 valid 98.15..1473.15 K, TOLU form 7 valid 200..1500 K
    plant_error();
    hid(50.0, 1);
    sid(2000.0, 1e5, 1);
    EXPECT_EQ(qx_flag.nerr, 1);  // qx_hid and qx_sid leave the count
    EXPECT_NEAR(cpid(50.0, 1), 35503.283, 2e-3);  // the polynomial continued
    EXPECT_EQ(qx_flag.nerr, 0);                    // qx_cpid clears it, reports nothing
    cpid(100.0, 2);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// A series form without its parameter (all ten coefficients 0) has no value: error type 1
// and 0 instead of a division by zero.
TEST(IdealGasForms, SeriesFormWithoutParameterIsRefused) {
    quiet();
    load("C1", 1);
    set_form(1, 8, {});
    EXPECT_EQ(cpid(300.0, 1), 0.0);
    EXPECT_EQ(qx_errstat(), 1);
    qx_reseterrstat();
    EXPECT_EQ(hid(300.0, 1), 0.0);
    EXPECT_EQ(sid(300.0, 1e5, 1), 0.0);
    EXPECT_EQ(qx_flag.nerr, 2);
}

// ---------------------------------------------------------------------------------------
// Vapour pressure

// Antoine pressure at each component's databank normal boiling point. The first column is
// the pressure the data file's verification table lists (0.1 mmHg); the second the
// allowed deviation from 760 mmHg in percent: 1 % for a sound row; wider where the
// databank Tb is known to be off from the normal boiling point (R152a 248.4 K against
// about 249.1 K; di-n-hexyl ether 499.6 K against 498.85 K); a negative value skips the
// 760 mmHg check (MEG: the databank Tb of 420.25 K is not its normal boiling point, about
// 470.5 K). CO2 is kept: its Antoine constants describe the sublimation curve and its
// databank Tb is the sublimation point at 1 atm, so the two agree.
TEST(VapourPressure, AntoineAtNormalBoilingPoints) {
    quiet();
    set_psatcode(1);
    struct Row {
        const char* id;
        double p_mmhg, tol_pct;
    };
    const Row rows[] = {
        {"C1", 761.9, 1},      {"C2_1", 758.2, 1},  {"C2", 758.7, 1},    {"PRLN", 761.1, 1},
        {"C3", 760.3, 1},      {"NC4", 761.0, 1},   {"IC4", 756.3, 1},   {"NC5", 760.3, 1},
        {"IC5", 759.9, 1},     {"BENZENE", 761.1, 1}, {"NC6", 760.3, 1}, {"NC7", 760.6, 1},
        {"NC8", 759.8, 1},     {"NC9", 760.6, 1},   {"NC10", 760.5, 1},  {"NC11", 760.3, 1},
        {"NC16", 761.4, 1},    {"MEOH", 764.2, 1},  {"N2", 764.3, 1},    {"CO2", 763.1, 1},
        {"H2S", 759.5, 1},     {"H2O", 761.3, 1},   {"O2", 762.6, 1},    {"A2", 760.2, 1},
        {"NH3", 759.2, 1},     {"R11", 763.7, 1},   {"R14", 763.9, 1},   {"R22", 762.3, 1},
        {"R115", 762.2, 1},    {"R152a", 735.8, 3.5}, {"R2250", 765.2, 1}, {"S434", 776.3, 2.5},
        {"H2", 767.4, 1},      {"HE", 758.6, 1},    {"NE", 760.1, 1},    {"MTC5", 760.6, 1},
        {"SO2", 759.1, 1},     {"N2O4", 760.1, 1},  {"CO", 756.9, 1},    {"MEG", 136.0, -1},
    };
    int antoine_rows = 0;
    for (int row = 1; row <= qx::qxb_gendat.qxb_gd_nc; ++row)
        if (qx::qxb_gendat.qxb_ant(2, row) != 0.0) ++antoine_rows;
    EXPECT_EQ(antoine_rows, 40);
    EXPECT_EQ(std::size(rows), 40u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        load(r.id, 1);
        const double tb = gd_gendat.gd_tb(1);
        const double p = psat(1, tb);
        EXPECT_NEAR(p / 133.3224, r.p_mmhg, 0.051);
        if (r.tol_pct > 0) {
            EXPECT_NEAR(p / 101325.0 - 1.0, 0.0, r.tol_pct / 100.0);
        }
        EXPECT_EQ(qx_flag.nerr, 0);
    }
}

// Riedel form: exactly Pc at Tc; log10(p/Pc) at Tr = 0.7 close to -(1 + w); the normal
// boiling points of methane and propane; the supercritical branch.
TEST(VapourPressure, RiedelForm) {
    quiet();
    load("C1 C3 CO2 H2O NC10", 5);
    ASSERT_EQ(qx_flag.psatcode, 5);  // the compiled-in method
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(psat(i, gd_gendat.gd_tc(i)), gd_gendat.gd_pc(i));
    }
    // Propane w = 0.152 (hand value -1.15179), and with w = 0 (-0.99974).
    const double tc = gd_gendat.gd_tc(2), pc = gd_gendat.gd_pc(2);
    EXPECT_NEAR(std::log10(psat(2, 0.7 * tc) / pc), -1.15179, 1e-5);
    EXPECT_NEAR(psat(1, gd_gendat.gd_tb(1)), 99678.8, 0.5);   // methane at 111.7 K
    EXPECT_NEAR(psat(2, gd_gendat.gd_tb(2)), 100625.1, 0.5);  // propane at 231.1 K
    // Supercritical propane at 1.2 Tc (Zc = 0.281): -(1 - 1.2)(16.26 - 73.85 Zc + 90 Zc^2)/1.2
    // less Q = 10^(-8.68 (1.2 - 1.8 + 6.2 Zc)^2).
    EXPECT_NEAR(psat(2, 1.2 * tc), 6564215.03, 0.05);
    // Just above Tc the value is Pc exp(-Q); with Zc = 0.8/6.2, Q = 1 at Tr = 1.
    gd_gendat.gd_zc(2) = 0.8 / 6.2;
    EXPECT_NEAR(psat(2, tc * (1.0 + 1e-12)), pc * std::exp(-1.0), 1e-3);
    gd_gendat.gd_acf(2) = 0.0;
    EXPECT_NEAR(std::log10(psat(2, 0.7 * tc) / pc), -0.99974, 1e-5);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// The paths of psatcode 0..5 and beyond: which value is returned and what is reported,
// for a real and for a hypothetical component, inside and outside the Antoine range
// (methane: 93..120 K, inclusive at both ends).
TEST(VapourPressure, PsatcodePathsAndReports) {
    quiet();
    load("C1", 1);
    const double tc = gd_gendat.gd_tc(1), pc = gd_gendat.gd_pc(1);
    auto antoine = [](double t) { return 133.3224 * std::exp(15.2243 - 897.84 / (t - 7.16)); };
    auto critical = [&](double t) { return pc * std::exp(5.42 * (1.0 - tc / t)); };
    enum Value { ANTOINE, CRITICAL };
    struct Case {
        int code;
        bool hypo;
        double t;
        Value value;
        int err;  // type of the one report expected, 0 none
    };
    const Case cases[] = {
        {0, false, 60.0, ANTOINE, 0},   {1, false, 150.0, ANTOINE, 0},
        {7, false, 150.0, ANTOINE, 0},  {-1, false, 150.0, ANTOINE, 0},
        {2, false, 93.0, ANTOINE, 0},   {2, false, 120.0, ANTOINE, 0},
        {2, false, 92.9, ANTOINE, 1},   {2, false, 120.1, ANTOINE, 1},
        {3, false, 100.0, ANTOINE, 0},  {3, false, 80.0, CRITICAL, 1},
        {3, false, 150.0, CRITICAL, 1}, {4, false, 100.0, CRITICAL, 0},
        {0, true, 100.0, ANTOINE, 10},  {1, true, 100.0, ANTOINE, 10},
        {2, true, 100.0, ANTOINE, 10},  {3, true, 100.0, ANTOINE, 10},
        {6, true, 100.0, ANTOINE, 10},  {4, true, 100.0, CRITICAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.hypo ? " hypo" : "") + " t " +
                     std::to_string(c.t));
        set_psatcode(c.code);
        qx::qx_genexthypo.hypo(1) = c.hypo ? 1 : 0;
        qx_reseterrstat();
        const double expect = c.value == ANTOINE ? antoine(c.t) : critical(c.t);
        EXPECT_NEAR(psat(1, c.t), expect, 1e-12 * expect);
        EXPECT_EQ(qx_flag.nerr, c.err ? 1 : 0);
        EXPECT_EQ(qx_errstat(), c.err);
    }
    // Both reports together: a hypothetical component outside the range with code 3.
    set_psatcode(3);
    qx::qx_genexthypo.hypo(1) = 1;
    qx_reseterrstat();
    EXPECT_NEAR(psat(1, 80.0), critical(80.0), 1e-12 * critical(80.0));
    EXPECT_EQ(qx_flag.nerr, 2);
    EXPECT_EQ(qx_flag.errcode(1), 10);
    EXPECT_EQ(qx_flag.errcode(2), 1);
    EXPECT_EQ(strerr(), "QX_Psat: Temperature out of valid range for Antoine param");
    qx_reseterrstat();
    set_psatcode(0);
    psat(1, 100.0);
    EXPECT_EQ(strerr().substr(0, 50), "QX_Psat: This \"PsatCode\" can not be used for hypot");
    // Riedel ignores the flag.
    set_psatcode(5);
    qx_reseterrstat();
    psat(1, 50.0);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// The critical-point estimate never goes below 1e-6 Pa.
TEST(VapourPressure, CriticalEstimateFloor) {
    quiet();
    load("C1", 1);
    set_psatcode(4);
    EXPECT_EQ(psat(1, 5.0), 1e-6);  // Pc exp(5.42 (1 - 38.1)) is about 1e-81
    EXPECT_EQ(psat(1, 0.5), 1e-6);
    const double t = 0.7 * gd_gendat.gd_tc(1);
    EXPECT_NEAR(psat(1, t), gd_gendat.gd_pc(1) * std::exp(5.42 * (1.0 - 1.0 / 0.7)), 1e-6);
}

// Raoult K-values over the active range; entries outside it keep the caller's values.
TEST(VapourPressure, KidealOverTheActiveRange) {
    quiet();
    load("C1 C3 NC4 NC6", 4);
    const int lo = 2, hi = 3;
    qx_lowhigh(&lo, &hi);
    std::vector<double> k(qx::MAXNC, -7.0);
    const double t = 300.0, p = 2.0e5;
    qx_kideal(&t, &p, k.data());
    EXPECT_EQ(k[0], -7.0);
    EXPECT_EQ(k[3], -7.0);
    EXPECT_EQ(k[4], -7.0);
    EXPECT_DOUBLE_EQ(k[1], psat(2, t) / p);
    EXPECT_DOUBLE_EQ(k[2], psat(3, t) / p);
}

// ---------------------------------------------------------------------------------------
// Mixture parts

// Three components, one of them outside the active range, a composition that sums to 1
// over the active ones.
class IdealMixture : public ::testing::Test {
protected:
    void SetUp() override {
        quiet();
        load("C1 C3 NC4 TOLU", 4);
        const int lo = 1, hi = 3;
        qx_lowhigh(&lo, &hi);
        x_.assign(qx::MAXNC, 0.0);
        x_[0] = 0.2, x_[1] = 0.5, x_[2] = 0.3, x_[3] = 0.9;  // TOLU is outside the range
    }
    // Mixture value at mole amounts n (first three components), times the total amount.
    double total(const std::vector<double>& n, bool entropy) {
        const double sum = n[0] + n[1] + n[2];
        std::vector<double> x(qx::MAXNC, 0.0);
        for (int i = 0; i < 3; ++i) x[i] = n[i] / sum;
        std::vector<double> res(qx::NRES, 0.0);
        const int zero = 0;
        if (entropy) qx_sidmix(&t_, &p_, x.data(), res.data(), &zero, &zero, &zero);
        else qx_hidmix(&t_, &p_, x.data(), res.data(), &zero, &zero, &zero);
        return sum * res[0];
    }
    std::vector<double> x_;
    double t_ = 350.0, p_ = 3.0e5;
};

TEST_F(IdealMixture, CpidmixSumsTheActiveRange) {
    double expect = 0.0;
    for (int i = 1; i <= 3; ++i) expect += x_[i - 1] * cpid(t_, i);
    plant_error();
    EXPECT_DOUBLE_EQ(qx_cpidmix(&t_, x_.data()), expect);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// hid(3+i) is the derivative of n H with respect to n_i, and sid(3+i) that of n S (the
// partial molar entropy with its mixing term); hid(2), sid(2) and sid(3) are the T and p
// derivatives; central differences.
TEST_F(IdealMixture, ResultArraysAgainstFiniteDifferences) {
    const int one = 1;
    std::vector<double> h(qx::NRES, -1.0), s(qx::NRES, -1.0);
    qx_hidmix(&t_, &p_, x_.data(), h.data(), &one, &one, &one);
    qx_sidmix(&t_, &p_, x_.data(), s.data(), &one, &one, &one);
    const std::vector<double> n = {0.2, 0.5, 0.3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const double dn = 1e-5;
        std::vector<double> up = n, dw = n;
        up[i] += dn, dw[i] -= dn;
        const double dh = (total(up, false) - total(dw, false)) / (2 * dn);
        const double ds = (total(up, true) - total(dw, true)) / (2 * dn);
        EXPECT_NEAR(h[3 + i], dh, 1e-6 * std::abs(dh));
        EXPECT_NEAR(s[3 + i], ds, 1e-6 * std::abs(ds) + 1e-3);
    }
    EXPECT_EQ(h[3 + 3], -1.0);  // TOLU outside the active range
    EXPECT_EQ(s[3 + 3], -1.0);
    auto value = [&](double t, double p, bool entropy) {
        std::vector<double> r(qx::NRES, 0.0);
        const int zero = 0;
        if (entropy) qx_sidmix(&t, &p, x_.data(), r.data(), &zero, &zero, &zero);
        else qx_hidmix(&t, &p, x_.data(), r.data(), &zero, &zero, &zero);
        return r[0];
    };
    const double dt = 1e-3, dp = 1.0;
    const double dhdt = (value(t_ + dt, p_, false) - value(t_ - dt, p_, false)) / (2 * dt);
    const double dsdt = (value(t_ + dt, p_, true) - value(t_ - dt, p_, true)) / (2 * dt);
    const double dsdp = (value(t_, p_ + dp, true) - value(t_, p_ - dp, true)) / (2 * dp);
    EXPECT_NEAR(h[1], dhdt, 1e-6 * dhdt);
    EXPECT_EQ(h[2], 0.0);
    EXPECT_NEAR(s[1], dsdt, 1e-6 * dsdt);
    EXPECT_NEAR(s[2], dsdp, 1e-6 * std::abs(dsdp));
    EXPECT_DOUBLE_EQ(s[2], -R / p_);
    // The mixing term: sid(1) = sum x (S_i - R ln x).
    EXPECT_NEAR(s[0], 0.2 * s[3] + 0.5 * s[4] + 0.3 * s[5], 1e-9 * std::abs(s[0]));
    double ideal = 0.0;
    for (int i = 1; i <= 3; ++i) ideal += x_[i - 1] * sid(t_, p_, i);
    const double mixing = -R * (0.2 * std::log(0.2) + 0.5 * std::log(0.5) + 0.3 * std::log(0.3));
    EXPECT_NEAR(s[0] - ideal, mixing, 1e-8);
}

// Switches at 0 leave the derivative and component slots as the caller passed them.
TEST_F(IdealMixture, SwitchesOffLeaveSlotsUntouched) {
    const int zero = 0;
    std::vector<double> h(qx::NRES, -1.0), s(qx::NRES, -1.0);
    qx_hidmix(&t_, &p_, x_.data(), h.data(), &zero, &zero, &zero);
    qx_sidmix(&t_, &p_, x_.data(), s.data(), &zero, &zero, &zero);
    for (int k = 1; k < qx::NRES; ++k) {
        EXPECT_EQ(h[k], -1.0) << k + 1;
        EXPECT_EQ(s[k], -1.0) << k + 1;
    }
}

// A zero mole fraction adds nothing to the entropy and gives the floored mixing term
// S_i - R ln(1e-35) in its slot.
TEST_F(IdealMixture, ZeroMoleFraction) {
    const int one = 1;
    std::vector<double> s(qx::NRES, 0.0), s0(qx::NRES, 0.0);
    qx_sidmix(&t_, &p_, x_.data(), s.data(), &one, &one, &one);
    x_[1] = 0.0;
    qx_sidmix(&t_, &p_, x_.data(), s0.data(), &one, &one, &one);
    EXPECT_NEAR(s0[4], sid(t_, p_, 2) + 80.5904782547916 * R, 1e-8);
    const double without =
        0.2 * (sid(t_, p_, 1) - R * std::log(0.2)) + 0.3 * (sid(t_, p_, 3) - R * std::log(0.3));
    EXPECT_NEAR(s0[0], without, 1e-9 * std::abs(without));
}

// The drawn enthalpy perturbation enters hid(1) only, and only when its deviation is not 0.
TEST_F(IdealMixture, EnthalpyDraw) {
    const int one = 1;
    std::vector<double> ref(qx::NRES, 0.0), h(qx::NRES, 0.0);
    qx_hidmix(&t_, &p_, x_.data(), ref.data(), &one, &one, &one);
    qx::dt_draw.dt_hid = 12345.0;
    qx::dt_draw.dt_sigma_hid = 0.0;
    qx_hidmix(&t_, &p_, x_.data(), h.data(), &one, &one, &one);
    EXPECT_EQ(h, ref);
    qx::dt_draw.dt_sigma_hid = 500.0;
    qx_hidmix(&t_, &p_, x_.data(), h.data(), &one, &one, &one);
    EXPECT_DOUBLE_EQ(h[0], ref[0] + 12345.0);
    for (int k = 1; k < 7; ++k) EXPECT_EQ(h[k], ref[k]) << k + 1;
    // The entropy has no draw.
    std::vector<double> s1(qx::NRES, 0.0), s2(qx::NRES, 0.0);
    qx_sidmix(&t_, &p_, x_.data(), s2.data(), &one, &one, &one);
    qx::dt_draw.dt_sigma_hid = 0.0;
    qx_sidmix(&t_, &p_, x_.data(), s1.data(), &one, &one, &one);
    EXPECT_EQ(s1, s2);
}

// ---------------------------------------------------------------------------------------
// Error count and component positions

// Which routines start a new error count (qx_cpid, and through it the mixture heat capacity
// and the mixture parts when their temperature block is asked for) and which leave it.
TEST(IdealGasErrors, ClearedOrLeftCount) {
    quiet();
    load("C1 C3", 2);
    const double t = 300.0, p = 1e5;
    std::vector<double> x(qx::MAXNC, 0.5), r(qx::NRES, 0.0), k(qx::MAXNC, 0.0);
    const int zero = 0, one = 1;
    double tc, pc, om;
    const int i1 = 1;
    struct Case {
        const char* name;
        std::function<void()> call;
        bool clears;
    };
    const Case cases[] = {
        {"qx_cpid", [&] { cpid(t, 1); }, true},
        {"qx_hid", [&] { hid(t, 1); }, false},
        {"qx_sid", [&] { sid(t, p, 1); }, false},
        {"qx_cpidmix", [&] { qx_cpidmix(&t, x.data()); }, true},
        {"qx_hidmix nt=0", [&] { qx_hidmix(&t, &p, x.data(), r.data(), &zero, &one, &one); }, false},
        {"qx_hidmix nt=1", [&] { qx_hidmix(&t, &p, x.data(), r.data(), &one, &zero, &zero); }, true},
        {"qx_sidmix nt=0", [&] { qx_sidmix(&t, &p, x.data(), r.data(), &zero, &one, &one); }, false},
        {"qx_sidmix nt=1", [&] { qx_sidmix(&t, &p, x.data(), r.data(), &one, &zero, &zero); }, true},
        {"qx_psat", [&] { psat(1, t); }, false},
        {"qx_kideal", [&] { qx_kideal(&t, &p, k.data()); }, false},
        {"qx_getcrit", [&] { qx_getcrit(&i1, &tc, &pc, &om); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx_reseterrstat();
        plant_error();
        c.call();
        EXPECT_EQ(qx_flag.nerr, c.clears ? 0 : 1);
    }
}

// A component position outside 1..nc is refused with error type 1: result 0, and
// qx_getcrit leaves its outputs as they were.
TEST(IdealGasErrors, ComponentPositionOutsideTheMixture) {
    quiet();
    load("C1 C3", 2);
    for (int i : {0, -1, 3, 75, 76, 1000}) {
        SCOPED_TRACE(i);
        for (int code : {1, 5}) {
            set_psatcode(code);
            qx_reseterrstat();
            EXPECT_EQ(psat(i, 200.0), 0.0);
            EXPECT_EQ(qx_errstat(), 1);
        }
        EXPECT_EQ(cpid(300.0, i), 0.0);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(hid(300.0, i), 0.0);
        EXPECT_EQ(sid(300.0, 1e5, i), 0.0);
        EXPECT_EQ(qx_flag.nerr, 3);
        double tc = -1.0, pc = -2.0, om = -3.0;
        qx_getcrit(&i, &tc, &pc, &om);
        EXPECT_EQ(qx_flag.nerr, 4);
        EXPECT_EQ(tc, -1.0);
        EXPECT_EQ(pc, -2.0);
        EXPECT_EQ(om, -3.0);
        EXPECT_EQ(strerr(), "QX_GetCrit: Component number out of range");
    }
    const int two = 2;
    double tc = 0, pc = 0, om = 0;
    qx_getcrit(&two, &tc, &pc, &om);
    EXPECT_EQ(tc, 369.8);
    EXPECT_EQ(pc, 4245500.0);
    EXPECT_EQ(om, 0.152);
}

// With no mixture loaded the mixture routines have nothing to sum.
TEST(IdealGasErrors, NothingLoaded) {
    quiet();
    std::vector<double> x(qx::MAXNC, 0.5), r(qx::NRES, -1.0), k(qx::MAXNC, -1.0);
    const double t = 300.0, p = 1e5;
    const int one = 1;
    EXPECT_EQ(qx_cpidmix(&t, x.data()), 0.0);
    qx_hidmix(&t, &p, x.data(), r.data(), &one, &one, &one);
    EXPECT_EQ(r[0], 0.0);
    qx_kideal(&t, &p, k.data());
    EXPECT_EQ(k[0], -1.0);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// ---------------------------------------------------------------------------------------
// Log lines

class IdealGasLog : public qxtest::InTempDir {
protected:
    std::string log() {
        qx::io::flush(qx::UNIT_LOG);
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind("QX_LOG", 0) == 0)
                return qxtest::slurp(e.path());
        return {};
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

// Print level 3: the extrapolation lines of forms 2, 7 and 8, and none for a temperature in
// range; no working trace lines.
TEST_F(IdealGasLog, ExtrapolationLinesAtPrintLevel3) {
    int zero = 0, three = 3;
    qx_stop(&zero);
    qx_print(&three);
    load("C1 TOLU C3", 3);
    set_form(3, 8, FORM8_SHORT, 100.0, 900.0);
    cpid(50.0, 1);
    cpid(300.0, 1);   // in range
    cpid(150.0, 2);
    cpid(1000.0, 3);
    hid(2000.0, 1);
    hid(300.0, 1);    // in range
    sid(2000.0, 1e5, 1);
    cpid(150.0, 3);   // in range
    const std::string text = log();
    EXPECT_NE(text.find(" CPID EXTRAPOLATED IN \"CPID\",cptype:   2Temp:                50.00"
                        "             1473.15               98.15\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Temperature out of valid range for CPid parameter, cpid:  7 T =   "
                        "            150.00              200.00             1500.00\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Temperature out of valid range for CPid parameter, cpid:  8 T= "
                        "            1000.000             100.000             900.000\n"),
              std::string::npos);
    EXPECT_NE(text.find(" Warning: Temperature out of range in \"QX_Hid\"\n"), std::string::npos);
    EXPECT_NE(text.find(" Warning: temperature out of range in \"QX_Sid\"\n"), std::string::npos);
    EXPECT_EQ(count(text, "CPID EXTRAPOLATED"), 1);
    EXPECT_EQ(count(text, "out of valid range for CPid"), 2);
    EXPECT_EQ(count(text, "out of range in \"QX_Hid\""), 1);
    EXPECT_EQ(count(text, "CPID for comp"), 0);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// Print level 4: the working lines of qx_cpid, qx_hid (unknown form, form 2, form 7) and
// qx_hidmix; an unknown form writes its line from qx_hid only.
TEST_F(IdealGasLog, WorkingLinesAtPrintLevel4) {
    int zero = 0, four = 4;
    qx_stop(&zero);
    qx_print(&four);
    load("C1 TOLU MEOH", 3);
    gd_gendat.cptype(3) = 9;
    cpid(300.0, 1);
    hid(300.0, 1);
    hid(300.0, 2);
    cpid(300.0, 3);
    sid(300.0, 1e5, 3);
    hid(300.0, 3);
    std::vector<double> x(qx::MAXNC, 0.0), r(qx::NRES, 0.0);
    x[0] = 1.0;
    const double t = 300.0, p = 1e5;
    const int lo = 1, hi = 1;
    qx_lowhigh(&lo, &hi);
    qx_hidmix(&t, &p, x.data(), r.data(), &zero, &zero, &zero);
    const std::string text = log();
    EXPECT_EQ(count(text, " CPID for comp "), 2);
    EXPECT_NE(text.find(" using method            9  is: "), std::string::npos);
    EXPECT_EQ(count(text, " Enter qx_hid with cptype:"), 1);
    EXPECT_NE(text.find(" Enter qx_hid with cptype:            9  and Temperature: "),
              std::string::npos);
    EXPECT_EQ(count(text, " CP coeff:  "), 3);  // form 2 twice (once from the mixture), form 7
    EXPECT_EQ(count(text, " Molw :     "), 2);
    EXPECT_EQ(count(text, " Reference: "), 3);
    EXPECT_EQ(count(text, "HID = "), 1);
    EXPECT_NE(text.find("\nHID =    1    0."), std::string::npos);  // ('HID = ',I4,E20.10)
}

}  // namespace
