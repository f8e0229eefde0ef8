// Tests of the SPUNG code table, the cubic mixing parameters of mixture and reference, and
// the two shape factors. The mixing parameters are checked against the cubic family's own
// mixing rule on the same binary constants, the energy factor against its defining
// equation f_n a0(T0) = a_n/h_n, and their derivatives against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "spung_fixture.h"

namespace {

using namespace sptest;
using qx::qx_spungext;

// Codes 13-18 carry the constants of the cubic family (Omega-A, Omega-B, Zc from the
// critical conditions of each equation, the alpha-slope coefficients, the attraction
// denominator (v - m1 b)(v - m2 b)); every other code is "NOT IMPL" with zeros.
TEST(SpungCodeTable, CubicConstantsOfEachCode) {
    const auto& k = qx_spungext;
    const auto& c = qx::qx_cubicext;
    int hs = 0;
    cb_init(&hs);  // the cubic family's constants from its critical conditions
    const struct { int code; const char* name; int cubic; } rows[] = {
        {13, "SP_SRK", 1}, {14, "SP_GSRK", 2}, {15, "SP_PR", 5},
        {16, "SP_SRKr", 1}, {17, "SP_GSRKr", 2}, {18, "SP_PRr", 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(std::string(k.sp_cubicname(r.code).trimmed()), r.name);
        EXPECT_NEAR(k.sp_omegaa(r.code), c.omegaa(r.cubic), 1e-13);
        EXPECT_NEAR(k.sp_omegab(r.code), c.omegab(r.cubic), 1e-13);
        EXPECT_NEAR(k.sp_zc(r.code), c.zcrit(r.cubic), 1e-13);
        EXPECT_EQ(k.sp_lambda(r.code), c.alfa(r.cubic));
        EXPECT_EQ(k.sp_beta(r.code), c.beta(r.cubic));
        EXPECT_EQ(k.sp_gamma(r.code), c.gamma(r.cubic));
        // The same denominator: {delta1, delta2} = {-m1, -m2} (to the 10 digits stored for
        // Peng-Robinson, 1 +- sqrt(2)).
        const double d1 = k.sp_delta1(r.code), d2 = k.sp_delta2(r.code);
        EXPECT_NEAR(d1 + d2, -(c.m1(r.cubic) + c.m2(r.cubic)), 1e-9);
        EXPECT_NEAR(d1 * d2, c.m1(r.cubic) * c.m2(r.cubic), 2e-9);
    }
    // The SRK critical compressibility as stored, not exactly 1/3.
    EXPECT_EQ(k.sp_zc(13), 0.33333333333332843);
    EXPECT_EQ(k.sp_zc(18), 0.30740130869870363);
    for (int code : {1, 12, 19, 20}) {
        EXPECT_EQ(std::string(k.sp_cubicname(code).trimmed()), "NOT IMPL");
        EXPECT_EQ(k.sp_omegaa(code), 0.0);
        EXPECT_EQ(k.sp_delta2(code), 0.0);
    }
}

// With mole fractions the SPUNG mixing parameters are the cubic family's one-fluid a and b
// with all their derivatives, on the same binary constants (the cubic row is pointed at the
// SPUNG row's constants).
TEST(SpungMixing, EqualsTheCubicMixingRuleOnTheSameBinaryConstants) {
    for (int code : {13, 14, 15}) {
        SCOPED_TRACE(code);
        load("C1 C2 C3 CO2", code);
        const int* col = column(1);
        const int row = col[0];
        ASSERT_GT(qx::qx_mm.mm_ndata(row), 0);
        // MixMaster row 18 (empty in the databank) as a cubic row on the SPUNG constants.
        auto& mm = qx::qx_mm;
        mm.mm_methno(18) = cubic_of(code);
        mm.mm_data(18) = mm.mm_data(row);
        mm.mm_ndata(18) = mm.mm_ndata(row);
        int cubic_col[qx::MS_ROWS] = {18};
        const Comp x = comp({0.55, 0.2, 0.15, 0.1});
        const double t = 260.0, p = 3e6;
        cb_mix(&t, &p, x.data(), cubic_col);
        sp_amix(&t, &p, x.data(), col);
        sp_bmix(&t, &p, x.data(), col);
        ASSERT_EQ(nerr(), 0);
        const auto& s = qx_spungext;
        const auto& c = qx::qx_cubicext;
        EXPECT_LT(rel(s.sp_an, c.suma), 1e-13);
        EXPECT_LT(rel(s.sp_an_t, c.at), 1e-12);
        EXPECT_LT(rel(s.sp_an_tt, c.att), 1e-11);
        EXPECT_LT(rel(s.sp_bn, c.sumb), 1e-14);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_LT(rel(s.sp_an_i(i), c.ai(i)), 1e-13) << i;
            EXPECT_LT(rel(s.sp_an_it(i), c.ait(i)), 1e-12) << i;
            EXPECT_LT(rel(s.sp_bn_i(i), c.bi(i)), 1e-14) << i;
            for (int j = 1; j <= 4; ++j) EXPECT_LT(rel(s.sp_an_ij(i, j), c.aij(i, j)), 1e-13);
        }
        // The reference (propane, position 3): ac0, m0, b0 of its own parameters.
        EXPECT_EQ(refcomp(), 3);
        const double tc = qx::gd_gendat.gd_tc(3), pc = qx::gd_gendat.gd_pc(3);
        EXPECT_LT(rel(s.sp_b0, R * s.sp_omegab(code) * tc / pc), 1e-15);
        EXPECT_LT(rel(s.sp_ac0, s.sp_omegaa(code) * R * R * tc * tc / pc), 1e-15);
    }
}

// Amounts summing to 2 double b_n and quadruple a_n; h_n doubles, and T0 = T n/f_n stays
// that of the mole fractions. a_n_ij does not depend on the amounts, a_n_i does.
TEST(SpungMixing, TotalParametersScaleWithTheAmount) {
    load("C1 C2 C3", 15);
    const Comp x = comp({0.6, 0.25, 0.15}), x2 = comp({1.2, 0.5, 0.3});
    const double t = 240.0;
    const Shape s1 = shape(t, x);
    const auto k1 = qx_spungext;
    const Shape s2 = shape(t, x2);
    const auto& k2 = qx_spungext;
    EXPECT_DOUBLE_EQ(s2.n, 2.0);
    EXPECT_LT(rel(k2.sp_bn, 2.0 * k1.sp_bn), 1e-15);
    EXPECT_LT(rel(k2.sp_an, 4.0 * k1.sp_an), 1e-15);
    EXPECT_LT(rel(s2.hn, 2.0 * s1.hn), 1e-15);
    EXPECT_LT(rel(t * s2.n / s2.fn, t * s1.n / s1.fn), 1e-14);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_LT(rel(k2.sp_an_i(i), 2.0 * k1.sp_an_i(i)), 1e-15);
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(k2.sp_an_ij(i, j), k1.sp_an_ij(i, j));
    }
}

// The energy factor meets its definition f_n a0(T0) = a_n/h_n at T0 = T n/f_n, a0 the
// reference's cubic attraction; the reference fluid alone has h_n = f_n = 1 at every
// temperature.
TEST(SpungShapeFactors, EnergyFactorMeetsItsDefinitionAndTheReferenceIsItsOwnState) {
    for (int code : {13, 14, 15, 16, 17, 18}) {
        SCOPED_TRACE(code);
        load("C1 C2 C3 N2", code);
        for (double t : {120.0, 250.0, 400.0, 700.0}) {
            const Comp x = comp({0.7, 0.1, 0.05, 0.15});
            const Shape s = shape(t, x);
            const auto& k = qx_spungext;
            const double t0 = t * s.n / s.fn;
            const double tc0 = qx::gd_gendat.gd_tc(3);
            const double a0 = k.sp_ac0 * std::pow(1.0 + k.sp_m0 * (1.0 - std::sqrt(t0 / tc0)), 2);
            EXPECT_LT(rel(s.fn * a0, k.sp_an / k.sp_hn), 1e-13) << t;
            EXPECT_LT(rel(k.sp_eee * k.sp_eee, s.fn), 1e-15);

            const Shape r = shape(t, comp({0.0, 0.0, 1.0, 0.0}));
            EXPECT_NEAR(r.hn, 1.0, 1e-15) << t;
            EXPECT_NEAR(r.fn, 1.0, 1e-14) << t;
        }
    }
    // Only the reference active (low = high), amount 1: the same.
    load("C1 C2 C3", 15);
    int three = 3;
    qx_lowhigh(&three, &three);
    const Shape r = shape(300.0, comp({0.4, 0.4, 1.0}));
    EXPECT_NEAR(r.hn, 1.0, 1e-15);
    EXPECT_NEAR(r.fn, 1.0, 1e-14);
}

// A binary constant enters a_n and every derivative, both off-diagonal entries of a_n_ij
// included; constants of another kind or with a component outside the active range change
// nothing.
TEST(SpungMixing, BinaryConstantsByKindAndActiveRange) {
    load("C1 C2 C3", 13);
    const int* col = column(1);
    const int row = col[0];
    auto& md = qx::qx_md;
    const int first = qx::qx_mm.mm_data(row), last = first + qx::qx_mm.mm_ndata(row) - 1;
    int c1c2 = 0;  // the C1/C2 record of the row
    for (int e = first; e <= last; ++e)
        if ((md.md_i(e) == 1 && md.md_j(e) == 2) || (md.md_i(e) == 2 && md.md_j(e) == 1)) c1c2 = e;
    ASSERT_GT(c1c2, 0);
    // Every other record of the slice out of the way: kind 3.
    for (int e = first; e <= last; ++e)
        if (e != c1c2) md.md_set(e) = 3;
    const Comp x = comp({0.5, 0.3, 0.2});
    const double t = 250.0, p = 1e6;
    auto mixed = [&] {
        sp_amix(&t, &p, x.data(), col);
        return qx_spungext;
    };
    md.md_const(c1c2) = 0.0;
    const auto ideal = mixed();
    md.md_const(c1c2) = 0.1;
    const auto with_k = mixed();
    const double a12 = std::sqrt(with_k.sp_an_ij(1, 1) * with_k.sp_an_ij(2, 2)) / 2.0;
    EXPECT_LT(rel(ideal.sp_an - with_k.sp_an, 2.0 * x[0] * x[1] * 0.1 * a12), 1e-12);
    EXPECT_LT(rel(with_k.sp_an_ij(1, 2), 2.0 * a12 * 0.9), 1e-14);
    EXPECT_EQ(with_k.sp_an_ij(1, 2), with_k.sp_an_ij(2, 1));
    EXPECT_EQ(with_k.sp_an_ij(1, 3), ideal.sp_an_ij(1, 3));
    EXPECT_NE(with_k.sp_an_t, ideal.sp_an_t);
    EXPECT_NE(with_k.sp_an_tt, ideal.sp_an_tt);
    for (int i : {1, 2}) {
        EXPECT_NE(with_k.sp_an_i(i), ideal.sp_an_i(i));
        EXPECT_NE(with_k.sp_an_it(i), ideal.sp_an_it(i));
    }
    EXPECT_EQ(with_k.sp_an_i(3), ideal.sp_an_i(3));
    // Another kind, or C1 outside the active range: as without the constant.
    md.md_set(c1c2) = 2;
    EXPECT_EQ(mixed().sp_an, ideal.sp_an);
    md.md_set(c1c2) = 1;
    int two = 2, three = 3;
    qx_lowhigh(&two, &three);
    const double an_23 = mixed().sp_an;
    md.md_const(c1c2) = 0.0;
    EXPECT_EQ(mixed().sp_an, an_23);
}

// Temperature and amount derivatives of the mixing parameters and of f_n, h_n against
// central differences; the second derivatives of f_n against differences of its first
// derivatives, which the derivative routine forms at each neighbouring state.
TEST(SpungShapeFactors, DerivativesAgainstCentralDifferences) {
    load("C1 C2 C3", 15);
    const Comp x = comp({0.5, 0.3, 0.2});
    const double t = 230.0, p = 4e6;
    struct FnDerivatives {
        double fn_t;
        double fn_i[3];
    };
    // The f_n derivatives of a state at (tt, xx).
    auto state = [&](double tt, const Comp& xx) {
        zfac(tt, p, xx, 2, 0, 0, 0);
        const auto& d = qx::qx_spungderiv;
        return FnDerivatives{d.sp_fn_t, {d.sp_fn_i(1), d.sp_fn_i(2), d.sp_fn_i(3)}};
    };
    state(t, x);
    ASSERT_EQ(nerr(), 0);
    const auto d = qx::qx_spungderiv;
    const auto k = qx_spungext;
    const double ht = 1e-4 * t, hn = 1e-5;
    auto shifted = [&](int j, double s) {
        Comp y = x;
        y[j - 1] += s;
        return y;
    };
    auto at_t = [&](double tt) { shape(tt, x); return qx_spungext; };
    auto at_n = [&](int j, double s) { shape(t, shifted(j, s)); return qx_spungext; };
    const auto up = at_t(t + ht), dn = at_t(t - ht);
    EXPECT_LT(rel(k.sp_an_t, (up.sp_an - dn.sp_an) / (2 * ht)), 1e-8);
    EXPECT_LT(rel(k.sp_an_tt, (up.sp_an_t - dn.sp_an_t) / (2 * ht)), 1e-7);
    EXPECT_LT(rel(d.sp_fn_t, (up.sp_fn - dn.sp_fn) / (2 * ht)), 1e-7);
    const auto su = state(t + ht, x), sd = state(t - ht, x);
    EXPECT_LT(rel(d.sp_fn_tt, (su.fn_t - sd.fn_t) / (2 * ht)), 1e-6);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(rel(k.sp_an_it(i), (up.sp_an_i(i) - dn.sp_an_i(i)) / (2 * ht)), 1e-8);
        const auto ui = at_n(i, hn), di = at_n(i, -hn);
        EXPECT_LT(rel(k.sp_an_i(i), (ui.sp_an - di.sp_an) / (2 * hn)), 1e-9);
        EXPECT_LT(rel(k.sp_bn_i(i), (ui.sp_bn - di.sp_bn) / (2 * hn)), 1e-9);
        EXPECT_LT(rel(d.sp_hn_i(i), (ui.sp_hn - di.sp_hn) / (2 * hn)), 1e-9);
        EXPECT_LT(rel(d.sp_fn_i(i), (ui.sp_fn - di.sp_fn) / (2 * hn)), 1e-8);
        EXPECT_LT(rel(d.sp_fn_it(i), (su.fn_i[i - 1] - sd.fn_i[i - 1]) / (2 * ht)), 1e-6);
        const auto nu = state(t, shifted(i, hn)), nd = state(t, shifted(i, -hn));
        EXPECT_LT(rel(d.sp_fn_it(i), (nu.fn_t - nd.fn_t) / (2 * hn)), 1e-6);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_LT(rel(k.sp_an_ij(i, j), (ui.sp_an_i(j) - di.sp_an_i(j)) / (2 * hn)), 1e-9);
            EXPECT_LT(rel(d.sp_fn_ij(i, j), (nu.fn_i[j - 1] - nd.fn_i[j - 1]) / (2 * hn)), 1e-6)
                << "j " << j;
        }
    }
}

// Refused inputs: a code outside 13..18 (12, 19, an empty MethSel entry) is error type 10
// from each mixing routine and leaves the block as it was; a reference component that is
// not loaded is error type 1; all amounts 0 give b_n = 0, reported as "less than zero".
TEST(SpungMixing, RefusalsLeaveTheBlockAndZeroAmountsAreReported) {
    load("C1 C3", 15);
    const Comp x = comp({0.5, 0.5});
    const double t = 250.0, p = 1e6;
    const int* col = column(1);
    sp_bmix(&t, &p, x.data(), col);
    sp_amix(&t, &p, x.data(), col);
    const auto before = qx_spungext;
    const int row = col[0];
    auto& mm = qx::qx_mm;
    for (int entry : {-1, 0, 1}) {  // -1: code 12, 0: code 19, 1: an empty MethSel entry
        SCOPED_TRACE(entry);
        int bad[qx::MS_ROWS] = {row};
        if (entry == 1) bad[0] = 0;
        else mm.mm_methno(row) = entry < 0 ? 12 : 19;
        qx_reseterrstat();
        const double t2 = 400.0;
        sp_bmix(&t2, &p, x.data(), bad);
        sp_amix(&t2, &p, x.data(), bad);
        EXPECT_EQ(nerr(), 2);
        EXPECT_EQ(qx::qx_flag.errcode(1), 10);
        EXPECT_EQ(qx::qx_flag.errcode(2), 10);
        EXPECT_EQ(qxtest::error_text(), "SP_Amix: Illegal cubic EOS, \"Code\" have not a legal value");
        EXPECT_EQ(qx_spungext.sp_an, before.sp_an);
        EXPECT_EQ(qx_spungext.sp_bn, before.sp_bn);
        EXPECT_EQ(qx_spungext.sp_ac0, before.sp_ac0);
        mm.mm_methno(row) = 15;
    }
    qx_reseterrstat();
    qx::qx_ms.ms_refcomp = 0;
    sp_bmix(&t, &p, x.data(), col);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qxtest::error_text(), "SP_Bmix: Reference component not in the mixture");
    qx::qx_ms.ms_refcomp = 2;

    qx_reseterrstat();
    const Comp none{};
    sp_bmix(&t, &p, none.data(), col);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(qx_errstat(), 10);
    EXPECT_EQ(qxtest::error_text(), "CB_mix: \"SP_bn\" less than zero, negative composition?");
    EXPECT_EQ(qx_spungext.sp_bn, 0.0);
}

}  // namespace
