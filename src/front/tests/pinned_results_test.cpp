// Regression pins of the cubic family and the equilibrium solvers: flashes at given
// temperature, enthalpy and entropy, bubble and dew temperatures and pressures, and
// single-phase values with every derivative block (Z, H, S, G_res, ln phi, K-values), over
// SRK, its variant, SRK and Peng-Robinson as selected with the volume shift (methods 3 and
// 7), Peng-Robinson and Huron-Vidal, for a five-component natural gas, a ten-component gas
// with N2, CO2 and H2S (binary constants in play) and water/CO2 (Huron-Vidal's NRTL pairs).
//
// The values in data/pinned_results.json are SELF-GENERATED REGRESSION VALUES: this
// library's own results, recorded from its code before the mixing-rule state was kept
// between evaluations. They are not independent (the physics is checked elsewhere against
// published and independent values); they pin the numbers, the iteration counts and the
// error counts, so that work on speed cannot move a result beyond rounding. Every value
// must come back to 1e-12 relative (a floor of 1e-15 of the largest entry of its block for
// entries near zero; the residuals of the last flash iteration on the scale of the sums they
// are differences of); iteration counts and error counts exactly.
//
// To record them anew (only after a deliberate change of a result, with its reason in the
// commit): QXTEST_WRITE_PINNED=/path/to/pinned_results.json ./front_tests
// --gtest_filter='PinnedResults.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eqtest.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "pinned.h"
#include "qxlib.h"

namespace {

using eqtest::Comp;
using eqtest::comp;
using qxtest::pinned::Outcome;
using qxtest::pinned::Record;
namespace pinned = qxtest::pinned;


// One recorded case: named blocks of numbers.

struct Mixture {
    const char* ids;
    int n;
    Comp z;
};

const Mixture GAS5{eqtest::GAS_IDS, 5, eqtest::gas()};
const Mixture GAS10{"N2 CO2 H2S C1 C2 C3 NC4 NC5 NC7 NC10", 10,
                    comp({0.02, 0.03, 0.02, 0.70, 0.08, 0.05, 0.04, 0.03, 0.02, 0.01})};
const Mixture WATER_CO2{"H2O CO2", 2, comp({0.5, 0.5})};

// Loads the mixture with method m (qx_method for property groups 1 to 5, so that 3 and 7
// bring the volume shift), stop and print level 0, check flag 1, mode 1, default
// tolerances. false when the model refuses the mixture.
bool load(const Mixture& mix, int m) {
    eqtest::compiled_in_settings();
    int n = mix.n;
    const std::string ids = mix.ids;
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    if (qx_errstat() != 0) return false;
    for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &m);
    const bool ok = qx_errstat() == 0;
    qx_reseterrstat();
    return ok;
}

int nc() { return qx::gd_gendat.gd_nc; }

std::vector<double> head(const double* v, int n) { return std::vector<double>(v, v + n); }

double iterations() {
    int nouter = 0, ninner = 0;
    qx_iterstat(&nouter, &ninner);
    return nouter;
}

// ---- The calls whose results are pinned -----------------------------------------------------

// A flash from x = y = 0 and w = 0.5.
Record flash(int opt, double t, double p, const Comp& z, double spec, int check) {
    qx_setcheckflag(&check);
    Comp x{}, y{};
    double w = 0.5, res[6] = {0, 0, 0, 0, 0, 0};
    int phase = -1;
    qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
    Record r;
    r["errors"] = {double(qx_errstat())};
    r["phase"] = {double(phase)};
    r["iterations"] = {iterations()};
    r["t,w"] = {t, w};
    r["x"] = head(x.data(), nc());
    r["y"] = head(y.data(), nc());
    if (phase == 0) r["res"] = head(res, 6);
    r["spec"] = {spec};
    const int one = 1;
    qx_setcheckflag(&one);
    return r;
}

// Bubble/dew temperature (in_t) or pressure at vapour fraction w, check flag 1.
Record point(bool in_t, double t, double p, const Comp& z, double w) {
    Comp x{}, y{};
    if (in_t)
        qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
    else
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
    Record r;
    r["errors"] = {double(qx_errstat())};
    r["iterations"] = {iterations()};
    r["t,p"] = {t, p};
    r["x"] = head(x.data(), nc());
    r["y"] = head(y.data(), nc());
    return r;
}

// Z, H, S and G_res with every block the model gives, ln phi with its blocks, at one
// state of one phase.
Record single(double t, double p, const Comp& z, int phase, bool hv) {
    Record r;
    const int one = 1;
    const int n = nc();
    double res[78];
    auto block = [&](const char* name, auto call, int nz) {
        std::fill(std::begin(res), std::end(res), 0.0);
        qx_reseterrstat();
        call(res, nz);
        r[std::string(name) + " errors"] = {double(qx_errstat())};
        r[name] = head(res, 3 + (nz > 0 ? n : 0));
    };
    // Huron-Vidal gives no composition derivatives.
    block("Z", [&](double* o, int nz) { qx_dzfac(&t, &p, z.data(), &phase, o, &one, &one, &nz); },
          hv ? 0 : 1);
    block("H", [&](double* o, int nz) { qx_denthalpy(&t, &p, z.data(), &phase, o, &one, &one, &nz); },
          hv ? 0 : 1);
    block("S", [&](double* o, int nz) { qx_dentropy(&t, &p, z.data(), &phase, o, &one, &one, &nz); },
          hv ? 0 : 1);
    block("Gres", [&](double* o, int nz) { qx_gres(&t, &p, z.data(), &phase, o, &one, &one, &nz); },
          hv ? 0 : 1);
    std::vector<double> fug((n + 3) * n, 0.0);
    qx_reseterrstat();
    const int blocks = hv ? 0 : 1;
    qx_dfug(&t, &p, z.data(), &phase, fug.data(), &blocks, &blocks, &blocks);
    r["fug errors"] = {double(qx_errstat())};
    for (int i = 0; i < n; ++i) fug[i] = fug[i] > 0.0 ? std::log(fug[i]) : fug[i];
    r["ln phi"] = fug;
    return r;
}

// K-values with the temperature and pressure blocks, and the liquid and vapour composition
// blocks where the model gives them (not Huron-Vidal).
Record kvalues(double t, double p, const Comp& x, const Comp& y, bool hv) {
    const int one = 1, blocks = hv ? 0 : 1;
    const int n = nc();
    std::vector<double> k(hv ? 3 * n : (2 * n + 3) * n, 0.0);
    int trivial = -1;
    qx_reseterrstat();
    qx_kvl(&t, &p, x.data(), y.data(), k.data(), &trivial, &one, &one, &blocks, &blocks);
    Record r;
    r["errors"] = {double(qx_errstat())};
    r["trivial"] = {double(trivial)};
    r["K"] = k;
    return r;
}

// ---- The table ------------------------------------------------------------------------------

struct Model {
    int method;
    const char* name;
};
const Model kModelsPinned[] = {{1, "SRK"},       {2, "SRK variant"},      {3, "SRK shifted"},
                               {5, "Peng-Robinson"}, {7, "Peng-Robinson shifted"},
                               {22, "Huron-Vidal"}};

struct Case {
    std::string name;
    std::function<Record()> run;
};

// The enthalpy and entropy of a t-p flash result, as specifications of the energy flashes.
std::pair<double, double> energies(double t, double p, const Comp& z) {
    Comp x{}, y{};
    double w = 0.5, res[6];
    int phase = -1, opt = 1;
    const double spec = 0.0;
    qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
    return {qx_totenthalpy(&t, &p, x.data(), y.data(), z.data(), &w, &phase),
            qx_totentropy(&t, &p, x.data(), y.data(), z.data(), &w, &phase)};
}

// Every case of one mixture and model; the mixture is loaded before each case runs.
std::vector<Case> cases_of(const char* mixname, const Mixture& mix, const Model& m) {
    const std::string pre = std::string(mixname) + " / " + m.name + ": ";
    const bool hv = m.method == 22;
    const Comp z = mix.z;
    std::vector<Case> c;
    if (&mix == &WATER_CO2) {
        c.push_back({pre + "t-p flash 323.15 K 10 MPa", [=] { return flash(1, 323.15, 10e6, z, 0, 1); }});
        c.push_back({pre + "p-h flash 10 MPa", [=] {
                         const auto [h, s] = energies(323.15, 10e6, z);
                         return flash(2, 200.0, 10e6, z, h, 1);
                     }});
        c.push_back({pre + "single phases 323.15 K 10 MPa", [=] {
                         Record r = single(323.15, 10e6, comp({0.98, 0.02}), 1, hv);
                         for (auto& [k, v] : single(323.15, 10e6, comp({0.01, 0.99}), 2, hv))
                             r["vapour " + k] = v;
                         return r;
                     }});
        return c;
    }
    const bool gas5 = &mix == &GAS5;
    const double tf = gas5 ? 240.0 : 250.0, pf = gas5 ? 4.0e6 : 5.0e6;
    c.push_back({pre + "t-p flash", [=] { return flash(1, tf, pf, z, 0, 1); }});
    c.push_back({pre + "t-p flash from Raoult", [=] { return flash(1, tf, pf, z, 0, 0); }});
    if (gas5) {
        c.push_back({pre + "p-h flash", [=] {
                         const auto [h, s] = energies(tf, pf, z);
                         return flash(2, 200.0, pf, z, h, 1);
                     }});
        c.push_back({pre + "p-s flash", [=] {
                         const auto [h, s] = energies(tf, pf, z);
                         return flash(3, 200.0, pf, z, s, 1);
                     }});
        c.push_back({pre + "single-phase liquid flash", [=] { return flash(1, 150.0, 4e6, z, 0, 1); }});
        c.push_back({pre + "single-phase vapour flash", [=] { return flash(1, 320.0, 2e6, z, 0, 1); }});
    }
    c.push_back({pre + "bubble temperature", [=] { return point(true, 200.0, 4e6, z, 0.0); }});
    c.push_back({pre + "dew temperature", [=] { return point(true, 200.0, 4e6, z, 1.0); }});
    c.push_back({pre + "bubble pressure", [=] { return point(false, 200.0, 1e6, z, 0.0); }});
    c.push_back({pre + "dew pressure", [=] { return point(false, 280.0, 1e6, z, 1.0); }});
    c.push_back({pre + "single phases", [=] {
                     Record r = single(300.0, 5e6, z, 2, hv);
                     for (auto& [k, v] : single(160.0, 5e6, z, 1, hv)) r["liquid " + k] = v;
                     return r;
                 }});
    c.push_back({pre + "K-values", [=] {
                     // A liquid and a vapour near the split of the t-p flash.
                     Comp x = z, y = z;
                     for (int i = 0; i < mix.n; ++i) {
                         x[i] = z[i] * (0.2 + 0.3 * i);
                         y[i] = z[i] * (1.5 - 0.1 * i);
                     }
                     double sx = 0, sy = 0;
                     for (int i = 0; i < mix.n; ++i) sx += x[i], sy += y[i];
                     for (int i = 0; i < mix.n; ++i) x[i] /= sx, y[i] /= sy;
                     return kvalues(tf, pf, x, y, hv);
                 }});
    return c;
}

std::vector<Outcome> run_all() {
    std::vector<Outcome> out;
    const std::pair<const char*, const Mixture*> mixes[] = {
        {"natural gas", &GAS5}, {"ten-component gas", &GAS10}, {"water/CO2", &WATER_CO2}};
    for (const auto& [mixname, mix] : mixes) {
        for (const Model& m : kModelsPinned) {
            const bool hv = m.method == 22;
            if (mix == &WATER_CO2 && !hv) continue;   // the NRTL pairs of Huron-Vidal
            if (mix == &GAS10 && m.method != 1 && m.method != 5) continue;
            if (!load(*mix, m.method)) {
                out.push_back({std::string(mixname) + " / " + m.name + ": refused", {}});
                continue;
            }
            for (const Case& c : cases_of(mixname, *mix, m)) {
                load(*mix, m.method);
                out.push_back({c.name, c.run()});
            }
        }
    }
    return out;
}

// ---- Recording and reading ------------------------------------------------------------------

TEST(PinnedResults, EveryResultComesBackToRounding) {
    const std::vector<Outcome> runs = run_all();
    if (const char* path = std::getenv("QXTEST_WRITE_PINNED")) {
        pinned::write_json(path, runs,
                           "self-generated regression values of this library (see "
                           "pinned_results_test.cpp), not independent reference values");
        GTEST_SKIP() << "recorded " << runs.size() << " cases in " << path;
    }
    pinned::Rules rules;
    rules.exact = [](const std::string& key) {
        return key == "iterations" || key.find("errors") != std::string::npos ||
               key == "phase" || key == "trivial";
    };
    // The residuals of the last flash iteration are differences that vanish at the
    // solution: F1 of mole-fraction sums (scale 1), F2 of energies (the scale of the
    // specification); they are compared on those scales.
    rules.floor = [](const Outcome& run, const std::string& key, std::size_t k, double scale) {
        if (key == "res" && k == 0) return pinned::REL;
        if (key == "res" && k == 1)
            return pinned::REL * std::max(1.0, std::fabs(run.record.at("spec")[0]));
        return pinned::BLOCK_FLOOR * scale;
    };
    pinned::expect_as_pinned(
        (std::filesystem::path(__FILE__).parent_path() / "data" / "pinned_results.json").string(),
        runs, rules);
}

}  // namespace
