// draw.cpp - random perturbation draws of K-values and enthalpies, and their generator.
//
// A caller can perturb the library's results at random: each K-value by a percentage per
// component, and four enthalpy-side quantities (the ideal-gas enthalpy and three of the
// cubic family). Each is a normal deviate whose mean and standard deviation come from a
// compiled-in draw row of the thermodynamic method selected for the property. The draws
// are read by the K-value routine (factor 1 + dt_dk/100), the ideal-gas mixture enthalpy
// (+ dt_hid) and the cubic residual enthalpy and internal energy.
//
// Generator: multiplicative congruential, x(k+1) = a x(k) mod 2^60 with a = 13^13 and the
// fixed seed 1060485742695258666, handed out in batches of 63; uniform deviate k is
// x(k)/2^60. Normal deviates by the method of Forsythe and von Neumann over the intervals
// [d(n), d(n+1)) between the normal quantiles at probability 1 - 2^-n, each picked with
// probability 2^-n by the leftover fraction of the previous deviate.
//
// Routines (file order): block definitions, the quantile table, limb arithmetic,
// seeding, draw rows; exported dt_x02ajf, dt_g05caz, dt_g05cay, dt_g05caf, dt_g05ddf,
// qx_k_resetdraw, qx_h_resetdraw, dt_init, qx_k_draw, qx_h_draw.
#include <algorithm>
#include <cstdint>
#include <string>

#include "constants.h"
#include "databank/databank_inc.h"
#include "draw_inc.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "mix_inc.h"
#include "report.h"
#include "units.h"
#include "qxlib.h"


namespace qx {

DtDraw dt_draw = {};
Ag05ca ag05ca = {};
Cg05ca cg05ca = {};
Bg05ca bg05ca = {};
G05Started g05_started = {.init = 1, .first = 1};

}  // namespace qx

namespace dt {
namespace {

using qx::Vec1;

// Quantiles of the standard normal distribution at probability 1 - 2^-k, k = 1..41:
// d(1) = 0, and [d(k), d(k+1)) holds half of the upper tail that remains above d(k).
constexpr Vec1<double, 41> d = {{
    0.0,               0.674489750196082, 1.150349380376008, 1.534120544352546,
    1.862731867421652, 2.153874694061456, 2.417559016236505, 2.66006746861746,
    2.885634912426757, 3.097269078198785, 3.297193345691964, 3.487104104114431,
    3.668329285121323, 3.841930685501911, 4.008772594168585, 4.169569323349106,
    4.324919040826046, 4.475328424654204, 4.621231001499247, 4.763001034267814,
    4.900964207963193, 5.035405969463927, 5.166578119728753, 5.294704084854598,
    5.419983174916868, 5.54259405780294,  5.662697617459439, 5.780439324478935,
    5.895951216739571, 6.009353565530745, 6.120756285971941, 6.230260137989044,
    6.33795775455379,  6.443934526538564, 6.548269367831731, 6.651035379893011,
    6.752300431407015, 6.852127665896068, 6.95057594791675,  7.047700256664409,
    7.14355203435219,
}};
constexpr int NINTERVAL = 40;  // intervals that the leftover fraction can pick

// Numbers modulo 2^60 as four 15-bit limbs, least significant first.
using Limbs = Vec1<int, qx::G05_LIMBS>;
constexpr int LIMB_BASE = 32768;  // 2^15

// Seed 1060485742695258666 = 6698 + 7535*2^15 + 26792*2^30 + 30140*2^45.
constexpr Limbs SEED = {{6698, 7535, 26792, 30140}};
// Multiplier a = 13^13 = 302875106592253.
constexpr Limbs MULT = {{17917, 13895, 19930, 8}};
// Batch multiplier a^63 mod 2^60 = 240034304124223573: advances a state by one batch.
constexpr Limbs MULT63 = {{85, 3703, 6070, 6822}};

// Product m*x mod 2^60, limb by limb: limb j collects the limb products whose limb numbers
// add up to j + 1 and the carry from limb j - 1, keeps the sum modulo 2^15 and passes the
// quotient on; the carry out of limb 4 is dropped (that is the reduction modulo 2^60).
// With the two multipliers above every sum stays below 2^31; it is held in 64 bits.
Limbs mul_mod(const Limbs& m, const Limbs& x) {
    Limbs out{};
    std::int64_t carry = 0;
    for (int j = 1; j <= qx::G05_LIMBS; ++j) {
        std::int64_t sum = carry;
        for (int i = 1; i <= j; ++i) sum += std::int64_t{m(i)} * x(j + 1 - i);
        out(j) = static_cast<int>(sum % LIMB_BASE);
        carry = sum / LIMB_BASE;
    }
    return out;
}

Limbs state(int s) {
    Limbs x{};
    for (int j = 1; j <= qx::G05_LIMBS; ++j) x(j) = qx::ag05ca.b(j, s);
    return x;
}

void set_state(int s, const Limbs& x) {
    for (int j = 1; j <= qx::G05_LIMBS; ++j) qx::ag05ca.b(j, s) = x(j);
}

// Uniform deviate of a state: x/2^60 from its low and high 30 bits, kept below 1.
double uniform_of(const Limbs& x) {
    const double lo = x(1) + double{LIMB_BASE} * x(2);
    const double hi = x(3) + double{LIMB_BASE} * x(4);
    return std::min(1.0 - dt_x02ajf(), lo * 0x1p-60 + hi * 0x1p-30);
}

// Method number of the MixMaster row selected for property number prop; false when no
// row is selected (before a mixture is loaded, or after the selection was cleared).
bool selected_method(int prop, int& eos) {
    const int row = qx::qx_ms.ms_methsel(1, prop);
    if (row < 1 || row > qx::qx_mm.mm_n || row > qx::MAXMM) return false;
    eos = qx::qx_mm.mm_methno(row);
    return true;
}

// Accept the K-value draw rows of the databank whose component is in the mixture, in
// databank order. Error 6 beyond MaxTabDraw rows, keeping the first ones.
void read_kvalue_rows() {
    using namespace qx;
    auto& t = dt_draw;
    t.dt_ntab = 0;
    for (int r = 1; r <= qxb_draw.qxb_dt_ntab; ++r) {
        const std::string_view id = qxb_draw.qxb_dt_id(r).sv();
        std::string uid(id);
        uid.resize(80, ' ');
        const int pos = qx_member(uid.data(), static_cast<int>(uid.size()));
        if (pos <= 0) {
            if (trace(TRACE_DETAIL)) log_fmt("(1X,'\"TD_init\" refusing ',A)", {id});
            continue;
        }
        if (trace(TRACE_DETAIL)) log_fmt("(1X,'\"DT_init\" accepting ',A)", {id});
        if (t.dt_ntab + 1 > MAXTABDRAW) {
            report(Err::Memory, "TD_init", "Too many lines, increase \"MaxTabDraw\"");
            return;
        }
        const int n = ++t.dt_ntab;
        t.dt_comp(n) = pos;
        t.dt_eos(n) = qxb_draw.qxb_dt_eos(r);
        t.dt_mu(n) = qxb_draw.qxb_dt_mu(r);
        t.dt_sigma(n) = qxb_draw.qxb_dt_sigma(r);
    }
}

// Accept the enthalpy draw rows (they apply to any mixture); the means and deviations are
// single values, so the last row read is the one in force.
void read_enthalpy_rows() {
    using namespace qx;
    auto& t = dt_draw;
    const auto& b = qxb_draw;
    t.dt_ntabh = 0;
    for (int r = 1; r <= b.qxb_dt_ntabh; ++r) {
        if (t.dt_ntabh + 1 > MAXTABDRAW) {
            report(Err::Memory, "TD_init", "Too many lines, increase \"MaxTabDraw\"");
            return;
        }
        const int n = ++t.dt_ntabh;
        t.dt_eos_h(n) = b.qxb_dt_eos_h(r);
        t.dt_mu_hid = b.qxb_dt_mu_hid(r);
        t.dt_sigma_hid = b.qxb_dt_sigma_hid(r);
        t.dt_mu_dfdt = b.qxb_dt_mu_dfdt(r);
        t.dt_sigma_dfdt = b.qxb_dt_sigma_dfdt(r);
        t.dt_mu_z = b.qxb_dt_mu_z(r);
        t.dt_sigma_z = b.qxb_dt_sigma_z(r);
        t.dt_mu_dhdt = b.qxb_dt_mu_dhdt(r);
        t.dt_sigma_dhdt = b.qxb_dt_sigma_dhdt(r);
    }
}

double normal(double mean, double dev) { return dt_g05ddf(&mean, &dev); }

}  // namespace
}  // namespace dt

extern "C" {

// Machine precision of the generator: 2^-53 and one unit in its last place,
// 1.1102230246251568e-16; 1 minus it is the largest double below 1.
double dt_x02ajf(void) { return 1.1102230246251568e-16; }

// One-time start of the generator: state 0 = the seed, store1 = 1, the first batch seeded
// from the seed; init is set false.
void dt_g05caz(int* init) {
    using namespace qx;
    dt::set_state(0, dt::SEED);
    bg05ca.store1 = 1.0;
    const int reinit = 1;
    dt_g05cay(&reinit);
    *init = 0;
}

// Fill the batch of 63 uniform deviates. At the first call or with reinit true the states
// 1..63 become x1..x63 of the sequence from state 0 (the seed); otherwise each state is
// advanced by 63 steps (multiplied by a^63), so consecutive batches continue the sequence
// without gap or repeat. The count of deviates handed out is set to 0.
void dt_g05cay(const int* reinit) {
    using namespace qx;
    if (*reinit != 0 || g05_started.first != 0) {
        g05_started.first = 0;
        for (int s = 1; s <= G05_BATCH; ++s)
            dt::set_state(s, dt::mul_mod(dt::MULT, dt::state(s - 1)));
    } else {
        for (int s = 1; s <= G05_BATCH; ++s)
            dt::set_state(s, dt::mul_mod(dt::MULT63, dt::state(s)));
    }
    for (int s = 1; s <= G05_BATCH; ++s) cg05ca.rv(s) = dt::uniform_of(dt::state(s));
    cg05ca.kv = 0;
}

// Next uniform deviate in [0, 1). The argument is not used.
double dt_g05caf(const double* x) {
    using namespace qx;
    (void)x;
    if (g05_started.init != 0) dt_g05caz(&g05_started.init);
    if (cg05ca.kv > G05_BATCH - 1) {
        const int reinit = 0;
        dt_g05cay(&reinit);
    }
    ++cg05ca.kv;
    return cg05ca.rv(cg05ca.kv);
}

// Normal deviate of mean a and standard deviation b. b = 0 gives a exactly and still
// consumes deviates. First deviates of a process (a = 0, b = 1): 0.12565614363822558,
// -1.4020118070246452.
double dt_g05ddf(const double* a, const double* b) {
    using namespace qx;
    const double zero = 0.0;
    double v = dt_g05caf(&zero);
    // The leftover fraction picks interval n with probability 2^-n.
    double u = bg05ca.store1;
    int n = dt::NINTERVAL;
    for (int k = 1; k < dt::NINTERVAL; ++k) {
        if (u > 0.5) {
            n = k;
            break;
        }
        u += u;
    }
    const double t = dt::d(n);
    u = v;
    double w = 0.0;
    // Accept w = (d(n+1) - t) u with probability exp(-(t w + w^2/2)) by a chain of uniform
    // comparisons; a rejected chain's rescaled remainder gives the next w.
    for (;;) {
        w = (dt::d(n + 1) - t) * u;
        v = (w / 2.0 + t) * w;
        bool accepted = false;
        for (;;) {
            u = dt_g05caf(&zero);
            if (u >= v) {
                accepted = true;
                break;
            }
            v = dt_g05caf(&zero);
            if (u > v) continue;
            u = (v - u) / (1.0 - u);
            break;
        }
        if (accepted) break;
    }
    // The remainder picks the sign and leaves the next call's fraction.
    u = (u - v) / (1.0 - v);
    if (u > 0.5) {
        bg05ca.store1 = u + u - 1.0;
        return *a - (t + w) * *b;
    }
    bg05ca.store1 = u + u;
    return *a + (t + w) * *b;
}

// Set the K-value perturbation of every loaded component to 0. Clears the error count.
void qx_k_resetdraw(void) {
    using namespace qx;
    clear_errors();
    if (trace(TRACE_LOADING)) log_fmt("(/,'\"QX_K_ResetDraw\" resetting draws ')", {});
    for (int i = 1; i <= std::min(gd_gendat.gd_nc, MAXNC); ++i) dt_draw.dt_dk(i) = 0.0;
}

// Set the four enthalpy-side draws to 0. Clears the error count.
void qx_h_resetdraw(void) {
    using namespace qx;
    clear_errors();
    if (trace(TRACE_LOADING)) log_fmt("(/,'\"QX_H_ResetDraw\" resetting draws ')", {});
    dt_draw.dt_hid = 0.0;
    dt_draw.dt_dfdt = 0.0;
    dt_draw.dt_z = 0.0;
    dt_draw.dt_dhdt = 0.0;
}

// Build the draw tables of the loaded mixture: the K-value rows of its components (one
// per method a component has a row for) and the enthalpy rows, then reset both kinds of
// draw. The generator is not touched: its sequence runs on across loads. Clears the error
// count on entry, and the resets clear it again (a type-6 report does not stay counted).
void dt_init(void) {
    using namespace qx;
    clear_errors();
    if (trace(TRACE_LOADING)) log_fmt("(/1X,'\"DT_init\" entered ')", {});
    dt::read_kvalue_rows();
    qx_k_resetdraw();
    if (trace(TRACE_LOADING))
        log_fmt("(1X,'\"DT_init\" read ',I4,' mu, sigma ')", {dt_draw.dt_ntab});
    dt::read_enthalpy_rows();
    qx_h_resetdraw();
}

// Draw the K-value perturbation dt_dk(compno), percent, from the first row of component
// compno for the method selected for property number 1; 0 when no row matches. Errors
// (type 1): compno outside 1..nc (nothing changed); no method selected for property 1
// (dt_dk(compno) = 0). Clears the error count.
void qx_k_draw(const int* compno) {
    using namespace qx;
    clear_errors();
    const int c = *compno;
    if (c < 1 || c > gd_gendat.gd_nc) {
        // The screen line only when the caller asked for output: print level 0 is silent.
        if (trace(TRACE_SETTINGS)) io::write_free(UNIT_SCREEN, {"CompNo", c});
        report(Err::IllegalParameter, "QX_K_Draw", "\"CompNo\" not in valid range");
        return;
    }
    auto& t = dt_draw;
    int eos = 0;
    if (!dt::selected_method(1, eos)) {
        t.dt_dk(c) = 0.0;
        report(Err::IllegalParameter, "QX_K_Draw", "No method selected for property number 1");
        return;
    }
    t.dt_dk(c) = 0.0;
    for (int i = 1; i <= t.dt_ntab; ++i) {
        if (t.dt_comp(i) == c && t.dt_eos(i) == eos) {
            t.dt_dk(c) = dt::normal(t.dt_mu(i), t.dt_sigma(i));
            break;
        }
    }
    if (trace(TRACE_LOADING) && t.dt_dk(c) != 0.0)
        log_fmt("(1X,'\"QX_K_Draw\" draws for component: ',A,                       "
                "' is',F10.5)",
                {gd_gendat.gd_ident(c).sv(), t.dt_dk(c)});
}

// Draw the ideal-gas enthalpy, dF/dT, Z and dH/dT perturbations (in this order, all four
// also when a deviation is 0) when an enthalpy row belongs to the method selected for
// property number 2; otherwise they stay as they are. Error (type 1): no method selected
// for property 2 (draws unchanged). Clears the error count.
void qx_h_draw(void) {
    using namespace qx;
    clear_errors();
    auto& t = dt_draw;
    int eos = 0;
    if (!dt::selected_method(2, eos)) {
        report(Err::IllegalParameter, "QX_H_Draw", "No method selected for property number 2");
        return;
    }
    for (int i = 1; i <= t.dt_ntabh; ++i) {
        if (t.dt_eos_h(i) != eos) continue;
        t.dt_hid = dt::normal(t.dt_mu_hid, t.dt_sigma_hid);
        t.dt_dfdt = dt::normal(t.dt_mu_dfdt, t.dt_sigma_dfdt);
        t.dt_z = dt::normal(t.dt_mu_z, t.dt_sigma_z);
        t.dt_dhdt = dt::normal(t.dt_mu_dhdt, t.dt_sigma_dhdt);
        break;
    }
    if (trace(TRACE_LOADING))
        log_fmt("(1X,'\"QX_H_Draw\" draws dhid: ',D15.5,                            "
                "' ddfdt: ',D15.5,' dz: ',D15.5,' dhdt: ',                         D15.5)",
                {t.dt_hid, t.dt_dfdt, t.dt_z, t.dt_dhdt});
}

}  // extern "C"
