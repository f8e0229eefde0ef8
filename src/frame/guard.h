// guard.h - the checks a request makes on its inputs before any model sees them, and the
// check that a model's set-up or kept state belongs to the loaded mixture.
//
// Each input check reports its own failure through the reporter, with the caller's display
// name, and returns false; the caller then returns at once with its documented outputs.
#pragma once

#include <string_view>

#include "gendat_inc.h"

namespace qx {

// A mixture is loaded: at least one component. Otherwise error type 10, "No mixture loaded,
// call "QX_init" first" (nothing has been loaded yet, or the latest load failed).
bool mixture_loaded(std::string_view rout);

// A temperature (K) and a pressure (Pa) of a state: each finite and above 0. Otherwise
// error type 1 naming which of the two.
bool temperature_ok(std::string_view rout, double t);
bool pressure_ok(std::string_view rout, double p);
inline bool state_ok(std::string_view rout, double t, double p) {
    return temperature_ok(rout, t) && pressure_ok(rout, p);
}

// Every entry of the composition `name` (75 reals) over the active component range is
// finite and not negative. Otherwise error type 1 naming the array, the fault and the first
// component that has it ("\"z\" holds NaN at component 2").
bool composition_ok(std::string_view rout, std::string_view name, const double* z);

// The inputs of a single-phase request: a mixture loaded, t and p of a state, z a
// composition.
inline bool single_phase_ok(std::string_view rout, double t, double p, const double* z) {
    return mixture_loaded(rout) && state_ok(rout, t, p) && composition_ok(rout, "z", z);
}

// The loaded mixture has nc components, and positions low..high carry the identifiers
// ident(low..high): what a model's set-up or a kept state was made for is what is loaded.
// No report; each caller gives its own.
template <class Idents>
bool loaded_components_are(int nc, int low, int high, const Idents& ident) {
    if (nc != gd_gendat.gd_nc) return false;
    for (int i = low; i <= high; ++i)
        if (ident(i).sv() != gd_gendat.gd_ident(i).sv()) return false;
    return true;
}

}  // namespace qx
