// chung.h - the Chung method's shared pieces for the gas viscosities (dynvisc.cpp) and the
// thermal conductivities (thermcond.cpp): component constants, the collision integral,
// the coefficient table, the mixing rules and the density functions of the conductivity.
//
// T.-H. Chung, L. L. Lee, K. E. Starling, Ind. Eng. Chem. Fundam. 23 (1984) 8-13 (dilute
// gas viscosity); T.-H. Chung, M. Ajlan, L. L. Lee, K. E. Starling, Ind. Eng. Chem. Res. 27
// (1988) 671-679 (dense fluids, the coefficients B1..B7); the collision integral of
// P. D. Neufeld, A. R. Janzen, R. A. Aziz, J. Chem. Phys. 57 (1972) 1100 without its
// small sine term. Units of the method: Vc cm3/mol, sigma Angstrom, eps/k K, dipole moment
// debye, density mol/cm3.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "qxlib.h"

namespace qx::chung {

// Critical constants of a component and the molecular parameters derived from them.
struct Comp {
    double tc, pc, acf, mw;
    double vc;     // 1000 Zc R Tc/Pc, cm3/mol
    double eps;    // eps/k = Tc/1.2593, K
    double sigma;  // 0.809 Vc^(1/3), Angstrom
};

// Component i of the loaded mixture, or false (error type 1 under rout) for a position
// outside the mixture or a component without critical volume (Zc = 0).
inline bool component(std::string_view rout, int i, Comp& c) {
    if (i < 1 || i > gd_gendat.gd_nc) {
        report(Err::IllegalParameter, rout, "Component number out of range");
        return false;
    }
    if (!(gd_gendat.gd_zc(i) > 0.0)) {
        report(Err::IllegalParameter, rout, "No critical volume (critical Z = 0)");
        return false;
    }
    qx_getcrit(&i, &c.tc, &c.pc, &c.acf);
    c.mw = gd_gendat.gd_mw(i);
    c.vc = 1000.0 * gd_gendat.gd_zc(i) * R_GAS * c.tc / c.pc;
    c.eps = c.tc / 1.2593;
    c.sigma = 0.809 * std::cbrt(c.vc);
    return true;
}

// Reduced collision integral of viscosity at T* = T/(eps/k).
inline double omega_v(double tstar) {
    return 1.16145 * std::pow(tstar, -0.14874) + 0.52487 * std::exp(-0.7732 * tstar) +
           2.16178 * std::exp(-2.43787 * tstar);
}

// The association factor kappa of the method; no component of the library is associating.
inline constexpr double KAPPA = 0.0;

// B_j = a_j + b_j w + c_j mu_r^4 + d_j kappa (j = 1..7; Chung et al. 1988).
struct Coef {
    double b[8];  // b[1..7]
};
inline Coef coefficients(double acf, double mur4) {
    constexpr double a[8] = {0, 2.4166, -0.50924, 6.6107, 14.543, 0.79274, -5.8634, 91.089};
    constexpr double bw[8] = {0, 0.74824, -1.5094, 5.6207, -8.9139, 0.82019, 12.801, 128.11};
    constexpr double c[8] = {0, -0.91858, -49.991, 64.76, -5.6379, -0.69369, 9.5893, -54.217};
    constexpr double d[8] = {0, 121.72, 69.983, 27.039, 74.344, 6.3173, 65.529, 523.81};
    Coef k{};
    for (int j = 1; j <= 7; ++j) k.b[j] = a[j] + bw[j] * acf + c[j] * mur4 + d[j] * KAPPA;
    return k;
}

// Mixing rules of the two components at positions 1 and 2 with mole fractions x1, x2 and
// dipole moments d1, d2 (debye): sigma_m^3, eps_m, M_m, w_m, mu_m^4.
struct Mix {
    double sigma3, eps, mw, acf, mu4;
};
inline Mix mix(const Comp& c1, const Comp& c2, double x1, double x2, double d1, double d2) {
    const double s12 = std::sqrt(c1.sigma * c2.sigma), e12 = std::sqrt(c1.eps * c2.eps);
    const double m12 = 2.0 * c1.mw * c2.mw / (c1.mw + c2.mw);
    const double s1c = c1.sigma * c1.sigma * c1.sigma, s2c = c2.sigma * c2.sigma * c2.sigma;
    const double s12c = s12 * s12 * s12;
    Mix m;
    m.sigma3 = x1 * x1 * s1c + x2 * x2 * s2c + 2.0 * x1 * x2 * s12c;
    m.eps = (x1 * x1 * c1.eps * s1c + x2 * x2 * c2.eps * s2c + 2.0 * x1 * x2 * e12 * s12c) /
            m.sigma3;
    const double sigma2 = std::pow(m.sigma3, 2.0 / 3.0);
    const double num = x1 * x1 * c1.eps * c1.sigma * c1.sigma * std::sqrt(c1.mw) +
                       x2 * x2 * c2.eps * c2.sigma * c2.sigma * std::sqrt(c2.mw) +
                       2.0 * x1 * x2 * e12 * s12 * s12 * std::sqrt(m12);
    m.mw = num * num / (m.eps * m.eps * sigma2 * sigma2);
    m.acf = (x1 * x1 * c1.acf * s1c + x2 * x2 * c2.acf * s2c + x1 * x2 * (c1.acf + c2.acf) * s12c) /
            m.sigma3;
    m.mu4 = m.sigma3 * (x1 * x1 * std::pow(d1, 4) / s1c + x2 * x2 * std::pow(d2, 4) / s2c +
                        2.0 * x1 * x2 * d1 * d1 * d2 * d2 / s12c);
    return m;
}

// Critical volume of the mixture from sigma_m^3 = (0.809)^3 Vc_m, cm3/mol.
inline double mixture_vc(const Mix& m) { return m.sigma3 / (0.809 * 0.809 * 0.809); }

// Psi, the correction of the dilute-gas conductivity for the internal degrees of freedom:
// alpha = Cv0/R - 3/2, beta, Z = 2 + 10.5 Tr^2.
inline double psi(double alpha, double beta, double zz) {
    return 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * zz) /
                     (0.6366 + beta * zz + 1.061 * alpha * beta);
}

// The density functions of the conductivity at y = rho Vc/6: G1, H1..H4 and G2. At y = 0,
// H1 takes its limit B1 B4 (then G2 = 1, the dilute gas). With capped, the exponents of H1
// and H2 are held within -50 and 50.
struct Dense {
    double y, g1, h1, h2, h3, h4, g2;
};
inline Dense dense(const Coef& k, double y, bool capped) {
    const double* b = k.b;
    Dense r;
    r.y = y;
    r.g1 = (1.0 - 0.5 * y) / std::pow(1.0 - y, 3);
    const double e4 = capped ? std::max(-b[4] * y, -50.0) : -b[4] * y;
    const double e5 = capped ? std::min(b[5] * y, 50.0) : b[5] * y;
    r.h1 = y == 0.0 ? b[1] * b[4] : b[1] * (1.0 - std::exp(e4)) / y;
    r.h2 = b[2] * r.g1 * std::exp(e5);
    r.h3 = b[3] * r.g1;
    r.h4 = b[1] * b[4] + b[2] + b[3];
    r.g2 = (r.h1 + r.h2 + r.h3) / r.h4;
    return r;
}

}  // namespace qx::chung
