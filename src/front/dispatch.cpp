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
// the tables zfac_model, enthalpy_model, entropy_model, gres_model, kvl_model,
// pseudo_model, composition_terms, lower_gibbs_root, fug_route, press_route, uint_route,
// transport_route, surftens_route.
#include "front/dispatch.h"

#include "frame/constants.h"
#include "frame/flag_inc.h"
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

// The Lee-Kesler entries take the root-selection mode alone in place of the column.
using LkModel = void (*)(const double*, const double*, const double*, const int*, double*,
                         const int*, const int*, const int*, const int*);
using LkKvlModel = void (*)(const double*, const double*, const double*, const double*,
                            double*, const int*, const int*, const int*, const int*,
                            const int*);

template <LkModel F>
void with_gunder(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int*) {
    F(t, p, z, phase, res, nt, np, nz, &qx_flag.gunder);
}

template <LkKvlModel F>
void kvl_with_gunder(const double* t, const double* p, const double* x, const double* y,
                     double* res, const int* nt, const int* np, const int* nx, const int* ny,
                     const int*) {
    F(t, p, x, y, res, nt, np, nx, ny, &qx_flag.gunder);
}

void lk_pseudo_entry(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
                     double* vpc, const int*) {
    lk_pseudo(z, tpc, ppc, acfpc, zpc, vpc);
}

}  // namespace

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
