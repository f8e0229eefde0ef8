// draw_inc.h - the draw tables `dt_draw`.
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

}  // namespace qx
