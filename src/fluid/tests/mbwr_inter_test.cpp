// Tests of method 20, a single fluid by its MBWR correlation: the refusals of every entry,
// the pseudo-critical constants, the packing of the result arrays by the mixture's
// component count, K = 1 at saturation, and the method selected through the front end
// giving density, enthalpy, entropy, K-values and the saturation temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "mbwr_fixture.h"

namespace {

using namespace mbtest;

using Comp = std::array<double, qx::MAXNC>;
using Kvl = std::array<double, qx::NKVL>;

// Method 20 for property numbers 1 to 7 with correlation eq, set for component c, and the
// active range c..c.
void select_mbwr(int eq, int set, int c) {
    const int method = 20, one = 1;
    for (int k = 1; k <= 7; ++k) {
        int status = 0;
        qx_mixsel(&method, &one, &k, &status);
        ASSERT_EQ(status, 0);
        qx_corrsel(&eq, &set, &k, &c, &status);
        ASSERT_EQ(status, 0) << "correlation " << eq << " for property " << k;
    }
    qx_lowhigh(&c, &c);
    qx_reseterrstat();
}

const int* column(int prop) { return qx::qx_ms.ms_methsel.col(prop); }

using StdEntry = void (*)(const double*, const double*, const double*, const int*, double*,
                          const int*, const int*, const int*, const int*);

Res call_mi(StdEntry f, double t, double p, int ph, int prop, int nt = 1, int np = 1,
            int nz = 1) {
    Res r;
    r.fill(SENTINEL);
    const Comp z{};
    f(&t, &p, z.data(), &ph, r.data(), &nt, &np, &nz, column(prop));
    return r;
}

Kvl kvalue(double t, double p, int nt = 1, int np = 1, int nx = 1, int ny = 1) {
    Kvl r;
    r.fill(SENTINEL);
    const Comp x{}, y{};
    mi_kvalue(&t, &p, x.data(), y.data(), r.data(), &nt, &np, &nx, &ny, column(1));
    return r;
}

// Every entry refuses an active range of two components, and a component without a
// correlation in its column, writing nothing.
TEST(MbwrMethod, RefusalsOfEveryEntry) {
    struct Row {
        const char* what;
        int low, high;
        const char* text;
    } rows[] = {
        {"two active components", 1, 2, "The MBWR equation is only valid for single components"},
        {"no correlation for the component", 2, 2,
         "MBWR equation data not available for this component"},
    };
    double a[5];
    const Comp z{};
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"MI_Zfac", [] { call_mi(mi_zfac, 200.0, 1e6, 2, 7); }},
        {"MI_Enthalpy", [] { call_mi(mi_enthalpy, 200.0, 1e6, 2, 3); }},
        {"MI_Entropy", [] { call_mi(mi_entropy, 200.0, 1e6, 2, 5); }},
        {"MI_Gres", [] { call_mi(mi_gres, 200.0, 1e6, 2, 1); }},
        {"MI_Kvalue", [] { kvalue(200.0, 1e6); }},
        {"MI_Pseudo", [&] { mi_pseudo(z.data(), &a[0], &a[1], &a[2], &a[3], &a[4], column(1)); }},
    };
    for (const Row& r : rows) {
        load("C1 C2");
        select_mbwr(5202, 1, 1);
        for (int k = 1; k <= 7; ++k) qx::qx_ms.ms_methsel(2 + 2, k) = 0;  // none for C2
        qx_lowhigh(&r.low, &r.high);
        for (const auto& [name, call] : entries) {
            SCOPED_TRACE(std::string(r.what) + ", " + name);
            qx_reseterrstat();
            std::fill(a, a + 5, SENTINEL);
            call();
            EXPECT_EQ(qx::qx_flag.nerr, 1);
            EXPECT_EQ(qx::qx_flag.errcode(1), 1);
            EXPECT_EQ(qxtest::error_text(), (std::string(name) + ": " + r.text).substr(0, 60));
        }
        // Nothing written.
        for (double v : a) ASSERT_EQ(v, SENTINEL);
        for (double v : call_mi(mi_zfac, 200.0, 1e6, 2, 7)) ASSERT_EQ(v, SENTINEL);
        for (double v : call_mi(mi_gres, 200.0, 1e6, 2, 1)) ASSERT_EQ(v, SENTINEL);
        for (double v : kvalue(200.0, 1e6)) ASSERT_EQ(v, SENTINEL);
    }
}

TEST(MbwrMethod, PseudoCriticalConstantsOfMethane) {
    load("C1");
    select_mbwr(5202, 1, 1);
    double tpc = 0, ppc = 0, acf = 0, zpc = 0, vpc = 0;
    const Comp z{};
    mi_pseudo(z.data(), &tpc, &ppc, &acf, &zpc, &vpc, column(1));
    EXPECT_EQ(tpc, 190.555);
    EXPECT_EQ(ppc, 4598837.0);
    EXPECT_EQ(acf, qx::gd_gendat.gd_acf(1));
    EXPECT_EQ(zpc, 0.283742);
    EXPECT_NEAR(vpc, 0.0977511, 1e-7);
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// The fluid at position 2 of three: its slots are counted with the mixture's count 3.
TEST(MbwrMethod, SlotsOfTheSecondOfThreeComponents) {
    load("N2 C1 C3");
    select_mbwr(5202, 1, 2);
    const double t = 150.0, p = 0.8e6;  // both roots exist, the vapour is stable
    const Res z = call_mi(mi_zfac, t, p, 1, 6, 1, 1, 1);
    const Res direct = call(mb_zfac, t, p, 2, 1, point(5202, 1, 2));
    for (int j = 0; j < 3; ++j) EXPECT_EQ(z[j], direct[j]);
    EXPECT_EQ(z[3 + 2 - 1], z[0]);  // res(3 + low)
    EXPECT_EQ(z[3], SENTINEL);
    EXPECT_EQ(z[5], SENTINEL);
    const Kvl k = kvalue(t, p);
    const int nc = 3, c = 2;
    std::vector<int> written = {c, nc + c, 2 * nc + c, (c + 2) * nc + c, (nc + c + 2) * nc + c};
    EXPECT_EQ(written, (std::vector<int>{2, 5, 8, 14, 23}));
    EXPECT_GT(k[2 - 1], 1.1);
    EXPECT_EQ(k[14 - 1], std::log(k[2 - 1]));
    EXPECT_EQ(k[23 - 1], std::log(k[2 - 1]));
    for (int i = 1; i <= qx::NKVL; ++i) {
        if (std::find(written.begin(), written.end(), i) != written.end()) continue;
        ASSERT_EQ(k[i - 1], SENTINEL) << "slot " << i;
    }
    // Switches at 0 write K alone, and the composition slot of a single phase stays.
    const Kvl k0 = kvalue(t, p, 0, 0, 0, 0);
    for (int i = 1; i <= qx::NKVL; ++i) {
        if (i == c) continue;
        ASSERT_EQ(k0[i - 1], SENTINEL) << "slot " << i;
    }
    EXPECT_EQ(call_mi(mi_gres, t, p, 2, 1, 0, 0, 0)[3 + c - 1], SENTINEL);
    // The derivatives of ln K against differences.
    auto lnk = [&](double tt, double pp) { return std::log(kvalue(tt, pp, 0, 0, 0, 0)[1]); };
    EXPECT_NEAR(k[5 - 1], (lnk(t + 0.01, p) - lnk(t - 0.01, p)) / 0.02, 1e-6 * std::fabs(k[4]));
    EXPECT_NEAR(k[8 - 1], (lnk(t, p + 100.0) - lnk(t, p - 100.0)) / 200.0,
                1e-6 * std::fabs(k[7]));
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// The saturation pressure of the equation: equal residual Gibbs energy of both roots.
double saturation_pressure(double t, double p) {
    for (int it = 0; it < 40; ++it) {
        const Res gl = call_mi(mi_gres, t, p, 1, 1, 0, 1, 0);
        const Res gv = call_mi(mi_gres, t, p, 2, 1, 0, 1, 0);
        const double zl = 1.0 + gl[2] * p / (R * t), zv = 1.0 + gv[2] * p / (R * t);
        const double step = (gl[0] - gv[0]) / (R * t) / (zl - zv);
        p *= std::exp(-step);
        if (std::fabs(step) < 1e-13) break;
    }
    return p;
}

TEST(MbwrMethod, KIsOneAtTheSaturationPressure) {
    struct Row {
        const char* ids;
        int c, eq;
        double t, p0;
    } rows[] = {
        {"C1", 1, 5202, 120.0, 0.19e6},
        {"N2 C3", 2, 5201, 300.0, 1.0e6},
        {"CO2", 1, 5203, 250.0, 1.8e6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ids);
        load(r.ids);
        select_mbwr(r.eq, 1, r.c);
        const double ps = saturation_pressure(r.t, r.p0);
        const Kvl k = kvalue(r.t, ps);
        const int nc = qx::gd_gendat.gd_nc;
        EXPECT_NEAR(k[r.c - 1], 1.0, 1e-10);
        EXPECT_NEAR(k[(r.c + 2) * nc + r.c - 1], 0.0, 1e-10);
        EXPECT_NEAR(k[(nc + r.c + 2) * nc + r.c - 1], 0.0, 1e-10);
        // Above it the liquid is the stable phase (K < 1), below it the vapour.
        EXPECT_LT(kvalue(r.t, 1.05 * ps)[r.c - 1], 1.0);
        EXPECT_GT(kvalue(r.t, 0.95 * ps)[r.c - 1], 1.0);
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }
}

// A caller selects method 20 and a correlation through the front end and gets density,
// enthalpy, entropy and K-values of the fluid, and its saturation temperature as the
// bubble point, checked against published values of the saturated fluid.
TEST(MbwrMethod, SelectedThroughTheFrontEnd) {
    struct Row {
        const char* ids;
        int c, eq, set;
        double t, psat;            // a saturation state of the fluid
        double rho_liquid, dhvap;  // published kmol/m3, J/kmol
        const char* source;
    } rows[] = {
        // 111.667 K, 101325 Pa: 422.36 kg/m3 and 510.83 kJ/kg (M = 16.043).
        {"C1", 1, 5202, 1, 111.667, 101325.0, 26.327, 8.1952e6, "Setzmann, Wagner 1991"},
        {"C3 C1", 2, 5201, 1, 111.667, 101325.0, 26.327, 8.1952e6, "Setzmann, Wagner 1991"},
        // 273.15 K, 3.4851 MPa: 927.43 kg/m3 and 230.89 kJ/kg (M = 44.01).
        {"CO2", 1, 5203, 1, 273.15, 3.4851e6, 21.073, 10.162e6, "Span, Wagner 1996"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.ids) + " " + std::to_string(r.eq) + ", " + r.source);
        load(r.ids);
        select_mbwr(r.eq, r.set, r.c);
        Comp z{};
        z[r.c - 1] = 1.0;
        const double t = r.t, p = r.psat;
        const int liquid = 1, vapour = 2;
        const double rho_l = qx_density(&t, &p, z.data(), &liquid);
        const double rho_v = qx_density(&t, &p, z.data(), &vapour);
        const double h_l = qx_enthalpy(&t, &p, z.data(), &liquid);
        const double h_v = qx_enthalpy(&t, &p, z.data(), &vapour);
        const double s_l = qx_entropy(&t, &p, z.data(), &liquid);
        const double s_v = qx_entropy(&t, &p, z.data(), &vapour);
        ASSERT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        EXPECT_NEAR(rho_l / r.rho_liquid, 1.0, 0.005);
        EXPECT_LT(rho_v, 0.2 * rho_l);
        EXPECT_NEAR((h_v - h_l) / r.dhvap, 1.0, 0.01);
        // At saturation the entropy of vaporisation is the enthalpy over T (the ideal-gas
        // parts cancel), as far as the published pressure is the equation's own.
        EXPECT_NEAR((s_v - s_l) * t / (h_v - h_l), 1.0, 0.01);
        // The K-value through the front end is the model's.
        Kvl k;
        k.fill(SENTINEL);
        int trivial = -1;
        const int one = 1;
        qx_kvl(&t, &p, z.data(), z.data(), k.data(), &trivial, &one, &one, &one, &one);
        EXPECT_EQ(qx::qx_flag.nerr, 0);
        EXPECT_EQ(k[r.c - 1], kvalue(t, p)[r.c - 1]);
        EXPECT_NEAR(k[r.c - 1], 1.0, 0.02);
        // The bubble temperature of the pure liquid at the published pressure is the
        // saturation temperature.
        Comp x = z, y{};
        const double t0 = 0.9 * t;
        const double tb = qx_bubt(&t0, &p, x.data(), y.data());
        EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        EXPECT_NEAR(tb, t, 0.1);
    }
}

// Carbon dioxide by its own equation down to the triple point: the bubble pressure at
// given temperature and the bubble temperature at given pressure of the pure liquid
// against Span and Wagner 1996, and the saturated liquid density there.
TEST(MbwrMethod, CarbonDioxideSaturationDownToTheTriplePoint) {
    struct Row {
        double t, psat, rho_liquid;  // K, Pa, kmol/m3 (1178.46, 1166.14, 1147.8 kg/m3)
    } rows[] = {{216.592, 0.51795e6, 26.777},
                {220.0, 0.59913e6, 26.497},
                {225.0, 0.73490e6, 26.080}};
    load("CO2");
    select_mbwr(5203, 1, 1);
    const Comp z{1.0};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        Comp x = z, y{};
        double p = 0.0;
        const double w = 0.0;
        qx_budep(&r.t, &p, x.data(), y.data(), z.data(), &w);
        EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        EXPECT_NEAR(p / r.psat, 1.0, 0.005);
        const int liquid = 1;
        EXPECT_NEAR(qx_density(&r.t, &r.psat, z.data(), &liquid) / r.rho_liquid, 1.0, 0.005);
        EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        x = z;
        y = {};
        const double t0 = 0.9 * r.t;
        const double tb = qx_bubt(&t0, &r.psat, x.data(), y.data());
        EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
        EXPECT_NEAR(tb, r.t, 0.1);
    }
}

}  // namespace
