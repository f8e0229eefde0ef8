// Tests of the SPUNG residual properties, fugacity coefficients, K-values and pseudo-critical
// point: the reference fluid alone against the MBWR family's own residual properties,
// thermodynamic consistency (G = H - T S, S = -dG/dT, partial molar quantities, Euler's
// theorem, sum n_i ln phi_i = G/(R T), Gibbs-Duhem), every derivative entry against central
// differences, the K-value layout and its trivial case, and the pseudo-critical point of one
// component and of a mixture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "spung_fixture.h"

namespace {

using namespace sptest;
using qx::qx_spungderiv;
using qx::qx_spungext;

using Entry = void (*)(const double*, const double*, const double*, const int*, double*,
                       const int*, const int*, const int*, const int*);

// A residual property of the phase with every block, the column of its property number.
std::vector<double> prop(Entry f, int k, double t, double p, const Comp& x, int phase,
                         int nt = 1, int np = 1, int nz = 1) {
    std::vector<double> res(qx::NRES, SENTINEL);
    f(&t, &p, x.data(), &phase, res.data(), &nt, &np, &nz, column(k));
    return res;
}
std::vector<double> enthalpy(double t, double p, const Comp& x, int phase) {
    return prop(sp_enthalpy, phase + 1, t, p, x, phase);
}
std::vector<double> entropy(double t, double p, const Comp& x, int phase) {
    return prop(sp_entropy, phase + 3, t, p, x, phase);
}
std::vector<double> gres(double t, double p, const Comp& x, int phase) {
    return prop(sp_gres, 1, t, p, x, phase);
}

int nc() { return qx::gd_gendat.gd_nc; }

// Fugacity coefficients of the phase: a compressibility evaluation, then sp_fug.
std::vector<double> fug(double t, double p, const Comp& x, int phase, int nt = 1, int np = 1,
                        int nz = 1) {
    const auto z = zfac(t, p, x, phase, 0, 0, 0);
    std::vector<double> res((nc() + 3) * nc(), SENTINEL);
    sp_fug(&t, &p, &z[0], res.data(), &nt, &np, &nz);
    return res;
}

std::vector<double> kvalue(double t, double p, const Comp& x, const Comp& y, int nt = 1,
                           int np = 1, int nx = 1, int ny = 1) {
    std::vector<double> res((2 * nc() + 3) * nc(), SENTINEL);
    sp_kvalue(&t, &p, x.data(), y.data(), res.data(), &nt, &np, &nx, &ny, column(1));
    return res;
}

struct Pseudo {
    double tpc = SENTINEL, ppc = SENTINEL, acf = SENTINEL, zpc = SENTINEL, vpc = SENTINEL;
};
Pseudo pseudo(const Comp& x, const int* col = column(1)) {
    Pseudo r;
    sp_pseudo(x.data(), &r.tpc, &r.ppc, &r.acf, &r.zpc, &r.vpc, col);
    return r;
}

Comp shifted(const Comp& x, int i, double s) {
    Comp y = x;
    y[i - 1] += s;
    return y;
}

struct Case {
    const char* what;
    int phase;
    double t, p;
    Comp x;
};
// Amounts that do not sum to 1 (kmol), a vapour and a liquid of methane, ethane, propane.
const Case kCases[] = {
    {"vapour", 2, 280.0, 3e6, comp({0.8, 0.3, 0.2})},
    {"liquid", 1, 230.0, 4e6, comp({0.15, 0.25, 0.9})},
};

// The reference fluid alone (codes 13-15) has the residual enthalpy, entropy and Gibbs
// energy of its own MBWR equation, with their temperature and pressure derivatives, and
// ln phi = G^r/(R T).
TEST(SpungProps, ReferenceAloneHasItsOwnEquationsProperties) {
    using MbEntry = void (*)(const double*, const double*, const int*, const int*, double*,
                             const int*, const int*, const int*);
    for (int code : {13, 14, 15}) {
        load("C1 C3", code);
        const Comp x = comp({0.0, 1.0});
        for (const auto& [phase, t, p] : {std::tuple{2, 300.0, 1e6}, std::tuple{1, 250.0, 3e6}}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " phase " << phase);
            const struct { Entry sp; MbEntry mb; int k; } rows[] = {
                {sp_enthalpy, mb_enthalpy, phase + 1},
                {sp_entropy, mb_entropy, phase + 3},
                {sp_gres, mb_gres, 1},
            };
            for (const auto& r : rows) {
                const auto s = prop(r.sp, r.k, t, p, x, phase);
                std::vector<double> m(3, 0.0);
                const int one = 1, c3 = 2, point = qx::qx_ms.ms_methsel(2, phase + 5);
                r.mb(&t, &p, &c3, &phase, m.data(), &one, &one, &point);
                for (int j = 0; j < 3; ++j)
                    EXPECT_LT(rel(s[j], m[j], 1e-6), 1e-8) << "slot " << j + 1 << ": " << s[j]
                                                            << " vs " << m[j];
            }
            const auto g = gres(t, p, x, phase);
            EXPECT_LT(rel(std::log(fug(t, p, x, phase)[1]), g[0] / (R * t)), 1e-10);
            EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        }
    }
}

// G^r = H^r - T S^r; S^r = -dG^r/dT and H^r = G^r + T S^r from central differences of G^r;
// every derivative entry of H, S and G against central differences of its value in T, P and
// the amounts; Euler: sum n_i times each partial molar quantity gives the quantity.
TEST(SpungProps, ResidualPropertiesAreConsistent) {
    for (int code : {15, 16}) {
        load("C1 C2 C3", code);
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << c.what);
            const double t = c.t, p = c.p;
            const auto h = enthalpy(t, p, c.x, c.phase);
            const auto s = entropy(t, p, c.x, c.phase);
            const auto g = gres(t, p, c.x, c.phase);
            ASSERT_EQ(nerr(), 0) << qxtest::error_text();
            EXPECT_LT(rel(g[0], h[0] - t * s[0]), 1e-10);
            const double ht = 1e-4 * t, hp = 1e-5 * p, hn = 1e-5;
            using F = std::function<std::vector<double>(double, double, const Comp&)>;
            const F H = [&](double tt, double pp, const Comp& xx) { return enthalpy(tt, pp, xx, c.phase); };
            const F S = [&](double tt, double pp, const Comp& xx) { return entropy(tt, pp, xx, c.phase); };
            const F G = [&](double tt, double pp, const Comp& xx) { return gres(tt, pp, xx, c.phase); };
            const double dgdt = (G(t + ht, p, c.x)[0] - G(t - ht, p, c.x)[0]) / (2 * ht);
            EXPECT_LT(rel(s[0], -dgdt), 1e-6);
            EXPECT_LT(rel(h[0], g[0] - t * dgdt), 1e-6);
            for (const auto& [name, f, v] : {std::tuple{"H", H, h}, std::tuple{"S", S, s},
                                             std::tuple{"G", G, g}}) {
                SCOPED_TRACE(name);
                EXPECT_LT(rel(v[1], (f(t + ht, p, c.x)[0] - f(t - ht, p, c.x)[0]) / (2 * ht)), 1e-6);
                EXPECT_LT(rel(v[2], (f(t, p + hp, c.x)[0] - f(t, p - hp, c.x)[0]) / (2 * hp)), 1e-6);
                double euler = 0.0;
                for (int i = 1; i <= 3; ++i) {
                    const double d = (f(t, p, shifted(c.x, i, hn))[0] -
                                      f(t, p, shifted(c.x, i, -hn))[0]) / (2 * hn);
                    EXPECT_LT(rel(v[2 + i], d, 1e-3), 1e-6) << "component " << i;
                    euler += c.x[i - 1] * v[2 + i];
                }
                EXPECT_LT(rel(euler, v[0]), 1e-9);
            }
            EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        }
    }
}

// ln phi_i of a state: sum n_i ln phi_i = G^r/(R T); Gibbs-Duhem sum_i n_i d ln phi_i/dn_j =
// 0 and the symmetry d ln phi_i/dn_j = d ln phi_j/dn_i; the temperature, pressure and
// amount entries against central differences of ln phi_i.
TEST(SpungFugacity, CoefficientsAreConsistent) {
    for (int code : {15, 16}) {
        load("C1 C2 C3", code);
        const int n = nc();
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "code " << code << " " << c.what);
            const double t = c.t, p = c.p;
            const auto f = fug(t, p, c.x, c.phase);
            const auto g = gres(t, p, c.x, c.phase);
            ASSERT_EQ(nerr(), 0) << qxtest::error_text();
            double sum = 0.0;
            for (int i = 1; i <= n; ++i) sum += c.x[i - 1] * std::log(f[i - 1]);
            EXPECT_LT(rel(sum, g[0] / (R * t)), 1e-10);
            const double ht = 1e-4 * t, hp = 1e-5 * p, hn = 1e-5;
            auto lnphi = [&](double tt, double pp, const Comp& xx, int i) {
                return std::log(fug(tt, pp, xx, c.phase, 0, 0, 0)[i - 1]);
            };
            for (int i = 1; i <= n; ++i) {
                SCOPED_TRACE(i);
                EXPECT_LT(rel(f[n + i - 1], (lnphi(t + ht, p, c.x, i) - lnphi(t - ht, p, c.x, i)) /
                                                (2 * ht)),
                          1e-6);
                EXPECT_LT(rel(f[2 * n + i - 1], (lnphi(t, p + hp, c.x, i) - lnphi(t, p - hp, c.x, i)) /
                                                    (2 * hp)),
                          1e-6);
                double gd = 0.0;
                for (int j = 1; j <= n; ++j) {
                    const double dij = f[(j + 2) * n + i - 1];
                    const double num = (lnphi(t, p, shifted(c.x, j, hn), i) -
                                        lnphi(t, p, shifted(c.x, j, -hn), i)) / (2 * hn);
                    EXPECT_LT(rel(dij, num, 1e-6), 1e-6) << "j " << j;
                    EXPECT_LT(rel(dij, f[(i + 2) * n + j - 1], 1e-9), 1e-12);
                    gd += c.x[j - 1] * f[(i + 2) * n + j - 1];
                }
                EXPECT_NEAR(gd, 0.0, 1e-10);
            }
        }
    }
}

// ln phi is capped at 30 in the value; the derivative entries are those of the uncapped
// logarithm. A zfac not above 0 is error type 3 and the requested entries are 0; without a
// compressibility evaluation of a state (the latest one refused) error type 12, nothing
// written.
TEST(SpungFugacity, CapAndMissingStates) {
    load("C1 C3", 15);
    const Comp x = comp({0.6, 0.4});
    const double t = 300.0, p = 2e6;
    const auto z = zfac(t, p, x, 2, 0, 0, 0);
    const auto plain = fug(t, p, x, 2);
    zfac(t, p, x, 2, 0, 0, 0);
    qx_spungderiv.sp_f_i(1) = 31.0 + std::log(z[0]);  // ln phi_1 = 31
    std::vector<double> capped(plain.size(), SENTINEL);
    const int one = 1;
    sp_fug(&t, &p, &z[0], capped.data(), &one, &one, &one);
    EXPECT_EQ(capped[0], std::exp(30.0));
    EXPECT_EQ(capped[1], plain[1]);
    for (std::size_t k = 2; k < plain.size(); ++k) EXPECT_EQ(capped[k], plain[k]) << k;

    for (double bad : {0.0, -0.2}) {
        qx_reseterrstat();
        std::vector<double> r(plain.size(), SENTINEL);
        sp_fug(&t, &p, &bad, r.data(), &one, &one, &one);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_EQ(qxtest::error_text(), "SP_Fug: \"zfac\" not positive, no fugacity coefficients");
        for (double v : r) EXPECT_EQ(v, 0.0);
    }
    qx_reseterrstat();
    const int bad_phase = 3;
    std::vector<double> r0(qx::NRES, SENTINEL);
    sp_zfac(&t, &p, x.data(), &bad_phase, r0.data(), &one, &one, &one, column(7));
    std::vector<double> r(plain.size(), SENTINEL);
    sp_fug(&t, &p, &z[0], r.data(), &one, &one, &one);
    EXPECT_EQ(qx_errstat(), 12);
    EXPECT_EQ(qxtest::error_text(), "SP_Fug: No compressibility evaluation to take the state from");
    for (double v : r) EXPECT_EQ(v, SENTINEL);
}

// The fugacity coefficients read the state of the latest compressibility evaluation only
// for the mixture and amounts it was formed for: a later sp_nsum of other amounts (or of
// amounts that are no numbers) changes none of them; a load of another mixture, or a
// narrower active range, leaves no state (error type 12, nothing written).
TEST(SpungFugacity, StateBelongsToItsMixtureAndAmounts) {
    load("C1 C3", 15);
    const Comp x = comp({0.6, 0.4});
    const double t = 300.0, p = 2e6;
    const int one = 1;
    const auto z = zfac(t, p, x, 2, 0, 0, 0);
    const auto plain = fug(t, p, x, 2);
    ASSERT_EQ(nerr(), 0);
    for (const Comp& other : {comp({1.2, 0.8}), comp({NAN, 0.4})}) {
        sp_nsum(other.data());
        std::vector<double> r(plain.size(), SENTINEL);
        sp_fug(&t, &p, &z[0], r.data(), &one, &one, &one);
        EXPECT_EQ(nerr(), 0);
        for (std::size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(r[k], plain[k]) << k;
    }

    const auto no_state = [&](const char* what) {
        SCOPED_TRACE(what);
        qx_reseterrstat();
        std::vector<double> r((nc() + 3) * nc(), SENTINEL);
        sp_fug(&t, &p, &z[0], r.data(), &one, &one, &one);
        EXPECT_EQ(qx_errstat(), 12);
        EXPECT_EQ(qxtest::error_text(),
                  "SP_Fug: No compressibility evaluation to take the state from");
        for (double v : r) EXPECT_EQ(v, SENTINEL);
    };
    zfac(t, p, x, 2, 0, 0, 0);
    load("C1 C2 C3", 15);
    no_state("another mixture loaded");
    load("C1 C3", 15);
    zfac(t, p, x, 2, 0, 0, 0);
    load("N2 C3", 15);
    no_state("a mixture of as many components");
    const int low = 1, high = 1;
    zfac(t, p, x, 2, 0, 0, 0);
    qx_lowhigh(&low, &high);
    no_state("a narrower active range");
}

// A compressibility factor that is not positive gives the residual properties no state:
// the requested entries are 0 (the reference's report, error type 3, stays).
TEST(SpungProps, NonPositiveZGivesZeroEntries) {
    load("C1 C3", 18);
    const Comp x = comp({0.5, 0.5});
    for (const auto& [f, k] : {std::pair<Entry, int>{sp_enthalpy, 2},
                               std::pair<Entry, int>{sp_entropy, 4},
                               std::pair<Entry, int>{sp_gres, 1}}) {
        qx_reseterrstat();
        const auto res = prop(f, k, 200.0, -5e6, x, 1);
        EXPECT_EQ(qx_errstat(), 3);
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(res[j - 1], 0.0) << j;
        EXPECT_EQ(res[5], SENTINEL);
    }
}

// Only the requested blocks are written: each switch alone, for Z, H, S, G and the
// fugacity coefficients (also where zfac is not positive).
TEST(SpungProps, OnlyRequestedBlocksAreWritten) {
    load("C1 C2 C3", 15);
    const Comp x = comp({0.6, 0.3, 0.1});
    const double t = 260.0, p = 2e6;
    const int phase = 2, n = nc();
    const struct { Entry f; int k; } entries[] = {
        {sp_zfac, 7}, {sp_enthalpy, 3}, {sp_entropy, 5}, {sp_gres, 1}};
    for (int block = 0; block <= 3; ++block) {
        SCOPED_TRACE(block);
        const int nt = block == 1, np = block == 2, nz = block == 3;
        for (const auto& e : entries) {
            const auto r = prop(e.f, e.k, t, p, x, phase, nt, np, nz);
            EXPECT_NE(r[0], SENTINEL);
            EXPECT_EQ(r[1] != SENTINEL, nt == 1);
            EXPECT_EQ(r[2] != SENTINEL, np == 1);
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(r[2 + i] != SENTINEL, nz == 1);
            EXPECT_EQ(r[6], SENTINEL);
        }
        for (double zf : {1.0, -1.0}) {
            std::vector<double> r((n + 3) * n, SENTINEL);
            const auto z = zfac(t, p, x, phase, 0, 0, 0);
            const double zarg = zf > 0.0 ? z[0] : -1.0;
            sp_fug(&t, &p, &zarg, r.data(), &nt, &np, &nz);
            for (int i = 1; i <= n; ++i) {
                EXPECT_NE(r[i - 1], SENTINEL);
                EXPECT_EQ(r[n + i - 1] != SENTINEL, nt == 1);
                EXPECT_EQ(r[2 * n + i - 1] != SENTINEL, np == 1);
                for (int j = 1; j <= n; ++j) EXPECT_EQ(r[(j + 2) * n + i - 1] != SENTINEL, nz == 1);
            }
        }
    }
}

// K-values: the same composition in both phases where both find the same root gives K = 1
// and zero temperature and pressure entries; the entries against central differences of
// ln K in T, P and the liquid and vapour amounts; the layout uses the loaded component
// count with a narrower active range.
TEST(SpungKvalue, TrivialCaseDerivativesAndLayout) {
    for (int code : {15, 16}) {
        load("C1 C2 C3", code);
        SCOPED_TRACE(code);
        const int n = nc();
        // A supercritical methane-rich gas: one root for either phase.
        const Comp g = comp({0.8, 0.15, 0.05});
        const auto k1 = kvalue(300.0, 5e6, g, g);
        ASSERT_EQ(nerr(), 0) << qxtest::error_text();
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(k1[i - 1], 1.0, 1e-12);
            EXPECT_NEAR(k1[n + i - 1], 0.0, 1e-14);
            EXPECT_NEAR(k1[2 * n + i - 1], 0.0, 1e-20);
        }
        // Two phases of a flash-like state.
        const Comp x = comp({0.2, 0.3, 0.5}), y = comp({0.85, 0.1, 0.05});
        const double t = 240.0, p = 3e6;
        const auto k = kvalue(t, p, x, y);
        ASSERT_EQ(nerr(), 0) << qxtest::error_text();
        const double ht = 1e-4 * t, hp = 1e-5 * p, hn = 1e-5;
        auto lnk = [&](double tt, double pp, const Comp& xx, const Comp& yy, int i) {
            return std::log(kvalue(tt, pp, xx, yy, 0, 0, 0, 0)[i - 1]);
        };
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_LT(rel(k[n + i - 1], (lnk(t + ht, p, x, y, i) - lnk(t - ht, p, x, y, i)) / (2 * ht)),
                      1e-6);
            EXPECT_LT(rel(k[2 * n + i - 1], (lnk(t, p + hp, x, y, i) - lnk(t, p - hp, x, y, i)) / (2 * hp)),
                      1e-6);
            for (int j = 1; j <= n; ++j) {
                const double dx = (lnk(t, p, shifted(x, j, hn), y, i) -
                                   lnk(t, p, shifted(x, j, -hn), y, i)) / (2 * hn);
                const double dy = (lnk(t, p, x, shifted(y, j, hn), i) -
                                   lnk(t, p, x, shifted(y, j, -hn), i)) / (2 * hn);
                EXPECT_LT(rel(k[(j + 2) * n + i - 1], dx, 1e-6), 1e-6) << "x " << j;
                EXPECT_LT(rel(k[(n + j + 2) * n + i - 1], dy, 1e-6), 1e-6) << "y " << j;
            }
        }
    }
    // Active range 2..3 of three components: packed with nc = 3, component 1 not written.
    load("C1 C2 C3", 15);
    int two = 2, three = 3;
    qx_lowhigh(&two, &three);
    const auto k = kvalue(240.0, 3e6, comp({0.0, 0.4, 0.6}), comp({0.0, 0.7, 0.3}));
    ASSERT_EQ(nerr(), 0) << qxtest::error_text();
    EXPECT_EQ(k[0], SENTINEL);
    EXPECT_GT(k[1], 1.0);
    EXPECT_LT(k[2], 1.0);
    EXPECT_EQ(k[3], SENTINEL);
    EXPECT_NE(k[4], SENTINEL);  // d ln K_2/dT at nc + 2
    EXPECT_NE(k[7], SENTINEL);  // d ln K_2/dP at 2nc + 2
}

// One component: its own critical temperature and pressure, the code's Zc and its
// acentric factor, in one step (the trace shows " 1"); a mixture meets the critical ratio
// a_n = (Omega-A/Omega-B) R Tpc b_n and, on the same binary constants, the cubic family's
// own pseudo-critical point; an illegal code leaves the outputs.
TEST(SpungPseudo, OneComponentMixtureAndRefusal) {
    for (int code = 13; code <= 18; ++code) {
        SCOPED_TRACE(code);
        load("C1 C2 C3", code);
        const auto& g = qx::gd_gendat;
        for (int c = 1; c <= 3; ++c) {
            int cc = c;
            qx_lowhigh(&cc, &cc);
            Comp x{};
            x[c - 1] = 1.0;
            const Pseudo r = pseudo(x);
            EXPECT_LT(rel(r.tpc, g.gd_tc(c)), 1e-12) << c;
            EXPECT_LT(rel(r.ppc, g.gd_pc(c)), 1e-9) << c;
            EXPECT_EQ(r.zpc, code % 3 == 0 ? 0.30740130869870363 : 0.33333333333332843);
            EXPECT_EQ(r.acf, g.gd_acf(c));
        }
        int one = 1, three = 3;
        qx_lowhigh(&one, &three);
        const Comp x = comp({0.6, 0.25, 0.15});
        const Pseudo r = pseudo(x);
        ASSERT_EQ(nerr(), 0) << qxtest::error_text();
        const auto& k = qx_spungext;
        EXPECT_LT(rel(k.sp_an, k.sp_omegaa(code) / k.sp_omegab(code) * R * r.tpc * k.sp_bn), 1e-9);
        EXPECT_LT(rel(r.vpc, k.sp_bn * r.zpc / k.sp_omegab(code)), 1e-15);
        EXPECT_LT(rel(r.acf, 0.6 * g.gd_acf(1) + 0.25 * g.gd_acf(2) + 0.15 * g.gd_acf(3)), 1e-15);
        auto& mm = qx::qx_mm;
        const int row = column(1)[0];
        mm.mm_methno(18) = cubic_of(code);  // the cubic on the SPUNG row's constants
        mm.mm_data(18) = mm.mm_data(row);
        mm.mm_ndata(18) = mm.mm_ndata(row);
        int cubic_col[qx::MS_ROWS] = {18};
        Pseudo cb;
        cb_pseudo(x.data(), &cb.tpc, &cb.ppc, &cb.acf, &cb.zpc, &cb.vpc, cubic_col);
        EXPECT_LT(rel(r.tpc, cb.tpc), 1e-12);
        EXPECT_LT(rel(r.ppc, cb.ppc), 1e-8);
        EXPECT_LT(rel(r.vpc, cb.vpc), 1e-12);
    }
    qx_reseterrstat();
    int bad[qx::MS_ROWS] = {0};
    const Pseudo r = pseudo(comp({0.5, 0.3, 0.2}), bad);
    EXPECT_EQ(qx_errstat(), 10);
    EXPECT_EQ(qxtest::error_text(), "SP_Pseudo: Illegal cubic EOS, \"Code\" have not a legal value");
    EXPECT_EQ(r.tpc, SENTINEL);
    EXPECT_EQ(r.ppc, SENTINEL);
}

// Through the front end: a start-up with each SPUNG preset sets the reference state without
// an error; enthalpy and entropy are the model's residual part plus the ideal-gas part; the
// fugacity route gives the coefficients sp_kvalue forms for that phase, whatever the
// compressibility column holds.
TEST(SpungFrontEnd, PropertiesAndFugacityRoute) {
    const std::string ids = "C1 C2 C3 NC4 NC5", ref = "C3";
    const int n = 5, reinit = 0, eq = 5202, set = 1;
    for (int code = 13; code <= 18; ++code) {
        SCOPED_TRACE(code);
        Comp z = comp({0.85, 0.07, 0.04, 0.025, 0.015});
        qxlib_init(ids.data(), static_cast<int>(ids.size()), &n, z.data(), &code, &eq, &set,
                   ref.data(), static_cast<int>(ref.size()), &reinit);
        ASSERT_EQ(qx_errstat(), 0) << qxtest::error_text();
        const double t = 260.0, p = 3e6;
        const int vap = 2, one = 1, zero = 0;
        std::vector<double> front(qx::NRES), model(qx::NRES), ideal(qx::NRES);
        qx_denthalpy(&t, &p, z.data(), &vap, front.data(), &one, &one, &one);
        sp_enthalpy(&t, &p, z.data(), &vap, model.data(), &one, &one, &one, column(3));
        qx_hidmix(&t, &p, z.data(), ideal.data(), &one, &one, &one);
        for (int k = 1; k <= 3 + n; ++k) EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1] + ideal[k - 1]);
        // Another method on the compressibility columns does not change the fugacities.
        int srk = 1, prop7 = 7, status = 0;
        qx_mixsel(&srk, &set, &prop7, &status);
        const int nf = (n + 3) * n, liq = 1;
        std::vector<double> fl(nf), fv(nf), kv((2 * n + 3) * n);
        const Comp x = comp({0.3, 0.2, 0.2, 0.2, 0.1}), y = comp({0.9, 0.06, 0.03, 0.008, 0.002});
        qx_dfug(&t, &p, x.data(), &liq, fl.data(), &one, &one, &zero);
        qx_dfug(&t, &p, y.data(), &vap, fv.data(), &one, &one, &zero);
        sp_kvalue(&t, &p, x.data(), y.data(), kv.data(), &one, &one, &zero, &zero, column(1));
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(kv[i], fl[i] / fv[i]) << i;
            EXPECT_DOUBLE_EQ(kv[n + i], fl[n + i] - fv[n + i]) << i;
        }
        EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
    }
}

}  // namespace
