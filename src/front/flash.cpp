// flash.cpp - flash at given temperature, enthalpy or entropy, bubble and dew points, and
// the totals of a two-phase result.
//
// The flash solves the Rachford-Rice balance F1 = sum(y_i) - sum(x_i) = 0 with
// x_i = z_i/(1 + w (K_i - 1)), y_i = K_i x_i, together (options 2 and 3) with the energy
// balance F2 = (1 - w) h_L + w h_V - spec = 0, by Newton steps in w (and T) followed by one
// substitution of the compositions with the new K-values. The bubble/dew solvers are a
// one-variable Newton iteration on f = sum z_i (K_i - 1)/(1 - w + w K_i) in T or p, with
// the K-values extrapolated along the step by their logarithmic derivatives.
// Everything runs through the front-end property routines, on fixed arrays only.
//
// Routines (file order): internal kernels fl_method2, flash, budet, budep, total;
// exported qx_flash, fl_method2, qx_totdensity, qx_totenthalpy, qx_totentropy, qx_iterstat,
// qx_budet, qx_budep, qx_bubp, qx_dewp, qx_bubt, qx_dewt.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/report.h"
#include "frame/tolerance_inc.h"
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
constexpr double EMPTY_PHASE = 1e-12;       // a composition this small everywhere is empty

// Bubble/dew constants.
constexpr double BUDET_MAX_DT = 20.0;  // K
constexpr double BUDEP_DERIV_ADD = 1e-15;

std::vector<fort::Arg> active_args(const double* z) {
    std::vector<fort::Arg> v;
    const auto c = comp(z);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) v.emplace_back(c(i));
    return v;
}

bool all_empty(const double* z) {
    const auto c = comp(z);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i)
        if (c(i) > EMPTY_PHASE) return false;
    return true;
}

void swap_active(double* x, double* y) {
    const auto a = comp(x);
    const auto b = comp(y);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) std::swap(a(i), b(i));
}

// ---- Flash -------------------------------------------------------------------------------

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
    const bool energy = opt != 1;
    const int nt = energy ? 1 : 0;
    const int maxiter = tl.tl_maxiter;
    auto dump = [&] { qx_errparprint(&opt, t, &p, z, phase, &spec); };

    double kv[NFUG];
    double hl[NRES], hv[NRES];
    const auto k = view1(kv, NFUG);
    const auto hlv = view1(hl, NRES);
    const auto hvv = view1(hv, NRES);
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
        if (energy) {
            if (opt == 2) {
                qx_denthalpy(t, &p, x, &LIQUID, hl, &ONE, &ZERO, &ONE);
                qx_denthalpy(t, &p, y, &VAPOUR, hv, &ONE, &ZERO, &ONE);
            } else {
                qx_dentropy(t, &p, x, &LIQUID, hl, &ONE, &ZERO, &ONE);
                qx_dentropy(t, &p, y, &VAPOUR, hv, &ONE, &ZERO, &ONE);
            }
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
            if (energy) {
                const double dlnk = k(nc + i);
                const double dndt = wc * ki * dlnk;
                const double duxdt = -zv(i) * dndt / (ni * ni);
                const double duydt = ki * dlnk * ux + ki * duxdt;
                dsxdt += duxdt;
                dsydt += duydt;
                j21 += -hlv(3 + i) * ux + (1.0 - wc) * hlv(3 + i) * duxdw + hvv(3 + i) * uy +
                       wc * hvv(3 + i) * duydw;
            }
        }
        const double f1 = sy - sx;
        const double j11 = dsydw - dsxdw;
        double f2 = 0, j12 = 0, j22 = 0;
        double dw, dt = 0.0;
        if (!energy) {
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
        if (energy) {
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
            *phase = *w > 0.5 ? VAPOUR : LIQUID;
            if (energy) {
                const int o = opt - 1;
                qx_dtemp(&o, t, &p, z, phase, &spec, &tl.tl_tmin, &tl.tl_tmax);
            }
            return;
        }
        *w = std::clamp(*w, 0.0, 1.0);
        if (energy && (*t < tl.tl_tmin || *t > tl.tl_tmax)) {
            report(Err::OutOfRange, NAME, "Temperature out of range");
            dump();
            return;
        }
    }
    tl.tl_nouter = maxiter + 1;
    report(Err::NoConvergence, NAME, "Convergence not obtained after maximum no. of iterations");
    dump();
}

// The flash: argument checks, start values (pre-check or Raoult), then the iteration.
void flash(int opt, double* t, double p, double* x, double* y, const double* z, double* w,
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
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
        log_fmt("(5X,'spec  = ',D15.5)", {spec});
        log_fmt("(5X,'w     = ',D15.5)", {*w});
    }
    auto fail = [&](Err type, std::string_view msg) {
        report(type, NAME, msg);
        qx_errparprint(&opt, t, &p, z, phase, &spec);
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
    if (!composition_ok(NAME, "z", z)) return qx_errparprint(&opt, t, &p, z, phase, &spec);
    const double s = active_sum(z);
    if (std::fabs(s - 1.0) > tl.tl_zeps) {
        const auto rec = fort::format("(A30,A4,E16.9)", {"z-vector does not sum to one", "z= ", s});
        return fail(Err::IllegalParameter, rec.lines.empty() ? std::string() : rec.lines[0]);
    }

    if (qx_flag.check > 0) {
        qx_ch_fl(&opt, t, &p, x, y, z, w, phase, &spec);
        if (errors()) return fail(Err::BasicFailed, "\"QX_Routine\" \"QX_Ch_Fl\" failed");
        if (*phase == LIQUID) {
            *w = 0.0;
            if (all_empty(x)) swap_active(x, y);
            return;
        }
        if (*phase == VAPOUR) {
            *w = 1.0;
            if (all_empty(y)) swap_active(x, y);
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
                qx_errparprint(&opt, t, &p, z, phase, &spec);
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

// Which variable the bubble/dew solver iterates on.
enum class BdVar { Temperature, Pressure };

// Bubble, dew or fixed-vapour-fraction temperature (at p) or pressure (at t) of the feed z.
void budetp(BdVar var, double* t, double* p, double* x, double* y, const double* z,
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
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
        log_fmt("(5X,'w     = ',D15.5)", {w});
    }
    auto dump = [&] { qx_errparprint(&ZERO, t, p, z, &ZERO, &w); };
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
    if (!composition_ok(NAME, "z", z)) return dump();
    if (std::fabs(active_sum(z) - 1.0) > tl.tl_zeps)
        return fail(ILLEGAL, NAME, "\"z\" does not sum to one");
    if (qx_flag.check == 1) {
        if (in_t)
            qx_ch_bdt(t, p, x, y, z, &w);
        else
            qx_ch_bdp(t, p, x, y, z, &w);
        if (errors())
            return fail(to_int(Err::BasicFailed), NAME2, "Error during checking/initial generation");
    }
    if (std::fabs(active_sum(x) - 1.0) > tl.tl_xyeps)
        return fail(ILLEGAL, NAME, "\"x\" does not sum to one");
    if (std::fabs(active_sum(y) - 1.0) > tl.tl_xyeps)
        return fail(ILLEGAL, NAME2, "\"y\" does not sum to one");

    const int lo = qx_flag.low, hi = qx_flag.high;
    const int nc = gd_gendat.gd_nc;
    const int nt = in_t ? 1 : 0;
    const int np = in_t ? 0 : 1;
    const int dblock = in_t ? nc : 2 * nc;  // offset of d ln K/dT or d ln K/dp
    const int maxiter = tl.tl_maxiter;
    const auto xv = comp(x);
    const auto yv = comp(y);
    const auto zv = comp(z);
    double kv[NFUG];
    const auto k = view1(kv, NFUG);
    for (int n = 1; n <= maxiter; ++n) {
        tl.tl_nouter = n;
        int trivial = 0;
        qx_kvl(t, p, x, y, kv, &trivial, &nt, &np, &ZERO, &ZERO);
        if (trivial == 1)
            return fail(to_int(Err::Trivial), NAME2,
                        "The K-values approaching unity, trivial solution");
        if (errors())
            return fail(latest_error_type(), NAME, "Failure in the calculation of K-values");
        double f = 0.0, fp = 0.0;
        for (int i = lo; i <= hi; ++i) {
            const double ni = 1.0 - w + w * k(i);
            if (!divisor_ok(ni, NAME)) return dump();
            f += zv(i) * (k(i) - 1.0) / ni;
            fp += zv(i) / (ni * ni) * k(i) * k(dblock + i);
        }
        double step;
        if (in_t) {
            if (!newton_step_ok(f, fp, NAME)) return dump();
            step = std::clamp(-f / fp, -BUDET_MAX_DT, BUDET_MAX_DT);
            *t += step;
        } else {
            if (!newton_step_ok(f, fp + BUDEP_DERIV_ADD, NAME)) return dump();
            step = -f / (fp + BUDEP_DERIV_ADD);
            if (step > *p)
                step = *p;
            else if (step < -*p / 2.0)
                step = -*p / 2.0;
            *p += step;
        }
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
            return fail(to_int(Err::OutOfRange), NAME, "Temperature out of range during iteration");
        if (!in_t && (*p < tl.tl_pmin || *p > tl.tl_pmax))
            return fail(to_int(Err::OutOfRange), NAME, "Pressure out of range during iteration");
        const bool small_step =
            in_t ? std::fabs(step) < tl.tl_teps : std::fabs(step / *p) < tl.tl_peps;
        if (small_step && std::fabs(f) < tl.tl_xyeps) {
            if (qx_flag.extrm(1) == 1 || qx_flag.extrm(2) == 1)
                return fail(to_int(Err::Extremal), NAME,
                            "False solution according to the Gunderson Method");
            if (trace(1)) {
                log_line("");
                if (in_t)
                    log_fmt("(1X,'Convergence in \"QX_BuDeT\" after',I3,' iterations, T = ',F10.3)",
                            {n, *t});
                else
                    log_fmt("(1X,'Convergence in \"qx_budep\" after',I3,' iterations, P = ',F10.1)",
                            {n, *p});
            }
            return;
        }
    }
    tl.tl_nouter = maxiter + 1;
    fail(to_int(Err::NoConvergence), NAME, "Convergence not obtained");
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
    qx::flash(*opt, t, *p, x, y, z, w, phase, *spec, res);
}

// The flash iteration from the start values in x, y, w (and t); no argument checks.
void fl_method2(const int* opt, double* t, const double* p, double* x, double* y,
                const double* z, double* w, int* phase, const double* spec, double* res) {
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
    double pp = *p;
    qx::budetp(qx::BdVar::Temperature, t, &pp, x, y, z, *w);
}

// Pressure p (Pa) at t at which the feed z splits with vapour fraction w.
void qx_budep(const double* t, double* p, double* x, double* y, const double* z,
              const double* w) {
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
