// cubicext_inc.h - the working block `qx_cubicext` of the cubic equations of state.
//
// One block for the whole process: the code table of the cubic family (members 1 to 10,
// index = cubic code 1..5), the mixture parameters of the latest mixing-rule call (members
// 11 to 20) and the reduced residual Helmholtz energy F with its partials and the pressure
// partials of the latest root or derivative evaluation (members 21 to 40). Members are in
// storage order.
//
// F is the residual Helmholtz energy divided by R T of an amount n in a volume V, a function
// of n, T, V, the co-volume B' = n b and the attraction D = n^2 a of the whole amount:
//   F = n ln(V/(V - B')) - D/(R T B' (m1 - m2)) ln((V - m2 B')/(V - m1 B')),
//   P = n R T/(V - B') - D/((V - m1 B')(V - m2 B')).
// Every partial holds the other four variables constant and is evaluated at n = 1 kmol and
// V = v, the molar volume in hand. Units: reciprocal kmol for n, K for T, m3 for V and B',
// Pa m6 for D.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

inline constexpr int NCUBIC = 5;  // cubic codes 1 SRK, 2 GDSRK, 3 GLSRK, 4 not built, 5 PR

struct QxCubicext {
    Vec1<Text<8>, NCUBIC> cbname;  // 1  name of each code
    Vec1<double, NCUBIC> alfa;     // 2  constant term of m(omega)
    Vec1<double, NCUBIC> beta;     // 3  coefficient of omega in m(omega)
    Vec1<double, NCUBIC> gamma;    // 4  coefficient of omega^2 in m(omega), subtracted
    Vec1<double, NCUBIC> omegaa;   // 5  Omega-a = a(Tc) Pc/(R Tc)^2
    Vec1<double, NCUBIC> omegab;   // 6  Omega-b = b Pc/(R Tc)
    Vec1<double, NCUBIC> zcrit;    // 7  critical compressibility factor of the equation
    Vec1<double, NCUBIC> delta;    // 8  delta of v^2 + (1 + delta) b v - delta b^2
    Vec1<double, NCUBIC> m1;       // 9  (-(1 + delta) + sqrt(delta^2 + 6 delta + 1))/2
    Vec1<double, NCUBIC> m2;       // 10 (-(1 + delta) - sqrt(delta^2 + 6 delta + 1))/2
    double suma;                   // 11 mixture a, Pa m6/kmol2
    double sumb;                   // 12 mixture b, m3/kmol
    double biga;                   // 13 A = a p/(R T)^2
    double bigb;                   // 14 B = b p/(R T)
    Vec1<double, MAXNC> ai;        // 15 2 sum_j x_j a_ij = dD/dn_i, Pa m6/kmol
    Vec1<double, MAXNC> ait;       // 16 d ai/dT, Pa m6/(kmol K)
    Mat1<double, MAXNC, MAXNC> aij;  // 17 2 sqrt(a_i a_j)(1 - k_ij) = d2D/dn_i dn_j, Pa m6
    double at;                     // 18 d suma/dT, Pa m6/(kmol2 K)
    double att;                    // 19 d2 suma/dT2, Pa m6/(kmol2 K2)
    Vec1<double, MAXNC> bi;        // 20 b_i = dB'/dn_i, m3/kmol
    double ff;                     // 21 F
    double ffn;                    // 22 dF/dn = ln(v/(v - b))
    double ffnb;                   // 23 d2F/dn dB' = 1/(v - b)
    double ffa;                    // 24 dF/dD
    double ffb;                    // 25 dF/dB'
    double fft;                    // 26 dF/dT
    double ffab;                   // 27 d2F/dD dB'
    double ffat;                   // 28 d2F/dD dT
    double ffbb;                   // 29 d2F/dB'2
    double ffbt;                   // 30 d2F/dB' dT
    double fftt;                   // 31 d2F/dT2
    double ffv;                    // 32 dF/dV
    double ffvt;                   // 33 d2F/dV dT
    double ffva;                   // 34 d2F/dV dD
    double ffvv;                   // 35 d2F/dV2
    double pn;                     // 36 dP/dn = R T/(v - b)
    double pa;                     // 37 dP/dD = -1/((v - m1 b)(v - m2 b))
    double pb;                     // 38 dP/dB'
    double pt;                     // 39 dP/dT = R/(v - b)
    double pv;                     // 40 dP/dV
};

extern QxCubicext qx_cubicext;

}  // namespace qx
