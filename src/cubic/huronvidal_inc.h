// huronvidal_inc.h - data blocks of the SRK equation with the Huron-Vidal mixing rule and
// an NRTL excess Gibbs energy, and the model's internal kernels.
//
// The model is independent of the classical cubic family: it has its own pure-component
// parameters (with their own gas constant, qx::R_HV, 8314.34 J/(kmol K); the equation and
// its properties carry the front end's qx::R_GAS) and its own blocks. It
// holds at most nCompMax = 8 components; model slot i is component position i of the
// loaded mixture.
//
// Compiled-in constant tables (never written):
//   qx_chvint1   entries in use of the alpha table and of the NRTL pair table
//   qx_chvchar1  identifiers of the alpha table and of both ends of each NRTL pair
//   qx_chvreal1  L, M, N of the three-parameter (Twu) alpha; NRTL pair polynomials (K)
//   qx_chvreal2  NRTL non-randomness parameter of each pair
// Working blocks (zero at load; written by the set-up and the temperature refresh):
//   qx_cint10 .. qx_creal4, as laid out below.
#pragma once

#include <string_view>

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

inline constexpr int nCompMax = 8;  // components the model holds
inline constexpr int HV_NTAB = 8;   // capacity of the compiled-in tables

// ---- Compiled-in constant tables ---------------------------------------------------------

struct QxChvint1 {
    int hv_qxb_npar;  // entries in use in the three-parameter alpha table
    int hv_qxb_nbin;  // entries in use in the NRTL pair table
};

struct QxChvchar1 {
    Vec1<Text<10>, HV_NTAB> hv_qxb_ident;   // identifiers of the alpha table
    Vec1<Text<10>, HV_NTAB> hv_qxb_idbin1;  // first component of each NRTL pair
    Vec1<Text<10>, HV_NTAB> hv_qxb_idbin2;  // second component of each NRTL pair
};

struct QxChvreal1 {
    Mat1<double, 3, HV_NTAB> hv_qxb_ctbc;  // L, M, N of each alpha-table entry
    Mat1<double, 5, HV_NTAB> hv_qxb_dg12;  // c1..c5 (K), first to second
    Mat1<double, 5, HV_NTAB> hv_qxb_dg21;  // c1..c5 (K), second to first
};

struct QxChvreal2 {
    Vec1<double, HV_NTAB> hv_qxb_alfa;  // NRTL non-randomness parameter of each pair
};

extern const QxChvint1 qx_chvint1;
extern const QxChvchar1 qx_chvchar1;
extern const QxChvreal1 qx_chvreal1;
extern const QxChvreal2 qx_chvreal2;

// ---- Working blocks ----------------------------------------------------------------------

struct QxCint10 {
    int ncomp;               // model components (loaded count at the latest set-up)
    Vec1<int, 2> hv_extrm;   // extremal flags of the latest evaluation: 1 liquid, 2 vapour
    // Set-up state (the model refuses to compute unless it was set up for the mixture now
    // loaded): hv_ready after a completed set-up, and the identifiers it was made for.
    int hv_ready;
    Vec1<Text<8>, nCompMax> hv_setident;
    // Temperature refresh since the latest set-up: 0 none (the parameters in the blocks
    // belong to no temperature of this mixture), 1 a_i and b_i (srksetabsb), 2 also the
    // interaction energies g_ij (hvgetconstantfromsrk, newt).
    int hv_refreshed;
};

struct QxCint1 {
    Vec1<int, nCompMax> icompa;  // component position of each model slot
    int nicomp;                  // number of model slots (= ncomp)
};

struct QxCint2 {
    Mat1<int, nCompMax, nCompMax> mixmodbin;  // pair mode: 1 NRTL, 2 k_ij, 0 not set
};

struct QxCint3 {
    Vec1<int, nCompMax> itypealfasrka;  // alpha kind: 3 Soave, 5 three-parameter (Twu)
};

struct QxClog1 {
    bool flashliqliq;  // liquid-liquid mode: the second phase of a K-value is a liquid
};

struct QxCreal1 {
    Vec1<double, nCompMax> tca;                 // critical temperature, K
    Vec1<double, nCompMax> pca;                 // critical pressure, bar
    Vec1<double, nCompMax> omegaa;              // acentric factor (Soave alpha)
    Mat1<double, nCompMax, nCompMax> ksrk;      // k_ij of the k_ij pairs, symmetric
};

struct QxCreal2 {
    Mat1<double, nCompMax, nCompMax> ghv;       // interaction energies g_ij, J/kmol
    Mat1<double, nCompMax, nCompMax> alfahv;    // NRTL non-randomness alpha_ij, symmetric
    Vec1<double, nCompMax> asrk;                // energy parameter a_i(T), Pa m6/kmol2
    Vec1<double, nCompMax> bsrk;                // co-volume b_i, m3/kmol
};

struct QxCreal3 {
    Vec1<double, nCompMax> c1hv, c2hv, c3hv;    // L, M, N of the three-parameter alpha
};

struct QxCreal4 {
    Arr3<double, 5, nCompMax, nCompMax> dghvpol;  // c1..c5 (K) of (g_ij - g_jj)/R
    Vec1<double, nCompMax> acentrfact;            // acentric factor (pseudo-critical point)
};

extern QxCint10 qx_cint10;
extern QxCint1 qx_cint1;
extern QxCint2 qx_cint2;
extern QxCint3 qx_cint3;
extern QxClog1 qx_clog1;
extern QxCreal1 qx_creal1;
extern QxCreal2 qx_creal2;
extern QxCreal3 qx_creal3;
extern QxCreal4 qx_creal4;

}  // namespace qx

// ---- Internal kernels (huronvidal.cpp) -----------------------------------------------------
// Amounts x are one-based arrays of the model components 1..ncomp (kmol; mole fractions
// when they sum to 1). Temperatures in K, pressures in Pa, volumes in m3 (total) or
// m3/kmol (molar), energies in J.
namespace hv {

using Amounts = qx::View1<const double>;  // amounts of the model components 1..ncomp

int lencha(std::string_view s);
void setparfromqxlib();
int setphaseliqliq(int iflashliqliq);

void newt(double t);
void srksetabsb(double t);
void hvgetconstantfromsrk(bool setalfazero, double t);
void hvsethvalfa(double t);
double hvgexcess2(Amounts x, double t);
double ares(double t, double v, Amounts x);

double volhv(Amounts x, double p, double t, bool liquid);
double srk_vab(double t, double p, double a, double b, bool liquid);
void solvpoly(double c, double d, double& zmin, double& zmax);
void solvpolynum(double z0, double c, double d, double& zmin, double& zmax);
double selectzlowestfreeenergy(double zmin, double zmax, double t, double p, double a,
                               double b);
double presshv(Amounts x, double v, double t);

double hvfugcoeff2(Amounts x, double pinp, double t, int icomp, bool liquid, double vinp);

// Residual properties of one phase at (t, p): Z, H_res (J/kmol), S_res (J/(kmol K)), G_res
// (J/kmol), with the temperature derivative at fixed p and the pressure derivative at
// fixed T where asked for (NaN where not).
enum class Prop { Z, H, S, G };
struct PropertyValues {
    double value, dt, dp;
};
double property_value(Prop what, double t, double p, Amounts z, bool liquid);
PropertyValues property(Prop what, double t, double p, Amounts z, bool liquid, bool want_t,
                        bool want_p);
double hv_gresf(double t, double p, Amounts z, bool isliquid);
double hv_entf(double t, double p, Amounts z, bool isliquid);
double hv_calcentr(double t, double p, Amounts z, bool liquid);
void getsaudo(Amounts x, double& tc, double& pc, double& acfc);

}  // namespace hv
