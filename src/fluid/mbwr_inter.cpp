// mbwr_inter.cpp - method 20: a single fluid by its own MBWR correlation (Bender, 32-term
// or the carbon-dioxide equation) as a model of the property front end.
//
// The fluid is the one component of the active range (low = high); its correlation point
// is entry c + 2 of the MethSel column the front end passes. The entries return residual
// values (the front end adds the ideal-gas parts and turns Z into density):
//   mi_zfac, mi_enthalpy, mi_entropy, mi_gres  slots 1..3 as mb_zfac, mb_enthalpy,
//                                              mb_entropy, mb_gres (mbwr.cpp); with nz > 0
//                                              also res(3 + c) = res(1), the molar value
//   mi_kvalue   K = phi_liquid/phi_vapour = exp((G_res,l - G_res,v)/(R T)) with
//               d ln K/dT = (dG_l/dT - dG_v/dT)/(R T) - ln K/T, d ln K/dp = (dG_l/dp -
//               dG_v/dp)/(R T), packed with the mixture's component count nc
//   mi_pseudo   the component's critical constants, vc = R Zc Tc/Pc
// R = 8314.3 J/(kmol K).
//
// Routines (file order): kernels fluid, single_phase; exported mi_zfac, mi_enthalpy,
// mi_entropy, mi_gres, mi_kvalue, mi_pseudo.
#include <cmath>
#include <string_view>

#include "fluid/mbwr.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace mi {

using qx::Err;
using qx::gd_gendat;
using qx::qx_flag;
using qx::report;
using qx::view1;

constexpr double R = qx::R_GAS;

// The fluid of a method-20 request: the component c of the active range and its
// correlation point k in the MethSel column. Errors (type 1, false): more than one active
// component; a range outside the loaded components; no correlation selected.
bool fluid(std::string_view rout, const int* methsel, int& c, int& k) {
    if (qx_flag.high != qx_flag.low) {
        report(Err::IllegalParameter, rout, "The MBWR equation is only valid for single components");
        return false;
    }
    c = qx_flag.low;
    if (c < 1 || c > gd_gendat.gd_nc || c > qx::MAXNC) {
        report(Err::IllegalParameter, rout, "Active component out of range");
        return false;
    }
    k = view1(methsel, qx::MS_ROWS)(c + 2);
    if (k < 1) {
        report(Err::IllegalParameter, rout, "MBWR equation data not available for this component");
        return false;
    }
    return true;
}

void single_phase(mb::Prop what, std::string_view rout, const double* t, const double* p,
                  const int* ph, double* res, const int* nt, const int* np, const int* nz,
                  const int* methsel) {
    int c = 0, k = 0;
    if (!fluid(rout, methsel, c, k)) return;
    const qx::View1<double> r = view1(res, qx::NRES);
    if (!mb::property(what, *t, *p, c, *ph, r, *nt, *np, k)) return;
    if (*nz > 0) r(3 + c) = r(1);
}

}  // namespace mi

extern "C" {

// Compressibility factor of the single active fluid (MethSel column of property number
// phase + 5): res(1) Z, res(2) dZ/dT, res(3) dZ/dp, res(3 + c) = Z with nz > 0. Errors: 1
// more than one active component, no correlation for it; those of mb_zfac.
void mi_zfac(const double* t, const double* p, const double* z, const int* ph, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    (void)z;
    mi::single_phase(mb::Prop::Zfac, "MI_Zfac", t, p, ph, res, nt, np, nz, methsel);
}

// Residual enthalpy (J/kmol), Cp_res, dH_res/dp; as mi_zfac (property number phase + 1).
void mi_enthalpy(const double* t, const double* p, const double* z, const int* ph, double* res,
                 const int* nt, const int* np, const int* nz, const int* methsel) {
    (void)z;
    mi::single_phase(mb::Prop::Enthalpy, "MI_Enthalpy", t, p, ph, res, nt, np, nz, methsel);
}

// Residual entropy (J/(kmol K)), Cp_res/T, dS_res/dp; as mi_zfac (property number phase + 3).
void mi_entropy(const double* t, const double* p, const double* z, const int* ph, double* res,
                const int* nt, const int* np, const int* nz, const int* methsel) {
    (void)z;
    mi::single_phase(mb::Prop::Entropy, "MI_Entropy", t, p, ph, res, nt, np, nz, methsel);
}

// Residual Gibbs energy (J/kmol), -S_res, R T (Z - 1)/p; as mi_zfac (property number 1).
void mi_gres(const double* t, const double* p, const double* z, const int* ph, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    (void)z;
    mi::single_phase(mb::Prop::Gres, "MI_Gres", t, p, ph, res, nt, np, nz, methsel);
}

// K-value of the single active fluid c, the ratio of its fugacity coefficients as liquid
// and as vapour, in the component-result layout of the nc loaded components: res(c) K;
// nt > 0: res(nc + c) d ln K/dT; np > 0: res(2 nc + c) d ln K/dp; nx > 0: res((c + 2) nc +
// c) and ny > 0: res((nc + c + 2) nc + c) ln K. x and y are not read. At the saturation
// pressure K = 1. Errors: as mi_zfac; nothing is written when a phase was not computed.
void mi_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel) {
    (void)x;
    (void)y;
    using namespace mi;
    int c = 0, k = 0;
    if (!fluid("MI_Kvalue", methsel, c, k)) return;
    qx::Vec1<double, 3> gl{}, gv{};
    const double tt = *t, pp = *p;
    const bool liquid = mb::property(mb::Prop::Gres, tt, pp, c, 1, view1(gl.data(), 3), *nt,
                                     *np, k);
    const bool vapour = mb::property(mb::Prop::Gres, tt, pp, c, 2, view1(gv.data(), 3), *nt,
                                     *np, k);
    if (!liquid || !vapour) return;
    const int nc = gd_gendat.gd_nc;
    const qx::View1<double> r = view1(res, (2 * nc + 3) * nc);
    const double rt = R * tt;
    const double lnk = (gl(1) - gv(1)) / rt;
    r(c) = std::exp(lnk);
    if (*nt > 0) r(nc + c) = (gl(2) - gv(2)) / rt - lnk / tt;
    if (*np > 0) r(2 * nc + c) = (gl(3) - gv(3)) / rt;
    if (*nx > 0) r((c + 2) * nc + c) = lnk;
    if (*ny > 0) r((nc + c + 2) * nc + c) = lnk;
}

// Critical temperature (K), pressure (Pa), acentric factor, compressibility factor and
// volume vc = R Zc Tc/Pc (m3/kmol) of the single active fluid, which needs a selected
// correlation though none is used. Methane: 190.555 K, 4598837 Pa, Zc 0.283742, vc
// 0.0977511 m3/kmol. Errors: as mi_zfac (nothing written).
void mi_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel) {
    (void)z;
    using namespace mi;
    int c = 0, k = 0;
    if (!fluid("MI_Pseudo", methsel, c, k)) return;
    if (qx::trace(qx::TRACE_LOADING))
        qx::log_fmt("(1X,'Low-comp = ',I3,' CorrPnts = ',I3)", {c, k});
    *tpc = gd_gendat.gd_tc(c);
    *ppc = gd_gendat.gd_pc(c);
    *acfpc = gd_gendat.gd_acf(c);
    *zpc = gd_gendat.gd_zc(c);
    *vpc = R * *zpc * *tpc / *ppc;
}

}  // extern "C"
