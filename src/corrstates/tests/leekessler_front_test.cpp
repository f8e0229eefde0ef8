// The Lee-Kesler model (method 24) through the property front end: the start-up preset,
// single-phase values, the root-selection mode, and the flash and bubble/dew solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corrstates/leekessler_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "qxlib.h"
#include "lktest.h"
#include "testutil.h"

namespace {

using lktest::comp;
using lktest::Comp;

const int LIQ = 1, VAP = 2, ZERO = 0, ONE = 1;
const std::string GAS_IDS = eqtest::GAS_IDS;
const Comp GAS = eqtest::gas();

int method_of(int prop) { return qx::qx_mm.mm_methno(qx::qx_ms.ms_methsel(1, prop)); }

// Start-up with the preset of method 24 (property number 1 keeps SRK).
void start_up(const std::string& ids, int n, Comp& z) {
    const int m = 24, eq = 5202, set = 1, reinit = 0;
    const std::string ref = "C3";
    qxlib_init(ids.data(), static_cast<int>(ids.size()), &n, z.data(), &m, &eq, &set, ref.data(),
               static_cast<int>(ref.size()), &reinit);
}

// After the start-up preset the front end adds exactly the ideal-gas parts to the model's
// residual values and turns its Z into the density; the fugacity coefficients are the
// model's. The pseudo-critical point of the model comes from SRK (property number 1).
TEST(LkFront, StartUpPresetAndSingleValues) {
    Comp z = comp({0.7, 0.2, 0.1});
    start_up("C1 C3 NC5", 3, z);
    ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
    EXPECT_EQ(method_of(1), 1);
    for (int k = 2; k <= 7; ++k) EXPECT_EQ(method_of(k), 24) << k;
    EXPECT_EQ(qx::qx_flag.check, 0);
    EXPECT_EQ(qx::qx_cinclude2.nkomp, 3);

    double pc[5], sc[5];
    getcritkonst2(z.data(), &pc[1], &pc[0], &pc[4], &pc[3], &pc[2]);
    qx_pseudo(z.data(), &sc[0], &sc[1], &sc[2], &sc[3], &sc[4]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(pc[k], sc[k]) << k;

    const int g = 1;
    struct St {
        double t, p;
        int phase;
    } states[] = {{220.0, 3.0e6, LIQ}, {300.0, 2.0e6, VAP}};
    for (const St& s : states) {
        SCOPED_TRACE(s.phase);
        std::array<double, 3> zr{}, hr{}, sr{};
        std::array<double, qx::NRES> hid{}, sid{};
        lk_zfac(&s.t, &s.p, z.data(), &s.phase, zr.data(), &ONE, &ZERO, &ZERO, &g);
        lk_enthalpy(&s.t, &s.p, z.data(), &s.phase, hr.data(), &ONE, &ZERO, &ZERO, &g);
        lk_entropy(&s.t, &s.p, z.data(), &s.phase, sr.data(), &ZERO, &ZERO, &ZERO, &g);
        qx_hidmix(&s.t, &s.p, z.data(), hid.data(), &ONE, &ZERO, &ZERO);
        qx_sidmix(&s.t, &s.p, z.data(), sid.data(), &ZERO, &ZERO, &ZERO);
        EXPECT_NEAR(qx_zfac(&s.t, &s.p, z.data(), &s.phase), zr[0], 1e-14);
        EXPECT_NEAR(qx_density(&s.t, &s.p, z.data(), &s.phase), s.p / (qx::R_GAS * zr[0] * s.t),
                    1e-12 * s.p / (qx::R_GAS * zr[0] * s.t));
        EXPECT_NEAR(qx_enthalpy(&s.t, &s.p, z.data(), &s.phase), hr[0] + hid[0],
                    1e-9 * std::fabs(hid[0]) + 1e-6);
        EXPECT_NEAR(qx_entropy(&s.t, &s.p, z.data(), &s.phase), sr[0] + sid[0],
                    1e-9 * std::fabs(sid[0]) + 1e-9);
        EXPECT_NEAR(qx_cp(&s.t, &s.p, z.data(), &s.phase), hr[1] + hid[1], 1e-6 * hid[1]);
        std::vector<double> f(qx::NFUG), fl(qx::NFUG);
        qx_fug(&s.t, &s.p, z.data(), &s.phase, f.data());
        lk_fugacity(&s.t, &s.p, z.data(), &s.phase, fl.data(), &ZERO, &ZERO, &ZERO, &g);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(f[i], fl[i]) << i;
        EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
    }
}

// A liquid far below its vapour pressure (propane at 200 K, 50 Pa to 0.1 MPa): its entropy
// hardly depends on pressure, (dS/dp)_T = -(dV/dT)_p, so the residual's R ln p must cancel
// the ideal gas's exactly, and its speed of sound hardly changes either. Peng-Robinson puts
// it at 1171 m/s; the Lee-Kesler equation, a fit of liquid volumes, at 1505 m/s.
TEST(LkFront, LiquidAtLowPressureEntropyAndSpeedOfSound) {
    const Comp z = comp({1.0});
    const double t = 200.0;
    ASSERT_TRUE(eqtest::load_model("C3", 1, eqtest::PR));
    double c_pr = 0.0;
    const double p_ref = 1.0e5;
    qx_speedofsound(&t, &p_ref, z.data(), &LIQ, &c_pr);
    lktest::load_lk("C3");
    double c_ref = 0.0;
    qx_speedofsound(&t, &p_ref, z.data(), &LIQ, &c_ref);
    EXPECT_NEAR(c_ref / c_pr, 1.0, 0.3);
    for (double p : {50.0, 500.0, 5.0e3, 1.0e5}) {
        SCOPED_TRACE(p);
        std::array<double, qx::NRES> s{};
        qx_dentropy(&t, &p, z.data(), &LIQ, s.data(), &ZERO, &ONE, &ZERO);
        double alpha = 0.0, kappa = 0.0;
        qx_comprcoeff(&t, &p, z.data(), &LIQ, &alpha, &kappa);
        const double v = 1.0 / qx_density(&t, &p, z.data(), &LIQ);
        EXPECT_GT(alpha, 0.0);
        EXPECT_NEAR(s[2], -v * alpha, 1e-6 * v * alpha);
        double c = 0.0;
        qx_speedofsound(&t, &p, z.data(), &LIQ, &c);
        EXPECT_NEAR(c, c_ref, 2e-3 * c_ref);
        EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
    }
}

// The entries receive the root-selection mode of the flags record: mode 2 gives the values
// of mode 1. Mode 3, which the model's own entries refuse, the front end gives itself: each
// composition takes the root of lower residual Gibbs energy (methane-rich the vapour's,
// propane-rich the liquid's, at 220 K and 0.5 MPa, where each has both roots) whatever
// phase is asked for, in every route; the K-values phi_i(x)/phi_i(y) then have x on its
// vapour root and y on its liquid root, the inverse of the K-values of (y, x) in mode 1,
// derivatives included.
TEST(LkFront, RootSelectionModeFromTheFlags) {
    lktest::load_lk("C1 C3");
    const Comp light = comp({0.7, 0.3}), heavy = comp({0.05, 0.95});
    const double t = 220.0, p = 0.5e6;
    auto values = [&](const Comp& z, int phase) {
        std::array<double, 4> v{};
        v[0] = qx_zfac(&t, &p, z.data(), &phase);
        v[1] = qx_enthalpy(&t, &p, z.data(), &phase);
        std::vector<double> f(qx::NFUG);
        qx_fug(&t, &p, z.data(), &phase, f.data());
        v[2] = f[0];
        std::array<double, qx::NRES> g{};
        qx_gres(&t, &p, z.data(), &phase, g.data(), &ZERO, &ZERO, &ZERO);
        v[3] = g[0];
        return v;
    };
    auto kvalues = [&](const Comp& x, const Comp& y) {
        std::vector<double> k(qx::NKVL);
        int trivial = 0;
        qx_kvl(&t, &p, x.data(), y.data(), k.data(), &trivial, &ONE, &ONE, &ZERO, &ZERO);
        return k;
    };
    const auto light_v = values(light, VAP), heavy_l = values(heavy, LIQ);
    const auto light_l = values(light, LIQ), heavy_v = values(heavy, VAP);
    ASSERT_LT(light_v[3], light_l[3]);
    ASSERT_LT(heavy_l[3], heavy_v[3]);
    const auto k1 = kvalues(heavy, light);
    EXPECT_EQ(qx_errstat(), 0);
    const int two = 2, three = 3;
    qx_setgunder(&two);
    EXPECT_EQ(values(light, LIQ), light_l);
    EXPECT_EQ(values(heavy, VAP), heavy_v);
    qx_setgunder(&three);
    qx_reseterrstat();
    EXPECT_EQ(values(light, LIQ), light_v);
    EXPECT_EQ(values(heavy, VAP), heavy_l);
    EXPECT_EQ(values(light, VAP), light_v);
    const auto k3 = kvalues(light, heavy);
    EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(k3[i - 1], 1.0 / k1[i - 1], 1e-13 * k3[i - 1]);
        const int n = 2;
        for (int block : {n, 2 * n}) {  // d ln K/dT, d ln K/dp
            const double d1 = k1[block + i - 1], d3 = k3[block + i - 1];
            EXPECT_NEAR(d3, -d1, 1e-6 * std::fabs(d1));
        }
    }
    // Propane at 360 K and 0.1 MPa: its liquid has no root, only a stand-in at the bound
    // volume, whose residual Gibbs energy lies far below the vapour's; mode 3 takes the
    // vapour's root.
    {
        const Comp c3 = comp({0.0, 1.0});
        const double th = 360.0, pl = 1.0e5;
        const int one = 1;
        qx_setgunder(&one);
        std::array<double, qx::NRES> gl{}, gv{};
        qx_gres(&th, &pl, c3.data(), &LIQ, gl.data(), &ZERO, &ZERO, &ZERO);
        ASSERT_EQ(qx::qx_flag.extrm(LIQ), 1);
        qx_gres(&th, &pl, c3.data(), &VAP, gv.data(), &ZERO, &ZERO, &ZERO);
        ASSERT_LT(gl[0], gv[0]);
        const double zv = qx_zfac(&th, &pl, c3.data(), &VAP);
        qx_setgunder(&three);
        EXPECT_EQ(qx_zfac(&th, &pl, c3.data(), &LIQ), zv);
        EXPECT_GT(zv, 0.9);
    }
    // The model's own entries refuse the mode.
    std::array<double, 3> r{};
    qx_reseterrstat();
    lk_zfac(&t, &p, light.data(), &VAP, r.data(), &ZERO, &ZERO, &ZERO, &three);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qxtest::error_text().rfind("ZCalc3: Gunder=3 is not yet implemented", 0), 0u);
    EXPECT_EQ(r[0], 0.0);
    qx_setgunder(&ONE);
}

// Wilson's estimate of the K-values, for start values of the solvers.
Comp wilson_start(const Comp& z, double t, double p, bool bubble) {
    const auto& g = qx::gd_gendat;
    Comp s{};
    double sum = 0.0;
    for (int i = 1; i <= g.gd_nc; ++i) {
        const double k = g.gd_pc(i) / p * std::exp(5.373 * (1.0 + g.gd_acf(i)) * (1.0 - g.gd_tc(i) / t));
        s[i - 1] = bubble ? z[i - 1] * k : z[i - 1] / k;
        sum += s[i - 1];
    }
    for (double& x : s) x /= sum;
    return s;
}

// Flash at given temperature and pressure of a natural gas with the binary factors of
// Ploecker, Knapp and Prausnitz (the set-up leaves the check flag 0, so the flash starts
// from Raoult K-values): material balance and equal fugacities, and bubble and dew points
// that bracket the flash temperature, each an equilibrium with the feed. With every
// k_ij = 1 the equation splits the liquid at its bubble point (195.98 K at 4 MPa) into a
// methane-rich and a pentane-rich liquid, and that point is refused.
TEST(LkFront, FlashAndBubbleDewPointsOfANaturalGas) {
    lktest::load_lk(GAS_IDS);
    {
        double t = 200.0, p = 4.0e6;
        const double w = 0.0;
        Comp x = GAS, y = wilson_start(GAS, t, p, true);
        qx_budet(&t, &p, x.data(), y.data(), GAS.data(), &w);
        EXPECT_EQ(qx_errstat(), 7);
        EXPECT_EQ(qxtest::error_text(), "QX_BuDeT: The feed is unstable at the point found");
    }
    const int pkp = 2, opt = 1, lk = 24;
    lk_setbinset(&pkp);
    qx_method(&opt, &lk);
    qx_reseterrstat();
    ASSERT_EQ(qx::qx_flag.check, 0);
    const double p = 4.0e6;
    struct Case {
        double t;
    } cases[] = {{240.0}, {280.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Comp x{}, y{};
        double t = c.t, w = 0.5, spec = 0.0, res[6];
        int phase = -1;
        const int opt = 1;
        qx_flash(&opt, &t, &p, x.data(), y.data(), GAS.data(), &w, &phase, &spec, res);
        ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
        ASSERT_EQ(phase, 0);
        EXPECT_GT(w, 0.0);
        EXPECT_LT(w, 1.0);
        EXPECT_LT(eqtest::balance_error(GAS, x, y, w), 1e-10);
        EXPECT_NEAR(eqtest::sum(x), 1.0, 1e-12);
        EXPECT_NEAR(eqtest::sum(y), 1.0, 1e-12);
        EXPECT_LT(eqtest::fugacity_mismatch(c.t, p, x, y), 1e-5);
        EXPECT_GT(y[0], x[0]);  // methane goes to the vapour
    }

    // Bubble and dew temperature at 4 MPa, bubble and dew pressure at 240 K.
    struct Point {
        const char* what;
        bool in_t;
        double w, t, p;
    } points[] = {{"bubble temperature", true, 0.0, 200.0, p},
                  {"dew temperature", true, 1.0, 310.0, p},
                  {"bubble pressure", false, 0.0, 200.0, 5.0e6},
                  {"dew pressure", false, 1.0, 300.0, 3.0e6}};
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.what);
        const bool bubble = pt.w == 0.0;
        double t = pt.t, pp = pt.p;
        Comp x = bubble ? GAS : wilson_start(GAS, t, pp, false);
        Comp y = bubble ? wilson_start(GAS, t, pp, true) : GAS;
        if (pt.in_t) qx_budet(&t, &pp, x.data(), y.data(), GAS.data(), &pt.w);
        else qx_budep(&t, &pp, x.data(), y.data(), GAS.data(), &pt.w);
        ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
        EXPECT_LT(eqtest::fugacity_mismatch(t, pp, x, y), 1e-5);
        const Comp& feed = bubble ? x : y;
        const Comp& incipient = bubble ? y : x;
        double diff = 0.0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(feed[i], GAS[i], 1e-12);
            diff += std::fabs(incipient[i] - GAS[i]);
        }
        EXPECT_GT(diff, 0.05);  // not the trivial solution
        if (pt.in_t) {
            EXPECT_TRUE(bubble ? t < 240.0 : t > 280.0) << t;
        }
    }
}

// Near its critical temperature the liquid of the equation has no root below its spinodal
// pressure and is taken at its spinodal volume: the entries flag that phase's stand-in
// (the extremal flag of the flags record), so that a bubble point converged on it (here
// 14 kPa for 80 % methane in propane at 230 K, from start values at 0.1 MPa) is reported as
// a false solution (error type 8), while the true bubble point (near 8 MPa) is found from
// a start nearer to it.
TEST(LkFront, StandInRootsAreFlagged) {
    lktest::load_lk("C1 C3");
    const int pkp = 2, lk = 24, opt = 1;
    lk_setbinset(&pkp);
    qx_method(&opt, &lk);
    const Comp z = comp({0.8, 0.2});
    const double t = 230.0;
    std::array<double, 3> r{};
    const int g = 1;
    struct Eval {
        int phase;
        double p;
        int flag;
    } evals[] = {{LIQ, 1.0e5, 1}, {LIQ, 6.0e6, 0}, {VAP, 1.0e5, 0}, {VAP, 4.5e6, 1}};
    for (const Eval& e : evals) {
        SCOPED_TRACE(testing::Message() << e.phase << " at " << e.p);
        qx::qx_flag.extrm(e.phase) = 7;
        lk_zfac(&t, &e.p, z.data(), &e.phase, r.data(), &ZERO, &ZERO, &ZERO, &g);
        EXPECT_EQ(qx::qx_flag.extrm(e.phase), e.flag);
        qx::qx_flag.extrm(e.phase) = 7;
        std::vector<double> f(qx::NFUG);
        lk_fugacity(&t, &e.p, z.data(), &e.phase, f.data(), &ZERO, &ZERO, &ZERO, &g);
        EXPECT_EQ(qx::qx_flag.extrm(e.phase), e.flag);
    }
    // One fluid's stand-in is enough: at Tr = 0.95 and Pr = 0.4 the simple fluid's liquid has
    // no root (its spinodal lies at Pr = 0.51), the reference fluid's has (0.27).
    {
        double tc, pc, w, zc, vc;
        lk_pseudo(z.data(), &tc, &pc, &w, &zc, &vc);
        const double t2 = 0.95 * tc, p2 = 0.4 * pc;
        qx::qx_flag.extrm(LIQ) = 7;
        lk_zfac(&t2, &p2, z.data(), &LIQ, r.data(), &ZERO, &ZERO, &ZERO, &g);
        EXPECT_EQ(qx::qx_flag.extrm(LIQ), 1);
    }
    EXPECT_EQ(qx_errstat(), 0);

    for (double p0 : {1.0e5, 5.0e6}) {
        SCOPED_TRACE(p0);
        double p = p0;
        const double w = 0.0;
        Comp x = z, y = wilson_start(z, t, p, true);
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
        if (p0 < 1e6) {
            EXPECT_EQ(qx_errstat(), 8);
            EXPECT_EQ(qxtest::error_text(), "QX_BuDeP: False solution according to the Gunderson Method");
        } else {
            ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
            EXPECT_GT(p, 5.0e6);
            EXPECT_LT(eqtest::fugacity_mismatch(t, p, x, y), 1e-5);
        }
    }
}

// Methane/CO2 at 160 K and 2 MPa splits into two liquids. With Lee-Kesler on property
// number 1 the stability test takes each composition's root of lower residual Gibbs energy
// from the front end, and a single-phase answer is tested against a lighter and a heavier
// trial: with every k_ij = 1 (where only the heavier, CO2-rich trial finds the split) and
// with the factors of Ploecker et al., from Raoult start values and from the pre-check, the
// flash reports the unstable feed and returns no liquid. So does the start-up preset, where
// SRK keeps property number 1 and Lee-Kesler gives the compressibility factors of the
// pre-check's start values.
TEST(LkFront, FeedThatSplitsIntoTwoLiquidsIsNotALiquid) {
    const Comp z = comp({0.6, 0.4});
    const double t = 160.0, p = 2.0e6;
    auto flash_is_refused = [&] {
        Comp x{}, y{};
        double tt = t, w = 0.5, spec = 0.0, res[6];
        int phase = -1;
        const int opt = 1;
        qx_flash(&opt, &tt, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
        EXPECT_EQ(qx_errstat(), 7);
        EXPECT_EQ(qxtest::error_text(), "QX_Flash: Unstable feed, no vapour-liquid split found");
        EXPECT_NE(phase, LIQ);
        EXPECT_NE(phase, VAP);
        EXPECT_LT(qx::qx_flag.nerr, 20);
    };
    const int lk = 24, opt1 = 1;
    for (int binset : {0, 2}) {
        lktest::load_lk("C1 CO2");
        if (binset != 0) {
            lk_setbinset(&binset);
            qx_method(&opt1, &lk);
        }
        for (int check : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "binary set " << binset << ", check " << check);
            qx_setcheckflag(&check);
            flash_is_refused();
        }
    }
    Comp zz = z;
    start_up("C1 CO2", 2, zz);
    ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
    ASSERT_EQ(method_of(1), 1);
    for (int check : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "start-up preset, check " << check);
        qx_setcheckflag(&check);
        flash_is_refused();
    }
}

}  // namespace

namespace {

// The single-phase value routines of the front end, each as one number at (p, phase) for
// the composition z at temperature t.
struct Routine {
    const char* name;
    std::function<double(double, int)> value;
};
std::vector<Routine> value_routines(const double& t, const Comp& z) {
    auto call = [&](auto f) {
        return [&t, &z, f](double p, int ph) { return f(&t, &p, z.data(), &ph); };
    };
    auto r = std::make_shared<std::vector<double>>(qx::NFUG);
    return {
        {"QX_Zfac", call(qx_zfac)},
        {"QX_Density", call(qx_density)},
        {"QX_SpecVolume", call(qx_specvolume)},
        {"QX_IntEnergy", call(qx_intenergy)},
        {"QX_Enthalpy", call(qx_enthalpy)},
        {"QX_Entropy", call(qx_entropy)},
        {"QX_Cp", call(qx_cp)},
        {"QX_Cv", call(qx_cv)},
        {"QX_Ddensity", [&t, &z, r](double p, int ph) {
             qx_ddensity(&t, &p, z.data(), &ph, r->data(), &ONE, &ONE, &ZERO);
             return (*r)[0] + (*r)[1] + (*r)[2];
         }},
        {"QX_ComprCoeff", [&t, &z](double p, int ph) {
             double a = 0.0, b = 0.0;
             qx_comprcoeff(&t, &p, z.data(), &ph, &a, &b);
             return a + b;
         }},
        {"QX_SpeedOfSound", [&t, &z](double p, int ph) {
             double c = 0.0;
             qx_speedofsound(&t, &p, z.data(), &ph, &c);
             return c;
         }},
        {"QX_Fug", [&t, &z, r](double p, int ph) {
             qx_fug(&t, &p, z.data(), &ph, r->data());
             return (*r)[0];
         }},
        {"QX_Act", [&t, &z, r](double p, int ph) {
             qx_act(&t, &p, z.data(), &ph, r->data());
             return (*r)[0];
         }},
    };
}

// A single-phase value routine asked, in root-selection mode 1, for a phase that has no
// root of its own at the state hands back the model's stand-in with error type 8 (a value
// at an extremal point) and its own message; the value is the one the derivative level
// gives, which stays silent (the solvers read the extremal flag themselves). Lee-Kesler
// propane at 300 K and 2 MPa has only a liquid root (Z near 0.07): asked as a vapour it
// gives the interpolated stand-in, Z = 0.464. Where each phase has its root (0.9 MPa)
// nothing is reported, and in mode 2, where the caller asked for pseudo-roots, the stand-in
// comes without a report. The cubic equations give the only real root to both phases in
// mode 1 and flag a pseudo-root only in mode 2: neither is reported.
TEST(LkFront, StandInValuesAreReportedInModeOne) {
    const Comp z = comp({1.0});
    const double t = 300.0;
    const std::vector<Routine> routines = value_routines(t, z);
    struct Case {
        int method, gunder;
        double p;
        int phase;
        int flag;       // the extremal flag the derivative level leaves
        bool reported;  // by every value routine
    };
    const Case cases[] = {
        {24, 1, 2e6, VAP, 1, true},   {24, 1, 2e6, LIQ, 0, false},
        {24, 1, 9e5, VAP, 0, false},  {24, 1, 9e5, LIQ, 0, false},
        {24, 2, 2e6, VAP, 1, false},  {1, 1, 2e6, VAP, 0, false},
        {1, 2, 2e6, VAP, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " mode " << c.gunder << " at "
                                        << c.p << " phase " << c.phase);
        lktest::load_lk("C3");
        for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &c.method);
        qx_setgunder(&c.gunder);
        qx_reseterrstat();
        double zd[qx::NRES];
        qx_dzfac(&t, &c.p, z.data(), &c.phase, zd, &ZERO, &ZERO, &ZERO);
        ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
        EXPECT_EQ(qx::qx_flag.extrm(c.phase), c.flag);
        if (c.method == 24 && c.flag == 1) {
            EXPECT_NEAR(zd[0], 0.464, 0.005);
        }
        for (const Routine& rt : routines) {
            SCOPED_TRACE(rt.name);
            qx_reseterrstat();
            const double v = rt.value(c.p, c.phase);
            EXPECT_TRUE(std::isfinite(v) && v != 0.0) << v;
            if (std::string(rt.name) == "QX_Zfac") {
                EXPECT_EQ(v, zd[0]);
            }
            if (c.reported) {
                EXPECT_EQ(qx::qx_flag.nerr, 1);
                EXPECT_EQ(qx_errstat(), 8);
                EXPECT_EQ(qxtest::error_text(),
                          std::string(rt.name) + ": Stand-in value: no vapour root here");
                // The same value as without the report (mode 2 gives the stand-in silently).
                const int two = 2;
                qx_setgunder(&two);
                qx_reseterrstat();
                EXPECT_EQ(rt.value(c.p, c.phase), v);
                EXPECT_EQ(qx::qx_flag.nerr, 0);
                qx_setgunder(&c.gunder);
            } else {
                EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
            }
        }
    }
    const int one = 1;
    qx_setgunder(&one);
}

// With models mixed, a report follows the model of each property. SPUNG (its only root for
// propane at 300 K and 2 MPa is the liquid's) serves every property but one group, which
// Lee-Kesler serves (there its vapour is a stand-in): the value routines that take a
// number from that group report, the others do not. The fugacity (and activity)
// coefficients and the heat capacity at constant volume take the model of the phase's
// enthalpy; the speed of sound takes the entropy's derivatives with the Z of the phase. A flag the enthalpy left set is never read as the
// next routine's own, also when that routine's model fails before it solves for a root
// (method 20 without a correlation).
TEST(LkFront, StandInReportsFollowTheModelOfEachProperty) {
    const Comp z = comp({1.0});
    const double t = 300.0, p = 2e6;
    const int one = 1, spung = 15, lk = 24;
    qx_setgunder(&one);
    const std::vector<Routine> routines = value_routines(t, z);
    struct Case {
        int group;  // the qx_method group Lee-Kesler serves
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {2, {"QX_IntEnergy", "QX_Enthalpy", "QX_Cp", "QX_Cv", "QX_Fug", "QX_Act"}},
        {3, {"QX_Entropy", "QX_SpeedOfSound"}},
        {5, {"QX_Zfac", "QX_Density", "QX_SpecVolume", "QX_IntEnergy", "QX_Ddensity",
             "QX_ComprCoeff", "QX_SpeedOfSound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Lee-Kesler for group " << c.group);
        lktest::load_lk("C3");
        qx_method(&one, &spung);
        qx_method(&c.group, &lk);
        ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
        for (const Routine& rt : routines) {
            SCOPED_TRACE(rt.name);
            qx_reseterrstat();
            const double v = rt.value(p, VAP);
            EXPECT_TRUE(std::isfinite(v) && v != 0.0) << v;
            const bool reported =
                std::find(c.reported.begin(), c.reported.end(), rt.name) != c.reported.end();
            if (reported) {
                EXPECT_EQ(qx::qx_flag.nerr, 1);
                EXPECT_EQ(qx_errstat(), 8);
            } else {
                EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
            }
        }
    }
    // Lee-Kesler's enthalpy leaves the vapour's flag set; method 20 for the vapour's Z,
    // with no correlation selected, refuses with its own report alone.
    lktest::load_lk("C3");
    const int twenty = 20, set = 1, vapour_z = 7;
    int status = -1;
    qx_mixsel(&twenty, &set, &vapour_z, &status);
    ASSERT_EQ(status, 0);
    for (const Routine& rt : routines) {
        const std::string name = rt.name;
        if (name != "QX_Zfac" && name != "QX_Density" && name != "QX_SpecVolume" &&
            name != "QX_Ddensity" && name != "QX_ComprCoeff")
            continue;
        SCOPED_TRACE(name);
        qx_enthalpy(&t, &p, z.data(), &VAP);
        ASSERT_EQ(qx_errstat(), 8);
        ASSERT_EQ(qx::qx_flag.extrm(VAP), 1);
        qx_reseterrstat();
        rt.value(p, VAP);
        EXPECT_GT(qx::qx_flag.nerr, 0);
        EXPECT_NE(qx::qx_flag.errcode(std::min(qx::qx_flag.nerr, 10)), 8)
            << qxtest::error_text();
    }
}

// The activity coefficients of a gas divide by the fugacity coefficients of each pure
// component in the same phase at the same state: methane with 10 % propane at 300 K and
// 2 MPa is a gas with a root of its own, pure propane there is a liquid, and its vapour a
// stand-in. The gas's fugacity coefficients come without a report, its activity
// coefficients with one.
TEST(LkFront, ActivityCoefficientsOnAPureComponentsStandInAreReported) {
    const int one = 1;
    qx_setgunder(&one);
    lktest::load_lk("C1 C3");
    const Comp z = comp({0.9, 0.1});
    const double t = 300.0, p = 2e6;
    std::vector<double> r(qx::NFUG);
    qx_fug(&t, &p, z.data(), &VAP, r.data());
    EXPECT_EQ(qx::qx_flag.nerr, 0) << qxtest::error_text();
    EXPECT_EQ(qx::qx_flag.extrm(VAP), 0);
    qx_act(&t, &p, z.data(), &VAP, r.data());
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 8);
    EXPECT_EQ(qxtest::error_text(), "QX_Act: Stand-in value: no vapour root here");
    EXPECT_TRUE(std::isfinite(r[0]) && r[0] > 0.0 && std::isfinite(r[1]) && r[1] > 0.0);
}

}  // namespace
