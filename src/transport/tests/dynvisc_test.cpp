// Tests of the viscosity correlations by equation number and their dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "transport_fixture.h"

namespace {

using namespace transporttest;
using qx::cm;

constexpr int LIQ = 8, VAP = 9;  // property numbers of the viscosity of liquid and vapour

double eq4005(double t, double d, int comp, int pt, double parts[3]) {
    return dv_eq4005(&t, &d, &comp, &pt, parts);
}
double eq4006(double t, double d, int comp, int pt, double parts[3]) {
    const double p = 1e5;
    return dv_eq4006(&t, &p, &d, &comp, &pt, parts);
}
double eq4001(double t, int pt) { return dv_eq4001(&t, &pt); }
double eq4002(double t, int pt) { return dv_eq4002(&t, &pt); }
double eq4003(double t, int pt) { return dv_eq4003(&t, &pt); }
double eq4010(double d, int comp, int pt) {
    const double t = 300.0;
    return dv_eq4010(&t, &d, &comp, &pt);
}
double eq4011(double t, double d, int comp, int pt) { return dv_eq4011(&t, &d, &comp, &pt); }

double dispatch(double t, double d, int comp, int pt) {
    return dispatch_alone(dv_dynvisc, t, d, comp, pt);
}

// ---- Published values ----------------------------------------------------------------------

// The methane reference viscosity and the propane correlation against the values of their
// publications (Ely and Hanley 1981 for methane; Younglove and Ely 1987 for propane, the
// check values of /work/shared/data/transport_constants_SOURCES.md section 5, item 7), the
// three parts summing to the value; at zero density only the dilute gas remains.
TEST(ViscosityCorrelations, ThreePartFormsAgainstPublishedValues) {
    load("C1 C3");
    const int c1 = point(4005, 1, LIQ, 1), c3 = point(4006, 1, LIQ, 2);
    ASSERT_GT(c1, 0);
    ASSERT_GT(c3, 0);
    struct Case { const char* what; bool methane; double t, d, expect, rtol; };
    const Case cases[] = {
        {"methane dilute gas 300 K", true, 300.0, 0.0, 11.25e-6, 5e-4},
        {"methane liquid 120 K, 25.5 kmol/m3", true, 120.0, 25.5, 95.6e-6, 5e-4},
        {"propane dilute gas 300 K", false, 300.0, 0.0, 8.2303e-6, 2e-5},
        {"propane liquid 250 K, 12.67 kmol/m3", false, 250.0, 12.67, 1.60502e-4, 2e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        double parts[3] = {-1.0, -1.0, -1.0};
        const double v = c.methane ? eq4005(c.t, c.d, 1, c1, parts) : eq4006(c.t, c.d, 2, c3, parts);
        EXPECT_NEAR(v, c.expect, c.rtol * c.expect);
        EXPECT_EQ(v, parts[0] + parts[1] + parts[2]);
        EXPECT_GT(parts[0], 0.0);
        if (c.d == 0.0) {
            EXPECT_EQ(parts[1], 0.0);
            EXPECT_EQ(parts[2], 0.0);
        } else {
            EXPECT_GT(parts[2], 0.0);
        }
        EXPECT_EQ(nerr(), 0) << errtext();
    }
}

// The dilute parts are functions of temperature alone, rising with it as a gas viscosity
// does, and the methane series at tvar = 1 is the sum of its nine constants times 1e-7.
TEST(ViscosityCorrelations, DiluteGasDependsOnTemperatureAlone) {
    load("C1 C3");
    const int c1 = point(4005, 1, LIQ, 1), c3 = point(4006, 1, LIQ, 2);
    double a[3], b[3];
    for (double t : {150.0, 250.0, 400.0}) {
        eq4005(t, 0.0, 1, c1, a);
        eq4005(t, 20.0, 1, c1, b);
        EXPECT_EQ(a[0], b[0]);
        eq4006(t, 0.0, 2, c3, a);
        eq4006(t, 11.0, 2, c3, b);
        EXPECT_EQ(a[0], b[0]);
    }
    eq4006(300.0, 0.0, 2, c3, a);
    eq4006(400.0, 0.0, 2, c3, b);
    EXPECT_GT(b[0], a[0]);
    const double sum = 2907741.31 - 3312874.03 + 1608101.84 - 433190.487 + 70624.8133 -
                       7116.62075 + 432.51744 - 14.4591121 + 0.203711948;
    EXPECT_NEAR(eq4005(1.0, 0.0, 1, c1, a), sum * 1e-7, 1e-12);
}

// The polynomial forms read the head of their slice (range, transform, factor) and the five
// coefficients in order: the liquid rows of propane (fits to Vogel et al. 1998 and the Yaws
// exponential) agree with the Younglove-Ely correlation near the saturated liquid (250 K,
// 12.67 kmol/m3); the dilute-gas polynomials agree with the published dilute gas
// (propane 8.23, nitrogen 17.89 uPa s at 300 K, Lemmon and Jacobsen 2004).
TEST(ViscosityCorrelations, PolynomialRowsAgreeWithIndependentValues) {
    load("C3 N2");
    double parts[3];
    const double liquid = eq4006(250.0, 12.67, 1, point(4006, 1, LIQ, 1), parts);
    struct Case { const char* what; double value, expect, rtol; };
    const Case cases[] = {
        {"4001 propane liquid 250 K", eq4001(250.0, point(4001, 1, LIQ, 1)), liquid, 0.01},
        {"4002 propane liquid 250 K", eq4002(250.0, point(4002, 1, LIQ, 1)), liquid, 0.01},
        {"4003 propane liquid 250 K", eq4003(250.0, point(4003, 1, LIQ, 1)), liquid, 0.06},
        {"4001 propane gas 300 K", eq4001(300.0, point(4001, 1, VAP, 1)), 8.2303e-6, 0.012},
        {"4001 nitrogen gas 300 K", eq4001(300.0, point(4001, 1, VAP, 2)), 17.89e-6, 0.01},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expect, c.rtol * c.expect) << c.what;
    EXPECT_EQ(nerr(), 0) << errtext();
}

// Jossi-Stiel-Thodos: the excess at zero density is (1.023^4 - 1) 1e-7/xi with xi from the
// critical pressure in atmospheres, and 4011 adds it to the component's 4001 dilute gas.
// Nitrogen at 300 K and 10 MPa (3.9 kmol/m3): about 19.9 uPa s (Lemmon and Jacobsen 2004).
TEST(ViscosityCorrelations, DenseExcessFromCriticalConstants) {
    load("N2");
    const auto& g = qx::gd_gendat;
    const int jst = point(4010, 1, VAP, 1), both = point(4011, 1, VAP, 1);
    const double xi = std::pow(g.gd_tc(1) / (std::pow(g.gd_mw(1), 3) *
                                             std::pow(g.gd_pc(1) / 101325.0, 4)),
                               1.0 / 6.0);
    EXPECT_NEAR(eq4010(0.0, 1, jst), (std::pow(1.023, 4) - 1.0) * 1e-7 / xi, 1e-18);
    EXPECT_GT(eq4010(8.0, 1, jst), eq4010(4.0, 1, jst));
    const double dilute = eq4001(300.0, point(4001, 1, VAP, 1));
    EXPECT_DOUBLE_EQ(eq4011(300.0, 3.9, 1, both), dilute + eq4010(3.9, 1, jst));
    EXPECT_NEAR(eq4011(300.0, 3.9, 1, both), 19.9e-6, 0.04 * 19.9e-6);
    // At the critical density (rr = 1), s = 1.023 + 0.23364 + 0.58533 - 0.40758 + 0.093324.
    const double vc = g.gd_zc(1) * qx::R_GAS * g.gd_tc(1) / g.gd_pc(1);
    EXPECT_NEAR(eq4010(1.0 / vc, 1, jst), (std::pow(1.527714, 4) - 1.0) * 1e-7 / xi, 1e-15);
    EXPECT_EQ(nerr(), 0) << errtext();
    // Rows without constants have no first place to check.
    const int f = cm.cm_data(jst);
    cm.cm_data(jst) = cm.cm_data(both) = 0;
    EXPECT_GT(eq4011(300.0, 3.9, 1, both), 0.0);
    EXPECT_GT(eq4010(3.9, 1, jst), 0.0);
    EXPECT_EQ(nerr(), 0) << errtext();
    cm.cm_data(jst) = cm.cm_data(both) = f;
}

// ---- Checks and errors ---------------------------------------------------------------------

// A temperature outside the row's range is reported once and the correlation still gives
// its value there; the bounds themselves are inside.
TEST(ViscosityCorrelations, TemperatureRangeIsReportedOnceAndTheValueStillComputed) {
    load("C3");
    const int pt = point(4001, 1, LIQ, 1);  // 230 to 340 K
    struct Case { double t; int errors; };
    for (const Case c : {Case{230.0, 0}, Case{340.0, 0}, Case{229.0, 1}, Case{341.0, 1}}) {
        reset();
        const double v = eq4001(c.t, pt);
        EXPECT_EQ(nerr(), c.errors) << c.t;
        EXPECT_GT(v, 0.0) << c.t;
        if (c.errors) {
            EXPECT_EQ(errtext(), "DV_Eq4001: Temperature out of range");
        }
    }
    // The value outside continues the polynomial smoothly from the bound.
    const double lo = eq4001(230.0, pt), below = eq4001(229.99, pt);
    EXPECT_NEAR(below, lo, 1e-3 * lo);
    EXPECT_GT(below, lo);
}

// Every check of a slice reports under the routine's own name, in order, and the value is
// still computed from what the row holds; nothing is read outside the correlation table
// (a first place out of it, or a row that is not loaded, gives 0).
TEST(ViscosityCorrelations, SliceChecksReportInOrderAndStayInsideTheTables) {
    load("C1 C3");
    const int c1 = point(4005, 1, LIQ, 1), c3 = point(4006, 1, LIQ, 2);
    double parts[3];
    reset();
    const double v = eq4001(300.0, c1);  // a 4005 row: count and equation number
    EXPECT_EQ(nerr(), 2);
    EXPECT_EQ(errtext(), "DV_Eq4001: Error in equation number for correlation");
    EXPECT_TRUE(std::isfinite(v));

    reset();
    eq4005(300.0, 0.0, 1, c3, parts);  // a 4006 row: count and equation number
    EXPECT_EQ(nerr(), 2);
    reset();
    eq4006(300.0, 0.0, 2, c1, parts);
    EXPECT_EQ(nerr(), 2);
    EXPECT_EQ(qx::qx_flag.errcode(1), 1);

    const int f1 = cm.cm_data(c1), f3 = cm.cm_data(c3);
    for (int first : {0, 1995}) {  // before the table; a slice running past its end
        SCOPED_TRACE(first);
        cm.cm_data(c1) = cm.cm_data(c3) = first;
        reset();
        EXPECT_EQ(eq4006(300.0, 1.0, 2, c3, parts), 0.0);
        EXPECT_EQ(parts[0] + parts[1] + parts[2], 0.0);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(errtext(), "DV_Eq4006: First element in correlation array out of range");
        reset();
        EXPECT_EQ(eq4005(300.0, 1.0, 1, c1, parts), 0.0);
        EXPECT_EQ(errtext(), "DV_Eq4005: First ellement in correlation array out of range");
        cm.cm_data(c1) = f1;
        cm.cm_data(c3) = f3;
    }
    // A slice that ends on the table's last place is read; only its first place is reported.
    const int poly = point(4001, 1, LIQ, 2), fp = cm.cm_data(poly);
    const double inside = eq4001(300.0, poly);
    for (int k = 0; k < 10; ++k) qx::cd.cd_c(qx::MAXCONST - 9 + k) = qx::cd.cd_c(fp + k);
    cm.cm_data(poly) = qx::MAXCONST - 9;
    reset();
    EXPECT_EQ(eq4001(300.0, poly), inside);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(errtext(), "DV_Eq4001: First ellement in correlation array out of range");
    // ... and so is one that starts on the first place, without a report.
    for (int k = 0; k < 10; ++k) qx::cd.cd_c(1 + k) = qx::cd.cd_c(fp + k);
    cm.cm_data(poly) = 1;
    reset();
    EXPECT_EQ(eq4001(300.0, poly), inside);
    EXPECT_EQ(nerr(), 0) << errtext();
    cm.cm_data(poly) = fp;
    // The first and the last loaded rows are correlation points; the rows around are not.
    for (int pt : {1, cm.cm_ncorr}) {
        reset();
        EXPECT_NE(eq4010(1.0, 1, pt), 0.0) << pt;
        EXPECT_NE(errtext(), "DV_Eq4010: Correlation point out of range");
    }
    for (int pt : {0, -3, cm.cm_ncorr + 1, 101}) {
        reset();
        EXPECT_EQ(eq4001(300.0, pt), 0.0);
        EXPECT_EQ(eq4010(1.0, 1, pt), 0.0);
        EXPECT_EQ(errtext(), "DV_Eq4010: Correlation point out of range");
    }
    reset();
    EXPECT_EQ(eq4005(300.0, 1.0, 0, c1, parts), 0.0);
    EXPECT_EQ(errtext(), "DV_Eq4005: Parameter \"comp\" have illegal value");
}

// 4011 without a 4001 row of its component and set, and 4010 for a component without a
// critical compressibility factor, are refused with error type 1 and give 0.
TEST(ViscosityCorrelations, DenseExcessWithoutItsDataIsRefused) {
    load("C3 ClF3Si");
    const int both = point(4011, 1, VAP, 1), jst = point(4010, 1, VAP, 2);
    ASSERT_GT(both, 0);
    ASSERT_GT(jst, 0);
    cm.cm_setno(both) = 7;
    reset();
    EXPECT_EQ(eq4011(300.0, 1.0, 1, both), 0.0);
    EXPECT_EQ(errtext(), cut("DV_Eq4011: Correlation data not available for this component"));
    reset();
    EXPECT_EQ(eq4010(1.0, 2, jst), 0.0);
    EXPECT_EQ(errtext(), cut("DV_Eq4010: No critical compressibility factor for this component"));
    EXPECT_EQ(qx_errstat(), 1);
}

// The dispatcher picks the routine by equation number; numbers without a routine of their
// own are evaluated by 4001 after its report, the gaps 4004 and 4007-4009 are refused.
TEST(ViscosityDispatcher, RoutesByEquationNumber) {
    load("C1 C3");
    const int c1 = point(4005, 1, LIQ, 1), c3 = point(4006, 1, LIQ, 2),
              poly = point(4001, 1, LIQ, 2), inv = point(4002, 1, LIQ, 2),
              ex = point(4003, 1, LIQ, 2), jst = point(4010, 1, VAP, 2),
              both = point(4011, 1, VAP, 2), mbwr = point(5202, 1, 6, 1);
    ASSERT_GT(mbwr, 0);
    double parts[3];
    struct Case { const char* what; int comp, pt; double d, expect; };
    const Case cases[] = {
        {"4005", 1, c1, 20.0, eq4005(150.0, 20.0, 1, c1, parts)},
        {"4006", 2, c3, 11.0, eq4006(150.0, 11.0, 2, c3, parts)},
        {"4002", 2, inv, 11.0, eq4002(150.0, inv)},
        {"4003", 2, ex, 11.0, eq4003(150.0, ex)},
        {"4010", 2, jst, 11.0, eq4010(11.0, 2, jst)},
        {"4011", 2, both, 11.0, eq4011(150.0, 11.0, 2, both)},
    };
    for (const Case& c : cases) EXPECT_EQ(dispatch(150.0, c.d, c.comp, c.pt), c.expect) << c.what;

    reset();
    EXPECT_EQ(dispatch(300.0, 0.0, 2, poly), eq4001(300.0, poly));
    EXPECT_EQ(nerr(), 0);
    reset();
    EXPECT_EQ(dispatch(300.0, 0.0, 1, mbwr), eq4001(300.0, mbwr));  // an MBWR row
    EXPECT_EQ(errtext(), "DV_Eq4001: Error in equation number for correlation");

    const int saved = cm.cm_eqno(poly);
    for (int eq : {4000, 4012, 4004, 4007, 4008, 4009}) {
        SCOPED_TRACE(eq);
        cm.cm_eqno(poly) = eq;
        reset();
        const bool refused = eq >= 4004 && eq <= 4009;
        const double v = dispatch(300.0, 0.0, 2, poly);
        if (refused) {
            EXPECT_EQ(v, 0.0);
            EXPECT_EQ(qx_errstat(), 10);
            EXPECT_EQ(errtext(),
                      cut("DV_DynVisc: Illegal value on equation number, called \"QX_init\"?"));
        } else {
            cm.cm_eqno(poly) = saved;
            const double expect = eq4001(300.0, poly);
            EXPECT_EQ(v, expect);
            EXPECT_EQ(qx_errstat(), 1);
        }
        cm.cm_eqno(poly) = saved;
    }
}

// The dispatcher's own refusals: several active components, no correlation for the
// component, a MethSel entry that is not a loaded row. Each gives 0 and writes only res(1).
TEST(ViscosityDispatcher, RefusesWhatItCannotServe) {
    load("C1 C3");
    const int c1 = point(4005, 1, LIQ, 1);
    std::vector<int> methsel(qx::MS_ROWS, c1);  // entries 1, 2 too: nothing reads them
    const double t = 200.0, p = 1e5, d = 1.0;
    struct Case { int low, high, entry; const char* text; };
    const Case cases[] = {
        {1, 2, c1, "DV_DynVisc: The correlation is only valid for single components"},
        {1, 1, 0, "DV_DynVisc: Correlation data not available for this component"},
        {1, 1, cm.cm_ncorr + 1, "DV_DynVisc: Correlation point out of range"},
        {-1, -1, c1, "DV_DynVisc: Correlation data not available for this component"},
    };
    for (const Case& c : cases) {
        qx::qx_flag.low = c.low;
        qx::qx_flag.high = c.high;
        methsel[2] = c.entry;
        std::vector<double> res(qx::NRES, -5.0);
        reset();
        dv_dynvisc(&t, &p, &d, res.data(), methsel.data());
        EXPECT_EQ(res[0], 0.0) << c.text;
        EXPECT_EQ(res[1], -5.0);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(errtext(), cut(c.text));
    }
}

// ---- Log -------------------------------------------------------------------------------

class ViscosityLog : public qxtest::InTempDir {};

// The dump of a correlation lists its CorrMaster row and constants; a row without
// constants gives the heading and member lines only.
TEST_F(ViscosityLog, ParameterDump) {
    load("C1");
    const int c1 = point(4005, 1, LIQ, 1), jst = point(4010, 1, VAP, 1);
    open_log(1);
    dv_paradump(&c1);
    dv_paradump(&jst);
    const int last = cm.cm_ncorr, beyond = last + 1;
    dv_paradump(&last);
    EXPECT_EQ(nerr(), 0);
    dv_paradump(&beyond);
    EXPECT_EQ(errtext(), "DV_ParaDump: Correlation point out of range");
    const auto lines = close_log();
    EXPECT_EQ(lines[49], "Dump of parameters for correlations");
    ASSERT_GE(lines.size(), 2u * 11u + 27u);
    EXPECT_EQ(lines[0], "Dump of parameters for correlations");
    EXPECT_EQ(lines[1], "-----------------------------------");
    EXPECT_EQ(lines[2], "CM_EqNo      4005");
    EXPECT_EQ(lines[8], "CM_Data     " + std::string(5 - std::to_string(cm.cm_data(c1)).size(), ' ') +
                            std::to_string(cm.cm_data(c1)));
    EXPECT_EQ(lines[9], "CM_Ndata       27");
    EXPECT_EQ(lines[10].substr(0, 7), "CD_C - ");
    EXPECT_EQ(lines[10].substr(12), "    0.000000000000000D+00");
    EXPECT_EQ(lines[11].substr(12), "    0.200000000000000D+04");
    EXPECT_EQ(lines[36].substr(12), "    0.203711948000000D+00");
    EXPECT_EQ(lines[37], "");
    EXPECT_EQ(lines[38], "Dump of parameters for correlations");
    EXPECT_EQ(lines[40], "CM_EqNo      4010");
    EXPECT_EQ(lines[47], "CM_Ndata        0");
    EXPECT_EQ(lines[48], "");
}

// At print level 2 the equation routines write their trace blocks; at 1 they write none.
TEST_F(ViscosityLog, TraceBlocks) {
    load("C1");
    const int c1 = point(4005, 1, LIQ, 1);
    double parts[3];
    open_log(1);
    eq4005(300.0, 0.0, 1, c1, parts);
    auto lines = close_log();
    for (const auto& l : lines) EXPECT_EQ(l.find("DV_Eq4005"), std::string::npos) << l;

    open_log(2);
    eq4005(300.0, 2.0, 1, c1, parts);
    const double t = 300.0;
    dispatch(t, 2.0, 1, c1);
    lines = close_log();
    std::vector<std::string> block;
    bool in = false;
    for (const auto& l : lines) {
        if (l == "Leaving \"DV_Eq4005\" with ") in = true;
        if (in) block.push_back(l);
        if (in && l.empty()) break;
    }
    ASSERT_EQ(block.size(), 9u);
    EXPECT_EQ(block[1], "  \"t\"        =     0.30000D+03");
    EXPECT_EQ(block[3], "  \"comp\"     =   1");
    EXPECT_EQ(block[4], "  \"corrpnts\" = " + std::string(4 - std::to_string(c1).size(), ' ') +
                            std::to_string(c1));
    EXPECT_EQ(block[6], "  \"dvar\"      =     0.32086D-01");
    EXPECT_EQ(block[7].substr(0, 15), "  \"mu\"       = ");
    bool dispatched = false;
    for (const auto& l : lines)
        dispatched |= l == " DV_DynVisc with equation:            5";
    EXPECT_TRUE(dispatched);
}

}  // namespace
