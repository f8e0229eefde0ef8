// Tests of the SPUNG transport entries: the thermal conductivity in the TRAPP form with the
// SPUNG shape factors (the reference alone, the scaling by the total amount, the correction
// factor, components that contribute nothing, the refusals and the error count), and the
// viscosity entry that does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "spung_fixture.h"
#include "transport/trapp_inc.h"

namespace {

using namespace sptest;
using qx::qx_trapp;

constexpr int C3 = 3;  // position of propane, the reference of both models

// "C1 C2 C3" with SPUNG 15 around propane and TRAPP around propane too (its selection
// reports the reference that is not methane and goes on), so both models scale onto the
// propane correlations.
void load_both() {
    load("C1 C2 C3", 15);
    int c3 = C3, status = 0;
    qx_inittrapp(&c3, &status);
    qx_reseterrstat();
}

int point(int eq, int prop, int comp) {
    int set = 1, status = 0;
    return qx_corrpoint(&eq, &set, &prop, &comp, &status);
}

// A SPUNG and a TRAPP evaluation of the vapour at (t, p) of the amounts x (z the mole
// fractions); returns the SPUNG molar density of the mole fractions.
double evaluate(double t, double p, const Comp& x, const Comp& z) {
    const int vap = 2, zero = 0;
    std::vector<double> res(qx::NRES, 0.0);
    sp_zfac(&t, &p, x.data(), &vap, res.data(), &zero, &zero, &zero, column(1));
    const double zf = res[0];
    tr_zfac(&t, &p, z.data(), &vap, res.data(), &zero, &zero, &zero, column(7));
    tr_dfxhx(&t, z.data());
    return p / (R * zf * t);
}

double conductivity(double t, double d, const Comp& z, int refpoint) {
    int col[qx::MS_ROWS] = {0, refpoint};
    double res = -1.0, p = 0.0;
    const int vap = 2;
    sp_thermcond(&t, &p, &d, z.data(), &vap, &res, col);
    return res;
}

// Propane alone (both reference states are propane itself; the active range narrowed to
// it): the 4106 conductivity at (T, d) plus the internal part lambda_0/1000 of the one
// component, lambda_0 = 5.52288 (Cp - 4.968) eta0/M/10 with eta0 the dilute viscosity
// (micropoise) of its 4006 row.
TEST(SpungThermCond, ReferenceAloneIsItsCorrelationPlusItsInternalPart) {
    load_both();
    int c3 = C3;
    qx_lowhigh(&c3, &c3);
    const Comp z = comp({0.0, 0.0, 1.0});
    for (const auto& [t, p] : {std::pair{300.0, 1e5}, std::pair{330.0, 2e6}}) {
        SCOPED_TRACE(t);
        const double d = evaluate(t, p, z, z);
        EXPECT_NEAR(qx_trapp.tr_f(C3), 1.0, 1e-12);
        EXPECT_NEAR(qx_trapp.tr_dfxdt, 0.0, 1e-12);
        const int k = point(4106, 11, C3), kv = point(4006, 9, C3), c = C3;
        ASSERT_GT(k, 0);
        ASSERT_GT(kv, 0);
        double parts[3];
        const double l4106 = tc_eq4106(&t, &d, &c, &k, parts);
        const double zero = 0.0;
        dv_eq4006(&t, &zero, &zero, &c, &kv, parts);
        const double cp = qx_cpid(&t, &c) / 1000.0 / 4.1868;
        const double lambda0 = 5.52288 * (cp - 4.968) * parts[0] * 1e7 / qx::gd_gendat.gd_mw(C3) / 10.0;
        qx_reseterrstat();
        EXPECT_LT(rel(conductivity(t, d, z, k), l4106 + lambda0 / 1000.0), 1e-12);
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
    }
}

// With mole fractions (n = 1) f_x = f_n and h_x = h_n; amounts that sum to 2 double f_n and
// h_n and give the same conductivity. A positive df_x/dT counts as 0 in the correction
// factor (X = (Zc0/Zc_mix)^1.5); a negative one raises it. A component with z = 0 adds
// nothing, even with an internal part that is not finite; a component whose internal part
// is exactly 0 is skipped in the pair sums.
TEST(SpungThermCond, ScalingCorrectionAndComponentsThatAddNothing) {
    load_both();
    const double t = 280.0, p = 3e6;
    const Comp z = comp({0.7, 0.2, 0.1}), x2 = comp({1.4, 0.4, 0.2});
    const int k = point(4106, 11, C3);
    const double d = evaluate(t, p, z, z);
    const double base = conductivity(t, d, z, k);
    ASSERT_EQ(nerr(), 0) << qxtest::error_text();
    ASSERT_GT(base, 0.0);
    const double fn1 = qx::qx_spungext.sp_fn;
    evaluate(t, p, x2, z);
    EXPECT_LT(rel(qx::qx_spungext.sp_fn, 2.0 * fn1), 1e-13);
    EXPECT_LT(rel(conductivity(t, d, z, k), base), 1e-12);

    evaluate(t, p, z, z);
    const double dfxdt = qx_trapp.tr_dfxdt;
    qx_trapp.tr_dfxdt = 0.0;
    const double no_t = conductivity(t, d, z, k);
    qx_trapp.tr_dfxdt = 0.02;
    EXPECT_EQ(conductivity(t, d, z, k), no_t);
    qx_trapp.tr_dfxdt = -0.02;
    EXPECT_GT(conductivity(t, d, z, k), no_t);
    qx_trapp.tr_dfxdt = dfxdt;

    // Ethane at z = 0 with a shape factor that makes its internal part not finite.
    const Comp z0 = comp({0.8, 0.0, 0.2});
    const double d0 = evaluate(t, p, z0, z0);
    const double without = conductivity(t, d0, z0, k);
    qx_trapp.tr_f(2) = 0.0;
    EXPECT_EQ(conductivity(t, d0, z0, k), without);
    // Methane with an internal part of exactly 0 (an infinite size factor): finite.
    evaluate(t, p, z, z);
    qx_trapp.tr_h(1) = std::numeric_limits<double>::infinity();
    const double skipped = conductivity(t, d, z, k);
    EXPECT_TRUE(std::isfinite(skipped));
    EXPECT_LT(skipped, base);
}

// Refusals (res = 0, error type 1 or 12 with its text) and the error count: cleared on
// entry, while the reports made during the call (a correlation's temperature range) stay
// counted after the ideal-gas heat capacities.
TEST(SpungThermCond, RefusalsAndTheErrorCount) {
    load_both();
    const double t = 300.0, p = 1e6;
    const Comp z = comp({0.7, 0.2, 0.1});
    const int k = point(4106, 11, C3);
    const double d = evaluate(t, p, z, z);
    auto& ms = qx::qx_ms;
    struct Case {
        const char* what;
        int point, refcomp;
        int type;
        const char* text;
    } cases[] = {
        {"no correlation", 0, C3, 1, "SP_ThermCond: Correlation data not available for this compon"},
        {"not a loaded row", 99, C3, 1, "SP_ThermCond: Correlation data not available for this compon"},
        {"reference not loaded", k, 0, 1, "SP_ThermCond: Reference component not in the mixture"},
        {"methane's row, no 4006 row", point(4105, 11, 1), 1, 1,
         "SP_ThermCond: Correlation data not available for this compon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms.tr_refcomp = c.refcomp;
        qx_reseterrstat();
        EXPECT_EQ(conductivity(t, d, z, c.point), 0.0);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(qxtest::error_text(), c.text);
        ms.tr_refcomp = C3;
    }
    // A planted error is gone after a clean call.
    int type = 7;
    qx_error(&type, "Test", 4, "planted", 7);
    conductivity(t, d, z, k);
    EXPECT_EQ(nerr(), 0) << qxtest::error_text();
    // Above the range of the propane correlations the range reports stay counted.
    const double hot = 900.0;
    const double dh = evaluate(hot, p, z, z);
    qx_reseterrstat();
    EXPECT_GT(conductivity(hot, dh, z, k), 0.0);
    EXPECT_GE(nerr(), 1);
    EXPECT_EQ(qx::qx_flag.errcode(1), 1);
}

// The viscosity entry changes nothing it is given.
TEST(SpungDynVisc, HasNoEffect) {
    load_both();
    const double t = 300.0, p = 1e6, d = 0.5;
    const Comp z = comp({0.7, 0.2, 0.1});
    double res = -7.0;
    int col[qx::MS_ROWS] = {1, 2};
    const int phase = 2;
    sp_dynvisc(&t, &p, &d, z.data(), &phase, &res, col);
    EXPECT_EQ(res, -7.0);
    EXPECT_EQ(nerr(), 0);
}

}  // namespace
