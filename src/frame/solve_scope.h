// solve_scope.h - the constants of the loaded mixture held for the length of one solve.
//
// While an equilibrium or saturation solver runs (a flash, a bubble or dew point, a
// stability test, a saturation or temperature search), nothing it calls writes the
// component data, the MixMaster and MixData tables or a model's table of constants: those
// change only by a load, a selection or a change of binary constants, which are the
// caller's. A model that keeps terms computed from those constants may therefore compare
// them with the constants once per solve instead of at every evaluation. Solvers open a
// ConstantsHeld for their length; nested solves share the outermost one.
#pragma once

namespace qx {

class ConstantsHeld {
public:
    ConstantsHeld() {
        if (depth_++ == 0) ++serial_;
    }
    ~ConstantsHeld() { --depth_; }
    ConstantsHeld(const ConstantsHeld&) = delete;
    ConstantsHeld& operator=(const ConstantsHeld&) = delete;

    // The number of the solve running now (counting from 1), 0 while none runs.
    static unsigned solve() { return depth_ > 0 ? serial_ : 0; }

private:
    static inline int depth_ = 0;
    static inline unsigned serial_ = 0;
};

}  // namespace qx
