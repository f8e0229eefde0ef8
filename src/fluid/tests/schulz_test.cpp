// Tests of the ammonia-water model: K-values and their derivatives at reference states,
// positions and coefficient sets, the refusals, thermodynamic consistency of the pure-fluid,
// excess and activity functions, the gas and liquid mixture functions, and K-values, bubble
// points and a flash through the front end (method 21).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fluid/schulz_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using Comp = std::array<double, 75>;

Comp comp(double a, double b) {
    Comp z{};
    z[0] = a;
    z[1] = b;
    return z;
}

// Water at position 1, ammonia at 2, with the liquid of ammonia fraction xa.
Comp liquid(double xa) { return comp(1.0 - xa, xa); }

int nerr() { return qx::qx_flag.nerr; }
std::string strerr() { return qxtest::error_text(); }

void load(const std::string& ids, int n) {
    qxtest::quiet();
    qxtest::load(ids, n);
    qx_reseterrstat();
}

void init(int w, int a, int s) { initschulz(&w, &a, &s); }

constexpr double SENTINEL = -4321.5;

std::array<double, 8> sz(double t, double p, const Comp& x, int nt, int np) {
    std::array<double, 8> res;
    res.fill(SENTINEL);
    const int zero = 0;
    const int dummy[77] = {};
    sz_kvalue(&t, &p, x.data(), x.data(), res.data(), &nt, &np, &zero, &zero, dummy);
    return res;
}

std::array<double, 2> kvalues(double t, double p, const Comp& x) {
    std::array<double, 2> k{SENTINEL, SENTINEL};
    kvalueschulz(k.data(), &t, &p, x.data(), x.data());
    return k;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// ---- K-values -------------------------------------------------------------------------------

// Set 2 (compiled in and set by every load), water at 1 and ammonia at 2: the K-values and
// their logarithmic temperature and pressure derivatives, and pure water and pure ammonia
// at their normal boiling points (K close to 1).
TEST(SchulzKvalue, ReferenceStates) {
    load("H2O NH3", 2);
    struct Case {
        const char* what;
        double t, p, xa;
        double k[2], dlnkdt[2], dlnkdp[2];  // 0: not checked
    };
    const Case cases[] = {
        {"350 K, 1 MPa, xa 0.3", 350.0, 1e6, 0.3, {0.0461345, 1.58039},
         {0.0402687, 0.0260915}, {-8.00688e-07, -9.27677e-07}},
        {"pure water at its normal boiling point", 373.15, 101325.0, 0.0, {0.998965, 0}, {}, {}},
        {"pure ammonia at its normal boiling point", 239.8, 101325.0, 1.0, {0, 0.99593}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = sz(c.t, c.p, liquid(c.xa), 1, 1);
        ASSERT_EQ(nerr(), 0) << strerr();
        for (int i = 0; i < 2; ++i) {
            if (c.k[i] != 0) {
                EXPECT_LT(rel(r[i], c.k[i]), 5e-6) << r[i];
            }
            if (c.dlnkdt[i] != 0) {
                EXPECT_LT(rel(r[2 + i], c.dlnkdt[i]), 5e-6) << r[2 + i];
            }
            if (c.dlnkdp[i] != 0) {
                EXPECT_LT(rel(r[4 + i], c.dlnkdp[i]), 5e-6) << r[4 + i];
            }
        }
        EXPECT_EQ(r[6], SENTINEL);
        const auto k = kvalues(c.t, c.p, liquid(c.xa));
        EXPECT_EQ(k[0], r[0]);
        EXPECT_EQ(k[1], r[1]);
    }
}

// Only the blocks asked for are written: the K-values always, the temperature derivatives
// with nt > 0, the pressure derivatives with np > 0; the rest keeps the caller's values.
TEST(SchulzKvalue, WritesOnlyTheRequestedBlocks) {
    load("H2O NH3", 2);
    const Comp x = liquid(0.3);
    const auto all = sz(350.0, 1e6, x, 1, 1);
    struct Case {
        int nt, np;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{-1, -1}}) {
        SCOPED_TRACE(std::to_string(c.nt) + " " + std::to_string(c.np));
        const auto r = sz(350.0, 1e6, x, c.nt, c.np);
        EXPECT_EQ(r[0], all[0]);
        EXPECT_EQ(r[1], all[1]);
        for (int n = 2; n < 4; ++n) EXPECT_EQ(r[n], c.nt > 0 ? all[n] : SENTINEL);
        for (int n = 4; n < 6; ++n) EXPECT_EQ(r[n], c.np > 0 ? all[n] : SENTINEL);
    }
}

// With water at position 2 and ammonia at 1 every value of water moves to slot 2 (K),
// 4 (d ln K/dT) and 6 (d ln K/dp), and the liquid is read by the same positions; the
// coefficients of water stay those of water.
TEST(SchulzKvalue, SwappedPositions) {
    load("H2O NH3", 2);
    const auto ref = sz(350.0, 1e6, liquid(0.3), 1, 1);
    load("NH3 H2O", 2);
    init(2, 1, 2);
    ASSERT_EQ(nerr(), 0);
    const auto r = sz(350.0, 1e6, comp(0.3, 0.7), 1, 1);
    ASSERT_EQ(nerr(), 0) << strerr();
    for (int blk = 0; blk < 3; ++blk) {
        EXPECT_EQ(r[2 * blk], ref[2 * blk + 1]) << blk;
        EXPECT_EQ(r[2 * blk + 1], ref[2 * blk]) << blk;
    }
    double g[2], teta = 3.5, pi = 1.0;
    const Comp x = comp(0.3, 0.7);
    gammaschulz(g, &teta, &pi, x.data());
    double gref[2];
    const Comp xref = liquid(0.3);
    init(1, 2, 2);
    gammaschulz(gref, &teta, &pi, xref.data());
    EXPECT_EQ(g[0], gref[1]);
    EXPECT_EQ(g[1], gref[0]);
}

// Coefficient set 1 gives other K-values; every load sets set 2 again. The set-1 values are
// self-generated (the same formulas evaluated by a separate script).
TEST(SchulzKvalue, CoefficientSetOneUntilTheNextLoad) {
    load("H2O NH3", 2);
    init(1, 2, 1);
    ASSERT_EQ(nerr(), 0);
    EXPECT_EQ(qx::qx_schulz.par, 1);
    const auto k1 = kvalues(350.0, 1e6, liquid(0.3));
    EXPECT_LT(rel(k1[0], 0.0415466244), 1e-8);
    EXPECT_LT(rel(k1[1], 2.0615763845), 1e-8);
    load("H2O NH3", 2);
    EXPECT_EQ(qx::qx_schulz.par, 2);
    EXPECT_LT(rel(kvalues(350.0, 1e6, liquid(0.3))[0], 0.0461345), 5e-6);
}

// ---- Refusals -------------------------------------------------------------------------------

// initschulz accepts positions 1 and 2 in either order and sets 1 and 2; anything else is
// error type 1 and leaves the block as it was.
TEST(SchulzErrors, InitschulzRefusesOtherPositionsAndSets) {
    load("H2O NH3", 2);
    init(2, 1, 1);
    ASSERT_EQ(nerr(), 0);
    struct Case {
        int w, a, s;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, 2, "InitSchulz: Positions of H2O and NH3 must be 1 and 2"},
        {2, 2, 2, "InitSchulz: Positions of H2O and NH3 must be 1 and 2"},
        {0, 2, 2, "InitSchulz: Positions of H2O and NH3 must be 1 and 2"},
        {1, 3, 2, "InitSchulz: Positions of H2O and NH3 must be 1 and 2"},
        {3, 4, 1, "InitSchulz: Positions of H2O and NH3 must be 1 and 2"},
        {1, 2, 0, "InitSchulz: Parameter \"ipar\" have illegal value"},
        {1, 2, 3, "InitSchulz: Parameter \"ipar\" have illegal value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + std::to_string(c.a) + " " + std::to_string(c.s));
        qx_reseterrstat();
        init(c.w, c.a, c.s);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), c.text);
        EXPECT_EQ(qx::qx_schulz.h2o, 2);
        EXPECT_EQ(qx::qx_schulz.nh3, 1);
        EXPECT_EQ(qx::qx_schulz.par, 1);
    }
}

// sz_kvalue refuses a loaded mixture that is not water and ammonia at the model's
// positions, and temperatures and pressures that are not positive: error type 1, nothing
// written. kvalueschulz, which takes the caller's own arrays, refuses only the state.
TEST(SchulzErrors, KvaluesRefuseOtherMixturesAndStates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string MIX = "SZ_Kvalue: Mixture is not H2O and NH3 at their positions";
    struct Case {
        const char* what;
        const char* ids;
        int n;
        double t, p;
        std::string text;
    };
    const Case cases[] = {
        {"two other components", "C1 C2", 2, 350.0, 1e6, MIX},
        {"a third component", "H2O NH3 C1", 3, 350.0, 1e6, MIX},
        {"ammonia first, positions not swapped", "NH3 H2O", 2, 350.0, 1e6, MIX},
        {"water alone", "H2O", 1, 350.0, 1e6, MIX},
        {"zero temperature", "H2O NH3", 2, 0.0, 1e6, "SZ_Kvalue: Temperature not positive"},
        {"negative temperature", "H2O NH3", 2, -5.0, 1e6, "SZ_Kvalue: Temperature not positive"},
        {"NaN temperature", "H2O NH3", 2, nan, 1e6, "SZ_Kvalue: Temperature not positive"},
        {"zero pressure", "H2O NH3", 2, 350.0, 0.0, "SZ_Kvalue: Pressure not positive"},
        {"negative pressure", "H2O NH3", 2, 350.0, -1e5, "SZ_Kvalue: Pressure not positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.ids, c.n);
        const auto r = sz(c.t, c.p, liquid(0.3), 1, 1);
        EXPECT_EQ(nerr(), 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), c.text);
        for (double v : r) EXPECT_EQ(v, SENTINEL);
    }
    load("C1 C2", 2);
    const auto k = kvalues(350.0, 1e6, liquid(0.3));
    EXPECT_EQ(nerr(), 0);
    EXPECT_LT(rel(k[0], 0.0461345), 5e-6);
    for (double t : {0.0, -1.0}) {
        qx_reseterrstat();
        const auto kb = kvalues(t, 1e6, liquid(0.3));
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), "KvalueSchulz: Temperature not positive");
        EXPECT_EQ(kb[0], SENTINEL);
        EXPECT_EQ(kb[1], SENTINEL);
    }
}

// The mixture functions refuse a state that is not positive (result 0, partial enthalpies
// not written); the pure-fluid functions refuse a fluid other than 1 or 2 (result 0).
TEST(SchulzErrors, MixtureAndPureFunctionsRefuseBadArguments) {
    qxtest::quiet();
    using Fn = double (*)(const double*, const double*, const double*);
    struct Mix {
        const char* name;
        Fn fn;
    };
    const Mix mix[] = {{"GmgSchulz", gmgschulz}, {"SmgSchulz", smgschulz},
                       {"HmgSchulz", hmgschulz}, {"VmgSchulz", vmgschulz},
                       {"GmfSchulz", gmfschulz}, {"SmfSchulz", smfschulz},
                       {"HmfSchulz", hmfschulz}, {"VmfSchulz", vmfschulz}};
    const Comp x = liquid(0.3);
    struct State {
        double t, p;
        const char* text;
    };
    const State bad[] = {{0.0, 1e6, "Temperature not positive"},
                         {350.0, 0.0, "Pressure not positive"},
                         {-1.0, -1.0, "Temperature not positive"}};
    for (const State& s : bad) {
        for (const Mix& m : mix) {
            SCOPED_TRACE(std::string(m.name) + " " + s.text);
            qx_reseterrstat();
            EXPECT_EQ(m.fn(&s.t, &s.p, x.data()), 0.0);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(strerr(), std::string(m.name) + ": " + s.text);
        }
        using Dh = void (*)(double*, const double*, const double*, const double*);
        struct Partial {
            const char* name;
            Dh fn;
        };
        for (const Partial& d : {Partial{"DhmgdxSchulz", dhmgdxschulz},
                                 Partial{"DhmfdxSchulz", dhmfdxschulz}}) {
            const char* name = d.name;
            const Dh fn = d.fn;
            SCOPED_TRACE(name);
            qx_reseterrstat();
            double dh[2] = {SENTINEL, SENTINEL};
            fn(dh, &s.t, &s.p, x.data());
            EXPECT_EQ(strerr(), std::string(name) + ": " + s.text);
            EXPECT_EQ(dh[0], SENTINEL);
            EXPECT_EQ(dh[1], SENTINEL);
        }
    }
    const double teta = 3.5, pi = 1.0;
    for (int i : {0, 3, -1}) {
        qx_reseterrstat();
        EXPECT_EQ(gpfrschulz(&teta, &pi, &i), 0.0);
        EXPECT_EQ(hpgirschulz(&teta, &i), 0.0);
        EXPECT_EQ(nerr(), 2);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(strerr(), "HpgirSchulz: Parameter \"i\" have illegal value");
    }
}

// ---- Consistency of the model functions -----------------------------------------------------

double central(const std::function<double(double)>& f, double x, double h) {
    return (f(x + h) - f(x - h)) / (2.0 * h);
}

// Each pure fluid, liquid and gas: s = -dg/dtheta, v = dg/dpi, h = g + theta s, and the
// split of enthalpy and entropy into their temperature (ideal-gas) and pressure parts; the
// reference values hold at the reference point.
TEST(SchulzConsistency, PureFluidFunctions) {
    qxtest::quiet();
    for (int set : {1, 2}) {
        init(1, 2, set);
        for (int i : {1, 2}) {
            for (auto [teta, pi] : {std::pair{3.0, 0.5}, std::pair{4.0, 2.0}, std::pair{5.5, 8.0}}) {
                SCOPED_TRACE("set " + std::to_string(set) + " fluid " + std::to_string(i) +
                             " theta " + std::to_string(teta) + " pi " + std::to_string(pi));
                auto gf = [&](double tt, double pp) { return gpfrschulz(&tt, &pp, &i); };
                auto gg = [&](double tt, double pp) { return gpgrschulz(&tt, &pp, &i); };
                const double h = 1e-5;
                EXPECT_LT(rel(-central([&](double v) { return gf(v, pi); }, teta, h),
                              spfrschulz(&teta, &pi, &i)), 1e-7);
                EXPECT_LT(rel(central([&](double v) { return gf(teta, v); }, pi, h),
                              vpfrschulz(&teta, &pi, &i)), 1e-6);
                EXPECT_LT(rel(-central([&](double v) { return gg(v, pi); }, teta, h),
                              spgrschulz(&teta, &pi, &i)), 1e-7);
                EXPECT_LT(rel(central([&](double v) { return gg(teta, v); }, pi, h * pi),
                              vpgrschulz(&teta, &pi, &i)), 1e-6);
                EXPECT_NEAR(hpfrschulz(&teta, &pi, &i),
                            gf(teta, pi) + teta * spfrschulz(&teta, &pi, &i), 1e-9);
                EXPECT_NEAR(hpgrschulz(&teta, &pi, &i),
                            gg(teta, pi) + teta * spgrschulz(&teta, &pi, &i), 1e-9);
                EXPECT_NEAR(hpfrschulz(&teta, &pi, &i),
                            hpf0rschulz(&teta, &i) + hpfdrschulz(&teta, &pi, &i), 1e-12);
                EXPECT_NEAR(spfrschulz(&teta, &pi, &i),
                            spf0rschulz(&teta, &i) + spfdrschulz(&teta, &pi, &i), 1e-12);
                EXPECT_NEAR(hpgrschulz(&teta, &pi, &i),
                            hpgirschulz(&teta, &i) + hpgdrschulz(&teta, &pi, &i), 1e-12);
                EXPECT_NEAR(spgrschulz(&teta, &pi, &i),
                            spgirschulz(&teta, &pi, &i) + spgdrschulz(&teta, &pi, &i), 1e-12);
            }
            // At (theta0, pi0) the functions give the reference values of the set.
            const qx::QxSchulz& q = qx::qx_schulz;
            double t0 = q.teta0(i, set), p0 = q.pi0(i, set);
            EXPECT_NEAR(hpfrschulz(&t0, &p0, &i), q.h0f(i, set), 1e-12);
            EXPECT_NEAR(spfrschulz(&t0, &p0, &i), q.s0f(i, set), 1e-12);
            EXPECT_NEAR(hpgrschulz(&t0, &p0, &i), q.h0g(i, set), 1e-12);
            EXPECT_NEAR(spgrschulz(&t0, &p0, &i), q.s0g(i, set), 1e-12);
            // Heat capacities: d h/d theta of the liquid at the reference pressure is
            // d1 + d2 theta; of the ideal gas b1 + b2 theta + b3 theta^2 + b4 theta^3.
            const double tt = 4.2;
            EXPECT_NEAR(central([&](double v) { return hpf0rschulz(&v, &i); }, tt, 1e-5),
                        q.d(1, i, set) + q.d(2, i, set) * tt, 1e-7);
            EXPECT_NEAR(central([&](double v) { return hpgirschulz(&v, &i); }, tt, 1e-5),
                        q.b(1, i, set) + tt * (q.b(2, i, set) + tt * (q.b(3, i, set) + tt * q.b(4, i, set))),
                        1e-7);
        }
    }
}

// Excess functions: sE = -dgE/dtheta, vE = dgE/dpi, hE = gE + theta sE; the mole-fraction
// sum of the partial excess enthalpies is hE, and each is the amount derivative of n hE;
// xw ln gamma_w + xa ln gamma_a = gE/theta; Gibbs-Duhem for the activity coefficients; a
// pure liquid has gamma 1 for itself. Both sets.
TEST(SchulzConsistency, ExcessAndActivityFunctions) {
    qxtest::quiet();
    for (int set : {1, 2}) {
        init(1, 2, set);
        for (double xa : {0.1, 0.3, 0.5, 0.85}) {
            for (auto [teta, pi] : {std::pair{3.0, 0.5}, std::pair{4.0, 2.0}}) {
                SCOPED_TRACE("set " + std::to_string(set) + " xa " + std::to_string(xa) +
                             " theta " + std::to_string(teta));
                const Comp x = liquid(xa);
                auto ge = [&](double tt, double pp, const Comp& c) {
                    return gmerschulz(&tt, &pp, c.data());
                };
                const double h = 1e-5;
                EXPECT_LT(rel(-central([&](double v) { return ge(v, pi, x); }, teta, h),
                              smerschulz(&teta, &pi, x.data())), 1e-6);
                EXPECT_LT(rel(central([&](double v) { return ge(teta, v, x); }, pi, h),
                              vmerschulz(&teta, &pi, x.data())), 1e-6);
                const double he = hmerschulz(&teta, &pi, x.data());
                EXPECT_NEAR(he, ge(teta, pi, x) + teta * smerschulz(&teta, &pi, x.data()), 1e-12);
                double dh[2];
                dhmerdxschulz(dh, &teta, &pi, x.data());
                EXPECT_NEAR((1 - xa) * dh[0] + xa * dh[1], he, 1e-10);
                // n hE after adding dn of component j to one kmol.
                for (int j = 0; j < 2; ++j) {
                    auto nhe = [&](double dn) {
                        Comp c = x;
                        c[j] += dn;
                        const double n = 1.0 + dn;
                        c[0] /= n;
                        c[1] /= n;
                        return n * hmerschulz(&teta, &pi, c.data());
                    };
                    EXPECT_NEAR(central(nhe, 0.0, 1e-6), dh[j], 1e-6 * std::max(1.0, std::fabs(dh[j])));
                }
                double g[2];
                gammaschulz(g, &teta, &pi, x.data());
                EXPECT_NEAR((1 - xa) * std::log(g[0]) + xa * std::log(g[1]),
                            ge(teta, pi, x) / teta, 1e-12);
                auto lng = [&](int j, double a) {
                    double gg[2];
                    const Comp c = liquid(a);
                    gammaschulz(gg, &teta, &pi, c.data());
                    return std::log(gg[j]);
                };
                const double gd = (1 - xa) * central([&](double a) { return lng(0, a); }, xa, 1e-6) +
                                  xa * central([&](double a) { return lng(1, a); }, xa, 1e-6);
                EXPECT_NEAR(gd, 0.0, 1e-7);
            }
        }
        const double teta = 3.5, pi = 1.0;
        double g[2];
        for (int j = 0; j < 2; ++j) {
            const Comp pure = j == 0 ? liquid(0.0) : liquid(1.0);
            gammaschulz(g, &teta, &pi, pure.data());
            EXPECT_EQ(g[j], 1.0);
            EXPECT_GT(std::fabs(g[1 - j] - 1.0), 1e-3);
            EXPECT_EQ(gmerschulz(&teta, &pi, pure.data()), 0.0);
        }
    }
}

// The composition is used as given: gE/(xw xa) depends on the ammonia fraction alone, so an
// unnormalised vector with the same xa gives the same ratio and not the normalised value.
TEST(SchulzConsistency, CompositionUsedAsGiven) {
    const double teta = 3.5, pi = 1.0;
    const Comp normal = comp(0.7, 0.3), scaled = comp(0.5, 0.3), renorm = comp(0.625, 0.375);
    const double g = gmerschulz(&teta, &pi, normal.data());
    EXPECT_NEAR(gmerschulz(&teta, &pi, scaled.data()) / (0.5 * 0.3), g / (0.7 * 0.3), 1e-12);
    EXPECT_GT(std::fabs(gmerschulz(&teta, &pi, renorm.data()) / (0.625 * 0.375) - g / 0.21), 1e-3);
}

// Ideal mixing entropy: a fraction below 1e-30, and exactly 0, adds nothing; at 1e-30 the
// logarithm is taken.
TEST(SchulzConsistency, IdealMixingEntropyFloor) {
    struct Case {
        double xw, xa, smix;
    };
    const Case cases[] = {
        {0.5, 0.5, std::log(2.0)},
        {1.0, 0.0, 0.0},
        {0.0, 1.0, 0.0},
        {1.0, 9.9e-31, 0.0},
        {1.0, 1e-30, -1e-30 * std::log(1e-30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xa);
        const Comp x = comp(c.xw, c.xa);
        const double s = smirschulz(x.data());
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_NEAR(s, c.smix, 1e-14 * std::max(1.0, c.smix));
        if (c.smix > 0) {
            EXPECT_GT(s, 0.0);
        }
    }
}

// ---- Mixture functions ----------------------------------------------------------------------

// Gas and liquid at reference states (set 2, water at 1): Gibbs energy, entropy, enthalpy,
// volume and partial molar enthalpies; G = H - T S; the mole-fraction sum of the partial
// enthalpies is H; the gas partial enthalpies do not depend on the gas composition.
TEST(SchulzMixture, ReferenceStatesAndIdentities) {
    load("H2O NH3", 2);
    struct Case {
        const char* what;
        bool gas;
        double t, p, xw;
        double g, s, h, v, dh[2];
    };
    const Case cases[] = {
        {"gas", true, 400.0, 1e5, 0.3, -1.45381e+07, 1.20096e+05, 3.35004e+07, 33.054,
         {4.91963e+07, 2.67736e+07}},
        {"liquid", false, 350.0, 1e6, 0.7, -3.28111e+06, 1.65853e+04, 2.52375e+06, 0.020013,
         {4.61236e+06, -2.34968e+06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Comp x = comp(c.xw, 1.0 - c.xw);
        const double g = c.gas ? gmgschulz(&c.t, &c.p, x.data()) : gmfschulz(&c.t, &c.p, x.data());
        const double s = c.gas ? smgschulz(&c.t, &c.p, x.data()) : smfschulz(&c.t, &c.p, x.data());
        const double h = c.gas ? hmgschulz(&c.t, &c.p, x.data()) : hmfschulz(&c.t, &c.p, x.data());
        const double v = c.gas ? vmgschulz(&c.t, &c.p, x.data()) : vmfschulz(&c.t, &c.p, x.data());
        double dh[2];
        (c.gas ? dhmgdxschulz : dhmfdxschulz)(dh, &c.t, &c.p, x.data());
        ASSERT_EQ(nerr(), 0) << strerr();
        EXPECT_LT(rel(g, c.g), 5e-6) << g;
        EXPECT_LT(rel(s, c.s), 5e-6) << s;
        EXPECT_LT(rel(h, c.h), 5e-6) << h;
        EXPECT_LT(rel(v, c.v), 5e-5) << v;
        EXPECT_LT(rel(dh[0], c.dh[0]), 5e-6) << dh[0];
        EXPECT_LT(rel(dh[1], c.dh[1]), 5e-6) << dh[1];
        EXPECT_NEAR(g, h - c.t * s, 1e-9 * std::fabs(h));
        EXPECT_NEAR(c.xw * dh[0] + (1.0 - c.xw) * dh[1], h, 1e-9 * std::fabs(h));
    }
    // Gas partial enthalpies at another composition; a pure-water gas is the pure gas.
    const double t = 400.0, p = 1e5;
    const Comp y1 = comp(0.3, 0.7), y2 = comp(0.9, 0.1), water = comp(1.0, 0.0);
    double d1[2], d2[2];
    dhmgdxschulz(d1, &t, &p, y1.data());
    dhmgdxschulz(d2, &t, &p, y2.data());
    EXPECT_EQ(d1[0], d2[0]);
    EXPECT_EQ(d1[1], d2[1]);
    const double teta = t / 100.0, pi = p / 1e6;
    const int one = 1;
    EXPECT_NEAR(gmgschulz(&t, &p, water.data()),
                qx::R_GAS * 100.0 * gpgrschulz(&teta, &pi, &one), 1e-9 * 1e7);
    // Volumes are the pressure derivatives of the Gibbs energies, in both phases.
    auto dgdp = [&](double (*fn)(const double*, const double*, const double*), double tt,
                    double pp, const Comp& c) {
        return central([&](double q) { return fn(&tt, &q, c.data()); }, pp, pp * 1e-5);
    };
    const Comp xl = comp(0.7, 0.3);
    const double tl = 350.0, pl = 1e6;
    EXPECT_LT(rel(dgdp(gmgschulz, t, p, y1), vmgschulz(&t, &p, y1.data())), 1e-6);
    EXPECT_LT(rel(dgdp(gmfschulz, tl, pl, xl), vmfschulz(&tl, &pl, xl.data())), 1e-5);
}

// ---- Through the front end ------------------------------------------------------------------

// Water and ammonia loaded, the K-values of property number 1 from method 21 (set 1 of its
// MixMaster row); the other properties keep the loading's SRK.
void select_method21() {
    load("H2O NH3", 2);
    const int meth = 21, set = 1, prop = 1;
    int status = -1;
    qx_mixsel(&meth, &set, &prop, &status);
    ASSERT_EQ(status, 0);
}

// Method 21 selected for property number 1 of the water-ammonia mixture: the front end's
// K-values are the model's, with the derivative blocks of a two-component array.
TEST(SchulzFrontEnd, KvaluesThroughTheFrontEnd) {
    select_method21();
    const Comp x = liquid(0.3);
    std::vector<double> r(qx::NKVL, SENTINEL);
    int trivial = -1;
    const double t = 350.0, p = 1e6;
    const int one = 1;
    qx_kvl(&t, &p, x.data(), x.data(), r.data(), &trivial, &one, &one, &one, &one);
    ASSERT_EQ(nerr(), 0) << strerr();
    EXPECT_EQ(trivial, 0);
    const auto ref = sz(t, p, x, 1, 1);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(r[n], ref[n]) << n;
    EXPECT_EQ(r[6], SENTINEL);
}

// Bubble points through the front end with method 21 for the K-values: pure water and pure
// ammonia at 101325 Pa boil within 0.1 K (ammonia with set 1: 0.3 K) of their normal
// boiling points (373.124 K, IAPWS-95; 239.82 K, Gao et al. 2020) with either coefficient
// set, and the bubble point of a water-ammonia liquid satisfies sum x_i K_i = 1 with
// y_i = K_i x_i.
TEST(SchulzFrontEnd, BubblePoints) {
    select_method21();
    const int zero = 0;
    qx_setcheckflag(&zero);
    struct Case {
        const char* what;
        int par;
        double xa, p, t0, tb, tol;  // tb 0: check the equilibrium only
    };
    const Case cases[] = {
        {"water, set 2", 2, 0.0, 101325.0, 360.0, 373.124, 0.1},
        {"ammonia, set 2", 2, 1.0, 101325.0, 250.0, 239.82, 0.1},
        {"water, set 1", 1, 0.0, 101325.0, 360.0, 373.124, 0.1},
        {"ammonia, set 1", 1, 1.0, 101325.0, 250.0, 239.82, 0.3},
        {"xa 0.3 at 1 MPa", 2, 0.3, 1e6, 350.0, 0.0, 0.0},
        {"xa 0.6 at 2 MPa", 2, 0.6, 2e6, 330.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init(1, 2, c.par);
        Comp x = liquid(c.xa), y = comp(0.1, 0.9);
        const double tb = qx_bubt(&c.t0, &c.p, x.data(), y.data());
        ASSERT_EQ(nerr(), 0) << strerr();
        if (c.tb > 0) {
            EXPECT_NEAR(tb, c.tb, c.tol);
        }
        const Comp feed = liquid(c.xa);
        const auto k = kvalues(tb, c.p, feed);
        EXPECT_NEAR((1 - c.xa) * k[0] + c.xa * k[1], 1.0, 1e-6);
        EXPECT_NEAR(y[0], (1 - c.xa) * k[0], 1e-5);
        EXPECT_NEAR(y[1], c.xa * k[1], 1e-5);
    }
}

// A flash at given temperature and pressure between the bubble and dew points of the feed:
// two phases whose compositions are in equilibrium by the model's K-values and close the
// material balance.
TEST(SchulzFrontEnd, FlashAtTemperatureAndPressure) {
    select_method21();
    const int zero = 0;
    qx_setcheckflag(&zero);
    const Comp z = liquid(0.5);
    const double p = 1e6;
    Comp xb = z, yb = comp(0.1, 0.9), xd = comp(0.9, 0.1), yd = z;
    const double t_start = 350.0;
    const double tbub = qx_bubt(&t_start, &p, xb.data(), yb.data());
    ASSERT_EQ(nerr(), 0) << strerr();
    const double tdew = qx_dewt(&t_start, &p, xd.data(), yd.data());
    ASSERT_EQ(nerr(), 0) << strerr();
    ASSERT_LT(tbub, tdew);
    double t = 0.5 * (tbub + tdew), w = 0.5, spec = 0.0;
    double res[6];
    Comp x{}, y{};
    int phase = -1;
    const int opt = 1;
    qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
    ASSERT_EQ(nerr(), 0) << strerr();
    ASSERT_EQ(phase, 0);
    EXPECT_GT(w, 0.0);
    EXPECT_LT(w, 1.0);
    const auto k = kvalues(t, p, x);
    EXPECT_NEAR(y[0], k[0] * x[0], 1e-6);
    EXPECT_NEAR(y[1], k[1] * x[1], 1e-6);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(z[i], (1 - w) * x[i] + w * y[i], 1e-9);
}

}  // namespace
