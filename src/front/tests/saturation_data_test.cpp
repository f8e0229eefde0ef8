// Saturation pressures of pure fluids from the cubic equations against published
// reference values, and the Clausius-Clapeyron relation between the computed saturation
// curve and the computed heat of vaporisation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qxlib.h"
#include "testutil.h"

namespace {

// Saturation pressures of the NIST Chemistry WebBook fluid tables (reference equations of
// state: Setzmann-Wagner methane, Buecker-Wagner ethane and n-butane, Lemmon et al.
// propane, Span-Wagner CO2, Span et al. nitrogen), rounded to four digits. A two-parameter
// cubic with the Soave alpha function, and the Lee-Kesler equation, reproduce them to a
// few per cent between the triple and the critical point.
struct SatPoint {
    const char* id;
    double t, p_ref;  // K, Pa
};
const SatPoint kPoints[] = {
    {"C1", 150.0, 1.0405e6},  {"C2", 250.0, 1.3012e6}, {"C3", 300.0, 0.9977e6},
    {"NC4", 350.0, 0.9455e6}, {"CO2", 250.0, 1.7851e6}, {"N2", 100.0, 0.7790e6},
};

// Select method m for property numbers 1 to 7 of the loaded mixture.
void select_method(int m) {
    int set = 1, status = 0;
    for (int p = 1; p <= 7; ++p) qx_mixsel(&m, &set, &p, &status);
}

// The vapour is the pure fluid too: the start value of the solver when the check flag
// is 0 (as the Lee-Kesler set-up leaves it).
double saturation_pressure(double t) {
    std::vector<double> x(75, 0.0), y(75, 0.0);
    x[0] = 1.0;
    y[0] = 1.0;
    const double start = 1e5;
    return qx_bubp(&t, &start, x.data(), y.data());
}

TEST(SaturationData, EquationsOfStateAgainstReferenceValues) {
    qxtest::quiet();
    struct Method { int m; double tol; };
    for (Method meth : {Method{1, 0.035}, Method{2, 0.035}, Method{5, 0.03}, Method{24, 0.03}}) {
        for (const SatPoint& pt : kPoints) {
            qxtest::load(pt.id, 1);
            select_method(meth.m);
            if (meth.m == 24) lk_init();
            const double p = saturation_pressure(pt.t);
            EXPECT_EQ(qx_errstat(), 0) << pt.id << " method " << meth.m;
            EXPECT_NEAR(p / pt.p_ref, 1.0, meth.tol) << pt.id << " method " << meth.m
                                                     << " p = " << p;
        }
    }
}

// dp_sat/dT = (h_V - h_L) / (T (v_V - v_L)) along the computed curve of one model.
TEST(SaturationData, ClausiusClapeyronOfTheComputedCurve) {
    qxtest::quiet();
    qxtest::load("C3", 1);
    select_method(5);
    const double t = 280.0, dt = 0.01;
    const double p = saturation_pressure(t);
    const double dpdt = (saturation_pressure(t + dt) - saturation_pressure(t - dt)) / (2 * dt);
    std::vector<double> z(75, 0.0);
    z[0] = 1.0;
    const int liq = 1, vap = 2;
    const double dh = qx_enthalpy(&t, &p, z.data(), &vap) - qx_enthalpy(&t, &p, z.data(), &liq);
    const double dv = qx_specvolume(&t, &p, z.data(), &vap) - qx_specvolume(&t, &p, z.data(), &liq);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_NEAR(dpdt, dh / (t * dv), 1e-4 * dpdt);
    // The heat of vaporisation of propane at 280 K is about 16.3 MJ/kmol (reference
    // equation: 16.27); the cubic gives it to a few per cent.
    EXPECT_NEAR(dh, 16.27e6, 0.05 * 16.27e6);
}

}  // namespace
