// Tests of SRK with the Huron-Vidal mixing rule and NRTL: set-up and its refusals, the
// NRTL pair table, the limits of the mixing rule, root selection, pseudo-critical point,
// fugacity and K-value entries, thermodynamic identities and finite-difference
// derivatives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cubic/huronvidal_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::R_GAS;
using qx::R_HV;

using qxtest::quiet;

// Load a mixture and set the model up for it.
void load(const std::string& ids, int n, bool setup = true) {
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    qx_reseterrstat();
    if (setup) hv_setparfromqxlib();
}

using Comp = std::array<double, 75>;
Comp comp(std::initializer_list<double> v) {
    Comp z{};
    int i = 0;
    for (double x : v) z[i++] = x;
    return z;
}

std::string strerr() { return qxtest::error_text(); }

int nerr() { return qx::qx_flag.nerr; }

// One single-phase evaluation: result array and extremal flags.
struct Eval {
    std::array<double, 78> res;
    std::array<int, 2> extrm;
};
using Entry = void (*)(const double*, const double*, const double*, const int*, double*,
                       const int*, const int*, const int*, int*, int*);

Eval eval(Entry f, double t, double p, const Comp& z, int phase, int nt = 0, int np = 0,
          int nz = 0, int gunder = 1) {
    Eval e;
    e.res.fill(-777.0);
    e.extrm = {-5, -5};
    f(&t, &p, z.data(), &phase, e.res.data(), &nt, &np, &nz, &gunder, e.extrm.data());
    return e;
}
double value(Entry f, double t, double p, const Comp& z, int phase, int gunder = 1) {
    return eval(f, t, p, z, phase, 0, 0, 0, gunder).res[0];
}

std::vector<double> fug(double t, double p, const Comp& z, int phase) {
    std::vector<double> phi(8, -777.0);
    int zero = 0;
    hv_fug(&t, &p, z.data(), &phase, phi.data(), &zero, &zero, &zero);
    return phi;
}

std::vector<double> kvalue(double t, double p, const Comp& x, const Comp& y, int nt = 0,
                           int np = 0, int gunder = 1) {
    std::vector<double> k(3 * 8, -777.0);
    int zero = 0, ex[2];
    hv_kvalue(&t, &p, x.data(), y.data(), k.data(), &nt, &np, &zero, &zero, &gunder, ex);
    return k;
}

// ---- Set-up ---------------------------------------------------------------------------------

// The NRTL pairs of water with CO2 and with methane, as published with the model: alpha,
// the polynomials (K) of water to the other component and back in xt = (T - 273.15)/100,
// and the three-parameter alpha (L, M, N) of the other component; k_ij of MixMaster row 1
// (stored, not used for an NRTL pair; -1 when the row has none).
struct NrtlPair {
    const char* other;
    double alfa, p12[3], p21[3], lmn[3], kij;
};
const NrtlPair kNrtlPairs[] = {
    {"CO2", 0.03, {-3312.1, 31.5, 289.6}, {5238.9, -694.7, -171.3}, {1.2341, 1.3268, 0.6499}, 0.1},
    {"C1", 0.15, {398.5, 331.5, -86.1}, {3091.7, -1086.6, 314.2}, {0.5144, 0.9903, 1.0}, -1.0},
};

TEST(HvSetup, WaterPairsAreNrtlPairsInEitherOrder) {
    quiet();
    const double t = 350.0;
    const double rt = R_HV * t;
    const double xt = (t - 273.15) / 100.0;
    for (const NrtlPair& c : kNrtlPairs) {
        SCOPED_TRACE(c.other);
        const double p12 = c.p12[0] + c.p12[1] * xt + c.p12[2] * xt * xt;
        const double p21 = c.p21[0] + c.p21[1] * xt + c.p21[2] * xt * xt;
        const std::string ids = std::string("H2O ") + c.other;
        load(ids, 2);
        EXPECT_EQ(nerr(), 0);
        EXPECT_EQ(qx::qx_cint2.mixmodbin(1, 2), 1);
        EXPECT_EQ(qx::qx_cint2.mixmodbin(2, 1), 1);
        EXPECT_EQ(qx::qx_creal2.alfahv(1, 2), c.alfa);
        EXPECT_EQ(qx::qx_creal2.alfahv(2, 1), c.alfa);
        if (c.kij >= 0.0) {
            EXPECT_EQ(qx::qx_creal1.ksrk(1, 2), c.kij);
        }
        EXPECT_EQ(qx::qx_cint3.itypealfasrka(1), 5);
        EXPECT_EQ(qx::qx_creal3.c1hv(1), 0.3569);
        EXPECT_EQ(qx::qx_creal3.c2hv(1), 0.8743);
        EXPECT_EQ(qx::qx_creal3.c3hv(1), 2.4807);
        EXPECT_EQ(qx::qx_cint3.itypealfasrka(2), 5);
        EXPECT_EQ(qx::qx_creal3.c1hv(2), c.lmn[0]);
        EXPECT_EQ(qx::qx_creal3.c2hv(2), c.lmn[1]);
        EXPECT_EQ(qx::qx_creal3.c3hv(2), c.lmn[2]);
        EXPECT_DOUBLE_EQ(qx::qx_creal1.pca(1), qx::gd_gendat.gd_pc(1) / 1e5);

        // G^E at equal amounts by the NRTL formula with co-volume weights, written out for
        // the binary: tau_ji = (g_ji - g_ii)/RT, and g_ij - g_jj = R P_ij with P_12 water
        // to the other component.
        hv::newt(t);
        const double b1 = qx::qx_creal2.bsrk(1), b2 = qx::qx_creal2.bsrk(2);
        const double tau12 = p12 / t, tau21 = p21 / t;  // tau_12: (g_12 - g_22)/RT
        const double x1 = 0.5, x2 = 0.5;
        const double c21 = b2 * x2 * std::exp(-c.alfa * tau21);
        const double c12 = b1 * x1 * std::exp(-c.alfa * tau12);
        const double ge_hand =
            rt * (x1 * c21 * tau21 / (b1 * x1 + c21) + x2 * c12 * tau12 / (c12 + b2 * x2));
        const Comp z = comp({0.5, 0.5});
        const double ge = hv::hvgexcess2(hv::Amounts{z.data(), 2}, t);
        EXPECT_NEAR(ge, ge_hand, 1e-9 * std::fabs(ge_hand));
        const double zl = value(hv_zfac, t, 5e6, z, 1);

        // The same physical mixture with the positions swapped.
        load(std::string(c.other) + " H2O", 2);
        EXPECT_EQ(qx::qx_cint2.mixmodbin(1, 2), 1);
        EXPECT_EQ(qx::qx_creal4.dghvpol(1, 2, 1), c.p12[0]);  // water (2) to the other (1)
        EXPECT_EQ(qx::qx_creal4.dghvpol(1, 1, 2), c.p21[0]);
        hv::newt(t);
        EXPECT_NEAR(hv::hvgexcess2(hv::Amounts{z.data(), 2}, t), ge_hand,
                    1e-9 * std::fabs(ge_hand));
        EXPECT_NEAR(value(hv_zfac, t, 5e6, z, 1), zl, 1e-12);
    }
}

TEST(HvSetup, ExcessGibbsEnergyIsZeroForAPureComponentAndHomogeneous) {
    quiet();
    load("H2O C1 CO2", 3);
    hv::newt(320.0);
    const Comp pure = comp({0.0, 1.0, 0.0});
    EXPECT_EQ(hv::hvgexcess2(hv::Amounts{pure.data(), 3}, 320.0), 0.0);
    const Comp x = comp({0.2, 0.5, 0.3}), x3 = comp({0.6, 1.5, 0.9});
    const double g = hv::hvgexcess2(hv::Amounts{x.data(), 3}, 320.0);
    EXPECT_NE(g, 0.0);
    EXPECT_NEAR(hv::hvgexcess2(hv::Amounts{x3.data(), 3}, 320.0), 3.0 * g, 1e-12 * std::fabs(g));
}

TEST(HvSetup, UnsetPairIsReportedTwiceAndNothingIsInherited) {
    quiet();
    load("H2O CO2", 2);
    ASSERT_EQ(qx::qx_cint2.mixmodbin(1, 2), 1);
    load("C1 H2", 2);  // in neither the NRTL table nor MixMaster row 1
    EXPECT_EQ(nerr(), 2);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "HV_SetParFromQXlib: All binaries is not set");
    EXPECT_EQ(qx::qx_cint2.mixmodbin(1, 2), 0);
    EXPECT_EQ(qx::qx_cint2.mixmodbin(2, 1), 0);
    EXPECT_EQ(qx::qx_creal2.alfahv(1, 2), 0.0);
    EXPECT_EQ(qx::qx_cint3.itypealfasrka(2), 3);
    // The model still computes (k_ij = 0 for the pair).
    const Comp z = comp({0.5, 0.5});
    qx_reseterrstat();
    EXPECT_GT(value(hv_zfac, 300.0, 1e6, z, 2), 0.9);
    EXPECT_EQ(nerr(), 0);
}

TEST(HvSetup, LiquidLiquidModeSwitch) {
    quiet();
    load("C1 C3", 2);
    int one = 1, zero = 0, seven = 7;
    EXPECT_EQ(hv_setphaseliqliq(&one), 0);
    EXPECT_TRUE(qx::qx_clog1.flashliqliq);
    EXPECT_EQ(hv_setphaseliqliq(&zero), 1);
    EXPECT_EQ(hv_setphaseliqliq(&one), 0);
    EXPECT_EQ(hv_setphaseliqliq(&seven), 1);
    EXPECT_FALSE(qx::qx_clog1.flashliqliq);
    hv_setphaseliqliq(&one);
    hv_setparfromqxlib();  // every set-up switches the mode off
    EXPECT_FALSE(qx::qx_clog1.flashliqliq);
}

TEST(HvSetup, Lencha) {
    using namespace std::string_literals;
    EXPECT_EQ(hv::lencha("H2O   \0"s), 3);
    EXPECT_EQ(hv::lencha("H2O \n \0\0"s), 3);
    EXPECT_EQ(hv::lencha("      "), 0);
    EXPECT_EQ(hv::lencha(""), 0);
    EXPECT_EQ(hv::lencha(" C1"), 3);
}

// ---- Refusals after a failed or missing set-up --------------------------------------------

class HvRefusal : public qxtest::InTempDir {};

TEST_F(HvRefusal, NineComponentsAreRefusedAndTheEntriesComputeNothing) {
    int zero = 0, one = 1;
    quiet();
    load("H2O CO2", 2);
    ASSERT_EQ(nerr(), 0);
    hv_setphaseliqliq(&one);
    const double tc_water = qx::qx_creal1.tca(1);

    qx_print(&one);  // the full report text goes to the log
    load("C1 C2 C3 IC4 NC4 IC5 NC5 NC6 N2", 9);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(),
              "HV_SetParFromQXlib:  You can only use   8 componnets, but ha");
    EXPECT_FALSE(qx::qx_clog1.flashliqliq);
    // The other working blocks keep the earlier set-up.
    EXPECT_EQ(qx::qx_cint10.ncomp, 2);
    EXPECT_EQ(qx::qx_creal1.tca(1), tc_water);
    EXPECT_EQ(qx::qx_cint2.mixmodbin(1, 2), 1);

    qx::io::flush(qx::UNIT_LOG);
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        for (const std::string& line : qxtest::read_lines(entry.path()))
            if (line.find(" You can only use   8 componnets, but have   9 componets. "
                          "Increase nCompMax in hv_inclmain") != std::string::npos)
                found = true;
    }
    EXPECT_TRUE(found);
    qx_print(&zero);

    // Every entry refuses with error type 1 and leaves its outputs as they were.
    const Comp z = comp({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.1});
    struct Case {
        const char* name;
        Entry f;
        const char* text;
    };
    const Case cases[] = {
        {"zfac", hv_zfac, "HV_ZFac: Model not set up for the loaded mixture"},
        {"enthalpy", hv_enthalpy, "HV_Ent: Model not set up for the loaded mixture"},
        {"entropy", hv_entropy, "HV_Entr: Model not set up for the loaded mixture"},
        {"gres", hv_gres, "HV_GRes: Model not set up for the loaded mixture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx_reseterrstat();
        const Eval e = eval(c.f, 300.0, 1e6, z, 2, 1, 1);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), c.text);
        EXPECT_EQ(e.res[0], -777.0);
        EXPECT_EQ(e.res[1], -777.0);
        EXPECT_EQ(e.extrm[0], -5);
    }
    qx_reseterrstat();
    EXPECT_EQ(fug(300.0, 1e6, z, 2)[0], -777.0);
    EXPECT_EQ(kvalue(300.0, 1e6, z, z, 1, 1)[0], -777.0);
    double out[5] = {-777.0, -777.0, -777.0, -777.0, -777.0};
    hv_psaudo(z.data(), &out[0], &out[1], &out[2], &out[3], &out[4]);
    EXPECT_EQ(out[0], -777.0);
    EXPECT_EQ(out[4], -777.0);
    EXPECT_EQ(nerr(), 3);
}

TEST(HvRefusalNoSetup, ANewMixtureNeedsItsOwnSetup) {
    quiet();
    load("H2O CO2", 2);
    load("C1 C3", 2, /*setup=*/false);  // same count, other components
    const Eval e = eval(hv_zfac, 300.0, 1e6, comp({0.5, 0.5}), 2);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(e.res[0], -777.0);
    hv_setparfromqxlib();
    qx_reseterrstat();
    EXPECT_GT(value(hv_zfac, 300.0, 1e6, comp({0.5, 0.5}), 2), 0.5);
    EXPECT_EQ(nerr(), 0);
}

// ---- Mixing rule limits ------------------------------------------------------------------

// Residual Helmholtz energy of SRK (J/kmol) with molar a and b at (t, v), the equation's
// gas constant being the one its roots are solved with.
double srk_ares(double a, double b, double t, double v) {
    return -R_GAS * t * std::log(1.0 - b / v) - (a / b) * std::log(1.0 + b / v);
}

TEST(HvMixingRule, LimitsWithoutNrtlParameters) {
    quiet();
    const double t = 280.0;
    struct Case {
        const char* ids;
        bool zero_nrtl;  // clear the NRTL parameters of the pair after the set-up
    };
    // A k_ij pair: the rule gives the classical quadratic a with k_ij. An NRTL pair with its
    // parameters zero: G^E = 0, so a/b is the mole-fraction average of a_i/b_i.
    for (const Case& c : {Case{"C2 C3", false}, Case{"H2O CO2", true}}) {
        SCOPED_TRACE(c.ids);
        load(c.ids, 2);
        if (c.zero_nrtl) {
            for (int k = 1; k <= 5; ++k)
                qx::qx_creal4.dghvpol(k, 1, 2) = qx::qx_creal4.dghvpol(k, 2, 1) = 0.0;
            qx::qx_creal2.alfahv(1, 2) = qx::qx_creal2.alfahv(2, 1) = 0.0;
        }
        const Comp z = comp({0.35, 0.65});
        hv::newt(t);
        const double a1 = qx::qx_creal2.asrk(1), a2 = qx::qx_creal2.asrk(2);
        const double b1 = qx::qx_creal2.bsrk(1), b2 = qx::qx_creal2.bsrk(2);
        const double x1 = z[0], x2 = z[1];
        const double b = x1 * b1 + x2 * b2;
        double a;
        if (c.zero_nrtl) {
            a = b * (x1 * a1 / b1 + x2 * a2 / b2);
        } else {
            const double k12 = -0.0022;  // MixMaster row 1, C2/C3
            a = x1 * x1 * a1 + x2 * x2 * a2 + 2.0 * x1 * x2 * std::sqrt(a1 * a2) * (1.0 - k12);
        }
        for (double v : {0.08, 0.5, 20.0}) {
            SCOPED_TRACE(v);
            const double expect = srk_ares(a, b, t, v);
            EXPECT_NEAR(hv::ares(t, v, hv::Amounts{z.data(), 2}), expect,
                        1e-10 * std::fabs(expect));
        }
        // Vapour compressibility factor: the root of the SRK cubic with these a and b.
        const double p = 1e6, rt = R_GAS * t;
        const double aa = a * p / (rt * rt), bb = b * p / rt;
        double zc = 1.0;
        for (int it = 0; it < 100; ++it) {
            const double f = zc * zc * zc - zc * zc + (aa - bb - bb * bb) * zc - aa * bb;
            const double fp = 3.0 * zc * zc - 2.0 * zc + (aa - bb - bb * bb);
            zc -= f / fp;
        }
        EXPECT_NEAR(value(hv_zfac, t, p, z, 2), zc, 1e-12);
    }
}

// ---- Cubic roots and root selection --------------------------------------------------------

TEST(HvRoots, TripleRootGivesOneThird) {
    quiet();
    double zmin = 0.0, zmax = 0.0;
    hv::solvpoly(1.0 / 3.0, 1.0 / 27.0, zmin, zmax);
    EXPECT_NEAR(zmin, 1.0 / 3.0, 1e-5);
    EXPECT_NEAR(zmax, 1.0 / 3.0, 1e-5);
}

TEST(HvRoots, ThreeRealRootsAndOne) {
    quiet();
    // (Z - 0.1)(Z - 0.3)(Z - 0.6): c = 0.27, d = 0.018.
    double zmin, zmax;
    hv::solvpoly(0.27, 0.018, zmin, zmax);
    EXPECT_NEAR(zmin, 0.1, 1e-12);
    EXPECT_NEAR(zmax, 0.6, 1e-12);
    hv::solvpolynum(0.5, 0.27, 0.018, zmin, zmax);
    EXPECT_NEAR(zmin, 0.1, 1e-10);
    EXPECT_NEAR(zmax, 0.6, 1e-10);
    // (Z - 0.9)(Z^2 - 0.1 Z + 0.05): one real root.
    hv::solvpoly(0.14, 0.045, zmin, zmax);
    EXPECT_NEAR(zmin, 0.9, 1e-12);
    EXPECT_EQ(zmin, zmax);
    EXPECT_EQ(nerr(), 0);
}

TEST(HvRoots, NonFiniteCoefficientsAreReportedNotIterated) {
    quiet();
    double zmin = 0.0, zmax = 0.0;
    hv::solvpoly(std::nan(""), 0.01, zmin, zmax);
    EXPECT_EQ(qx_errstat(), 3);
    EXPECT_TRUE(std::isnan(zmin));
}

TEST(HvRoots, NonPositiveTemperatureOrPressureIsReported) {
    quiet();
    load("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    for (const auto& [t, p] : {std::pair{300.0, 0.0}, std::pair{0.0, 1e6}, std::pair{300.0, -1e5}}) {
        SCOPED_TRACE(p);
        qx_reseterrstat();
        const double zf = value(hv_zfac, t, p, z, 2);
        EXPECT_GE(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), "SRK_Vab: Temperature and pressure must be positive");
        EXPECT_FALSE(std::isfinite(zf));
    }
}

// Pure propane: coefficient c of the cubic at (t, p), for the fixtures of the mode table.
double cubic_c(double t, double p) {
    hv::newt(t);
    const double a = qx::qx_creal2.asrk(1), b = qx::qx_creal2.bsrk(1), rt = R_GAS * t;
    const double aa = a * p / (rt * rt), bb = b * p / rt;
    return aa - bb - bb * bb;
}

TEST(HvRoots, SelectionModesAndExtremalFlags) {
    quiet();
    load("C3", 1);
    const Comp z = comp({1.0});
    const double tsat = 300.0, psat = 1.0089e6;  // SRK saturation of this model, about

    // No extremum (c >= 1/3): one root for both phases in every mode, no flag.
    ASSERT_GE(cubic_c(300.0, 3e6), 1.0 / 3.0);
    for (int g : {1, 2, 3}) {
        SCOPED_TRACE(g);
        const Eval l = eval(hv_zfac, 300.0, 3e6, z, 1, 0, 0, 0, g);
        const Eval v = eval(hv_zfac, 300.0, 3e6, z, 2, 0, 0, 0, g);
        EXPECT_EQ(l.res[0], v.res[0]);
        EXPECT_EQ(l.extrm, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(v.extrm, (std::array<int, 2>{0, 0}));
    }

    // One vapour-like root with extrema (360 K, 3 MPa): a liquid request in mode 2 takes
    // the liquid-side extremum and sets the liquid flag; mode 1 takes the root.
    {
        const double c = cubic_c(360.0, 3e6);
        ASSERT_LT(c, 1.0 / 3.0);
        const Eval m1 = eval(hv_zfac, 360.0, 3e6, z, 1, 0, 0, 0, 1);
        const Eval m2 = eval(hv_zfac, 360.0, 3e6, z, 1, 0, 0, 0, 2);
        const Eval v2 = eval(hv_zfac, 360.0, 3e6, z, 2, 0, 0, 0, 2);
        EXPECT_GT(m1.res[0], 0.5);
        EXPECT_EQ(m1.extrm, (std::array<int, 2>{0, 0}));
        EXPECT_NEAR(m2.res[0], (1.0 - std::sqrt(1.0 - 3.0 * c)) / 3.0, 1e-12);
        EXPECT_EQ(m2.extrm, (std::array<int, 2>{1, 0}));
        EXPECT_EQ(v2.res[0], m1.res[0]);
        EXPECT_EQ(v2.extrm, (std::array<int, 2>{0, 0}));
        // The other entries hand the flag back too.
        for (Entry f : {hv_enthalpy, hv_entropy, hv_gres})
            EXPECT_EQ(eval(f, 360.0, 3e6, z, 1, 0, 0, 0, 2).extrm, (std::array<int, 2>{1, 0}));
        int gunder = 2, zero = 0, ex[2] = {-5, -5};
        double t = 360.0, p = 3e6, k[3];
        hv_kvalue(&t, &p, z.data(), z.data(), k, &zero, &zero, &zero, &zero, &gunder, ex);
        EXPECT_EQ(ex[0], 1);
    }

    // One liquid-like root (300 K, 2 MPa): a vapour request in mode 2 takes the vapour-side
    // extremum and sets the vapour flag.
    {
        const double c = cubic_c(300.0, 2e6);
        ASSERT_LT(c, 1.0 / 3.0);
        const Eval v2 = eval(hv_zfac, 300.0, 2e6, z, 2, 0, 0, 0, 2);
        EXPECT_NEAR(v2.res[0], (1.0 + std::sqrt(1.0 - 3.0 * c)) / 3.0, 1e-12);
        EXPECT_EQ(v2.extrm, (std::array<int, 2>{0, 1}));
    }

    // Three roots: mode 1 by phase; mode 3 the root of lower Gibbs energy for both phases,
    // the vapour below the saturation pressure and the liquid above it.
    for (double p : {0.95 * psat, 1.05 * psat}) {
        SCOPED_TRACE(p);
        const double zl = value(hv_zfac, tsat, p, z, 1, 1);
        const double zv = value(hv_zfac, tsat, p, z, 2, 1);
        ASSERT_LT(zl, 0.1);
        ASSERT_GT(zv, 0.7);
        const double expect = p < psat ? zv : zl;
        EXPECT_EQ(value(hv_zfac, tsat, p, z, 1, 3), expect);
        EXPECT_EQ(value(hv_zfac, tsat, p, z, 2, 3), expect);
    }
    EXPECT_EQ(nerr(), 0);
}

// Hot and at low pressure the cubic has one real root near 1 and two close to 0, which the
// closed form may give as real. A root below B has no volume: a liquid request gets the
// one root there is, and every entry a finite value with no report.
TEST(HvRoots, NoRootBelowTheCoVolume) {
    quiet();
    load("C1 C2 C3 NC4 N2 CO2", 6);
    const Comp z = comp({1.0});
    const double t = 877.54856519809653, p = 54552.463344011849;
    const double zv = value(hv_zfac, t, p, z, 2);
    EXPECT_NEAR(zv, 1.0, 1e-3);
    EXPECT_EQ(value(hv_zfac, t, p, z, 1), zv);
    for (Entry f : {hv_enthalpy, hv_entropy, hv_gres}) {
        const double liquid = value(f, t, p, z, 1), vapour = value(f, t, p, z, 2);
        EXPECT_TRUE(std::isfinite(liquid));
        EXPECT_EQ(liquid, vapour);
    }
    // In mode 2 a liquid request takes the liquid-side extremum as pseudo-root; where it
    // lies below B it is floored at 1.001 B, and the entries stay finite.
    const Comp feed = comp({0.126437, 0.091954, 0.130268, 0.337165, 0.172414, 0.141762});
    const double t2 = 469.82446493809681, p2 = 1093292.6610354045;
    const Eval zl = eval(hv_zfac, t2, p2, feed, 1, 0, 0, 0, 2);
    EXPECT_EQ(zl.extrm, (std::array<int, 2>{1, 0}));
    for (Entry f : {hv_enthalpy, hv_entropy, hv_gres})
        EXPECT_TRUE(std::isfinite(value(f, t2, p2, feed, 1, 2)));
    EXPECT_EQ(nerr(), 0);
}

// The entries store the caller's root-selection mode for every later evaluation: a mode
// outside 1..3 is refused, and nothing is computed or stored.
TEST(HvRoots, ModeOutsideOneToThreeIsRefused) {
    quiet();
    load("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    for (int g : {0, 4, -1}) {
        for (Entry f : {hv_zfac, hv_enthalpy, hv_entropy, hv_gres}) {
            qx_reseterrstat();
            const Eval e = eval(f, 300.0, 1e6, z, 2, 0, 0, 0, g);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_NE(strerr().find("\"Gunder\" out of range"), std::string::npos) << strerr();
            EXPECT_EQ(e.res[0], -777.0);
            EXPECT_EQ(e.extrm, (std::array<int, 2>{-5, -5}));
            EXPECT_EQ(qx_getgunder(), 1);
        }
        int zero = 0, ex[2] = {-5, -5};
        double t = 300.0, p = 1e6, k[3 * 8] = {-777.0};
        qx_reseterrstat();
        hv_kvalue(&t, &p, z.data(), z.data(), k, &zero, &zero, &zero, &zero, &g, ex);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(k[0], -777.0);
        EXPECT_EQ(qx_getgunder(), 1);
    }
}

// ---- Pseudo-critical point ------------------------------------------------------------------

TEST(HvPseudo, SingleComponentGivesItsOwnCriticalPoint) {
    quiet();
    struct Case {
        const char* ids;
        int n;
        Comp z;
        int pos;  // position of the component present
    };
    const Case cases[] = {
        {"C3", 1, comp({1.0}), 1},                   // Soave alpha
        {"H2O", 1, comp({1.0}), 1},                  // three-parameter alpha
        {"C1 H2O CO2", 3, comp({0.0, 0.0, 1.0}), 3}, // one non-zero fraction of three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        load(c.ids, c.n);
        double tpc, ppc, acf, zpc, vpc;
        hv_psaudo(c.z.data(), &tpc, &ppc, &acf, &zpc, &vpc);
        const double tc = qx::gd_gendat.gd_tc(c.pos), pc = qx::gd_gendat.gd_pc(c.pos);
        EXPECT_NEAR(tpc, tc, 1e-10 * tc);
        EXPECT_NEAR(ppc, pc, 1e-9 * pc);
        EXPECT_DOUBLE_EQ(acf, qx::gd_gendat.gd_acf(c.pos));
        EXPECT_EQ(zpc, 1.0 / 3.0);
        EXPECT_NEAR(vpc, R_HV * tc / (3.0 * pc), 1e-9 * vpc);
    }
}

TEST(HvPseudo, MixtureLiesBetweenItsComponents) {
    quiet();
    load("C1 C3", 2);
    double tpc, ppc, acf, zpc, vpc;
    const Comp z = comp({0.4, 0.6});
    hv_psaudo(z.data(), &tpc, &ppc, &acf, &zpc, &vpc);
    EXPECT_GT(tpc, qx::gd_gendat.gd_tc(1));
    EXPECT_LT(tpc, qx::gd_gendat.gd_tc(2));
    EXPECT_DOUBLE_EQ(acf, 0.4 * qx::gd_gendat.gd_acf(1) + 0.6 * qx::gd_gendat.gd_acf(2));
    // At the pseudo-critical temperature the mixture's a/b has the SRK critical ratio.
    hv::newt(tpc);
    const double x1 = 0.4, x2 = 0.6;
    const double a1 = qx::qx_creal2.asrk(1), a2 = qx::qx_creal2.asrk(2);
    const double b1 = qx::qx_creal2.bsrk(1), b2 = qx::qx_creal2.bsrk(2);
    const double b = x1 * b1 + x2 * b2;
    const double a = x1 * x1 * a1 + x2 * x2 * a2 +
                     2.0 * x1 * x2 * std::sqrt(a1 * a2) * (1.0 - 0.00899999961);
    EXPECT_NEAR(tpc, 0.08664 * a / (0.42748 * b * R_HV), 1e-7);
    EXPECT_EQ(nerr(), 0);
}

// Mixtures of very different components, NRTL pairs included: the pseudo-critical
// temperature meets the critical ratio T = 0.08664 a/(0.42748 b R) of the mixing rule and
// lies between the components' critical temperatures. With methane and n-hexadecane, T*
// falls faster than T rises: a secant held within 10 K of T* runs away there, and the root
// is bracketed instead. (A pair of methane and n-hexadecane has no binary constant: its
// set-up reports that, and k_ij = 0 is used.)
TEST(HvPseudo, CriticalRatioHoldsForWideMixtures) {
    quiet();
    struct {
        const char* ids;
        double x1;
    } cases[] = {
        {"H2O C1", 0.05}, {"H2O C1", 0.5}, {"H2O C1", 0.95}, {"H2O CO2", 0.5},
        {"C1 NC10", 0.05}, {"C1 NC10", 0.8}, {"C1 NC16", 0.2}, {"C1 NC16", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ids << " " << c.x1);
        load(c.ids, 2);
        const Comp z = comp({c.x1, 1.0 - c.x1});
        double tpc, ppc, acf, zpc, vpc;
        qx_reseterrstat();
        hv_psaudo(z.data(), &tpc, &ppc, &acf, &zpc, &vpc);
        EXPECT_EQ(nerr(), 0) << strerr();
        const double tc1 = qx::gd_gendat.gd_tc(1), tc2 = qx::gd_gendat.gd_tc(2);
        EXPECT_GT(tpc, std::min(tc1, tc2));
        EXPECT_LT(tpc, std::max(tc1, tc2));
        hv::newt(tpc);
        const double b1 = qx::qx_creal2.bsrk(1), b2 = qx::qx_creal2.bsrk(2);
        const double b = c.x1 * b1 + (1.0 - c.x1) * b2;
        const double s = c.x1 * qx::qx_creal2.asrk(1) / b1 + (1.0 - c.x1) * qx::qx_creal2.asrk(2) / b2;
        const double a = b * (s - hv::hvgexcess2(hv::Amounts{z.data(), 2}, tpc) / std::log(2.0));
        EXPECT_NEAR(tpc, 0.08664 * a / (0.42748 * b * R_HV), 1e-6);
        EXPECT_NEAR(ppc, (a / 0.42748) / std::pow(b / 0.08664, 2), 1e-6 * ppc);
    }
}

// ---- Fugacity coefficients and K-values -----------------------------------------------------

TEST(HvFugacity, PureLiquidAndVapourAgreeAtSaturation) {
    quiet();
    struct Case {
        const char* id;
        double t, p0, p_ref, tol;  // start, reference vapour pressure, relative tolerance
    };
    // Reference vapour pressures: propane 300 K 0.9979 MPa, water 373.15 K 0.101418 MPa
    // (NIST Chemistry WebBook); SRK with these alpha functions meets them to about 1 %.
    const Case cases[] = {{"C3", 300.0, 8e5, 0.9979e6, 0.02},
                          {"H2O", 373.15, 9e4, 0.101418e6, 0.01}};
    const Comp z = comp({1.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        load(c.id, 1);
        // Saturation: equal residual Gibbs energies of the two roots, by Newton steps with
        // the entries' own pressure derivatives (the residual volumes).
        double p = c.p0;
        for (int it = 0; it < 30; ++it) {
            const Eval l = eval(hv_gres, c.t, p, z, 1, 0, 1), v = eval(hv_gres, c.t, p, z, 2, 0, 1);
            const double step = (l.res[0] - v.res[0]) / (l.res[2] - v.res[2]);
            p -= step;
            if (std::fabs(step) < 1e-9 * p) break;
        }
        ASSERT_LT(value(hv_zfac, c.t, p, z, 1), 0.5 * value(hv_zfac, c.t, p, z, 2));
        const double gl = value(hv_gres, c.t, p, z, 1), gv = value(hv_gres, c.t, p, z, 2);
        ASSERT_NEAR(gl, gv, 1e-6 * R_HV * c.t);
        // There the fugacity coefficients of the two roots agree.
        EXPECT_NEAR(fug(c.t, p, z, 1)[0] / fug(c.t, p, z, 2)[0], 1.0, 1e-8);
        EXPECT_NEAR(p, c.p_ref, c.tol * c.p_ref);
        EXPECT_EQ(nerr(), 0);
    }
}

TEST(HvFugacity, CompositionOffByMoreThanTheToleranceIsReportedPerComponent) {
    quiet();
    load("H2O CO2 C1", 3);
    const Comp ok = comp({0.3, 0.6, 0.1}), off = comp({0.3, 0.6 + 1e-7, 0.1});
    const auto phi = fug(300.0, 2e6, ok, 2);
    EXPECT_EQ(nerr(), 0);
    const auto phi_off = fug(300.0, 2e6, off, 2);
    EXPECT_EQ(nerr(), 3);
    EXPECT_EQ(qx_errstat(), 1);
    const std::string text = strerr();
    EXPECT_EQ(text.rfind("HVFugCoeff2:  Sum(x) <> 1, = 1 + ", 0), 0u) << text;
    EXPECT_NEAR(std::stod(text.substr(text.find('+') + 1)), 1e-7, 1e-15);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(phi_off[i], phi[i], 1e-5 * phi[i]);
    // A sum within 1e-8 of 1 is accepted.
    qx_reseterrstat();
    fug(300.0, 2e6, comp({0.3, 0.6 + 5e-9, 0.1}), 2);
    EXPECT_EQ(nerr(), 0);
}

TEST(HvFugacity, DerivativeRequestsAreReported) {
    quiet();
    load("C1 C3", 2);
    const Comp z = comp({0.5, 0.5});
    double t = 300.0, p = 1e6, phi[8];
    int one = 1, zero = 0, phase = 2;
    hv_fug(&t, &p, z.data(), &phase, phi, &one, &zero, &zero);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(strerr(), "HV_fug: HV_fug does not calcualte the derivative");
    EXPECT_GT(phi[0], 0.5);
    int gunder = 1, ex[2];
    double k[6];
    qx_reseterrstat();
    hv_kvalue(&t, &p, z.data(), z.data(), k, &zero, &zero, &zero, &one, &gunder, ex);
    EXPECT_EQ(nerr(), 1);
    EXPECT_EQ(strerr(), "HV_KValue: HV_KValue does not calcualte the derivative of co");
    EXPECT_GT(k[0], 0.0);
}

TEST(HvKvalue, LiquidLiquidModeSolvesTheSecondPhaseAsLiquid) {
    quiet();
    load("H2O CO2", 2);
    const double t = 280.0, p = 4e6;
    const Comp x = comp({0.98, 0.02}), y = comp({0.01, 0.99});
    const auto phil = fug(t, p, x, 1);
    const auto phiyl = fug(t, p, y, 1), phiyv = fug(t, p, y, 2);
    ASSERT_GT(std::fabs(phiyl[1] / phiyv[1] - 1.0), 1e-3);  // y has two distinct roots here

    const auto kv = kvalue(t, p, x, y);
    int one = 1, zero = 0;
    ASSERT_EQ(hv_setphaseliqliq(&one), 0);
    const auto kll = kvalue(t, p, x, y);
    hv_setphaseliqliq(&zero);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(kv[i], phil[i] / phiyv[i], 1e-12 * kv[i]);
        EXPECT_NEAR(kll[i], phil[i] / phiyl[i], 1e-12 * kll[i]);
    }
    EXPECT_EQ(nerr(), 0);
}

// ---- Identities and derivatives -------------------------------------------------------------

struct State {
    const char* ids;
    int n;
    Comp z;
    double t, p;
};
const State kStates[] = {
    {"C1 C3", 2, comp({0.3, 0.7}), 280.0, 2e6},
    {"H2O CO2", 2, comp({0.9, 0.1}), 330.0, 5e6},
    {"H2O C1 CO2", 3, comp({0.1, 0.6, 0.3}), 300.0, 4e6},
};

TEST(HvIdentities, GibbsEnthalpyEntropyAndFugacities) {
    quiet();
    for (const State& s : kStates) {
        load(s.ids, s.n);
        for (int phase : {1, 2}) {
            SCOPED_TRACE(std::string(s.ids) + " phase " + std::to_string(phase));
            const double rt = R_GAS * s.t;
            const double g = value(hv_gres, s.t, s.p, s.z, phase);
            const double h = value(hv_enthalpy, s.t, s.p, s.z, phase);
            const double sres = value(hv_entropy, s.t, s.p, s.z, phase);
            EXPECT_NEAR(g, h - s.t * sres, 1e-6 * rt);
            const auto phi = fug(s.t, s.p, s.z, phase);
            double sum = 0.0;
            for (int i = 0; i < s.n; ++i) sum += s.z[i] * std::log(phi[i]);
            EXPECT_NEAR(sum, g / rt, 1e-7);
            EXPECT_EQ(nerr(), 0);
        }
    }
}

TEST(HvDerivatives, SingleEntriesAgainstCentralDifferences) {
    quiet();
    struct Case {
        const char* name;
        Entry f;
        double rtol_t, rtol_p;
    };
    // The entries' derivatives are exact at the root; the tolerances are those of the
    // central differences (steps 0.05 K and 1e-3 p, truncation errors up to 2e-6) they
    // are compared with.
    const Case cases[] = {{"zfac", hv_zfac, 1e-5, 1e-5},
                          {"enthalpy", hv_enthalpy, 1e-5, 1e-5},
                          {"entropy", hv_entropy, 1e-5, 1e-5},
                          {"gres", hv_gres, 1e-5, 1e-5}};
    for (const State& s : kStates) {
        load(s.ids, s.n);
        for (int phase : {1, 2})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(s.ids) + " " + c.name + " phase " +
                             std::to_string(phase));
                const Eval e = eval(c.f, s.t, s.p, s.z, phase, 1, 1);
                const double ht = 0.05, hp = 1e-3 * s.p;
                const double dt = (value(c.f, s.t + ht, s.p, s.z, phase) -
                                   value(c.f, s.t - ht, s.p, s.z, phase)) / (2.0 * ht);
                const double dp = (value(c.f, s.t, s.p + hp, s.z, phase) -
                                   value(c.f, s.t, s.p - hp, s.z, phase)) / (2.0 * hp);
                EXPECT_NEAR(e.res[1], dt, c.rtol_t * std::fabs(dt));
                EXPECT_NEAR(e.res[2], dp, c.rtol_p * std::fabs(dp));
                EXPECT_EQ(e.res[3], -777.0);
            }
        EXPECT_EQ(nerr(), 0);
    }
}

// Liquids and gases down to a pascal, where a liquid's Z is a hundred-millionth: the
// derivatives of Z, H_res, S_res and G_res agree with central differences of re-solved
// roots, and obey the identities of one Helmholtz energy: dG/dT = -S,
// dG/dp = R T (Z - 1)/p, dH/dT = T dS/dT, dH/dp = V - T V_T and dS/dp = R/p - V_T, with
// V = R Z T/p and V_T = R (Z + T Z_T)/p. The differences take relative steps ht and hp of
// the state. Where a property is all but linear in p (a liquid's Z and H; every residual
// property of a dilute gas) it changes over a small step by less than its last digits, so
// hp is p/2 there; a liquid's S_res and G_res carry R ln p and take 1e-5 p.
TEST(HvDerivatives, LiquidsAndGasesDownToLowPressure) {
    quiet();
    struct Case {
        const char* ids;
        Comp z;
        double t, p;
        int phase;
        double ht, hp;
    };
    const Case cases[] = {
        {"H2O CO2", comp({0.999, 0.001}), 300.0, 1.0, 1, 1e-5, 0.5},
        {"H2O CO2", comp({0.999, 0.001}), 300.0, 100.0, 1, 1e-5, 0.5},
        {"H2O CO2", comp({0.999, 0.001}), 300.0, 1e4, 1, 1e-5, 0.5},
        {"H2O CO2", comp({0.999, 0.001}), 300.0, 1e6, 1, 1e-5, 0.5},
        {"H2O CO2", comp({0.9, 0.1}), 330.0, 5e6, 2, 1e-5, 1e-5},
        {"C1 C3", comp({0.001, 0.999}), 200.0, 50.0, 1, 1e-5, 0.5},
        {"C1 C3", comp({0.3, 0.7}), 300.0, 4.0, 2, 2e-4, 0.5},
        {"C1 C3", comp({0.3, 0.7}), 300.0, 1e5, 2, 1e-5, 1e-5},
        {"H2O C1 CO2", comp({0.1, 0.6, 0.3}), 300.0, 4e6, 2, 1e-5, 1e-5},
    };
    const Entry entries[] = {hv_zfac, hv_enthalpy, hv_entropy, hv_gres};
    const char* names[] = {"Z", "H", "S", "G"};
    for (const Case& c : cases) {
        load(c.ids, std::string(c.ids) == "H2O C1 CO2" ? 3 : 2);
        const double t = c.t, p = c.p;
        Eval e[4];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << c.ids << " " << t << " K " << p << " Pa phase "
                                            << c.phase << " " << names[k]);
            e[k] = eval(entries[k], t, p, c.z, c.phase, 1, 1);
            const bool log_p = c.phase == 1 && k >= 2;
            const double ht = c.ht * t, hp = (log_p ? 1e-5 : c.hp) * p;
            const double dt = (value(entries[k], t + ht, p, c.z, c.phase) -
                               value(entries[k], t - ht, p, c.z, c.phase)) / (2.0 * ht);
            const double dp = (value(entries[k], t, p + hp, c.z, c.phase) -
                               value(entries[k], t, p - hp, c.z, c.phase)) / (2.0 * hp);
            EXPECT_NEAR(e[k].res[1], dt, 1e-6 * std::fabs(dt));
            EXPECT_NEAR(e[k].res[2], dp, 1e-6 * std::fabs(dp));
        }
        SCOPED_TRACE(testing::Message() << c.ids << " " << t << " K " << p << " Pa phase "
                                        << c.phase << " identities");
        const double r = R_GAS, zf = e[0].res[0];
        const double v = r * zf * t / p, vt = r * (zf + t * e[0].res[1]) / p;
        EXPECT_NEAR(e[3].res[1], -e[2].res[0], 1e-9 * std::fabs(e[2].res[0]));
        EXPECT_NEAR(e[3].res[2], r * t * (zf - 1.0) / p, 1e-9 * r * t / p);
        EXPECT_NEAR(e[1].res[1], t * e[2].res[1], 1e-9 * std::fabs(e[1].res[1]));
        EXPECT_NEAR(e[1].res[2], v - t * vt, 1e-9 * v);
        EXPECT_NEAR(e[2].res[2], r / p - vt, 1e-9 * r / p);
        EXPECT_EQ(nerr(), 0) << strerr();
    }
}

// A stand-in (mode 2: the liquid-side extremum of propane at 360 K and 3 MPa, where the
// cubic has only a vapour root) is a function of T and p of its own, not a root of the
// equation: its derivatives are those of the re-solved stand-in.
TEST(HvDerivatives, StandInDerivativesAreThoseOfTheStandIn) {
    quiet();
    load("C3", 1);
    const Comp z = comp({1.0});
    const double t = 360.0, p = 3e6;
    const Entry entries[] = {hv_zfac, hv_enthalpy, hv_entropy, hv_gres};
    for (Entry f : entries) {
        const Eval e = eval(f, t, p, z, 1, 1, 1, 0, 2);
        EXPECT_EQ(e.extrm, (std::array<int, 2>{1, 0}));
        const double ht = 1e-4 * t, hp = 1e-4 * p;
        const double dt = (value(f, t + ht, p, z, 1, 2) - value(f, t - ht, p, z, 1, 2)) / (2 * ht);
        const double dp = (value(f, t, p + hp, z, 1, 2) - value(f, t, p - hp, z, 1, 2)) / (2 * hp);
        EXPECT_NEAR(e.res[1], dt, 1e-5 * std::fabs(dt));
        EXPECT_NEAR(e.res[2], dp, 1e-5 * std::fabs(dp));
    }
    EXPECT_EQ(nerr(), 0);
}

// The K-values' derivatives (forward differences of 1e-5 K and 1e-8 p) against central
// differences of relative steps 1e-5: a dense mixture, and a water-rich liquid against a
// CO2-rich vapour at 100 Pa, where a forward step of 1e-8 p resolves the liquid's fugacity
// only because its root is exact to the last digits.
TEST(HvDerivatives, KvaluesAgainstCentralDifferences) {
    quiet();
    struct Case {
        const char* ids;
        Comp x, y;
        double t, p;
    };
    const Case cases[] = {
        {"C1 C3", comp({0.1, 0.9}), comp({0.8, 0.2}), 280.0, 2e6},
        {"H2O CO2", comp({0.999, 0.001}), comp({0.3, 0.7}), 300.0, 100.0},
    };
    for (const Case& c : cases) {
        load(c.ids, 2);
        const double t = c.t, p = c.p;
        const auto k = kvalue(t, p, c.x, c.y, 1, 1);
        const double ht = 1e-5 * t, hp = 1e-5 * p;
        const auto kt1 = kvalue(t + ht, p, c.x, c.y), kt0 = kvalue(t - ht, p, c.x, c.y);
        const auto kp1 = kvalue(t, p + hp, c.x, c.y), kp0 = kvalue(t, p - hp, c.x, c.y);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << c.ids << " component " << i + 1);
            const double dlnk_dt = (std::log(kt1[i]) - std::log(kt0[i])) / (2.0 * ht);
            const double dlnk_dp = (std::log(kp1[i]) - std::log(kp0[i])) / (2.0 * hp);
            EXPECT_NEAR(k[2 + i], dlnk_dt, 1e-5 * std::fabs(dlnk_dt));
            EXPECT_NEAR(k[4 + i], dlnk_dp, 1e-5 * std::fabs(dlnk_dp));
        }
        EXPECT_EQ(k[6], -777.0);  // nothing beyond 3 nc
        // A block not asked for is left as the caller had it.
        const auto k_t = kvalue(t, p, c.x, c.y, 1, 0), k_none = kvalue(t, p, c.x, c.y);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(k_none[i], k[i]);
            EXPECT_EQ(k_none[2 + i], -777.0);
            EXPECT_EQ(k_none[4 + i], -777.0);
            EXPECT_EQ(k_t[2 + i], k[2 + i]);
            EXPECT_EQ(k_t[4 + i], -777.0);
        }
        EXPECT_EQ(nerr(), 0);
    }
}

TEST(HvDerivatives, SwitchesAndCompositionRequests) {
    quiet();
    load("C1 C3", 2);
    const Comp z = comp({0.3, 0.7});
    // hv_zfac and hv_gres act on switches equal to 1 only; hv_enthalpy and hv_entropy on
    // any switch above 0.
    struct Case {
        const char* name;
        Entry f;
        bool on_two;
        const char* nz_text;
    };
    const Case cases[] = {
        {"zfac", hv_zfac, false, "HV_ZFac: HV_ZFac does not calcualte the derivative of compos"},
        {"enthalpy", hv_enthalpy, true, "HV_Ent: HV_Ent does not calcualte the derivative of composit"},
        {"entropy", hv_entropy, true, "HV_Entr: HV_Entropy does not calcualte the derivative"},
        {"gres", hv_gres, false, "HV_GRes: HV_GRes does not calcualte the deriveds of componen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx_reseterrstat();
        const Eval two = eval(c.f, 280.0, 2e6, z, 2, 2, 2);
        EXPECT_EQ(nerr(), 0);
        EXPECT_EQ(two.res[1] != -777.0, c.on_two);
        EXPECT_EQ(two.res[2] != -777.0, c.on_two);
        const Eval withz = eval(c.f, 280.0, 2e6, z, 2, 1, 1, 1);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), c.nz_text);
        EXPECT_EQ(withz.res[0], two.res[0]);
        EXPECT_NE(withz.res[1], -777.0);
        EXPECT_NE(withz.res[2], -777.0);
        EXPECT_EQ(withz.res[3], -777.0);
    }
}

TEST(HvDerivatives, EntropyPressureDerivativeAtVeryLowPressure) {
    quiet();
    load("C1 C3", 2);
    const Comp z = comp({0.3, 0.7});
    // At 5 Pa the gas is ideal to first order: dS_res/dp is finite and tiny, and both
    // difference points are positive pressures.
    const Eval e = eval(hv_entropy, 300.0, 5.0, z, 2, 0, 1);
    EXPECT_EQ(nerr(), 0);
    const Eval e2 = eval(hv_entropy, 300.0, 20.0, z, 2, 0, 1);
    EXPECT_TRUE(std::isfinite(e.res[2]));
    EXPECT_NEAR(e.res[2], e2.res[2], 1e-3 * std::fabs(e2.res[2]) + 1e-9);
}

}  // namespace

namespace {

// ---- The model's own routines as exported entries ------------------------------------------

// Each entry gives what the model's routine gives, and the ones that use the model's
// parameters refuse until the model is set up for the mixture.
TEST(HvEntries, ThinEntriesGiveTheModelsValues) {
    quiet();
    load("H2O CO2", 2);
    const Comp z = comp({0.3, 0.7});
    const hv::Amounts zv{z.data(), 2};
    const double t = 330.0, p = 5.0e6;
    const int yes = 1, no = 0;

    newt(&t);
    const double b1 = qx::qx_creal2.bsrk(1), a1 = qx::qx_creal2.asrk(1);
    EXPECT_DOUBLE_EQ(b1, 0.08664 * R_HV * qx::gd_gendat.gd_tc(1) / qx::gd_gendat.gd_pc(1));
    const double t2 = 400.0;
    srksetabsb(&t2);
    EXPECT_LT(qx::qx_creal2.asrk(1), a1) << "a_i falls with temperature";
    hvgetconstantfromsrk(&yes, &t);
    EXPECT_EQ(qx::qx_creal2.alfahv(1, 2), 0.0) << "setalfazero";
    hv_setparfromqxlib();
    srksetabsb(&t);
    hvgetconstantfromsrk(&no, &t);
    hvsethvalfa(&t);
    EXPECT_NE(qx::qx_creal2.ghv(1, 2), qx::qx_creal2.ghv(2, 2));

    hv::newt(t);
    EXPECT_EQ(hvgexcess2(z.data(), &t), hv::hvgexcess2(zv, t));
    const double v = hv::volhv(zv, p, t, true);
    EXPECT_EQ(volhv(z.data(), &p, &t, &yes), v);
    EXPECT_EQ(ares(&t, &v, z.data()), hv::ares(t, v, zv));
    EXPECT_EQ(presshv(z.data(), &v, &t), hv::presshv(zv, v, t));
    // The equation gives back the pressure of a root at the root's volume, the liquid's
    // and the vapour's (its gas constant is the one the roots are solved with), and the
    // fugacity coefficients at that volume are those at that pressure.
    const double vg = volhv(z.data(), &p, &t, &no);
    EXPECT_NEAR(presshv(z.data(), &v, &t), p, 1e-9 * p);
    EXPECT_NEAR(presshv(z.data(), &vg, &t), p, 1e-9 * p);
    for (int i = 1; i <= 2; ++i) {
        const double no_p = 0.0;
        EXPECT_NEAR(hvfugcoeff2(z.data(), &no_p, &t, &i, &yes, &v),
                    hv::hvfugcoeff2(zv, p, t, i, true, 0.0),
                    1e-9 * hv::hvfugcoeff2(zv, p, t, i, true, 0.0));
        EXPECT_NEAR(hvfugcoeff2(z.data(), &no_p, &t, &i, &no, &vg),
                    hv::hvfugcoeff2(zv, p, t, i, false, 0.0),
                    1e-9 * hv::hvfugcoeff2(zv, p, t, i, false, 0.0));
    }
    const double a = 5e5, b = 0.03;
    EXPECT_EQ(srk_vab(&t, &p, &a, &b, &no), hv::srk_vab(t, p, a, b, false));
    // Roots 0.1, 0.3 and 0.6: c = 0.27, d = 0.018.
    const double c = 0.27, d = 0.018, z0 = 0.55;
    double zmin = 0.0, zmax = 0.0;
    solvpoly(&c, &d, &zmin, &zmax);
    EXPECT_NEAR(zmin, 0.1, 1e-12);
    EXPECT_NEAR(zmax, 0.6, 1e-12);
    zmin = zmax = 0.0;
    solvpolynum(&z0, &c, &d, &zmin, &zmax);
    EXPECT_NEAR(zmin, 0.1, 1e-9);
    EXPECT_NEAR(zmax, 0.6, 1e-9);
    const double zl = 0.05, zg = 0.9;
    EXPECT_EQ(selectzlowestfreeenergy(&zl, &zg, &t, &p, &a, &b),
              hv::selectzlowestfreeenergy(zl, zg, t, p, a, b));
    const int i2 = 2;
    const double zero_v = 0.0;
    EXPECT_EQ(hvfugcoeff2(z.data(), &p, &t, &i2, &yes, &zero_v),
              hv::hvfugcoeff2(zv, p, t, 2, true, 0.0));
    EXPECT_EQ(hv_gresf(&t, &p, z.data(), &no), value(hv_gres, t, p, z, 2));
    EXPECT_EQ(hv_entf(&t, &p, z.data(), &yes), value(hv_enthalpy, t, p, z, 1));
    EXPECT_EQ(hv_calcentr(&t, &p, z.data(), &yes), value(hv_entropy, t, p, z, 1));
    double tc = 0.0, pc = 0.0, acf = 0.0, tpc, ppc, acfpc, zpc, vpc;
    getsaudo(z.data(), &tc, &pc, &acf);
    hv_psaudo(z.data(), &tpc, &ppc, &acfpc, &zpc, &vpc);
    EXPECT_EQ(tc, tpc);
    EXPECT_EQ(pc, ppc);
    EXPECT_EQ(acf, acfpc);
    EXPECT_EQ(lencha("H2O  \n\0", 7), 3);
    EXPECT_EQ(nerr(), 0) << strerr();

    // A component position outside the model is refused.
    for (int bad : {0, 3}) {
        EXPECT_EQ(hvfugcoeff2(z.data(), &p, &t, &bad, &yes, &zero_v), 0.0);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), "HVFugCoeff2: Parameter \"icomp\" out of range");
    }

    // Another mixture, not set up: the model's routines refuse and give 0.
    load("C1 C3", 2, /*setup=*/false);
    qx_reseterrstat();
    EXPECT_EQ(hvgexcess2(z.data(), &t), 0.0);
    EXPECT_EQ(volhv(z.data(), &p, &t, &yes), 0.0);
    EXPECT_EQ(hv_gresf(&t, &p, z.data(), &no), 0.0);
    tc = -1.0;
    getsaudo(z.data(), &tc, &pc, &acf);
    EXPECT_EQ(tc, -1.0);
    newt(&t);
    EXPECT_EQ(nerr(), 5);
    EXPECT_EQ(strerr(), "Newt: Model not set up for the loaded mixture");
}


// A set-up leaves the temperature-dependent parameters of whatever ran before (zeros, or
// another mixture's): the routines that read them refuse until a refresh for this set-up,
// and a value that is not finite is reported, never returned.
TEST(HvEntries, ParametersAreUsedOnlyAfterARefreshForTheMixtureSetUp) {
    quiet();
    const double t = 300.0, p = 2e6;
    const int yes = 1, no = 0, one = 1;
    double v = 0.05;
    const Comp z2 = comp({0.5, 0.5});
    load("C1 C3", 2);
    newt(&t);
    const double p_c1c3 = presshv(z2.data(), &v, &t);
    ASSERT_EQ(nerr(), 0) << strerr();

    // C1 C2 set up after C1 C3, and five components after two (b_i of three never set).
    struct {
        const char* ids;
        int n;
        Comp z;
    } mixtures[] = {{"C1 C2", 2, z2}, {"CO2 H2S C1 MEOH H2O", 5, comp({0.2, 0.2, 0.2, 0.2, 0.2})}};
    for (const auto& m : mixtures) {
        SCOPED_TRACE(m.ids);
        load(m.ids, m.n);
        const double* x = m.z.data();
        const struct {
            const char* rout;
            std::function<double()> run;
        } refused[] = {
            {"PressHV", [&] { return presshv(x, &v, &t); }},
            {"Ares", [&] { return ares(&t, &v, x); }},
            {"HVGExcess2", [&] { return hvgexcess2(x, &t); }},
            {"VolHV", [&] { return volhv(x, &p, &t, &yes); }},
            {"HVFugCoeff2", [&] { return hvfugcoeff2(x, &p, &t, &one, &no, &v); }},
            {"HVSetHValfa", [&] { hvsethvalfa(&t); return 0.0; }},
            {"HVGetConstantFromSRK", [&] { hvgetconstantfromsrk(&no, &t); return 0.0; }},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.rout);
            qx_reseterrstat();
            EXPECT_EQ(r.run(), 0.0);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(strerr(), std::string(r.rout) + ": Parameters not refreshed, call Newt");
        }
        // a_i and b_i alone let the interaction energies be formed.
        srksetabsb(&t);
        qx_reseterrstat();
        hvgetconstantfromsrk(&no, &t);
        EXPECT_EQ(nerr(), 0) << strerr();
        // Those that refresh for themselves compute.
        load(m.ids, m.n);
        qx_reseterrstat();
        double tc = -1.0, pc = -1.0, acf = -1.0;
        getsaudo(x, &tc, &pc, &acf);
        EXPECT_GT(tc, 0.0);
        EXPECT_EQ(nerr(), 0) << strerr();
        // After a refresh: the mixture's own parameters.
        newt(&t);
        const double pm = presshv(m.z.data(), &v, &t);
        EXPECT_TRUE(std::isfinite(pm));
        EXPECT_NE(pm, p_c1c3);
        EXPECT_EQ(nerr(), 0) << strerr();
    }

    // Not finite: the pressure at V = B, the residual Helmholtz energy below B.
    load("C1 C3", 2);
    newt(&t);
    double b = 0.0;
    for (int i = 1; i <= 2; ++i) b += z2[i - 1] * qx::qx_creal2.bsrk(i);
    const double below = 0.5 * b;
    const struct {
        const char* rout;
        double value;
    } infinite[] = {{"PressHV", presshv(z2.data(), &b, &t)}, {"Ares", ares(&t, &below, z2.data())}};
    for (const auto& c : infinite) {
        SCOPED_TRACE(c.rout);
        EXPECT_EQ(c.value, 0.0);
    }
    EXPECT_EQ(nerr(), 2);
    EXPECT_EQ(qx_errstat(), 3);
    EXPECT_EQ(strerr(), "Ares: Result is not finite");
}

}  // namespace

namespace {

// ---- Through the front end ----------------------------------------------------------------

// Load ids with method m on property numbers 1 to 5 (equilibrium, enthalpies, entropies,
// compressibility factors).
void load_front(const std::string& ids, int n, int m) {
    int one = 1;
    qx_setgunder(&one);
    load(ids, n, /*setup=*/false);
    for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &m);
    qx_reseterrstat();
}

// Liquids at 300 K (water with a trace of CO2), 250 K (CO2 with a trace of water) and
// 200 K (propane with a trace of methane), from 1 Pa to 1 MPa. The residual entropy's
// R ln Z cancels the ideal gas's -R ln p, so the total (dS/dp)_T is -V alpha =
// -(dV/dT)_p of the front end's volume, and equals a central difference of the total
// entropy (over p/2 or 1 kPa: the liquid's entropy is all but linear in p). The isothermal
// compressibility and the speed of sound hardly change below 10 kPa, and lie near SRK's
// on the same state (these liquids are SRK liquids with other alpha functions for water
// and CO2). Water's speed of sound by the cubic equations, about 3300 m/s (SRK 3427,
// Peng-Robinson 3624, against about 1501 m/s of real water by IAPWS-95, Wagner and Pruss,
// J. Phys. Chem. Ref. Data 31 (2002) 387: the equations' liquid is three times too stiff),
// is above the front end's 2000 m/s, which it then returns.
TEST(HvFront, LiquidAtLowPressureEntropyCompressibilityAndSpeedOfSound) {
    quiet();
    struct Case {
        const char* ids;
        Comp z;
        double t;
        bool below_cap;
    };
    const Case cases[] = {
        {"H2O CO2", comp({0.999, 0.001}), 300.0, false},
        {"CO2 H2O", comp({0.999, 0.001}), 250.0, true},
        {"C1 C3", comp({0.001, 0.999}), 200.0, true},
    };
    const int liquid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        double t = c.t, pref = 1e4, kt, kp_srk, kp_ref, c_srk = 0.0, c_ref = 0.0;
        load_front(c.ids, 2, 1);
        qx_comprcoeff(&t, &pref, c.z.data(), &liquid, &kt, &kp_srk);
        qx_speedofsound(&t, &pref, c.z.data(), &liquid, &c_srk);
        load_front(c.ids, 2, 22);
        qx_comprcoeff(&t, &pref, c.z.data(), &liquid, &kt, &kp_ref);
        qx_speedofsound(&t, &pref, c.z.data(), &liquid, &c_ref);
        EXPECT_NEAR(kp_ref, kp_srk, 0.1 * kp_srk);
        if (c.below_cap) EXPECT_NEAR(c_ref, c_srk, 0.1 * c_srk);
        else EXPECT_EQ(c_ref, 2000.0);
        for (double p : {1.0, 100.0, 1e4, 1e6}) {
            SCOPED_TRACE(p);
            int one = 1, zero = 0;
            double zf[78], s[78];
            qx_dzfac(&t, &p, c.z.data(), &liquid, zf, &one, &one, &zero);
            qx_dentropy(&t, &p, c.z.data(), &liquid, s, &one, &one, &zero);
            ASSERT_EQ(qx_errstat(), 0);
            const double vt = R_GAS * (zf[0] + t * zf[1]) / p;
            EXPECT_NEAR(s[2], -vt, 1e-6 * vt);
            const double hp = std::min(0.5 * p, 1e3);
            double plo = p - hp, phi = p + hp;
            const double ds = (qx_entropy(&t, &phi, c.z.data(), &liquid) -
                               qx_entropy(&t, &plo, c.z.data(), &liquid)) / (phi - plo);
            EXPECT_NEAR(s[2], ds, 1e-5 * vt);
            if (p > 1e4) continue;
            double kp, cs = 0.0;
            qx_comprcoeff(&t, &p, c.z.data(), &liquid, &kt, &kp);
            qx_speedofsound(&t, &p, c.z.data(), &liquid, &cs);
            EXPECT_NEAR(kp, kp_ref, 1e-3 * kp_ref);
            EXPECT_NEAR(cs, c_ref, 1e-3 * c_ref);
            EXPECT_EQ(qx_errstat(), 0);
        }
    }
}

}  // namespace
