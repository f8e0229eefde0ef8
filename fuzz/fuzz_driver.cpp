// fuzz_driver.cpp - every exported routine of the driven families (fuzz/gen_calls.py) with
// arguments drawn from the input, in sequences that start with nothing loaded or with one
// of a few mixtures loaded.
//
// Arguments are drawn by kind: mostly ordinary values (a temperature in 50..1000 K, a
// pressure in 1e3..5e7 Pa, a composition that sums to one over the loaded components, a
// phase 1 or 2, a component position of the mixture, a MethSel column of the table), and
// now and then extreme ones (0, negative, NaN, infinite, huge, positions and switches
// outside their range). Every array and text a routine receives is allocated at exactly
// its documented length, so a read or write past it is caught by AddressSanitizer.
//
// Besides the sanitizers and the invariants of fuzz_common.h, one check: a call whose
// arguments were all ordinary and which reported nothing must not give a non-finite
// number, neither as its value nor in an output.
//
// Input: one byte choosing the starting state (nothing loaded, or a mixture), then per call one byte choosing the routine
// and the bytes its arguments take; at most 48 calls.
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "fuzz_common.h"
#include "qxlib.h"

namespace {

using qxfuzz::Bytes;
constexpr int NRES = qx::NRES;
constexpr int NFUG = qx::NFUG;
constexpr int NKVL = qx::NKVL;
constexpr int MAXITER = 200;

enum class Real { T, P, V, W, SPEC, ZFAC, MULT, COEF, ANY };
enum class Int {
    PHASE, SWITCH, POSITION, OPT, METHOD, SET, PROP, EQNO, LEVEL, ERRTYPE, UNIT, READUNIT,
    COUNT, GUNDER, FLAG, PSATCODE, REFCODE, POS, SMALL
};
enum class Text { IDS, FILENAME, REF, TEXT };

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Identifiers a drawn identifier text is made of (with a few that are no component).
constexpr const char* IDS[] = {"C1", "C2", "C3", "NC4", "IC4", "N2", "CO2", "H2S", "H2O",
                               "NH3", "MEOH", "TOLU", "R134a", "NC10", "XYZ", "c1", "C1C2"};

struct TextArg {
    char* p;
    int n;
};

// The arguments of one call, drawn from the input and kept alive (each in an allocation of
// its own, of exactly its length) until the call and its check are done.
class Args {
public:
    explicit Args(Bytes& in, std::string* trace) : in_(in), trace_(trace) {}

    bool ordinary() const { return ordinary_; }
    const std::vector<std::vector<double>>& outputs() const { return out_; }
    double value() const { return value_; }

    double result(double v) {
        value_ = v;
        return v;
    }

    const double* real_in(Real k) { return &keep_real(draw_real(k)); }
    double* real_io(Real k) { return track(std::vector<double>{draw_real(k)}); }
    double* out(int n) { return track(std::vector<double>(static_cast<std::size_t>(n), 0.0)); }
    const double* comp_in(int n) { return keep(draw_comp(n)); }
    double* comp_io(int n) { return track(draw_comp(n)); }
    const double* reals_in(int n) {
        std::vector<double> v(static_cast<std::size_t>(std::max(n, 0)));
        for (double& x : v) x = draw_real(Real::ANY);
        return keep(std::move(v));
    }

    const int* int_in(Int k) { return &keep_int(draw_int(k)); }
    int* int_io(Int k) { return &keep_int(draw_int(k)); }
    int* int_out(int n) {
        ints_.emplace_back(static_cast<std::size_t>(n), 0);
        return ints_.back().data();
    }
    const int* ints_in(int n) {
        ints_.emplace_back(static_cast<std::size_t>(std::max(n, 0)), 0);
        for (int& x : ints_.back()) x = draw_int(Int::SMALL);
        return ints_.back().data();
    }
    const int* zero() { return &keep_int(0); }
    // nc of a Python wrapper, npar and nvar: the length of the arrays drawn after them.
    const int* count_in(const char* what) {
        const int nc = qx::gd_gendat.gd_nc;
        const std::string w(what);
        int v = w == "nc" ? in_.in(0, nc + 2) : in_.in(0, 9);
        if (extreme()) v = w == "nc" ? pick({-3, 0, 76, 200}) : pick({-2, 0, 40});
        return &keep_int(v);
    }
    // A column of the MethSel table, from its entry 1.
    const int* methsel() { return qx::qx_ms.ms_methsel.col(in_.in(1, qx::NPROP)); }

    TextArg text_in(Text k) {
        std::string s;
        switch (k) {
            case Text::IDS:
                if (extreme()) {
                    s = in_.text(100);
                } else {
                    const int n = in_.in(0, 8);
                    for (int i = 0; i < n; ++i) {
                        if (i > 0) s += std::string(in_.in(1, 3), ' ');
                        s += IDS[in_.in(0, static_cast<int>(std::size(IDS)) - 1)];
                    }
                }
                break;
            case Text::FILENAME: s = in_.byte() % 2 ? "fuzz_in.txt" : "fuzz_out.txt"; break;
            case Text::REF: s = extreme() ? in_.text(12) : IDS[in_.in(0, 12)]; break;
            case Text::TEXT: s = in_.text(extreme() ? 200 : 40); break;
        }
        note("\"" + s + "\"");
        return keep_text(std::move(s));
    }
    TextArg text_out() {
        const int n = extreme() ? pick({0, 1, 7}) : in_.in(0, 100);
        return keep_text(std::string(static_cast<std::size_t>(n), '#'));
    }
    TextArg text_io() {
        std::string s = in_.text(120);
        s.resize(static_cast<std::size_t>(in_.in(0, 120)), ' ');
        return keep_text(std::move(s));
    }

private:
    // One draw in 12 takes an extreme value; the call is then not an ordinary one.
    bool extreme() {
        if (in_.byte() < 234) return false;
        ordinary_ = false;
        return true;
    }
    template <class T>
    T pick(std::initializer_list<T> v) {
        return v.begin()[in_.in(0, static_cast<int>(v.size()) - 1)];
    }

    void note(const std::string& s) {
        if (trace_ != nullptr) *trace_ += " " + s;
    }
    double draw_real(Real k) {
        const double v = draw_real_value(k);
        if (trace_ != nullptr) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", v);
            note(buf);
        }
        return v;
    }
    double draw_real_value(Real k) {
        if (extreme()) return pick({0.0, -1.0, -1e5, NaN, INF, -INF, 1e300, 1e-300, 2e6});
        switch (k) {
            case Real::T: return in_.real(50.0, 1000.0);
            case Real::P: return std::exp(in_.real(std::log(1e3), std::log(5e7)));
            case Real::V: return std::exp(in_.real(std::log(0.03), std::log(100.0)));
            case Real::W: return in_.real(0.0, 1.0);
            case Real::SPEC: return in_.real(-5e7, 5e7);
            case Real::ZFAC: return in_.real(0.01, 1.2);
            case Real::MULT: return in_.real(0.0, 2.0);
            case Real::COEF: return in_.real(-5.0, 5.0);
            case Real::ANY: return in_.real(-10.0, 10.0);
        }
        return 0.0;
    }

    // A composition of n places: ordinary, mole fractions over the loaded components that
    // sum to one; extreme, entries with NaN, negative or huge values, or all zero.
    std::vector<double> draw_comp(int n) {
        std::vector<double> z(static_cast<std::size_t>(std::max(n, 0)), 0.0);
        const int nc = std::min(qx::gd_gendat.gd_nc, static_cast<int>(z.size()));
        if (extreme()) {
            for (double& x : z) x = pick({0.0, 0.5, -0.5, NaN, INF, 1e300});
            note("z{extreme}");
            return z;
        }
        double sum = 0.0;
        for (int i = 0; i < nc; ++i) sum += z[i] = in_.in(0, 100);
        if (sum == 0.0 && nc > 0) sum = z[0] = 1.0;
        for (int i = 0; i < nc; ++i) z[i] /= sum;
        if (trace_ != nullptr) {
            std::string c = "z{";
            for (int i = 0; i < nc; ++i) c += std::to_string(z[i]) + (i + 1 < nc ? "," : "");
            note(c + "}");
        }
        return z;
    }

    int draw_int(Int k) {
        const int v = draw_int_value(k);
        note(std::to_string(v));
        return v;
    }
    int draw_int_value(Int k) {
        const int nc = qx::gd_gendat.gd_nc;
        if (extreme()) return pick({0, -1, 3, nc + 1, 76, 1000, INT_MIN, INT_MAX});
        switch (k) {
            case Int::PHASE: return in_.in(1, 2);
            case Int::SWITCH: return in_.in(0, 1);
            case Int::POSITION: return nc > 0 ? in_.in(1, nc) : 1;
            case Int::OPT: return in_.in(1, 14);
            case Int::METHOD:
                return pick({1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22,
                             23, 24});
            case Int::SET: return in_.in(1, 3);
            case Int::PROP: return in_.in(1, qx::NPROP);
            case Int::EQNO:
                return pick({5201, 5202, 5203, 4001, 4002, 4003, 4005, 4006, 4010, 4011,
                             4101, 4105, 4106, 4110, 4111});
            case Int::LEVEL: return in_.in(-3, 4);
            case Int::ERRTYPE: return in_.in(0, 14);
            case Int::UNIT: return pick({40, 41, 43});      // connected, connected, not
            case Int::READUNIT: return pick({-1, 42});      // the text alone, or a file
            case Int::COUNT: return in_.in(0, 9);
            case Int::GUNDER: return in_.in(1, 3);
            case Int::FLAG: return in_.in(0, 1);
            case Int::PSATCODE: return in_.in(0, 5);
            case Int::REFCODE: return in_.in(1, 3);
            case Int::POS: return in_.in(1, 40);
            case Int::SMALL: return in_.in(-2, 20);
        }
        return 0;
    }

    double& keep_real(double v) {
        in_reals_.emplace_back(1, v);
        return in_reals_.back()[0];
    }
    int& keep_int(int v) {
        ints_.emplace_back(1, v);
        return ints_.back()[0];
    }
    const double* keep(std::vector<double> v) {
        in_reals_.push_back(std::move(v));
        return in_reals_.back().data();
    }
    double* track(std::vector<double> v) {
        out_.push_back(std::move(v));
        return out_.back().data();
    }
    TextArg keep_text(std::string s) {
        texts_.push_back(std::vector<char>(s.begin(), s.end()));
        auto& t = texts_.back();
        return {t.data(), static_cast<int>(t.size())};
    }

    Bytes& in_;
    std::string* trace_;
    bool ordinary_ = true;
    double value_ = 0.0;
    std::deque<std::vector<double>> in_reals_;
    std::vector<std::vector<double>> out_;  // filled before the call, never resized after
    std::deque<std::vector<int>> ints_;
    std::deque<std::vector<char>> texts_;
};

struct Call {
    const char* name;
    bool finite_checked;  // see NOT_CHECKED in gen_calls.py
    void (*run)(Args&);
};

const Call CALLS[] = {
#include "calls.inc"
};
constexpr int NCALLS = static_cast<int>(std::size(CALLS));

void check_finite(const Call& c, const Args& a) {
    if (!c.finite_checked || !a.ordinary() || qx::qx_flag.nerr > 0) return;
    bool finite = std::isfinite(a.value());
    for (const auto& v : a.outputs())
        for (double x : v) finite = finite && std::isfinite(x);
    if (!finite) qxfuzz::fault("a non-finite result without an error report", c.name);
}

// Units the dumps and the parser use: 40 and 41 written (to a file and to /dev/null), 42
// read from a small file of numbers and identifiers.
void connect_units() {
    std::ofstream("fuzz_in.txt") << "C comment\n 1 2.5 C1 3*4 x\n\n 1e-310 ,/\n";
    int status = 0;
    const int write = 1, read = 0;
    const int u40 = 40, u41 = 41, u42 = 42;
    qx_openunit(&u40, "fuzz_out.txt", 12, &write, &status);
    qx_openunit(&u41, "/dev/null", 9, &write, &status);
    qx_openunit(&u42, "fuzz_in.txt", 11, &read, &status);
}

}  // namespace

// QXFUZZ_TIMES set: the time each routine took in all, written at the end (to tune the
// driver, not part of a run).
std::map<std::string, double>* call_times = nullptr;
// QXFUZZ_TRACE set: each call with the values drawn for it, on standard error (to read a
// failing input).
bool tracing = false;
void write_times() {
    for (const auto& [name, s] : *call_times) std::fprintf(stderr, "%10.3f s  %s\n", s, name.c_str());
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qxfuzz::start_in_private_dir();
    tracing = std::getenv("QXFUZZ_TRACE") != nullptr;
    if (std::getenv("QXFUZZ_TIMES") != nullptr) {
        call_times = new std::map<std::string, double>;
        std::atexit(write_times);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    qxfuzz::reset_library();
    connect_units();
    // -1: nothing loaded (a failed load), else one of the fixed mixtures.
    qxfuzz::load_mixture(static_cast<int>(in.byte() % (qxfuzz::mixture_count() + 1)) - 1);
    qxfuzz::check_invariants("the start");
    for (int k = 0; k < 48 && in.more(); ++k) {
        const Call& c = CALLS[in.byte() % NCALLS];
        std::string trace;
        Args a(in, tracing ? &trace : nullptr);
        qx_reseterrstat();
        // The solvers run to at most 200 iterations here, not 10000: the limit is reached
        // just the same, at a rate of inputs that finds something.
        qx::qx_tolerance.tl_maxiter = std::min(qx::qx_tolerance.tl_maxiter, MAXITER);
        const auto t0 = std::chrono::steady_clock::now();
        c.run(a);
        if (call_times != nullptr)
            (*call_times)[c.name] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (tracing) std::fprintf(stderr, "%s%s\n", c.name, trace.c_str());
        check_finite(c, a);
        qxfuzz::check_invariants(c.name);
    }
    return 0;
}
