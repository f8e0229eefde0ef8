// constants.h - capacities, gas constants, error types and trace thresholds of QXlib.
#pragma once

namespace qx {

// Capacities of the process-wide data blocks (names as in the capacity messages).
inline constexpr int MAXNC = 75;          // components per mixture
inline constexpr int MS_ROWS = MAXNC + 2; // MethSel rows: MixMaster row, reference, components
inline constexpr int NPROP = 14;          // property numbers
inline constexpr int MAXMM = 100;         // MixMaster rows
inline constexpr int MD_MAXCONST = 1000;  // binary constants
inline constexpr int MAXCORR = 100;       // correlations
inline constexpr int MAXCONST = 2000;     // correlation constants
inline constexpr int MAXTABDRAW = 50;     // draw rows
inline constexpr int NERRSLOT = 11;       // error types kept
inline constexpr int NRES = MAXNC + 3;    // result array: value, d/dT, d/dp, 75 composition terms
inline constexpr int NFUG = (MAXNC + 3) * MAXNC;      // fugacity component-result array
inline constexpr int NKVL = (2 * MAXNC + 3) * MAXNC;  // K-value array with the vapour block

// Gas constants, J/(kmol K). Each model family uses its own; never write the literal.
inline constexpr double R_GAS = 8314.3;  // general
inline constexpr double R_LK = 8314.41;  // Lee-Kesler model
inline constexpr double R_HV = 8314.34;  // Huron-Vidal model

// Error types of the reporter (numbers are part of the interface).
enum class Err : int {
    IllegalParameter = 1,
    FileOpen = 2,
    OutOfRange = 3,
    NoConvergence = 4,
    OutOfTwoPhase = 5,
    Memory = 6,
    Inconsistent = 7,
    Extremal = 8,
    Trivial = 9,
    Fatal = 10,
    Singular = 11,
    BasicFailed = 12,
    NotImplemented = 13,
};
inline constexpr int to_int(Err e) { return static_cast<int>(e); }

// Root-selection modes (`gunder`).
inline constexpr int GUNDER_OWN = 1;      // each phase its own root
inline constexpr int GUNDER_EXTREMUM = 2; // extremum as pseudo-root when a phase has none
inline constexpr int GUNDER_MIN_G = 3;    // root of lower residual Gibbs energy

// Output units.
inline constexpr int UNIT_STDERR = 0;
inline constexpr int UNIT_STDIN = 5;
inline constexpr int UNIT_SCREEN = 6;
inline constexpr int UNIT_LOG = 21;
inline constexpr int UNIT_ERRFILE = 34;

// Trace thresholds: a line is written when the print level is above its threshold.
inline constexpr int TRACE_SETTINGS = 0;  // settings and selections
inline constexpr int TRACE_LOADING = 1;   // loading summaries, components, binary constants
inline constexpr int TRACE_DETAIL = 2;    // correlations, draw rows, iterations, parsing
inline constexpr int TRACE_WORKING = 3;   // working values of the models

}  // namespace qx
