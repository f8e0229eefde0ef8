// surftens.cpp - surface tension of a liquid mixture by corresponding states: the
// Brock-Bird rule with Miller's Q applied to pseudo-critical constants of the mixture
// (Brock and Bird, AIChE J. 1 (1955) 174; Miller, Ind. Eng. Chem. Fundam. 2 (1963) 78;
// Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed., ch. 12):
//   sigma = Pcm^(2/3) Tcm^(1/3) Qm (1 - t/Tcm)^(11/9)   mN/m, Pcm in bar, Tcm in K,
//   Q_i = 0.1196 [1 + Tbr_i ln(Pc_i/1 atm) / (1 - Tbr_i)] - 0.279,  Tbr_i = Tb_i/Tc_i.
// st_surfcsp (method 12) averages Tc, Pc and Q by mole fraction; st_surfcsp_tcp averages
// Tc by critical-volume fraction and corrects the mole-fraction average of Pc by
// Pcm = Pcpp (1 + (5.808 + 4.93 omega_m) (Tcm/Tcpp - 1)). The sums run over the active
// component range; z is used as given (not normalised).
//
// Routines (file order): kernels st::miller_q, brock_bird, surfcsp, surfcsp_tcp; exported
// st_surfcsp, st_surfcsp_tcp.
#include <array>
#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace qx::st {
namespace {

constexpr double ATM = 101325.0;  // Pa
constexpr double BAR = 1e5;       // Pa

// Miller's Q of component i.
double miller_q(int i) {
    const auto& g = gd_gendat;
    const double tbr = g.gd_tb(i) / g.gd_tc(i);
    return 0.1196 * (1.0 + tbr * std::log(g.gd_pc(i) / ATM) / (1.0 - tbr)) - 0.279;
}

// The Brock-Bird rule at t for the pseudo-critical constants tcm (K), pcm_bar (bar) and qm,
// N/m. At or above tcm (or for a ratio that is not a number): error type 1 under rout with
// the parameters (t, tcm), and 0.
double brock_bird(std::string_view rout, double t, double tcm, double pcm_bar, double qm) {
    const double tr = t / tcm;
    if (!(tr < 1.0)) {
        const std::array<double, 2> param{t, tcm};
        report_params(to_int(Err::IllegalParameter), rout,
                      "Temperature above pseudo critical temperature", param);
        return 0.0;
    }
    const double sigma = std::pow(pcm_bar, 2.0 / 3.0) * std::pow(tcm, 1.0 / 3.0) * qm *
                         std::pow(1.0 - tr, 11.0 / 9.0);
    return 0.001 * sigma;
}

}  // namespace

// Method 12: mole-fraction averages Tcm, Pcm, Qm. Propane at 250 K: 0.01516 N/m.
double surfcsp(double t, View1<const double> z) {
    const auto& g = gd_gendat;
    double qm = 0.0, pcm = 0.0, tcm = 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
        qm += z(i) * miller_q(i);
        pcm += z(i) * g.gd_pc(i) / BAR;
        tcm += z(i) * g.gd_tc(i);
    }
    return brock_bird("ST_SurfCSP", t, tcm, pcm, qm);
}

// The variant: Tcm by critical-volume fraction (Vc_i = Zc_i R Tc_i / Pc_i), Pcm from the
// mole-fraction averages Tcpp, Pcpp and omega_m. A pure component gives the value of
// surfcsp. A component of non-zero mole fraction without a critical compressibility
// factor has no critical volume: error type 1 and 0.
double surfcsp_tcp(double t, View1<const double> z) {
    constexpr std::string_view name = "ST_SurfCSP_TCP";
    const auto& g = gd_gendat;
    double sumvc = 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
        if (z(i) != 0.0 && g.gd_zc(i) == 0.0) {
            report(Err::IllegalParameter, name,
                   "No critical compressibility factor for this component");
            return 0.0;
        }
        sumvc += z(i) * g.gd_tc(i) * g.gd_zc(i) * R_GAS / g.gd_pc(i);
    }
    double qm = 0.0, tcm = 0.0, tcpp = 0.0, pcpp = 0.0, omegam = 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
        const double vc = g.gd_tc(i) * g.gd_zc(i) * R_GAS / g.gd_pc(i);
        qm += z(i) * miller_q(i);
        tcm += z(i) * vc / sumvc * g.gd_tc(i);
        tcpp += z(i) * g.gd_tc(i);
        pcpp += z(i) * g.gd_pc(i);
        omegam += z(i) * g.gd_acf(i);
    }
    const double pcm = pcpp * (1.0 + (5.808 + 4.93 * omegam) * (tcm / tcpp - 1.0));
    return brock_bird(name, t, tcm, pcm / BAR, qm);
}

}  // namespace qx::st

extern "C" {

// Surface tension (N/m) of the liquid z (75 mole fractions) at t (K), method 12. Error
// type 1 at or above the pseudo-critical temperature (parameters t, Tcm), value 0.
double st_surfcsp(const double* t, const double* z) {
    return qx::st::surfcsp(*t, qx::view1(z, qx::MAXNC));
}

// As st_surfcsp with a volume-weighted pseudo-critical temperature and a corrected
// pseudo-critical pressure.
double st_surfcsp_tcp(const double* t, const double* z) {
    return qx::st::surfcsp_tcp(*t, qx::view1(z, qx::MAXNC));
}

}  // extern "C"
