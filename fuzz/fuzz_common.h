// fuzz_common.h - what the fuzz targets share: a private working directory, the library
// brought back to a known state before each input, a reader of the input's bytes, and the
// checks of the library's own invariants after each call.
//
// Every input runs from the same state, so a failure found once is found again from the
// input alone: print and stop level 0, the compiled-in flags and tolerances, the random
// generator at its seed, and (in the targets that ask for it) one mixture loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qxfuzz {

// The bytes of one input, read front to back; past the end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : d_(data), n_(size) {}
    bool more() const { return k_ < n_; }
    std::uint8_t byte() { return k_ < n_ ? d_[k_++] : 0; }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return v;
    }
    // An integer in lo..hi (hi >= lo).
    int in(int lo, int hi) {
        const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
        return lo + static_cast<int>(u32() % span);
    }
    // A real in lo..hi.
    double real(double lo, double hi) { return lo + (hi - lo) * (u32() / 4294967295.0); }
    // Up to max bytes as text (the length from the input).
    std::string text(std::size_t max) {
        const std::size_t len = in(0, static_cast<int>(max));
        std::string s;
        for (std::size_t i = 0; i < len && more(); ++i) s.push_back(static_cast<char>(byte()));
        return s;
    }
    // The rest of the input as text.
    std::string rest() {
        std::string s(reinterpret_cast<const char*>(d_ + k_), n_ - k_);
        k_ = n_;
        return s;
    }

private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t k_ = 0;
};

// Once per process (LLVMFuzzerInitialize, defined in fuzz_common.cpp for the targets that
// need nothing more): move into a fresh private directory (the files the library writes land
// there), and connect the log unit to /dev/null so the trace lines are formatted and
// dropped.
void start_in_private_dir();

// Before each input: print and stop level 0, compiled-in flags, tolerances, reference code
// and random generator; the files of earlier inputs removed; the log on /dev/null again.
void reset_library();

// Load one of a few fixed mixtures (index taken modulo their count); -1 leaves nothing
// loaded (a load that fails).
void load_mixture(int which);
int mixture_count();

// The library's invariants: the component count within 0..75, the active range inside the
// loaded components (or the empty range 1..0), the root-selection mode 1..3, stop level 0,
// an error text whenever errors are counted. A broken one ends the run with the routine
// that broke it.
void check_invariants(const char* after);

[[noreturn]] void fault(const char* what, const char* routine);

}  // namespace qxfuzz
