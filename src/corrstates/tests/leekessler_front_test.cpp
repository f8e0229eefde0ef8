// The Lee-Kesler model (method 24) through the property front end: the start-up preset,
// single-phase values, the root-selection mode, and the flash and bubble/dew solvers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// The entries receive the root-selection mode of the flags record: mode 2 gives the values
// of mode 1, mode 3 is refused by the root search in every route.
TEST(LkFront, RootSelectionModeFromTheFlags) {
    lktest::load_lk("C1 C3");
    const Comp z = comp({0.5, 0.5});
    const double t = 250.0, p = 2.0e6;
    auto values = [&] {
        std::array<double, 4> v{};
        v[0] = qx_zfac(&t, &p, z.data(), &VAP);
        v[1] = qx_enthalpy(&t, &p, z.data(), &LIQ);
        std::vector<double> f(qx::NFUG), k(qx::NKVL);
        qx_fug(&t, &p, z.data(), &VAP, f.data());
        v[2] = f[0];
        int trivial = 0;
        qx_kvl(&t, &p, z.data(), z.data(), k.data(), &trivial, &ZERO, &ZERO, &ZERO, &ZERO);
        v[3] = k[1];
        return v;
    };
    const auto v1 = values();
    EXPECT_EQ(qx_errstat(), 0);
    const int two = 2, three = 3;
    qx_setgunder(&two);
    EXPECT_EQ(values(), v1);
    qx_setgunder(&three);
    for (int route = 0; route < 4; ++route) {
        SCOPED_TRACE(route);
        qx_reseterrstat();
        std::vector<double> f(qx::NFUG), k(qx::NKVL);
        int trivial = 0;
        switch (route) {
        case 0: qx_zfac(&t, &p, z.data(), &VAP); break;
        case 1: qx_enthalpy(&t, &p, z.data(), &LIQ); break;
        case 2: qx_fug(&t, &p, z.data(), &VAP, f.data()); break;
        case 3:
            qx_kvl(&t, &p, z.data(), z.data(), k.data(), &trivial, &ZERO, &ZERO, &ZERO, &ZERO);
            break;
        }
        EXPECT_EQ(qx::qx_flag.errcode(1), 1);
        EXPECT_GE(qx::qx_flag.nerr, 2);
    }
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

// Flash at given temperature and pressure of a natural gas (the set-up leaves the check
// flag 0, so the flash starts from Raoult K-values): material balance and equal
// fugacities, and bubble and dew points that bracket the flash temperature, each an
// equilibrium with the feed.
TEST(LkFront, FlashAndBubbleDewPointsOfANaturalGas) {
    lktest::load_lk(GAS_IDS);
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

// The flash pre-check and the stability test of the feed take each phase's root of lower
// Gibbs energy, which the model refuses: with Lee-Kesler on property number 1 and the
// pre-check switched on again, the flash ends at once with the pre-check's failure (a few
// reports, not one per iteration of the stability test). After the start-up preset SRK
// keeps property number 1, and the stability test of a single-phase answer runs: a feed
// that splits into two liquids is reported, not returned as a liquid.
TEST(LkFront, StabilityTestNeedsTheRootOfLowerGibbsEnergy) {
    const Comp z = comp({0.6, 0.4});
    const double t = 160.0, p = 2.0e6;
    auto flash = [&](int& phase) {
        Comp x{}, y{};
        double tt = t, w = 0.5, spec = 0.0, res[6];
        const int opt = 1;
        qx_flash(&opt, &tt, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
    };
    lktest::load_lk("C1 CO2");
    int check = 1, phase = -1;
    qx_setcheckflag(&check);
    flash(phase);
    EXPECT_EQ(qx_errstat(), 12);
    EXPECT_LT(qx::qx_flag.nerr, 20);

    Comp zz = z;
    start_up("C1 CO2", 2, zz);
    ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
    flash(phase);
    EXPECT_EQ(qx_errstat(), 7) << qxtest::error_text();
    EXPECT_EQ(qxtest::error_text(), "QX_Flash: Unstable feed, no vapour-liquid split found");
}

}  // namespace
