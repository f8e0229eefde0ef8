// single.cpp - the property front end: dispatch of each property request to the model
// selected for its property number, and the single-phase values built on it.
//
// Every thermodynamic request takes the MethSel column of its property number, reads the
// method number of the MixMaster row in the column's entry 1 and calls that family's model
// routine; the front end then finishes the result: it adds the ideal-gas mixture part to
// enthalpy, entropy and internal energy, applies the Peneloux volume shift to the cubic
// compressibility factor and the drawn perturbation to the K-values. The single-phase
// values turn Z, H and S with their derivatives into density, heat capacities,
// compressibility coefficients and the speed of sound by the usual identities:
//   rho = p/(R Z T);  v_T = R (Z + T Z_T)/p;  v_p = R T (p Z_p - Z)/p^2;
//   cv = cp + T v_T^2/v_p;  c^2 = (v^2/M) S_T/(S_p v_T - v_p S_T).
// R = 8314.3 J/(kmol K) throughout. Units: K, Pa, kmol, J/kmol, J/(kmol K), m3/kmol.
//
// Error count: qx_density, qx_ddensity, qx_zfac, qx_enthalpy, qx_entropy, qx_cp, qx_cv,
// qx_fug, qx_act, qx_comprcoeff and qx_speedofsound clear it on entry, so that a caller reads
// the outcome of exactly this request; every other routine here leaves it (the dispatch
// routines, qx_specvolume, qx_intenergy, qx_molew, qx_norm, qx_singlefug, qx_cubicdelta).
// A single-phase value of a stand-in in root-selection mode 1 is reported (error type 8,
// the value still returned; see "Stand-ins" below).
//
// The dispatch tables (method number -> model entry) are in dispatch.cpp.
//
// Routines (file order): kernels volume_shift, dzfac,
// dthermal (enthalpy and entropy), gres, dfug, kvl, pseudo, press, dintenergy, the
// stand-in reports (clear_extremal_flag, note_stand_in, report_stand_in), zstate,
// density, ddensity, cv, comprcoeff, speedofsound, fug, act, the cubic-only tests
// (liquid_cubic, singlefug, cubicdelta), molew, norm; exported
// qx_dzfac, qx_denthalpy, qx_dentropy, qx_gres, qx_dfug, qx_kvl, qx_pseudo, qx_press,
// qx_dintenergy, setmethodzfac, qx_zfac, qx_density, qx_ddensity, qx_specvolume,
// qx_intenergy, qx_enthalpy, qx_entropy, qx_cp, qx_cv, qx_comprcoeff, qx_speedofsound,
// qx_fug, qx_act, qx_molew, qx_norm, qx_singlefug, qx_cubicdelta; then the transport and
// surface-tension routines (transport_result_trace,
// transport_value; exported qx_dynvisc, qx_thermcond, qx_surftens).
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "corrstates/spung.h"
#include "cubic/cubicext_inc.h"
#include "frame/constants.h"
#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/tolerance_inc.h"
#include "frame/vec1.h"
#include "front/dispatch.h"
#include "qxlib.h"

namespace qx {
namespace {

// ---- Property numbers and result views -----------------------------------------------------

constexpr int PROP_EQUILIBRIUM = 1;  // K-values, residual Gibbs energy, pseudo-critical, p(v)
constexpr int PROP_LIQ_ENTHALPY = 2; // also the liquid's fugacity and internal energy

// A value slot that no routine has written yet.
constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

using Comp = View1<const double>;   // composition vector, 75 reals
using Res = View1<double>;          // result array, 78 reals

Comp comp(const double* z) { return view1(z, MAXNC); }
Res result(double* r) { return view1(r, NRES); }

// ---- Shared steps ------------------------------------------------------------------------

bool legal_phase(int phase) { return phase == 1 || phase == 2; }

// The inputs of a request at given temperature and molar volume: a mixture loaded, t of a
// state, v finite and above 0 (m3/kmol), z a composition.
bool volume_state_ok(std::string_view rout, double t, double v, const double* z) {
    if (!mixture_loaded(rout) || !temperature_ok(rout, t)) return false;
    if (!(std::isfinite(v) && v > 0.0)) {
        report(Err::IllegalParameter, rout, "Volume must be finite and above 0 m3/kmol");
        return false;
    }
    return composition_ok(rout, "z", z);
}

// Report a method without a model for the routine (error type 10).
void no_model(std::string_view rout, std::string_view text) { report(Err::Fatal, rout, text); }

constexpr std::string_view PHASE_TEXT = "Parameter \"phase\" have illegal value";
constexpr std::string_view HSET_TEXT = "Flag \"MS_HSet\" have illegal value, called \"QX_init\"?";
constexpr std::string_view KSET_TEXT = "Flag \"MS_KSet\" have illegal value, Called \"QX_init\"?";

// Add an ideal-gas part to the requested blocks of a result array.
void add_ideal(Res res, const Vec1<double, NRES>& ideal, int nt, int np, int nz) {
    res(1) += ideal(1);
    if (nt > 0) res(2) += ideal(2);
    if (np > 0) res(3) += ideal(3);
    if (nz > 0)
        for (int i = qx_flag.low; i <= qx_flag.high; ++i) res(3 + i) += ideal(3 + i);
}

void log_active_fractions(std::string_view fmt, Comp z) {
    std::vector<fort::Arg> v;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) v.emplace_back(z(i));
    log_fmt(fmt, v);
}

// ---- Derivative level ---------------------------------------------------------------------

// Peneloux volume shift of a cubic Z: the molar volume moves by -vol, vol = sum z_i c_i over
// all loaded components, so Z' = Z - p vol/(R T). The derivative blocks follow the shifted
// Z: dZ'/dT = dZ/dT + p vol/(R T^2), dZ'/dp = dZ/dp - vol/(R T), and the composition term
// of component i moves by -p (c_i - vol)/(R T).
void volume_shift(double t, double p, Comp z, Res res, int nt, int np, int nz) {
    const auto& g = gd_gendat;
    double vol = 0.0;
    for (int i = 1; i <= g.gd_nc; ++i) vol += z(i) * g.gd_volsubstr(i);
    const double rt = R_GAS * t;
    res(1) -= p * vol / rt;
    if (nt > 0) res(2) += p * vol / (rt * t);
    if (np > 0) res(3) -= vol / rt;
    if (nz > 0)
        for (int i = qx_flag.low; i <= qx_flag.high; ++i)
            res(3 + i) -= p * (g.gd_volsubstr(i) - vol) / rt;
}

void dzfac(const double* t, const double* p, const double* z, const int* phase, double* r,
           const int* nt, const int* np, const int* nz) {
    constexpr std::string_view NAME = "QX_DZfac";
    const int ph = *phase;
    if (trace(TRACE_DETAIL)) {
        log_fmt("(1X,'\"QX_DZfac\"',' called with phase',I3)", {ph});
        log_active_fractions("(1X,'Z(i) = ',10E12.4)", comp(z));
    }
    if (!legal_phase(ph)) {
        report(Err::IllegalParameter, NAME, PHASE_TEXT);
        return;
    }
    if (!single_phase_ok(NAME, *t, *p, z)) return;
    const int k = ph + 5;
    const int m = method_of(k);
    const StdModel model = zfac_model(m);
    if (model == nullptr) {
        no_model(NAME, "\"SetType\" have illegal value, called \"QX_init\"?");
        return;
    }
    model(t, p, z, phase, r, nt, np, nz, column(k));
    if ((m == 1 || m == 2 || m == 22) && qx_genexthypo.zramode > 1)
        volume_shift(*t, *p, comp(z), result(r), *nt, *np, *nz);
    if (qx_flag.nerr > 0) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"XX_Zfac\" failed");
        const int opt = 0;
        const double spec = 0.0;
        qx_errparprint(&opt, t, p, z, phase, &spec);
        return;
    }
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,'\"QX_DZfac\"',' for phase ',I3,' Zfac = ',F10.7/)", {ph, r[0]});
}

// Enthalpy or entropy: residual part of the phase's model plus the ideal-gas mixture part.
enum class Thermal { Enthalpy, Entropy };

void dthermal(Thermal what, const double* t, const double* p, const double* z,
              const int* phase, double* r, const int* nt, const int* np, const int* nz) {
    const bool h = what == Thermal::Enthalpy;
    const std::string_view name = h ? "QX_Denthalpy" : "QX_Dentropy";
    const int ph = *phase;
    if (!legal_phase(ph)) {
        report(Err::IllegalParameter, name, PHASE_TEXT);
        return;
    }
    if (!single_phase_ok(name, *t, *p, z)) return;
    const int k = h ? ph + 1 : ph + 3;
    const int m = method_of(k);
    const StdModel model = h ? enthalpy_model(m) : entropy_model(m);
    if (model == nullptr) {
        no_model(name, HSET_TEXT);
        return;
    }
    model(t, p, z, phase, r, nt, np, nz, column(k));
    Res res = result(r);
    const double residual = res(1);
    Vec1<double, NRES> ideal{};
    keeping_errors([&] {
        if (h) qx_hidmix(t, p, z, ideal.data(), nt, np, nz);
        else qx_sidmix(t, p, z, ideal.data(), nt, np, nz);
    });
    add_ideal(res, ideal, *nt, *np, *nz);
    if (h) {
        if (trace(TRACE_WORKING)) {
            log_fmt("(1X,'Hres = ',E20.10)", {residual});
            log_fmt("(1X,'Hid = ',E20.10)", {ideal(1)});
        }
        if (trace(TRACE_DETAIL))
            log_fmt("(1X,'QX_Denthalpy',' for phase ',I3,' Enthalpy = ',E15.5,' J/kmole'/)",
                    {ph, res(1)});
    } else if (trace(TRACE_DETAIL)) {
        log_fmt("(1X,'\"QX_Dentropy\"',' for phase ',I3,' Entropy = ',F10.1,' J/kmoleK'/)",
                {ph, res(1)});
    }
}

void gres(const double* t, const double* p, const double* z, const int* phase, double* r,
          const int* nt, const int* np, const int* nz) {
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,'QX_Gres with T= ',F10.3,' p= ',F15.3,' and phase: ',I5)",
                {*t, *p, *phase});
    if (!single_phase_ok("QX_Gres", *t, *p, z)) return;
    const int m = method_of(PROP_EQUILIBRIUM);
    const StdModel model = gres_model(m);
    if (model == nullptr) {
        no_model("QX_Gres", KSET_TEXT);
        return;
    }
    model(t, p, z, phase, r, nt, np, nz, column(PROP_EQUILIBRIUM));
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,'\"QX_Gres\"',' for phase ',I3,'\"Gres is ',F15.1,' J/kmole'/)",
                {*phase, r[0]});
}

// Fugacity coefficients of the phase from the phase's enthalpy method. The cubic route
// evaluates Z first and hands it to cb_fug, which reads the state that evaluation left.
void dfug(const double* t, const double* p, const double* z, const int* phase, double* r,
          const int* nt, const int* np, const int* nz) {
    constexpr std::string_view NAME = "QX_Dfug";
    const int ph = *phase;
    if (!legal_phase(ph)) {
        report(Err::IllegalParameter, NAME, PHASE_TEXT);
        return;
    }
    if (!single_phase_ok(NAME, *t, *p, z)) return;
    const int k = ph + 1;
    const int m = method_of(k);
    const int* col = column(k);
    const int zero = 0;
    auto cubic_route = [&] {
        Vec1<double, NRES> zf{};
        cb_zfac(t, p, z, phase, zf.data(), &zero, &zero, &zero, col);
        cb_fug(t, p, &zf(1), r, nt, np, nz);
    };
    switch (fug_route(m)) {
    case FugRoute::Cubic: cubic_route(); break;
    case FugRoute::Spung:
        // Its compressibility evaluation, the derivative block, then the coefficients.
        if (!sp::phase_fugacity(*t, *p, z, ph, r, *nt, *np, *nz, col)) return;
        break;
    case FugRoute::HuronVidal:
        if (qx_flag.gunder == GUNDER_OWN) {
            hv_fug(t, p, z, phase, r, nt, np, nz);
            break;
        }
        {
            // Other root-selection modes go to the cubic routines with the Huron-Vidal row,
            // whose method number the cubic mixing rule refuses (error type 10 from
            // "CB_mix"). The cubic state is then not this request's, so no fugacity is
            // formed from it.
            Vec1<double, NRES> zf{};
            cb_zfac(t, p, z, phase, zf.data(), &zero, &zero, &zero, col);
        }
        return;
    case FugRoute::LeeKesler: lk_fug(t, p, z, phase, r, nt, np, nz); break;
    case FugRoute::NoFugacityCsp:
        report(Err::Fatal, NAME, "Fugacity coefficient can not be calculated in the CSP-equation");
        return;
    case FugRoute::NoFugacityMbwr:
        report(Err::Fatal, NAME,
               "Fugacity coefficient can not be calculated in the MBWR-equation");
        return;
    case FugRoute::NoModel:
        no_model(NAME, "Flag \"MS_MethSel\" have illegal value, called \"QX_init\"?");
        return;
    }
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,'QX_Dfug',' for phase ',I3,' Fugacity coefficient = ',E15.5,' Pa'/)",
                {ph, r[0]});
}

void kvl(const double* t, const double* p, const double* x, const double* y, double* r,
         int* trivial, const int* nt, const int* np, const int* nx, const int* ny) {
    if (!single_phase_ok("QX_KVL", *t, *p, x) || !composition_ok("QX_KVL", "y", y)) return;
    const int m = method_of(PROP_EQUILIBRIUM);
    const KvlModel model = kvl_model(m);
    if (model == nullptr) {
        no_model("QX_KVL", "Flag \"MS_KSet\" have illegal value, called \"QX_init\"?");
        return;
    }
    model(t, p, x, y, r, nt, np, nx, ny, column(PROP_EQUILIBRIUM));
    const Comp xv = comp(x), yv = comp(y);
    View1<double> k = view1(r, NKVL);
    const int low = qx_flag.low, high = qx_flag.high;
    // The drawn perturbation (percent) of each K-value, not of its derivatives; a component
    // that makes up a whole phase keeps its model value.
    for (int i = low; i <= high; ++i)
        if (xv(i) != 1.0 && yv(i) != 1.0) k(i) *= 1.0 + dt_draw.dt_dk(i) / 100.0;
    if (low != high) {
        *trivial = 1;
        for (int i = low; i <= high; ++i)
            if (std::fabs(k(i) - 1.0) > qx_tolerance.tl_zeps) {
                *trivial = 0;
                break;
            }
    }
    if (trace(TRACE_DETAIL)) {
        log_fmt("(1X,'QX_KVL PERFORMED, K-VALUES')", {});
        std::vector<fort::Arg> v;
        for (int i = low; i <= high; ++i) v.emplace_back(k(i));
        log_fmt("(5X,5E10.3)", v);
        log_line("");
    }
}

void pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
            double* vpc) {
    if (!mixture_loaded("QX_Pseudo") || !composition_ok("QX_Pseudo", "z", z)) return;
    const int m = method_of(PROP_EQUILIBRIUM);
    const PseudoModel model = pseudo_model(m);
    if (model == nullptr) {
        no_model("QX_Pseudo", KSET_TEXT);
        return;
    }
    model(z, tpc, ppc, acfpc, zpc, vpc, column(PROP_EQUILIBRIUM));
}

void press(const double* x, const double* t, const double* v, double* p, double* dpdv,
           double* dpdt) {
    *p = 0.0;
    *dpdv = 0.0;
    *dpdt = 0.0;
    if (!volume_state_ok("QX_Pressure", *t, *v, x)) return;
    const int m = method_of(PROP_EQUILIBRIUM);
    switch (press_route(m)) {
    case PressRoute::Cubic: {
        // The mixture parameters at p = 0, then the pressure from them.
        const double p0 = 0.0;
        const int* col = column(PROP_EQUILIBRIUM);
        cb_mix(t, &p0, x, col);
        cb_p(t, v, p, dpdv, dpdt, col);
        return;
    }
    case PressRoute::Spung: {
        // The derivative block of the latest SPUNG state (at the pressure 0 in hand), then
        // the pressure at the volume, its reference evaluated as a vapour.
        const int* col = column(PROP_EQUILIBRIUM);
        const int vapour = 2;
        int nt = 1, np = 1, nz = 0;
        Vec1<double, NRES> wk{};
        sp_deriv(t, p, x, &vapour, col);
        sp::Pressure r;
        if (sp::pressure(*v, *t, *p, x, vapour, wk.data(), nt, np, nz, col, r)) {
            *p = r.p;
            *dpdv = r.dpdv;
            *dpdt = r.dpdt;
        }
        return;
    }
    case PressRoute::NoPressure:
        // The method gives no pressure at given volume: the outputs stay 0, and the caller
        // is told so rather than handed 0 Pa as a result.
        report(Err::NotImplemented, "QX_Pressure",
               "No pressure at given volume in the selected method");
        return;
    case PressRoute::NoModel: no_model("QX_Pressure", KSET_TEXT); return;
    }
}

// Internal energy at given temperature and molar volume: residual part of the liquid
// enthalpy method plus the ideal-gas part H_id - R T (dU_id/dT = cp_id - R; the ideal part
// does not depend on the volume).
void dintenergy(const double* t, const double* v, const double* z, double* r, const int* nt,
                const int* nv) {
    if (!volume_state_ok("QX_DintEnergy", *t, *v, z)) return;
    const int m = method_of(PROP_LIQ_ENTHALPY);
    View1<double> res = view1(r, 3);
    switch (uint_route(m)) {
    case UintRoute::Cubic: cb_intenergy(t, v, z, r, nt, nv, column(PROP_LIQ_ENTHALPY)); break;
    case UintRoute::IdealOnly:
        // No residual part: the result is the ideal-gas internal energy, never an addition
        // to what the caller's array held, and the caller is told that it is only that.
        res(1) = res(2) = res(3) = 0.0;
        report(Err::NotImplemented, "QX_DintEnergy",
               "No residual internal energy in the selected method, ideal gas only");
        break;
    case UintRoute::NoModel: no_model("QX_DintEnergy", HSET_TEXT); return;
    }
    Vec1<double, NRES> hid{};
    const double p0 = 0.0;
    const int zero = 0;
    keeping_errors([&] { qx_hidmix(t, &p0, z, hid.data(), nt, &zero, &zero); });
    res(1) += hid(1) - R_GAS * *t;
    if (*nt > 0) res(2) += hid(2) - R_GAS;
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,'\"QX_DintEnergy\"',' for volume ',E15.5,' Internal energy = ',E15.5,"
                "' J/kmole'/)",
                {*v, res(1)});
}

// ---- Single-phase values ------------------------------------------------------------------

// A result array whose slots no routine has written yet.
Vec1<double, NRES> unset_result() {
    Vec1<double, NRES> r;
    for (double& x : r.span()) x = UNSET;
    return r;
}

double written_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

// ---- Stand-ins ----------------------------------------------------------------------------
// In root-selection mode 1 each phase is asked for its own root. Where a model has none for
// the phase at the state it may hand back a stand-in (Lee-Kesler: the liquid at its bound
// volume, an interpolated vapour), and says so with the phase's extremal flag. The solvers
// call the derivative level and read that flag themselves (a point converged on a stand-in
// is a false solution); a single-phase value routine reports it, error type 8 (a value at
// an extremal point), after its value is formed, and still returns the value. In mode 2
// the caller asked for pseudo-roots, and a stand-in is what it gets: no report.

// Clears the phase's extremal flag before an evaluation, so that a flag left by an earlier
// evaluation (of another model) is never taken for this one's.
void clear_extremal_flag(int phase) {
    if (legal_phase(phase)) qx_flag.extrm(phase) = 0;
}

// Adds to *taken whether the latest evaluation of the phase, in mode 1, gave a stand-in.
void note_stand_in(int phase, bool* taken) {
    if (taken != nullptr && qx_flag.gunder == GUNDER_OWN && legal_phase(phase) &&
        qx_flag.extrm(phase) != 0)
        *taken = true;
}

void report_stand_in(std::string_view name, int phase, bool taken) {
    if (taken)
        report(Err::Extremal, name,
               phase == 1 ? "Stand-in value: no liquid root here"
                          : "Stand-in value: no vapour root here");
}

// Z (and, on request, dZ/dT and dZ/dp) of the phase from its compressibility method.
struct ZState {
    double z = UNSET, dzdt = UNSET, dzdp = UNSET;
    bool valid() const { return std::isfinite(z) && z > 0.0; }
    bool valid_derivatives() const { return valid() && std::isfinite(dzdt) && std::isfinite(dzdp); }
};

ZState zstate(const double* t, const double* p, const double* z, const int* phase, int nt_,
              int np_, bool* stand_in = nullptr) {
    Vec1<double, NRES> r;  // without composition terms only entries 1 to 3 are written
    r(1) = r(2) = r(3) = UNSET;
    const int zero = 0;
    clear_extremal_flag(*phase);
    dzfac(t, p, z, phase, r.data(), &nt_, &np_, &zero);
    note_stand_in(*phase, stand_in);
    return ZState{r(1), r(2), r(3)};
}

// Molar volume and its derivatives v_T = R (Z + T Z_T)/p, v_p = R T (p Z_p - Z)/p^2.
struct VolState {
    double v, vt, vp;
};
VolState volumes(double t, double p, const ZState& s) {
    return VolState{R_GAS * s.z * t / p, R_GAS * (s.z + t * s.dzdt) / p,
                    R_GAS * t * (p * s.dzdp - s.z) / (p * p)};
}

// Enthalpy or entropy with the requested switches (0, 0, 0 or 1, 1, 0) into a fresh array.
Vec1<double, NRES> thermal(Thermal what, const double* t, const double* p, const double* z,
                           const int* phase, int nt_, int np_, bool* stand_in = nullptr) {
    Vec1<double, NRES> r = unset_result();
    const int zero = 0;
    clear_extremal_flag(*phase);
    dthermal(what, t, p, z, phase, r.data(), &nt_, &np_, &zero);
    note_stand_in(*phase, stand_in);
    return r;
}

void entry_trace(std::string_view name, double t, double p, int phase, Comp z) {
    if (!trace(TRACE_LOADING)) return;
    log_fmt("(1X,'Enter \"',A,'\" with')", {name});
    log_fmt("(1X,'T',D15.5)", {t});
    log_fmt("(1X,'P',D15.5)", {p});
    log_fmt("(1X,'phase',I3)", {phase});
    log_active_fractions("(1X,'Z',5D15.5)", z);
}

double density(const double* t, const double* p, const double* z, const int* phase) {
    clear_errors();
    if (!single_phase_ok("QX_Density", *t, *p, z)) return 0.0;
    bool stand_in = false;
    const ZState s = zstate(t, p, z, phase, 0, 0, &stand_in);
    if (errors())
        report(latest_error_type(), "QX_Density", "Error during call to \"QX_Zfac\"");
    report_stand_in("QX_Density", *phase, stand_in);
    // A density only from a compressibility factor the model wrote.
    return s.valid() ? *p / (R_GAS * s.z * *t) : 0.0;
}

void ddensity(const double* t, const double* p, const double* z, const int* phase, double* r,
              const int* nt, const int* np, const int* nz) {
    clear_errors();
    Res res = result(r);
    res(1) = 0.0;  // so that a value the model did not write is never taken for Z
    if (!single_phase_ok("QX_Ddensity", *t, *p, z)) return;
    clear_extremal_flag(*phase);
    dzfac(t, p, z, phase, r, nt, np, nz);
    bool stand_in = false;
    note_stand_in(*phase, &stand_in);
    const int low = qx_flag.low, high = qx_flag.high;
    const double zf = res(1);
    if (errors() || !(std::isfinite(zf) && zf > 0.0)) {
        if (errors())
            report(latest_error_type(), "QX_Ddensity", "Error during call to \"QX_Zfac\"");
        res(1) = 0.0;
        if (*nt == 1) res(2) = 0.0;
        if (*np == 1) res(3) = 0.0;
        if (*nz == 1)
            for (int i = low; i <= high; ++i) res(3 + i) = 0.0;
        return;
    }
    // rho = p/(R T Z); each block converted only when its switch is exactly 1.
    const double rho = *p / (R_GAS * *t * zf);
    res(1) = rho;
    if (*nt == 1) res(2) = -rho * (1.0 / *t + res(2) / zf);
    if (*np == 1) res(3) = rho * (1.0 / *p - res(3) / zf);
    if (*nz == 1)
        for (int i = low; i <= high; ++i) res(3 + i) = -(rho / zf) * res(3 + i);
    report_stand_in("QX_Ddensity", *phase, stand_in);
}

double cv(const double* t, const double* p, const double* z, const int* phase) {
    clear_errors();
    const int ph = *phase;
    if (!legal_phase(ph)) {
        report(Err::IllegalParameter, "QX_Cv", "Illegal parameter \"phase\"");
        return 0.0;
    }
    if (!single_phase_ok("QX_Cv", *t, *p, z)) return 0.0;
    // Z and its derivatives from the phase's enthalpy method, with the correlation entries
    // of the compressibility column; only entry 1 of that column is borrowed.
    int& zentry = qx_ms.ms_methsel(1, ph + 5);
    const int saved = zentry;
    zentry = qx_ms.ms_methsel(1, ph + 1);
    qx_ms.methodzfac = zentry;
    bool stand_in = false;
    const ZState s = zstate(t, p, z, phase, 1, 1, &stand_in);
    qx_ms.methodzfac = 0;
    zentry = saved;
    const Vec1<double, NRES> h = thermal(Thermal::Enthalpy, t, p, z, phase, 1, 0, &stand_in);
    report_stand_in("QX_Cv", ph, stand_in);
    if (!s.valid_derivatives() || !std::isfinite(h(2))) return 0.0;
    const VolState v = volumes(*t, *p, s);
    if (v.vp == 0.0) return 0.0;
    return h(2) + *t * v.vt * v.vt / v.vp;
}

void comprcoeff(const double* t, const double* p, const double* z, const int* phase,
                double* kt, double* kp) {
    clear_errors();
    if (!legal_phase(*phase)) {
        report(Err::IllegalParameter, "QX_ComprCoeff", "Illegal parameter \"phase\"");
        return;
    }
    if (!single_phase_ok("QX_ComprCoeff", *t, *p, z)) return;
    bool stand_in = false;
    const ZState s = zstate(t, p, z, phase, 1, 1, &stand_in);
    if (errors() || !s.valid_derivatives()) {
        report(Err::BasicFailed, "QX_ComprCoef", "\"QX_Routine\" \"QX_DZfac\" failed");
        return;
    }
    const VolState v = volumes(*t, *p, s);
    *kt = v.vt / v.v;
    *kp = -v.vp / v.v;
    report_stand_in("QX_ComprCoeff", *phase, stand_in);
}

void speedofsound(const double* t, const double* p, const double* z, const int* phase,
                  double* c) {
    constexpr std::string_view NAME = "QX_SpeedOfSound";
    constexpr double C_MAX = 2000.0;  // m/s: the value given where the formula fails
    clear_errors();
    if (!legal_phase(*phase)) {
        report(Err::IllegalParameter, NAME, "Illegal parameter \"phase\"");
        return;
    }
    if (!single_phase_ok(NAME, *t, *p, z)) return;
    bool stand_in = false;
    const ZState s = zstate(t, p, z, phase, 1, 1, &stand_in);
    if (errors() || !s.valid_derivatives()) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_DZfac\" failed");
        return;
    }
    const VolState v = volumes(*t, *p, s);
    const Vec1<double, NRES> sr = thermal(Thermal::Entropy, t, p, z, phase, 1, 1, &stand_in);
    if (errors() || !std::isfinite(sr(2)) || !std::isfinite(sr(3))) {
        report(Err::BasicFailed, NAME, "\"QX_Routine\" \"QX_DEntropy\" failed");
        return;
    }
    const double st = sr(2), sp = sr(3);
    const double mw = qx_molew(z);
    const double den = sp * v.vt - v.vp * st;
    const double f = den != 0.0 ? st / den : 0.0;
    double cs = C_MAX;
    if (f > 0.0 && mw > 0.0) cs = std::min(C_MAX, v.v / std::sqrt(mw) * std::sqrt(f));
    *c = cs;
    report_stand_in(NAME, *phase, stand_in);
}

// Fugacity coefficients (values only) of the phase; the result array keeps what the model
// left. *stand_in (when given) learns whether they are a stand-in's; reported by qx_fug.
void fug(const double* t, const double* p, const double* z, const int* phase, double* f,
         bool* stand_in = nullptr) {
    clear_errors();
    if (!single_phase_ok("QX_Fug", *t, *p, z)) return;
    entry_trace("QX_Fug", *t, *p, *phase, comp(z));
    const int zero = 0;
    clear_extremal_flag(*phase);
    dfug(t, p, z, phase, f, &zero, &zero, &zero);
    note_stand_in(*phase, stand_in);
}

Vec1<double, NFUG> act_phi, act_phi0;  // fugacity arrays of the mixture and of one component

void act(const double* t, const double* p, const double* z, const int* phase, double* a) {
    clear_errors();
    if (!single_phase_ok("QX_Act", *t, *p, z)) return;
    entry_trace("QX_Act", *t, *p, *phase, comp(z));
    for (double& x : act_phi.span()) x = UNSET;
    bool stand_in = false;
    fug(t, p, z, phase, act_phi.data(), &stand_in);
    View1<double> out = view1(a, MAXNC);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
        Vec1<double, MAXNC> pure{};
        pure(i) = 1.0;
        for (double& x : act_phi0.span()) x = UNSET;
        fug(t, p, pure.data(), phase, act_phi0.data(), &stand_in);
        // No coefficient where the model gave no fugacity coefficients.
        const double phi = act_phi(i), phi0 = act_phi0(i);
        out(i) = std::isfinite(phi) && std::isfinite(phi0) && phi0 != 0.0 ? phi / phi0 : 0.0;
    }
    report_stand_in("QX_Act", *phase, stand_in);
}

// ---- Cubic-only tests ---------------------------------------------------------------------

// The cubic of the liquid enthalpy method at (t, p, z), Z^3 + P Z^2 + Q Z + R = 0, from the
// reduced parameters A, B of the mixing rule and the code's delta:
//   P = B delta - 1,  Q = A - (1 + delta) B - (1 + 2 delta) B^2,  R = delta (B^2 + B^3) - A B.
struct Cubic {
    double a, b, delta;
    double pp() const { return b * delta - 1.0; }
    double qq() const { return a - b * (1.0 + b) - 2.0 * delta * b * b - delta * b; }
    double rr() const { return (b * b * b + b * b) * delta - a * b; }
    // Discriminant D = 18PQR - 4P^3R + P^2Q^2 - 4Q^3 - 27R^2: above 0 three distinct real
    // roots, otherwise one real root (or a multiple root).
    double disc() const {
        const double P = pp(), Q = qq(), R = rr();
        return 18 * P * Q * R - 4 * P * P * P * R + P * P * Q * Q - 4 * Q * Q * Q - 27 * R * R;
    }
    // Exact partial derivatives of D with respect to A and B at fixed delta.
    void ddisc(double& dda, double& ddb) const {
        const double P = pp(), Q = qq(), R = rr();
        const double dDdP = 18 * Q * R - 12 * P * P * R + 2 * P * Q * Q;
        const double dDdQ = 18 * P * R + 2 * P * P * Q - 12 * Q * Q;
        const double dDdR = 18 * P * Q - 4 * P * P * P - 54 * R;
        const double dQdB = -(1.0 + delta) - 2.0 * (1.0 + 2.0 * delta) * b;
        const double dRdB = delta * (2.0 * b + 3.0 * b * b) - a;
        dda = dDdQ - b * dDdR;
        ddb = delta * dDdP + dQdB * dDdQ + dRdB * dDdR;
    }
};

// Mix the liquid enthalpy method's cubic parameters (property number 2). False when the
// column holds no cubic method: nothing selected (reported here) or a method the cubic
// mixing rule refuses (reported there).
bool liquid_cubic(const double* t, const double* p, const double* z, std::string_view name,
                  Cubic& c) {
    if (!single_phase_ok(name, *t, *p, z)) return false;
    const int row = qx_ms.ms_methsel(1, PROP_LIQ_ENTHALPY);
    if (row < 1 || row > qx_mm.mm_n || row > MAXMM) {
        report(Err::Fatal, name, HSET_TEXT);
        return false;
    }
    cb_mix(t, p, z, column(PROP_LIQ_ENTHALPY));
    const int cbno = qx_mm.mm_methno(row);
    if (cbno != 1 && cbno != 2 && cbno != 5) return false;
    c = Cubic{qx_cubicext.biga, qx_cubicext.bigb, qx_cubicext.delta(cbno)};
    return true;
}

bool singlefug(const double* t, const double* p, const double* z) {
    Cubic c{};
    const bool ok = liquid_cubic(t, p, z, "QX_SingleFug", c);
    qx_flag.extrm(1) = 0;
    return ok && c.disc() <= 0.0;
}

double cubicdelta(const double* t, const double* p, const double* z, double* dddt,
                  double* dddp) {
    Cubic c{};
    const bool ok = liquid_cubic(t, p, z, "QX_CubicDelta", c);
    qx_flag.extrm(1) = 0;
    if (!ok) {
        *dddt = 0.0;
        *dddp = 0.0;
        return 0.0;
    }
    // dA/dT = a_T p/(R T)^2 - 2A/T, dA/dp = A/p, dB/dT = -B/T, dB/dp = B/p.
    const double tt = *t, pv = *p;
    const double dadt = qx_cubicext.at * pv / (R_GAS * R_GAS * tt * tt) - 2.0 * c.a / tt;
    const double dadp = qx_cubicext.suma / (R_GAS * R_GAS * tt * tt);  // = A/p
    const double dbdt = -c.b / tt, dbdp = qx_cubicext.sumb / (R_GAS * tt);  // = B/p
    double dda = 0.0, ddb = 0.0;
    c.ddisc(dda, ddb);
    const double disc = c.disc(), ddt = dda * dadt + ddb * dbdt, ddp = dda * dadp + ddb * dbdp;
    if (!std::isfinite(disc) || !std::isfinite(ddt) || !std::isfinite(ddp)) {
        report(Err::OutOfRange, "QX_CubicDelta", "Discriminant of the cubic not finite");
        *dddt = 0.0;
        *dddp = 0.0;
        return 0.0;
    }
    *dddt = ddt;
    *dddp = ddp;
    return disc;
}

// Molar mass of the composition over the active range, kg/kmol; a composition that does
// not sum to one is listed in the log and reported, and its molar mass still returned.
double molew(const double* z_) {
    if (!mixture_loaded("QX_MoleW") || !composition_ok("QX_MoleW", "z", z_)) return 0.0;
    const Comp z = comp(z_);
    const auto& g = gd_gendat;
    double sum = 0.0, mw = 0.0;
    for (int j = qx_flag.low; j <= qx_flag.high; ++j) {
        sum += z(j);
        mw += z(j) * g.gd_mw(j);
    }
    if (std::fabs(sum - 1.0) > qx_tolerance.tl_xyeps) {
        for (int j = qx_flag.low; j <= qx_flag.high; ++j)
            log_fmt("(I2,' : ',A8,D15.5)", {j, g.gd_ident(j).sv(), z(j)});
        log_fmt("('Sum = ',D15.5)", {sum});
        report(Err::IllegalParameter, "QX_MoleW", "\"z\" does not sum to one");
    }
    return mw;
}

// Normalise z over the active range; a composition summing to zero cannot be normalised
// and is left as it is (error type 1).
void norm(double* z_) {
    if (!mixture_loaded("QX_Norm") || !composition_ok("QX_Norm", "z", z_)) return;
    View1<double> z = view1(z_, MAXNC);
    double sum = 0.0;
    for (int j = qx_flag.low; j <= qx_flag.high; ++j) sum += z(j);
    if (sum == 0.0 || !std::isfinite(sum)) {
        report(Err::IllegalParameter, "QX_Norm", "\"z\" sums to zero, can not be normalised");
        return;
    }
    for (int j = qx_flag.low; j <= qx_flag.high; ++j) z(j) /= sum;
}

}  // namespace
}  // namespace qx

extern "C" {

// ---- Derivative level: one property request, dispatched by its MethSel column ----------
// None of these clears the error count.

// Compressibility factor of the phase (1 liquid, 2 vapour) from the method of property
// number phase+5: res(1) Z, res(2) dZ/dT (nt > 0), res(3) dZ/dp (np > 0), res(3+i) dZ/dn_i
// (nz > 0). Errors: 1 illegal phase; 10 no model; 12 an error in the count after the model.
void qx_dzfac(const double* t, const double* p, const double* z, const int* phase, double* res,
              const int* nt, const int* np, const int* nz) {
    qx::dzfac(t, p, z, phase, res, nt, np, nz);
}

// Enthalpy J/kmol of the phase: the model's residual part (property number phase+1) plus
// the ideal-gas mixture part; res(2) cp, res(3) dH/dp, res(3+i) partial molar enthalpy.
// Errors: 1 illegal phase; 10 no model.
void qx_denthalpy(const double* t, const double* p, const double* z, const int* phase,
                  double* res, const int* nt, const int* np, const int* nz) {
    qx::dthermal(qx::Thermal::Enthalpy, t, p, z, phase, res, nt, np, nz);
}

// Entropy J/(kmol K) of the phase: residual part (property number phase+3) plus the
// ideal-gas mixture part with the entropy of mixing. Errors: 1 illegal phase; 10 no model.
void qx_dentropy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz) {
    qx::dthermal(qx::Thermal::Entropy, t, p, z, phase, res, nt, np, nz);
}

// Residual Gibbs energy J/kmol from the method of property number 1, as the model gives it.
// Errors: 10 no model.
void qx_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz) {
    qx::gres(t, p, z, phase, res, nt, np, nz);
}

// Fugacity coefficients of the phase (component-result array) from the phase's enthalpy
// method. Errors: 1 illegal phase; 10 no model, or a method that gives none (10, 20).
void qx_dfug(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz) {
    qx::dfug(t, p, z, phase, res, nt, np, nz);
}

// K-values y_i/x_i (component-result array) from the method of property number 1, with the
// drawn perturbation; trivial (out) 1 when every active K-value lies within tl_zeps of 1,
// not written for a single active component. Errors: 10 no model (trivial unwritten).
void qx_kvl(const double* t, const double* p, const double* x, const double* y, double* res,
            int* trivial, const int* nt, const int* np, const int* nx, const int* ny) {
    qx::kvl(t, p, x, y, res, trivial, nt, np, nx, ny);
}

// Pseudo-critical temperature K, pressure Pa, acentric factor, compressibility factor and
// molar volume m3/kmol of z by the method of property number 1. Errors: 10 no model.
void qx_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc) {
    qx::pseudo(z, tpc, ppc, acfpc, zpc, vpc);
}

// Pressure Pa at temperature t and molar volume v (m3/kmol) of composition x (first
// argument), with dp/dv and dp/dt; 0, 0, 0 for methods that give no pressure (10, 20, 22,
// 24: error type 13). Errors: 10 no model; 13 no pressure in the method.
void qx_press(const double* x, const double* t, const double* v, double* p, double* dpdv,
              double* dpdt) {
    qx::press(x, t, v, p, dpdv, dpdt);
}

// Internal energy J/kmol at temperature t and molar volume v from the liquid enthalpy
// method (property number 2): res(1) U, res(2) dU/dT at constant v (nt > 0), res(3) dU/dv
// (nv > 0, residual part only); methods without a residual part give the ideal-gas part
// alone and error type 13. Errors: 10 no model; 13 ideal-gas part only.
void qx_dintenergy(const double* t, const double* v, const double* z, double* res,
                   const int* nt, const int* nv) {
    qx::dintenergy(t, v, z, res, nt, nv);
}

// Store imethod in `methodzfac` (no routine reads it).
void setmethodzfac(const int* imethod) { qx::qx_ms.methodzfac = *imethod; }

// ---- Single-phase values --------------------------------------------------------------
// A value the model did not give is returned as 0 (the error count tells why).

// Compressibility factor of the phase. Clears the error count.
double qx_zfac(const double* t, const double* p, const double* z, const int* phase) {
    qx::clear_errors();
    if (!qx::single_phase_ok("QX_Zfac", *t, *p, z)) return 0.0;
    bool stand_in = false;
    const double zf = qx::written_or_zero(qx::zstate(t, p, z, phase, 0, 0, &stand_in).z);
    qx::report_stand_in("QX_Zfac", *phase, stand_in);
    return zf;
}

// Molar density kmol/m3 of the phase, p/(R Z T). Clears the error count; a failure of the
// compressibility evaluation is repeated with its type from "QX_Density".
double qx_density(const double* t, const double* p, const double* z, const int* phase) {
    return qx::density(t, p, z, phase);
}

// Density with its derivatives (result-array layout; a block is converted from the Z
// derivative only when its switch is exactly 1). Clears the error count; on a failure
// res(1) and the blocks asked for with 1 are 0.
void qx_ddensity(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz) {
    qx::ddensity(t, p, z, phase, res, nt, np, nz);
}

// Molar volume m3/kmol of the phase, R Z T/p. Leaves the error count.
double qx_specvolume(const double* t, const double* p, const double* z, const int* phase) {
    if (!qx::single_phase_ok("QX_SpecVolume", *t, *p, z)) return 0.0;
    bool stand_in = false;
    const qx::ZState s = qx::zstate(t, p, z, phase, 0, 0, &stand_in);
    qx::report_stand_in("QX_SpecVolume", *phase, stand_in);
    return std::isfinite(s.z) ? qx::R_GAS * s.z * *t / *p : 0.0;
}

// Internal energy J/kmol of the phase, H - p v. Leaves the error count.
double qx_intenergy(const double* t, const double* p, const double* z, const int* phase) {
    using namespace qx;
    if (!single_phase_ok("QX_IntEnergy", *t, *p, z)) return 0.0;
    bool stand_in = false;
    const Vec1<double, NRES> h = thermal(Thermal::Enthalpy, t, p, z, phase, 0, 0, &stand_in);
    const ZState s = zstate(t, p, z, phase, 0, 0, &stand_in);
    report_stand_in("QX_IntEnergy", *phase, stand_in);
    if (!std::isfinite(h(1)) || !std::isfinite(s.z)) return 0.0;
    const double v = R_GAS * *t * s.z / *p;
    return h(1) - *p * v;
}

// Enthalpy J/kmol of the phase. Clears the error count.
double qx_enthalpy(const double* t, const double* p, const double* z, const int* phase) {
    using namespace qx;
    clear_errors();
    if (!single_phase_ok("QX_Enthalpy", *t, *p, z)) return 0.0;
    entry_trace("QX_Enthalpy", *t, *p, *phase, comp(z));
    bool stand_in = false;
    const double h = written_or_zero(thermal(Thermal::Enthalpy, t, p, z, phase, 0, 0, &stand_in)(1));
    report_stand_in("QX_Enthalpy", *phase, stand_in);
    return h;
}

// Entropy J/(kmol K) of the phase. Clears the error count.
double qx_entropy(const double* t, const double* p, const double* z, const int* phase) {
    using namespace qx;
    clear_errors();
    if (!single_phase_ok("QX_Entropy", *t, *p, z)) return 0.0;
    entry_trace("QX_Entropy", *t, *p, *phase, comp(z));
    bool stand_in = false;
    const double s = written_or_zero(thermal(Thermal::Entropy, t, p, z, phase, 0, 0, &stand_in)(1));
    report_stand_in("QX_Entropy", *phase, stand_in);
    return s;
}

// Isobaric heat capacity J/(kmol K) of the phase. Clears the error count.
double qx_cp(const double* t, const double* p, const double* z, const int* phase) {
    using namespace qx;
    clear_errors();
    if (!single_phase_ok("QX_Cp", *t, *p, z)) return 0.0;
    bool stand_in = false;
    const double cp = written_or_zero(thermal(Thermal::Enthalpy, t, p, z, phase, 1, 0, &stand_in)(2));
    report_stand_in("QX_Cp", *phase, stand_in);
    return cp;
}

// Isochoric heat capacity J/(kmol K) of the phase, cp + T v_T^2/v_p, with Z and its
// derivatives from the phase's enthalpy method. Clears the error count. Errors: 1 illegal
// phase.
double qx_cv(const double* t, const double* p, const double* z, const int* phase) {
    return qx::cv(t, p, z, phase);
}

// Expansion coefficient kt = v_T/v (1/K) and isothermal compressibility kp = -v_p/v (1/Pa).
// Clears the error count. Errors: 1 illegal phase; 12 the compressibility evaluation failed
// (kt, kp unchanged).
void qx_comprcoeff(const double* t, const double* p, const double* z, const int* phase,
                   double* kt, double* kp) {
    qx::comprcoeff(t, p, z, phase, kt, kp);
}

// Speed of sound m/s, at most 2000 (also where the formula has no real value); methane
// at 300 K and 1 Pa (ideal gas, Peng-Robinson or SRK): 449.61 m/s. Clears the error count. Errors: 1 illegal phase; 12 the compressibility or entropy evaluation failed
// (c unchanged).
void qx_speedofsound(const double* t, const double* p, const double* z, const int* phase,
                     double* c) {
    qx::speedofsound(t, p, z, phase, c);
}

// Fugacity coefficients of the phase (values only, component-result array). Clears the
// error count.
void qx_fug(const double* t, const double* p, const double* z, const int* phase, double* fug) {
    bool stand_in = false;
    qx::fug(t, p, z, phase, fug, &stand_in);
    qx::report_stand_in("QX_Fug", *phase, stand_in);
}

// Activity coefficients phi_i(z)/phi_i(pure i) of the active components (0 where the
// model gives no fugacity coefficients). Clears the error count.
void qx_act(const double* t, const double* p, const double* z, const int* phase, double* act) {
    qx::act(t, p, z, phase, act);
}

// Molar mass kg/kmol of z over the active range. Errors: 1 z does not sum to one (the
// molar mass is still returned).
double qx_molew(const double* z) { return qx::molew(z); }

// Normalise z in place over the active range. Errors: 1 a zero sum (z unchanged).
void qx_norm(double* z) { qx::norm(z); }

// 1 when the cubic equation of the liquid enthalpy method (property number 2) has one real
// root or a multiple root at (t, p, z), else 0 (also 0 when that method is not cubic).
// Clears `extrm`(1). Errors: 10 no cubic method selected.
int qx_singlefug(const double* t, const double* p, const double* z) {
    return qx::singlefug(t, p, z) ? 1 : 0;
}

// Discriminant of that cubic with its temperature and pressure derivatives dddt, dddp
// (0, 0, 0 when the method is not cubic). Clears `extrm`(1). Errors: 10 no cubic method; 3 a
// discriminant or derivative that is not finite (0, 0, 0).
double qx_cubicdelta(const double* t, const double* p, const double* z, double* dddt,
                     double* dddp) {
    return qx::cubicdelta(t, p, z, dddt, dddp);
}

}  // extern "C"

// ---- Transport and surface-tension property routines -------------------------------------

namespace qx {
namespace {

void transport_result_trace(std::string_view name, int phase, std::string_view what,
                            double value, std::string_view unit) {
    if (!trace(2)) return;
    std::string quoted(1, '"');  // built by appends: g++ 12 warns falsely on "..." + string
    quoted.append(name).push_back('"');
    log_fmt("(1X,A,' for phase ',I3,A,D15.5,A)", {quoted, phase, what, value, unit});
    log_line("");
}

// Viscosity (kind 1) or thermal conductivity (kind 2) of one phase by the method selected
// for its property number (phase + 7, phase + 9). TRAPP (method 11) takes the density from
// its own compressibility factor. The single-fluid correlations (method 20)
// take the density of the phase from the model selected for its compressibility factor
// (qx_density); the errors of that density stay counted with those of the correlation.
// Any other method number reports the illegal selection.
double transport_value(int kind, const double* t, const double* p, const double* z,
                       const int* phase) {
    const std::string_view name = kind == 1 ? "QX_DynVisc" : "QX_ThermCond";
    clear_errors();
    entry_trace(name, *t, *p, *phase, comp(z));
    if (*phase != 1 && *phase != 2) {
        report(Err::IllegalParameter, name, "Illegal parameter \"phase\"");
        return 0.0;
    }
    if (!single_phase_ok(name, *t, *p, z)) return 0.0;
    const int prop = *phase + (kind == 1 ? 7 : 9);
    double value = 0.0;
    switch (transport_route(method_of(prop))) {
    case TransportRoute::Trapp: {
        // Z of the phase by TRAPP (compressibility column, no derivatives), the density
        // from it, the temperature derivatives of the mixture factors, then the transport
        // value at that density. The reports of every step stay counted.
        Vec1<double, NRES> zf{};
        const int zero = 0;
        tr_zfac(t, p, z, phase, zf.data(), &zero, &zero, &zero, column(*phase + 5));
        if (!(std::isfinite(zf(1)) && zf(1) > 0.0)) break;  // refused: reported, value 0
        const double d = *p / (zf(1) * R_GAS * *t);
        tr_dfxhx(t, z);
        keeping_errors([&] {
            if (kind == 1) tr_dynvisc(t, p, &d, z, phase, &value, column(prop));
            else tr_thermcond(t, p, &d, z, phase, &value, column(prop));
        });
        break;
    }
    case TransportRoute::Correlation: {
        double d = 0.0;
        keeping_errors([&] { d = density(t, p, z, phase); });
        Vec1<double, NRES> res{};
        if (kind == 1) dv_dynvisc(t, p, &d, res.data(), column(prop));
        else tc_thermcond(t, p, &d, res.data(), column(prop));
        value = res(1);
        break;
    }
    case TransportRoute::NoModel:
        report(Err::Fatal, name, "Flag \"MS_DVSet\" have illegal value, called \"QX_init\"?");
        return 0.0;
    }
    transport_result_trace(name, *phase, kind == 1 ? " Viscosity = " : " Thermal conductivity = ",
                           value, kind == 1 ? " Ns/m2" : " W/mK");
    return value;
}

}  // namespace
}  // namespace qx

extern "C" {

// Dynamic viscosity of one phase, Pa s. Clears the error count; error type 10 for a method
// without a viscosity model (value 0). Method 11: TRAPP at the density of its own
// compressibility factor, whose reports stay counted with those of the viscosity. Method
// 20: the single-fluid correlation of the one active component at the phase's density.
double qx_dynvisc(const double* t, const double* p, const double* z, const int* phase) {
    return qx::transport_value(1, t, p, z, phase);
}

// Thermal conductivity of one phase, W/(m K); as qx_dynvisc.
double qx_thermcond(const double* t, const double* p, const double* z, const int* phase) {
    return qx::transport_value(2, t, p, z, phase);
}

// Surface tension of the mixture, N/m, by the method selected for property number 12 (the
// corresponding-states rule, method 12). Clears the error count; error type 10 for any
// other selection (value 0).
double qx_surftens(const double* t, const double* p, const double* z, const int* phase) {
    using namespace qx;
    clear_errors();
    entry_trace("QX_SurfTens", *t, *p, *phase, comp(z));
    if (!single_phase_ok("QX_SurfTens", *t, *p, z)) return 0.0;
    double value = 0.0;
    switch (surftens_route(method_of(12))) {
    case SurfRoute::CorrespondingStates: value = st_surfcsp(t, z); break;
    case SurfRoute::NoModel:
        report(Err::Fatal, "QX_SurfTens",
               "Flag \"MS_STSet\" have illegal value, called \"QX_init\"?");
        return 0.0;
    }
    transport_result_trace("QX_SurfTens", *phase, " SurfTens = ", value, " N/m");
    return value;
}

}  // extern "C"
