// fuzz_common.cpp - the shared set-up and checks of the fuzz targets (see fuzz_common.h).
#include "fuzz_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/genpar_inc.h"
#include "frame/units.h"
#include "qxlib.h"

namespace qxfuzz {
namespace {

void to_null(int unit) {
    std::FILE* f = std::fopen("/dev/null", "w");
    if (f != nullptr) qx::io::connect(unit, f, true);
}
void log_to_null() { to_null(qx::UNIT_LOG); }

// The mixtures an input may start from, each within the 80 characters of a load.
constexpr const char* MIXTURES[] = {
    "C1 C3",
    "C1 C2 C3 NC4 N2 CO2",
    "H2O NH3",
    "C1",
    "C1 C2 C3 IC4 NC4 IC5 NC5 NC6 N2",                               // beyond Huron-Vidal
    "CO2 H2S C1 MEOH H2O",
    "C1 C2 C3 IC4 NC4 IC5 NC5 NC6 NC7 NC8 NC9 NC10 N2 CO2 H2S H2O MEOH BENZENE TOLU",
};

}  // namespace

// The private directory, removed when the process ends normally.
std::string private_dir;
void remove_private_dir() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
    std::filesystem::remove_all(private_dir, ec);
}

void start_in_private_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                       "/qxfuzz.XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr || ::chdir(tmpl.c_str()) != 0)
        fault("no private working directory", "mkdtemp");
    private_dir = tmpl;
    std::atexit(remove_private_dir);
    // The library's standard error and screen units write to /dev/null: its reports and
    // lines are formatted and dropped, and the process's own standard error is left to the
    // fuzzer and the sanitizers.
    to_null(qx::UNIT_STDERR);
    to_null(qx::UNIT_SCREEN);
    log_to_null();
}

void reset_library() {
    const int zero = 0, one = 1, psat = 5, gunder = 1;
    qx_print(&zero);  // closes an error file
    qx_stop(&zero);
    qx_setcheckflag(&one);
    qx_setpsatcode(&psat);
    qx_setgunder(&gunder);
    qx_setdefaulttolerance();
    qx::qx_flag.refcode = 1;
    dt_g05cay(&one);
    hv_setphaseliqliq(&zero);
    for (int unit = 40; unit <= 45; ++unit) qx_closeunit(&unit);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec))
        std::filesystem::remove(e.path(), ec);
    log_to_null();
    qx_reseterrstat();
}

int mixture_count() { return static_cast<int>(std::size(MIXTURES)); }

void load_mixture(int which) {
    if (which < 0) {
        const int n = 2;
        qx_init("C1 NOSUCH", 9, &n);  // fails: nothing loaded
        return;
    }
    const std::string ids = MIXTURES[which % mixture_count()];
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    if (qx::gd_gendat.gd_nc != n) fault("a fixed mixture did not load", "qx_init");
}

void check_invariants(const char* after) {
    const auto& f = qx::qx_flag;
    const int nc = qx::gd_gendat.gd_nc;
    if (nc < 0 || nc > qx::MAXNC) fault("component count outside 0..75", after);
    if (f.low < 1 || f.high > nc) fault("active range outside the loaded components", after);
    if (f.gunder < 1 || f.gunder > 3) fault("root-selection mode outside 1..3", after);
    if (f.qx_stpc != 0) fault("stop level changed", after);
    if (f.nerr > 0 && qx::qx_strflag.strerr.trimmed().empty())
        fault("errors counted without an error text", after);
}

void fault(const char* what, const char* routine) {
    std::fprintf(stderr, "\nQXlib fuzz fault: %s (after %s)\n", what, routine);
    std::fflush(stderr);
    std::abort();
}

}  // namespace qxfuzz

// The start of every target that needs nothing more: a private working directory. A target
// that does more defines its own.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) {
    qxfuzz::start_in_private_dir();
    return 0;
}
