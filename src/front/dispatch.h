// dispatch.h - the front end's dispatch tables: for each property routine, the model entry
// of the method number selected in its MethSel column.
//
// A property request reads entry 1 of the MethSel column of its property number, which is
// a MixMaster row; `mm_methno` of that row is the method number. Each table below maps a
// method number to the model routine of that family, or to nothing (nullptr, NoModel) for
// a method without a model for that routine; the caller reports that as error type 10 with
// its own "illegal value" text. Model entries that take other arguments than the common
// list (the Huron-Vidal entries take the root-selection mode and the extremal flags, the
// Lee-Kesler entries the mode alone) are reached through adapters in dispatch.cpp, so each
// table is one line per method.
#pragma once

namespace qx {

// Method number of a request of property number k: `mm_methno` of the MixMaster row in
// entry 1 of MethSel column k; -1 when nothing is selected there (entry 0) or the entry is
// not a row of the loaded MixMaster table.
int method_of(int k);

// MethSel column k (77 entries, entry 1 first), as the model entries take it.
const int* column(int k);

// The cubic family: 1 SRK, 2 the SRK variant, 5 Peng-Robinson; 3 is refused by the cubic
// mixing rule itself (never selected: the selection maps 3 to 1 with the volume shift).
bool is_cubic(int m);

// Single-phase model entries: (t, p, z, phase, res, nt, np, nz, methsel).
using StdModel = void (*)(const double*, const double*, const double*, const int*, double*,
                          const int*, const int*, const int*, const int*);
// K-value entries: (t, p, x, y, res, nt, np, nx, ny, methsel).
using KvlModel = void (*)(const double*, const double*, const double*, const double*, double*,
                          const int*, const int*, const int*, const int*, const int*);
// Pseudo-critical entries: (z, tpc, ppc, acfpc, zpc, vpc, methsel).
using PseudoModel = void (*)(const double*, double*, double*, double*, double*, double*,
                             const int*);

StdModel zfac_model(int m);      // compressibility factor (property numbers 6, 7)
StdModel enthalpy_model(int m);  // residual enthalpy (2, 3)
StdModel entropy_model(int m);   // residual entropy (4, 5)
StdModel gres_model(int m);      // residual Gibbs energy (1)
KvlModel kvl_model(int m);       // K-values (1)
PseudoModel pseudo_model(int m); // pseudo-critical constants (1)

// Whether the enthalpy and entropy entries of method m give composition terms (partial
// molar quantities). The cubic family and SPUNG do; the Huron-Vidal and Lee-Kesler entries
// report a request for them (error type 1) and give none, so a solver that needs them must
// not ask.
bool composition_terms(int m);

// Whether method m gives the root of lower residual Gibbs energy (root-selection mode 3),
// which the stability test asks for. The cubic family, SPUNG (through its reference fluid,
// whose residual Gibbs energy the mixture's is proportional to) and Huron-Vidal do; the
// Lee-Kesler entries refuse the mode (error type 1), and their adapters here give it.
bool lower_gibbs_root(int m);

// The Lee-Kesler phase (1 liquid, 2 vapour) whose root of composition z has the lower
// residual Gibbs energy, both evaluated in mode 1; a phase that has only a stand-in (its
// extremal flag set) loses to one that has a root of its own. Errors: those of the model.
int lk_lower_gibbs_phase(const double* t, const double* p, const double* z);

// Lee-Kesler fugacity coefficients of a phase in the root-selection mode of the flags
// record, mode 3 in the phase of lk_lower_gibbs_phase.
void lk_fug(const double* t, const double* p, const double* z, const int* phase, double* r,
            const int* nt, const int* np, const int* nz);

// Fugacity coefficients of a phase (2, 3): the cubic family and SPUNG from the state of
// their own compressibility evaluation; Huron-Vidal in its own root-selection mode (other
// modes go through the cubic routines, whose mixing rule refuses the Huron-Vidal row);
// Lee-Kesler with the root-selection mode; methods that give no fugacity coefficients (10
// corresponding states, 20 MBWR) and no model.
enum class FugRoute { Cubic, Spung, HuronVidal, LeeKesler, NoFugacityCsp, NoFugacityMbwr,
                      NoModel };
FugRoute fug_route(int m);

// Pressure at given volume (1): the cubic family; SPUNG (its derivative block first, then
// its pressure at the volume); methods that give no pressure (the outputs stay 0 without
// an error); no model.
enum class PressRoute { Cubic, Spung, NoPressure, NoModel };
PressRoute press_route(int m);

// Internal energy at given volume (2): the cubic family's residual part; methods that give
// none (the ideal-gas part alone); no model.
enum class UintRoute { Cubic, IdealOnly, NoModel };
UintRoute uint_route(int m);

// Viscosity (8, 9) and thermal conductivity (10, 11): TRAPP (method 11, at the density of
// its own compressibility factor); the single-fluid correlations by equation number (method
// 20, at the density of the model selected for the phase's compressibility factor); no
// model.
enum class TransportRoute { Trapp, Correlation, NoModel };
TransportRoute transport_route(int m);

// Surface tension (12): the corresponding-states rule (method 12); no model.
enum class SurfRoute { CorrespondingStates, NoModel };
SurfRoute surftens_route(int m);

}  // namespace qx
