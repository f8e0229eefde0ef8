// eqtest.h - fixtures of the phase-equilibrium tests: the models every equilibrium test runs
// over, loading a mixture with one of them, compositions, the error state, and the
// equilibrium checks the tests apply to every result.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace eqtest {

using Comp = std::array<double, 75>;

inline Comp comp(std::initializer_list<double> v) {
    Comp c{};
    int i = 0;
    for (double d : v) c[i++] = d;
    return c;
}

// The models of the phase-equilibrium tests: each test runs as one table over them.
struct Model {
    int method;
    const char* name;
};
inline constexpr Model SRK{1, "SRK"}, GDSRK{2, "SRK variant"}, PR{5, "Peng-Robinson"},
    HV{22, "Huron-Vidal"}, LK{24, "Lee-Kesler"},
    SPUNG_MBWR{15, "SPUNG, Peng-Robinson shape factors, propane MBWR"},
    SPUNG_SRK{16, "SPUNG, SRK shape factors, propane SRK"};
inline constexpr Model kModels[] = {SRK, GDSRK, PR, HV, LK, SPUNG_MBWR, SPUNG_SRK};

// Stop and print level 0, and the compiled-in check flag, root-selection mode and
// tolerances.
inline void compiled_in_settings() {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&zero);
    qx_setcheckflag(&one);
    qx_setgunder(&one);
    qx_setdefaulttolerance();
}

// Load the mixture with model m for property numbers 1 to 7, with the compiled-in
// settings. false when the model does not apply to the mixture (the Huron-Vidal set-up
// refuses more than 8 components and pairs without binary constants; SPUNG takes propane,
// its reference fluid, from the mixture).
inline bool load_model(const std::string& ids, int n, const Model& m) {
    compiled_in_settings();
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    EXPECT_EQ(qx_errstat(), 0) << "loading " << ids;
    if (m.method == 22 || m.method == 24) {
        // The Lee-Kesler binary factors of Ploecker, Knapp and Prausnitz (kind 2); without
        // them (all 1) the model puts the bubble point of 5 % methane in propane at 250 K
        // at 1.9 MPa instead of 0.77.
        const int pkp = 2;
        if (m.method == 24) lk_setbinset(&pkp);
        // Property groups 1 (equilibrium), 2 (enthalpies), 3 (entropies), 4 and 5 (Z).
        for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &m.method);
        // The Lee-Kesler set-up switches the pre-check off; the table runs every model
        // with the compiled-in check flag.
        const int one = 1;
        qx_setcheckflag(&one);
        if (qx_errstat() != 0) {
            qx_reseterrstat();
            return false;
        }
    } else if (m.method >= 13 && m.method <= 18) {
        const int propane = 1;  // the reference-fluid option of qx_method
        qx_method(&propane, &m.method);
        if (qx_errstat() != 0) {
            qx_reseterrstat();
            return false;
        }
    } else {
        const int set = 1;
        for (int k = 1; k <= 7; ++k) {
            int status = -1;
            qx_mixsel(&m.method, &set, &k, &status);
            EXPECT_EQ(status, 0) << m.name << ", property " << k;
        }
    }
    qx_reseterrstat();
    return true;
}

inline void load_pr(const std::string& ids, int n) { load_model(ids, n, PR); }

// The natural gas of the benchmarks.
inline const char* GAS_IDS = "C1 C2 C3 NC4 NC5";
inline Comp gas() { return comp({0.70, 0.12, 0.08, 0.06, 0.04}); }

inline int nerr() { return qx::qx_flag.nerr; }

inline std::string err_text() { return qxtest::error_text(); }

struct Pseudo {
    double tpc, ppc, acf, zpc, vpc;
};
inline Pseudo pseudo(const Comp& z) {
    Pseudo r{};
    qx_pseudo(z.data(), &r.tpc, &r.ppc, &r.acf, &r.zpc, &r.vpc);
    return r;
}

// Largest |ln(x_i phi_i^L) - ln(y_i phi_i^V)| over the loaded components: zero at
// equilibrium.
inline double fugacity_mismatch(double t, double p, const Comp& x, const Comp& y) {
    const int nc = qx::gd_gendat.gd_nc;
    std::array<double, 5850> fl{}, fv{};
    const int liq = 1, vap = 2;
    qx_fug(&t, &p, x.data(), &liq, fl.data());
    qx_fug(&t, &p, y.data(), &vap, fv.data());
    double worst = 0.0;
    for (int i = 0; i < nc; ++i)
        worst = std::max(worst, std::fabs(std::log(x[i] * fl[i]) - std::log(y[i] * fv[i])));
    return worst;
}

// Largest |z_i - (1 - w) x_i - w y_i|.
inline double balance_error(const Comp& z, const Comp& x, const Comp& y, double w) {
    double worst = 0.0;
    for (int i = 0; i < qx::gd_gendat.gd_nc; ++i)
        worst = std::max(worst, std::fabs(z[i] - (1.0 - w) * x[i] - w * y[i]));
    return worst;
}

inline double sum(const Comp& c) {
    double s = 0.0;
    for (int i = 0; i < qx::gd_gendat.gd_nc; ++i) s += c[i];
    return s;
}

}  // namespace eqtest
