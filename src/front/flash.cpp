// flash.cpp - flash at given temperature, enthalpy or entropy, bubble and dew points, and
// the totals of a two-phase result.
//
// The flash solves the Rachford-Rice balance F1 = sum(y_i) - sum(x_i) = 0 with
// x_i = z_i/(1 + w (K_i - 1)), y_i = K_i x_i, together (options 2 and 3) with the energy
// balance F2 = (1 - w) h_L + w h_V - spec = 0, by Newton steps in w (and T) followed by one
// substitution of the compositions with the new K-values. The bubble/dew solvers are a
// one-variable Newton iteration on f = sum z_i (K_i - 1)/(1 - w + w K_i) in T or p, with
// the K-values extrapolated along the step by their logarithmic derivatives, converged when
// the fugacities are equal as well. A result is checked before it is returned: a split is
// labelled by Z, a single phase is the feed and is tested for stability, a bubble or dew
// point must lie on two roots with the liquid the denser and a feed that has not split.
// Everything runs through the front-end property routines, on fixed arrays only.
//
// Routines (file order): internal kernels z_of_model, energy, gives_partials, along,
// single_phase, fl_method2, WorkingFeed, flash, check_point, bd_iterate, budetp, total;
// exported qx_flash, fl_method2, qx_totdensity, qx_totenthalpy, qx_totentropy, qx_iterstat,
// qx_budet, qx_budep, qx_bubp, qx_dewp, qx_bubt, qx_dewt.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/report.h"
#include "frame/solve_scope.h"
#include "frame/tolerance_inc.h"
#include "front/dispatch.h"
#include "front/solver.h"
#include "qxlib.h"


namespace qx {
namespace {

using solve::active_sum;
using solve::comp;
using solve::divisor_ok;
using solve::newton_step_ok;

constexpr int LIQUID = 1;
constexpr int VAPOUR = 2;
const int ZERO = 0;
const int ONE = 1;

// Flash constants.
constexpr double ENERGY_SCALE = 2494290.0;  // R T at 300 K (8314.3 x 300): energy row scale
constexpr double MAX_DW = 0.2;              // step limit on the vapour fraction
constexpr double MAX_DT = 50.0;             // step limit on the temperature, K
constexpr int OUTSIDE_LIMIT = 5;            // iterations running with w outside 0..1
constexpr int MAX_SWAPS = 2;                // exchanges of mislabelled phases in one flash
constexpr double ALONG_STEP = 1e-5;         // amount step of the difference along the split

// Bubble/dew constants.
constexpr double BUDET_MAX_DT = 20.0;  // K
constexpr double BUDEP_DERIV_ADD = 1e-15;
constexpr double ONE_ROOT = 1e-6;       // relative difference of Z: below it, one root
constexpr double FEED_UNSTABLE = 1e-4;  // trial sum above 1 + this: the feed has begun to split
// Iterations in a row with the split balanced and the fugacities still unequal after which a
// run from the saturation start has its point checked (it may be creeping towards the
// trivial solution, where every K tends to 1; genuine points need far fewer).
constexpr int UNEQUAL_RUN = 50;

std::vector<fort::Arg> active_args(const double* z) {
    std::vector<fort::Arg> v;
    const auto c = comp(z);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) v.emplace_back(c(i));
    return v;
}

void swap_active(double* x, double* y) {
    const auto a = comp(x);
    const auto b = comp(y);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) std::swap(a(i), b(i));
}

// ---- Flash -------------------------------------------------------------------------------

// Whether the model of the phase equilibrium gives compressibility factors (through its
// residual Gibbs energy); a model of K-values alone (ammonia-water) does not, and the
// checks by Z are then left out.
bool z_of_model() { return gres_model(method_of(1)) != nullptr; }

// Whether the stability test can run on the model of the phase equilibrium: it needs the
// root of lower Gibbs energy (root-selection mode 3), which the Lee-Kesler model does not
// give; without it the feed's stability is not tested.
bool stability_of_model() { return z_of_model() && lower_gibbs_root(method_of(1)); }

// Enthalpy (opt 2) or entropy (opt 3) of composition c in phase ph, with the temperature
// derivative (nt) and the partial molar quantities (nz) when asked for.
void energy(int opt, double t, double p, const double* c, int ph, double* res, int nt, int nz) {
    if (opt == 2)
        qx_denthalpy(&t, &p, c, &ph, res, &nt, &ZERO, &nz);
    else
        qx_dentropy(&t, &p, c, &ph, res, &nt, &ZERO, &nz);
}

// Whether the energy model of phase ph (enthalpy for opt 2, entropy for opt 3) gives
// partial molar quantities.
bool gives_partials(int opt, int ph) {
    const int prop = (opt == 2 ? 1 : 3) + ph;  // 2, 3 enthalpy; 4, 5 entropy
    return composition_terms(method_of(prop));
}

// sum_i e_i d_i, e_i the partial molar enthalpy (entropy) of phase ph at the normalised
// composition c, for a model that gives no partial molar quantities: the derivative of the
// extensive value E(n) = n e(n/n) along d at n = c, by a forward difference
// (E(c + h d) - e(c))/h with a step that keeps every amount non-negative. e0 = e(c).
double along(int opt, double t, double p, const double* c, int ph, double e0, const double* d) {
    const int lo = qx_flag.low, hi = qx_flag.high;
    const auto cv = comp(c);
    const auto dv = comp(d);
    double dmax = 0.0, sumd = 0.0;
    for (int i = lo; i <= hi; ++i) {
        dmax = std::max(dmax, std::fabs(dv(i)));
        sumd += dv(i);
    }
    if (dmax == 0.0) return 0.0;
    double h = ALONG_STEP / std::max(1.0, dmax);
    for (int i = lo; i <= hi; ++i)
        if (dv(i) < 0.0) h = std::min(h, 0.5 * cv(i) / -dv(i));
    if (!(h > 0.0)) return 0.0;
    double ce[MAXNC] = {};
    const auto e = comp(ce);
    const double scale = 1.0 + h * sumd;
    for (int i = lo; i <= hi; ++i) e(i) = (cv(i) + h * dv(i)) / scale;
    double res[NRES];
    energy(opt, t, p, ce, ph, res, 0, 0);
    return (scale * res[0] - e0) / h;
}

// A single-phase answer: w := 0 (liquid) or 1 (vapour) and the feed as that phase's
// composition. The feed is tested for stability towards a trial of the other phase (its
// last composition is left in the other array) and towards a trial of the same phase: a
// feed that the iteration took for a liquid may be a gas that has begun to drop out a
// liquid (a natural gas from Raoult start values), and a liquid may split into two
// liquids. When the feed is unstable (a split the vapour-liquid iteration did not find),
// an error instead: type 7, phase unchanged; the test needs an equation of state (a model
// of K-values alone is taken at its word). The stability tests' count does not replace
// the caller's view of tl_nouter. Returns false after an error.
bool single_phase(double t, double p, double* x, double* y, const double* z, double* w,
                  int* phase, int ph) {
    constexpr std::string_view NAME = "QX_Flash";
    double* feed_side = ph == LIQUID ? x : y;
    double* other = ph == LIQUID ? y : x;
    auto& tl = qx_tolerance;
    const int nouter = tl.tl_nouter;
    if (qx_flag.low != qx_flag.high && stability_of_model()) {
        double same_phase_trial[MAXNC] = {};
        // Feed as phase ph: the trial starts as the other phase; then the opposite start.
        const std::pair<int, double*> tests[] = {{ph, other},
                                                 {ph == LIQUID ? VAPOUR : LIQUID, same_phase_trial}};
        for (const auto& [as, trial] : tests) {
            const solve::Stability st = solve::stability(t, p, z, trial, as);
            tl.tl_nouter = nouter;
            if (errors() || st.status == solve::StabStatus::NoConvergence ||
                st.status == solve::StabStatus::Failed) {
                report(Err::BasicFailed, NAME, "Failure in the stability test of the feed");
                return false;
            }
            if (st.status == solve::StabStatus::Unstable) {
                report(Err::Inconsistent, NAME, "Unstable feed, no vapour-liquid split found");
                return false;
            }
        }
    }
    solve::copy_active(feed_side, z);
    *w = ph == LIQUID ? 0.0 : 1.0;
    *phase = ph;
    return true;
}

// The flash iteration from the start values in x, y, w (and t for options 2, 3).
void fl_method2(int opt, double* t, double p, double* x, double* y, const double* z,
                double* w, int* phase, double spec, double* res) {
    constexpr std::string_view NAME = "QX_Flash";
    auto& tl = qx_tolerance;
    const int lo = qx_flag.low, hi = qx_flag.high;
    const int nc = gd_gendat.gd_nc;
    const auto xv = comp(x);
    const auto yv = comp(y);
    const auto zv = comp(z);
    const auto r = view1(res, 6);
    tl.tl_nouter = 0;
    tl.tl_ninner = 0;
    int outside = 0;
    int swaps = 0;
    const bool energy_row = opt != 1;
    const int nt = energy_row ? 1 : 0;
    // Partial molar quantities only from a model that gives them (the others refuse the
    // request with an error); for the others J21 comes from a difference along the split.
    const bool partial_l = energy_row && gives_partials(opt, LIQUID);
    const bool partial_v = energy_row && gives_partials(opt, VAPOUR);
    const int maxiter = tl.tl_maxiter;
    auto dump = [&] { qx_errparprint(&opt, t, &p, z, phase, &spec); };

    double kv[NFUG];
    double hl[NRES], hv[NRES];
    double dl[MAXNC] = {}, dv[MAXNC] = {};  // directions of J21 along the split
    const auto k = view1(kv, NFUG);
    const auto hlv = view1(hl, NRES);
    const auto hvv = view1(hv, NRES);
    const auto dlv = comp(dl);
    const auto dvv = comp(dv);
    for (int n = 1; n <= maxiter; ++n) {
        tl.tl_nouter = n;
        int trivial = 0;
        qx_kvl(t, &p, x, y, kv, &trivial, &nt, &ZERO, &ZERO, &ZERO);
        if (trivial == 1) {
            if (trace(1)) log_line(" Aborting flash, trivial sol");
            report(Err::Trivial, NAME, "Trivial solution obtained");
            dump();
            return;
        }
        if (errors()) {
            report(Err::BasicFailed, NAME, "Failure during calculations of K-values");
            dump();
            return;
        }
        if (energy_row) {
            energy(opt, *t, p, x, LIQUID, hl, 1, partial_l ? 1 : 0);
            energy(opt, *t, p, y, VAPOUR, hv, 1, partial_v ? 1 : 0);
            if (errors()) {
                report(Err::BasicFailed, NAME, "Error during calculations of Enthalpy/Entropy");
                dump();
                return;
            }
        }

        // Balances and their derivatives at the current w, T.
        const double wc = *w;
        double sx = 0, sy = 0, dsxdw = 0, dsydw = 0, dsxdt = 0, dsydt = 0, j21 = 0;
        for (int i = lo; i <= hi; ++i) {
            const double ki = k(i);
            const double ni = 1.0 + wc * (ki - 1.0);
            if (!divisor_ok(ni, NAME)) {
                dump();
                return;
            }
            const double ux = zv(i) / ni;
            const double uy = ki * ux;
            const double duxdw = -zv(i) * (ki - 1.0) / (ni * ni);
            const double duydw = ki * duxdw;
            sx += ux;
            sy += uy;
            dsxdw += duxdw;
            dsydw += duydw;
            if (energy_row) {
                const double dlnk = k(nc + i);
                const double dndt = wc * ki * dlnk;
                const double duxdt = -zv(i) * dndt / (ni * ni);
                const double duydt = ki * dlnk * ux + ki * duxdt;
                dsxdt += duxdt;
                dsydt += duydt;
                dlv(i) = -ux + (1.0 - wc) * duxdw;
                dvv(i) = uy + wc * duydw;
                if (partial_l) j21 += hlv(3 + i) * dlv(i);
                if (partial_v) j21 += hvv(3 + i) * dvv(i);
            }
        }
        if (energy_row && !partial_l) j21 += along(opt, *t, p, x, LIQUID, hl[0], dl);
        if (energy_row && !partial_v) j21 += along(opt, *t, p, y, VAPOUR, hv[0], dv);
        if (errors()) {
            report(Err::BasicFailed, NAME, "Error during calculations of Enthalpy/Entropy");
            dump();
            return;
        }
        const double f1 = sy - sx;
        const double j11 = dsydw - dsxdw;
        double f2 = 0, j12 = 0, j22 = 0;
        double dw, dt = 0.0;
        if (!energy_row) {
            if (!newton_step_ok(f1, j11, NAME)) {
                dump();
                return;
            }
            dw = -f1 / j11;
        } else {
            j12 = dsydt - dsxdt;
            f2 = ((1.0 - wc) * sx * hl[0] + wc * sy * hv[0] - spec) / ENERGY_SCALE;
            j21 /= ENERGY_SCALE;
            j22 = ((1.0 - wc) * (hl[1] * sx + hl[0] * dsxdt) +
                   wc * (hv[1] * sy + hv[0] * dsydt)) /
                  ENERGY_SCALE;
            const double d = j11 * j22 - j21 * j12;
            if (!newton_step_ok(f1 + f2, d, NAME)) {
                dump();
                return;
            }
            dw = -(f1 * j22 - f2 * j12) / d;
            dt = -(f2 * j11 - f1 * j21) / d;
        }
        dw = std::clamp(dw, -MAX_DW, MAX_DW);
        dt = std::clamp(dt, -MAX_DT, MAX_DT);
        *t += dt;
        *w += dw;
        if (energy_row) {
            for (int i = lo; i <= hi; ++i) k(i) = std::max(k(i) * std::exp(dt * k(nc + i)), 0.0);
        }

        // Substitution with the new w.
        double dx = 0.0, dy = 0.0;
        for (int i = lo; i <= hi; ++i) {
            const double den = (k(i) - 1.0) * *w + 1.0;
            if (!divisor_ok(den, NAME)) {
                dump();
                return;
            }
            const double xn = zv(i) / den;
            const double yn = k(i) * xn;
            dx += (xn - xv(i)) * (xn - xv(i));
            dy += (yn - yv(i)) * (yn - yv(i));
            xv(i) = xn;
            yv(i) = yn;
        }
        const double ncomp = hi - lo + 1;
        dx = std::sqrt(dx / ncomp);
        dy = std::sqrt(dy / ncomp);
        qx_norm(x);
        qx_norm(y);

        if (trace(2)) {
            log_fmt("(1X,'\"QX_flash\" at iteration ',I4)", {n});
            log_fmt("(5X,'W = ',F7.4,' deltaW = ',E15.5,' F(1) : ',D15.5)", {*w, dw, f1});
            log_fmt("(5X,'T = ',F7.2,' deltaT = ',E15.5,' F(2) : ',D15.5)", {*t, dt, f2});
            log_fmt("(1X,'dxsum = ',E15.5)", {dx});
            log_fmt("(1X,'dysum = ',E15.5)", {dy});
        }

        const double eps = tl.tl_xyeps;
        if (std::fabs(f1) < eps && std::fabs(dt) < tl.tl_teps && std::fabs(dw) < eps &&
            dx < eps && dy < eps) {
            if (qx_flag.extrm(1) == 1 || qx_flag.extrm(2) == 1) {
                report(Err::Extremal, NAME, "False solution according to Gundersens method");
                dump();
                return;
            }
            // The vapour is the phase of the larger compressibility factor. A start that
            // labelled the phases the other way round converges with them exchanged: exchange
            // them and iterate on, so that the result is an equilibrium under its own labels
            // (both compositions may have more than one root).
            const bool by_z = z_of_model();
            const double zl = by_z ? solve::equilibrium_z(*t, p, x, LIQUID) : 0.0;
            const double zg = by_z ? solve::equilibrium_z(*t, p, y, VAPOUR) : 0.0;
            if (errors()) {
                report(Err::BasicFailed, NAME, "Failure during calculations of K-values");
                dump();
                return;
            }
            if (zl > zg) {
                if (++swaps > MAX_SWAPS) {
                    report(Err::Inconsistent, NAME, "Liquid lighter than the vapour");
                    dump();
                    return;
                }
                swap_active(x, y);
                *w = 1.0 - *w;
                continue;
            }
            *phase = 0;
            r(1) = f1;
            r(2) = f2 * ENERGY_SCALE;
            r(3) = j11;
            r(4) = j12;
            r(5) = j21 * ENERGY_SCALE;
            r(6) = j22 * ENERGY_SCALE;
            if (trace(1)) {
                log_line("");
                log_fmt("(1X,'Convergence in \"QX_Flash\" after',I3,' iterations')", {n});
                log_fmt("(1X,I3,' steplimiting steps perfomed')", {tl.tl_ninner});
                log_fmt("(5X,'t     = ',F15.5)", {*t});
                log_fmt("(5X,'w     = ',D15.5)", {*w});
                log_fmt("(5X,'x     = ',5F10.5)", active_args(x));
                log_fmt("(5X,'y     = ',5F10.5)", active_args(y));
                log_fmt("(5X,'phase = ',I10)", {*phase});
            }
            return;
        }

        // Not converged: w running outside 0..1 means one phase.
        outside = (*w < 0.0 || *w > 1.0) ? outside + 1 : 0;
        if (outside == OUTSIDE_LIMIT) {
            const int ph = *w > 0.5 ? VAPOUR : LIQUID;
            if (energy_row) {
                const int o = opt - 1;
                qx_dtemp(&o, t, &p, z, &ph, &spec, &tl.tl_tmin, &tl.tl_tmax);
                if (errors()) {
                    // The single-phase temperature failed; its errors stand as reported.
                    *phase = ph;
                    return;
                }
            }
            if (!single_phase(*t, p, x, y, z, w, phase, ph)) dump();
            return;
        }
        *w = std::clamp(*w, 0.0, 1.0);
        if (energy_row && (*t < tl.tl_tmin || *t > tl.tl_tmax)) {
            report(Err::OutOfRange, NAME, "Temperature out of range");
            dump();
            return;
        }
    }
    tl.tl_nouter = maxiter + 1;
    report(Err::NoConvergence, NAME, "Convergence not obtained after maximum no. of iterations");
    dump();
}

// A working copy of a caller's feed (75 reals), normalised over the active range: the
// flash and the bubble/dew solvers accept a feed within tl_zeps of 1, while a model may
// test its compositions more tightly.
struct WorkingFeed {
    double c[MAXNC];
    explicit WorkingFeed(const double* z) {
        std::copy(z, z + MAXNC, c);
        const double s = active_sum(c);
        if (s > 0.0 && std::isfinite(s))
            for (int i = qx_flag.low; i <= qx_flag.high; ++i) comp(c)(i) /= s;
    }
};

// The flash: argument checks, start values (pre-check or Raoult), then the iteration.
void flash(int opt, double* t, double p, double* x, double* y, const double* z_in, double* w,
           int* phase, double spec, double* res) {
    constexpr std::string_view NAME = "QX_Flash";
    auto& tl = qx_tolerance;
    if (trace(2)) {
        log_line("");
        log_line(" Enter \"QX_Flash\"");
        log_fmt("(' - Opt         = ',I20)", {opt});
        log_fmt("(' - T           = ',F20.3)", {*t});
        log_fmt("(' - P           = ',F20.3)", {p});
        log_fmt("(' - W           = ',F20.10)", {*w});
        log_fmt("(' - Phase       = ',I20)", {*phase});
        log_fmt("(' - Spec        = ',F20.10)", {spec});
    }
    clear_errors();
    if (trace(1)) {
        log_line("");
        log_fmt("(1X,'Enter \"QX_flash\", \"opt\" = ',I3)", {opt});
        log_fmt("(5X,'t     = ',F10.1)", {*t});
        log_fmt("(5X,'p     = ',F10.1)", {p});
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z_in));
        log_fmt("(5X,'spec  = ',D15.5)", {spec});
        log_fmt("(5X,'w     = ',D15.5)", {*w});
    }
    auto fail = [&](Err type, std::string_view msg) {
        report(type, NAME, msg);
        qx_errparprint(&opt, t, &p, z_in, phase, &spec);
    };
    if (opt < 1 || opt > 3) return fail(Err::IllegalParameter, "Parameter \"Opt\" have illegal value");
    if (!mixture_loaded(NAME)) return;
    // Range tests written as "not inside", so that a NaN is refused too.
    if (opt == 1 && !(*t >= tl.tl_tmin && *t <= tl.tl_tmax))
        return fail(Err::IllegalParameter, "Temperature out of range with \"opt\"=1");
    if (!(p >= tl.tl_pmin && p <= tl.tl_pmax))
        return fail(Err::IllegalParameter, "Pressure out of range");
    if (opt > 1 && !std::isfinite(spec))
        return fail(Err::IllegalParameter, "Parameter \"Spec\" is not finite");
    if (!composition_ok(NAME, "z", z_in)) return qx_errparprint(&opt, t, &p, z_in, phase, &spec);
    const double s = active_sum(z_in);
    if (std::fabs(s - 1.0) > tl.tl_zeps) {
        const auto rec = fort::format("(A30,A4,E16.9)", {"z-vector does not sum to one", "z= ", s});
        return fail(Err::IllegalParameter, rec.lines.empty() ? std::string() : rec.lines[0]);
    }
    const WorkingFeed feed(z_in);
    const double* z = feed.c;

    if (qx_flag.check > 0) {
        qx_ch_fl(&opt, t, &p, x, y, z, w, phase, &spec);
        if (errors()) return fail(Err::BasicFailed, "\"QX_Routine\" \"QX_Ch_Fl\" failed");
        // One phase: the feed is that phase; the other holds the stability test's trial.
        if (*phase == LIQUID) {
            *w = 0.0;
            solve::copy_active(x, z);
            return;
        }
        if (*phase == VAPOUR) {
            *w = 1.0;
            solve::copy_active(y, z);
            return;
        }
    } else {
        // Raoult start: ideal K-values at the start temperature and the caller's w.
        qx_kideal(t, &p, y);
        if (trace(2)) {
            const auto yv = comp(y);
            for (int i0 = qx_flag.low; i0 <= qx_flag.high; i0 += 10) {
                log_line("          K-values initiated to ");
                std::vector<fort::Arg> ks;
                for (int i = i0; i <= std::min(i0 + 9, qx_flag.high); ++i) ks.emplace_back(yv(i));
                log_fmt("(10X,10F10.5)", ks);
            }
        }
        const auto xv = comp(x);
        const auto yv = comp(y);
        const auto zv = comp(z);
        for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
            const double den = (yv(i) - 1.0) * *w + 1.0;
            if (!divisor_ok(den, NAME)) {
                qx_errparprint(&opt, t, &p, z_in, phase, &spec);
                return;
            }
            xv(i) = zv(i) / den;
            yv(i) = xv(i) * yv(i);
        }
        qx_norm(x);
        qx_norm(y);
    }
    if (std::fabs(active_sum(y) - 1.0) > tl.tl_xyeps)
        return fail(Err::IllegalParameter, "Estimate for y-vector does not sum to one");
    if (std::fabs(active_sum(x) - 1.0) > tl.tl_xyeps)
        return fail(Err::IllegalParameter, "Estimate for x-vector does not sum to one");
    fl_method2(opt, t, p, x, y, z, w, phase, spec, res);
}

// ---- Bubble and dew points ---------------------------------------------------------------

using solve::BdVar;

// A failure of one run of the bubble/dew iteration, not yet reported (type 0: none).
struct BdFailure {
    int type = 0;
    std::string_view name, msg;
    bool reported = false;  // a callee's failure, reported where it happened
    bool left = false;      // the run was left for another start (t, x, y: where it stood)
    bool ok() const { return type == 0 && !reported && !left; }
};

// Checks of a converged bubble/dew point, where the model of the phase equilibrium is an
// equation of state (it gives Z): the liquid denser than the vapour (a larger Z marks the
// vapour), the two phases on different roots (else the trivial solution on one root), and
// for a bubble (dew) point of a mixture the feed stable towards a lighter and a heavier
// trial phase, so that the incipient phase is the first to appear and not one of a split
// that has begun already. (A model of K-values alone has neither roots nor a tangent plane
// to test.)
BdFailure check_point(bool in_t, double t, double p, const double* x, const double* y,
                      const double* z, double w) {
    const std::string_view NAME = in_t ? "QX_BuDeT" : "QX_BuDeP";
    const std::string_view NAME2 = in_t ? "QX_BudeT" : "QX_BudeP";
    if (z_of_model()) {
        const double zl = solve::equilibrium_z(t, p, x, LIQUID);
        const double zg = solve::equilibrium_z(t, p, y, VAPOUR);
        if (errors()) {
            report(Err::BasicFailed, NAME, "Failure in the check of the phases found");
            return {to_int(Err::BasicFailed), NAME, "", true};
        }
        if (!(std::fabs(zl - zg) > ONE_ROOT * std::max(std::fabs(zl), std::fabs(zg))))
            return {to_int(Err::Trivial), NAME2, "Both phases on one root, trivial solution"};
        if (zl > zg)
            return {to_int(Err::Inconsistent), NAME, "Liquid lighter than the vapour at the point"};
    }
    if ((w == 0.0 || w == 1.0) && qx_flag.low != qx_flag.high && stability_of_model()) {
        auto& tl = qx_tolerance;
        const int nouter = tl.tl_nouter;
        double trial[MAXNC] = {};
        for (int ph : {LIQUID, VAPOUR}) {
            const solve::Stability st = solve::stability(t, p, z, trial, ph);
            tl.tl_nouter = nouter;
            if (errors()) {
                report(Err::BasicFailed, NAME, "Failure in the stability test of the feed");
                return {to_int(Err::BasicFailed), NAME, "", true};
            }
            if (st.status == solve::StabStatus::Unstable && st.sum > 1.0 + FEED_UNSTABLE)
                return {to_int(Err::Inconsistent), NAME, "The feed is unstable at the point found"};
        }
    }
    return {};
}

// One run of the bubble/dew iteration from the start values in t (p), x, y, counting its
// iterations in tl_nouter from `base`, at most maxiter of them. Its own failures are
// returned, not reported; a failure of the K-value evaluation is reported at once. With
// `may_leave`, a run whose split has stayed balanced with unequal fugacities for
// UNEQUAL_RUN iterations has its point checked as a converged one would be; when the check
// refuses it, the run is left there (`left`, t, x, y as they stand) for another start.
BdFailure bd_iterate(BdVar var, double* t, double* p, double* x, double* y, const double* z,
                     double w, int base, int maxiter, bool may_leave) {
    const bool in_t = var == BdVar::Temperature;
    const std::string_view NAME = in_t ? "QX_BuDeT" : "QX_BuDeP";
    const std::string_view NAME2 = in_t ? "QX_BudeT" : "QX_BudeP";
    auto& tl = qx_tolerance;
    const int lo = qx_flag.low, hi = qx_flag.high;
    const int nc = gd_gendat.gd_nc;
    const int nt = in_t ? 1 : 0;
    const int np = in_t ? 0 : 1;
    const int dblock = in_t ? nc : 2 * nc;  // offset of d ln K/dT or d ln K/dp
    int unequal = 0;  // iterations in a row, split balanced, fugacities unequal
    const auto xv = comp(x);
    const auto yv = comp(y);
    const auto zv = comp(z);
    double kv[NFUG];
    const auto k = view1(kv, NFUG);
    for (int n = 1; n <= maxiter; ++n) {
        tl.tl_nouter = base + n;
        int trivial = 0;
        qx_kvl(t, p, x, y, kv, &trivial, &nt, &np, &ZERO, &ZERO);
        if (trivial == 1)
            return {to_int(Err::Trivial), NAME2,
                    "The K-values approaching unity, trivial solution"};
        if (errors()) {
            report(latest_error_type(), NAME, "Failure in the calculation of K-values");
            return {latest_error_type(), NAME, "", true};
        }
        // f and its derivative.
        double f = 0.0, fp = 0.0;
        for (int i = lo; i <= hi; ++i) {
            const double ni = 1.0 - w + w * k(i);
            if (!std::isfinite(ni))
                return {to_int(Err::OutOfRange), NAME, "Non-finite value in the phase split"};
            if (ni == 0.0)
                return {to_int(Err::Singular), NAME,
                        "Zero divisor 1 + w(K - 1) in the phase split"};
            f += zv(i) * (k(i) - 1.0) / ni;
            fp += zv(i) / (ni * ni) * k(i) * k(dblock + i);
        }
        const double deriv = in_t ? fp : fp + BUDEP_DERIV_ADD;
        if (!std::isfinite(f))
            return {to_int(Err::OutOfRange), NAME, "Non-finite value in the Newton iteration"};
        if (!std::isfinite(deriv) || deriv == 0.0)
            return {to_int(Err::Singular), NAME,
                    "Zero or non-finite derivative in the Newton step"};
        double step;
        if (in_t) {
            step = std::clamp(-f / deriv, -BUDET_MAX_DT, BUDET_MAX_DT);
        } else {
            step = -f / deriv;
            if (step > *p)
                step = *p;
            else if (step < -*p / 2.0)
                step = -*p / 2.0;
        }
        const double moved = in_t ? *t + step : *p + step;
        const bool small_step =
            in_t ? std::fabs(step) < tl.tl_teps : std::fabs(step / moved) < tl.tl_peps;
        // The fugacity mismatch ln(x_i K_i) - ln(y_i) of the state the K-values belong to;
        // it decides only together with a balanced split (convergence with a small step,
        // the check of a long run), so it is formed only then.
        const bool balanced = std::fabs(f) < tl.tl_xyeps;
        double mismatch = std::numeric_limits<double>::infinity();
        if (balanced && (small_step || may_leave)) {
            mismatch = 0.0;
            for (int i = lo; i <= hi; ++i)
                if (zv(i) > 0.0)
                    mismatch = std::max(mismatch,
                                        std::fabs(std::log(xv(i) * k(i)) - std::log(yv(i))));
            if (!std::isfinite(mismatch)) mismatch = std::numeric_limits<double>::infinity();
        }
        (in_t ? *t : *p) = moved;
        for (int i = lo; i <= hi; ++i) {
            k(i) *= std::exp(step * k(dblock + i));
            xv(i) = zv(i) / (1.0 - w + w * k(i));
            yv(i) = k(i) * xv(i);
        }
        qx_norm(x);
        qx_norm(y);
        if (trace(2)) {
            if (in_t)
                log_fmt("(1X,'\"QX_BuDeT\" at iteration',I3,' T = ',F10.3,' F = ',D15.5)",
                        {n, *t, f});
            else
                log_fmt("(1X,'\"QX_BuDeP\" at iteration',I3,' P = ',F10.1,' F = ',D15.5)",
                        {n, *p, f});
        }
        if (in_t && (*t < tl.tl_tmin || *t > tl.tl_tmax))
            return {to_int(Err::OutOfRange), NAME, "Temperature out of range during iteration"};
        if (!in_t && (*p < tl.tl_pmin || *p > tl.tl_pmax))
            return {to_int(Err::OutOfRange), NAME, "Pressure out of range during iteration"};
        // Converged: a small step, the split balanced and equal fugacities.
        if (small_step && balanced && mismatch < tl.tl_xyeps) {
            if (qx_flag.extrm(1) == 1 || qx_flag.extrm(2) == 1)
                return {to_int(Err::Extremal), NAME,
                        "False solution according to the Gunderson Method"};
            const BdFailure bad = check_point(in_t, *t, *p, x, y, z, w);
            if (!bad.ok()) return bad;
            if (trace(1)) {
                log_line("");
                if (in_t)
                    log_fmt("(1X,'Convergence in \"QX_BuDeT\" after',I3,' iterations, T = ',F10.3)",
                            {tl.tl_nouter, *t});
                else
                    log_fmt("(1X,'Convergence in \"qx_budep\" after',I3,' iterations, P = ',F10.1)",
                            {tl.tl_nouter, *p});
            }
            return {};
        }
        // A long run of balanced splits with unequal fugacities: its point is checked once.
        if (may_leave) {
            unequal = balanced && !(mismatch < tl.tl_xyeps) ? unequal + 1 : 0;
            if (unequal == UNEQUAL_RUN) {
                BdFailure bad = check_point(in_t, *t, *p, x, y, z, w);
                if (bad.reported) return bad;
                if (!bad.ok()) {
                    bad.left = true;
                    return bad;
                }
            }
        }
    }
    tl.tl_nouter = base + maxiter + 1;
    return {to_int(Err::NoConvergence), NAME, "Convergence not obtained"};
}

// Bubble, dew or fixed-vapour-fraction temperature (at p) or pressure (at t) of the feed z.
// With the check flag 1 the start is the feed's pseudo-pure saturation point (Wilson's
// K-values above its pseudo-critical point); when the iteration fails from the saturation
// start, it runs once more from the Wilson start before the failure is reported.
void budetp(BdVar var, double* t, double* p, double* x, double* y, const double* z_in,
            double w) {
    const bool in_t = var == BdVar::Temperature;
    const std::string_view NAME = in_t ? "QX_BuDeT" : "QX_BuDeP";
    const std::string_view NAME2 = in_t ? "QX_BudeT" : "QX_BudeP";
    auto& tl = qx_tolerance;
    clear_errors();
    tl.tl_nouter = 0;
    tl.tl_ninner = 0;
    if (trace(1)) {
        log_line("");
        log_fmt("(1X,'Enter ',A)", {solve::quoted(NAME)});
        log_fmt("(5X,'t     = ',F10.1)", {*t});
        log_fmt("(5X,'p     = ',F10.1)", {*p});
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z_in));
        log_fmt("(5X,'w     = ',D15.5)", {w});
    }
    auto dump = [&] { qx_errparprint(&ZERO, t, p, z_in, &ZERO, &w); };
    auto fail = [&](int type, std::string_view name, std::string_view msg) {
        report(type, name, msg);
        dump();
    };
    constexpr int ILLEGAL = to_int(Err::IllegalParameter);
    if (!mixture_loaded(NAME)) return;
    // Range tests written as "not inside", so that a NaN is refused too.
    if (!(w >= 0.0 && w <= 1.0)) return fail(ILLEGAL, NAME, "Parameter \"W\" have illegal value");
    if (in_t && !(*p >= tl.tl_pmin && *p <= tl.tl_pmax))
        return fail(ILLEGAL, NAME, "Pressure out of range");
    if (!in_t && !(*t >= tl.tl_tmin && *t <= tl.tl_tmax))
        return fail(ILLEGAL, NAME, "Temperature out of range");
    if (!composition_ok(NAME, "z", z_in)) return dump();
    if (std::fabs(active_sum(z_in) - 1.0) > tl.tl_zeps)
        return fail(ILLEGAL, NAME, "\"z\" does not sum to one");
    const WorkingFeed feed(z_in);
    const double* z = feed.c;
    solve::Start start = solve::Start::None;
    if (qx_flag.check == 1) {
        start = solve::bd_start(var, t, p, x, y, z, w);
        if (errors())
            return fail(to_int(Err::BasicFailed), NAME2,
                        "Error during checking/initial generation");
    }
    if (std::fabs(active_sum(x) - 1.0) > tl.tl_xyeps)
        return fail(ILLEGAL, NAME, "\"x\" does not sum to one");
    if (std::fabs(active_sum(y) - 1.0) > tl.tl_xyeps)
        return fail(ILLEGAL, NAME2, "\"y\" does not sum to one");

    const bool saturation = start == solve::Start::Saturation;
    BdFailure bad = bd_iterate(var, t, p, x, y, z, w, 0, tl.tl_maxiter, saturation);
    if (bad.left) {
        // Wilson's start, or when there is none the same run on from where it was left.
        if (solve::wilson_start(var, t, p, x, y, z, w)) {
            if (trace(1))
                log_fmt("(1X,A,' left the saturation start, once more from Wilson''s')",
                        {solve::quoted(NAME)});
            bad = bd_iterate(var, t, p, x, y, z, w, tl.tl_nouter, tl.tl_maxiter, false);
        } else {
            bad = bd_iterate(var, t, p, x, y, z, w, tl.tl_nouter,
                             tl.tl_maxiter - tl.tl_nouter, false);
        }
    } else if (!bad.ok() && !bad.reported && saturation &&
               solve::wilson_start(var, t, p, x, y, z, w)) {
        if (trace(1))
            log_fmt("(1X,A,' failed from the saturation start, once more from Wilson''s')",
                    {solve::quoted(NAME)});
        bad = bd_iterate(var, t, p, x, y, z, w, tl.tl_nouter, tl.tl_maxiter, false);
    }
    if (!bad.ok()) {
        if (!bad.reported) report(bad.type, bad.name, bad.msg);
        dump();
    }
}

// ---- Totals of a flash result ------------------------------------------------------------

enum class Total { Density, Enthalpy, Entropy };

double total(Total what, double t, double p, const double* x, const double* y,
             const double* z, double w, int phase) {
    static constexpr std::string_view names[] = {"QX_TotDensity", "QX_TotEnthalpy",
                                                  "QX_TotEntropy"};
    const std::string_view name = names[static_cast<int>(what)];
    clear_errors();
    if (trace(1)) {
        log_fmt("(1X,'Enter ',A,', \"phase\" = ',I3)", {solve::quoted(name), phase});
        log_fmt("(5X,'t     = ',F10.1)", {t});
        log_fmt("(5X,'p     = ',F10.1)", {p});
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
        log_fmt("(5X,'w     = ',D15.5)", {w});
    }
    auto value = [&](const double* c, int ph) {
        switch (what) {
            case Total::Density: return qx_density(&t, &p, c, &ph);
            case Total::Enthalpy: return qx_enthalpy(&t, &p, c, &ph);
            default: return qx_entropy(&t, &p, c, &ph);
        }
    };
    if (phase == LIQUID || phase == VAPOUR) return value(z, phase);
    if (phase != 0) {
        report(Err::IllegalParameter, name, "Parameter \"Phase\" have illegal value");
        return 0.0;
    }
    const double vl = value(x, LIQUID);
    const double vv = value(y, VAPOUR);
    if (what == Total::Density) return 1.0 / ((1.0 - w) / vl + w / vv);
    return (1.0 - w) * vl + w * vv;
}

// A private copy of a caller's feed (the entries of the loaded components; the rest 0).
struct Feed {
    double c[MAXNC];
    explicit Feed(const double* src) {
        const int nc = std::clamp(gd_gendat.gd_nc, 0, MAXNC);
        for (int i = 0; i < MAXNC; ++i) c[i] = i < nc ? src[i] : 0.0;
    }
};

}  // namespace
}  // namespace qx

extern "C" {

// Flash of the feed z at p and temperature t (opt 1), enthalpy spec (opt 2) or entropy
// spec (opt 3): liquid x, vapour y, vapour fraction w, phase 0 two-phase, 1 liquid, 2
// vapour; res the residuals and Jacobian of the last iteration.
void qx_flash(const int* opt, double* t, const double* p, double* x, double* y,
              const double* z, double* w, int* phase, const double* spec, double* res) {
    const qx::ConstantsHeld held;
    qx::flash(*opt, t, *p, x, y, z, w, phase, *spec, res);
}

// The flash iteration from the start values in x, y, w (and t); no argument checks.
void fl_method2(const int* opt, double* t, const double* p, double* x, double* y,
                const double* z, double* w, int* phase, const double* spec, double* res) {
    const qx::ConstantsHeld held;
    // The option selects the energy balance and the single-phase temperature (opt - 1):
    // one outside 1..3 is refused before it enters either.
    if (*opt < 1 || *opt > 3) {
        qx::report(qx::Err::IllegalParameter, "QX_Flash", "Parameter \"Opt\" have illegal value");
        return;
    }
    qx::fl_method2(*opt, t, *p, x, y, z, w, phase, *spec, res);
}

// Molar density (kmol/m3) of a flash result (phase 0), or of z in phase 1 or 2.
double qx_totdensity(const double* t, const double* p, const double* x, const double* y,
                     const double* z, const double* w, const int* phase) {
    return qx::total(qx::Total::Density, *t, *p, x, y, z, *w, *phase);
}

// Molar enthalpy (J/kmol) of a flash result.
double qx_totenthalpy(const double* t, const double* p, const double* x, const double* y,
                      const double* z, const double* w, const int* phase) {
    return qx::total(qx::Total::Enthalpy, *t, *p, x, y, z, *w, *phase);
}

// Molar entropy (J/(kmol K)) of a flash result.
double qx_totentropy(const double* t, const double* p, const double* x, const double* y,
                     const double* z, const double* w, const int* phase) {
    return qx::total(qx::Total::Entropy, *t, *p, x, y, z, *w, *phase);
}

// Iteration counters of the latest solver.
void qx_iterstat(int* nouter_, int* ninner_) {
    *nouter_ = qx::qx_tolerance.tl_nouter;
    *ninner_ = qx::qx_tolerance.tl_ninner;
}

// Temperature t (K) at p at which the feed z splits with vapour fraction w (0 bubble, 1 dew).
void qx_budet(double* t, const double* p, double* x, double* y, const double* z,
              const double* w) {
    const qx::ConstantsHeld held;
    double pp = *p;
    qx::budetp(qx::BdVar::Temperature, t, &pp, x, y, z, *w);
}

// Pressure p (Pa) at t at which the feed z splits with vapour fraction w.
void qx_budep(const double* t, double* p, double* x, double* y, const double* z,
              const double* w) {
    const qx::ConstantsHeld held;
    double tt = *t;
    qx::budetp(qx::BdVar::Pressure, &tt, p, x, y, z, *w);
}

// Bubble pressure (Pa) at t of the feed x (p the start value, unchanged); y the vapour.
double qx_bubp(const double* t, const double* p, double* x, double* y) {
    qx::clear_errors();
    const qx::Feed feed(x);
    const double w = 0.0;
    double pp = *p;
    qx_budep(t, &pp, x, y, feed.c, &w);
    return pp;
}

// Dew pressure (Pa) at t of the feed y (p the start value, unchanged); x the liquid.
double qx_dewp(const double* t, const double* p, double* x, double* y) {
    qx::clear_errors();
    const qx::Feed feed(y);
    const double w = 1.0;
    double pp = *p;
    qx_budep(t, &pp, x, y, feed.c, &w);
    return pp;
}

// Bubble temperature (K) at p of the feed x (t the start value, unchanged); y the vapour.
double qx_bubt(const double* t, const double* p, double* x, double* y) {
    qx::clear_errors();
    const qx::Feed feed(x);
    const double w = 0.0;
    double tt = *t;
    qx_budet(&tt, p, x, y, feed.c, &w);
    return tt;
}

// Dew temperature (K) at p of the feed y (t the start value, unchanged); x the liquid.
double qx_dewt(const double* t, const double* p, double* x, double* y) {
    qx::clear_errors();
    const qx::Feed feed(y);
    const double w = 1.0;
    double tt = *t;
    qx_budet(&tt, p, x, y, feed.c, &w);
    return tt;
}

}  // extern "C"
