// Tests of the surface tension by corresponding states (method 12) and its variant.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "transport_fixture.h"

namespace {

using namespace transporttest;

double surfcsp(double t, const Comp& z) { return st_surfcsp(&t, z.data()); }
double surfcsp_tcp(double t, const Comp& z) { return st_surfcsp_tcp(&t, z.data()); }

// The Brock-Bird rule with Miller's Q for one pure component from its databank constants.
double pure_brock_bird(int i, double t) {
    const auto& g = qx::gd_gendat;
    const double tbr = g.gd_tb(i) / g.gd_tc(i);
    const double q = 0.1196 * (1.0 + tbr * std::log(g.gd_pc(i) / 101325.0) / (1.0 - tbr)) - 0.279;
    return 1e-3 * std::pow(g.gd_pc(i) / 1e5, 2.0 / 3.0) * std::cbrt(g.gd_tc(i)) * q *
           std::pow(1.0 - t / g.gd_tc(i), 11.0 / 9.0);
}

// A pure component gives the closed form with its own constants, and the variant gives the
// same (volume fraction 1, no pressure correction); the values lie within the rule's usual
// few per cent below the published ones (Mulero, Cachadina and Parra, J. Phys. Chem. Ref.
// Data 41 (2012) 043105: propane 13.15, methane 13.25, nitrogen 8.87 mN/m).
TEST(SurfaceTension, PureComponentsFollowTheClosedForm) {
    load("C3 C1 N2");
    struct Case { const char* what; int i; double t, published; };
    const Case cases[] = {
        {"propane 250 K", 1, 250.0, 13.15e-3},
        {"methane 110 K", 2, 110.0, 13.25e-3},
        {"nitrogen 77.4 K", 3, 77.4, 8.87e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Comp z{};
        z[c.i - 1] = 1.0;
        reset();
        const double v = surfcsp(c.t, z);
        EXPECT_NEAR(v, pure_brock_bird(c.i, c.t), 1e-14);
        EXPECT_NEAR(surfcsp_tcp(c.t, z), v, 1e-15);
        EXPECT_NEAR(v, c.published, 0.07 * c.published);
        EXPECT_EQ(nerr(), 0) << errtext();
    }
}

// At and above the pseudo-critical temperature both rules report error type 1 with the
// temperature and the pseudo-critical temperature as parameters, and give 0.
TEST(SurfaceTension, AtThePseudoCriticalTemperatureReportsAndGivesZero) {
    load("C1 C3");
    const auto& g = qx::gd_gendat;
    const Comp z = comp({0.5, 0.5});
    const double tcm = 0.5 * (g.gd_tc(1) + g.gd_tc(2));
    using Fn = double (*)(double, const Comp&);
    struct Case { Fn f; const char* text; double t; };
    const Case cases[] = {
        {surfcsp, "ST_SurfCSP: Temperature above pseudo critical temperature", tcm},
        {surfcsp, "ST_SurfCSP: Temperature above pseudo critical temperature", tcm + 10.0},
        {surfcsp_tcp, "ST_SurfCSP_TCP: Temperature above pseudo critical temperature", 400.0},
    };
    int one = 1, zero = 0;
    for (const Case& c : cases) {
        reset();
        qx_print(&one);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.f(c.t, z), 0.0);
        const std::string out = testing::internal::GetCapturedStderr();
        qx_print(&zero);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(errtext(), cut(c.text));
        char param[80];
        std::snprintf(param, sizeof param, " Parameter            1  is :   %.14f", c.t);
        EXPECT_NE(out.find(param), std::string::npos) << out;
        EXPECT_NE(out.find(" Parameter            2  is :   "), std::string::npos) << out;
    }
    // Just below, a small positive value.
    reset();
    const double v = surfcsp(tcm - 0.01, z);
    EXPECT_GT(v, 0.0);
    EXPECT_LT(v, 1e-6);
    EXPECT_EQ(nerr(), 0);
}

// Only the active range counts, whatever the other mole fractions hold; by the main rule a
// mixture lies between its pure components.
TEST(SurfaceTension, ComponentsOutsideTheActiveRangeAreIgnored) {
    load("C1 C3 N2");
    const double t = 150.0;
    int two = 2, three = 3, one = 1;
    Comp pure3{};
    pure3[1] = 1.0;
    const Comp noisy = comp({0.6, 1.0, 0.4});
    qx_lowhigh(&two, &two);
    const double alone = surfcsp(t, pure3);
    EXPECT_EQ(surfcsp(t, noisy), alone);
    EXPECT_EQ(surfcsp_tcp(t, noisy), surfcsp_tcp(t, pure3));
    qx_lowhigh(&one, &two);
    const Comp mix = comp({0.5, 0.5, 0.0}), with_n2 = comp({0.5, 0.5, 0.7});
    EXPECT_EQ(surfcsp(t, with_n2), surfcsp(t, mix));
    EXPECT_EQ(surfcsp_tcp(t, with_n2), surfcsp_tcp(t, mix));
    Comp pure1{};
    pure1[0] = 1.0;
    const double s1 = surfcsp(t, pure1), s3 = surfcsp(t, pure3), sm = surfcsp(t, mix);
    EXPECT_LT(s1, sm);
    EXPECT_LT(sm, s3);
    qx_lowhigh(&one, &three);
    EXPECT_EQ(nerr(), 0) << errtext();
}

// In a mixture the variant weights Tc by critical volume and corrects the pseudo-critical
// pressure by (5.808 + 4.93 omega_m)(Tcm/Tcpp - 1): methane/propane 0.3/0.7 at 150 K gives
// Tcm = 339.20 K against Tcpp = 316.03 K and 0.0302994 N/m (evaluated step by step outside
// the library from the databank's Tc, Pc, Zc, omega and Tb), where the mole-fraction rule
// gives 0.0213170 N/m.
TEST(SurfaceTension, VariantWeightsByCriticalVolume) {
    load("C1 C3");
    const Comp z = comp({0.3, 0.7});
    EXPECT_NEAR(surfcsp_tcp(150.0, z), 0.030299370733477, 1e-14);
    EXPECT_NEAR(surfcsp(150.0, z), 0.021317013930874, 1e-14);
    EXPECT_EQ(nerr(), 0) << errtext();
}

// The variant needs the critical volume of every component that takes part: a component
// without a critical compressibility factor is refused there (type 1, 0) unless its mole
// fraction is 0; the main rule does not use it.
TEST(SurfaceTension, VariantRefusesComponentsWithoutCriticalVolume) {
    load("C3 ClF3Si");
    const double t = 200.0;
    const Comp mix = comp({0.5, 0.5}), c3 = comp({1.0, 0.0});
    reset();
    EXPECT_EQ(surfcsp_tcp(t, mix), 0.0);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(errtext(), cut("ST_SurfCSP_TCP: No critical compressibility factor for this component"));
    reset();
    EXPECT_NEAR(surfcsp_tcp(t, c3), surfcsp(t, c3), 1e-15);
    EXPECT_GT(surfcsp(t, mix), 0.0);
    EXPECT_EQ(nerr(), 0) << errtext();
}

// Through the property routine: method 12 as the TRAPP selection leaves it (and as the
// Python start-up selects it) gives the rule's value for either phase and any pressure;
// the rule's own report survives the routine.
TEST(SurfaceTension, PropertyRoutineServesMethod12) {
    load("C1 C3");
    int c1 = 1, status = 0;
    qx_inittrapp(&c1, &status);
    const Comp z = comp({0.3, 0.7});
    const double t = 200.0, p1 = 1e5, p2 = 3e6;
    const int liq = 1, vap = 2;
    const double expect = surfcsp(t, z);
    plant_error();
    EXPECT_EQ(qx_surftens(&t, &p1, z.data(), &liq), expect);
    EXPECT_EQ(nerr(), 0);
    EXPECT_EQ(qx_surftens(&t, &p2, z.data(), &vap), expect);
    const double hot = 400.0;
    EXPECT_EQ(qx_surftens(&hot, &p1, z.data(), &liq), 0.0);
    EXPECT_EQ(qx_errstat(), 1);

    const int nc = 2;
    const std::string ids = "C1 C3";
    double zp[2] = {0.3, 0.7}, st = -1.0;
    pyqxlib_init(&nc, ids.data(), static_cast<int>(ids.size()), zp);
    pyqx_surftens(&nc, &t, &p1, zp, &liq, &st);
    EXPECT_EQ(st, expect);
    EXPECT_EQ(qx_errstat(), 0);
}

}  // namespace
