// co2_coeff_inc.h - data blocks of the carbon-dioxide equation (equation 5203):
// `qx_coeff` (its constants), `qx_globalvar` (working values) and `qx_globalconst`.
//
// The equation is written as one reduced function m(tau, w) of tau = Tc/T and w = rho/rhoc:
//   m = sum_i sum_j c(i, j)/(i + 1) (tau - 1)^j (w - 1)^(i + 1)
//     + sum_k g_k (w - 1)^l_k exp(-a_k (w - 1)^2 - b_k (tau + t_k)^2)   (0.89 < tau < 1.11)
// with c = `b` for 0.89 <= tau <= 1.11 and c = `b1` otherwise (co2drv.cpp).
//
// The tables of this equation count from 0, as the equation's own indices do: `b`(i, j)
// is the coefficient of (w - 1)^i (tau - 1)^j in Z - 1 divided by w. Arr0 and Mat0 are the
// zero-based counterparts of Vec1 and Mat1 (vec1.h), with the same index checks.
#pragma once

#include <span>

#include "frame/vec1.h"

namespace qx {

template <class T, int N>
struct Arr0 {
    T v[N];

    constexpr T& operator()(int i) { QX_INDEX(i, 0, N - 1); return v[i]; }
    constexpr const T& operator()(int i) const { QX_INDEX(i, 0, N - 1); return v[i]; }
};

// R by C values, index (0..R-1, 0..C-1), column-major like Mat1.
template <class T, int R, int C>
struct Mat0 {
    T v[R * C];

    constexpr T& operator()(int i, int j) {
        QX_INDEX(i, 0, R - 1); QX_INDEX(j, 0, C - 1);
        return v[j * R + i];
    }
    constexpr const T& operator()(int i, int j) const {
        QX_INDEX(i, 0, R - 1); QX_INDEX(j, 0, C - 1);
        return v[j * R + i];
    }
};

inline constexpr int CO2_NI = 10;      // powers of (w - 1): i = 0..9
inline constexpr int CO2_NJ = 7;       // powers of (tau - 1): j = 0..6
inline constexpr int CO2_NCRIT = 3;    // near-critical terms k = 0..2
inline constexpr int CO2_NIDEAL = 8;   // ideal-gas polynomial terms 0..7
inline constexpr int CO2_EQNO = 5203;  // equation number of the carbon-dioxide correlation
inline constexpr int CO2_NCONST = 179; // its constants

struct QxCoeff {
    Mat0<double, CO2_NI, CO2_NJ> b;   // c(i, j) for 0.89 <= tau <= 1.11
    Mat0<double, CO2_NI, CO2_NJ> b1;  // c(i, j) otherwise
    Arr0<double, CO2_NIDEAL> a0;      // ideal-gas entropy polynomial in tau
    Arr0<double, CO2_NIDEAL> b0;      // ideal-gas enthalpy polynomial in tau
    Arr0<double, CO2_NIDEAL> c0;      // ideal-gas heat-capacity polynomial in tau
    Arr0<double, 5> asat;             // saturation curve; nothing reads it
    Arr0<double, 3> bsat;             // saturation curve; nothing reads it
    Arr0<double, 4> csat;             // saturation curve; nothing reads it
    Arr0<double, CO2_NCRIT> gfl;      // amplitude g_k of near-critical term k
    Arr0<double, CO2_NCRIT> tfl;      // temperature shift t_k
    Arr0<int, CO2_NCRIT> afl;         // density width a_k
    Arr0<int, CO2_NCRIT> bfl;         // temperature width b_k
    Arr0<int, CO2_NCRIT> lfl;         // density exponent l_k
    bool co2coeffread;                // the block holds the constants of a correlation
};

struct QxGlobalvar {
    double rhomol;       // carried for layout, never used
    double rho;          // carried for layout, never used
    double dmdwsum;      // main-sum part of the latest dm/dw
    double dmdwkritsum;  // near-critical part of the latest dm/dw
    int koeffsett;       // coefficient set of the latest evaluation: 1 `b`, 0 `b1`
};

// Carried for layout; no routine sets or reads any member.
struct QxGlobalconst {
    double co2x_temp, co2x_v, co2x_trykk, co2x_tmin, co2x_tmaks, co2x_dtk;
    int co2x_status, co2x_errorlimit, co2x_errorcode;
    bool co2x_stop;
};

extern QxCoeff qx_coeff;
extern QxGlobalvar qx_globalvar;
extern QxGlobalconst qx_globalconst;

// Store the constants of one equation-5203 correlation, in their correlation order, into
// `qx_coeff` (co2drv.cpp); leaves `co2coeffread` alone.
void store_constants(std::span<const double, CO2_NCONST> c);

}  // namespace qx
