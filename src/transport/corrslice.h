// corrslice.h - the correlation slice of a pure-fluid transport correlation and the checks
// that every equation routine of the viscosity and conductivity families runs on it.
//
// A correlation is addressed by its correlation point, the index of its CorrMaster row; its
// constants stand in CorrData from the place f = `cm_data`(point) on, and c(k) below is
// `cd_c`(f + k), k counted from 0. The head of the slice, shared by the equations with
// constants: c(0), c(1) the valid temperature range in K; c(2), c(3) the temperature
// transform x = c(2) + c(3) T; c(4) a factor or a density divisor; c(5) a factor on the
// parts.
#pragma once

#include <string_view>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/gendat_inc.h"

namespace qx::corr {

// The texts of the first-place and count checks; two spellings are in use.
struct CheckTexts {
    std::string_view first, count;
};
inline constexpr CheckTexts TEXTS_ELLEMENT{
    "First ellement in correlation array out of range",
    "Number of ellements in correlation array out of range"};
inline constexpr CheckTexts TEXTS_ELEMENT{
    "First element in correlation array out of range",
    "Number of elements in correlation array out of range"};

inline constexpr std::string_view TEMP_TEXT = "Temperature out of range";
inline constexpr std::string_view EQNO_TEXT = "Error in equation number for correlation";
inline constexpr std::string_view NODATA_TEXT =
    "Correlation data not available for this component";

// One correlation after its checks: `row` when the point is a loaded CorrMaster row;
// `readable` when, in addition, the places the routine reads lie within CorrData; f the
// first place and c(k) the constants (only when readable).
struct Slice {
    int f = 0;
    bool row = false;
    bool readable = false;
    double c(int k) const { return cd.cd_c(f + k); }
};

// What an equation routine checks of its correlation point.
struct Expect {
    int eqno;           // the routine's own equation number
    int count;          // the constant count it expects
    int nread;          // places it reads from f on (0: it reads no constants)
    CheckTexts texts;   // spelling of the first-place and count messages
};

// The checks of an equation routine, in this order, each failure reported as error type 1
// under rout and the computation going on: the first place (only when e.nread > 0), the
// constant count, the equation number, and the temperature range c(0) <= t <= c(1) (only
// when t is given and the slice can be read; a temperature that is not a number counts
// as outside).
//
// Never reads outside CorrMaster rows 1..`cm_ncorr` or CorrData places 1..2000: a point
// outside the loaded rows is reported ("Correlation point out of range") and checked no
// further; a slice whose places f..f+nread-1 do not lie within CorrData is reported with
// the first-place message. In both cases the returned slice is not readable and the
// routine gives 0.
Slice check(std::string_view rout, int point, const Expect& e, const double* t);

// True when comp is a position 1..75; otherwise reports error type 1 under rout (the
// routine then gives 0 instead of reading the component table at that position).
bool component_ok(std::string_view rout, int comp);

// True when the component has a critical compressibility factor; otherwise reports error
// type 1 under rout: the reduced density Zc d R Tc / Pc and a division by Zc have no value.
bool zc_ok(std::string_view rout, int comp);

// The three parts of a three-part correlation (Pa s or W/(m K)): dilute gas, first-density
// (or density) part and dense-fluid excess; the correlation's value is their sum.
struct Parts {
    double dilute = 0.0, first = 0.0, dense = 0.0;
    double sum() const { return dilute + first + dense; }
};

// The parts into a caller's array of three reals; returns their sum.
inline double put_parts(const Parts& r, double* parts) {
    parts[0] = r.dilute;
    parts[1] = r.first;
    parts[2] = r.dense;
    return r.sum();
}

// c(5) + c(6) x + c(7) x^2 + c(8) x^3 + c(9) x^4 (equations 4001 and 4101 before the factor
// c(4); 4002 with x = 1/x).
inline double quartic(const Slice& s, double x) {
    return s.c(5) + x * (s.c(6) + x * (s.c(7) + x * (s.c(8) + x * s.c(9))));
}

// The reference-fluid form of methane (equations 4005 and 4105, 27 constants), each part
// times c(5), at the temperature variable tvar and the reduced mass density dvar:
//   dense  exp(c(6) + c(7)/tvar) [exp(dvar^0.1 (c(8) + c(9)/tvar^1.5)
//          + dvar^0.5 (dvar/c(13) - 1) (c(10) + c(11)/tvar + c(12)/tvar^2)) - 1]
//   first  dvar (c(14) + c(15) (c(16) - ln(tvar/c(17)))^2)
//   dilute dilute_factor sum_{i=1..9} c(17+i) tvar^((i-4)/3)
// At dvar = 0 the dense and first-density parts are exactly 0.
Parts reference_form(const Slice& s, double tvar, double dvar, double dilute_factor);

// The correlation point of the one active component in a dispatcher's MethSel column
// (entry low+2), or 0 after a report (type 1) when more than one component is active, no
// correlation is selected or the entry is not a loaded CorrMaster row.
int single_component_point(std::string_view rout, const int* methsel);

// The row of equation equ for component comp in the set of correlation point `point` and
// for its first property number plus prop_shift (the dilute-gas row behind 4011, 4111 and
// 4106), or 0 after a report (type 1, "Correlation data not available for this component").
int companion_point(std::string_view rout, int equ, int point, int prop_shift, int comp);

// Reduced density d Vc, Vc = Zc R Tc / Pc, of component comp at molar density d (kmol/m3).
inline double reduced_density(int comp, double d) {
    const auto& g = gd_gendat;
    return g.gd_zc(comp) * d * R_GAS * g.gd_tc(comp) / g.gd_pc(comp);
}

}  // namespace qx::corr
