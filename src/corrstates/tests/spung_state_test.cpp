// Tests of the SPUNG state: the reference fluid as its own state, every derivative of the
// Helmholtz function against central differences of F(T, V, n) assembled from the shape
// factors and the reference's own equation, the pressure at given volume, the floor of
// dP/dV, the reference-temperature warnings, what the cubic reference evaluation leaves of
// the caller's selections and errors, and the refused inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "spung_fixture.h"

namespace {

using namespace sptest;
using qx::qx_spungderiv;
using qx::qx_spungext;

// The reference's own compressibility factor at (t, p): its 32-term MBWR equation (codes
// 13-15) or the code's cubic on the pure fluid (16-18).
double reference_z(int code, double t, double p, int phase) {
    std::vector<double> r(qx::NRES, 0.0);
    const int zero = 0, c = refcomp();
    if (code <= 15) {
        mb_zfac(&t, &p, &c, &phase, r.data(), &zero, &zero, &qx::qx_ms.ms_methsel(2, phase + 5));
    } else {
        const auto col = cubic_column(cubic_of(code));
        Comp z{};
        z[c - 1] = 1.0;
        cb_zfac(&t, &p, z.data(), &phase, r.data(), &zero, &zero, &zero, col.data());
    }
    return r[0];
}

struct Point {
    const char* what;
    int phase;
    double t, p;
};
const Point kPureStates[] = {
    {"vapour", 2, 300.0, 1e6}, {"liquid", 1, 250.0, 3e6}, {"dense gas", 2, 400.0, 8e6}};

// The reference component alone with amount 1 (in a wider mixture, and with the active
// range narrowed to it): T0 = T, P0 = P and its own compressibility factor.
TEST(SpungState, ReferenceAloneIsItsOwnState) {
    for (int code = 13; code <= 18; ++code) {
        load("C1 C3", code);
        for (const Point& s : kPureStates) {
            for (bool narrowed : {false, true}) {
                SCOPED_TRACE(testing::Message() << "code " << code << " " << s.what
                                                << (narrowed ? " narrowed" : ""));
                int two = 2, one = 1;
                if (narrowed) qx_lowhigh(&two, &two);
                else qx_lowhigh(&one, &two);
                const Comp x = narrowed ? comp({0.7, 1.0}) : comp({0.0, 1.0});
                const auto res = zfac(s.t, s.p, x, s.phase, 0, 0, 0);
                ASSERT_EQ(nerr(), 0) << qxtest::error_text();
                EXPECT_NEAR(qx_spungext.sp_t0, s.t, 1e-12 * s.t);
                EXPECT_NEAR(qx_spungext.sp_p0, s.p, 1e-12 * s.p);
                const double zref = reference_z(code, s.t, s.p, s.phase);
                EXPECT_LT(rel(res[0], zref), 1e-11) << res[0] << " vs " << zref;
                EXPECT_EQ(qx::qx_flag.low, narrowed ? 2 : 1);
                EXPECT_EQ(qx::qx_flag.high, 2);
            }
        }
    }
}

// First derivatives of F at (t, v, x): the derivative block of the state at the pressure
// of that volume.
struct FirstDerivatives {
    double f_t, f_v;
    std::array<double, 3> f_i;
};
FirstDerivatives first_at(double t, double v, const Comp& x, int phase) {
    const double p = pressure(t, v, x, phase);
    zfac(t, p, x, phase, 0, 0, 0);
    EXPECT_LT(rel(qx_spungext.sp_v, v), 1e-9) << "the same root";
    const auto& d = qx_spungderiv;
    return {d.sp_f_t, d.sp_f_v, {d.sp_f_i(1), d.sp_f_i(2), d.sp_f_i(3)}};
}

// The state's F equals the assembly n f0(T n/f_n, V/h_n) at its volume; the first
// derivatives of F match central differences of that assembly in T, V and the amounts, and
// the second ones central differences of the first ones at neighbouring states of the same
// volume; the pressure derivatives match differences of the pressure at given volume, and
// the compressibility derivatives differences of Z. One code of each family, vapour and
// liquid, amounts that do not sum to 1.
TEST(SpungState, EveryDerivativeAgainstCentralDifferences) {
    struct Case {
        const char* what;
        int phase;
        double t, p;
        Comp x;
    };
    const Case cases[] = {
        {"vapour", 2, 280.0, 3e6, comp({0.8, 0.3, 0.2})},
        {"liquid", 1, 230.0, 4e6, comp({0.15, 0.25, 0.9})},
    };
    for (int code : {15, 16}) {
        load("C1 C2 C3", code);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << c.what);
            const auto res = zfac(c.t, c.p, c.x, c.phase);
            ASSERT_EQ(nerr(), 0) << qxtest::error_text();
            const auto k = qx_spungext;
            const auto d = qx_spungderiv;
            const double t = c.t, v = k.sp_v, n = k.sp_ntot;
            EXPECT_NEAR(n, 1.3, 1e-15);
            // The state against the assembly and its pressure.
            EXPECT_LT(rel(k.sp_f, helmholtz(code, t, v, c.x, c.phase)), 1e-10);
            EXPECT_LT(rel(pressure(t, v, c.x, c.phase), c.p), 1e-9);

            const double ht = 1e-4 * t, hv = 1e-5 * v, hn = 1e-5;
            auto shifted = [&](int i, double s) {
                Comp y = c.x;
                y[i - 1] += s;
                return y;
            };
            auto F = [&](double tt, double vv, const Comp& xx) {
                return helmholtz(code, tt, vv, xx, c.phase);
            };
            auto P = [&](double tt, double vv, const Comp& xx) {
                return pressure(tt, vv, xx, c.phase);
            };
            const auto tu = first_at(t + ht, v, c.x, c.phase), td = first_at(t - ht, v, c.x, c.phase);
            const auto vu = first_at(t, v + hv, c.x, c.phase), vd = first_at(t, v - hv, c.x, c.phase);
            EXPECT_LT(rel(d.sp_f_t, (F(t + ht, v, c.x) - F(t - ht, v, c.x)) / (2 * ht)), 1e-7);
            EXPECT_LT(rel(d.sp_f_v, (F(t, v + hv, c.x) - F(t, v - hv, c.x)) / (2 * hv)), 1e-7);
            EXPECT_LT(rel(d.sp_f_tt, (tu.f_t - td.f_t) / (2 * ht)), 1e-6);
            EXPECT_LT(rel(d.sp_f_vv, (vu.f_v - vd.f_v) / (2 * hv)), 1e-6);
            EXPECT_LT(rel(d.sp_f_vt, (tu.f_v - td.f_v) / (2 * ht)), 1e-6);
            EXPECT_LT(rel(d.sp_f_vt, (vu.f_t - vd.f_t) / (2 * hv)), 1e-6);
            EXPECT_LT(rel(d.sp_p_t, (P(t + ht, v, c.x) - P(t - ht, v, c.x)) / (2 * ht)), 1e-6);
            EXPECT_LT(rel(d.sp_p_v, (P(t, v + hv, c.x) - P(t, v - hv, c.x)) / (2 * hv)), 1e-6);
            // Z along T and P at constant amounts, along n_i at constant T and P.
            auto z_at = [&](double tt, double pp, const Comp& xx) {
                return zfac(tt, pp, xx, c.phase, 0, 0, 0)[0];
            };
            const double hp = 1e-5 * c.p;
            EXPECT_LT(rel(res[1], (z_at(t + ht, c.p, c.x) - z_at(t - ht, c.p, c.x)) / (2 * ht)),
                      1e-6);
            EXPECT_LT(rel(res[2], (z_at(t, c.p + hp, c.x) - z_at(t, c.p - hp, c.x)) / (2 * hp)),
                      1e-6);
            for (int i = 1; i <= 3; ++i) {
                SCOPED_TRACE(i);
                const Comp up = shifted(i, hn), dn = shifted(i, -hn);
                EXPECT_LT(rel(d.sp_f_i(i), (F(t, v, up) - F(t, v, dn)) / (2 * hn)), 1e-7);
                EXPECT_LT(rel(d.sp_f_it(i), (tu.f_i[i - 1] - td.f_i[i - 1]) / (2 * ht)), 1e-6);
                EXPECT_LT(rel(d.sp_f_iv(i), (vu.f_i[i - 1] - vd.f_i[i - 1]) / (2 * hv)), 1e-6);
                const auto nu = first_at(t, v, up, c.phase), nd = first_at(t, v, dn, c.phase);
                EXPECT_LT(rel(d.sp_f_it(i), (nu.f_t - nd.f_t) / (2 * hn)), 1e-6);
                EXPECT_LT(rel(d.sp_f_iv(i), (nu.f_v - nd.f_v) / (2 * hn)), 1e-6);
                for (int j = 1; j <= 3; ++j)
                    EXPECT_LT(rel(d.sp_f_ij(i, j), (nu.f_i[j - 1] - nd.f_i[j - 1]) / (2 * hn)), 1e-6)
                        << "j " << j;
                EXPECT_LT(rel(d.sp_p_i(i), (P(t, v, up) - P(t, v, dn)) / (2 * hn)), 1e-6);
                EXPECT_LT(rel(d.sp_v_i(i), -d.sp_p_i(i) / d.sp_p_v), 1e-15);
                const double dz = (z_at(t, c.p, up) - z_at(t, c.p, dn)) / (2 * hn);
                EXPECT_LT(rel(res[2 + i], dz, 1e-8), 1e-6);
            }
            EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        }
    }
}

// Codes 16-18 map the mixture onto the pure reference of the same cubic equation, which
// scales exactly: on the same binary constants their Z with its temperature, pressure and
// amount derivatives and their F are the cubic equation's own (SRK, the SRK variant,
// Peng-Robinson), liquid and vapour.
TEST(SpungState, CubicReferenceReproducesItsCubicEquation) {
    const Comp x = comp({0.5, 0.2, 0.2, 0.1});
    for (int code : {16, 17, 18}) {
        load("C1 C2 C3 CO2", code);
        auto& mm = qx::qx_mm;
        const int row = column(7)[0];
        mm.mm_methno(18) = cubic_of(code);  // the cubic on the SPUNG row's constants
        mm.mm_data(18) = mm.mm_data(row);
        mm.mm_ndata(18) = mm.mm_ndata(row);
        int cubic_col[qx::MS_ROWS] = {18};
        for (const Point& s : {Point{"vapour", 2, 280.0, 3e6}, Point{"liquid", 1, 220.0, 6e6}}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << s.what);
            const auto sp = zfac(s.t, s.p, x, s.phase);
            std::vector<double> cb(qx::NRES, SENTINEL);
            const int one = 1;
            cb_zfac(&s.t, &s.p, x.data(), &s.phase, cb.data(), &one, &one, &one, cubic_col);
            ASSERT_EQ(nerr(), 0) << qxtest::error_text();
            for (int k = 1; k <= 7; ++k) EXPECT_LT(rel(sp[k - 1], cb[k - 1]), 1e-9) << "slot " << k;
            EXPECT_LT(rel(qx_spungext.sp_f, qx::qx_cubicext.ff), 1e-9);
        }
    }
}

// The pressure at the volume of a compressibility evaluation gives its pressure back, for
// every code and both phases; through the front end (qx_press) with dp/dv and dp/dT
// against central differences, and equal to the derivative block's P_v and P_t (n = 1).
TEST(SpungPressure, RoundTripAndTheFrontEndsDerivatives) {
    const Comp x = comp({0.6, 0.25, 0.15});
    for (int code = 13; code <= 18; ++code) {
        load("C1 C2 C3", code);
        for (const Point& s : {Point{"vapour", 2, 300.0, 4e6}, Point{"liquid", 1, 200.0, 5e6}}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << s.what);
            zfac(s.t, s.p, x, s.phase, 0, 0, 0);
            ASSERT_EQ(nerr(), 0) << qxtest::error_text();
            const double v = qx_spungext.sp_v;
            const double pt = qx_spungderiv.sp_p_t, pv = qx_spungderiv.sp_p_v;
            EXPECT_LT(rel(pressure(s.t, v, x, s.phase), s.p), 1e-9);
            double p = 0, dpdv = 0, dpdt = 0;
            qx_press(x.data(), &s.t, &v, &p, &dpdv, &dpdt);
            EXPECT_LT(rel(p, s.p), 1e-9);
            EXPECT_LT(rel(dpdv, pv), 1e-8);
            EXPECT_LT(rel(dpdt, pt), 1e-8);
            auto pres = [&](double t, double vol) {
                double q = 0, a = 0, b = 0;
                qx_press(x.data(), &t, &vol, &q, &a, &b);
                return q;
            };
            const double hv = 1e-6 * v, ht = 1e-3;
            EXPECT_LT(rel(dpdv, (pres(s.t, v + hv) - pres(s.t, v - hv)) / (2 * hv)), 1e-6);
            EXPECT_LT(rel(dpdt, (pres(s.t + ht, v) - pres(s.t - ht, v)) / (2 * ht)), 1e-6);
            EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        }
    }
}

// sp_pressure returns the reference's Z0 at (T0, P0) in res(1), with its derivatives for
// codes 13-15 as asked; codes 16-18 set the caller's switches to 0. It keeps V, F, f0 and
// the derivative block of the latest compressibility evaluation.
TEST(SpungPressure, ReferenceResultsAndWhatItKeeps) {
    const Comp x = comp({0.7, 0.3});
    for (int code : {14, 17}) {
        SCOPED_TRACE(code);
        load("C1 C3", code);
        zfac(300.0, 2e6, x, 2);
        const auto k = qx_spungext;
        const auto d = qx_spungderiv;
        std::vector<double> res(qx::NRES, SENTINEL);
        const double t = 260.0, v = 0.8 * k.sp_v;
        double p = 0.0;
        int nt = 1, np = 1, nz = 1, phase = 2;
        sp_pressure(&v, &t, x.data(), &p, &phase, res.data(), &nt, &np, &nz, column(1));
        ASSERT_EQ(nerr(), 0) << qxtest::error_text();
        const double z0 = reference_z(code, qx_spungext.sp_t0, qx_spungext.sp_p0, 2);
        EXPECT_LT(rel(res[0], z0), 1e-9);
        if (code <= 15) {
            EXPECT_EQ(nt + np + nz, 3);
            EXPECT_NE(res[1], SENTINEL);
            EXPECT_NE(res[2], SENTINEL);
        } else {
            EXPECT_EQ(nt + np + nz, 0);
            EXPECT_EQ(res[1], SENTINEL);
        }
        EXPECT_EQ(qx_spungext.sp_v, k.sp_v);
        EXPECT_EQ(qx_spungext.sp_f, k.sp_f);
        EXPECT_EQ(qx_spungext.sp_f0, k.sp_f0);
        EXPECT_EQ(qx_spungderiv.sp_f_i(1), d.sp_f_i(1));
        EXPECT_EQ(qx_spungderiv.sp_p_v, d.sp_p_v);
        EXPECT_NE(qx_spungext.sp_t0, k.sp_t0);
    }
}

// A volume where the mixture is under tension (between the liquid root and the spinodal)
// gives a negative pressure with the reference's Z0 = P0 V0/(R T0) and no report, for the
// MBWR and the cubic reference.
TEST(SpungPressure, NegativePressureOfALiquidUnderTension) {
    const Comp x = comp({0.05, 0.95});
    for (int code : {15, 18}) {
        SCOPED_TRACE(code);
        load("C1 C3", code);
        zfac(200.0, 1e6, x, 1, 0, 0, 0);
        const double v = 1.03 * qx_spungext.sp_v;
        std::vector<double> res(qx::NRES, SENTINEL);
        double p = 0.0, t = 200.0;
        int nt = 0, np = 0, nz = 0, phase = 1;
        sp_pressure(&v, &t, x.data(), &p, &phase, res.data(), &nt, &np, &nz, column(1));
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        ASSERT_LT(p, 0.0);
        const auto& k = qx_spungext;
        EXPECT_LT(rel(res[0], k.sp_p0 * k.sp_v0 / (R * k.sp_t0)), 1e-14);
        EXPECT_LT(rel(p, k.sp_fn * k.sp_p0 / k.sp_hn), 1e-15);
    }
}

// A |dP/dV| below 1e-8 is replaced by +1e-8 whatever its sign; -2e-8 stays. The planted
// mixture volume sets P_v = -R T F_vv - n R T/V^2 to the value of each case.
TEST(SpungState, PressureVolumeDerivativeFloor) {
    load("C1 C3", 15);
    const Comp x = comp({0.7, 0.3});
    const double t = 300.0, p = 1e6;
    zfac(t, p, x, 2, 0, 0, 0);
    const double a = -R * t * qx_spungderiv.sp_f_vv;  // at this state, independent of V
    ASSERT_GT(a, 1e-6);
    const int phase = 2;
    for (const auto& [target, expected] : {std::pair{2e-9, 1e-8}, std::pair{-5e-9, 1e-8},
                                           std::pair{-2e-8, -2e-8}, std::pair{0.0, 1e-8}}) {
        SCOPED_TRACE(target);
        zfac(t, p, x, 2, 0, 0, 0);
        qx_spungext.sp_v = std::sqrt(qx_spungext.sp_ntot * R * t / (a - target));
        sp_deriv(&t, &p, x.data(), &phase, column(7));
        const double pv = qx_spungderiv.sp_p_v;
        if (expected == 1e-8) EXPECT_EQ(pv, 1e-8);
        else EXPECT_NEAR(pv, expected, 1e-11);
        EXPECT_EQ(qx_spungderiv.sp_v_i(1), -qx_spungderiv.sp_p_i(1) / pv);
    }
}

// With all switches 0 the evaluation still leaves the derivative block of its own state: an
// evaluation at B, then at A without switches, leaves what a fresh evaluation at A leaves.
TEST(SpungState, DerivativeBlockBelongsToTheLatestEvaluation) {
    load("C1 C2 C3", 18);
    const Comp xa = comp({0.6, 0.3, 0.1}), xb = comp({0.1, 0.2, 0.7});
    zfac(250.0, 3e6, xa, 2);
    const auto fresh = qx_spungderiv;
    zfac(220.0, 5e6, xb, 1);
    zfac(250.0, 3e6, xa, 2, 0, 0, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(qx_spungderiv.sp_f_i(i), fresh.sp_f_i(i));
        EXPECT_EQ(qx_spungderiv.sp_p_i(i), fresh.sp_p_i(i));
        EXPECT_EQ(qx_spungderiv.sp_f_ij(i, 2), fresh.sp_f_ij(i, 2));
    }
    EXPECT_EQ(qx_spungderiv.sp_p_v, fresh.sp_p_v);
    EXPECT_EQ(qx_spungderiv.sp_f_tt, fresh.sp_f_tt);
}

// Codes 16-18 evaluate the reference by the cubic without touching the caller's MethSel
// table or its error count, as a pure fluid also when its amount is 0 or it lies outside
// the active range.
TEST(SpungState, CubicReferenceKeepsSelectionsErrorsAndIsAlwaysPure) {
    for (int code : {16, 17, 18}) {
        SCOPED_TRACE(code);
        load("C1 C2 C3", code);
        // Another selection on property 2: SRK.
        int srk = 1, set = 1, prop = 2, status = 0;
        qx_mixsel(&srk, &set, &prop, &status);
        const auto table = qx::qx_ms;
        qx_reseterrstat();
        const std::string rout = "Test", msg = "planted";
        int type = 7;
        qx_error(&type, rout.data(), 4, msg.data(), 7);
        const double t = 260.0, p = 2e6;
        const auto res = zfac(t, p, comp({0.5, 0.5, 0.0}), 2);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 7);
        for (int k = 1; k <= qx::NPROP; ++k)
            for (int r = 1; r <= qx::MS_ROWS; ++r)
                EXPECT_EQ(qx::qx_ms.ms_methsel(r, k), table.ms_methsel(r, k)) << r << " " << k;
        // The pure reference at (T0, P0).
        const double z0 = reference_z(code, qx_spungext.sp_t0, qx_spungext.sp_p0, 2);
        EXPECT_LT(rel(res[0], z0), 1e-12);
        EXPECT_LT(rel(qx_spungext.sp_f0, qx::qx_cubicext.ff), 1e-15);
        // The reference outside the active range: the same.
        int one = 1, two = 2;
        qx_lowhigh(&one, &two);
        const auto res2 = zfac(t, p, comp({0.5, 0.5, 0.0}), 2);
        EXPECT_EQ(res2[0], res[0]);
        EXPECT_EQ(qx::qx_flag.low, 1);
        EXPECT_EQ(qx::qx_flag.high, 2);
    }
}

// The reference temperature below the lowest temperature of the reference equation is
// warned about on the screen at every print level (propane: 85.05 K) and the evaluation
// completes; at the limit itself nothing. A reference without a listed limit (oxygen) gets
// a note at print level 2 and above only.
TEST(SpungState, ReferenceTemperatureWarnings) {
    load("C3 O2", 15, REF_C3);
    const Comp x = comp({1.0, 0.0});
    auto screen = [&](double t, int level) {
        qx_print(&level);
        testing::internal::CaptureStdout();
        const auto res = zfac(t, 1e5, x, 1, 0, 0, 0);
        const std::string out = testing::internal::GetCapturedStdout();
        int zero = 0;
        qx_print(&zero);
        EXPECT_GT(res[0], 0.0);
        return out;
    };
    EXPECT_EQ(screen(80.0, 0), " WARNING - T0 IS OUT OF RANGE   T0=  80.00\n");
    EXPECT_EQ(screen(80.0, 1), " WARNING - T0 IS OUT OF RANGE   T0=  80.00\n");
    EXPECT_EQ(qx_spungext.sp_t0, 80.0);
    // A temperature whose T0 is the limit exactly.
    double t = 85.05;
    zfac(t, 1e5, x, 1, 0, 0, 0);
    for (int k = 0; k < 8 && qx_spungext.sp_t0 != 85.05; ++k) {
        t = std::nextafter(t, qx_spungext.sp_t0 < 85.05 ? 1e9 : 0.0);
        zfac(t, 1e5, x, 1, 0, 0, 0);
    }
    ASSERT_EQ(qx_spungext.sp_t0, 85.05);
    EXPECT_EQ(screen(t, 1), "");
    EXPECT_EQ(screen(std::nextafter(t, 0.0), 1).substr(0, 33), " WARNING - T0 IS OUT OF RANGE   T");

    select(15, REF_O2);
    const Comp o2 = comp({0.0, 1.0});
    for (int level : {1, 2}) {
        qx_print(&level);
        testing::internal::CaptureStdout();
        zfac(120.0, 1e5, o2, 2, 0, 0, 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, level == 1 ? "" : "WARNING - TEMPERATUR OUT OF RANGE CHECK IS NOT TAKEN\n");
    }
    int zero = 0;
    qx_print(&zero);
    EXPECT_EQ(nerr(), 0) << qxtest::error_text();
}

// The lowest reference temperature of each listed reference fluid: one part in 1e9 below it
// the warning appears, one part above it does not (the pure reference, T0 = T).
TEST(SpungState, ReferenceTemperatureLimitOfEachFluid) {
    const struct { const char* id; int eq; double limit; } fluids[] = {
        {"N2", 5202, 63.08},   {"C1", 5202, 91.47},   {"C2", 5202, 88.57},  {"C3", 5202, 85.05},
        {"NC4", 5202, 136.06}, {"IC4", 5202, 114.27}, {"NC5", 5201, 145.58}, {"R134a", 5202, 169.85}};
    for (const auto& f : fluids) {
        SCOPED_TRACE(f.id);
        qxtest::quiet();
        const std::string id = f.id;
        int n = 1, one = 1, code = 13, set = 1, status = 0, prop = 7;
        qx_init(id.data(), static_cast<int>(id.size()), &n);
        for (int k = 1; k <= 7; ++k) qx_mixsel(&code, &set, &k, &status);
        qx_refcomp(&one);
        int eq = f.eq, refset = id == "C1" ? 3 : 1;
        qx::qx_ms.ms_methsel(2, 7) = qx_corrpoint(&eq, &refset, &prop, &one, &status);
        ASSERT_GT(qx::qx_ms.ms_methsel(2, 7), 0);
        for (double factor : {1.0 - 1e-9, 1.0 + 1e-9}) {
            testing::internal::CaptureStdout();
            zfac(f.limit * factor, 1e5, comp({1.0}), 2, 0, 0, 0);
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(out.rfind(" WARNING - T0 IS OUT OF RANGE", 0) == 0, factor < 1.0) << out;
        }
    }
}

// Refused inputs: each is reported under its routine's name, res and the blocks are left
// as they were.
TEST(SpungState, RefusedInputs) {
    load("C1 C3 CO2", 15);
    const Comp x = comp({0.6, 0.4, 0.0});
    zfac(300.0, 1e6, x, 2);
    const auto kept = qx_spungext;
    auto& ms = qx::qx_ms;
    const int co2_point = [] {
        int eq = 5203, set = 1, prop = 7, c = 3, status = 0;
        return qx_corrpoint(&eq, &set, &prop, &c, &status);
    }();
    ASSERT_GT(co2_point, 0);
    const int c1_point = [] {  // methane's 32-term equation, as TRAPP selects it
        int eq = 5202, set = 1, prop = 7, c = 1, status = 0;
        return qx_corrpoint(&eq, &set, &prop, &c, &status);
    }();
    ASSERT_GT(c1_point, 0);
    struct Case {
        const char* what;
        std::function<void()> plant, undo;
        int phase, type;
        std::string text;
    };
    const int row = ms.ms_methsel(1, 7), point = ms.ms_methsel(2, 7);
    auto& mm = qx::qx_mm;
    const Case cases[] = {
        {"phase 0", [] {}, [] {}, 0, 1, "SP_Zfac: Parameter \"Phase\" have illegal value"},
        {"phase 3", [] {}, [] {}, 3, 1, "SP_Zfac: Parameter \"Phase\" have illegal value"},
        {"code 12", [&] { mm.mm_methno(row) = 12; }, [&] { mm.mm_methno(row) = 15; }, 2, 10,
         "SP_Zfac: Feil spesifisering av SP_CBno"},
        {"no method selected", [&] { ms.ms_methsel(1, 7) = 0; }, [&] { ms.ms_methsel(1, 7) = row; },
         2, 10, "SP_Zfac: Feil spesifisering av SP_CBno"},
        {"reference not loaded", [&] { ms.ms_refcomp = 0; }, [&] { ms.ms_refcomp = 2; }, 2, 1,
         "SP_Zfac: Reference component not in the mixture"},
        {"no reference correlation", [&] { ms.ms_methsel(2, 7) = 0; },
         [&] { ms.ms_methsel(2, 7) = point; }, 2, 1,
         "SP_Zfac: Error in equation number for correlation"},
        {"another fluid's correlation", [&] { ms.ms_methsel(2, 7) = c1_point; },
         [&] { ms.ms_methsel(2, 7) = point; }, 2, 1,
         "SP_Zfac: Correlation not of the reference component"},
        {"carbon-dioxide reference", [&] { ms.ms_refcomp = 3; ms.ms_methsel(2, 7) = co2_point; },
         [&] { ms.ms_refcomp = 2; ms.ms_methsel(2, 7) = point; }, 2, 1,
         "SP_Zfac: Error in equation number for correlation"},
        {"no cubic row", [&] { mm.mm_methno(row) = 18; for (int r = 1; r <= mm.mm_n; ++r) if (mm.mm_methno(r) == 5) mm.mm_methno(r) = 99; },
         [&] { mm.mm_methno(row) = 15; for (int r = 1; r <= mm.mm_n; ++r) if (mm.mm_methno(r) == 99) mm.mm_methno(r) = 5; },
         2, 1, "SP_Zfac: No pointer to method in MixMaster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        qx_reseterrstat();
        const auto res = zfac(250.0, 2e6, x, c.phase);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(qxtest::error_text(), c.text);
        EXPECT_EQ(res[0], SENTINEL);
        EXPECT_EQ(res[1], SENTINEL);
        EXPECT_EQ(qx_spungext.sp_t0, kept.sp_t0);
        EXPECT_EQ(qx_spungext.sp_v, kept.sp_v);
        // The same refusal from the pressure at given volume.
        qx_reseterrstat();
        std::vector<double> r(qx::NRES, SENTINEL);
        double p = -1.0, v = 1.0, t = 250.0;
        int nt = 0, np = 0, nz = 0, ph = c.phase;
        sp_pressure(&v, &t, x.data(), &p, &ph, r.data(), &nt, &np, &nz, column(7));
        EXPECT_EQ(qx_errstat(), c.type);
        std::string text = c.text;
        text.replace(0, 7, "SP_Pressure");
        EXPECT_EQ(qxtest::error_text(), text);
        EXPECT_EQ(p, -1.0);
        c.undo();
    }
    // The derivative routine: an illegal phase and code are reported, a state left by a
    // refused evaluation is not differentiated.
    qx_reseterrstat();
    const double t = 250.0, p = 2e6;
    int bad = 3;
    sp_deriv(&t, &p, x.data(), &bad, column(7));
    EXPECT_EQ(qxtest::error_text(), "SP_deriv: Parameter \"Phase\" have illegal value");
    mm.mm_methno(row) = 19;
    int vap = 2;
    sp_deriv(&t, &p, x.data(), &vap, column(7));
    EXPECT_EQ(qxtest::error_text(), "SP_Zfac: Feil spesifisering av SP_CBno");
    mm.mm_methno(row) = 15;
}

// A reference compressibility factor that is not positive (here the cubic reference of a
// liquid under tension, at a negative pressure) leaves no state to differentiate: error
// type 3, the value as the reference gave it, the requested derivative and composition
// entries 0, and a following derivative call changes nothing.
TEST(SpungState, NonPositiveReferenceZLeavesNoState) {
    load("C1 C3", 18);
    const Comp x = comp({0.5, 0.5});
    zfac(200.0, 2e6, x, 1);
    const auto kept = qx_spungderiv;
    qx_reseterrstat();
    const auto res = zfac(200.0, -5e6, x, 1);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(qx_errstat(), 3);
    EXPECT_EQ(qxtest::error_text(), "SP_Zfac: Reference compressibility factor not positive");
    EXPECT_LT(res[0], 0.0);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(res[k - 1], 0.0) << k;
    EXPECT_EQ(res[5], SENTINEL);
    const double t = 200.0, p = -5e6;
    const int phase = 1;
    sp_deriv(&t, &p, x.data(), &phase, column(6));
    EXPECT_EQ(qx_spungderiv.sp_p_v, kept.sp_p_v);
    EXPECT_EQ(qx_spungderiv.sp_f_i(1), kept.sp_f_i(1));
}

// A natural gas with propane as reference by its MBWR equation: its SPUNG density lies
// within a few per cent of the Peng-Robinson density in the gas phase, through the start-up
// preset and the front end (the cubic-reference codes are their cubic, see above).
TEST(SpungFrontEnd, NaturalGasDensityNearPengRobinson) {
    const std::string ids = "C1 C2 C3 NC4 NC5";
    const int nc = 5, reinit = 0, eq = 5202, set = 1;
    const std::string ref = "C3";
    auto density = [&](int method, double t, double p) {
        Comp z = comp({0.85, 0.07, 0.04, 0.025, 0.015});
        qxlib_init(ids.data(), static_cast<int>(ids.size()), &nc, z.data(), &method, &eq, &set,
                   ref.data(), static_cast<int>(ref.size()), &reinit);
        const int vap = 2;
        return qx_density(&t, &p, z.data(), &vap);
    };
    for (const auto& [t, p] : {std::pair{300.0, 5e6}, std::pair{250.0, 2e6}, std::pair{350.0, 10e6}}) {
        const double pr = density(5, t, p);
        for (int code = 13; code <= 15; ++code) {
            SCOPED_TRACE(testing::Message() << "code " << code << " T " << t << " p " << p);
            const double d = density(code, t, p);
            EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
            EXPECT_NEAR(d / pr, 1.0, 0.03) << d << " vs " << pr;
        }
    }
}

}  // namespace
