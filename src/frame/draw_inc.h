// draw_inc.h - the draw tables `dt_draw` and the state of the draws' random generator.
#pragma once

#include "constants.h"
#include "vec1.h"

namespace qx {

struct DtDraw {
    Vec1<double, MAXTABDRAW> dt_mu;     // mean of each K-value row, percent
    Vec1<double, MAXTABDRAW> dt_sigma;  // standard deviation, percent
    Vec1<double, MAXNC> dt_dk;          // current K-value perturbation per component, percent
    double dt_mu_hid, dt_sigma_hid, dt_hid;      // ideal-gas enthalpy, J/kmol
    double dt_mu_dfdt, dt_sigma_dfdt, dt_dfdt;   // cubic family quantities
    double dt_mu_z, dt_sigma_z, dt_z;
    double dt_mu_dhdt, dt_sigma_dhdt, dt_dhdt;
    Vec1<Text<8>, MAXTABDRAW> dt_id;    // never filled
    int dt_ntab;                        // number of K-value rows
    Vec1<int, MAXTABDRAW> dt_comp;      // component position of each K-value row
    Vec1<int, MAXTABDRAW> dt_eos;       // method number of each K-value row
    int dt_ntabh;                       // number of enthalpy rows
    Vec1<int, MAXTABDRAW> dt_eos_h;     // method number of each enthalpy row
};

extern DtDraw dt_draw;

// Random generator of the draws: a multiplicative congruential sequence modulo 2^60 whose
// states are held as four 15-bit limbs, least significant first.
inline constexpr int G05_LIMBS = 4;
inline constexpr int G05_BATCH = 63;  // uniform deviates per batch

// States 0..63: state 0 the seed, states 1..63 the current batch. b(limb, state).
struct G05States {
    int v[(G05_BATCH + 1) * G05_LIMBS];
    constexpr int& operator()(int limb, int state) {
        QX_INDEX(limb, 1, G05_LIMBS); QX_INDEX(state, 0, G05_BATCH);
        return v[state * G05_LIMBS + (limb - 1)];
    }
    constexpr const int& operator()(int limb, int state) const {
        QX_INDEX(limb, 1, G05_LIMBS); QX_INDEX(state, 0, G05_BATCH);
        return v[state * G05_LIMBS + (limb - 1)];
    }
};

struct Ag05ca {
    G05States b;  // the 64 states
};
struct Cg05ca {
    Vec1<double, G05_BATCH> rv;  // the batch of uniform deviates
    int kv;                      // deviates of the batch handed out
};
struct Bg05ca {
    double store1;  // uniform fraction one normal deviate leaves for the next
};
struct G05Started {
    int init;   // logical: the one-time start is still to be made
    int first;  // logical: the batch has never been seeded
};

extern Ag05ca ag05ca;
extern Cg05ca cg05ca;
extern Bg05ca bg05ca;
extern G05Started g05_started;

}  // namespace qx
