// Tests of the carbon-dioxide property layer: loading the constants (layout, load once,
// refused correlation points), the critical density, the ideal-gas polynomials against
// JANAF values and against each other, pressure and its derivatives against the
// reduced function and central differences, enthalpy, heat capacities and entropy against
// thermodynamic identities, published saturated-vapour states, slot rules and errors.
//
// Literature values: JANAF (M. W. Chase, NIST-JANAF Thermochemical Tables, 4th ed., J. Phys.
// Chem. Ref. Data Monograph 9, 1998), carbon dioxide from 200 K to 1000 K. Saturated vapour
// of R. Span, W. Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509: 250 K, 1.7851 MPa,
// 46.644 kg/m3; 300 K, 6.7131 MPa, 268.58 kg/m3 (M = 44.0098 kg/kmol).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "fluid/co2_coeff_inc.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::cd;
using qx::cm;
using qx::qx_coeff;
using qx::qx_flag;
constexpr double R = qx::R_GAS;
constexpr double SENTINEL = -777.0;
constexpr double RHOC = 10.6442;  // kmol/m3, from Tc 304.2 K, Pc 7376500 Pa, Zc 0.274
constexpr double TC = 304.2;
constexpr double M_CO2 = 44.0098;

int CNR = 1;

// Load a mixture; the equation's block starts empty, as in a new process.
void load(const std::string& ids, int n) {
    qx_coeff = {};
    qxtest::quiet();
    qxtest::load(ids, n);
    ASSERT_EQ(qx_errstat(), 0) << ids;
}

// Correlation point of equation eq (set 1) of component comp.
int point_of(int eq, int comp) {
    int set = 1, prop = 6, status = -1;
    return qx_corrpoint(&eq, &set, &prop, &comp, &status);
}

// Carbon dioxide alone, its constants loaded.
void load_co2() {
    load("CO2", 1);
    int pt = point_of(qx::CO2_EQNO, 1);
    ASSERT_GT(pt, 0);
    mb_co2coeff(&pt);
    ASSERT_EQ(qx_flag.nerr, 0);
    ASSERT_TRUE(qx_coeff.co2coeffread);
}

double frt(double d, double t, int opt) { return mb_co2frt(&d, &t, &opt, &CNR); }

std::array<double, 3> pressure(double d, double t, int opt) {
    std::array<double, 3> res{SENTINEL, SENTINEL, SENTINEL};
    mb_co2pressure(res.data(), &opt, &d, &t, &CNR);
    return res;
}

std::array<double, 3> enthalpy(double t, double p, double d, int nt = 1, int np = 1) {
    std::array<double, 3> res{SENTINEL, SENTINEL, SENTINEL};
    mb_co2enthalpy(&t, &p, &d, &nt, &np, res.data(), &CNR);
    return res;
}

double entropy(double t, double d) {
    std::array<double, 3> res{SENTINEL, SENTINEL, SENTINEL};
    const double p = 0.0;
    const int one = 1;
    mb_co2entropy(&t, &p, &d, &one, &one, res.data(), &CNR);
    return res[0];
}

// Density at (t, p) by Newton's method on the equation's pressure, from start d.
double density(double t, double p, double d) {
    for (int it = 0; it < 100; ++it) {
        const auto r = pressure(d, t, 2);
        const double step = (r[0] - p) / r[1];
        d -= step;
        if (std::fabs(step) < 1e-13 * d) return d;
    }
    ADD_FAILURE() << "no density at " << t << " K, " << p << " Pa";
    return d;
}

bool near(double a, double b, double rel, double abs = 0.0) {
    return std::fabs(a - b) <= rel * std::fabs(b) + abs;
}

// ---- Loading --------------------------------------------------------------------------

// After loading, each member holds the constant at its place f + n, n = 7i + j for `b` and
// 70 + 7i + j for `b1`; a copy in another order (for example transposed, n = 10j + i)
// puts other constants at b(9, 1) and b1(0, j).
TEST(Co2Load, CoefficientLayoutFollowsTheCorrelationPlaces) {
    load_co2();
    const int pt = point_of(qx::CO2_EQNO, 1);
    const int f = cm.cm_data(pt);
    EXPECT_EQ(f, 1071);
    const double b_row0[7] = {-0.725589677, -1.66985663, 0.419161358, 1.15405855,
                              1.14502758,   1.14884551,  0.706938884};
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(qx_coeff.b(0, j), cd.cd_c(f + j)) << j;
        EXPECT_EQ(qx_coeff.b(0, j), b_row0[j]) << j;
        EXPECT_EQ(qx_coeff.b1(0, j), cd.cd_c(f + 70 + j)) << j;
    }
    EXPECT_EQ(qx_coeff.b(9, 1), cd.cd_c(f + 64));
    EXPECT_EQ(qx_coeff.b(9, 1), -0.166613854);
    EXPECT_EQ(qx_coeff.b1(9, 1), -0.0846051949);
    EXPECT_EQ(qx_coeff.b(9, 3), 0.0);
    const int a[3] = {34, 40, 30}, bw[3] = {20000, 20000, 40000}, l[3] = {0, 2, 0};
    const double g[3] = {-0.000753, -0.00573, 0.000184}, t[3] = {-1.011, -1.011, -1.009};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(qx_coeff.afl(k), a[k]);
        EXPECT_EQ(qx_coeff.bfl(k), bw[k]);
        EXPECT_EQ(qx_coeff.gfl(k), g[k]);
        EXPECT_EQ(qx_coeff.lfl(k), l[k]);
        EXPECT_EQ(qx_coeff.tfl(k), t[k]);
    }
    EXPECT_EQ(qx_coeff.a0(0), 47.7983597);
    EXPECT_EQ(qx_coeff.a0(7), -21.230054);
    EXPECT_EQ(qx_coeff.b0(0), 7.67516488);
    EXPECT_EQ(qx_coeff.b0(7), -0.585016654);
    EXPECT_EQ(qx_coeff.c0(0), 7.69441246);
    EXPECT_EQ(qx_coeff.c0(7), 3.23362153);
}

TEST(Co2Load, WholeNumberConstantsAreTruncatedTowardZero) {
    load_co2();
    qx_coeff.co2coeffread = false;
    const int f = cm.cm_data(point_of(qx::CO2_EQNO, 1));
    cd.cd_c(f + 140) = 34.9;   // a_0
    cd.cd_c(f + 144) = -2.7;   // b_1
    cd.cd_c(f + 150) = 1.999;  // l_1
    int pt = point_of(qx::CO2_EQNO, 1);
    mb_co2coeff(&pt);
    EXPECT_EQ(qx_coeff.afl(0), 34);
    EXPECT_EQ(qx_coeff.bfl(1), -2);
    EXPECT_EQ(qx_coeff.lfl(1), 1);
}

// The compiled-in copy holds the constants the loader takes from the databank row.
TEST(Co2Load, KonstanterEqualsTheLoadedConstants) {
    load_co2();
    const qx::QxCoeff loaded = qx_coeff;
    qx_coeff = {};
    konstanter();
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 7; ++j) {
            EXPECT_EQ(qx_coeff.b(i, j), loaded.b(i, j));
            EXPECT_EQ(qx_coeff.b1(i, j), loaded.b1(i, j));
        }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(qx_coeff.a0(k), loaded.a0(k));
        EXPECT_EQ(qx_coeff.b0(k), loaded.b0(k));
        EXPECT_EQ(qx_coeff.c0(k), loaded.c0(k));
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(qx_coeff.gfl(k), loaded.gfl(k));
        EXPECT_EQ(qx_coeff.tfl(k), loaded.tfl(k));
        EXPECT_EQ(qx_coeff.afl(k), loaded.afl(k));
        EXPECT_EQ(qx_coeff.bfl(k), loaded.bfl(k));
        EXPECT_EQ(qx_coeff.lfl(k), loaded.lfl(k));
    }
    EXPECT_FALSE(qx_coeff.co2coeffread);
}

// Once loaded, any later call returns at once: no check, no report, no reload.
TEST(Co2Load, SecondLoadIsANoOp) {
    load("C1 CO2", 2);
    int good = point_of(qx::CO2_EQNO, 2);
    mb_co2coeff(&good);
    ASSERT_TRUE(qx_coeff.co2coeffread);
    const double b00 = qx_coeff.b(0, 0);
    const int f = cm.cm_data(good);
    cd.cd_c(f) = 99.0;
    for (int pt : {good, 0, -3, cm.cm_ncorr + 1, point_of(5202, 1)}) {
        mb_co2coeff(&pt);
        EXPECT_EQ(qx_flag.nerr, 0) << pt;
        EXPECT_EQ(qx_coeff.b(0, 0), b00) << pt;
    }
}

// A refused correlation point is reported, copies nothing and leaves the block unloaded,
// so a later call with the good point loads it.
TEST(Co2Load, RefusedPointsLoadNothingAndALaterGoodPointLoads) {
    struct Case {
        const char* what;
        int point;             // 0: use `setup`'s point
        int last_first_place;  // > 0: move the first place of the last row there
        int nerr;
        const char* last_text;
    };
    const char* first = "MB_Co2Coef: First element in correlation array out of range";
    const Case cases[] = {
        {"point 0", 0, 0, 1, first},
        {"point -1", -1, 0, 1, first},
        {"point after the last row", 1000, 0, 1, first},
        {"methane 32-term row", 5202, 0, 2, "MB_Co2Coef: Error in equation number for correlation"},
        {"179 places past the end of CorrData", qx::CO2_EQNO, 1900, 1, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("C1 CO2", 2);
        qx_coeff = {};
        int pt = c.point;
        if (c.point == 1000) pt = cm.cm_ncorr + 1;
        if (c.point == 5202) pt = point_of(5202, 1);
        const int good = point_of(qx::CO2_EQNO, 2);
        if (c.last_first_place > 0) {
            // The carbon-dioxide row starts near the end of CorrData, before the last row.
            pt = good;
            ASSERT_LT(good, cm.cm_ncorr);
            cm.cm_data(good) = c.last_first_place;
            cm.cm_data(cm.cm_ncorr) = c.last_first_place + 50;
        }
        mb_co2coeff(&pt);
        EXPECT_EQ(qx_flag.nerr, c.nerr);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(qxtest::error_text(), c.last_text);
        EXPECT_FALSE(qx_coeff.co2coeffread);
        EXPECT_EQ(qx_coeff.b(0, 0), 0.0);
        EXPECT_EQ(qx_coeff.c0(7), 0.0);
        if (c.last_first_place > 0) load("C1 CO2", 2);
        qx_reseterrstat();
        mb_co2coeff(&good);
        qx_flag.nerr = 0;
        EXPECT_TRUE(qx_coeff.co2coeffread);
        EXPECT_EQ(qx_coeff.b(0, 0), -0.725589677);
    }
}

// The 179 places must lie inside CorrData: a row whose last place is 2000 loads, one place
// further is refused.
TEST(Co2Load, RowMustEndInsideCorrData) {
    for (auto [first, loads] : {std::pair{1822, true}, std::pair{1823, false}}) {
        SCOPED_TRACE(first);
        load("C1 CO2", 2);
        int pt = point_of(qx::CO2_EQNO, 2);
        ASSERT_LT(pt, cm.cm_ncorr);
        cm.cm_data(pt) = first;
        cm.cm_data(cm.cm_ncorr) = 1990;
        cd.cd_c(first) = 0.5;
        mb_co2coeff(&pt);
        EXPECT_EQ(qx_coeff.co2coeffread, loads);
        EXPECT_EQ(qx_flag.nerr, loads ? 0 : 1);
        EXPECT_EQ(qx_coeff.b(0, 0), loads ? 0.5 : 0.0);
    }
}

// The carbon-dioxide row may itself be the last CorrMaster row.
TEST(Co2Load, LastRowLoads) {
    load("C1 CO2", 2);
    int pt = point_of(qx::CO2_EQNO, 2);
    cm.cm_ncorr = pt;
    mb_co2coeff(&pt);
    EXPECT_EQ(qx_flag.nerr, 0);
    EXPECT_TRUE(qx_coeff.co2coeffread);
}

TEST(Co2Load, WrongCountIsReported) {
    load("CO2", 1);
    int pt = point_of(qx::CO2_EQNO, 1);
    cm.cm_ndata(pt) = 178;
    mb_co2coeff(&pt);
    EXPECT_EQ(qx_flag.nerr, 1);
    // The kept text is cut to 60 characters.
    EXPECT_EQ(qxtest::error_text(), "MB_Co2Coeff: Number of elements in correlation array out of");
    EXPECT_FALSE(qx_coeff.co2coeffread);
}

// ---- Reduced state and ideal-gas parts --------------------------------------------------

// The critical density rhoc = Pc/(R Zc Tc) of the databank's carbon dioxide: the reduced
// density w* at which co2_m gives what mb_co2frt gives at d is d/rhoc.
TEST(Co2State, CriticalDensityFromTheComponentData) {
    load_co2();
    const double tau = 1.0, d = 12.0;
    const double target = frt(d, TC, 1);
    double lo = 1.0, hi = 1.3;  // m falls with w here (dm/dw about -0.7)
    for (int it = 0; it < 60; ++it) {
        double mid = 0.5 * (lo + hi);
        (co2_m(&tau, &mid) > target ? lo : hi) = mid;
    }
    EXPECT_NEAR(d / (0.5 * (lo + hi)), RHOC, 5e-5);
    EXPECT_NEAR(qx::gd_gendat.gd_pc(1) / (R * qx::gd_gendat.gd_zc(1) * qx::gd_gendat.gd_tc(1)),
                RHOC, 5e-5);
}

TEST(Co2State, IdealGasPolynomialsAt300K) {
    load_co2();
    const double tau = TC / 300.0;
    EXPECT_NEAR(sid(&tau), 25.74, 0.01);
    EXPECT_NEAR(hidref(&tau), 3.78, 0.005);
    EXPECT_NEAR(cpid(&tau), 4.48, 0.005);
}

// Literature (JANAF), per mol, S at 1 bar: R sid is the entropy at 101325 Pa, R T hidref
// the enthalpy above 0 K (H(298.15 K) - H(0) = 9.364 kJ/mol), R cpid the heat capacity.
TEST(Co2State, IdealGasPolynomialsAgainstJanaf) {
    load_co2();
    struct Row {
        double t, s, h_h298, cp;  // K, J/(mol K), kJ/mol, J/(mol K)
    };
    const Row rows[] = {{200.0, 199.975, -3.413, 32.359}, {298.15, 213.795, 0.0, 37.129},
                        {300.0, 214.025, 0.069, 37.221},  {400.0, 225.314, 4.003, 41.325},
                        {500.0, 234.901, 8.305, 44.627},  {600.0, 243.283, 12.907, 47.321},
                        {800.0, 257.494, 22.806, 51.434}, {1000.0, 269.299, 33.397, 54.308}};
    const double r = R / 1000.0;                      // J/(mol K)
    const double s_1atm = 8.31446 * std::log(1.01325);  // S(1 bar) - S(101325 Pa)
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        const double tau = TC / row.t;
        EXPECT_NEAR(r * sid(&tau), row.s - s_1atm, 0.15);
        EXPECT_NEAR(r * row.t * hidref(&tau) / 1000.0, 9.364 + row.h_h298, 0.01);
        EXPECT_NEAR(r * cpid(&tau), row.cp, 0.02);
    }
}

// The enthalpy and heat-capacity polynomials describe one ideal gas: d(T hidref)/dT = cpid
// from 200 K to 1100 K (to the 2e-4 of the fits). The entropy polynomial is a fit of its
// own: its values follow JANAF, but T d(sid)/dT departs from cpid by up to a third at
// 200 K, so the property tests below check the entropy's residual part only.
TEST(Co2State, EnthalpyAndHeatCapacityPolynomialsAreConsistent) {
    load_co2();
    for (double t = 200.0; t <= 1100.0; t += 75.0) {
        SCOPED_TRACE(t);
        const double h = 1e-3 * t;
        const double tp = TC / (t + h), tm = TC / (t - h), t0 = TC / t;
        const double dh = ((t + h) * hidref(&tp) - (t - h) * hidref(&tm)) / (2 * h);
        EXPECT_NEAR(dh, cpid(&t0), 2e-4 * cpid(&t0));
    }
}

// ---- Pressure ---------------------------------------------------------------------------

// States below, inside (near-critical terms on) and above 0.89 <= Tc/T <= 1.11; none within
// a finite-difference step of an edge (274.05 K, 341.8 K).
struct State {
    double t, d;
};
const State STATES[] = {{230.0, 0.5},  {250.0, 1.0},   {250.0, 24.0}, {290.0, 20.0},
                        {300.0, 6.0},  {304.2, RHOC},  {306.0, 9.5},  {320.0, 12.0},
                        {400.0, 10.0}, {600.0, 3.0},   {900.0, 20.0}};

// P = rho R T (1 + w dm/dw), with dm/dw = rhoc dm/drho taken from mb_co2frt; dm/dtau of
// mb_co2frt against dm/dT = -(tau/T) dm/dtau.
TEST(Co2Pressure, PressureIsTheDensityDerivativeOfTheReducedFunction) {
    load_co2();
    for (const State& s : STATES) {
        SCOPED_TRACE(testing::Message() << s.t << " K, " << s.d << " kmol/m3");
        const double h = 1e-6 * s.d;
        const double dmdw = RHOC * (frt(s.d + h, s.t, 1) - frt(s.d - h, s.t, 1)) / (2 * h);
        const double w = s.d / RHOC;
        EXPECT_TRUE(near(pressure(s.d, s.t, 1)[0], s.d * R * s.t * (1 + w * dmdw), 1e-7, 1e-3));
        const double ht = 1e-6 * s.t;
        const double dmdt = (frt(s.d, s.t + ht, 1) - frt(s.d, s.t - ht, 1)) / (2 * ht);
        const double tau = TC / s.t;
        EXPECT_NEAR(frt(s.d, s.t, 2), -s.t / tau * dmdt, 1e-6 * std::fabs(s.t / tau * dmdt) + 1e-8);
    }
}

TEST(Co2Pressure, DerivativesMatchCentralDifferences) {
    load_co2();
    for (const State& s : STATES) {
        SCOPED_TRACE(testing::Message() << s.t << " K, " << s.d << " kmol/m3");
        const auto r = pressure(s.d, s.t, 3);
        const double ht = 1e-6 * s.t, hd = 1e-6 * s.d;
        auto p = [&](double d, double t) { return pressure(d, t, 1)[0]; };
        auto dp = [&](double d, double t) { return pressure(d, t, 2)[1]; };
        const double dpdt = (p(s.d, s.t + ht) - p(s.d, s.t - ht)) / (2 * ht);
        const double dpdd = (p(s.d + hd, s.t) - p(s.d - hd, s.t)) / (2 * hd);
        const double d2pdd2 = (dp(s.d + hd, s.t) - dp(s.d - hd, s.t)) / (2 * hd);
        const double scale = R * s.t;  // Pa m3/kmol
        EXPECT_NEAR(pressure(s.d, s.t, 0)[0], dpdt, 1e-6 * std::fabs(dpdt) + 1e-6 * R);
        EXPECT_NEAR(r[1], dpdd, 1e-6 * std::fabs(dpdd) + 1e-7 * scale);
        EXPECT_NEAR(r[2], d2pdd2, 1e-5 * std::fabs(d2pdd2) + 1e-6 * scale / RHOC);
        for (double v : r) EXPECT_TRUE(std::isfinite(v));
    }
}

// Which slots each option fills; the others are set to 0.
TEST(Co2Pressure, OptionsFillTheirSlots) {
    load_co2();
    const double d = 5.0, t = 320.0;
    const auto all = pressure(d, t, 3);
    const double dpdt = pressure(d, t, 0)[0];
    struct Case {
        int opt;
        std::array<double, 3> expect;
    };
    const Case cases[] = {{-1, {0, 0, 0}},
                          {0, {dpdt, 0, 0}},
                          {1, {all[0], 0, 0}},
                          {2, {all[0], all[1], 0}},
                          {3, all},
                          {7, all}};
    for (const Case& c : cases) {
        const auto r = pressure(d, t, c.opt);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(r[k], c.expect[k]) << "opt " << c.opt << " slot " << k + 1;
    }
    EXPECT_GT(dpdt, 0.0);
    EXPECT_NE(dpdt, all[0]);
}

// The critical point of the equation: P close to the databank's Pc, dP/drho and d2P/drho2
// close to 0 against their scales R T and R T/rhoc.
TEST(Co2Pressure, CriticalPoint) {
    load_co2();
    const auto r = pressure(RHOC, TC, 3);
    EXPECT_NEAR(r[0], 7376500.0, 0.005 * 7376500.0);
    EXPECT_LT(std::fabs(r[1]), 1e-3 * R * TC);
    EXPECT_LT(std::fabs(r[2]), 1e-2 * R * TC / RHOC);
}

// Zero density: P = 0, dP/drho = R T, and d2P/drho2 the limit of small densities.
TEST(Co2Pressure, ZeroDensityLimit) {
    load_co2();
    for (double t : {250.0, 300.0, 500.0}) {
        const auto r0 = pressure(0.0, t, 3);
        const auto r1 = pressure(1e-6, t, 3);
        EXPECT_EQ(r0[0], 0.0);
        EXPECT_DOUBLE_EQ(r0[1], R * t);
        EXPECT_TRUE(std::isfinite(r0[2]));
        EXPECT_NEAR(r0[2], r1[2], 1e-4 * std::fabs(r1[2]));
    }
}

// Literature: saturated vapour of Span and Wagner (1996), one state for each coefficient
// set (250 K: `b1`; 300 K: `b` with the near-critical terms).
TEST(Co2Pressure, PublishedSaturatedVapour) {
    load_co2();
    struct Case {
        double t, rho_kg, p;
    };
    for (const Case& c : {Case{250.0, 46.644, 1.7851e6}, Case{300.0, 268.58, 6.7131e6}}) {
        EXPECT_NEAR(pressure(c.rho_kg / M_CO2, c.t, 1)[0], c.p, 0.01 * c.p) << c.t;
    }
}

// Before the first load every constant is 0: the ideal gas.
TEST(Co2Pressure, UnloadedBlockIsTheIdealGas) {
    load("CO2", 1);
    const auto r = pressure(5.0, 300.0, 3);
    EXPECT_DOUBLE_EQ(r[0], 5.0 * R * 300.0);
    EXPECT_DOUBLE_EQ(r[1], R * 300.0);
    EXPECT_EQ(r[2], 0.0);
}

// ---- Enthalpy and entropy ---------------------------------------------------------------

// In the ideal-gas limit: h = 26250 + R T hidref, cp = R cpid, cv = R (cpid - 1),
// s = R (sid - ln(rho R T/101325)), all in kJ.
TEST(Co2Caloric, IdealGasLimit) {
    load_co2();
    const double r = R / 1000.0;
    for (double t : {220.0, 300.0, 700.0}) {
        SCOPED_TRACE(t);
        const double d = 1e-8, tau = TC / t;
        const double p = pressure(d, t, 1)[0];
        const auto h = enthalpy(t, p, d);
        EXPECT_NEAR(h[0], 26250.0 + r * t * hidref(&tau), 1e-4);
        EXPECT_NEAR(h[1], r * cpid(&tau), 1e-6);
        EXPECT_NEAR(h[2], r * (cpid(&tau) - 1.0), 1e-6);
        EXPECT_NEAR(entropy(t, d), r * (sid(&tau) - std::log(d * R * t / 101325.0)), 1e-6);
    }
}

// cp = (dh/dT)_p, cv = (du/dT)_rho with u = h - p/rho, (ds/dT)_rho = cv/T,
// (ds/drho)_T = -(dP/dT)_rho/rho^2 and (da/drho)_T = P/rho^2 with a = u - T s. The
// temperature derivatives are taken of the parts beyond the ideal-gas polynomials
// (h - R T hidref against cp - R cpid, s - R sid against (cv - R cpid)/T), which are fits of
// their own (see above).
TEST(Co2Caloric, ThermodynamicIdentities) {
    load_co2();
    const double kj = 1000.0, r = R / kj;
    auto h_poly = [&](double t) { const double tau = TC / t; return r * t * hidref(&tau); };
    auto s_poly = [&](double t) { const double tau = TC / t; return r * sid(&tau); };
    for (const State& s : STATES) {
        if (s.t == TC) continue;  // cp diverges at the critical point
        SCOPED_TRACE(testing::Message() << s.t << " K, " << s.d << " kmol/m3");
        const double tau = TC / s.t;
        const double cp0 = r * cpid(&tau);
        const double p = pressure(s.d, s.t, 1)[0];
        const auto h = enthalpy(s.t, p, s.d);
        const double ht = 2e-6 * s.t, hd = 1e-6 * s.d;

        auto h_beyond = [&](double t, double d) { return enthalpy(t, p, d)[0] - h_poly(t); };
        const double dp = density(s.t + ht, p, s.d), dm = density(s.t - ht, p, s.d);
        const double cp = (h_beyond(s.t + ht, dp) - h_beyond(s.t - ht, dm)) / (2 * ht);
        EXPECT_NEAR(h[1] - cp0, cp, 1e-5 * h[1]);

        auto u = [&](double t, double d) {
            return enthalpy(t, pressure(d, t, 1)[0], d)[0] - pressure(d, t, 1)[0] / kj / d;
        };
        const double cv =
            (u(s.t + ht, s.d) - h_poly(s.t + ht) - u(s.t - ht, s.d) + h_poly(s.t - ht)) / (2 * ht);
        EXPECT_NEAR(h[2] - cp0, cv, 1e-5 * h[2]);
        EXPECT_LT(h[2], h[1]);

        const double dsdt = (entropy(s.t + ht, s.d) - s_poly(s.t + ht) - entropy(s.t - ht, s.d) +
                             s_poly(s.t - ht)) / (2 * ht);
        EXPECT_NEAR(dsdt, (h[2] - cp0) / s.t, 1e-5 * h[2] / s.t);

        const double dsdd = (entropy(s.t, s.d + hd) - entropy(s.t, s.d - hd)) / (2 * hd);
        const double maxwell = -pressure(s.d, s.t, 0)[0] / kj / (s.d * s.d);
        EXPECT_NEAR(dsdd, maxwell, 1e-5 * std::fabs(maxwell));

        auto a = [&](double d) { return u(s.t, d) - s.t * entropy(s.t, d); };
        const double dadd = kj * (a(s.d + hd) - a(s.d - hd)) / (2 * hd);
        EXPECT_NEAR(dadd, p / (s.d * s.d), 1e-5 * p / (s.d * s.d));
    }
}

// The p/rho term takes the pressure argument as given, whatever the density.
TEST(Co2Caloric, EnthalpyTakesThePressureArgument) {
    load_co2();
    const double t = 320.0, d = 8.0;
    const double p = pressure(d, t, 1)[0];
    const auto h1 = enthalpy(t, p, d), h2 = enthalpy(t, p + 2.0e5, d);
    EXPECT_NEAR(h2[0] - h1[0], 2.0e5 / 1000.0 / d, 1e-9);
    EXPECT_EQ(h2[1], h1[1]);
    EXPECT_EQ(h2[2], h1[2]);
}

// Slots written by the enthalpy and entropy routines.
TEST(Co2Caloric, SlotsWritten) {
    load_co2();
    const double t = 320.0, d = 8.0, p = pressure(d, t, 1)[0];
    const auto full = enthalpy(t, p, d, 1, 1);
    struct Case {
        int nt, np;
        bool cp, cv;
    };
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, true, false},
                          Case{0, 1, false, true}, Case{-2, 3, false, true},
                          Case{1, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "nt " << c.nt << " np " << c.np);
        const auto h = enthalpy(t, p, d, c.nt, c.np);
        EXPECT_EQ(h[0], full[0]);
        EXPECT_EQ(h[1], c.cp ? full[1] : SENTINEL);
        EXPECT_EQ(h[2], c.cv ? full[2] : SENTINEL);
    }
    for (int n : {0, 1}) {
        std::array<double, 3> res{SENTINEL, SENTINEL, SENTINEL};
        mb_co2entropy(&t, &p, &d, &n, &n, res.data(), &CNR);
        EXPECT_EQ(res[0], entropy(t, d));
        EXPECT_EQ(res[1], SENTINEL);
        EXPECT_EQ(res[2], SENTINEL);
    }
}

// ---- Errors -----------------------------------------------------------------------------

TEST(Co2Errors, BadHelmholtzOption) {
    load_co2();
    for (int opt : {0, 3, -1}) {
        qx_reseterrstat();
        qx_flag.nerr = 0;
        EXPECT_EQ(frt(5.0, 300.0, opt), 0.0);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(qxtest::error_text(), "MBCo2_Frt: Error in flag for FRT-calculation");
    }
}

// A component position outside the mixture is refused by every routine that takes one.
TEST(Co2Errors, ComponentPositionOutsideTheMixture) {
    load_co2();
    const double d = 5.0, t = 300.0, p = 1e6;
    const int one = 1, three = 3;
    for (int cnr : {0, 2, -1}) {
        SCOPED_TRACE(cnr);
        qx_flag.nerr = 0;
        EXPECT_EQ(mb_co2frt(&d, &t, &one, &cnr), 0.0);
        std::array<double, 3> res{SENTINEL, SENTINEL, SENTINEL};
        mb_co2pressure(res.data(), &three, &d, &t, &cnr);
        EXPECT_EQ(res, (std::array<double, 3>{0, 0, 0}));
        res = {SENTINEL, SENTINEL, SENTINEL};
        mb_co2enthalpy(&t, &p, &d, &one, &one, res.data(), &cnr);
        EXPECT_EQ(res, (std::array<double, 3>{0, SENTINEL, SENTINEL}));
        res = {SENTINEL, SENTINEL, SENTINEL};
        mb_co2entropy(&t, &p, &d, &one, &one, res.data(), &cnr);
        EXPECT_EQ(res, (std::array<double, 3>{0, SENTINEL, SENTINEL}));
        EXPECT_EQ(qx_flag.nerr, 4);
        EXPECT_EQ(qx_errstat(), 1);
    }
}

// The property routines report nothing else and leave the error count as they found it.
TEST(Co2Errors, GoodCallsLeaveTheErrorCount) {
    load_co2();
    qx_flag.nerr = 3;
    pressure(5.0, 300.0, 3);
    enthalpy(300.0, 1e6, 5.0);
    entropy(300.0, 5.0);
    frt(5.0, 300.0, 2);
    int pt = 1;
    mb_co2coeff(&pt);
    EXPECT_EQ(qx_flag.nerr, 3);
}

}  // namespace
