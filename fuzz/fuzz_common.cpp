// fuzz_common.cpp - the shared set-up and checks of the fuzz targets (see fuzz_common.h).
#include "fuzz_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/corr_inc.h"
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
    "CO2",
    "C3 NC4",
};

// The method selections an input may start from once its mixture is loaded: the loading's
// own; a preset of the start-up (qxlib_init on the loaded mixture) with its reference fluid
// and correlation; method 20 for one fluid; the ammonia-water K-values (method 21).
struct Setup {
    int method;
    const char* ref;
    int eq;
};
constexpr int LOADED = 0, ONE_FLUID = 20, AMMONIA_WATER = 21;
constexpr Setup SETUPS[] = {
    {LOADED, "", 0},  {1, "", 0},       {2, "", 0},      {5, "", 0},      {10, "C1", 5202},
    {10, "C1", 5201}, {10, "C3", 5202}, {11, "", 0},     {13, "C1", 0},   {14, "C1", 0},
    {15, "C1", 0},    {16, "C3", 0},    {17, "C1", 0},   {18, "N2", 0},   {22, "", 0},
    {23, "", 0},      {24, "", 0},      {ONE_FLUID, "", 0}, {AMMONIA_WATER, "", 0},
};

// Method 20 for the first component with an MBWR correlation (32-term or Bender, or the
// carbon-dioxide equation) for property numbers 1 to 7, and with its viscosity and
// conductivity correlations where it has them; the active range that one component.
void select_one_fluid() {
    const auto& cm = qx::cm;
    const int nc = qx::gd_gendat.gd_nc;
    const int one = 1, method = 20;
    for (int c = 1; c <= nc; ++c) {
        int eq = 0, set = 0;
        for (int k = 1; k <= cm.cm_ncorr && eq == 0; ++k)
            if ((cm.cm_eqno(k) == 5201 || cm.cm_eqno(k) == 5202 || cm.cm_eqno(k) == 5203) &&
                cm.cm_lowcomp(k) <= c && c <= cm.cm_highcomp(k) && cm.cm_lowprop(k) <= 1) {
                eq = cm.cm_eqno(k);
                set = cm.cm_setno(k);
            }
        if (eq == 0) continue;
        int status = 0;
        for (int prop = 1; prop <= 7; ++prop) {
            qx_mixsel(&method, &one, &prop, &status);
            qx_corrsel(&eq, &set, &prop, &c, &status);
        }
        for (int prop = 8; prop <= 11; ++prop)
            for (int k = 1; k <= cm.cm_ncorr; ++k)
                if (cm.cm_lowcomp(k) <= c && c <= cm.cm_highcomp(k) && cm.cm_lowprop(k) <= prop &&
                    prop <= cm.cm_highprop(k)) {
                    qx_mixsel(&method, &one, &prop, &status);
                    qx_corrsel(&cm.cm_eqno(k), &cm.cm_setno(k), &prop, &c, &status);
                    break;
                }
        qx_lowhigh(&c, &c);
        return;
    }
}

void apply_setup(const Setup& s) {
    const int nc = qx::gd_gendat.gd_nc;
    if (s.method == LOADED || nc < 1) return;
    if (s.method == ONE_FLUID) return select_one_fluid();
    if (s.method == AMMONIA_WATER) {
        const int meth = 21, one = 1;
        int status = 0;
        qx_mixsel(&meth, &one, &one, &status);
        return;
    }
    std::vector<double> z(qx::MAXNC, 0.0);
    for (int i = 0; i < nc; ++i) z[i] = 1.0 / nc;
    const int set = 1, reinit = 1;
    const std::string ref = s.ref;
    qxlib_init("", 0, &nc, z.data(), &s.method, &s.eq, &set, ref.data(),
               static_cast<int>(ref.size()), &reinit);
}

}  // namespace

// The private directory, removed when the process ends normally, and the directory the
// process started in. libFuzzer writes the logs of its -jobs workers (fuzz-N.log) into the
// working directory, which is then the private one: they are moved back to the
// starting directory before the private one goes (copied: the two may be on different file
// systems).
std::string private_dir, start_dir;
void remove_private_dir() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(private_dir, ec)) {
        if (start_dir.empty()) break;
        const std::string name = e.path().filename().string();
        if (name.rfind("fuzz-", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".log") == 0)
            std::filesystem::copy_file(e.path(), std::filesystem::path(start_dir) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
    std::filesystem::remove_all(private_dir, ec);
}

void start_in_private_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                       "/qxfuzz.XXXXXX";
    std::error_code ec;
    start_dir = std::filesystem::current_path(ec).string();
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

int setup_count() { return static_cast<int>(std::size(SETUPS)); }

void load_mixture(int which, int setup) {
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
    apply_setup(SETUPS[setup % setup_count()]);
    qx_reseterrstat();
}

void check_invariants(const char* after) {
    const auto& f = qx::qx_flag;
    const int nc = qx::gd_gendat.gd_nc;
    if (nc < 0 || nc > qx::MAXNC) fault("component count outside 0..75", after);
    if (f.low < 1 || f.high > nc) fault("active range outside the loaded components", after);
    if (f.gunder < 1 || f.gunder > 3) fault("root-selection mode outside 1..3", after);
    if (f.qx_stpc != 0) fault("stop level changed", after);
    // A caller's own report keeps the caller's display name and message as passed, blank
    // ones too; the library's reports always leave a text.
    const std::string_view by = after;
    const bool callers_text = by == "qx_error" || by == "qx_errorparamcheck";
    if (f.nerr > 0 && !callers_text && qx::qx_strflag.strerr.trimmed().empty())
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
