// pyqxlib_wrap.cpp - the routines behind the Python module pyqxlib: start-up with the
// module's fixed model choice, the single-phase values, the bubble temperature and the
// three flashes, each as one call with the component count nc first.
//
// Every composition crosses this layer as a 75-entry working copy. The library works over
// the components it has loaded, whatever nc says, and the caller's arrays hold nc entries
// each: so the first min(nc, loaded count) entries are copied in (the rest zero), the
// library works on the copy, and as many are copied back for the in/out and out arrays.
// An array longer than the loaded mixture is read only as far as the mixture goes; one
// shorter is never read or written past its end. The start-up copies the nc entries of
// the mixture it loads.
//
// Each routine starts a new error count, so qx_errstat() after it tells about this call
// only; the module turns a non-zero status into a warning.
//
// Routines (file order): Comp, owned, shared, comp_in, comp_out, startup_errors,
// keep_errors, single_value, flash; exported pyqxlib_init,
// pyqx_molew, pyqx_entropy, pyqx_enthalpy, pyqx_density, pyqx_dynvisc, pyqx_thermcond,
// pyqx_surftens, pyqx_cp, pyqx_budet, pyqx_tpflash, pyqx_hpflash, pyqx_spflash.
#include <algorithm>

#include "constants.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "genpar_inc.h"
#include "qxlib.h"
#include "report.h"
#include "vec1.h"

namespace qx {
namespace {

// A composition as the library takes it: 75 mole fractions.
using Comp = Vec1<double, MAXNC>;

// Entries of a caller's array of nc values (never below 0, never above the 75 the library
// holds).
int owned(int nc) { return std::clamp(nc, 0, MAXNC); }

// Entries of a caller's array of nc values that the library reads and writes: as many as
// the loaded mixture has, and never more than the caller's array holds.
int shared(int nc) { return std::min(owned(nc), std::clamp(gd_gendat.gd_nc, 0, MAXNC)); }

// Working copy of the first n entries of the caller's array, zero beyond them.
Comp comp_in(int n, const double* src) {
    Comp c{};
    if (src != nullptr) std::copy_n(src, n, c.data());
    return c;
}

// The first n entries of the working copy into the caller's array.
void comp_out(int n, const Comp& c, double* dst) {
    if (dst != nullptr) std::copy_n(c.data(), n, dst);
}

// Error count and kept types after a step whose successor clears the count.
struct ErrorState {
    int nerr;
    Vec1<int, NERRSLOT> errcode;
};

// Errors the start-up leaves. Its steps after the load (active range, selections) clear the
// count, so a failed load may leave none: a report during the start-up is then recognised
// by the error text it wrote (cleared on entry), and counts as one error of the type the
// reporter kept in the first slot.
ErrorState startup_errors() {
    ErrorState e{qx_flag.nerr, qx_flag.errcode};
    if (e.nerr == 0 && !qx_strflag.strerr.trimmed().empty()) e.nerr = 1;
    return e;
}

// Put the errors of an earlier step in front of those the later step left, as one count,
// so that a failed load stays visible after the selections that follow it.
void keep_errors(const ErrorState& before) {
    if (before.nerr <= 0) return;
    const int later = qx_flag.nerr;
    Vec1<int, NERRSLOT> types = before.errcode;
    for (int k = 1; k <= later && k <= 10; ++k) {
        const int slot = before.nerr + k;
        if (slot <= 10) types(slot) = qx_flag.errcode(k);
    }
    qx_flag.errcode = types;
    qx_flag.nerr = before.nerr + later;
}

// Single-phase value of the property routine f at (t, p, z, iphase).
double single_value(double (*f)(const double*, const double*, const double*, const int*),
                    int nc, const double* t, const double* p, const double* z,
                    const int* iphase) {
    clear_errors();
    const Comp zc = comp_in(shared(nc), z);
    return f(t, p, zc.data(), iphase);
}

// Flash of option opt from the start temperature t; x, y, w, iphase start at 0.
void flash(int opt, int nc, double* t, const double* p, double* x, double* y,
           const double* z, double* w, int* iphase, const double* spec) {
    clear_errors();
    const int n = shared(nc);
    const Comp zc = comp_in(n, z);
    Comp xc{}, yc{};
    Vec1<double, NRES> scratch{};  // residuals of the last iteration; at least 6 entries
    *w = 0.0;
    *iphase = 0;
    qx_flash(&opt, t, p, xc.data(), yc.data(), zc.data(), w, iphase, spec, scratch.data());
    comp_out(n, xc, x);
    comp_out(n, yc, y);
}

}  // namespace
}  // namespace qx

extern "C" {

// Start-up for the Python module: loads the nc components named in comptxt with
// Peng-Robinson (method 5) for the equilibrium, enthalpy and entropy, the corresponding-
// states reference 5202 set 1 with "C3", reinit 0 (print and stop level 0), normalises z
// (in/out, nc entries) and selects TRAPP with methane as reference (qx_inittrapp with the
// position of "C1") and the surface-tension method. The errors of the start-up (also a
// failed load whose count a later step cleared) are kept in front of those of the TRAPP
// selection, which clears the count on entry.
void pyqxlib_init(const int* nc, const char* comptxt, int comptxt_len, double* z) {
    using namespace qx;
    qx_reseterrstat();  // count and text: a report during the start-up leaves its text
    Comp zc = comp_in(owned(*nc), z);
    const int method = 5, mbwreq = 5202, mbwrset = 1, reinit = 0;
    qxlib_init(comptxt, comptxt_len, nc, zc.data(), &method, &mbwreq, &mbwrset, "C3", 2,
               &reinit);
    comp_out(owned(*nc), zc, z);
    if (gd_gendat.gd_nc < 1) return;  // the load failed: its error stays, nothing to select
    const ErrorState load = startup_errors();
    const int c1 = qx_member("C1      ", 8);
    int status = 0;
    qx_inittrapp(&c1, &status);
    keep_errors(load);
}

// Molar mass of the composition z (nc entries), kg/kmol.
void pyqx_molew(const int* nc, const double* z, double* mw) {
    qx::clear_errors();
    const qx::Comp zc = qx::comp_in(qx::shared(*nc), z);
    *mw = qx_molew(zc.data());
}

// Single-phase values at t (K), p (Pa), composition z (nc entries) and phase iphase
// (1 liquid, 2 vapour): entropy J/(kmol K), enthalpy J/kmol, density kmol/m3, viscosity
// Pa s, thermal conductivity W/(m K), surface tension N/m, isobaric heat capacity
// J/(kmol K).
void pyqx_entropy(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* s) {
    *s = qx::single_value(qx_entropy, *nc, t, p, z, iphase);
}
void pyqx_enthalpy(const int* nc, const double* t, const double* p, const double* z,
                   const int* iphase, double* h) {
    *h = qx::single_value(qx_enthalpy, *nc, t, p, z, iphase);
}
void pyqx_density(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* d) {
    *d = qx::single_value(qx_density, *nc, t, p, z, iphase);
}
void pyqx_dynvisc(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* dv) {
    *dv = qx::single_value(qx_dynvisc, *nc, t, p, z, iphase);
}
void pyqx_thermcond(const int* nc, const double* t, const double* p, const double* z,
                    const int* iphase, double* tc) {
    *tc = qx::single_value(qx_thermcond, *nc, t, p, z, iphase);
}
void pyqx_surftens(const int* nc, const double* t, const double* p, const double* z,
                   const int* iphase, double* st) {
    *st = qx::single_value(qx_surftens, *nc, t, p, z, iphase);
}
void pyqx_cp(const int* nc, const double* t, const double* p, const double* z,
             const int* iphase, double* cp) {
    *cp = qx::single_value(qx_cp, *nc, t, p, z, iphase);
}

// Bubble (w = 0) or dew (w = 1) temperature t (K, in/out) at p (Pa) of the feed z; x and y
// (in/out, nc entries each) receive the liquid and vapour compositions the solver leaves.
void pyqx_budet(const int* nc, double* t, const double* p, double* x, double* y,
                const double* z, const double* w) {
    using namespace qx;
    clear_errors();
    const int n = shared(*nc);
    Comp xc = comp_in(n, x), yc = comp_in(n, y);
    const Comp zc = comp_in(n, z);
    qx_budet(t, p, xc.data(), yc.data(), zc.data(), w);
    comp_out(n, xc, x);
    comp_out(n, yc, y);
}

// Flash of the feed z at temperature t (K) and pressure p (Pa): liquid x, vapour y (out,
// nc entries each), vapour fraction w and phase result iphase (0 two phases, 1 liquid,
// 2 vapour).
void pyqx_tpflash(const int* nc, const double* t, const double* p, double* x, double* y,
                  const double* z, double* w, int* iphase) {
    double tt = *t;
    const double unused = 0.0;
    qx::flash(1, *nc, &tt, p, x, y, z, w, iphase, &unused);
}

// Flash at pressure p and molar enthalpy hspec (J/kmol), from a start of 200 K: the
// temperature t and the results of pyqx_tpflash.
void pyqx_hpflash(const int* nc, const double* hspec, const double* p, double* t, double* x,
                  double* y, const double* z, double* w, int* iphase) {
    *t = 200.0;
    qx::flash(2, *nc, t, p, x, y, z, w, iphase, hspec);
}

// Flash at pressure p and molar entropy sspec (J/(kmol K)), as pyqx_hpflash.
void pyqx_spflash(const int* nc, const double* sspec, const double* p, double* t, double* x,
                  double* y, const double* z, double* w, int* iphase) {
    *t = 200.0;
    qx::flash(3, *nc, t, p, x, y, z, w, iphase, sspec);
}

}  // extern "C"
