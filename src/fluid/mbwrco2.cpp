// mbwrco2.cpp - the property layer of the carbon-dioxide equation (equation 5203): loading
// its constants, the ideal-gas polynomials, and pressure, enthalpy and entropy of carbon
// dioxide at a given temperature and density.
//
// The equation is the reduced function m(tau, w) of co2drv.cpp, tau = Tc/T, w = rho/rhoc,
// with rhoc = Pc/(R Zc Tc) from the component data (10.6442 kmol/m3 for the databank's
// Tc = 304.2 K, Pc = 7376500 Pa, Zc = 0.274). With m_w = dm/dw and so on:
//   P      = rho R T (1 + w m_w)                           Pa
//   h      = 26250 + R T (hidref + tau (m_tau - m_tau0) - 1) + p/rho   kJ/kmol
//   s      = R (sid - ln(rho R T/101325) + m0 - m - tau (m_tau0 - m_tau))  kJ/(kmol K)
//   cv/R   = cpid - tau^2 (m_tautau - m_tautau0) - 1
//   cp/R   = cv/R + (1 + w m_w - w tau m_wtau)^2 / (1 + 2 w m_w + w^2 m_ww)
// where a trailing 0 marks the ideal-gas limit w = 0, and sid, hidref and cpid are the
// equation's own ideal-gas polynomials in tau (entropy at 101325 Pa over R, enthalpy over
// R T, isobaric heat capacity over R). Enthalpy and entropy are totals in kJ that carry
// their own ideal-gas part (enthalpy offset 26250 kJ/kmol); the pressure routine works in
// Pa and J. R = 8314.3 J/(kmol K).
//
// A component position outside 1..nc is refused with error type 1 (results 0), like every
// other routine that takes one. Densities and temperatures are not checked.
//
// Routines (file order): position_ok, rhoc_of, reduced_state, poly; exported mb_co2coeff, sid,
// hidref, cpid, mb_co2frt, mb_co2pressure, mb_co2enthalpy, mb_co2entropy.
#include <cmath>

#include "fluid/co2_coeff_inc.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "qxlib.h"

namespace qx::co2 {
namespace {

constexpr double KJ = 1000.0;             // J per kJ, Pa per kPa
constexpr double R_KJ = R_GAS / KJ;       // kJ/(kmol K)
constexpr double H_OFFSET = 26250.0;      // enthalpy offset of the equation, kJ/kmol
constexpr double P_STANDARD = 101325.0;   // reference pressure of the ideal-gas entropy, Pa
constexpr double TC_ENTROPY = 304.2;      // K: the entropy's tau is 304.2/T, the databank's
                                          // critical temperature of carbon dioxide

bool position_ok(int cnr, const char* rout) {
    if (cnr >= 1 && cnr <= gd_gendat.gd_nc) return true;
    report(Err::IllegalParameter, rout, "Component number out of range");
    return false;
}

// Critical density of component cnr, kmol/m3.
double rhoc_of(int cnr) {
    return gd_gendat.gd_pc(cnr) / (R_GAS * gd_gendat.gd_zc(cnr) * gd_gendat.gd_tc(cnr));
}

struct Reduced {
    double tau;  // Tc/T
    double w;    // rho/rhoc
};

Reduced reduced_state(double d, double t, int cnr) {
    return {gd_gendat.gd_tc(cnr) / t, d / rhoc_of(cnr)};
}

// sum_{i=0..7} c(i) tau^i
double poly(const Arr0<double, CO2_NIDEAL>& c, double tau) {
    double s = 0.0;
    double tp = 1.0;
    for (int i = 0; i < CO2_NIDEAL; ++i) {
        s += c(i) * tp;
        tp *= tau;
    }
    return s;
}

}  // namespace
}  // namespace qx::co2

extern "C" {

// Load the constants of the carbon-dioxide correlation at correlation point corrpnts
// (CorrMaster row) from CorrData into `qx_coeff`, once per process: a later call returns at
// once, whatever corrpnts is. The row must start inside CorrData (its first place in
// 1..the first place of the last row, its 179 places inside 1..2000), hold 179 constants and
// be equation 5203; each failed check is error type 1, and then nothing is copied and the
// block stays unloaded, so a later call with a good point loads it.
void mb_co2coeff(const int* corrpnts) {
    using namespace qx;
    if (qx_coeff.co2coeffread) return;
    const int row = *corrpnts;
    const bool row_ok = row >= 1 && row <= cm.cm_ncorr;
    const int f = row_ok ? cm.cm_data(row) : 0;
    bool ok = true;
    if (!row_ok || f <= 0 || f > cm.cm_data(cm.cm_ncorr) || f + CO2_NCONST - 1 > MAXCONST) {
        report(Err::IllegalParameter, "MB_Co2Coef",
               "First element in correlation array out of range");
        ok = false;
    }
    if (row_ok && cm.cm_ndata(row) != CO2_NCONST) {
        report(Err::IllegalParameter, "MB_Co2Coeff",
               "Number of elements in correlation array out of range");
        ok = false;
    }
    if (row_ok && cm.cm_eqno(row) != CO2_EQNO) {
        report(Err::IllegalParameter, "MB_Co2Coef", "Error in equation number for correlation");
        ok = false;
    }
    if (!ok) return;
    store_constants(std::span<const double, CO2_NCONST>(&cd.cd_c(f), CO2_NCONST));
    qx_coeff.co2coeffread = true;
}

// Ideal-gas polynomials of carbon dioxide at tau = Tc/T: entropy at 101325 Pa over R,
// enthalpy over R T, isobaric heat capacity over R. At 300 K (tau = 1.014): 25.735, 3.782,
// 4.476.
double sid(const double* tau) { return qx::co2::poly(qx::qx_coeff.a0, *tau); }
double hidref(const double* tau) { return qx::co2::poly(qx::qx_coeff.b0, *tau); }
double cpid(const double* tau) { return qx::co2::poly(qx::qx_coeff.c0, *tau); }

// The reduced function at density d (kmol/m3) and temperature t (K) of component cnr:
// opt 1 m(tau, w), opt 2 dm/dtau at constant w (both dimensionless; m at w = 0 is not 0).
// Any other opt is error type 1 and gives 0.
double mb_co2frt(const double* d, const double* t, const int* opt, const int* cnr) {
    using namespace qx;
    constexpr const char* rout = "MBCo2_Frt";
    if (!co2::position_ok(*cnr, rout)) return 0.0;
    const co2::Reduced r = co2::reduced_state(*d, *t, *cnr);
    switch (*opt) {
        case 1: return co2_m(&r.tau, &r.w);
        case 2: return co2_dmdt(&r.tau, &r.w);
        default:
            report(Err::IllegalParameter, rout, "Error in flag for FRT-calculation");
            return 0.0;
    }
}

// Pressure of component cnr at density d (kmol/m3) and temperature t (K), into res(1..3)
// after setting all three to 0: opt 0 res(1) = dP/dT at constant density (Pa/K); opt >= 1
// res(1) = P (Pa); opt >= 2 also res(2) = dP/drho (Pa m3/kmol); opt >= 3 also
// res(3) = d2P/drho2 (Pa m6/kmol2); opt < 0 leaves the zeros. d2P/drho2 is written as
// (R T/rhoc)(2 m_w + 4 w m_ww + w^2 m_www), which keeps its finite limit at zero density.
void mb_co2pressure(double* res, const int* opt, const double* d, const double* t,
                    const int* cnr) {
    using namespace qx;
    const auto out = view1(res, 3);
    out(1) = out(2) = out(3) = 0.0;
    if (!co2::position_ok(*cnr, "MB_Co2Pressure")) return;
    const int o = *opt;
    if (o < 0) return;
    const double rho = *d;
    const double rt = R_GAS * *t;
    const co2::Reduced r = co2::reduced_state(rho, *t, *cnr);
    const double w = r.w;
    const double m_w = co2_dmdv(&r.tau, &r.w);
    if (o == 0) {
        const double m_wtau = co2_d2mdvdt(&r.tau, &r.w);
        out(1) = rho * R_GAS * (1.0 + w * m_w - w * r.tau * m_wtau);
        return;
    }
    out(1) = rho * rt * (1.0 + w * m_w);
    if (o < 2) return;
    const double m_ww = co2_d2mdv2(&r.tau, &r.w);
    out(2) = rt * (1.0 + 2.0 * w * m_w + w * w * m_ww);
    if (o < 3) return;
    const double m_www = co2_d3mdv3(&r.tau, &r.w);
    out(3) = rt / co2::rhoc_of(*cnr) * (2.0 * m_w + 4.0 * w * m_ww + w * w * m_www);
}

// Total enthalpy of carbon dioxide at t (K), pressure p (Pa) and the density dens
// (kmol/m3) that belongs to them: res(1) = h in kJ/kmol; nt > 0: res(2) = cp; np > 0:
// res(3) = cv, both in kJ/(kmol K). Other slots are left. The p/dens term takes p as given.
void mb_co2enthalpy(const double* t, const double* p, const double* dens, const int* nt,
                    const int* np, double* res, const int* cnr) {
    using namespace qx;
    const auto out = view1(res, 3);
    if (!co2::position_ok(*cnr, "MB_Co2Enthalpy")) {
        out(1) = 0.0;
        return;
    }
    const double zero = 0.0;
    const co2::Reduced r = co2::reduced_state(*dens, *t, *cnr);
    const double tau = r.tau;
    const double m_tau_res = co2_dmdt(&r.tau, &r.w) - co2_dmdt(&r.tau, &zero);  // m_tau - m_tau0
    out(1) = co2::H_OFFSET + co2::R_KJ * *t * (hidref(&r.tau) + tau * m_tau_res - 1.0) +
             (*p / co2::KJ) / *dens;
    if (*nt <= 0 && *np <= 0) return;
    const double w = r.w;
    const double cv_r =
        cpid(&r.tau) - tau * tau * (co2_d2mdt2(&r.tau, &r.w) - co2_d2mdt2(&r.tau, &zero)) - 1.0;
    const double m_w = co2_dmdv(&r.tau, &r.w);
    const double dpdt_r = 1.0 + w * m_w - w * tau * co2_d2mdvdt(&r.tau, &r.w);
    const double dpdrho_r = 1.0 + 2.0 * w * m_w + w * w * co2_d2mdv2(&r.tau, &r.w);
    const double cp_r = cv_r + dpdt_r * dpdt_r / dpdrho_r;
    if (*nt > 0) out(2) = R_GAS * cp_r / co2::KJ;
    if (*np > 0) out(3) = R_GAS * cv_r / co2::KJ;
}

// Total entropy of carbon dioxide at t (K) and density dens (kmol/m3): res(1) in
// kJ/(kmol K), reference pressure 101325 Pa; p, nt and np are not used and res(2), res(3)
// are left. Its tau is 304.2/T.
void mb_co2entropy(const double* t, const double* p, const double* dens, const int* nt,
                   const int* np, double* res, const int* cnr) {
    using namespace qx;
    (void)p;
    (void)nt;
    (void)np;
    const auto out = view1(res, 1);
    if (!co2::position_ok(*cnr, "MB_Co2Entropy")) {
        out(1) = 0.0;
        return;
    }
    const double zero = 0.0;
    const double tau = co2::TC_ENTROPY / *t;
    const double w = *dens / co2::rhoc_of(*cnr);
    const double m = co2_m(&tau, &w);
    const double m0 = co2_m(&tau, &zero);
    const double m_tau = co2_dmdt(&tau, &w);
    const double m_tau0 = co2_dmdt(&tau, &zero);
    const double ln_p_ideal = std::log(R_GAS * *t * *dens / co2::P_STANDARD);
    out(1) = co2::R_KJ * (sid(&tau) - ln_p_ideal + m0 - m - tau * (m_tau0 - m_tau));
}

}  // extern "C"
