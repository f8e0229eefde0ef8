// qx_bench.cpp - time per call of the main property and equilibrium calls on a
// five-component natural gas (C1 0.70, C2 0.12, C3 0.08, NC4 0.06, NC5 0.04) with
// Peng-Robinson for every thermodynamic property:
//   density of the vapour at 300 K and 5 MPa;
//   t-p flash at 240 K and 4 MPa (two phases), with the phase pre-check (check flag 1, the
//   library's default) and from Raoult start values (check flag 0);
//   bubble temperature at 4 MPa;
// the same t-p flash (240 K, 4 MPa, two phases, both starts) of a ten-component gas
// (N2 0.02, CO2 0.03, H2S 0.02, C1 0.70, C2 0.08, C3 0.05, NC4 0.04, NC5 0.03, NC7 0.02,
// NC10 0.01) and a twenty-component gas (N2 0.015, CO2 0.025, H2S 0.01, C1 0.66, C2 0.07,
// C3 0.05, IC4 0.02, NC4 0.025, IC5 0.015, NC5 0.015, NC6 0.012, 3MP 0.008, TOLU 0.008,
// NC7 0.012, 2MHX 0.008, MXYL 0.007, NC8 0.01, PXYL 0.005, NC9 0.008, NC10 0.017), each
// with its iteration count (counter "iterations": time per iteration = time/iterations);
// the density of methane alone by its 32-term MBWR equation (set 1, mb_zfac, the
// reference-fluid evaluation of the mixture models) at 150 K, 5 MPa liquid and at 300 K,
// 10 MPa; and, after the Python module's start-up (Peng-Robinson, TRAPP with methane as
// reference), the gas's density by TRAPP as vapour at 300 K, 5 MPa and as liquid at 150 K,
// 5 MPa, and its viscosity and thermal conductivity by TRAPP as vapour at 300 K, 5 MPa.
// Every call is checked to succeed, and the heap is watched: a call that allocates memory
// fails its benchmark.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "qxlib.h"

// ---- Heap watch: every operator new of the process (the library's too) is counted. ------
namespace {
std::atomic<long> g_allocs{0};
}

// The replacements pair malloc with free themselves; g++ cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Comp = std::array<double, 75>;

// A mixture of the benchmarks: identifiers and feed.
struct Mixture {
    const char* ids;
    int n;
    std::array<double, 20> z;
};
const Mixture GAS5{"C1 C2 C3 NC4 NC5", 5, {0.70, 0.12, 0.08, 0.06, 0.04}};
const Mixture GAS10{"N2 CO2 H2S C1 C2 C3 NC4 NC5 NC7 NC10", 10,
                    {0.02, 0.03, 0.02, 0.70, 0.08, 0.05, 0.04, 0.03, 0.02, 0.01}};
const Mixture GAS20{"N2 CO2 H2S C1 C2 C3 IC4 NC4 IC5 NC5 NC6 3MP TOLU NC7 2MHX MXYL NC8 PXYL NC9 NC10",
                    20, {0.015, 0.025, 0.01, 0.66, 0.07, 0.05, 0.02, 0.025, 0.015, 0.015,
                         0.012, 0.008, 0.008, 0.012, 0.008, 0.007, 0.01, 0.005, 0.008, 0.017}};

Comp feed(const Mixture& m = GAS5) {
    Comp z{};
    for (int i = 0; i < m.n; ++i) z[i] = m.z[i];
    return z;
}
Comp gas() { return feed(GAS5); }

// The mixture loaded now (nullptr: none, or the Python module's start-up).
const Mixture* g_loaded = nullptr;

// Loads the mixture with Peng-Robinson for property numbers 1 to 7, unless it is loaded.
void load_gas(const Mixture& m = GAS5) {
    if (g_loaded == &m) return;
    int zero = 0;
    qx_stop(&zero);
    qx_print(&zero);
    const std::string ids = m.ids;
    int n = m.n;
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    if (qx_errstat() != 0) std::fprintf(stderr, "loading %s reported error %d\n", m.ids, qx_errstat());
    const int pr = 5, set = 1;
    for (int k = 1; k <= 7; ++k) {
        int status = 0;
        qx_mixsel(&pr, &set, &k, &status);
        if (status != 0) std::fprintf(stderr, "Peng-Robinson not selected for %d\n", k);
    }
    g_loaded = &m;
}

// Fails the benchmark when the timed calls allocated or reported an error.
void finish(benchmark::State& state, long allocs_before, bool ok) {
    const long allocs = g_allocs.load() - allocs_before;
    state.counters["allocs"] = static_cast<double>(allocs);
    if (allocs > 0) state.SkipWithError("the call allocated memory");
    if (!ok) state.SkipWithError("the call reported an error");
}

void BM_DensityPR(benchmark::State& state) {
    load_gas();
    const Comp z = gas();
    const double t = 300.0, p = 5.0e6;
    const int phase = 2;
    bool ok = true;
    const long a0 = g_allocs.load();
    for (auto _ : state) {
        double d = qx_density(&t, &p, z.data(), &phase);
        benchmark::DoNotOptimize(d);
        ok = ok && qx_errstat() == 0;
    }
    finish(state, a0, ok);
}
BENCHMARK(BM_DensityPR);

void flash_bench(benchmark::State& state, int check, const Mixture& m = GAS5) {
    load_gas(m);
    qx_setcheckflag(&check);
    const Comp z = feed(m);
    const int opt = 1;
    const double p = 4.0e6, spec = 0.0;
    bool ok = true;
    int phase = -1;
    double w = 0.5;
    const long a0 = g_allocs.load();
    for (auto _ : state) {
        Comp x{}, y{};
        double t = 240.0, res[6];
        w = 0.5;
        qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
        benchmark::DoNotOptimize(x);
        ok = ok && qx_errstat() == 0 && phase == 0;
    }
    finish(state, a0, ok);
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    state.counters["w"] = w;
    state.counters["iterations"] = nouter;
    int one = 1;
    qx_setcheckflag(&one);
}
void BM_FlashTP_PreCheck(benchmark::State& state) { flash_bench(state, 1); }
void BM_FlashTP_Raoult(benchmark::State& state) { flash_bench(state, 0); }
void BM_FlashTP_PreCheck_Gas10(benchmark::State& state) { flash_bench(state, 1, GAS10); }
void BM_FlashTP_Raoult_Gas10(benchmark::State& state) { flash_bench(state, 0, GAS10); }
void BM_FlashTP_PreCheck_Gas20(benchmark::State& state) { flash_bench(state, 1, GAS20); }
void BM_FlashTP_Raoult_Gas20(benchmark::State& state) { flash_bench(state, 0, GAS20); }
BENCHMARK(BM_FlashTP_PreCheck);
BENCHMARK(BM_FlashTP_Raoult);
BENCHMARK(BM_FlashTP_PreCheck_Gas10);
BENCHMARK(BM_FlashTP_Raoult_Gas10);
BENCHMARK(BM_FlashTP_PreCheck_Gas20);
BENCHMARK(BM_FlashTP_Raoult_Gas20);

void BM_BubbleT(benchmark::State& state) {
    load_gas();
    const double p = 4.0e6, t0 = 200.0;
    bool ok = true;
    double tb = 0.0;
    const long a0 = g_allocs.load();
    for (auto _ : state) {
        Comp x = gas(), y{};
        tb = qx_bubt(&t0, &p, x.data(), y.data());
        benchmark::DoNotOptimize(tb);
        ok = ok && qx_errstat() == 0;
    }
    finish(state, a0, ok);
    state.counters["T_K"] = tb;
}
BENCHMARK(BM_BubbleT);

void mbwr_density(benchmark::State& state, double t, double p, int phase) {
    load_gas();
    const int eq = 5202, set = 1, prop = 6, c1 = 1, zero = 0, own_root = 1;
    int status = 0;
    const int k = qx_corrpoint(&eq, &set, &prop, &c1, &status);
    qx_setgunder(&own_root);
    qx_reseterrstat();
    bool ok = k > 0;
    double res[3] = {0.0, 0.0, 0.0};
    const long a0 = g_allocs.load();
    for (auto _ : state) {
        mb_zfac(&t, &p, &c1, &phase, res, &zero, &zero, &k);
        benchmark::DoNotOptimize(res);
        ok = ok && qx_errstat() == 0;
    }
    finish(state, a0, ok);
    state.counters["rho"] = p / (8314.3 * res[0] * t);
}
void BM_MbwrDensity_Liquid150K(benchmark::State& state) { mbwr_density(state, 150.0, 5e6, 1); }
void BM_MbwrDensity_300K10MPa(benchmark::State& state) { mbwr_density(state, 300.0, 1e7, 2); }
BENCHMARK(BM_MbwrDensity_Liquid150K);
BENCHMARK(BM_MbwrDensity_300K10MPa);

// The gas loaded by the Python module's start-up (pyqxlib_init), which selects TRAPP for
// the compressibility factor and the transport properties.
void load_gas_python() {
    static bool loaded = false;
    if (loaded && g_loaded == nullptr) return;
    int zero = 0;
    qx_stop(&zero);
    qx_print(&zero);
    const std::string ids = "C1 C2 C3 NC4 NC5";
    const int n = 5;
    Comp z = gas();
    pyqxlib_init(&n, ids.data(), static_cast<int>(ids.size()), z.data());
    if (qx_errstat() != 0) std::fprintf(stderr, "start-up reported error %d\n", qx_errstat());
    loaded = true;
    g_loaded = nullptr;
}

// One single-phase value of the gas (qx_density, qx_dynvisc or qx_thermcond) after the
// Python start-up.
using Property = double (*)(const double*, const double*, const double*, const int*);
void trapp_value(benchmark::State& state, Property property, double t, double p, int phase) {
    load_gas_python();
    const Comp z = gas();
    bool ok = true;
    double v = 0.0;
    const long a0 = g_allocs.load();
    for (auto _ : state) {
        v = property(&t, &p, z.data(), &phase);
        benchmark::DoNotOptimize(v);
        ok = ok && qx_errstat() == 0;
    }
    finish(state, a0, ok);
    state.counters["value"] = v;
}
void BM_TrappDensity_Vapour300K(benchmark::State& state) {
    trapp_value(state, qx_density, 300.0, 5e6, 2);
}
void BM_TrappDensity_Liquid150K(benchmark::State& state) {
    trapp_value(state, qx_density, 150.0, 5e6, 1);
}
void BM_TrappViscosity_Vapour300K(benchmark::State& state) {
    trapp_value(state, qx_dynvisc, 300.0, 5e6, 2);
}
void BM_TrappConductivity_Vapour300K(benchmark::State& state) {
    trapp_value(state, qx_thermcond, 300.0, 5e6, 2);
}
BENCHMARK(BM_TrappDensity_Vapour300K);
BENCHMARK(BM_TrappDensity_Liquid150K);
BENCHMARK(BM_TrappViscosity_Vapour300K);
BENCHMARK(BM_TrappConductivity_Vapour300K);

}  // namespace

BENCHMARK_MAIN();
