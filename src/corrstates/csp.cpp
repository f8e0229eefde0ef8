// csp.cpp - corresponding states with shape factors (method 10, "CSP"): compressibility
// factor and residual enthalpy of a mixture from one reference component.
//
// The mixture at temperature T and pressure P is mapped onto the reference component r
// (`ms_refcomp`) at the conformal state T0 = T/f, P0 = P h/f, where f and h are the energy
// and size factors of a van der Waals one-fluid mixing
//   h = sum_a sum_b z_a z_b h_ab,            h_ab = eta_ab ((h_a^1/3 + h_b^1/3)/2)^3
//   f = sum_a sum_b z_a z_b f_ab h_ab / h,   f_ab = eps_ab (f_a f_b)^1/2
// of the component factors f_c = theta_c Tc_c/Tc_r and h_c = phi_c Vc_c/Vc_r, with the
// shape factors theta and phi of refdat_inc.h evaluated at the reduced temperature and
// volume of each component in the conformal state; eps_ab and eta_ab are the energy (kind
// 1) and size (kind 2) binary interaction factors of the method's MixMaster row. The
// reference is evaluated with its MBWR-family equation (mb_zfac, mb_enthalpy). Since the
// reduced states depend on f and h, the volume is found by a fixed-point iteration; the
// mixture's Z is that of the reference at the final conformal state.
//
// The residual enthalpy follows from A_res(T, V) = f A0_res(T/f, V/h):
//   H_res = U0 (f - T df/dT) - R T (1 - Z0)(1 - T (dh/dT)/h),  U0 = H0 - R T0 (Z0 - 1),
// with df/dT and dh/dT from the derivatives of the shape-factor correlations and of the
// self-consistent pair shape factors (cs_dhfdt). The temperature and pressure derivatives
// that a caller asks of the compressibility factor and the residual enthalpy are central
// differences of the mixture's own values; composition terms are not given (error type
// 13). Entropy, residual Gibbs energy, K-values and pseudo-critical constants have no
// model here (error type 13).
//
// Vc_c = R Zc_c Tc_c/Pc_c. R = 8314.3 J/(kmol K). Units: K, Pa, m3/kmol, J/kmol.
// The volume and derivative routines leave their state in the blocks of zfacdat_inc.h and
// calcdat_inc.h; cs_enthalpy reads it right after its own cs_zfac.
//
// Errors: type 1 for a reference component that is not a loaded position, an active range
// outside the mixture, a component without a critical volume (Zc = 0), no positive mole
// fraction, an illegal phase, a MethSel column without a MixMaster row, a temperature or
// pressure that is not positive; type 3 when the iteration meets a non-positive or
// non-finite factor or reference compressibility factor; type 4 for the volume iteration
// (15 passes; 100 for the neighbouring states of a difference) and the pair shape factors
// (100 passes) without convergence; type 13 as above. Errors of the reference evaluations
// stay in the count for the caller.
//
// Routines (file order): kernels cbrt, the checks (components_ok, row_ok, phase_ok,
// some_positive, conformal_state_ok), vol_mix, vol, correlation_derivatives, damp, store,
// dshfas, dshfam, pure_position, vdwsum, dhfdt, zfac_at, hres_at, central, no_model,
// theta_of, phi_of; exported theta, phi, cs_vol_mix, cs_vol, cs_dshfas, cs_dshfam,
// cs_vdwsum, cs_dhfdt, cs_init, cs_mix, cs_zfac, cs_enthalpy, cs_entropy, cs_gres,
// cs_kvalue, cs_pseudo.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "corrstates/calcdat_inc.h"
#include "corrstates/refdat_inc.h"
#include "corrstates/zfacdat_inc.h"
#include "fluid/mbwr.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/units.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace qx {

// Shape-factor correlation constants (sources in src/databank/NOTES.md), stored column by
// column: a1, b1, a2, b2, a3, b3, a4, b4.
constinit QxShapefact qx_shapefact = {
    {{0.0892, 0.3903, -0.8493, -1.0177, 0.3063, -0.9462, -0.4506, -0.7663}}};
constinit QxBasic qx_basic = {};
constinit QxFh qx_fh = {};
constinit QxReduseed qx_reduseed = {};
constinit QxDshape qx_dshape = {};
constinit QxSum qx_sum = {};

namespace cs {

double theta_of(double trn, double vrn, double wn, double wref);
double phi_of(double trn, double vrn, double wn, double wref, double zcn, double zcref);

// Signed cube root: sign(n) |n|^(1/3), 0 for n = 0. Kept out of the C interface, where the
// name would stand for the C library's own cube root.
double cbrt(double n) {
    const double s = n < 0.0 ? -1.0 : 1.0;
    return s * std::pow(std::fabs(n), 0.3333333333333333);
}

namespace {

using Comp = View1<const double>;  // composition vector, 75 mole fractions
using Fac = Vec1<double, MAXNC>;   // one factor per component position

// How far the volume iteration goes: the model's own relative tolerance and pass limit
// for its values, and a tight one for the neighbouring states of a central difference, so
// that a difference quotient does not pick up the scatter the looser tolerance leaves in
// the value (of the order of 1e-6 of it near the pseudo-critical region).
struct Iteration {
    double eps;   // relative change of f and h that ends the iteration
    int maxloop;  // passes before it is given up
};
constexpr Iteration VALUE_ITERATION{1e-5, 15};          // cs_eps, maxloop
constexpr Iteration DIFFERENCE_ITERATION{1e-12, 100};
constexpr double PAIR_EPS = 1e-7;    // relative tolerance of the pair shape factors
constexpr int MAXPAIR = 100;         // passes of one pair's shape-factor iteration
constexpr double TR_MAX = 2.0;       // bound of the reduced temperature
constexpr double VR_MIN = 0.5;       // range of the reduced volume
constexpr double VR_MAX = 2.0;
constexpr double DVR_FLOOR = -100.0; // lowest range indicator used by the damping
constexpr double TINY_DERIV = 1e-10; // damped volume derivatives below this become 0
constexpr double STEP_T = 1e-4;      // relative steps of the central differences
constexpr double STEP_P = 1e-4;

constexpr std::string_view PHASE_TEXT = "Parameter \"phase\" have illegal value";

const GdGendat& g = gd_gendat;

double a(int k) { return qx_shapefact.shape(1, k); }
double b(int k) { return qx_shapefact.shape(2, k); }

// Critical volume of component c, m3/kmol.
double vc_of(int c) { return R_GAS * g.gd_zc(c) * g.gd_tc(c) / g.gd_pc(c); }

bool finite_positive(double x) { return std::isfinite(x) && x > 0.0; }

// ---- Checks --------------------------------------------------------------------------------

// The reference component and the active range must be loaded positions, and each of them
// must have a critical volume (a component table entry with Zc = 0 has none).
bool components_ok(std::string_view rout) {
    const int nc = g.gd_nc;
    const int r = qx_ms.ms_refcomp;
    if (nc < 1 || nc > MAXNC || r < 1 || r > nc) {
        report(Err::IllegalParameter, rout, "Reference component not in the mixture");
        return false;
    }
    if (qx_flag.low < 1 || qx_flag.high > nc) {
        report(Err::IllegalParameter, rout, "Active component range outside the mixture");
        return false;
    }
    auto has_vc = [&](int c) {
        if (g.gd_zc(c) > 0.0) return true;
        char msg[64];
        std::snprintf(msg, sizeof msg, "No critical volume (Zc = 0) for %.*s",
                      static_cast<int>(g.gd_ident(c).trimmed().size()),
                      g.gd_ident(c).trimmed().data());
        report(Err::IllegalParameter, rout, msg);
        return false;
    };
    if (!has_vc(r)) return false;
    for (int c = qx_flag.low; c <= qx_flag.high; ++c)
        if (!has_vc(c)) return false;
    return true;
}

// Entry 1 of a MethSel column must be a row of the loaded MixMaster table.
bool row_ok(std::string_view rout, int row) {
    if (row >= 1 && row <= qx_mm.mm_n && row <= MAXMM) return true;
    report(Err::IllegalParameter, rout, "No MixMaster row of the method selected");
    return false;
}

bool phase_ok(std::string_view rout, int phase) {
    if (phase == 1 || phase == 2) return true;
    report(Err::IllegalParameter, rout, PHASE_TEXT);
    return false;
}

bool some_positive(Comp z) {
    for (int c = qx_flag.low; c <= qx_flag.high; ++c)
        if (z(c) > 0.0) return true;
    return false;
}

bool no_positive_fraction(std::string_view rout) {
    report(Err::IllegalParameter, rout, "No component with a positive mole fraction");
    return false;
}

// A conformal state left by a volume evaluation.
bool conformal_state_ok(std::string_view rout) {
    const QxBasic& s = qx_basic;
    if (finite_positive(s.t0) && finite_positive(s.p0) && finite_positive(s.zfac0) &&
        finite_positive(s.fz0) && finite_positive(s.hz0))
        return true;
    report(Err::IllegalParameter, rout, "No conformal state of a volume evaluation");
    return false;
}

// A line on standard output and then the same line in the log, at every print level.
void screen_and_log_fmt(std::string_view fmt, std::initializer_list<fort::Arg> args) {
    io::write_fmt(UNIT_SCREEN, fmt, args);
    io::write_fmt(UNIT_LOG, fmt, args);
}

// ---- One-fluid mixing ------------------------------------------------------------------------

// Energy and size interaction factors of the pairs, upper triangle; kept between calls.
Mat1<double, MAXNC, MAXNC> eps, eta;

// Adds the mixture sums into fz0 and hz0 of qx_basic and ends with fz0 = fz0/hz0; the pair
// factors go to fab0 and hab0 (a <= b). Components with a mole fraction of 0 or below are
// left out. MixData kinds: 1 energy, 2 size; any other is passed over with a message.
bool vol_mix(Comp z, const double* faa0, const double* haa0, int row) {
    constexpr std::string_view NAME = "CS_Vol_Mix";
    const int low = qx_flag.low, high = qx_flag.high;
    const View1<const double> fa = view1(faa0, MAXNC), ha = view1(haa0, MAXNC);
    if (trace(TRACE_WORKING)) {
        log_fmt("(1X,'Inne i \"CS_Vol_Mix\" rutina')", {});
        for (int c = low; c <= high; ++c) {
            log_fmt("(1X,'FAA0(',I2,') =',F15.10)", {c, fa(c)});
            log_fmt("(1X,'HAA0(',I2,') =',F15.10)", {c, ha(c)});
        }
    }
    for (int j = low; j <= high; ++j)
        for (int i = low; i <= j; ++i) eps(i, j) = eta(i, j) = 1.0;
    const int first = qx_mm.mm_data(row), n = qx_mm.mm_ndata(row);
    if (trace(TRACE_WORKING)) {
        log_fmt("(1X,'MM_NData =',I2)", {n});
        log_fmt("(1X,'llow =',I2)", {low});
        log_fmt("(1X,'lhigh =',I2)", {high});
    }
    for (int l = std::max(first, 1); l <= first + n - 1 && l <= MD_MAXCONST; ++l) {
        const int i = qx_md.md_i(l), j = qx_md.md_j(l), kind = qx_md.md_set(l);
        const double s = qx_md.md_const(l);
        if (trace(TRACE_WORKING)) {
            log_fmt("(1X,'MD_i(',I2,') =',I2)", {l, i});
            log_fmt("(1X,'MD_j(',I2,') =',I2)", {l, j});
            log_fmt("(1X,'MD_Const(',I2,') =',F7.4)", {l, s});
            log_fmt("(1X,'MD_set(',I2,') =',I2)", {l, kind});
        }
        if (i < 1 || i > MAXNC || j < 1 || j > MAXNC) continue;
        const int lo = std::min(i, j), hi = std::max(i, j);
        if (kind == 1) {
            eps(lo, hi) = s;
        } else if (kind == 2) {
            eta(lo, hi) = s;
        } else {
            screen_and_log_fmt("(1X,'Feil innlest icode')", {});
        }
    }
    if (trace(TRACE_WORKING))
        for (int j = low; j <= high; ++j)
            for (int i = low; i <= j; ++i) {
                log_fmt("(1X,'EPS(',I2,',',I2,') =',F7.4)", {i, j, eps(i, j)});
                log_fmt("(1X,'ETA(',I2,',',I2,') =',F7.4)", {i, j, eta(i, j)});
            }
    QxBasic& s = qx_basic;
    QxFh& fh = qx_fh;
    for (int ia = low; ia <= high; ++ia) {
        if (!(z(ia) > 0.0)) continue;
        double sum_h = 0.0, sum_f = 0.0;
        for (int ib = ia; ib <= high; ++ib) {
            if (!(z(ib) > 0.0)) continue;
            const double cr = cbrt(ha(ia)) + cbrt(ha(ib));
            const double hab = eta(ia, ib) * 0.125 * cr * cr * cr;
            const double fab = eps(ia, ib) * std::sqrt(fa(ia) * fa(ib));
            fh.hab0(ia, ib) = hab;
            fh.fab0(ia, ib) = fab;
            const double w = ib == ia ? 1.0 : 2.0;
            sum_h += w * z(ib) * hab;
            sum_f += w * z(ib) * fab * hab;
        }
        s.hz0 += z(ia) * sum_h;
        s.fz0 += z(ia) * sum_f;
    }
    if (s.hz0 == 0.0) return no_positive_fraction(NAME);
    s.fz0 = s.fz0 / s.hz0;
    return true;
}

// ---- Molar volume ------------------------------------------------------------------------------

// Molar volume v (m3/kmol) of the mixture z at t (K), p (Pa) for the phase, by the
// fixed-point iteration on the conformal state (tolerance and pass limit `it`); leaves
// qx_basic, qx_fh, qx_reduseed. v_in is the caller's variable before the call (traced
// only). False when refused or when the iteration meets a value it cannot go on with (v
// not set then).
bool vol(double t, double p, Comp z, int phase, const int* methsel, const double* v_in,
         double& v, Iteration it = VALUE_ITERATION) {
    constexpr std::string_view NAME = "CS_Vol";
    const int low = qx_flag.low, high = qx_flag.high;
    if (trace(TRACE_DETAIL)) {
        log_free({"Inne i \"CS_VOL\" rutina"});
        log_free({"P       =", p});
        log_free({"V       =", v_in != nullptr ? *v_in : 0.0});
        log_free({"T       =", t});
        log_free({"PHASE   =", phase});
        for (int c = low; c <= high; ++c) log_fmt("(1x,'Z(',i2,')=',f12.10)", {c, z(c)});
    }
    if (!phase_ok(NAME, phase) || !components_ok(NAME) || !row_ok(NAME, methsel[0]))
        return false;
    if (!state_ok(NAME, t, p)) return false;
    if (!some_positive(z)) return no_positive_fraction(NAME);

    const int r = qx_ms.ms_refcomp;
    const int* corrpnts = &qx_ms.ms_methsel(2, phase + 5);
    QxBasic& s = qx_basic;
    QxFh& fh = qx_fh;
    QxReduseed& rs = qx_reduseed;
    const double tc_r = g.gd_tc(r), vc0 = vc_of(r), w_r = g.gd_acf(r), zc_r = g.gd_zc(r);

    Fac vc, faa0, haa0;
    for (int c = low; c <= high; ++c) {
        vc(c) = vc_of(c);
        faa0(c) = g.gd_tc(c) / tc_r;
        haa0(c) = vc(c) / vc0;
    }
    if (trace(TRACE_WORKING))
        for (int c = low; c <= high; ++c) {
            log_free({"FAA0(", c, ") =", faa0(c)});
            log_free({"HAA0(", c, ") =", haa0(c)});
        }

    s.fz0 = s.hz0 = 1.0;
    double v0 = 0.0;
    bool converged = false;
    for (int iter = 1; iter <= it.maxloop && !converged; ++iter) {
        const double f_prev = s.fz0, h_prev = s.hz0;
        s.fz0 = s.hz0 = 0.0;
        if (!vol_mix(z, faa0.data(), haa0.data(), methsel[0])) return false;
        const double f = s.fz0, h = s.hz0;
        if (!finite_positive(f) || !finite_positive(h)) {
            report(Err::OutOfRange, NAME, "Shape factors give no positive mixture factors");
            return false;
        }
        s.t0 = t / f;
        s.p0 = h * p / f;
        if (trace(TRACE_DETAIL)) {
            log_fmt("(1x,'T0             =',f12.2)", {s.t0});
            log_fmt("(1x,'P0             =',f12.2)", {s.p0});
            log_fmt("(1x,'Phase          =',i10)", {phase});
        }
        if (trace(TRACE_WORKING)) {
            log_fmt("(1x,'MS_RefComp     =',i10)", {r});
            log_fmt("(1x,'MS_MethSel(2,(5+PHASE))=',i10)", {*corrpnts});
        }
        // The reference alone: the active range is narrowed to it for the evaluation.
        Vec1<double, 3> res0;
        res0(1) = std::numeric_limits<double>::quiet_NaN();
        qx_flag.low = qx_flag.high = r;
        const bool written = mb::property(mb::Prop::Zfac, s.t0, s.p0, r, phase,
                                          view1(res0.data(), 3), 0, 0, *corrpnts);
        qx_flag.low = low;
        qx_flag.high = high;
        s.zfac0 = res0(1);
        if (!written) return false;
        if (!finite_positive(s.zfac0)) {
            report(Err::OutOfRange, NAME, "No positive compressibility factor of the reference");
            return false;
        }
        v0 = R_GAS * s.zfac0 * s.t0 / s.p0;
        if (trace(TRACE_WORKING)) {
            log_free({"ZFAC0 =", s.zfac0});
            log_free({"V0    =", v0});
            log_free({"PHASE =", phase});
        }
        rs.tr0 = std::min(s.t0 / tc_r, TR_MAX);
        rs.vr0 = std::min(std::max(v0 / vc0, VR_MIN), VR_MAX);

        for (int c = low; c <= high; ++c) {
            if (z(c) < 0.0) continue;
            const double x = v0 * haa0(c) / vc(c);
            rs.dvr(c, c) = 100.0 * (0.5 - x) * (x - 2.0);
            rs.tr(c, c) = std::min(s.t0 * faa0(c) / g.gd_tc(c), TR_MAX);
            rs.vr(c, c) = std::min(std::max(x, VR_MIN), VR_MAX);
            if (trace(TRACE_WORKING)) {
                log_fmt("(' TR(',I2,',',I2,') =',F15.8)", {c, c, rs.tr(c, c)});
                log_fmt("(' VR(',I2,',',I2,') =',F15.8)", {c, c, rs.vr(c, c)});
                log_fmt("(' GD_acf(',I2,') =',F15.8)", {c, g.gd_acf(c)});
                log_fmt("(' GD_acf(',I2,') =',F15.8)", {r, w_r});
                log_fmt("(' GD_Zc(',I2,')  =',F15.8)", {c, g.gd_zc(c)});
                log_fmt("(' GD_Zc(',I2,')  =',F15.8)", {r, zc_r});
            }
            fh.teta(c, c) = theta_of(rs.tr(c, c), rs.vr(c, c), g.gd_acf(c), w_r);
            fh.fi(c, c) = phi_of(rs.tr(c, c), rs.vr(c, c), g.gd_acf(c), w_r, g.gd_zc(c), zc_r);
            if (trace(TRACE_WORKING)) {
                log_fmt("(' TETA(',I2,',',I2,') =',F15.8)", {c, c, fh.teta(c, c)});
                log_fmt("(' FI(',I2,',',I2,')   =',F15.8)", {c, c, fh.fi(c, c)});
            }
            faa0(c) = fh.teta(c, c) * g.gd_tc(c) / tc_r;
            haa0(c) = fh.fi(c, c) * vc(c) / vc0;
            if (trace(TRACE_WORKING)) {
                log_fmt("(' FAA0 og HAA0 inne i \"CS_Vol\"',                                 "
                        "' rutina')",
                        {});
                log_fmt("(' FAA0(',I2,') =',F15.10)", {c, faa0(c)});
                log_fmt("(' HAA0(',I2,') =',F15.10)", {c, haa0(c)});
            }
        }
        converged = std::fabs(f / f_prev - 1.0) <= it.eps && std::fabs(h / h_prev - 1.0) <= it.eps;
    }
    v = s.hz0 * v0;
    if (!converged) {
        const auto line = fort::free_format({"NO CONVERGENCE IN CS_Vol IN ZFAC-CALC IN CSP"});
        constexpr std::string_view STATE = "(10X,A,E12.5,A,E12.5)";
        io::write_line(UNIT_SCREEN, line);
        io::write_fmt(UNIT_SCREEN, STATE, {"TEMPERATURE = ", t, " PRESSURE = ", p});
        io::write_line(UNIT_LOG, line);
        io::write_fmt(UNIT_LOG, STATE, {"TEMPERATURE = ", t, " PRESSURE = ", p});
        char msg[64];
        std::snprintf(msg, sizeof msg, "No convergence of the conformal state in %d passes",
                      it.maxloop);
        report(Err::NoConvergence, NAME, msg);
    }
    return true;
}

// ---- Derivatives of the shape-factor correlations ----------------------------------------

struct ShapeDeriv {
    double dthdt, dphdt, dthdv, dphdv;
};

// Partial derivatives of theta and phi at (tr, vr) for acentric factor w and critical
// compressibility zc (component or pair values), against the reference's w_r and zc_r.
ShapeDeriv correlation_derivatives(double tr, double vr, double w, double zc, double w_r,
                                   double zc_r) {
    const double dw = w - w_r, zr = zc_r / zc;
    return {dw * (a(2) - (vr - 0.5) * a(4) / tr) / tr,
            b(3) * dw * ((b(4) + vr) / tr) * zr,
            dw * (a(3) + a(4) / tr),
            (b(1) + b(3) * std::log(tr)) * dw * zr};
}

// Damping of the volume derivatives where the reduced volume sits on (or was held at) a
// bound of its range: d = the range indicator, raised to -100 and stored back when lower;
// both derivatives times 1/(1 - 2d + d^2 + d^4 + d^8), and below 1e-10 in magnitude 0.
void damp(ShapeDeriv& d, double vr, double& dvr, int i, int j, bool traced) {
    if (vr > VR_MIN && vr < VR_MAX) return;
    if (traced && trace(TRACE_WORKING)) log_fmt("(1X,'DVR(',I2,',',I2,') =',F16.8)", {i, j, dvr});
    if (dvr < DVR_FLOOR) dvr = DVR_FLOOR;
    const double x = dvr, x2 = x * x, x4 = x2 * x2;
    const double factor = 1.0 / (1.0 - 2.0 * x + x2 + x4 + x4 * x4);
    d.dthdv *= factor;
    d.dphdv *= factor;
    if (std::fabs(d.dthdv) < TINY_DERIV) d.dthdv = 0.0;
    if (std::fabs(d.dphdv) < TINY_DERIV) d.dphdv = 0.0;
}

void store(const ShapeDeriv& d, int i, int j) {
    QxDshape& ds = qx_dshape;
    ds.dthdt(i, j) = d.dthdt;
    ds.dphdt(i, j) = d.dphdt;
    ds.dthdv(i, j) = d.dthdv;
    ds.dphdv(i, j) = d.dphdv;
    if (trace(TRACE_WORKING)) {
        log_fmt("(1x,'DTHDT(',I2,',',I2,') =',F15.10)", {i, j, d.dthdt});
        log_fmt("(1x,'DPHDT(',I2,',',I2,') =',F15.10)", {i, j, d.dphdt});
        log_fmt("(1x,'DTHDV(',I2,',',I2,') =',F15.10)", {i, j, d.dthdv});
        log_fmt("(1x,'DPHDV(',I2,',',I2,') =',F15.10)", {i, j, d.dphdv});
    }
}

// Component derivatives into the diagonal of qx_dshape, at the reduced state the latest
// volume evaluation left, for every component of the active range.
void dshfas() {
    const int r = qx_ms.ms_refcomp;
    const double w_r = g.gd_acf(r), zc_r = g.gd_zc(r);
    QxReduseed& rs = qx_reduseed;
    for (int c = qx_flag.low; c <= qx_flag.high; ++c) {
        const double tr = rs.tr(c, c), vr = rs.vr(c, c);
        if (trace(TRACE_WORKING)) {
            log_fmt("(1X,'INNE I CS_DSHFAS')", {});
            log_fmt("(1X,'GD_acf(',I2,') =',F10.6)", {c, g.gd_acf(c)});
            log_fmt("(1X,'GD_acf(MS_RefComp)=',F10.6)", {w_r});
            log_fmt("(1X,'TR(',I2,',',I2,') =',F10.6)", {c, c, tr});
            log_fmt("(1X,'VR(',I2,',',I2,') =',F10.6)", {c, c, vr});
        }
        ShapeDeriv d = correlation_derivatives(tr, vr, g.gd_acf(c), g.gd_zc(c), w_r, zc_r);
        if (trace(TRACE_WORKING)) log_fmt("(1X,'DTHV forste=',F10.6)", {d.dthdv});
        damp(d, vr, rs.dvr(c, c), c, c, true);
        store(d, c, c);
    }
}

// Pair parameters and the previous pass of each pair's shape-factor iteration; kept
// between calls, set afresh for every pair.
Mat1<double, MAXNC, MAXNC> zcab, wab, tetas, fis;
Mat1<int, MAXNC, MAXNC> nit;

// Self-consistent pair shape factors theta_ab, phi_ab at the conformal state (pair Zc and
// acentric factor the means of the two components), and their derivatives, for every pair
// a < b of the active range. False (error type 4) when a pair does not settle in 100
// passes; its last values stand and the other pairs are still done.
bool dshfam() {
    constexpr std::string_view NAME = "CS_Dshfam";
    const int low = qx_flag.low, high = qx_flag.high;
    const int r = qx_ms.ms_refcomp;
    const QxBasic& s = qx_basic;
    QxFh& fh = qx_fh;
    QxReduseed& rs = qx_reduseed;
    const double v0 = R_GAS * s.zfac0 * s.t0 / s.p0;
    const double vc0 = vc_of(r), tc_r = g.gd_tc(r), w_r = g.gd_acf(r), zc_r = g.gd_zc(r);
    for (int ia = low; ia < high; ++ia)
        for (int ib = ia + 1; ib <= high; ++ib) {
            zcab(ia, ib) = (g.gd_zc(ia) + g.gd_zc(ib)) / 2.0;
            wab(ia, ib) = (g.gd_acf(ia) + g.gd_acf(ib)) / 2.0;
            fh.teta(ia, ib) = (fh.teta(ia, ia) + fh.teta(ib, ib)) / 2.0;
            fh.fi(ia, ib) = (fh.fi(ia, ia) + fh.fi(ib, ib)) / 2.0;
            if (trace(TRACE_WORKING)) {
                log_fmt("(1X,'ZCAB(',I2,',',I2,')=',F12.8)", {ia, ib, zcab(ia, ib)});
                log_fmt("(1X,'WAB(',I2,',',I2,') =',F12.8)", {ia, ib, wab(ia, ib)});
                log_fmt("(1X,'TETA(',I2,',',I2,')=',F12.8)", {ia, ib, fh.teta(ia, ib)});
                log_fmt("(1X,'FI(',I2,',',I2,')  =',F12.8)", {ia, ib, fh.fi(ia, ib)});
            }
        }
    bool settled_all = true;
    for (int ia = low; ia < high; ++ia)
        for (int ib = ia + 1; ib <= high; ++ib) {
            nit(ia, ib) = 0;
            bool settled = false;
            while (!settled && nit(ia, ib) < MAXPAIR) {
                tetas(ia, ib) = fh.teta(ia, ib);
                fis(ia, ib) = fh.fi(ia, ib);
                rs.tr(ia, ib) = fh.teta(ia, ib) * s.t0 / tc_r;
                const double x = fh.fi(ia, ib) * v0 / vc0;
                rs.dvr(ia, ib) = 100.0 * (0.5 - x) * (x - 2.0);
                rs.vr(ia, ib) = std::min(std::max(x, VR_MIN), VR_MAX);
                fh.teta(ia, ib) = theta_of(rs.tr(ia, ib), rs.vr(ia, ib), wab(ia, ib), w_r);
                fh.fi(ia, ib) = phi_of(rs.tr(ia, ib), rs.vr(ia, ib), wab(ia, ib), w_r,
                                       zcab(ia, ib), zc_r);
                ++nit(ia, ib);
                settled = std::fabs(1.0 - tetas(ia, ib) / fh.teta(ia, ib)) <= PAIR_EPS &&
                          std::fabs(1.0 - fis(ia, ib) / fh.fi(ia, ib)) <= PAIR_EPS;
            }
            if (!settled) settled_all = false;
            if (trace(TRACE_WORKING)) {
                log_fmt("(1X,'INNE I CS_DSHFAM')", {});
                log_fmt("(1X,'TETA(',I2,',',I2,')=',F12.8)", {ia, ib, fh.teta(ia, ib)});
                log_fmt("(1X,'FI(',I2,',',I2,')  =',F12.8)", {ia, ib, fh.fi(ia, ib)});
            }
            ShapeDeriv d = correlation_derivatives(rs.tr(ia, ib), rs.vr(ia, ib), wab(ia, ib),
                                                   zcab(ia, ib), w_r, zc_r);
            damp(d, rs.vr(ia, ib), rs.dvr(ia, ib), ia, ib, false);
            store(d, ia, ib);
            fh.fab0(ib, ia) = fh.fab0(ia, ib);
            fh.hab0(ib, ia) = fh.hab0(ia, ib);
        }
    if (!settled_all)
        report(Err::NoConvergence, NAME, "Pair shape factors not settled in 100 passes");
    return settled_all;
}

// Position of the last component of the active range whose mole fraction is exactly 1, or 0.
int pure_position(Comp z) {
    int pure = 0;
    for (int c = qx_flag.low; c <= qx_flag.high; ++c)
        if (z(c) == 1.0) pure = c;
    return pure;
}

// The sums of qx_sum over the components and pairs (b >= a) with positive mole fractions,
// the mixing's own set; for a composition with one component at mole fraction 1 the
// diagonal only.
void vdwsum(Comp z) {
    const int low = qx_flag.low, high = qx_flag.high;
    const int pure = pure_position(z);
    const QxFh& fh = qx_fh;
    const QxReduseed& rs = qx_reduseed;
    const QxDshape& ds = qx_dshape;
    QxSum& sm = qx_sum;
    sm.sumvp = sm.sumtt = sm.sumvpd = sm.sumttd = 0.0;
    for (int ia = low; ia <= high; ++ia) {
        if (!(z(ia) > 0.0)) continue;
        const int last = pure > 0 ? ia : high;
        for (int ib = ia; ib <= last; ++ib) {
            if (!(z(ib) > 0.0)) continue;
            const double tr = rs.tr(ia, ib), vr = rs.vr(ia, ib);
            const double th = fh.teta(ia, ib), ph = fh.fi(ia, ib);
            const double ttt = 1.0 - ds.dthdt(ia, ib) * (tr / th);
            const double ttv = ds.dthdv(ia, ib) * (tr / th);
            const double vpv = 1.0 - ds.dphdv(ia, ib) * (vr / ph);
            const double vpt = ds.dphdt(ia, ib) * (vr / ph);
            const double det = ttt * vpv - ttv * vpt;
            const double ttvd = ttv / det, tttd = ttt / det - 1.0, vpvd = vpv / det;
            const double vptd = (vpt / det) * (tr / vr);
            const double w = ib == ia ? 1.0 : 2.0;
            const double zab = w * z(ia) * z(ib) * fh.hab0(ia, ib);
            sm.sumvp += zab * vptd;
            sm.sumtt += zab * tttd;
            const double zabf = fh.fab0(ia, ib) * zab;
            sm.sumvpd += (vptd + vpvd - 1.0) * zabf;
            sm.sumttd += ((vr * ttvd) / tr + tttd) * zabf;
        }
    }
    const double f = qx_basic.fz0, h = qx_basic.hz0;
    sm.sumvp /= f;
    sm.sumtt /= h;
    sm.sumvpd /= f;
    sm.sumttd /= h;
    sm.deno = sm.sumvp * (sm.sumttd + f) - (sm.sumvpd + h) * (1.0 + sm.sumtt);
}

// dh/dT and df/dT (1/K) of the mixture at temperature t, from the state of the latest
// volume evaluation. False (error type 3) when they come out non-finite; both 0 then.
bool dhfdt(Comp z, double t, double& dhdt, double& dfdt) {
    constexpr std::string_view NAME = "CS_Dhfdt";
    dhdt = dfdt = 0.0;
    dshfam();
    dshfas();
    const int r = qx_ms.ms_refcomp;
    const int pure = pure_position(z);
    const QxBasic& s = qx_basic;
    if (pure > 0) {
        if (g.gd_tc(pure) == g.gd_tc(r)) return true;
        dfdt = qx_dshape.dthdt(pure, pure) / g.gd_tc(r);
        dhdt = qx_reduseed.tr(pure, pure) * qx_fh.hab0(pure, pure) *
               qx_dshape.dphdt(pure, pure) / (t * qx_fh.fi(pure, pure));
    } else {
        vdwsum(z);
        const QxSum& sm = qx_sum;
        const double f = s.fz0, h = s.hz0;
        const double e = sm.deno * t / f;
        dfdt = (sm.sumvp * (sm.sumttd + f) - sm.sumvpd * (1.0 + sm.sumtt)) / e;
        dhdt = -h * sm.sumvp / e;
    }
    if (std::isfinite(dfdt) && std::isfinite(dhdt)) return true;
    dhdt = dfdt = 0.0;
    report(Err::OutOfRange, NAME, "No finite temperature derivative of the factors");
    return false;
}

// ---- Property values ---------------------------------------------------------------------------

// Compressibility factor p v/(R t) of the mixture.
bool zfac_at(double t, double p, Comp z, int phase, const int* methsel, Iteration it,
             double& zf) {
    cs_init();
    if (trace(TRACE_DETAIL)) log_free({"Inne i \"CS_Zfac\" rutina"});
    double v = 0.0;
    if (!vol(t, p, z, phase, methsel, &v, v, it)) return false;
    zf = p * v / (R_GAS * t);
    return true;
}

// Residual enthalpy (J/kmol) of the mixture; the MixMaster row of the interaction factors
// is the caller's methsel(1), the reference's enthalpy correlation entry 2 of MethSel
// column phase+1.
bool hres_at(double t, double p, Comp z, int phase, const int* methsel, Iteration it,
             double& hres) {
    constexpr std::string_view NAME = "CS_Enthalpy";
    if (trace(TRACE_DETAIL)) log_fmt("(1X,'Inne i \"CS_Enthalpy\" subroutina')", {});
    double zf = 0.0;
    if (!zfac_at(t, p, z, phase, methsel, it, zf)) return false;
    double dhdt = 0.0, dfdt = 0.0;
    if (!dhfdt(z, t, dhdt, dfdt)) return false;

    const int r = qx_ms.ms_refcomp;
    const int low = qx_flag.low, high = qx_flag.high;
    const QxBasic& s = qx_basic;
    qx_flag.low = qx_flag.high = r;
    if (trace(TRACE_WORKING))
        log_fmt("(1x,'MS_MethSel(1,(1+PHASE))=',i10)", {qx_ms.ms_methsel(1, phase + 1)});
    Vec1<double, 3> res0;
    res0(1) = std::numeric_limits<double>::quiet_NaN();
    const bool written = mb::property(mb::Prop::Enthalpy, s.t0, s.p0, r, phase,
                                      view1(res0.data(), 3), 0, 0, qx_ms.ms_methsel(2, phase + 1));
    const double h0 = res0(1);
    if (trace(TRACE_WORKING)) log_fmt("(1X,'EnthalpyMI(RefComp)=',F20.8)", {h0});
    qx_flag.low = low;
    qx_flag.high = high;
    if (!written) return false;
    if (!std::isfinite(h0)) {
        report(Err::OutOfRange, NAME, "No finite residual enthalpy of the reference");
        return false;
    }
    const double z0 = s.zfac0, f = s.fz0, h = s.hz0;
    const double u0 = h0 - R_GAS * s.t0 * (z0 - 1.0);
    hres = u0 * (f - t * dfdt) - R_GAS * t * (1.0 - z0) * (1.0 - t * dhdt / h);
    if (trace(TRACE_WORKING)) {
        log_fmt("(1X,'H0   =',F16.4)", {h0});
        log_fmt("(1X,'U0   =',F16.4)", {u0});
        log_fmt("(1X,'T    =',F16.4)", {t});
        log_fmt("(1x,'Zfac =',F10.8)", {zf});
        log_fmt("(1x,'HZ0  =',F10.8)", {h});
        log_fmt("(1x,'FZ0  =',F10.8)", {f});
        log_fmt("(1X,'DHDT =',F15.10)", {dhdt});
        log_fmt("(1X,'DFDT =',F15.10)", {dfdt});
        log_fmt("(1X,'R    =',F15.10)", {R_GAS});
    }
    if (trace(TRACE_DETAIL)) log_fmt("(1X,'CS_Enthalpy:  HRES =',F16.4)", {hres});
    return true;
}

using Value = bool (*)(double, double, Comp, int, const int*, Iteration, double&);

// The value at (t, p) into res(1) and, on request, its central differences in t (res(2),
// constant p) and p (res(3), constant t), from neighbouring states iterated to the tight
// tolerance. The value at (t, p) is evaluated last, so the model's blocks hold that state
// afterwards. Nothing is written unless every evaluation succeeds. Composition terms are
// refused (error type 13).
void central(Value value, std::string_view rout, const double* t_, const double* p_,
             const double* z_, const int* phase_, double* res_, const int* nt_,
             const int* np_, const int* nz_, const int* methsel) {
    const double t = *t_, p = *p_;
    const int phase = *phase_;
    const Comp z = view1(z_, MAXNC);
    auto difference = [&](double dt, double dp, double& d) {
        double up = 0.0, down = 0.0;
        if (!value(t + dt, p + dp, z, phase, methsel, DIFFERENCE_ITERATION, up) ||
            !value(t - dt, p - dp, z, phase, methsel, DIFFERENCE_ITERATION, down))
            return false;
        d = (up - down) / (2.0 * (dt + dp));
        return true;
    };
    double dt_val = 0.0, dp_val = 0.0;
    if (*nt_ > 0 && !difference(STEP_T * t, 0.0, dt_val)) return;
    if (*np_ > 0 && !difference(0.0, STEP_P * p, dp_val)) return;
    double centre = 0.0;
    if (!value(t, p, z, phase, methsel, VALUE_ITERATION, centre)) return;
    View1<double> res = view1(res_, NRES);
    res(1) = centre;
    if (*nt_ > 0) res(2) = dt_val;
    if (*np_ > 0) res(3) = dp_val;
    if (*nz_ > 0)
        report(Err::NotImplemented, rout, "No composition derivatives in the CSP-equation");
}

// An entry without a model: its line on standard output and error type 13.
void no_model(std::string_view line_fmt, std::string_view rout, std::string_view msg) {
    io::write_fmt(UNIT_SCREEN, line_fmt, {});
    report(Err::NotImplemented, rout, msg);
}

}  // namespace

// Energy shape factor theta(Tr, Vr) of a component (or pair) of acentric factor wn against
// the reference's wref. Tr = 1, Vr = 0.5 gives 1 + (wn - wref) a1.
double theta_of(double trn, double vrn, double wn, double wref) {
    return 1.0 + (wn - wref) * (a(1) + a(2) * std::log(trn) + (vrn - 0.5) * (a(3) + a(4) / trn));
}

// Size shape factor phi(Tr, Vr) of a component (or pair) of acentric factor wn and critical
// compressibility zcn against the reference's wref, zcref.
double phi_of(double trn, double vrn, double wn, double wref, double zcn, double zcref) {
    return (zcref / zcn) *
           (1.0 + (wn - wref) * (b(1) * (vrn + b(2)) + b(3) * (vrn + b(4)) * std::log(trn)));
}

}  // namespace cs
}  // namespace qx

extern "C" {

// Energy shape factor: 1 + (wn - wref) [a1 + a2 ln trn + (vrn - 0.5)(a3 + a4/trn)], trn the
// reduced temperature, vrn the reduced volume, wn and wref the acentric factors of the
// component (or pair) and of the reference.
double theta(const double* trn, const double* vrn, const double* wn, const double* wref) {
    return qx::cs::theta_of(*trn, *vrn, *wn, *wref);
}

// Size shape factor: (zcref/zcn) [1 + (wn - wref)(b1 (vrn + b2) + b3 (vrn + b4) ln trn)],
// zcn and zcref the critical compressibility factors of the component and the reference.
double phi(const double* trn, const double* vrn, const double* wn, const double* wref,
           const double* zcn, const double* zcref) {
    return qx::cs::phi_of(*trn, *vrn, *wn, *wref, *zcn, *zcref);
}

// One-fluid mixing of the component factors faa0 (energy) and haa0 (size), 75 each, for
// the composition z over the active range: adds into fz0 and hz0 of qx_basic (the caller
// sets both to 0) and ends with fz0 = fz0/hz0; pair factors into fab0, hab0 (a <= b). The
// interaction factors are the MixData slice of MixMaster row methsel(1). Errors: type 1 for
// a row that is not loaded, an active range outside the mixture, or no positive mole
// fraction (fz0 is then not divided).
void cs_vol_mix(const double* z, const double* faa0, const double* haa0, const int* methsel) {
    using namespace qx;
    constexpr std::string_view NAME = "CS_Vol_Mix";
    if (!cs::row_ok(NAME, methsel[0])) return;
    if (qx_flag.low < 1 || qx_flag.high > gd_gendat.gd_nc || gd_gendat.gd_nc > MAXNC) {
        report(Err::IllegalParameter, NAME, "Active component range outside the mixture");
        return;
    }
    cs::vol_mix(view1(z, MAXNC), faa0, haa0, methsel[0]);
}

// Molar volume v (m3/kmol, out) of the mixture z (75 mole fractions) at t (K), p (Pa) for
// phase 1 (liquid) or 2 (vapour); methsel(1) names the MixMaster row of the interaction
// factors; the reference component's correlation is entry 2 of MethSel column phase+5.
// Leaves the conformal state in qx_basic, qx_fh, qx_reduseed. Errors: as csp.cpp's header
// says; v is not written when the evaluation is refused. The reference component alone
// gives v = R Z0(t, p) t/p.
void cs_vol(double* v, const double* t, const double* p, const double* z, const int* phase,
            const int* methsel) {
    double out = 0.0;
    if (qx::cs::vol(*t, *p, qx::view1(z, qx::MAXNC), *phase, methsel, v, out)) *v = out;
}

// Derivatives of the component shape factors with respect to reduced temperature and
// volume into the diagonal of qx_dshape, at the state of the latest cs_vol.
void cs_dshfas(void) {
    using namespace qx;
    if (!cs::components_ok("CS_Dshfas")) return;
    cs::dshfas();
}

// Self-consistent pair shape factors and their derivatives (upper triangle of qx_fh,
// qx_reduseed, qx_dshape) at the conformal state of the latest cs_vol. Error type 4 when a
// pair does not settle in 100 passes.
void cs_dshfam(void) {
    using namespace qx;
    if (!cs::components_ok("CS_Dshfam") || !cs::conformal_state_ok("CS_Dshfam")) return;
    cs::dshfam();
}

// The sums of qx_sum for the composition z from the shape-factor derivatives.
void cs_vdwsum(const double* z) {
    using namespace qx;
    if (!cs::components_ok("CS_Vdwsum") || !cs::conformal_state_ok("CS_Vdwsum")) return;
    cs::vdwsum(view1(z, MAXNC));
}

// dh/dT and df/dT (1/K, out) of the mixture factors at temperature t (K) for the
// composition z, from the state of the latest cs_vol at the same t, p and z. Both 0 for
// the reference component alone.
void cs_dhfdt(const double* z, const double* t, double* dhdt, double* dfdt) {
    using namespace qx;
    if (!cs::components_ok("CS_Dhfdt") || !cs::conformal_state_ok("CS_Dhfdt")) return;
    double dh = 0.0, df = 0.0;
    cs::dhfdt(view1(z, MAXNC), *t, dh, df);
    *dhdt = dh;
    *dfdt = df;
}

// Set-up of the model for a compressibility evaluation; there is nothing to set up.
void cs_init(void) {}

// Mixing step of the model at t, p, z; the mixing is part of every volume evaluation, so
// there is nothing to do.
void cs_mix(const double*, const double*, const double*) {}

// Compressibility factor of phase 1 (liquid) or 2 (vapour): res(1) = Z; with nt > 0
// res(2) = dZ/dT at constant p, with np > 0 res(3) = dZ/dp at constant T (central
// differences); composition terms (nz > 0) are refused with error type 13. methsel is
// MethSel column phase+5.
void cs_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    qx::cs::central(qx::cs::zfac_at, "CS_Zfac", t, p, z, phase, res, nt, np, nz, methsel);
}

// Residual enthalpy (J/kmol) of phase 1 or 2: res(1); with nt > 0 res(2) = residual
// isobaric heat capacity dH_res/dT (J/(kmol K)), with np > 0 res(3) = dH_res/dp
// (m3/kmol), central differences of the mixture's value; nz > 0 refused with error type
// 13. methsel is MethSel column phase+1 (its row 1 names the interaction factors; the
// reference's enthalpy correlation is entry 2 of that column, its compressibility
// correlation entry 2 of column phase+5). The reference component alone gives its own
// residual enthalpy.
void cs_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz,
                 const int* methsel) {
    qx::cs::central(qx::cs::hres_at, "CS_Enthalpy", t, p, z, phase, res, nt, np, nz, methsel);
}

// Entries without a model in this method: each writes its line on standard output,
// reports error type 13 and returns without writing any output.
void cs_entropy(const double*, const double*, const double*, const int*, double*, const int*,
                const int*, const int*, const int*) {
    qx::cs::no_model("(1x,'Inne i CS_Entropy, det burde du ikke')", "CS_Entropy",
                     "No entropy in the CSP-equation");
}

void cs_gres(const double*, const double*, const double*, const int*, double*, const int*,
             const int*, const int*, const int*) {
    qx::cs::no_model("(1x,'Inne i CS_Gres, det burde du ikke')", "CS_Gres",
                     "No residual Gibbs energy in the CSP-equation");
}

void cs_kvalue(const double*, const double*, const double*, const double*, double*,
               const int*, const int*, const int*, const int*, const int*) {
    qx::cs::no_model("(1x,'Inne i CS_Kvalue, det burde du ikke')", "CS_Kvalue",
                     "No K-values in the CSP-equation");
}

void cs_pseudo(const double*, double*, double*, double*, double*, double*, const int*) {
    qx::cs::no_model("(1x,'Inne i CS_Pseudo, det burde du ikke')", "CS_Pseudo",
                     "No pseudo-critical constants in the CSP-equation");
}

}  // extern "C"
