// Tests of the thermal-conductivity correlations by equation number and their dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "transport/thermcond.h"
#include "transport_fixture.h"

namespace {

using namespace transporttest;
using qx::cm;

constexpr int LIQ = 10, VAP = 11;  // property numbers of the conductivity of liquid, vapour

double eq4101(double t, int pt) { return tc_eq4101(&t, &pt); }
double eq4105(double t, double d, int comp, int pt, double parts[3]) {
    return tc_eq4105(&t, &d, &comp, &pt, parts);
}
double eq4106(double t, double d, int comp, int pt, double parts[3]) {
    return tc_eq4106(&t, &d, &comp, &pt, parts);
}
double eq4110(double d, int comp, int pt) {
    const double t = 300.0;
    return tc_eq4110(&t, &d, &comp, &pt);
}
double eq4111(double t, double d, int comp, int pt) { return tc_eq4111(&t, &d, &comp, &pt); }

double dispatch(double t, double d, int comp, int pt) {
    return dispatch_alone(tc_thermcond, t, d, comp, pt);
}

// ---- Published values ----------------------------------------------------------------------

// Methane's reference conductivity at zero density is the translational conductivity of its
// dilute gas, 15/4 (R/M) times the dilute viscosity of its reference viscosity correlation
// (21.87 mW/(m K) at 300 K); the density parts vanish there and add to it in the dense fluid.
TEST(ConductivityCorrelations, MethaneReferenceIsTheTranslationalPartOfItsViscosity) {
    load("C1");
    const int pt = point(4105, 1, LIQ, 1), visc = point(4005, 1, 8, 1);
    double parts[3], vparts[3];
    EXPECT_NEAR(eq4105(300.0, 0.0, 1, pt, parts), 21.87e-3, 0.01e-3);
    EXPECT_EQ(parts[1], 0.0);
    EXPECT_EQ(parts[2], 0.0);
    const double translational = 3.75 * qx::R_GAS / qx::gd_gendat.gd_mw(1);
    for (double t : {120.0, 300.0, 600.0}) {
        eq4105(t, 0.0, 1, pt, parts);
        const double d = 0.0;
        int one = 1;
        dv_eq4005(&t, &d, &one, &visc, vparts);
        EXPECT_NEAR(parts[0], translational * vparts[0], 1e-4 * parts[0]) << t;
    }
    const double dense = eq4105(120.0, 25.5, 1, pt, parts);
    EXPECT_EQ(dense, parts[0] + parts[1] + parts[2]);
    EXPECT_GT(parts[2], 0.0);
    EXPECT_GT(dense, 5.0 * parts[0]);  // a liquid conducts several times better than its gas
    EXPECT_EQ(nerr(), 0) << errtext();
}

// Propane by the Younglove-Ely form: the check values of
// /work/shared/data/transport_constants_SOURCES.md section 5, item 7 (250 K, 12.67 kmol/m3:
// 0.012838 + 0.105306 W/(m K)), and the dilute gas at 300 K (about 0.0180 W/(m K), Marsh,
// Perkins and Ramires 2002); the third part is always 0.
TEST(ConductivityCorrelations, PropaneAgainstPublishedValues) {
    load("C3");
    const int pt = point(4106, 1, LIQ, 1);
    double parts[3] = {-1.0, -1.0, -1.0};
    const double v = eq4106(250.0, 12.67, 1, pt, parts);
    EXPECT_NEAR(parts[0], 0.012838, 2e-6);
    EXPECT_NEAR(parts[1], 0.105306, 2e-6);
    EXPECT_EQ(parts[2], 0.0);
    EXPECT_EQ(v, parts[0] + parts[1]);
    EXPECT_EQ(nerr(), 0) << errtext();
    eq4106(300.0, 0.0, 1, pt, parts);
    EXPECT_NEAR(parts[0], 0.0180, 0.02 * 0.0180);
    EXPECT_EQ(parts[1], 0.0);
    EXPECT_EQ(parts[2], 0.0);
}

// Propane's dilute gas splits by degrees of freedom: the translational share is 15/4 (R/M)
// times the dilute viscosity of its 4006 row, as for a monatomic gas; the internal share is
// the rest (about two thirds at room temperature, the more the warmer). The split leaves
// the parts of the correlation as they are.
TEST(ConductivityCorrelations, PropaneDiluteGasSplitsIntoTranslationalAndInternalShares) {
    load("C3");
    const int pt = point(4106, 1, LIQ, 1), visc = point(4006, 1, 8, 1), c3 = 1;
    const double translational = 3.75 * qx::R_GAS / qx::gd_gendat.gd_mw(1);
    double last_share = 0.0;
    for (const auto& [t, d] : {std::pair{200.0, 0.0}, std::pair{300.0, 0.0}, std::pair{250.0, 12.67}}) {
        SCOPED_TRACE(t);
        const qx::tc::Eucken4106 s = qx::tc::eq4106_split(t, d, c3, pt);
        double parts[3], vparts[3];
        eq4106(t, d, c3, pt, parts);
        EXPECT_EQ(s.parts.dilute, parts[0]);
        EXPECT_EQ(s.parts.first, parts[1]);
        EXPECT_EQ(s.parts.dense, parts[2]);
        const double zero = 0.0;
        dv_eq4006(&t, &zero, &d, &c3, &visc, vparts);
        EXPECT_NEAR(s.translational, translational * vparts[0], 1e-12 * s.translational);
        EXPECT_NEAR(s.translational + s.internal, s.parts.dilute, 1e-12 * s.parts.dilute);
        if (d == 0.0) {
            const double share = s.internal / s.parts.dilute;
            EXPECT_GT(share, last_share);
            last_share = share;
        }
    }
    EXPECT_NEAR(last_share, 0.67, 0.02);  // 300 K
    EXPECT_EQ(nerr(), 0) << errtext();
}

// The liquid rows of propane for property number 10 are one polynomial, written in kelvin
// (set 1) and in Celsius and mW/(m K) (sets 2 to 4): at 273.75 K, inside sets 2 and 3
// (x = 0.6 in Celsius), every set gives the value of set 1. The gas polynomial of nitrogen
// gives its dilute gas (25.8 mW/(m K) at 300 K, Lemmon and Jacobsen 2004).
TEST(ConductivityCorrelations, PolynomialRowsInKelvinAndCelsiusAgree) {
    load("C3 N2");
    const double t = 273.75;
    const double kelvin = eq4101(t, point(4101, 1, LIQ, 1));
    EXPECT_NEAR(kelvin, 0.1064, 0.001);
    for (int set : {2, 3}) EXPECT_NEAR(eq4101(t, point(4101, set, LIQ, 1)), kelvin, 1e-9) << set;
    EXPECT_NEAR(eq4101(340.0, point(4101, 4, LIQ, 1)), eq4101(340.0, point(4101, 1, LIQ, 1)),
                1e-9);
    EXPECT_EQ(nerr(), 0) << errtext();
    EXPECT_NEAR(eq4101(300.0, point(4101, 1, VAP, 2)), 25.8e-3, 0.015 * 25.8e-3);
}

// Stiel-Thodos: 0 at zero density; the second branch from rr = 0.5 on and the third from
// rr = 2 on (no branch of another range would give these ratios); the absolute level from
// the critical pressure in bar; 4111 adds it to the 4101 dilute gas.
TEST(ConductivityCorrelations, DenseExcessBranches) {
    load("N2");
    const auto& g = qx::gd_gendat;
    const int st = point(4110, 1, VAP, 1), both = point(4111, 1, VAP, 1);
    const double vc = g.gd_zc(1) * qx::R_GAS * g.gd_tc(1) / g.gd_pc(1);
    EXPECT_EQ(eq4110(0.0, 1, st), 0.0);
    const double at1 = eq4110(1.0 / vc, 1, st);
    const double s1 = 0.0114 * (std::exp(0.67) - 1.069);
    struct Case { double rr, s; };
    const Case cases[] = {
        {0.25, 0.0122 * (std::exp(0.535 * 0.25) - 1.0)},
        {0.5, 0.0114 * (std::exp(0.67 * 0.5) - 1.069)},
        {1.999, 0.0114 * (std::exp(0.67 * 1.999) - 1.069)},
        {2.0, 0.0026 * (std::exp(1.155 * 2.0) + 2.016)},
        {3.0, 0.0026 * (std::exp(1.155 * 3.0) + 2.016)},
    };
    // The density whose reduced density is exactly rr, as the routine forms it.
    const auto density_of = [&](double rr) {
        double d = rr / vc;
        const auto reduced = [&](double x) { return g.gd_zc(1) * x * qx::R_GAS * g.gd_tc(1) / g.gd_pc(1); };
        while (reduced(d) > rr) d = std::nextafter(d, 0.0);
        while (reduced(d) < rr) d = std::nextafter(d, 1e300);
        EXPECT_EQ(reduced(d), rr);
        return d;
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eq4110(density_of(c.rr), 1, st) / at1, c.s / s1, 1e-12) << c.rr;
    const double gamma =
        210.0 * std::pow(std::pow(g.gd_mw(1), 3) * g.gd_tc(1) / std::pow(g.gd_pc(1) / 1e5, 4),
                         1.0 / 6.0);
    EXPECT_NEAR(at1, s1 / (gamma * std::pow(g.gd_zc(1), 5)), 1e-12);
    EXPECT_NEAR(eq4111(300.0, 3.9, 1, both),
                eq4101(300.0, point(4101, 1, VAP, 1)) + eq4110(3.9, 1, st), 1e-15);
    EXPECT_EQ(nerr(), 0) << errtext();
}

// ---- Checks and errors ---------------------------------------------------------------------

// The reports of 4106's own checks, of the 4006 viscosity it calls and of any error counted
// before it stay counted after its heat-capacity evaluation.
TEST(ConductivityCorrelations, ErrorsBeforeTheHeatCapacityStayCounted) {
    load("C3");
    const int pt = point(4106, 1, LIQ, 1);
    double parts[3];
    reset();
    plant_error(7);
    eq4106(650.0, 1.0, 1, pt, parts);  // above both rows' 600 K
    EXPECT_EQ(nerr(), 3);
    EXPECT_EQ(qx::qx_flag.errcode(1), 7);
    EXPECT_EQ(qx::qx_flag.errcode(2), 1);
    EXPECT_EQ(qx::qx_flag.errcode(3), 1);
    EXPECT_GT(parts[0], 0.0);
}

// Missing data is refused with error type 1 and 0: 4106 without the component's 4006
// viscosity row, 4111 without its 4101 row, 4110 for a component without a critical
// compressibility factor; a first place outside the correlation table reads nothing.
TEST(ConductivityCorrelations, MissingDataIsRefused) {
    load("C3 F4N2");
    const int pr = point(4106, 1, LIQ, 1), visc = point(4006, 1, 8, 1),
              both = point(4111, 1, VAP, 1), st = point(4110, 1, VAP, 2);
    ASSERT_GT(visc, 0);
    double parts[3];
    cm.cm_eqno(visc) = 4001;
    reset();
    EXPECT_EQ(eq4106(250.0, 12.0, 1, pr, parts), 0.0);
    EXPECT_EQ(errtext(), cut("TC_Eq4106: Correlation data not available for this component"));
    cm.cm_eqno(visc) = 4006;
    cm.cm_setno(both) = 9;
    reset();
    EXPECT_EQ(eq4111(300.0, 1.0, 1, both), 0.0);
    EXPECT_EQ(errtext(), cut("TC_Eq4111: Correlation data not available for this component"));
    reset();
    EXPECT_EQ(eq4110(1.0, 2, st), 0.0);
    EXPECT_EQ(errtext(), cut("TC_Eq4110: No critical compressibility factor for this component"));
    const int f = cm.cm_data(pr);
    cm.cm_data(pr) = 1990;
    reset();
    EXPECT_EQ(eq4106(250.0, 12.0, 1, pr, parts), 0.0);
    EXPECT_EQ(errtext(), "TC_Eq4106: First element in correlation array out of range");
    cm.cm_data(pr) = f;
    for (int bad : {0, cm.cm_ncorr + 1}) {
        reset();
        EXPECT_EQ(eq4101(300.0, bad), 0.0);
        EXPECT_EQ(errtext(), "TC_Eq4101: Correlation point out of range");
        EXPECT_EQ(eq4110(1.0, 1, bad), 0.0);
        EXPECT_EQ(eq4111(300.0, 1.0, 1, bad), 0.0);
        EXPECT_EQ(eq4106(300.0, 1.0, 1, bad, parts), 0.0);
        EXPECT_EQ(nerr(), 4);
    }
}

// The dispatcher picks the routine by equation number; 4100 and 4112 are evaluated by 4101
// after its report, the numbers 4102-4104 and 4107-4109 are refused with type 10.
TEST(ConductivityDispatcher, RoutesByEquationNumber) {
    load("C1 C3");
    const int c1 = point(4105, 1, LIQ, 1), c3 = point(4106, 1, LIQ, 2),
              poly = point(4101, 1, VAP, 2), st = point(4110, 1, VAP, 2),
              both = point(4111, 1, VAP, 2);
    double parts[3];
    struct Case { const char* what; int comp, pt; double d, expect; };
    const Case cases[] = {
        {"4105", 1, c1, 20.0, eq4105(150.0, 20.0, 1, c1, parts)},
        {"4106", 2, c3, 11.0, eq4106(250.0, 11.0, 2, c3, parts)},
        {"4110", 2, st, 11.0, eq4110(11.0, 2, st)},
        {"4111", 2, both, 1.0, eq4111(250.0, 1.0, 2, both)},
        {"4101", 2, poly, 1.0, eq4101(250.0, poly)},
    };
    for (const Case& c : cases) {
        reset();
        EXPECT_EQ(dispatch(c.what[3] == '5' ? 150.0 : 250.0, c.d, c.comp, c.pt), c.expect)
            << c.what;
        EXPECT_EQ(nerr(), 0) << c.what << errtext();
    }
    const int saved = cm.cm_eqno(poly);
    const double expect = eq4101(300.0, poly);
    for (int eq : {4100, 4112, 4102, 4103, 4104, 4107, 4108, 4109}) {
        SCOPED_TRACE(eq);
        cm.cm_eqno(poly) = eq;
        reset();
        const double v = dispatch(300.0, 0.0, 2, poly);
        if (eq == 4100 || eq == 4112) {
            EXPECT_EQ(v, expect);
            EXPECT_EQ(errtext(), "TC_Eq4101: Error in equation number for correlation");
        } else {
            EXPECT_EQ(v, 0.0);
            EXPECT_EQ(qx_errstat(), 10);
            EXPECT_EQ(errtext(),
                      cut("TC_ThermCond: Illegal value on equation number, called \"QX_init\"?"));
        }
        cm.cm_eqno(poly) = saved;
    }
    const int lo = 1, hi = 2;
    qx_lowhigh(&lo, &hi);
    std::vector<int> methsel(qx::MS_ROWS, c1);
    const double t = 300.0, p = 1e5, d = 1.0;
    double res[qx::NRES];
    reset();
    tc_thermcond(&t, &p, &d, res, methsel.data());
    EXPECT_EQ(res[0], 0.0);
    EXPECT_EQ(errtext(), cut("TC_ThermCond: The correlation is only valid for single components"));
    qx_lowhigh(&lo, &lo);
    methsel[2] = 0;
    reset();
    tc_thermcond(&t, &p, &d, res, methsel.data());
    EXPECT_EQ(res[0], 0.0);
    EXPECT_EQ(errtext(), cut("TC_ThermCond: Correlation data not available for this component"));
}

}  // namespace
