// Tests of the Lee-Kesler mixture model (method 24): set-up and binary factors, the
// pseudo-critical mixing rules, the blend of the two reference fluids, residual Gibbs
// energy and fugacity coefficients against thermodynamic identities, K-values, the
// failure paths and the route through the property front end.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "corrstates/leekessler_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "lktest.h"
#include "testutil.h"

namespace {

constexpr double R = qx::R_GAS;    // of the residual properties, as the front end's
constexpr double R_VC = qx::R_LK;  // of the critical volumes
constexpr double OMEGA_REF = 0.3978;
constexpr double SENTINEL = -123456.75;
const int LIQ = 1, VAP = 2, ZERO = 0, ONE = 1, MODE1 = 1;

using lktest::comp;
using lktest::Comp;
using lktest::count_ids;
using lktest::load_lk;

class LkMix : public ::testing::Test {
protected:
    void SetUp() override {
        qxtest::quiet();
        qx::qx_cinclude2.lk_binset = 0;  // the load value
    }
};

struct Pseudo {
    double tc, pc, w, zc, vc;
};
Pseudo lk_pc(const Comp& z) {
    Pseudo r{};
    lk_pseudo(z.data(), &r.tc, &r.pc, &r.w, &r.zc, &r.vc);
    return r;
}

// Value and both derivatives of a mixture entry.
using Entry = void (*)(const double*, const double*, const double*, const int*, double*,
                       const int*, const int*, const int*, const int*);
std::array<double, 3> entry3(Entry f, double t, double p, const Comp& z, int phase,
                             int mode = 1) {
    std::array<double, 3> r{};
    f(&t, &p, z.data(), &phase, r.data(), &ONE, &ONE, &ZERO, &mode);
    return r;
}

std::vector<double> fug(double t, double p, const Comp& z, int phase, int mode = 1) {
    std::vector<double> r(qx::NFUG, SENTINEL);
    lk_fugacity(&t, &p, z.data(), &phase, r.data(), &ZERO, &ZERO, &ZERO, &mode);
    return r;
}

double gres_rt(double t, double p, const Comp& z, int phase) {
    std::array<double, qx::NRES> r{};
    lk_gres(&t, &p, z.data(), &phase, r.data(), &ZERO, &ZERO, &ZERO, &MODE1);
    return r[0] / (R * t);
}

// The set-up: binary factors of the chosen kind, pair critical volumes and temperatures.
// k_ij of kind 2 are the T_cij factors of Ploecker, Knapp and Prausnitz (1978); kind 1 is
// the reference set (C1/C3 1.1156).
TEST_F(LkMix, SetUpAndBinaryFactors) {
    int check = 1;
    qx_setcheckflag(&check);
    load_lk("N2 C1 C3 HE");  // N2 first: the databank stores its pairs as C1/N2, C3/N2
    EXPECT_EQ(qx::qx_flag.check, 0);
    const auto& b = qx::qx_cinclude2;
    const auto& g = qx::gd_gendat;
    EXPECT_EQ(b.nkomp, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(qx::qx_lk1.vcrij(i, i), R_VC * g.gd_zc(i) * g.gd_tc(i) / g.gd_pc(i), 1e-14);
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(qx::qx_cinclude.kbinij(i, j), 1.0);
            EXPECT_NEAR(qx::qx_lk1.tcrij(i, j), std::sqrt(g.gd_tc(i) * g.gd_tc(j)), 1e-12);
            EXPECT_EQ(qx::qx_lk1.vcrij(i, j), qx::qx_lk1.vcrij(j, i));
        }
    }
    const double vc1 = qx::qx_lk1.vcrij(1, 1), vc2 = qx::qx_lk1.vcrij(2, 2);
    EXPECT_NEAR(qx::qx_lk1.vcrij(1, 2),
                std::pow(0.5 * (std::cbrt(vc1) + std::cbrt(vc2)), 3.0), 1e-14);

    // A kind the databank row does not hold leaves the choice; kind 2 takes effect at the
    // next selection of method 24.
    const int four = 4, two = 2, lk = 24, opt = 2;
    lk_setbinset(&four);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qxtest::error_text(), "LK_SetBinSet: BinSet not available, unchanged");
    EXPECT_EQ(b.lk_binset, 0);
    qx_reseterrstat();
    lk_setbinset(&two);
    EXPECT_EQ(qx::qx_flag.nerr, 0);
    EXPECT_EQ(b.lk_binset, 2);
    EXPECT_EQ(qx::qx_cinclude.kbinij(2, 3), 1.0);
    qx_method(&opt, &lk);
    const auto& k = qx::qx_cinclude.kbinij;
    EXPECT_EQ(k(2, 3), 1.113);  // C1/C3
    EXPECT_EQ(k(3, 2), 1.113);
    EXPECT_EQ(k(2, 1), 0.977);  // C1/N2
    EXPECT_EQ(k(1, 2), 0.977);
    EXPECT_EQ(k(3, 1), 1.177);  // C3/N2
    EXPECT_EQ(k(2, 4), 1.0);    // no constant for C1/HE
    EXPECT_NEAR(qx::qx_lk1.tcrij(2, 3), 1.113 * std::sqrt(g.gd_tc(2) * g.gd_tc(3)), 1e-12);
    const int one = 1;
    lk_setbinset(&one);
    qx_method(&opt, &lk);
    EXPECT_NEAR(k(2, 3), 1.1156, 1e-6);
    // The choice outlives the mixture.
    load_lk("C1 C3");
    EXPECT_EQ(b.lk_binset, 1);
    EXPECT_NEAR(qx::qx_cinclude.kbinij(1, 2), 1.1156, 1e-6);
}

// Mixtures the model cannot hold: more than 20 components, a component without critical
// volume (Zc = 0 in the component table), and a mixture loaded after the set-up. The
// set-up reports, the check flag is 0 all the same, and every entry then reports and
// leaves its outputs as they were.
TEST_F(LkMix, MixturesTheModelCannotHold) {
    // (Identifiers are read from the first 80 characters of the list.)
    const std::string ids21 =
        "C1 C2 C3 NC4 IC4 NC5 IC5 NC6 NC7 NC8 NC9 NC10 N2 CO2 H2S H2O O2 A2 HE NE XE";
    struct Case {
        const char* what;
        std::string ids, reload, text;
    } cases[] = {
        {"21 components", ids21, "",
         std::string("LK_Init:  You can only use  20 componnets, but have  21 componets. "
                     "Increase MaxKomp in leekessler_inc")
             .substr(0, 60)},
        {"Zc = 0", "C1 ClF3Si", "", "LK_Init: No critical volume for ClF3Si: Zc, Tc or Pc is 0"},
        {"mixture loaded after the set-up", "C1 C3", "C1 NC4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int check = 1;
        qx_setcheckflag(&check);
        qxtest::load(c.ids, count_ids(c.ids));
        ASSERT_EQ(qx::qx_flag.nerr, 0);
        qx_reseterrstat();
        lk_init();
        EXPECT_EQ(qx::qx_flag.check, 0);
        if (!c.text.empty()) {
            EXPECT_EQ(qx::qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(qxtest::error_text(), c.text);
            EXPECT_EQ(qx::qx_cinclude2.nkomp, 0);
        } else {
            EXPECT_EQ(qx::qx_flag.nerr, 0);
            qxtest::load(c.reload, count_ids(c.reload));
        }
        const Comp z = comp({0.5, 0.5});
        const double t = 250.0, p = 2.0e6;
        std::vector<double> r(qx::NKVL, SENTINEL);
        double a[5] = {SENTINEL, SENTINEL, SENTINEL, SENTINEL, SENTINEL};
        struct Call {
            const char* name;
            std::function<void()> f;
        } calls[] = {
            {"LK_ZFac", [&] { lk_zfac(&t, &p, z.data(), &VAP, r.data(), &ONE, &ONE, &ZERO, &MODE1); }},
            {"LK_Enthalpy",
             [&] { lk_enthalpy(&t, &p, z.data(), &VAP, r.data(), &ONE, &ONE, &ZERO, &MODE1); }},
            {"LK_Entropy",
             [&] { lk_entropy(&t, &p, z.data(), &VAP, r.data(), &ONE, &ONE, &ZERO, &MODE1); }},
            {"LK_Gres", [&] { lk_gres(&t, &p, z.data(), &VAP, r.data(), &ONE, &ONE, &ZERO, &MODE1); }},
            {"LK_Fugacity",
             [&] { lk_fugacity(&t, &p, z.data(), &VAP, r.data(), &ZERO, &ZERO, &ZERO, &MODE1); }},
            {"LK_Kvalue", [&] {
                 lk_kvalue(&t, &p, z.data(), z.data(), r.data(), &ONE, &ONE, &ZERO, &ZERO, &MODE1);
             }},
            {"LK_Pseudo", [&] { lk_pseudo(z.data(), &a[0], &a[1], &a[2], &a[3], &a[4]); }},
        };
        for (const Call& call : calls) {
            SCOPED_TRACE(call.name);
            qx_reseterrstat();
            call.f();
            EXPECT_EQ(qx::qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(qxtest::error_text(),
                      std::string(call.name) + ": Model not set up for the loaded mixture");
            for (double x : r) ASSERT_EQ(x, SENTINEL);
            for (double x : a) ASSERT_EQ(x, SENTINEL);
        }
    }
    // Through the selection: the property numbers stay unselected.
    qxtest::load(ids21, 21);
    const int lk = 24, opt = 2;
    qx_method(&opt, &lk);
    EXPECT_EQ(qx::qx_flag.errcode(1), 1);
    EXPECT_EQ(qx::qx_ms.ms_methsel(1, 2), 0);
    EXPECT_EQ(qx::qx_ms.ms_methsel(1, 3), 0);
}

// Pseudo-critical constants: one component gives its own Vc, Tc and acentric factor, and
// Zc = 0.2905 - 0.085 omega; the sums run over all components, not the active range.
TEST_F(LkMix, PseudoCriticalConstants) {
    load_lk("C1 C3 NC5");
    const auto& g = qx::gd_gendat;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        Comp z{};
        z[i - 1] = 1.0;
        const Pseudo pc = lk_pc(z);
        const double vci = R_VC * g.gd_zc(i) * g.gd_tc(i) / g.gd_pc(i);
        const double zlk = 0.2905 - 0.085 * g.gd_acf(i);
        EXPECT_NEAR(pc.vc, vci, 1e-14 * vci);
        EXPECT_NEAR(pc.tc, g.gd_tc(i), 1e-12 * g.gd_tc(i));
        EXPECT_EQ(pc.w, g.gd_acf(i));
        EXPECT_NEAR(pc.zc, zlk, 1e-15);
        EXPECT_NEAR(pc.pc, g.gd_pc(i) * zlk / g.gd_zc(i), 1e-9 * g.gd_pc(i));
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
    const Comp z = comp({0.6, 0.3, 0.1});
    const Pseudo all = lk_pc(z);
    EXPECT_GT(all.tc, g.gd_tc(1));
    EXPECT_LT(all.tc, g.gd_tc(3));
    EXPECT_NEAR(all.w, 0.6 * g.gd_acf(1) + 0.3 * g.gd_acf(2) + 0.1 * g.gd_acf(3), 1e-15);
    const int low = 2, high = 3;
    qx_lowhigh(&low, &high);
    const Pseudo active = lk_pc(z);
    EXPECT_EQ(active.tc, all.tc);
    EXPECT_EQ(active.vc, all.vc);
    EXPECT_EQ(qx_errstat(), 1);  // the molar mass over the active range does not sum to one

    // No component at all: reported, zeros, no division by zero.
    qx_reseterrstat();
    const int one = 1;
    qx_lowhigh(&one, &high);
    const Pseudo none = lk_pc(Comp{});
    EXPECT_EQ(qxtest::error_text(), "LK_Pseudo: Composition gives no critical volume");
    EXPECT_EQ(none.tc, 0.0);
    EXPECT_EQ(none.pc, 0.0);
}

// The blend: an acentric factor of 0 gives the simple fluid's values, 0.3978 the reference
// fluid's, and a larger one extrapolates linearly; every requested derivative follows.
TEST_F(LkMix, BlendOfTheReferenceFluids) {
    load_lk("C3");
    const Comp z = comp({1.0});
    struct St {
        double t, p;
        int phase;
    } states[] = {{250.0, 2.0e6, LIQ}, {330.0, 1.0e6, VAP}, {420.0, 8.0e6, VAP}};
    using Core = void (*)(const double*, const double*, const double*, const int*, double*,
                          const int*, const int*, const int*, const double*, const double*,
                          const double*, const double*, const int*);
    const struct {
        const char* name;
        Entry mix;
        Core core;
    } props[] = {{"Z", lk_zfac, lk_zfac2}, {"H", lk_enthalpy, lk_enthalpy2},
                 {"S", lk_entropy, lk_entropy2}};
    for (double omega : {0.0, OMEGA_REF, 0.6}) {
        qx::gd_gendat.gd_acf(1) = omega;
        const Pseudo pc = lk_pc(z);
        ASSERT_EQ(pc.w, omega);
        for (const St& s : states)
            for (const auto& pr : props) {
                SCOPED_TRACE(std::string(pr.name) + " omega " + std::to_string(omega) + " T " +
                             std::to_string(s.t));
                const auto mix = entry3(pr.mix, s.t, s.p, z, s.phase);
                std::array<double, 3> x0{}, xr{};
                const int simple = 0, ref = 1;
                pr.core(&s.t, &s.p, z.data(), &s.phase, x0.data(), &ONE, &ONE, &ZERO, &pc.pc,
                        &pc.tc, &pc.vc, &pc.zc, &simple);
                pr.core(&s.t, &s.p, z.data(), &s.phase, xr.data(), &ONE, &ONE, &ZERO, &pc.pc,
                        &pc.tc, &pc.vc, &pc.zc, &ref);
                for (int k = 0; k < 3; ++k) {
                    const double want = x0[k] + omega / OMEGA_REF * (xr[k] - x0[k]);
                    EXPECT_NEAR(mix[k], want, 1e-12 * (std::fabs(want) + 1.0)) << k;
                    if (omega == 0.0) {
                        EXPECT_EQ(mix[k], x0[k]);
                    }
                }
            }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);

    // Only the requested places are written.
    const double t = 330.0, p = 1.0e6;
    for (Entry e : {lk_zfac, lk_enthalpy, lk_entropy, lk_gres}) {
        std::array<double, 3> r = {SENTINEL, SENTINEL, SENTINEL};
        e(&t, &p, z.data(), &VAP, r.data(), &ONE, &ZERO, &ZERO, &MODE1);
        EXPECT_NE(r[1], SENTINEL);
        EXPECT_EQ(r[2], SENTINEL);
        r = {SENTINEL, SENTINEL, SENTINEL};
        e(&t, &p, z.data(), &VAP, r.data(), &ZERO, &ZERO, &ZERO, &MODE1);
        EXPECT_EQ(r[1], SENTINEL);
        EXPECT_EQ(r[2], SENTINEL);
    }
}

// Residual Gibbs energy and fugacity coefficients, with property number 1 on method 24 so
// that the pseudo-critical point and its composition terms come from the same rules:
// G_res = H_res - T S_res with dG/dT = -S_res and dG/dp = R T (Z - 1)/p; ln phi_i is the
// partial molar G_res/(R T), so that sum z_i ln phi_i = G_res/(R T) and ln phi_i equals
// the derivative of n G_res/(R T) with respect to n_i.
TEST_F(LkMix, GibbsEnergyAndFugacityCoefficients) {
    load_lk("C1 C3 NC5 N2");
    struct St {
        const char* what;
        Comp z;
        double t, p;
        int phase;
    } states[] = {
        {"gas", comp({0.8, 0.1, 0.05, 0.05}), 300.0, 5.0e6, VAP},
        {"dense gas", comp({0.8, 0.1, 0.05, 0.05}), 250.0, 12.0e6, VAP},
        {"liquid", comp({0.1, 0.3, 0.58, 0.02}), 300.0, 3.0e6, LIQ},
        {"low-pressure liquid", comp({0.01, 0.2, 0.78, 0.01}), 280.0, 0.3e6, LIQ},
    };
    for (const St& s : states) {
        SCOPED_TRACE(s.what);
        qx_reseterrstat();
        std::array<double, qx::NRES> g{};
        lk_gres(&s.t, &s.p, s.z.data(), &s.phase, g.data(), &ONE, &ONE, &ZERO, &MODE1);
        const auto h = entry3(lk_enthalpy, s.t, s.p, s.z, s.phase);
        const auto sr = entry3(lk_entropy, s.t, s.p, s.z, s.phase);
        const auto z = entry3(lk_zfac, s.t, s.p, s.z, s.phase);
        EXPECT_NEAR(g[0], h[0] - s.t * sr[0], 1e-9 * std::fabs(h[0]));
        EXPECT_NEAR(g[1], -sr[0], 2e-3 * std::fabs(sr[0]) + 0.5);
        EXPECT_NEAR(g[2], R * s.t * (z[0] - 1.0) / s.p, 2e-4 * R * s.t / s.p);

        const std::vector<double> f = fug(s.t, s.p, s.z, s.phase);
        double sum = 0.0;
        for (int i = 1; i <= 4; ++i) sum += s.z[i - 1] * std::log(f[i - 1]);
        const double grt = gres_rt(s.t, s.p, s.z, s.phase);
        EXPECT_NEAR(sum, grt, 1e-9 * (1.0 + std::fabs(grt)));
        for (int i = 1; i <= 4; ++i) {
            const double dn = 1e-5;
            auto ng = [&](double h2) {
                Comp zz = s.z;
                zz[i - 1] += h2;
                for (double& x : zz) x /= 1.0 + h2;
                return (1.0 + h2) * gres_rt(s.t, s.p, zz, s.phase);
            };
            const double fd = (ng(dn) - ng(-dn)) / (2.0 * dn);
            EXPECT_NEAR(std::log(f[i - 1]), fd, 2e-6 * (1.0 + std::fabs(fd))) << i;
        }
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }

    // One component: no composition terms, ln phi = G_res/(R T).
    load_lk("C3");
    const Comp z = comp({1.0});
    for (int ph : {LIQ, VAP}) {
        const double t = 300.0, p = ph == LIQ ? 3.0e6 : 0.5e6;
        EXPECT_NEAR(std::log(fug(t, p, z, ph)[0]), gres_rt(t, p, z, ph), 1e-10);
    }
}

// Derivatives where the reduced pressure is small: a liquid's Z is then a millionth or less
// of the terms of the equation (n-hexadecane at 280 K just above its vapour pressure, a
// reduced pressure of 3e-8; propane at 200 K and a reduced pressure of 1e-5, a liquid
// beyond its vapour pressure), and a dilute gas's volume a million times the liquid's.
// Against central differences of re-solved roots, and dG/dp = R T (Z - 1)/p,
// dS/dp = -R (Z - 1 + T dZ/dT)/p, dH/dp = -R T^2 (dZ/dT)/p (the liquid's enthalpy hardly
// changes with pressure, below what a difference resolves); ln phi = G_res/(R T).
TEST_F(LkMix, DerivativesAtLowReducedPressure) {
    struct St {
        const char* what;
        const char* ids;
        double t, pr;
        int phase;
        double step, tol;  // relative step of the differences, relative tolerance
    } states[] = {
        {"n-hexadecane liquid", "NC16", 280.0, 3e-8, LIQ, 1e-4, 1e-6},
        {"propane liquid", "C3", 200.0, 1e-5, LIQ, 1e-4, 1e-6},
        {"propane dilute gas", "C3", 300.0, 1e-6, VAP, 1e-3, 1e-4},
    };
    for (const St& s : states) {
        SCOPED_TRACE(s.what);
        load_lk(s.ids);
        const Comp z = comp({1.0});
        const double t = s.t, p = s.pr * lk_pc(z).pc;
        auto all = [&](double tt, double pp) {
            std::array<std::array<double, 3>, 4> r{};  // Z, H, S, G
            r[0] = entry3(lk_zfac, tt, pp, z, s.phase);
            r[1] = entry3(lk_enthalpy, tt, pp, z, s.phase);
            r[2] = entry3(lk_entropy, tt, pp, z, s.phase);
            std::array<double, qx::NRES> g{};
            lk_gres(&tt, &pp, z.data(), &s.phase, g.data(), &ONE, &ONE, &ZERO, &MODE1);
            r[3] = {g[0], g[1], g[2]};
            return r;
        };
        const auto a = all(t, p);
        const double dt = s.step * t, dp = s.step * p;
        const auto tp = all(t + dt, p), tm = all(t - dt, p);
        const auto pp = all(t, p + dp), pm = all(t, p - dp);
        auto near = [&](double an, double want, const char* what) {
            EXPECT_NEAR(an, want, s.tol * std::fabs(want)) << what;
        };
        const char* names[] = {"Z", "H", "S", "G"};
        for (int k = 0; k < 4; ++k) {
            near(a[k][1], (tp[k][0] - tm[k][0]) / (2 * dt), names[k]);
            if (k != 1) near(a[k][2], (pp[k][0] - pm[k][0]) / (2 * dp), names[k]);
        }
        const double zz = a[0][0], zt = a[0][1];
        near(a[3][2], R * t * (zz - 1.0) / p, "dG/dp");
        near(a[2][2], -R * (zz - 1.0 + t * zt) / p, "dS/dp");
        near(a[1][2], -R * t * t * zt / p, "dH/dp");
        // One component: ln phi = G_res/(R T), with the same Z in both logarithms.
        EXPECT_NEAR(std::log(fug(t, p, z, s.phase)[0]), a[3][0] / (R * t), 1e-10);
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }
}

// The component-result layout is packed with nc = gd_nc whatever the active range; the
// derivatives of the fugacity coefficients are reported and written as 0, those of ln K
// are forward differences, the composition derivatives of K are reported and not written.
TEST_F(LkMix, ComponentResultLayoutAndDerivatives) {
    load_lk("C1 C3 NC5");
    const int low = 2, high = 2, n = 3;
    qx_lowhigh(&low, &high);
    const Comp x = comp({0.1, 0.4, 0.5}), y = comp({0.8, 0.15, 0.05});
    const double t = 300.0, p = 2.0e6;
    std::vector<double> f(qx::NFUG, SENTINEL);
    lk_fugacity(&t, &p, x.data(), &LIQ, f.data(), &ONE, &ONE, &ONE, &MODE1);
    EXPECT_EQ(qx::qx_flag.nerr, 3 + 1);  // + the molar mass over the active range
    for (int k = 1; k <= qx::NFUG; ++k) {
        const bool written = k == 2 || k == n + 2 || k == 2 * n + 2 || k == (2 + 2) * n + 2;
        if (!written) {
            ASSERT_EQ(f[k - 1], SENTINEL) << k;
        } else if (k != 2) {
            EXPECT_EQ(f[k - 1], 0.0) << k;
        }
    }
    EXPECT_GT(f[1], 0.0);

    qx_reseterrstat();
    std::vector<double> r(qx::NKVL, SENTINEL);
    lk_kvalue(&t, &p, x.data(), y.data(), r.data(), &ONE, &ONE, &ONE, &ZERO, &MODE1);
    EXPECT_EQ(qxtest::error_text(), "LK_Kvalue: Derivatives of composition is not yet included");
    for (int k = 1; k <= qx::NKVL; ++k) {
        const bool written = k == 2 || k == n + 2 || k == 2 * n + 2;
        if (!written) {
            ASSERT_EQ(r[k - 1], SENTINEL) << k;
        }
    }
    const std::vector<double> fl = fug(t, p, x, LIQ), fv = fug(t, p, y, VAP);
    EXPECT_NEAR(r[1], fl[1] / fv[1], 1e-14 * r[1]);
}

// d ln K/dT and d ln K/dp against central differences of the K-values themselves; the
// forward differences of 1e-8 K and 0.01 Pa carry the noise of the re-solved roots, a few
// parts in a thousand.
TEST_F(LkMix, KvalueDerivatives) {
    load_lk("C1 C3 NC5");
    const Comp x = comp({0.1, 0.4, 0.5}), y = comp({0.8, 0.15, 0.05});
    const double t = 300.0, p = 2.0e6;
    auto kv = [&](double tt, double pp, int nt, int np) {
        std::vector<double> r(qx::NKVL, 0.0);
        lk_kvalue(&tt, &pp, x.data(), y.data(), r.data(), &nt, &np, &ZERO, &ZERO, &MODE1);
        return r;
    };
    const auto k = kv(t, p, 1, 1);
    const double dt = 1e-3, dp = 1e2;
    const auto kt1 = kv(t + dt, p, 0, 0), kt0 = kv(t - dt, p, 0, 0);
    const auto kp1 = kv(t, p + dp, 0, 0), kp0 = kv(t, p - dp, 0, 0);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const double dlnkdt = (std::log(kt1[i - 1]) - std::log(kt0[i - 1])) / (2 * dt);
        const double dlnkdp = (std::log(kp1[i - 1]) - std::log(kp0[i - 1])) / (2 * dp);
        EXPECT_NEAR(k[3 + i - 1], dlnkdt, 5e-3 * std::fabs(dlnkdt));
        EXPECT_NEAR(k[6 + i - 1], dlnkdp, 5e-3 * std::fabs(dlnkdp));
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// A refused root (mode 3) gives defined zeros, never a NaN, after its reports: zero
// compressibility, enthalpy, entropy and Gibbs energy, fugacity coefficients and K-values.
TEST_F(LkMix, RefusedRootGivesZeros) {
    load_lk("C1 C3");
    const Comp z = comp({0.5, 0.5});
    const double t = 250.0, p = 2.0e6;
    for (Entry e : {lk_zfac, lk_enthalpy, lk_entropy, lk_gres}) {
        qx_reseterrstat();
        const auto r = entry3(e, t, p, z, VAP, 3);
        EXPECT_EQ(r[0], 0.0);
        EXPECT_EQ(r[1], 0.0);
        EXPECT_EQ(r[2], 0.0);
        EXPECT_GE(qx::qx_flag.nerr, 2);
        EXPECT_EQ(qx::qx_flag.errcode(1), 1);
    }
    qx_reseterrstat();
    const std::vector<double> f = fug(t, p, z, LIQ, 3);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(f[1], 0.0);
    std::vector<double> k(qx::NKVL, SENTINEL);
    const int mode3 = 3;
    lk_kvalue(&t, &p, z.data(), z.data(), k.data(), &ONE, &ONE, &ZERO, &ZERO, &mode3);
    for (int i : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(k[i], 0.0) << i;
    EXPECT_GT(qx::qx_flag.nerr, 0);
}

// At print level 3 the entries write their working values to the log.
class LkTraced : public qxtest::InTempDir {};

TEST_F(LkTraced, WorkingValuesInTheLog) {
    qxtest::quiet();
    int three = 3;
    qx_print(&three);  // before the load, which opens the log
    qxtest::load("C1 C3", 2);
    const int lk = 24;
    for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &lk);
    const Comp x = comp({0.3, 0.7}), y = comp({0.9, 0.1});
    const double t = 250.0, p = 2.0e6;
    std::array<double, qx::NRES> r{};
    lk_gres(&t, &p, y.data(), &VAP, r.data(), &ZERO, &ZERO, &ZERO, &MODE1);
    std::vector<double> k(qx::NKVL);
    lk_kvalue(&t, &p, x.data(), y.data(), k.data(), &ZERO, &ZERO, &ZERO, &ZERO, &MODE1);
    lk_zfac(&t, &p, y.data(), &VAP, r.data(), &ZERO, &ZERO, &ZERO, &MODE1);
    qx::io::flush(qx::UNIT_LOG);
    std::string log;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) log = qxtest::slurp(e.path());
    ASSERT_FALSE(log.empty());
    for (const char* line : {
             "\n LK_Gres:  T=   250.000 P=       2000000.0 Phase=     2\n",
             "\n LK_Enthalpy:  T=   250.000 P=       2000000.0 Ph =   2\n",
             "\n LK_Entropy:  T=   250.000 P=       2000000.0 Ph =     2\n",
             "\n LK_Enthalpy:  Tcr=", "\n LK_Entropy:  Tcr=", "\n LK_Enthalpy:  H= ",
             "\n LK_Entropy:  S= ", "\n LK_Gres: Hres= ", "\n GetCritConst2:  Tcr=",
             "\nZcalc3 In: Vr1 = ", "\nZCalc3 (Pr<1): Z0= ", "\nPhiL(1)   0.", "\nPhiL(2)   0.",
             "\n\nPhiV(1)   0.", "\nPhiV(2)   0."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // One line of each kind per call: the compressibility factor writes none of its own.
    auto count = [&](const std::string& what) {
        int n = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("LK_Enthalpy:  T="), 1);
    EXPECT_EQ(count("LK_Entropy:  T="), 1);
    EXPECT_EQ(count("LK_Gres:  T="), 1);
    EXPECT_EQ(count("GetCritConst2:"), 2 + 2 + 1);
}

}  // namespace
