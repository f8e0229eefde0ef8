// Tests of the Lee-Kesler equation of one fluid: published compressibility tables, the
// acentric-factor definition through the vapour pressure, the root branches, the
// departure functions against thermodynamic identities, and the failure paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "corrstates/leekessler_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

constexpr double R = qx::R_GAS;  // of the residual properties, as the front end's
constexpr double OMEGA_REF = 0.3978;
const int SIMPLE = 0, REFERENCE = 1, LIQ = 1, VAP = 2;

class LkCore : public ::testing::Test {
protected:
    void SetUp() override {
        qxtest::quiet();
        qx_reseterrstat();
        qx::qx_cinclude2.gunderlk = 1;
    }
};

struct Z {
    double z;
    int ok;
};
Z zroot(double tr, double pr, int ref, bool liquid, int mode = 1) {
    const int liq = liquid ? 1 : 0;
    Z r{0.0, -7};
    r.z = zcalc3(&pr, &tr, &ref, &liq, &r.ok, &mode);
    return r;
}

// Z, H_res, S_res with both derivatives of one fluid at (t, p) for the critical point
// (pcr, tcr).
struct Props {
    double z[3], h[3], s[3];
};
Props props(double t, double p, int ph, int ref, double tcr = 300.0, double pcr = 4.0e6) {
    Props r{};
    const int one = 1, zero = 0;
    const double vcr = 0.0, zcr = 0.0;
    double zz[75] = {};
    lk_zfac2(&t, &p, zz, &ph, r.z, &one, &one, &zero, &pcr, &tcr, &vcr, &zcr, &ref);
    lk_enthalpy2(&t, &p, zz, &ph, r.h, &one, &one, &zero, &pcr, &tcr, &vcr, &zcr, &ref);
    lk_entropy2(&t, &p, zz, &ph, r.s, &one, &one, &zero, &pcr, &tcr, &vcr, &zcr, &ref);
    return r;
}

// ln phi of one fluid at reduced conditions (Tc = 1 K, Pc = 1 Pa).
double lnphi(double tr, double pr, int ph, int ref) {
    double res[3];
    const double one = 1.0, zero = 0.0;
    double zz[75] = {};
    const int mode = 1;
    lk_fugacity2(&tr, &pr, zz, &ph, res, &one, &one, &zero, &zero, &ref, &mode);
    return res[0];
}

// Compressibility factors of the simple fluid Z0 and the deviation function
// Z1 = (Z_reference - Z0)/0.3978, from the tables of B. I. Lee, M. G. Kesler, AIChE J. 21
// (1975) 510-527 (Tables of Z(0) and Z(1); the same values stand in Smith, Van Ness and
// Abbott, Introduction to Chemical Engineering Thermodynamics, Appendix E). The liquid
// states are subcooled, the vapour states superheated; the critical point itself is left
// out (its table entry does not come from the equation's own root).
TEST_F(LkCore, PublishedCompressibilityTables) {
    struct Row {
        double tr, pr;
        bool liquid;
        double z0, z1;
    } rows[] = {
        {0.30, 0.01, true, 0.0029, -0.0008},  {0.30, 1.00, true, 0.2892, -0.0806},
        {0.30, 2.00, true, 0.5775, -0.1608},  {0.30, 10.0, true, 2.8507, -0.7915},
        {0.70, 0.01, false, 0.9904, -0.0093}, {1.00, 0.40, false, 0.8509, -0.0285},
        {1.00, 0.80, false, 0.6353, -0.0588},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("Tr " + std::to_string(r.tr) + " Pr " + std::to_string(r.pr));
        const Z s = zroot(r.tr, r.pr, SIMPLE, r.liquid);
        const Z h = zroot(r.tr, r.pr, REFERENCE, r.liquid);
        EXPECT_EQ(s.ok, 1);
        EXPECT_EQ(h.ok, 1);
        EXPECT_NEAR(s.z, r.z0, 1e-3);
        EXPECT_NEAR((h.z - s.z) / OMEGA_REF, r.z1, 1e-3);
        // The root solves the equation: Pr = Tr Z(Tr, Vr)/Vr at Vr = Tr Z/Pr.
        for (int ref : {SIMPLE, REFERENCE}) {
            const double vr = r.tr * (ref ? h.z : s.z) / r.pr;
            EXPECT_NEAR(pr_trvr(&r.tr, &vr, &ref), r.pr, 1e-9 * r.pr);
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// The acentric factor is defined by the reduced vapour pressure at Tr = 0.7:
// omega = -1 - log10(Pr_sat). The correlation reproduces that definition, and the equation
// of each fluid gives the vapour pressure of its own acentric factor where the fugacity
// coefficients of its two roots are equal (0.1 for the simple fluid, 10^-1.3978 for
// n-octane), to the accuracy of the equation's fit (about 1 %).
TEST_F(LkCore, VapourPressureOfTheAcentricFactorDefinition) {
    for (double omega : {0.0, 0.1, 0.2, 0.3978, 0.6}) {
        const double tr = 0.7;
        EXPECT_NEAR(-1.0 - std::log10(pvap(&tr, &omega)), omega, 2e-4) << omega;
    }
    for (int ref : {SIMPLE, REFERENCE}) {
        SCOPED_TRACE(ref);
        const double omega = ref ? OMEGA_REF : 0.0;
        double lo = 0.02, hi = 0.2;
        auto g = [&](double pr) { return lnphi(0.7, pr, LIQ, ref) - lnphi(0.7, pr, VAP, ref); };
        ASSERT_GT(g(lo), 0.0);  // the vapour is the stable phase at low pressure
        ASSERT_LT(g(hi), 0.0);
        for (int k = 0; k < 60; ++k) {
            const double m = 0.5 * (lo + hi);
            (g(m) > 0.0 ? lo : hi) = m;
        }
        EXPECT_NEAR(lo / std::pow(10.0, -1.0 - omega), 1.0, 0.02);
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

TEST_F(LkCore, VapourPressureInversion) {
    for (double omega : {-0.2, 0.0, 0.2, 0.3978, 0.9}) {
        SCOPED_TRACE(omega);
        const double one = 1.0;
        EXPECT_NEAR(pvap(&one, &omega), 1.0, 1e-14);
        for (double tr : {0.5, 0.6, 0.8, 0.95, 0.999}) {
            const double pr = pvap(&tr, &omega);
            EXPECT_NEAR(trvap(&pr, &omega), tr, 1e-9 * tr) << tr;
            const double u = 1.0 / tr;
            EXPECT_NEAR(psolve(&u, &pr, &omega), 0.0, 1e-12);
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);

    // Far above the critical point the Tr^6 terms overflow the exponential (Tr = 4.05 with
    // omega 1.43, a state the fuzz driver met), and Tr <= 0 has no vapour pressure: each is
    // reported and gives 0, never an infinity or a NaN.
    for (const auto& [tr, omega] : {std::pair{4.0528, 1.4297}, {3.4333, 0.9}, {0.0, 0.2},
                                    {-0.5, 0.2}}) {
        SCOPED_TRACE(tr);
        qx_reseterrstat();
        EXPECT_EQ(pvap(&tr, &omega), 0.0);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_EQ(qxtest::error_text(), "PVap: Reduced vapour pressure is not a finite number");
    }
    qx_reseterrstat();
    {
        const double tr = 3.0, omega = 0.9;  // large, but a number: the correlation's value
        EXPECT_TRUE(std::isfinite(pvap(&tr, &omega)));
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }

    // A very low pressure is reported (with the value, in at most 40 characters) and
    // still solved.
    const double omega = 0.2, tr = 0.3;
    const double pr = pvap(&tr, &omega);
    ASSERT_LT(pr, 1e-6);
    EXPECT_NEAR(trvap(&pr, &omega), tr, 1e-9);
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 1);
    const std::string text = qxtest::error_text();
    EXPECT_EQ(text.rfind("TrVap: TrVap: Pr < 1E-6, Pr:", 0), 0u) << text;
    EXPECT_LE(text.size(), std::string("TrVap: ").size() + 40);

    // An iteration that does not settle (here for an acentric factor far outside the
    // correlation's range) is stopped after 100 steps with error type 4.
    qx_reseterrstat();
    const double wild = -3.0, pw = 2.03468e-4;
    EXPECT_TRUE(std::isfinite(trvap(&pw, &wild)));
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(qxtest::error_text(), "TrVap: No convergence in 100 iterations");

    // A pressure of zero has no saturation temperature: reported, and 0, never a NaN.
    qx_reseterrstat();
    const double zero = 0.0;
    const double t0 = trvap(&zero, &omega);
    EXPECT_EQ(t0, 0.0);
    EXPECT_GE(qx::qx_flag.nerr, 2);
    EXPECT_EQ(qx_errstat(), 3);
}

// Start values and brackets: the liquid's upper bound and the vapour's lower bound are the
// spinodal volumes of the fluid (where dPr/dVr changes sign, within 0.7 %) and meet at
// Tr = 1; below Tr = 0.4 (and for a Tr that is not a number) the values of 0.4 are used.
TEST_F(LkCore, StartValuesAndBrackets) {
    auto slope = [](double tr, double vr, int ref) {
        const double a = vr * (1.0 - 1e-7), b = vr * (1.0 + 1e-7);
        return pr_trvr(&tr, &b, &ref) - pr_trvr(&tr, &a, &ref);
    };
    for (int ref : {SIMPLE, REFERENCE})
        for (double tr : {0.5, 0.7, 0.8, 0.9, 0.95, 0.99}) {
            SCOPED_TRACE(std::to_string(ref) + " Tr " + std::to_string(tr));
            const double pr = 0.1;
            const int l = 1, v = 0;
            double lo, hi, vlo, vhi;
            vrinit(&pr, &tr, &ref, &l, &lo, &hi);
            vrinit(&pr, &tr, &ref, &v, &vlo, &vhi);
            EXPECT_LT(slope(tr, hi * 0.993, ref) * slope(tr, hi * 1.007, ref), 0.0);
            EXPECT_LT(slope(tr, vlo * 0.993, ref) * slope(tr, vlo * 1.007, ref), 0.0);
        }
    for (int ref : {SIMPLE, REFERENCE}) {
        SCOPED_TRACE(ref);
        const double meet = ref ? 0.260004781 : 0.29357705;
        const int l = 1, v = 0;
        double lo = 0.0, hi = 0.0;
        const double pr = 0.5, tr1 = 1.0 - 1e-15;
        vrinit(&pr, &tr1, &ref, &l, &lo, &hi);
        EXPECT_NEAR(hi, meet, 1e-4);
        vrinit(&pr, &tr1, &ref, &v, &lo, &hi);
        EXPECT_NEAR(lo, meet, 1e-4);
        // At subcritical Tr the liquid start lies inside its bracket, below the vapour's.
        for (double tr : {0.5, 0.7, 0.9, 0.99}) {
            double llo, lhi, vlo, vhi;
            const double vl = vrinit(&pr, &tr, &ref, &l, &llo, &lhi);
            const double vv = vrinit(&pr, &tr, &ref, &v, &vlo, &vhi);
            EXPECT_GT(vl, llo);
            EXPECT_LT(vl, lhi);
            EXPECT_LT(lhi, vlo) << tr;
            EXPECT_GT(vv, vlo);
            EXPECT_EQ(vhi, 1e10);
        }
        double a[2], b[2];
        const double low = 0.2, at04 = 0.4, nan = std::nan("");
        const double s1 = vrinit(&pr, &low, &ref, &l, &a[0], &a[1]);
        const double s2 = vrinit(&pr, &at04, &ref, &l, &b[0], &b[1]);
        const double s3 = vrinit(&pr, &nan, &ref, &l, &a[0], &a[1]);
        EXPECT_EQ(s1, s2);
        EXPECT_EQ(s3, s2);
        EXPECT_EQ(a[1], b[1]);
        // Supercritical: fixed starts, wide bracket.
        const double tr2 = 1.5;
        EXPECT_EQ(vrinit(&pr, &tr2, &ref, &l, &lo, &hi), ref ? 0.2588817 : 0.290392);
        EXPECT_EQ(lo, 0.05);
        EXPECT_EQ(hi, 1e10);
        EXPECT_DOUBLE_EQ(vrinit(&pr, &tr2, &ref, &v, &lo, &hi),
                         tr2 * (ref ? 0.3259176 : 0.3445706) / pr);
    }
}

// The branches of the root search.
TEST_F(LkCore, RootBranches) {
    for (int ref : {SIMPLE, REFERENCE}) {
        SCOPED_TRACE(ref);
        const int l = 1;
        double lo, hi;
        // Liquid between Tr = 0.9 and 1 below the pressure at its bound volume: taken at
        // the bound.
        for (double tr : {0.95, 0.995}) {
            const double pr = 0.05;
            vrinit(&pr, &tr, &ref, &l, &lo, &hi);
            const double pb = pr_trvr(&tr, &hi, &ref);
            ASSERT_GT(pb, pr);
            const Z r = zroot(tr, pr, ref, true);
            EXPECT_EQ(r.ok, 1);
            EXPECT_DOUBLE_EQ(r.z, pr * hi / tr);
        }
        // At Tr = 0.9 and below the same low pressure is solved (a metastable liquid root),
        // and so is a pressure above the bound's at Tr = 0.95.
        for (auto [tr, pr] : {std::pair{0.85, 0.05}, std::pair{0.9, 0.05}, std::pair{0.95, 0.6}}) {
            const Z r = zroot(tr, pr, ref, true);
            EXPECT_EQ(r.ok, 1);
            const double vr = tr * r.z / pr;
            EXPECT_NEAR(fsolv(&vr, &tr, &pr, &ref), 0.0, 1e-10);
            vrinit(&pr, &tr, &ref, &l, &lo, &hi);
            EXPECT_LT(vr, hi);  // on the liquid branch
        }
        // Vapour above its largest pressure: a pseudo-root between the vapour bound and the
        // liquid-side volume at Pr = 1, which tends to the bound as Pr falls to that limit.
        {
            const double tr = 0.8;
            const int vap = 0;
            double vlo, vhi;
            const double pr = 0.8;
            vrinit(&pr, &tr, &ref, &vap, &vlo, &vhi);
            const double prmax = pr_trvr(&tr, &vlo, &ref);
            ASSERT_LT(prmax, 0.8);
            const Z far = zroot(tr, 0.8, ref, false);
            EXPECT_EQ(far.ok, 1);
            const double vr_far = tr * far.z / 0.8;
            EXPECT_LT(vr_far, vlo);
            EXPECT_GT(vr_far, 0.05);
            const double near_pr = prmax * (1.0 + 1e-9);
            const Z near = zroot(tr, near_pr, ref, false);
            EXPECT_NEAR(tr * near.z / near_pr, vlo, 1e-6);
            // Just below that limit the solver finds the true (metastable) vapour root.
            const double below = prmax * (1.0 - 1e-3);
            const Z root = zroot(tr, below, ref, false);
            const double vr = tr * root.z / below;
            EXPECT_GT(vr, vlo);
            EXPECT_NEAR(fsolv(&vr, &tr, &below, &ref), 0.0, 1e-10);
        }
        // Vapour above Pr = 1 at subcritical Tr: the dense root.
        {
            const Z v = zroot(0.8, 1.5, ref, false);
            const Z liq = zroot(0.8, 1.5, ref, true);
            EXPECT_EQ(v.ok, 1);
            EXPECT_DOUBLE_EQ(v.z, liq.z);
            EXPECT_LT(v.z, 0.3);
        }
        // Modes 1 and 2 behave alike.
        for (double tr : {0.6, 0.95, 1.3})
            for (double pr : {0.05, 0.5, 3.0})
                for (bool liquid : {true, false})
                    EXPECT_EQ(zroot(tr, pr, ref, liquid, 1).z, zroot(tr, pr, ref, liquid, 2).z);
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// Mode 3 is refused: error type 1 from "ZCalc3", ok left as it was, Z = 0.
TEST_F(LkCore, ModeThreeIsRefused) {
    const Z r = zroot(0.9, 0.5, SIMPLE, false, 3);
    EXPECT_EQ(r.z, 0.0);
    EXPECT_EQ(r.ok, -7);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qxtest::error_text(),
              std::string("ZCalc3: Gunder=3 is not yet implemented in Lee KEsseler Method").substr(0, 60));
}

// A solve that cannot succeed (a bracket without a root) is reported and gives Vr = 0;
// the property routines then give zeros, never a division by zero.
TEST_F(LkCore, FailedAndRefusedRootsGiveZeros) {
    {
        double vr1 = 0.3, lo = 0.25, hi = 0.35;
        const double pr = 0.01, tr = 0.7;  // the only vapour root lies near Vr = 69
        const int ref = 0, liq = 0;
        int ok = -1;
        EXPECT_EQ(vrcalc(&vr1, &lo, &hi, &pr, &tr, &ref, &liq, &ok), 0.0);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(qxtest::error_text(), "VrCalc: Not able to solve Z");
    }
    // Mode 3 in the data block, and critical constants that are not positive.
    struct Case {
        const char* what;
        int mode;
        double t, pcr;
        const char* text;
    } cases[] = {
        {"mode 3", 3, 280.0, 4.0e6,
         "ZCalc3: Gunder=3 is not yet implemented in Lee KEsseler Method"},
        {"Pc 0", 1, 280.0, 0.0, ""},
        {"T 0", 1, 0.0, 4.0e6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int ref : {SIMPLE, REFERENCE}) {
            qx_reseterrstat();
            qx::qx_cinclude2.gunderlk = c.mode;
            const Props pr = props(c.t, 1.0e6, VAP, ref, 300.0, c.pcr);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(pr.z[k], 0.0);
                EXPECT_EQ(pr.h[k], 0.0);
                EXPECT_EQ(pr.s[k], 0.0);
            }
            EXPECT_EQ(qx::qx_flag.nerr, 3);
            EXPECT_EQ(qx_errstat(), 1);
            if (*c.text) {
                EXPECT_EQ(qxtest::error_text(), std::string(c.text).substr(0, 60));
            }
            double f[3] = {9, 9, 9};
            const double t = c.t, p = 1.0e6, tcr = 300.0, zero = 0.0;
            double zz[75] = {};
            lk_fugacity2(&t, &p, zz, &VAP, f, &c.pcr, &tcr, &zero, &zero, &ref, &c.mode);
            EXPECT_EQ(f[0], 0.0);
            EXPECT_EQ(f[1], 0.0);
            EXPECT_EQ(f[2], 0.0);
        }
    }
}

// The departure functions of one root satisfy ln phi = (H - H_ig)/(R T) - S_res/R; at a
// vanishing pressure every residual property vanishes.
TEST_F(LkCore, DepartureFunctionsAreConsistent) {
    for (int ref : {SIMPLE, REFERENCE}) {
        for (double tr : {0.5, 0.8, 0.95, 1.2, 2.5}) {
            for (double pr : {0.01, 0.3, 0.9, 2.0, 8.0}) {
                for (bool liquid : {true, false}) {
                    SCOPED_TRACE(std::to_string(ref) + " Tr " + std::to_string(tr) + " Pr " +
                                 std::to_string(pr) + (liquid ? " liquid" : " vapour"));
                    const Z r = zroot(tr, pr, ref, liquid);
                    const double vr = tr * r.z / pr;
                    const double z = z0(&tr, &vr, &ref);  // a pseudo-root is no root
                    if (z <= 0.0) continue;
                    const double h = entrel_trvr(&tr, &vr, &ref);
                    const double s = entrrel_trvr(&tr, &vr, &ref);
                    EXPECT_NEAR(lnphi_trvr(&tr, &vr, &ref), h / tr - s, 1e-11);
                    double u = 0.0;
                    const double hz = entrelz(&tr, &z, &vr, &ref, &u);
                    EXPECT_NEAR(hz, -h, 1e-9 * (1.0 + std::fabs(h)));
                    // U - U_ig = (H - H_ig) - R T (Z - 1).
                    EXPECT_NEAR(-u, h - tr * (z - 1.0), 1e-9 * (1.0 + std::fabs(h)));
                    EXPECT_NEAR(entrrelz(&tr, &z, &vr, &ref), -s, 1e-9 * (1.0 + std::fabs(s)));
                }
            }
        }
        const double tr = 1.1, pr = 1e-8;  // a dilute gas, where the isotherm's slope is -Pr
        const Z r = zroot(tr, pr, ref, false);
        const double vr = tr * r.z / pr;
        EXPECT_EQ(r.ok, 1);
        EXPECT_NEAR(r.z, 1.0, 1e-8);
        EXPECT_NEAR(entrel_trvr(&tr, &vr, &ref), 0.0, 5e-8);
        EXPECT_NEAR(entrrel_trvr(&tr, &vr, &ref), 0.0, 5e-8);
        EXPECT_NEAR(lnphi_trvr(&tr, &vr, &ref), 0.0, 1e-8);
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// A liquid root at low reduced pressure has a Z far below 0.02 and keeps it in its
// entropy and fugacity coefficient: the fugacity of the subcooled liquid at Tr = 0.7 is
// close to that of the saturated vapour (Pr = 0.1 for the simple fluid), to within the
// Poynting term and the 1 % of the equation's fit. Where the equation's Z is not
// positive (between the spinodals) 0.02 stands for Z: in ln phi in both of its terms, in
// the entropy only inside the logarithm, and the values stay finite.
TEST_F(LkCore, SmallAndNegativeCompressibility) {
    const int ref = 0;
    const double tr = 0.7;
    for (double pr : {0.002, 0.02}) {
        const Z r = zroot(tr, pr, ref, true);
        ASSERT_LT(r.z, 0.02);
        const double vr = tr * r.z / pr;
        const double h = entrel_trvr(&tr, &vr, &ref), s = entrrel_trvr(&tr, &vr, &ref);
        EXPECT_NEAR(lnphi_trvr(&tr, &vr, &ref), h / tr - s, 1e-10);
        EXPECT_NEAR(lnphi_trvr(&tr, &vr, &ref) + std::log(pr),
                    lnphi(tr, 0.1, VAP, ref) + std::log(0.1), 0.05) << pr;
    }
    const double vr = 0.3;
    const double z = z0(&tr, &vr, &ref);
    ASSERT_LT(z, 0.0);
    const double z02 = 0.02;
    EXPECT_DOUBLE_EQ(entrrelz(&tr, &z, &vr, &ref), entrrelz(&tr, &z02, &vr, &ref));
    const double h = entrel_trvr(&tr, &vr, &ref), s = entrrel_trvr(&tr, &vr, &ref);
    const double lp = lnphi_trvr(&tr, &vr, &ref);
    EXPECT_TRUE(std::isfinite(lp) && std::isfinite(s));
    EXPECT_NEAR(lp - (h / tr - s), 0.02 - z, 1e-12);
}

// Derivatives of the property routines: against central differences of re-solved roots,
// and against the identities (dH/dT)_p = T (dS/dT)_p, (dH/dp)_T = V - T (dV/dT)_p and
// (dS/dp)_T = R/p - (dV/dT)_p with V = Z R T/p.
TEST_F(LkCore, PropertyDerivatives) {
    struct St {
        const char* what;
        double t, p;
        int ph;
    } states[] = {
        {"compressed liquid", 200.0, 5.0e6, LIQ}, {"saturated-region liquid", 255.0, 1.0e6, LIQ},
        {"gas", 330.0, 2.0e6, VAP},               {"dense supercritical", 360.0, 12.0e6, VAP},
        {"dilute gas", 280.0, 1.0e5, VAP},
    };
    const double tcr = 300.0, pcr = 4.0e6;
    for (const St& s : states) {
        for (int ref : {SIMPLE, REFERENCE}) {
            SCOPED_TRACE(std::string(s.what) + " ref " + std::to_string(ref));
            const Props a = props(s.t, s.p, s.ph, ref, tcr, pcr);
            const double dt = 1e-3 * s.t, dp = 1e-4 * s.p;
            const Props tp = props(s.t + dt, s.p, s.ph, ref), tm = props(s.t - dt, s.p, s.ph, ref);
            const Props pp = props(s.t, s.p + dp, s.ph, ref), pm = props(s.t, s.p - dp, s.ph, ref);
            auto near = [](double an, double fd, double scale) {
                EXPECT_NEAR(an, fd, 2e-4 * (std::fabs(fd) + scale));
            };
            near(a.z[1], (tp.z[0] - tm.z[0]) / (2 * dt), 1e-6);
            near(a.z[2], (pp.z[0] - pm.z[0]) / (2 * dp), 1e-12);
            near(a.h[1], (tp.h[0] - tm.h[0]) / (2 * dt), 1.0);
            near(a.h[2], (pp.h[0] - pm.h[0]) / (2 * dp), 1e-6);
            near(a.s[1], (tp.s[0] - tm.s[0]) / (2 * dt), 1e-3);
            near(a.s[2], (pp.s[0] - pm.s[0]) / (2 * dp), 1e-9);
            const double z = a.z[0], t = s.t, p = s.p;
            near(a.h[1], t * a.s[1], 1.0);
            near(a.h[2], -R * t * t * a.z[1] / p, 1e-6);
            near(a.s[2], -R * (z - 1.0 + t * a.z[1]) / p, 1e-9);
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// The pressure derivatives at a vanishing pressure are those of the second virial
// coefficient B(Tr) = b1 - b2/Tr - b3/Tr^2 - b4/Tr^3 of each fluid (Lee and Kesler 1975,
// Table 1), Z = 1 + B Pr/Tr: dZ/dp = B/(Tr Pc), dZ/dT = Pr (B'/Tr - B/Tr^2)/Tc,
// dH/dp = R Tc (B - Tr B')/Pc and dS/dp = -R B'/Pc. At Pr = 1e-8 the gas's volume is 1e8
// times the critical one, and its Z - 1 a part in 10^8.
TEST_F(LkCore, SecondVirialLimit) {
    struct B {
        double b1, b2, b3, b4;
    } const fluids[] = {{0.1181193, 0.265728, 0.154790, 0.030323},
                        {0.2026579, 0.331511, 0.027655, 0.203488}};
    const double tcr = 300.0, pcr = 4.0e6, pr = 1e-8;
    for (int ref : {SIMPLE, REFERENCE}) {
        const B& k = fluids[ref];
        for (double tr : {0.8, 1.5, 3.0}) {
            SCOPED_TRACE(std::to_string(ref) + " Tr " + std::to_string(tr));
            const double b = k.b1 - k.b2 / tr - k.b3 / (tr * tr) - k.b4 / (tr * tr * tr);
            const double db = k.b2 / (tr * tr) + 2.0 * k.b3 / (tr * tr * tr) +
                              3.0 * k.b4 / (tr * tr * tr * tr);
            const Props a = props(tr * tcr, pr * pcr, VAP, ref, tcr, pcr);
            auto near = [](double an, double want) {
                EXPECT_NEAR(an, want, 1e-6 * std::fabs(want));
            };
            near(a.z[2], b / (tr * pcr));
            near(a.z[1], pr * (db / tr - b / (tr * tr)) / tcr);
            near(a.h[2], R * tcr * (b - tr * db) / pcr);
            near(a.s[2], -R * db / pcr);
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// Only switches above 0 compute a derivative; a composition request is reported once by
// each routine and the value is still given.
TEST_F(LkCore, SwitchesAndCompositionRequests) {
    const double t = 330.0, p = 2.0e6, tcr = 300.0, pcr = 4.0e6, zero_d = 0.0;
    const int ph = VAP, ref = 0, zero = 0, one = 1, minus = -1;
    double zz[75] = {};
    const Props full = props(t, p, ph, ref);
    double r[3] = {7, 7, 7};
    lk_zfac2(&t, &p, zz, &ph, r, &minus, &zero, &zero, &pcr, &tcr, &zero_d, &zero_d, &ref);
    EXPECT_EQ(r[0], full.z[0]);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(qx::qx_flag.nerr, 0);

    struct Routine {
        void (*f)(const double*, const double*, const double*, const int*, double*, const int*,
                  const int*, const int*, const double*, const double*, const double*,
                  const double*, const int*);
        const char* text;
        double value;
    } routines[] = {
        {lk_zfac2, "LK_ZFac: LK_ZFac does at moment not takes the deriveds of composition",
         full.z[0]},
        {lk_enthalpy2, "LK_Enthalpy: Composition derivatives not implemented in LeeKessler m",
         full.h[0]},
        {lk_entropy2, "LK_Entropy: LK_Entropy does not handle composition derivatives",
         full.s[0]},
    };
    for (const Routine& rt : routines) {
        qx_reseterrstat();
        double res[3];
        rt.f(&t, &p, zz, &ph, res, &one, &zero, &one, &pcr, &tcr, &zero_d, &zero_d, &ref);
        EXPECT_EQ(qx::qx_flag.nerr, 1);
        EXPECT_EQ(qxtest::error_text(), std::string(rt.text).substr(0, 60));
        EXPECT_EQ(res[0], rt.value);
        EXPECT_NE(res[1], 0.0);
        EXPECT_EQ(res[2], 0.0);
    }

    struct N {
        int nt, np, nz, n;
        bool reported;
    } counts[] = {{0, 0, 0, 1, false}, {1, 0, 0, 2, false}, {-1, 0, 0, 2, false},
                  {0, 1, 0, 3, false}, {1, 1, 0, 3, false}, {0, 0, 1, 3, true},
                  {0, 0, -2, 3, true}};
    for (const N& c : counts) {
        qx_reseterrstat();
        EXPECT_EQ(nres(&c.nt, &c.np, &c.nz), c.n);
        EXPECT_EQ(qx::qx_flag.nerr, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(qxtest::error_text(), "nRes: Derived of composition is not included");
        }
    }
}

}  // namespace
