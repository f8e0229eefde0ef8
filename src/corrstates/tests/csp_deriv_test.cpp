// Corresponding states with shape factors: derivatives of the shape factors, the
// self-consistent pair shape factors and the temperature derivatives of f and h.
#include <gtest/gtest.h>

#include <functional>

#include "csp_fixture.h"

namespace {

using namespace csptest;
using qx::gd_gendat;
using qx::qx_basic;
using qx::qx_dshape;
using qx::qx_fh;
using qx::qx_flag;
using qx::qx_reduseed;

class CspDeriv : public ::testing::Test {
protected:
    void SetUp() override { qxtest::quiet(); }

    void volume(double t, double p, const Comp& z, int phase) {
        qx_reseterrstat();
        double v = 0.0;
        cs_vol(&v, &t, &p, z.data(), &phase, column(phase + 5));
        ASSERT_EQ(qx_flag.nerr, 0) << errtext();
    }

    // Central differences of the correlations at (tr, vr) for the entry's acentric factor
    // and critical compressibility, against the reference (component 1).
    struct Diff {
        double dthdt, dphdt, dthdv, dphdv;
    };
    static Diff correlation_differences(double tr, double vr, double w, double zc) {
        const double wr = gd_gendat.gd_acf(1), zcr = gd_gendat.gd_zc(1), h = 1e-6;
        auto th = [&](double x, double y) { return theta(&x, &y, &w, &wr); };
        auto ph = [&](double x, double y) { return phi(&x, &y, &w, &wr, &zc, &zcr); };
        return {(th(tr + h, vr) - th(tr - h, vr)) / (2 * h),
                (ph(tr + h, vr) - ph(tr - h, vr)) / (2 * h),
                (th(tr, vr + h) - th(tr, vr - h)) / (2 * h),
                (ph(tr, vr + h) - ph(tr, vr - h)) / (2 * h)};
    }
    static void expect_matches(const Diff& d, int i, int j) {
        EXPECT_NEAR(qx_dshape.dthdt(i, j), d.dthdt, 1e-8);
        EXPECT_NEAR(qx_dshape.dphdt(i, j), d.dphdt, 1e-8);
        EXPECT_NEAR(qx_dshape.dthdv(i, j), d.dthdv, 1e-8);
        EXPECT_NEAR(qx_dshape.dphdv(i, j), d.dphdv, 1e-8);
    }
};

// Component derivatives at reduced volumes strictly inside [0.5, 2] are the correlations'
// own partial derivatives (against central differences); on a bound the volume derivatives
// are damped by the range indicator, which is raised to -100 (a gas far outside the range
// ends with both volume derivatives 0).
TEST_F(CspDeriv, ComponentDerivatives) {
    start("C1 C3 NC4");
    const Comp z = comp({0.8, 0.15, 0.05});
    volume(250.0, 15.0e6, z, 2);
    cs_dshfas();
    int inside = 0;
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const double vr = qx_reduseed.vr(c, c);
        if (vr <= 0.5 || vr >= 2.0) continue;
        ++inside;
        expect_matches(correlation_differences(qx_reduseed.tr(c, c), vr, gd_gendat.gd_acf(c),
                                               gd_gendat.gd_zc(c)),
                       c, c);
    }
    EXPECT_GE(inside, 2);

    volume(300.0, 1.0e5, z, 2);
    for (int c = 1; c <= 3; ++c) ASSERT_LT(qx_reduseed.dvr(c, c), -100.0);
    cs_dshfas();
    for (int c = 2; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const Diff d = correlation_differences(qx_reduseed.tr(c, c), qx_reduseed.vr(c, c),
                                               gd_gendat.gd_acf(c), gd_gendat.gd_zc(c));
        EXPECT_EQ(qx_reduseed.dvr(c, c), -100.0);
        EXPECT_EQ(qx_dshape.dthdv(c, c), 0.0);
        EXPECT_EQ(qx_dshape.dphdv(c, c), 0.0);
        EXPECT_NEAR(qx_dshape.dthdt(c, c), d.dthdt, 1e-8);  // never damped
        EXPECT_NEAR(qx_dshape.dphdt(c, c), d.dphdt, 1e-8);
    }
}

// The damping factor 1/(1 - 2d + d^2 + d^4 + d^8) on a bound: 1 at d = 0, 1/2.31640625 at
// d = -0.5; a derivative below 1e-10 is cut to 0 on a bound, kept strictly inside.
TEST_F(CspDeriv, DampingOnTheBounds) {
    start("C1 C3");
    volume(250.0, 15.0e6, comp({0.5, 0.5}), 2);
    struct Case {
        const char* what;
        double vr, dvr, dw, factor;
        bool cut;
    };
    const Case cases[] = {
        {"upper bound, d = 0", 2.0, 0.0, 0.0, 1.0, false},
        {"lower bound, d = -0.5", 0.5, -0.5, 0.0, 1.0 / 2.31640625, false},
        {"lower bound, tiny", 0.5, 0.0, 1e-13, 1.0, true},
        {"inside, tiny", 1.0, 0.0, 1e-13, 1.0, false},
    };
    const double w3 = gd_gendat.gd_acf(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gd_gendat.gd_acf(2) = c.dw > 0.0 ? gd_gendat.gd_acf(1) + c.dw : w3;
        qx_reduseed.vr(2, 2) = c.vr;
        qx_reduseed.dvr(2, 2) = c.dvr;
        cs_dshfas();
        const Diff d = correlation_differences(qx_reduseed.tr(2, 2), c.vr, gd_gendat.gd_acf(2),
                                               gd_gendat.gd_zc(2));
        if (c.cut) {
            EXPECT_EQ(qx_dshape.dthdv(2, 2), 0.0);
            EXPECT_EQ(qx_dshape.dphdv(2, 2), 0.0);
        } else if (c.dw > 0.0) {
            EXPECT_NE(qx_dshape.dthdv(2, 2), 0.0);
            EXPECT_LT(std::fabs(qx_dshape.dthdv(2, 2)), 1e-11);
        } else {
            EXPECT_NEAR(qx_dshape.dthdv(2, 2), c.factor * d.dthdv, 1e-8);
            EXPECT_NEAR(qx_dshape.dphdv(2, 2), c.factor * d.dphdv, 1e-8);
        }
    }
}

// The reference alone has zero shape-factor derivatives and df/dT = dh/dT = 0, though the
// pair shape factors are still formed.
TEST_F(CspDeriv, ReferenceAloneHasZeroDerivatives) {
    start("C1 C2");
    const Comp z = comp({1.0, 0.0});
    volume(250.0, 5.0e6, z, 2);
    qx_fh.teta(1, 2) = SENTINEL;
    const double t = 250.0;
    double dhdt = SENTINEL, dfdt = SENTINEL;
    cs_dhfdt(z.data(), &t, &dhdt, &dfdt);
    EXPECT_EQ(dhdt, 0.0);
    EXPECT_EQ(dfdt, 0.0);
    EXPECT_EQ(qx_dshape.dthdt(1, 1), 0.0);
    EXPECT_EQ(qx_dshape.dphdt(1, 1), 0.0);
    EXPECT_EQ(qx_dshape.dthdv(1, 1), 0.0);
    EXPECT_EQ(qx_dshape.dphdv(1, 1), 0.0);
    EXPECT_NE(qx_fh.teta(1, 2), SENTINEL);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
}

// A pure component other than the reference: the direct form from its own shape-factor
// derivatives, without the mixing sums.
TEST_F(CspDeriv, PureComponentDirectForm) {
    start("C1 C2");
    const Comp z = comp({0.0, 1.0});
    const double t = 280.0;
    volume(t, 3.0e6, z, 2);
    qx::qx_sum.sumvp = qx::qx_sum.deno = SENTINEL;
    double dhdt = 0.0, dfdt = 0.0;
    cs_dhfdt(z.data(), &t, &dhdt, &dfdt);
    EXPECT_EQ(qx::qx_sum.sumvp, SENTINEL);
    EXPECT_EQ(qx::qx_sum.deno, SENTINEL);
    EXPECT_DOUBLE_EQ(dfdt, qx_dshape.dthdt(2, 2) / gd_gendat.gd_tc(1));
    EXPECT_DOUBLE_EQ(dhdt, qx_reduseed.tr(2, 2) * qx_fh.hab0(2, 2) * qx_dshape.dphdt(2, 2) /
                               (t * qx_fh.fi(2, 2)));
    EXPECT_NE(dfdt, 0.0);
}

// The pair shape factors settle at the fixed point of the correlations at the pair's own
// reduced state (mean Zc and acentric factor; reduced volume phi_ab V0/Vc of the
// reference), and their derivatives are the correlations' there (damped on a bound of
// the reduced volume); the pair factors are mirrored into the lower triangle.
TEST_F(CspDeriv, PairShapeFactorsAreSelfConsistent) {
    start("C1 C3 NC4");
    const Comp z = comp({0.7, 0.2, 0.1});
    const double t = 250.0;
    int inside = 0, bounded = 0;
    for (double p : {15.0e6, 6.0e6, 2.0e6}) {
        volume(t, p, z, 2);
        double dhdt = 0.0, dfdt = 0.0;
        cs_dhfdt(z.data(), &t, &dhdt, &dfdt);
        ASSERT_EQ(qx_flag.nerr, 0) << errtext();
        EXPECT_NE(dfdt, 0.0);
        EXPECT_NE(dhdt, 0.0);
        const double wr = gd_gendat.gd_acf(1), zcr = gd_gendat.gd_zc(1);
        const double tcr = gd_gendat.gd_tc(1), vc0 = R * zcr * tcr / gd_gendat.gd_pc(1);
        const double v0 = R * qx_basic.zfac0 * qx_basic.t0 / qx_basic.p0;
        for (int a = 1; a <= 2; ++a)
            for (int b = a + 1; b <= 3; ++b) {
                SCOPED_TRACE(std::to_string(p) + " pair " + std::to_string(a) + "," +
                             std::to_string(b));
                double wab = (gd_gendat.gd_acf(a) + gd_gendat.gd_acf(b)) / 2;
                double zcab = (gd_gendat.gd_zc(a) + gd_gendat.gd_zc(b)) / 2;
                double tr = qx_fh.teta(a, b) * qx_basic.t0 / tcr;
                double vr = std::min(std::max(qx_fh.fi(a, b) * v0 / vc0, 0.5), 2.0);
                EXPECT_NEAR(qx_reduseed.tr(a, b), tr, 1e-6 * tr);
                EXPECT_NEAR(theta(&tr, &vr, &wab, &wr), qx_fh.teta(a, b), 1e-7);
                EXPECT_NEAR(phi(&tr, &vr, &wab, &wr, &zcab, &zcr), qx_fh.fi(a, b), 1e-7);
                EXPECT_EQ(qx_fh.fab0(b, a), qx_fh.fab0(a, b));
                EXPECT_EQ(qx_fh.hab0(b, a), qx_fh.hab0(a, b));
                const Diff d = correlation_differences(qx_reduseed.tr(a, b),
                                                       qx_reduseed.vr(a, b), wab, zcab);
                if (qx_reduseed.vr(a, b) > 0.5 && qx_reduseed.vr(a, b) < 2.0) {
                    ++inside;
                    expect_matches(d, a, b);
                    continue;
                }
                // On a bound: the range indicator of the unbounded x (raised to -100), and
                // the volume derivatives damped by it.
                ++bounded;
                const double x = qx_fh.fi(a, b) * v0 / vc0;
                const double dvr = std::max(100.0 * (0.5 - x) * (x - 2.0), -100.0);
                EXPECT_NEAR(qx_reduseed.dvr(a, b), dvr, 1e-5 * std::max(1.0, std::fabs(dvr)));
                const double factor = 1.0 / (1.0 - 2 * dvr + std::pow(dvr, 2) + std::pow(dvr, 4) +
                                             std::pow(dvr, 8));
                const double dthdv = std::fabs(factor * d.dthdv) < 1e-10 ? 0.0 : factor * d.dthdv;
                EXPECT_NEAR(qx_dshape.dthdv(a, b), dthdv, 1e-4 * std::fabs(dthdv) + 1e-12);
                EXPECT_NEAR(qx_dshape.dthdt(a, b), d.dthdt, 1e-8);
            }
    }
    EXPECT_GE(inside, 1);
    EXPECT_GE(bounded, 1);
}

// df/dT and dh/dT follow the mixture factors along the isochore through the state (they
// are the derivatives at constant volume that the residual enthalpy needs): against central
// differences of f and h at the same molar volume, within the approximations of the
// mixing sums (a few per cent, self-measured; up to 11 % for the small dh/dT of a dense
// natural gas). In the dense methane-propane fluid, where the reduced volumes lie inside
// their range, the derivatives at constant pressure differ from these by far more (dh/dT
// even in sign).
TEST_F(CspDeriv, DerivativesFollowTheIsochore) {
    struct Case {
        const char* ids;
        Comp z;
        double t, p;
        int phase;
        double tol_f, tol_h;
    };
    const Comp gas = comp({0.85, 0.07, 0.03, 0.03, 0.02}), c1c3 = comp({0.5, 0.5});
    const Case cases[] = {
        {"C1 C2 C3 N2 CO2", gas, 280.0, 5.0e6, 2, 0.02, 0.06},
        {"C1 C2 C3 N2 CO2", gas, 250.0, 15.0e6, 2, 0.06, 0.2},
        {"C1 C2 C3 N2 CO2", gas, 350.0, 20.0e6, 2, 0.05, 0.03},
        {"C1 C2 C3 N2 CO2", gas, 150.0, 5.0e6, 1, 0.1, 0.05},
        {"C1 C3", c1c3, 300.0, 15.0e6, 2, 0.03, 0.08},
        {"C1 C3", c1c3, 350.0, 10.0e6, 2, 0.05, 0.05},
        {"C1 C3", c1c3, 400.0, 20.0e6, 2, 0.03, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ids) + " " + std::to_string(c.t));
        start(c.ids);
        const int* col = column(c.phase + 5);
        auto vol = [&](double t, double p) {
            double v = 0.0;
            cs_vol(&v, &t, &p, c.z.data(), &c.phase, col);
            return v;
        };
        const double v = vol(c.t, c.p);
        double dhdt = 0.0, dfdt = 0.0;
        cs_dhfdt(c.z.data(), &c.t, &dhdt, &dfdt);
        // f and h at t on the isochore: the pressure of volume v found by secant steps.
        auto factors_at = [&](double t) {
            double p0 = c.p, p1 = c.p * 1.001, v0 = vol(t, p0) - v;
            for (int it = 0; it < 40 && std::fabs(v0) > 1e-12 * v; ++it) {
                const double v1 = vol(t, p1) - v;
                const double p2 = p1 - v1 * (p1 - p0) / (v1 - v0);
                p0 = p1, v0 = v1, p1 = p2;
            }
            vol(t, p1);
            return std::array<double, 2>{qx_basic.fz0, qx_basic.hz0};
        };
        const double ht = 0.5;
        const auto up = factors_at(c.t + ht), down = factors_at(c.t - ht);
        EXPECT_LT(reldiff(dfdt, (up[0] - down[0]) / (2 * ht)), c.tol_f);
        EXPECT_LT(reldiff(dhdt, (up[1] - down[1]) / (2 * ht)), c.tol_h);
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    }
}

// A pair whose shape factors do not settle ends after 100 passes with error type 4.
TEST_F(CspDeriv, UnsettledPairIsReported) {
    start("C1 NC4");
    volume(250.0, 15.0e6, comp({0.5, 0.5}), 2);
    gd_gendat.gd_acf(2) = 8.0;
    qx_reseterrstat();
    cs_dshfam();
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(errtext(), "CS_Dshfam: Pair shape factors not settled in 100 passes");
}

// The derivative routines refuse to run without a conformal state or a loaded reference.
TEST_F(CspDeriv, RefusedWithoutState) {
    start("C1 C2");
    const Comp z = comp({0.5, 0.5});
    const double t = 250.0;
    double dhdt = SENTINEL, dfdt = SENTINEL;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"dhfdt", [&] { cs_dhfdt(z.data(), &t, &dhdt, &dfdt); },
         "CS_Dhfdt: No conformal state of a volume evaluation"},
        {"dshfam", [] { cs_dshfam(); }, "CS_Dshfam: No conformal state of a volume evaluation"},
        {"vdwsum", [&] { cs_vdwsum(z.data()); },
         "CS_Vdwsum: No conformal state of a volume evaluation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qx_basic = {};
        qx_reseterrstat();
        c.call();
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(errtext(), c.text);
    }
    EXPECT_EQ(dhdt, SENTINEL);
    volume(250.0, 5e6, z, 2);
    qx::qx_ms.ms_refcomp = 0;
    qx_reseterrstat();
    cs_dshfas();
    EXPECT_EQ(errtext(), "CS_Dshfas: Reference component not in the mixture");
}

}  // namespace
