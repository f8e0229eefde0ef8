// Tests of the SPUNG transport entries: the thermal conductivity in the TRAPP form with the
// SPUNG shape factors (the reference alone against its own correlation and published
// values, a natural gas against TRAPP, the scaling by the total amount, the correction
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

// TRAPP around component c (its selection reports a reference that is not methane and goes
// on): columns 6-11 take TRAPP with c as its reference.
void trapp_around(int c) {
    int status = 0;
    qx_inittrapp(&c, &status);
    qx_reseterrstat();
}

// "C1 C2 C3" with SPUNG 15 around propane and TRAPP around propane too (its selection
// reports the reference that is not methane and goes on), so both models scale onto the
// propane correlations.
void load_both() {
    load("C1 C2 C3", 15);
    trapp_around(C3);
}

int point(int eq, int prop, int comp) {
    int set = 1, status = 0;
    return qx_corrpoint(&eq, &set, &prop, &comp, &status);
}

// A SPUNG and a TRAPP evaluation of the phase at (t, p) of the amounts x (z the mole
// fractions); returns the SPUNG molar density of the mole fractions.
double evaluate(double t, double p, const Comp& x, const Comp& z, int phase = 2) {
    const int zero = 0;
    std::vector<double> res(qx::NRES, 0.0);
    sp_zfac(&t, &p, x.data(), &phase, res.data(), &zero, &zero, &zero, column(1));
    const double zf = res[0];
    tr_zfac(&t, &p, z.data(), &phase, res.data(), &zero, &zero, &zero, column(phase + 5));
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
// it) counts its internal degrees of freedom once: the 4106 conductivity at (T, d) without
// the internal share of its dilute gas, (eta0/M)(Cp0 - 2.5 R)(G1 + G2 (eps/k)/T) with
// Younglove and Ely's G1 = 1.422605, G2 = -0.179749, eps/k = 358.9 K, plus the internal part
// lambda_0/1000 of the one component, lambda_0 = 5.52288 (Cp - 4.968) eta0/M/10 (Cp in
// cal/(mol K), eta0 the dilute viscosity of its 4006 row in micropoise).
TEST(SpungThermCond, ReferenceAloneCountsItsInternalEnergyOnce) {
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
        const double eta0 = parts[0], m = qx::gd_gendat.gd_mw(C3), cp = qx_cpid(&t, &c);
        const double own_internal = eta0 / m * (cp - 2.5 * R) * (1.422605 - 0.179749 * 358.9 / t);
        const double lambda0 = 5.52288 * (cp / 1000.0 / 4.1868 - 4.968) * eta0 * 1e7 / m / 10.0;
        qx_reseterrstat();
        EXPECT_LT(rel(conductivity(t, d, z, k), l4106 - own_internal + lambda0 / 1000.0), 1e-12);
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
    }
}

// Propane alone against its own correlation at the same state and against published
// conductivities: the dilute gas of K. N. Marsh, R. A. Perkins, M. L. V. Ramires, J. Chem.
// Eng. Data 47 (2002) 932 (18.49 mW/(m K) at 300 K), and the liquid of Younglove and Ely,
// J. Phys. Chem. Ref. Data 16 (1987) 577 (118.09 mW/(m K) at 250 K, 12.67 kmol/m3, from
// their correlation; transport_constants_SOURCES.md section 4.2). The dilute gas carries
// TRAPP's fixed Eucken factor 1.32 where propane's own is 1.208 at 300 K, on the internal
// two thirds of its conductivity: +6 % against 4106 (which lies 3 % below Marsh et al.).
TEST(SpungThermCond, PropaneAloneAgainstItsCorrelationAndPublishedValues) {
    struct Case {
        const char* what;
        double t, p;
        int phase;
        double published;           // W/(m K)
        double tol_4106, tol_pub;   // relative
    };
    const Case cases[] = {
        {"dilute gas 300 K, 0.1 MPa", 300.0, 1e5, 2, 18.49e-3, 0.07, 0.04},
        {"liquid 250 K, 2 MPa", 250.0, 2e6, 1, 118.09e-3, 0.02, 0.03},
    };
    load_both();
    int c3 = C3;
    qx_lowhigh(&c3, &c3);
    const Comp z = comp({0.0, 0.0, 1.0});
    const int k = point(4106, 11, C3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double d = evaluate(c.t, c.p, z, z, c.phase);
        const double lam = conductivity(c.t, d, z, k);
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        double parts[3];
        int comp3 = C3;
        const double l4106 = tc_eq4106(&c.t, &d, &comp3, &k, parts);
        EXPECT_NEAR(lam / l4106, 1.0, c.tol_4106) << lam;
        EXPECT_NEAR(lam / c.published, 1.0, c.tol_pub) << lam;
    }
}

// A natural gas (C1 C2 C3 NC4 NC5 0.70/0.12/0.08/0.06/0.04) around propane against the
// TRAPP conductivity around methane at the same temperature and pressure, each at its own
// density: two corresponding-states routes to one mixture agree within their spread.
TEST(SpungThermCond, NaturalGasAgreesWithTrapp) {
    struct Case {
        const char* what;
        double t, p;
        int phase;
    };
    const Case cases[] = {
        {"dilute gas 300 K, 0.1 MPa", 300.0, 1e5, 2},
        {"gas 300 K, 5 MPa", 300.0, 5e6, 2},
        {"dense gas 300 K, 15 MPa", 300.0, 15e6, 2},
        {"liquid 150 K, 5 MPa", 150.0, 5e6, 1},
    };
    load("C1 C2 C3 NC4 NC5", 15);
    const Comp z = comp({0.70, 0.12, 0.08, 0.06, 0.04});
    const int k = point(4106, 11, C3), zero = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trapp_around(1);
        std::vector<double> res(qx::NRES, 0.0);
        tr_zfac(&c.t, &c.p, z.data(), &c.phase, res.data(), &zero, &zero, &zero,
                column(c.phase + 5));
        const double dt = c.p / (R * res[0] * c.t);
        tr_dfxhx(&c.t, z.data());
        double trapp = 0.0;
        tr_thermcond(&c.t, &c.p, &dt, z.data(), &c.phase, &trapp, column(c.phase + 9));
        ASSERT_EQ(nerr(), 0) << qxtest::error_text();

        trapp_around(C3);
        const double d = evaluate(c.t, c.p, z, z, c.phase);
        const double lam = conductivity(c.t, d, z, k);
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        EXPECT_NEAR(lam / trapp, 1.0, 0.10) << lam << " against " << trapp;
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

// The conductivity takes the shape factors only for the mixture and amounts they were
// formed for: a later sp_nsum of other amounts (or of amounts that are no numbers) changes
// nothing; after a load of another mixture of as many components, with only its TRAPP
// evaluation made, or with a narrower active range, there are no shape factors (error type
// 12, res = 0) until a SPUNG evaluation of that mixture is made.
TEST(SpungThermCond, ShapeFactorsBelongToTheirMixtureAndAmounts) {
    load_both();
    const double t = 300.0, p = 1e6;
    const Comp z = comp({0.7, 0.2, 0.1});
    const int k = point(4106, 11, C3);
    const double d = evaluate(t, p, z, z);
    const double base = conductivity(t, d, z, k);
    ASSERT_EQ(nerr(), 0) << qxtest::error_text();
    for (const Comp& other : {comp({1.4, 0.4, 0.2}), comp({NAN, 0.2, 0.1})}) {
        sp_nsum(other.data());
        EXPECT_EQ(conductivity(t, d, z, k), base);
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
    }

    const auto no_shape_factors = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(conductivity(t, d, z, k), 0.0);
        EXPECT_EQ(qx_errstat(), 12);
        EXPECT_EQ(qxtest::error_text(),
                  "SP_ThermCond: No SPUNG evaluation to take the shape factors");
    };
    evaluate(t, p, z, z);
    load("C1 NC4 C3", 15);
    trapp_around(C3);
    const int zero = 0, vap = 2;
    std::vector<double> res(qx::NRES, 0.0);
    tr_zfac(&t, &p, z.data(), &vap, res.data(), &zero, &zero, &zero, column(vap + 5));
    tr_dfxhx(&t, z.data());
    no_shape_factors("another mixture of as many components");
    const double dn = evaluate(t, p, z, z);
    EXPECT_GT(conductivity(t, dn, z, k), 0.0);
    EXPECT_EQ(nerr(), 0) << qxtest::error_text();

    const int low = 2, high = 3;
    evaluate(t, p, z, z);
    qx_lowhigh(&low, &high);
    no_shape_factors("a narrower active range");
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
