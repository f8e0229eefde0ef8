// dispatch.cpp - the front end's dispatch tables (see dispatch.h): the model entry of each
// property routine by method number.
//
// Method numbers: 1 SRK, 2 SRK variant, 5 Peng-Robinson, 10 corresponding states, 11 TRAPP,
// 12 surface tension, 13-18 SPUNG, 20 MBWR and the single-fluid transport correlations,
// 21 ammonia-water, 22 Huron-Vidal, 24 Lee-Kesler. Methods 3, 4, 7 and 23 are never
// selected (the selection maps them to 1, 2, 5 and 22 with the volume shift).
//
// A family joins with one `case` line per table. The ammonia-water model (21) gives K-values
// only; the MBWR method (20) serves a single fluid, with its viscosity and conductivity
// correlations; corresponding states (10) computes the compressibility factor and the
// enthalpy, and its other entries report that they have no model; TRAPP (11) gives the
// compressibility factor, the viscosity and the conductivity; SPUNG (13-18, sp_*) gives
// every thermodynamic property but the internal energy's residual part.
//
// Routines (file order): method_of, column, is_cubic; the adapters with_gunder_extrm,
// kvl_with_gunder_extrm, hv_pseudo_entry, with_gunder, kvl_with_gunder, lk_pseudo_entry;
// lk_lower_gibbs_phase, lk_fug; the tables zfac_model, enthalpy_model, entropy_model, gres_model, kvl_model,
// pseudo_model, composition_terms, lower_gibbs_root, fug_route, press_route, uint_route,
// transport_route, surftens_route.
#include "front/dispatch.h"

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace qx {

int method_of(int k) {
    if (k < 1 || k > NPROP) return -1;
    const int row = qx_ms.ms_methsel(1, k);
    if (row < 1 || row > qx_mm.mm_n || row > MAXMM) return -1;
    return qx_mm.mm_methno(row);
}

const int* column(int k) { return qx_ms.ms_methsel.col(k); }

bool is_cubic(int m) { return m == 1 || m == 2 || m == 3 || m == 5; }

namespace {

// ---- Adapters to the common argument lists ------------------------------------------------

using HvModel = void (*)(const double*, const double*, const double*, const int*, double*,
                         const int*, const int*, const int*, int*, int*);
using HvKvlModel = void (*)(const double*, const double*, const double*, const double*,
                            double*, const int*, const int*, const int*, const int*, int*,
                            int*);

template <HvModel F>
void with_gunder_extrm(const double* t, const double* p, const double* z, const int* phase,
                       double* res, const int* nt, const int* np, const int* nz, const int*) {
    F(t, p, z, phase, res, nt, np, nz, &qx_flag.gunder, qx_flag.extrm.data());
}

template <HvKvlModel F>
void kvl_with_gunder_extrm(const double* t, const double* p, const double* x, const double* y,
                           double* res, const int* nt, const int* np, const int* nx,
                           const int* ny, const int*) {
    F(t, p, x, y, res, nt, np, nx, ny, &qx_flag.gunder, qx_flag.extrm.data());
}

void hv_pseudo_entry(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
                     double* vpc, const int*) {
    hv_psaudo(z, tpc, ppc, acfpc, zpc, vpc);
}

// The Lee-Kesler entries take the root-selection mode alone in place of the column. They
// give each phase its own root and refuse mode 3, the root of lower residual Gibbs energy,
// which the stability test and the flash's start values ask for: the adapters give that
// mode themselves (lk_lower_gibbs_phase) and call the entry in mode 1 in that phase.
using LkModel = void (*)(const double*, const double*, const double*, const int*, double*,
                         const int*, const int*, const int*, const int*);
using LkKvlModel = void (*)(const double*, const double*, const double*, const double*,
                            double*, const int*, const int*, const int*, const int*,
                            const int*);

const int OWN_ROOT = GUNDER_OWN;
const int NONE = 0;

template <LkModel F>
void with_gunder(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int*) {
    if (qx_flag.gunder != GUNDER_MIN_G) {
        F(t, p, z, phase, res, nt, np, nz, &qx_flag.gunder);
        return;
    }
    const int ph = lk_lower_gibbs_phase(t, p, z);
    F(t, p, z, &ph, res, nt, np, nz, &OWN_ROOT);
}

// K-values phi_i(x)/phi_i(y) in mode 3 from the model's liquid-vapour K-values in mode 1:
// where x takes the vapour root, or y the liquid root, K and the derivatives of ln K are
// divided by that composition's own phi_i(liquid)/phi_i(vapour).
template <LkKvlModel F>
void kvl_with_gunder(const double* t, const double* p, const double* x, const double* y,
                     double* res, const int* nt, const int* np, const int* nx, const int* ny,
                     const int*) {
    if (qx_flag.gunder != GUNDER_MIN_G) {
        F(t, p, x, y, res, nt, np, nx, ny, &qx_flag.gunder);
        return;
    }
    const bool x_vapour = lk_lower_gibbs_phase(t, p, x) == 2;
    const bool y_liquid = lk_lower_gibbs_phase(t, p, y) == 1;
    F(t, p, x, y, res, nt, np, nx, ny, &OWN_ROOT);
    const int n = gd_gendat.gd_nc, low = qx_flag.low, high = qx_flag.high;
    const auto k = view1(res, NKVL);
    auto divide_by_own = [&](const double* c) {
        double r[3 * MAXNC] = {};
        F(t, p, c, c, r, nt, np, &NONE, &NONE, &OWN_ROOT);
        const auto own = view1(r, 3 * MAXNC);
        for (int i = low; i <= high; ++i) {
            k(i) = own(i) > 0.0 ? k(i) / own(i) : 0.0;
            if (*nt > 0) k(n + i) -= own(n + i);
            if (*np > 0) k(2 * n + i) -= own(2 * n + i);
        }
    };
    if (x_vapour) divide_by_own(x);
    if (y_liquid) divide_by_own(y);
}

void lk_pseudo_entry(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
                     double* vpc, const int*) {
    lk_pseudo(z, tpc, ppc, acfpc, zpc, vpc);
}

}  // namespace

int lk_lower_gibbs_phase(const double* t, const double* p, const double* z) {
    double g[2][NRES] = {};
    int stand_in[2] = {};
    for (int ph = 1; ph <= 2; ++ph) {
        qx_flag.extrm(ph) = 0;
        lk_gres(t, p, z, &ph, g[ph - 1], &NONE, &NONE, &NONE, &OWN_ROOT);
        stand_in[ph - 1] = qx_flag.extrm(ph);
    }
    if (stand_in[0] != stand_in[1]) return stand_in[0] != 0 ? 2 : 1;
    return g[0][0] <= g[1][0] ? 1 : 2;
}

void lk_fug(const double* t, const double* p, const double* z, const int* phase, double* r,
            const int* nt, const int* np, const int* nz) {
    if (qx_flag.gunder != GUNDER_MIN_G) {
        lk_fugacity(t, p, z, phase, r, nt, np, nz, &qx_flag.gunder);
        return;
    }
    const int ph = lk_lower_gibbs_phase(t, p, z);
    lk_fugacity(t, p, z, &ph, r, nt, np, nz, &OWN_ROOT);
}

// ---- Tables ------------------------------------------------------------------------------
// Each returns nullptr (NoModel) for a method number without a model, the numbers outside
// 1..24 and -1 (nothing selected) included.

StdModel zfac_model(int m) {
    if (is_cubic(m)) return cb_zfac;
    switch (m) {
    case 10: return cs_zfac;
    case 11: return tr_zfac;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_zfac;
    case 20: return mi_zfac;
    case 22: return with_gunder_extrm<hv_zfac>;
    case 24: return with_gunder<lk_zfac>;

    default: return nullptr;
    }
}

StdModel enthalpy_model(int m) {
    if (is_cubic(m)) return cb_enthalpy;
    switch (m) {
    case 10: return cs_enthalpy;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_enthalpy;
    case 20: return mi_enthalpy;
    case 22: return with_gunder_extrm<hv_enthalpy>;
    case 24: return with_gunder<lk_enthalpy>;

    default: return nullptr;
    }
}

StdModel entropy_model(int m) {
    if (is_cubic(m)) return cb_entropy;
    switch (m) {
    case 10: return cs_entropy;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_entropy;
    case 20: return mi_entropy;
    case 22: return with_gunder_extrm<hv_entropy>;
    case 24: return with_gunder<lk_entropy>;

    default: return nullptr;
    }
}

StdModel gres_model(int m) {
    if (is_cubic(m)) return cb_gres;
    switch (m) {
    case 10: return cs_gres;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_gres;
    case 20: return mi_gres;
    case 22: return with_gunder_extrm<hv_gres>;
    case 24: return with_gunder<lk_gres>;

    default: return nullptr;
    }
}

KvlModel kvl_model(int m) {
    if (is_cubic(m)) return cb_kvalue;
    switch (m) {
    case 10: return cs_kvalue;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_kvalue;
    case 20: return mi_kvalue;
    case 21: return sz_kvalue;
    case 22: return kvl_with_gunder_extrm<hv_kvalue>;
    case 24: return kvl_with_gunder<lk_kvalue>;

    default: return nullptr;
    }
}

PseudoModel pseudo_model(int m) {
    if (is_cubic(m)) return cb_pseudo;
    switch (m) {
    case 10: return cs_pseudo;
    case 13: case 14: case 15: case 16: case 17: case 18: return sp_pseudo;
    case 20: return mi_pseudo;
    case 22: return hv_pseudo_entry;
    case 24: return lk_pseudo_entry;

    default: return nullptr;
    }
}

bool composition_terms(int m) {
    if (is_cubic(m)) return true;
    switch (m) {
    case 13: case 14: case 15: case 16: case 17: case 18: return true;

    default: return false;
    }
}

bool lower_gibbs_root(int m) {
    if (is_cubic(m)) return true;
    switch (m) {
    case 13: case 14: case 15: case 16: case 17: case 18: return true;
    case 22: return true;
    case 24: return true;

    default: return false;
    }
}

FugRoute fug_route(int m) {
    if (is_cubic(m)) return FugRoute::Cubic;
    switch (m) {
    case 13: case 14: case 15: case 16: case 17: case 18: return FugRoute::Spung;
    case 22: return FugRoute::HuronVidal;
    case 24: return FugRoute::LeeKesler;
    case 10: return FugRoute::NoFugacityCsp;
    case 20: return FugRoute::NoFugacityMbwr;

    default: return FugRoute::NoModel;
    }
}

PressRoute press_route(int m) {
    if (is_cubic(m)) return PressRoute::Cubic;
    switch (m) {
    case 13: case 14: case 15: case 16: case 17: case 18: return PressRoute::Spung;
    case 10: case 20: case 22: case 24: return PressRoute::NoPressure;

    default: return PressRoute::NoModel;
    }
}

UintRoute uint_route(int m) {
    if (is_cubic(m)) return UintRoute::Cubic;
    if (m == 10 || (m >= 13 && m <= 18) || m == 20 || m == 22 || m == 24)
        return UintRoute::IdealOnly;
    return UintRoute::NoModel;
}

TransportRoute transport_route(int m) {
    switch (m) {
    case 11: return TransportRoute::Trapp;
    case 20: return TransportRoute::Correlation;

    default: return TransportRoute::NoModel;
    }
}

SurfRoute surftens_route(int m) {
    switch (m) {
    case 12: return SurfRoute::CorrespondingStates;

    default: return SurfRoute::NoModel;
    }
}

}  // namespace qx
