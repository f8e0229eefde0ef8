// check.cpp - temperature from enthalpy or entropy, pseudo-pure saturation, the phase
// stability test, and the phase pre-checks that give the flash and the bubble/dew solvers
// their start values.
//
// The mixture is treated as one pseudo-pure fluid of fixed composition to bracket the phase
// boundary: its saturation temperature at p (or pressure at t) is where its liquid and
// vapour roots have equal residual Gibbs energy. The stability test is successive
// substitution on a trial phase (Michelsen's tangent-plane test): starting from Raoult
// K-values, W_i := z_i phi_i(z)/phi_i(W); a converged trial whose mole numbers sum above 1
// shows the feed unstable. Beyond the pseudo-critical point, and as a second try of the
// bubble/dew solvers, start values come from Wilson's K-values. Everything runs through the
// front-end property routines, so it follows whatever models the MethSel table selects.
//
// Routines (file order): internal kernels dtemp, temp, puretsat, raoult_pressure,
// purepsat, stabcheck, ch_init, ch_fl, ch_bdp, ch_bdt; solve::stability,
// solve::wilson_start, solve::bd_start; exported qx_dtemp, qx_temp, qx_puretsat, qx_purepsat,
// qx_stabcheck, qx_ch_init, qx_ch_fl, qx_ch_bdp, qx_ch_bdt.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/genpar_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/solve_scope.h"
#include "frame/tolerance_inc.h"
#include "frame/units.h"
#include "front/solver.h"
#include "qxlib.h"


namespace qx {
namespace {

using solve::comp;
using solve::GunderScope;
using solve::newton_step_ok;

constexpr int LIQUID = 1;
constexpr int VAPOUR = 2;
constexpr int ABOVE_PPC = 3;  // pre-check phase code: one root serves all temperatures

// Temperature search.
constexpr double DTEMP_FIRST_STEP = 20.0;  // K
constexpr int DTEMP_HALVE_EVERY = 30;      // iterations
constexpr double SAT_OFFSET = 15.0;        // K, start beside the saturation temperature
constexpr double LIQUID_TMIN_FACTOR = 0.7; // lower bound 0.7 tl_tmin for a liquid
constexpr double VAPOUR_TMAX_EXTRA = 100.0;// upper bound tl_tmax + 100 K for a vapour

// Pseudo-pure saturation.
constexpr double PSAT_START = 1.0e5;       // Pa
constexpr double PSAT_NEAR_TPC = 0.02;     // K: closer than this to Tpc gives Ppc
constexpr double PSAT_STEP = 0.5;          // step limit, fraction of the current pressure

// Stability test.
constexpr double UNSTABLE_SUM = 1.000001;
constexpr double FIRST_PREVIOUS_SUM = -1e30;

constexpr double SUPERCRITICAL_START = 10.0;  // K above Tpc

// Wilson's K-value estimate: ln K_i = ln(Pc_i/p) + 5.373 (1 + w_i)(1 - Tc_i/T) (G. M. Wilson,
// AIChE 65th National Meeting, Cleveland 1969; M. L. Michelsen, Fluid Phase Equilib. 9
// (1982) 21 for its use as a start of phase-boundary calculations).
constexpr double WILSON = 5.373;
constexpr int WILSON_BISECTIONS = 200;

const int ZERO = 0;
const int ONE = 1;
const double ZERO_D = 0.0;

double tpc_of(const double* z, double* ppc, double* zpc) {
    double tpc = 0.0, acf = 0.0, vpc = 0.0;
    *ppc = 0.0;
    *zpc = 0.0;
    qx_pseudo(z, &tpc, ppc, &acf, zpc, &vpc);
    return tpc;
}

// Method number selected for phase equilibrium (property number 1), 0 when none.
int equilibrium_method() {
    const int row = qx_ms.ms_methsel(1, 1);
    if (row < 1 || row > MAXMM) return 0;
    return qx_mm.mm_methno(row);
}

std::vector<fort::Arg> active_args(const double* z) {
    std::vector<fort::Arg> v;
    const auto c = comp(z);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) v.emplace_back(c(i));
    return v;
}

// Enthalpy (opt 1) or entropy (any other opt) of the phase with the requested blocks.
void h_or_s(int opt, double t, double p, const double* z, int phase, double* res, int nt,
            int nz) {
    if (opt == 1)
        qx_denthalpy(&t, &p, z, &phase, res, &nt, &ZERO, &nz);
    else
        qx_dentropy(&t, &p, z, &phase, res, &nt, &ZERO, &nz);
}

// The warning after a saturation point found on an extremal pseudo-root.
void extremal_warning(std::string_view name) {
    if (!(qx_flag.extrm(1) == 1 || qx_flag.extrm(2) == 1) || !trace(0)) return;
    std::string l1 = " Warning ";
    l1 += solve::quoted(name);
    l1 += ": False solution according to Gundersens method";
    const std::string l2 = " Try to continue anyway";
    for (int unit : {qx_cgenpar.stderr, UNIT_LOG}) {
        io::write_line(unit, l1);
        io::write_line(unit, l2);
    }
}

// ---- Temperature search ------------------------------------------------------------------

// Damped Newton search for the temperature at which the phase's enthalpy (opt 1) or entropy
// (other opt) equals spec, between tmin and tmax. The step limit starts at 20 K and halves
// every 30 iterations (floor 1.1 tl_teps). Leaving the library range twice running is
// error 3; being clamped at a bound of the call twice running returns that bound (less
// tl_teps) as the solution. Errors: 12 (evaluation failed), 3, 4, 11 (zero derivative).
void dtemp(int opt, double* t, double p, const double* z, int phase, double spec,
           double tmin, double tmax) {
    constexpr std::string_view NAME = "QX_DTemp";
    auto& tl = qx_tolerance;
    tl.tl_nouter = 0;
    tl.tl_ninner = 0;
    double maxstep = DTEMP_FIRST_STEP;
    bool above = false, below = false, overtmax = false, undertmin = false;
    const int maxiter = tl.tl_maxiter;
    double res[NRES];
    for (int n = 1; n <= maxiter; ++n) {
        tl.tl_nouter = n;
        h_or_s(opt, *t, p, z, phase, res, 1, 0);
        if (errors()) {
            report(Err::BasicFailed, "QX_Temp",
                   "\"QX_Routine\" \"QX_Denthalpy/QX_Dentropy\" failed");
            return;
        }
        const double y = res[0] - spec;
        const double yd = res[1];
        if (!newton_step_ok(y, yd, NAME)) return;
        double deltat = -y / yd;
        if (n % DTEMP_HALVE_EVERY == 0) {
            maxstep /= 2.0;
            if (maxstep <= tl.tl_teps) {
                maxstep = 1.1 * tl.tl_teps;
                if (trace(0)) {
                    log_line(" \"QX_DTemp\" warning  false convergence possible");
                    log_line("  maxstep less than convergence criteria");
                }
            }
        }
        deltat = std::clamp(deltat, -maxstep, maxstep);
        *t += deltat;

        // Range of the library: one step outside is tolerated, two running are not.
        if (*t > tl.tl_tmax) {
            if (above) {
                report(Err::OutOfRange, NAME, "Temperature out of range during iteration");
                return;
            }
            above = true;
        } else {
            above = false;
        }
        if (*t < tl.tl_tmin) {
            if (below) {
                report(Err::OutOfRange, NAME, "Temperature out of range during iteration");
                return;
            }
            below = true;
        } else {
            below = false;
        }

        // Bounds of the call: clamped twice running means the bound is the answer.
        if (*t > tmax - tl.tl_teps) {
            *t = tmax - tl.tl_teps;
            if (overtmax) {
                if (trace(0)) log_line(" QX_DTemp over TMAx 2 times, assumes converged");
                return;
            }
            overtmax = true;
        } else {
            overtmax = false;
        }
        if (*t < tmin + tl.tl_teps) {
            *t = tmin + tl.tl_teps;
            if (undertmin) {
                if (trace(0)) log_line(" QX_DTemp under TMin 2 times, assumes converged");
                return;
            }
            undertmin = true;
        } else {
            undertmin = false;
        }

        if (trace(1)) {
            log_fmt("(1X,'\"QX_DTemp\" iteration ',I4,' T = ',F10.3,' deltaT = ',E15.5)",
                    {n, *t, deltat});
            log_fmt("(1X,'y = ',E15.5,' yd = ',E15.5)", {y, yd});
        }
        if (std::fabs(deltat) < tl.tl_teps) {
            if (trace(0))
                log_fmt("(1X,'\"QX_DTemp\" converged after ',I4,' iterations, T = ',F10.3)",
                        {n, *t});
            return;
        }
    }
    tl.tl_nouter = maxiter + 1;
    report(Err::NoConvergence, NAME, "Convergence not obtained");
}

// Temperature at which the phase has the specified enthalpy (opt 1) or entropy (opt 2),
// bracketed on the requested side of the pseudo-pure saturation temperature.
void temp(int opt, double* t, double p, const double* z, int phase, double spec) {
    constexpr std::string_view NAME = "QX_Temp";
    clear_errors();
    if (trace(1)) {
        log_fmt("(/1X,'Enter \"QX_Temp\", \"opt\" = ',I3,' \"phase\" = ',I3)", {opt, phase});
        log_fmt("(5X,'t     = ',F10.1)", {*t});
        log_fmt("(5X,'p     = ',F10.1)", {p});
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
        log_fmt("(5X,'spec  = ',D15.5)", {spec});
    }
    auto dump = [&] { qx_errparprint(&opt, t, &p, z, &phase, &spec); };
    if (opt != 1 && opt != 2) {
        report(Err::IllegalParameter, NAME, "Illegal parameter \"opt\"");
        return;
    }
    if (phase != LIQUID && phase != VAPOUR) {
        report(Err::IllegalParameter, NAME, "Illegal parameter \"phase\"");
        return;
    }
    double ppc = 0.0, zpc = 0.0;
    double tpc = tpc_of(z, &ppc, &zpc);
    if (trace(1))
        log_fmt("(1X,'\"QX_Temp\" Tpc = ',F10.2,' Ppc = ',F12.0,' Zpc = ',F10.5)",
                {tpc, ppc, zpc});

    const auto& tl = qx_tolerance;
    double tlow = tl.tl_tmin, thigh = tl.tl_tmax;
    if (p > ppc) {
        if (trace(1)) log_line(" \"QX_Temp\" one phase at all temperatures above Ppc");
    } else {
        double tpur = 0.0;
        qx_puretsat(&tpur, &p, z, &tpc, &ppc);
        if (errors()) {
            report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_PureTsat\" failed");
            dump();
            return;
        }
        // The saturated value of the requested phase. Its evaluation is not tested: when
        // it writes no value, NaN passes the side test and the search reports the failure.
        double res[NRES];
        res[0] = std::numeric_limits<double>::quiet_NaN();
        h_or_s(opt, tpur, p, z, phase, res, 0, 0);
        const double hslv = res[0];
        const bool wrong_side = phase == LIQUID ? spec > hslv : hslv > spec;
        if (wrong_side) {
            report(Err::IllegalParameter, NAME, "Wrong phase according to parameter \"spec\"");
            dump();
            return;
        }
        if (phase == LIQUID) {
            thigh = tpur;
            *t = tpur - SAT_OFFSET;
            tlow = LIQUID_TMIN_FACTOR * tl.tl_tmin;
        } else {
            tlow = tpur;
            *t = tpur + SAT_OFFSET;
            thigh = tl.tl_tmax + VAPOUR_TMAX_EXTRA;
        }
    }
    dtemp(opt, t, p, z, phase, spec, tlow, thigh);
    if (errors()) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_QXDtemp\" failed");
        dump();
    }
}

// ---- Pseudo-pure saturation --------------------------------------------------------------

void saturation_trace(std::string_view name, double v, double f) {
    const auto& fl = qx_flag;
    log_fmt("(10X,A,1X,7I3,2D15.5)",
            {solve::quoted(name), qx_tolerance.tl_nouter, fl.nzfac(1), fl.nzfac(2),
             fl.extrm(1), fl.extrm(2), fl.nextrm(1), fl.nextrm(2), v, f});
}

// The latest iterates of a saturation iteration. Each pass is a function of the iterate
// alone, so an iterate met again before convergence starts the same passes over for ever:
// held at a bound by a step out of the range (a cycle of one), or swinging between two
// values (a derivative of the wrong sign at a bound; the liquid and the vapour on one
// root, where the difference of their Gibbs energies is round-off).
class Cycle {
public:
    // Whether x is among the latest iterates; x is recorded either way.
    bool repeats(double x) {
        bool met = false;
        for (int i = 0; i < n_; ++i) met = met || last_[i] == x;
        last_[k_] = x;
        k_ = (k_ + 1) % N;
        n_ = std::min(n_ + 1, N);
        return met;
    }
    void clear() { n_ = k_ = 0; }

private:
    static constexpr int N = 4;
    double last_[N] = {};
    int n_ = 0, k_ = 0;
};

// Whether the model reported a failure since the count stood at nerr: its results are then
// zeros, and a saturation iteration on them would only repeat the failure; reported once
// more under name (type 12).
bool gres_failed(std::string_view name, int nerr) {
    if (qx_flag.nerr <= nerr) return false;
    report(Err::BasicFailed, name, "\"QX_Routine\" \"QX_Gres\" failed");
    return true;
}

// Pseudo-pure saturation temperature of z at p: Newton on G_res(liquid) - G_res(vapour),
// with an extremum as pseudo-root where a phase has none (root-selection mode 2), never
// above Tpc (for a model started below Tpc, never onto it); an iteration that meets an
// earlier iterate again ends at once (type 4, as at the limit of passes), and one whose
// residual Gibbs energies the model reports on ends with that report and type 12.
// Errors: 1 (p above Ppc), 4, 11, 12.
void puretsat(double* t, double p, const double* z, double tpc, double ppc) {
    constexpr std::string_view NAME = "QX_PureTsat";
    if (p > ppc) {
        report(Err::IllegalParameter, NAME, "Pressure above Pseudo critical pressure");
        return;
    }
    const int m = equilibrium_method();
    double margin;
    const bool from_tpc = m <= 5 || m == 22;
    if (from_tpc) {
        *t = tpc;
        margin = 500.0;
    } else if (m == 24) {
        *t = tpc - 30.0;
        margin = 30000.0;
    } else {
        *t = tpc - 1.0;
        margin = 30000.0;
    }
    if (ppc - p < margin) {
        *t = tpc;
        return;
    }
    GunderScope mode(GUNDER_EXTREMUM);
    auto& tl = qx_tolerance;
    const int maxiter = tl.tl_maxiter;
    const int nerr = qx_flag.nerr;
    double gl[NRES] = {}, gv[NRES] = {};
    bool converged = false;
    Cycle cycle;
    cycle.repeats(*t);
    for (int n = 1; n <= maxiter && !converged; ++n) {
        tl.tl_nouter = n;
        qx_gres(t, &p, z, &LIQUID, gl, &ONE, &ZERO, &ZERO);
        qx_gres(t, &p, z, &VAPOUR, gv, &ONE, &ZERO, &ZERO);
        if (gres_failed(NAME, nerr)) return;
        const double f = gl[0] - gv[0];
        const double fp = gl[1] - gv[1];
        if (!newton_step_ok(f, fp, NAME)) return;
        const double dt = -f / fp;
        // The models started below Tpc have no pseudo-root at Tpc: both phases are one
        // root there, where f and its slope vanish together and a Newton step clamped to
        // Tpc would stay on that false point. Their steps towards Tpc cover at most half the
        // distance left.
        *t = std::min(*t + dt, from_tpc ? tpc : 0.5 * (*t + tpc));
        if (trace(2)) saturation_trace(NAME, *t, f);
        converged = std::fabs(dt) < tl.tl_teps;
        if (!converged && cycle.repeats(*t)) break;
    }
    if (!converged) {
        report(Err::NoConvergence, NAME, "No convergence");
        qx_errparprint(&ZERO, t, &p, z, &ZERO, &ZERO_D);
        return;
    }
    mode.restore();
    extremal_warning(NAME);
}

// Raoult bubble pressure sum z_i psat_i(t) of the vapour-pressure correlations, Pa.
double raoult_pressure(double t, const double* z) {
    double k[MAXNC];
    const double unit = 1.0;
    qx_kideal(&t, &unit, k);
    double s = 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) s += comp(z)(i) * view1(k, MAXNC)(i);
    return s;
}

// Pseudo-pure saturation pressure of z at t: Newton in p from 1e5 Pa, steps limited to half
// the current pressure, kept within tl_pmin..Ppc. Where the liquid and the vapour take one
// and the same root at 1e5 Pa (a heavy fluid far below its critical temperature: no
// extremum to serve as pseudo-root either), the difference and its slope are both 0; where
// a phase is only a stand-in, the slope V_L - V_V need not be negative either. The
// iteration then starts once more from the Raoult pressure of the vapour-pressure
// correlations, where both roots exist. An iteration that meets an earlier iterate again
// (since the restart) ends at once (type 4, as at the limit of passes), and one whose
// residual Gibbs energies the model reports on ends with that report and type 12.
// Errors: 1 (t above Tpc), 4, 11, 12.
void purepsat(double t, double* p, const double* z, double tpc, double ppc) {
    constexpr std::string_view NAME = "QX_PurePsat";
    if (t > tpc) {
        report(Err::IllegalParameter, NAME, "Temperature above Pseudo critical temperature");
        return;
    }
    if (tpc - t < PSAT_NEAR_TPC) {
        *p = ppc;
        return;
    }
    GunderScope mode(GUNDER_EXTREMUM);
    auto& tl = qx_tolerance;
    const int maxiter = tl.tl_maxiter;
    *p = PSAT_START;
    const int nerr = qx_flag.nerr;
    double gl[NRES] = {}, gv[NRES] = {};
    bool converged = false, restarted = false;
    Cycle cycle;
    cycle.repeats(*p);
    for (int n = 1; n <= maxiter && !converged; ++n) {
        tl.tl_nouter = n;
        qx_gres(&t, p, z, &LIQUID, gl, &ZERO, &ONE, &ZERO);
        qx_gres(&t, p, z, &VAPOUR, gv, &ZERO, &ONE, &ZERO);
        if (gres_failed(NAME, nerr)) return;
        const double f = gl[0] - gv[0];
        const double fp = gl[2] - gv[2];
        if (fp >= 0.0 && !restarted) {
            restarted = true;
            const double p0 = raoult_pressure(t, z);
            if (std::isfinite(p0) && p0 > 0.0 && p0 != *p) {
                *p = std::clamp(p0, tl.tl_pmin, ppc);
                cycle.clear();
                cycle.repeats(*p);
                continue;
            }
        }
        if (!newton_step_ok(f, fp, NAME)) return;
        const double lim = PSAT_STEP * *p;
        const double dp = std::clamp(-f / fp, -lim, lim);
        *p = std::max(std::min(*p + dp, ppc), tl.tl_pmin);
        if (trace(2)) saturation_trace(NAME, *p, f);
        converged = std::fabs(dp / *p) < tl.tl_peps;
        if (!converged && cycle.repeats(*p)) break;
    }
    if (!converged) {
        report(Err::NoConvergence, NAME, "No convergence");
        qx_errparprint(&ZERO, &t, p, z, &ZERO, &ZERO_D);
        return;
    }
    mode.restore();
    extremal_warning(NAME);
}

// ---- Stability test ----------------------------------------------------------------------

// Tangent-plane stability test of z by successive substitution on one trial phase, each
// phase taking its root of lower Gibbs energy (mode 3). phase 1: z taken as a liquid, the
// trial a vapour (start z_i K_i); phase 2: z as a vapour, the trial a liquid (start
// z_i/K_i). Sets phase 0 when the converged trial's mole numbers sum above 1.000001; a
// trial collapsing onto the feed (trivial K-values) ends as stable with the error count
// cleared. Errors: 1 (phase), 3 (non-finite trial), 4.
void stabcheck(double t, double p, const double* z, double* ztrial, int* phase) {
    constexpr std::string_view NAME = "QX_StabCheck";
    const solve::Stability st = solve::stability(t, p, z, ztrial, *phase);
    switch (st.status) {
    case solve::StabStatus::Failed:
        if (*phase != LIQUID && *phase != VAPOUR)
            report(Err::IllegalParameter, NAME, "Parameter \"phase\" illegal value");
        else
            report(Err::OutOfRange, NAME, "Non-finite trial phase in the iteration");
        return;
    case solve::StabStatus::NoConvergence:
        report(Err::NoConvergence, NAME, "No convergence");
        return;
    case solve::StabStatus::Trivial:
        if (trace(1))
            log_fmt("(1X,'\"QX_StabCheck\", \"Phase\" = ',I3,' is stable due to trivial "
                    "solution')",
                    {*phase});
        clear_errors();
        break;
    case solve::StabStatus::Unstable: *phase = 0; break;
    case solve::StabStatus::Stable: break;
    }
    if (trace(1)) {
        log_fmt("(1X,'\"QX_StabCheck\", phase determined to ',I3)", {*phase});
        log_fmt("(1X,'after ',I3,' iterations')", {qx_tolerance.tl_nouter});
    }
}

// Flash start values from an unstable test above Ppc: the lighter of feed and trial (the
// larger vapour-root Z) is taken as the vapour.
void ch_init(double t, double p, double* x, double* y, const double* z, double* w) {
    GunderScope mode(GUNDER_MIN_G);
    double res[NRES];
    qx_dzfac(&t, &p, z, &VAPOUR, res, &ZERO, &ZERO, &ZERO);
    const double zz = res[0];
    qx_dzfac(&t, &p, x, &VAPOUR, res, &ZERO, &ZERO, &ZERO);
    const double zx = res[0];
    const bool liquid = zx > zz;
    if (liquid) {
        solve::copy_active(y, x);
        solve::copy_active(x, z);
        *w = 0.0;
    } else {
        solve::copy_active(y, z);
        *w = 1.0;
    }
    if (trace(2)) {
        log_line(liquid ? " \"QX_Ch_init\", mainly a liquid phase"
                        : " \"QX_Ch_init\", mainly a vapour phase");
        log_fmt("(1X,'ZfacZ = ',D15.5,' ZfacTrial = ',D15.5)", {zz, zx});
    }
}

// The stability test of a feed found stable in `phase` against a trial of the other phase,
// with a trial on its own side: a liquid can split into two liquids, the second the
// heavier (a vapour, likewise, into two phases of which the trial is the lighter).
// Unstable: phase 0 with the start values of that split, the heavier of feed and trial as
// the liquid. Stable: x, y and the count of the first test (tl_nouter) are left as they
// were.
void own_side_test(double t, double p, const double* z, double* x, double* y, double* w,
                   int* phase) {
    const bool liquid = *phase == LIQUID;
    int taken_as = liquid ? VAPOUR : LIQUID;  // so that the trial starts on the feed's side
    double trial[MAXNC] = {};
    const int nouter = qx_tolerance.tl_nouter;
    stabcheck(t, p, z, trial, &taken_as);
    if (taken_as != 0) {
        qx_tolerance.tl_nouter = nouter;
        return;
    }
    *phase = 0;
    solve::copy_active(liquid ? x : y, trial);
    solve::copy_active(liquid ? y : x, z);
    *w = liquid ? 1.0 : 0.0;
}

void phase_trace(std::string_view what, int phase, double t) {
    log_fmt("(1X,'\"QX_Ch_Fl\" ',A,I3)", {what, phase});
    log_fmt("(1X,'with temperature ',F10.3)", {t});
}

// The flash pre-check: the most likely phase from the pseudo-pure saturation temperature,
// then the stability test; phase 0 with start values, or 1 or 2 for a single phase (with
// the single-phase temperature for options 2 and 3).
void ch_fl(int opt, double* t, double p, double* x, double* y, const double* z, double* w,
           int* phase, double spec) {
    constexpr std::string_view NAME = "QX_Ch_Fl";
    clear_errors();
    if (trace(1)) {
        log_fmt("(1X,'Enter QX_Ch_Fl, option = ',I3)", {opt});
        log_fmt("(5X,'t     = ',F10.1)", {*t});
        log_fmt("(5X,'p     = ',F10.1)", {p});
        log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
        log_fmt("(5X,'spec  = ',D15.5)", {spec});
    }
    if (opt < 1 || opt > 3) {
        report(Err::IllegalParameter, NAME, "Parameter \"opt\" have illegal value");
        return;
    }
    double ppc = 0.0, zpc = 0.0;
    double tpc = tpc_of(z, &ppc, &zpc);
    if (trace(1)) {
        log_line(" \"QX_Ch_Fl\" Pseudo-critical parameters");
        log_fmt("(11X,'\"Tpc\" = ',F10.2,' \"Ppc\" = ',F10.0,' \"Zpc\" = ',F10.5)",
                {tpc, ppc, zpc});
    }
    const auto& tl = qx_tolerance;
    double tsat = 0.0, satl = 0.0, satv = 0.0;
    if (p > ppc) {
        *phase = ABOVE_PPC;
        if (trace(1)) log_line(" \"QX_Ch_Fl\" one \"Zfactor\" for all temperatures");
    } else {
        *phase = LIQUID;
        qx_puretsat(&tsat, &p, z, &tpc, &ppc);
        if (errors()) {
            report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_PureTsat\" failed");
            return;
        }
        if (trace(1)) {
            log_fmt("(10X,'\"QX_Ch_Fl\" Sat temp to ',F10.3,' K')", {tsat});
            log_fmt("(10X,'with ',I3,' iterations')", {tl.tl_nouter});
        }
        if (opt == 1) {
            *phase = tsat > *t ? LIQUID : VAPOUR;
        } else {
            *t = tsat;
            double res[NRES];
            h_or_s(opt - 1, tsat, p, z, LIQUID, res, 0, 0);
            satl = res[0];
            if (satl > spec) {
                *phase = LIQUID;
            } else {
                h_or_s(opt - 1, tsat, p, z, VAPOUR, res, 0, 0);
                satv = res[0];
                *phase = spec > satv ? VAPOUR : 0;
            }
        }
    }

    // Options 2 and 3: the feed's temperature in its single phase.
    if (opt != 1) {
        const int o = opt - 1;
        switch (*phase) {
            case LIQUID: dtemp(o, t, p, z, LIQUID, spec, tl.tl_tmin, tsat); break;
            case VAPOUR: dtemp(o, t, p, z, VAPOUR, spec, tsat, tl.tl_tmax); break;
            case ABOVE_PPC:
                *t = tpc + SUPERCRITICAL_START;
                dtemp(o, t, p, z, LIQUID, spec, tl.tl_tmin, tl.tl_tmax);
                break;
            default: break;
        }
        if (errors()) {
            report(Err::BasicFailed, NAME, "\"QX_routine \"DTemp\" failed");
            return;
        }
    }
    if (trace(1)) phase_trace("most likely phase ", *phase, *t);

    const int lo = qx_flag.low, hi = qx_flag.high;
    if (lo == hi) {
        // One component: the saturation temperature decides; no stability test.
        if (*phase == ABOVE_PPC) *phase = VAPOUR;
        comp(x)(lo) = 1.0;
        comp(y)(lo) = 1.0;
    } else {
        switch (*phase) {
            case 0: {
                const double dh = satv - satl;
                if (dh == 0.0 || !std::isfinite(dh)) {
                    report(Err::Singular, NAME,
                           "Saturated liquid and vapour values equal in the lever rule");
                    return;
                }
                solve::copy_active(x, z);
                solve::copy_active(y, z);
                *t = tsat;
                *w = (spec - satl) / dh;
                break;
            }
            case LIQUID:
                stabcheck(*t, p, z, y, phase);
                if (*phase == 0) {
                    solve::copy_active(x, z);
                    *w = 0.0;
                } else if (!errors()) {
                    own_side_test(*t, p, z, x, y, w, phase);
                }
                break;
            case VAPOUR:
                stabcheck(*t, p, z, x, phase);
                if (*phase == 0) {
                    solve::copy_active(y, z);
                    *w = 1.0;
                } else if (!errors()) {
                    own_side_test(*t, p, z, x, y, w, phase);
                }
                break;
            case ABOVE_PPC:
                *phase = VAPOUR;
                stabcheck(*t, p, z, x, phase);
                if (*phase == 0) {
                    ch_init(*t, p, x, y, z, w);
                    break;
                }
                *phase = LIQUID;
                clear_errors();
                stabcheck(*t, p, z, x, phase);
                if (*phase == 0) {
                    ch_init(*t, p, x, y, z, w);
                    break;
                }
                *phase = solve::phase_z(*t, p, z, VAPOUR) > zpc ? VAPOUR : LIQUID;
                break;
            default: break;
        }
    }
    if (trace(1)) phase_trace("determined phase ", *phase, *t);
}

// ---- Start values of the bubble and dew solvers ------------------------------------------

void bd_entry_trace(std::string_view name, double t, double p, const double* z) {
    log_fmt("(1X,'Enter ',A)", {solve::quoted(name)});
    log_fmt("(5X,'t     = ',F10.1)", {t});
    log_fmt("(5X,'p     = ',F10.1)", {p});
    log_fmt("(5X,'z     = ',5F10.5)", active_args(z));
}

void bd_pseudo_trace(std::string_view name, double tpc, double ppc, double zpc) {
    log_fmt("(1X,A,' Pseudo-critical parameters')", {solve::quoted(name)});
    log_fmt("(11X,'\"Tpc\" = ',F10.2,' \"Ppc\" = ',F10.0,' \"Zpc\" = ',F10.5)",
            {tpc, ppc, zpc});
}

void wilson_trace(std::string_view name, std::string_view what, double v) {
    log_fmt("(10X,A,A,E15.5)", {solve::quoted(name), what, v});
}

// Start pressure of the bubble/dew pressure solver: the pseudo-pure saturation pressure of
// the feed at t; x, y := z. Above Tpc the feed has no saturation pressure: the Wilson start
// at t, and only when the library range holds none, error 1 with p := Ppc (so the caller
// never holds an undefined pressure).
solve::Start ch_bdp(double t, double* p, double* x, double* y, const double* z, double w) {
    constexpr std::string_view NAME = "QX_Ch_BDP";
    clear_errors();
    if (trace(1)) bd_entry_trace(NAME, t, *p, z);
    double ppc = 0.0, zpc = 0.0;
    double tpc = tpc_of(z, &ppc, &zpc);
    if (trace(2)) bd_pseudo_trace(NAME, tpc, ppc, zpc);
    if (t > tpc) {
        if (solve::wilson_start(solve::BdVar::Pressure, &t, p, x, y, z, w)) {
            if (trace(1)) wilson_trace(NAME, " Wilson start pressure ", *p);
            return solve::Start::Wilson;
        }
        report(Err::IllegalParameter, NAME, "Temperature above pseudo-critical temperature");
        solve::copy_active(x, z);
        solve::copy_active(y, z);
        *p = ppc;
        return solve::Start::None;
    }
    double psat = *p;
    qx_purepsat(&t, &psat, z, &tpc, &ppc);
    if (errors()) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_PurePsat\" failed");
        return solve::Start::None;
    }
    if (trace(1)) {
        log_fmt("(10X,'\"QX_Ch_BDP\" Sat press to ',F10.1,' Pa')", {psat});
        log_fmt("(10X,'with ',I3,' iterations')", {qx_tolerance.tl_nouter});
    }
    *p = psat;
    solve::copy_active(x, z);
    solve::copy_active(y, z);
    return solve::Start::Saturation;
}

// Start temperature of the bubble/dew temperature solver: the pseudo-pure saturation
// temperature of the feed at p; x, y := z. Above Ppc: the Wilson start at p, and only when
// the library range holds none, error 1 (at every print level) with t := Tpc, so that no
// solver starts silently from an undefined temperature.
solve::Start ch_bdt(double* t, double p, double* x, double* y, const double* z, double w) {
    constexpr std::string_view NAME = "QX_Ch_BDT";
    clear_errors();
    if (trace(1)) bd_entry_trace(NAME, *t, p, z);
    double ppc = 0.0, zpc = 0.0;
    double tpc = tpc_of(z, &ppc, &zpc);
    if (trace(1)) bd_pseudo_trace(NAME, tpc, ppc, zpc);
    if (p > ppc) {
        if (solve::wilson_start(solve::BdVar::Temperature, t, &p, x, y, z, w)) {
            if (trace(1)) wilson_trace(NAME, " Wilson start temperature ", *t);
            return solve::Start::Wilson;
        }
        report(Err::IllegalParameter, NAME, "Pressure above pseudo-critical pressure");
        solve::copy_active(x, z);
        solve::copy_active(y, z);
        *t = tpc;
        return solve::Start::None;
    }
    double tsat = *t;
    qx_puretsat(&tsat, &p, z, &tpc, &ppc);
    if (errors()) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_PureTsat\" failed");
        return solve::Start::None;
    }
    if (trace(1)) {
        log_fmt("(10X,'\"QX_Ch_BDT\" Sat temp to ',F10.1,' K')", {tsat});
        log_fmt("(10X,'with ',I3,' iterations')", {qx_tolerance.tl_nouter});
    }
    *t = tsat;
    solve::copy_active(x, z);
    solve::copy_active(y, z);
    return solve::Start::Saturation;
}

// A mixture loaded and a feed that is a composition: what every entry here needs first.
bool inputs_ok(std::string_view name, const double* z) {
    return mixture_loaded(name) && composition_ok(name, "z", z);
}

}  // namespace

namespace solve {

Stability stability(double t, double p, const double* z, double* ztrial, int phase) {
    GunderScope mode(GUNDER_MIN_G);
    const int lo = qx_flag.low, hi = qx_flag.high;
    const auto zc = comp(z);
    const auto w = comp(ztrial);
    double kv[NFUG];
    qx_kideal(&t, &p, kv);
    if (phase != LIQUID && phase != VAPOUR) return {StabStatus::Failed, 0.0};
    const auto k = view1(kv, MAXNC);
    for (int i = lo; i <= hi; ++i) {
        const double wi = phase == LIQUID ? zc(i) * k(i) : zc(i) / k(i);
        if (!std::isfinite(wi)) return {StabStatus::Failed, 0.0};
        w(i) = wi;
    }
    qx_norm(ztrial);

    auto& tl = qx_tolerance;
    const int maxiter = tl.tl_maxiter;
    double prev = FIRST_PREVIOUS_SUM;
    for (int n = 1; n <= maxiter; ++n) {
        tl.tl_nouter = n;
        int trivial = 0;
        qx_kvl(&t, &p, z, ztrial, kv, &trivial, &ZERO, &ZERO, &ZERO, &ZERO);
        if (trivial == 1) return {StabStatus::Trivial, 0.0};
        double s = 0.0, sk = 0.0;
        const auto kk = view1(kv, NFUG);
        for (int i = lo; i <= hi; ++i) {
            w(i) = zc(i) * kk(i);
            s += w(i);
            sk += kk(i);
        }
        // A sum that is not positive (K-values of 0 from a model that failed) would divide
        // by zero below.
        if (!std::isfinite(s) || !(s > 0.0)) return {StabStatus::Failed, 0.0};
        qx_norm(ztrial);
        const double change = std::fabs((s - prev) / s);
        if (trace(2)) {
            log_fmt("(1X,'\"QX_StabCheck\" at iteration ',I3)", {n});
            log_fmt("(1X,'SUMY = ',D25.15,' SUMK = ',D25.15,' EPSY*10^6 = ',D25.15)",
                    {s, sk, n == 1 ? 1e6 : 1e6 * change});
        }
        if (change <= tl.tl_xyeps)
            return {s > UNSTABLE_SUM ? StabStatus::Unstable : StabStatus::Stable, s};
        prev = s;
    }
    return {StabStatus::NoConvergence, 0.0};
}

bool wilson_start(BdVar var, double* t, double* p, double* x, double* y, const double* z,
                  double w) {
    const int lo = qx_flag.low, hi = qx_flag.high;
    const auto zc = comp(z);
    // Per component: Wilson's K at unit pressure and the temperature of the search.
    auto k_of = [](int i, double tt, double pp) {
        double tc = 0.0, pc = 0.0, om = 0.0;
        qx_getcrit(&i, &tc, &pc, &om);
        return pc / pp * std::exp(WILSON * (1.0 + om) * (1.0 - tc / tt));
    };
    // The split equation; increasing in T, decreasing in p.
    auto split = [&](double tt, double pp) {
        double f = 0.0;
        for (int i = lo; i <= hi; ++i) {
            if (zc(i) == 0.0) continue;
            const double ki = k_of(i, tt, pp);
            f += zc(i) * (ki - 1.0) / (1.0 - w + w * ki);
        }
        return f;
    };
    const auto& tl = qx_tolerance;
    const bool in_t = var == BdVar::Temperature;
    // Bisection in T, or in ln p, over the library range.
    double a = in_t ? tl.tl_tmin : std::log(tl.tl_pmin);
    double b = in_t ? tl.tl_tmax : std::log(tl.tl_pmax);
    auto f_at = [&](double v) { return in_t ? split(v, *p) : -split(*t, std::exp(v)); };
    double fa = f_at(a), fb = f_at(b);
    if (!std::isfinite(fa) || !std::isfinite(fb) || fa > 0.0 || fb < 0.0) return false;
    for (int n = 0; n < WILSON_BISECTIONS && b - a > 1e-12 * std::fabs(b); ++n) {
        const double m = 0.5 * (a + b);
        const double fm = f_at(m);
        if (!std::isfinite(fm)) return false;
        if (fm < 0.0) a = m;
        else b = m;
    }
    const double v = 0.5 * (a + b);
    const double tt = in_t ? v : *t, pp = in_t ? *p : std::exp(v);
    const auto xv = comp(x);
    const auto yv = comp(y);
    for (int i = lo; i <= hi; ++i) {
        const double ki = k_of(i, tt, pp);
        xv(i) = zc(i) / (1.0 - w + w * ki);
        yv(i) = ki * xv(i);
    }
    qx_norm(x);
    qx_norm(y);
    if (in_t) *t = tt;
    else *p = pp;
    return true;
}

Start bd_start(BdVar var, double* t, double* p, double* x, double* y, const double* z,
               double w) {
    return var == BdVar::Temperature ? ch_bdt(t, *p, x, y, z, w) : ch_bdp(*t, p, x, y, z, w);
}

}  // namespace solve
}  // namespace qx

extern "C" {

// Temperature (K) at which the phase has the specified enthalpy (opt 1, J/kmol) or entropy
// (other opt, J/(kmol K)), searched between tmin and tmax from the start t.
void qx_dtemp(const int* opt, double* t, const double* p, const double* z, const int* phase,
              const double* spec, const double* tmin, const double* tmax) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_DTemp", z)) return;
    qx::dtemp(*opt, t, *p, z, *phase, *spec, *tmin, *tmax);
}

// Temperature (K) at which the phase (1 liquid, 2 vapour) has the enthalpy (opt 1) or the
// entropy (opt 2) spec; t is the start value above the pseudo-critical pressure.
void qx_temp(const int* opt, double* t, const double* p, const double* z, const int* phase,
             const double* spec) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_Temp", z)) return;
    qx::temp(*opt, t, *p, z, *phase, *spec);
}

// Pseudo-pure saturation temperature t (K) of z at p (Pa), given its pseudo-critical point.
void qx_puretsat(double* t, const double* p, const double* z, const double* tpc,
                 const double* ppc) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_PureTsat", z) || !qx::pressure_ok("QX_PureTsat", *p)) return;
    qx::puretsat(t, *p, z, *tpc, *ppc);
}

// Pseudo-pure saturation pressure p (Pa) of z at t (K), given its pseudo-critical point.
void qx_purepsat(const double* t, double* p, const double* z, const double* tpc,
                 const double* ppc) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_PurePsat", z) || !qx::temperature_ok("QX_PurePsat", *t)) return;
    qx::purepsat(*t, p, z, *tpc, *ppc);
}

// Stability test of z at t, p (phase 1: as a liquid, 2: as a vapour); phase := 0 when
// unstable; ztrial holds the last trial composition.
void qx_stabcheck(const double* t, const double* p, const double* z, double* ztrial,
                  int* phase) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_StabCheck", z)) return;
    qx::stabcheck(*t, *p, z, ztrial, phase);
}

// Flash start values x, y, w from the trial x of an unstable test above Ppc.
void qx_ch_init(const double* t, const double* p, double* x, double* y, const double* z,
                double* w) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_Ch_Init", z)) return;
    qx::ch_init(*t, *p, x, y, z, w);
}

// The flash pre-check (arguments as qx_flash).
void qx_ch_fl(const int* opt, double* t, const double* p, double* x, double* y,
              const double* z, double* w, int* phase, const double* spec) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_Ch_Fl", z)) return;
    qx::ch_fl(*opt, t, *p, x, y, z, w, phase, *spec);
}

// Start pressure p and compositions x, y of the bubble/dew pressure solver (vapour fraction
// w; x = y = z from the saturation, Wilson's K-values above the pseudo-critical point).
void qx_ch_bdp(const double* t, double* p, double* x, double* y, const double* z,
               const double* w) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_Ch_BDP", z)) return;
    qx::ch_bdp(*t, p, x, y, z, *w);
}

// Start temperature t and compositions x, y of the bubble/dew temperature solver.
void qx_ch_bdt(double* t, const double* p, double* x, double* y, const double* z,
               const double* w) {
    const qx::ConstantsHeld held;
    if (!qx::inputs_ok("QX_Ch_BDT", z)) return;
    qx::ch_bdt(t, *p, x, y, z, *w);
}

}  // extern "C"
