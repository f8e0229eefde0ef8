// Tests of the property dispatch: each request reaches the model of its own property
// number's method, the front end adds exactly the ideal-gas part, the volume shift and the
// K-value draw; illegal phases, unselected properties and methods without a model are
// reported, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/tolerance_inc.h"
#include "front_fixture.h"
#include "qxlib.h"

namespace {

using namespace fronttest;
using qx::qx_flag;

const int* col(int k) { return qx::qx_ms.ms_methsel.col(k); }

// A C1/C3 vapour and a propane-rich compressed liquid.
const std::vector<State> kStates = {
    {"vapour", 2, 300.0, 2.0e6, comp({0.6, 0.4})},
    {"liquid", 1, 250.0, 5.0e6, comp({0.3, 0.7})},
};
const std::vector<int> kCubicRows = {ROW_SRK, ROW_GDSRK, ROW_PR};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        quiet();
        load("C1 C3");
    }
    static int nc() { return qx::gd_gendat.gd_nc; }
};

// The enthalpy and entropy routines return the model's residual part plus the ideal-gas
// mixture part in every requested block; Gibbs energy, fugacity, K-values, pseudo-critical
// constants and Z (no volume shift) are the model's values unchanged; the pressure is the
// cubic pressure at p = 0 mixing; the internal energy adds H_id - R T and cp_id - R.
TEST_F(Dispatch, AddsExactlyTheIdealPartToTheModel) {
    const int one = 1, zero = 0;
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            const double *t = &s.t, *p = &s.p, *z = s.z.data();
            const int* ph = &s.phase;
            std::vector<double> front(NRES), model(NRES), ideal(NRES);

            qx_denthalpy(t, p, z, ph, front.data(), &one, &one, &one);
            cb_enthalpy(t, p, z, ph, model.data(), &one, &one, &one, col(s.phase + 1));
            qx_hidmix(t, p, z, ideal.data(), &one, &one, &one);
            for (int k = 1; k <= 3 + nc(); ++k)
                EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1] + ideal[k - 1]) << "H slot " << k;

            qx_dentropy(t, p, z, ph, front.data(), &one, &one, &one);
            cb_entropy(t, p, z, ph, model.data(), &one, &one, &one, col(s.phase + 3));
            qx_sidmix(t, p, z, ideal.data(), &one, &one, &one);
            for (int k = 1; k <= 3 + nc(); ++k)
                EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1] + ideal[k - 1]) << "S slot " << k;

            qx_gres(t, p, z, ph, front.data(), &one, &one, &one);
            cb_gres(t, p, z, ph, model.data(), &one, &one, &one, col(1));
            for (int k = 1; k <= 3 + nc(); ++k)
                EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1]) << "G slot " << k;

            qx_dzfac(t, p, z, ph, front.data(), &one, &one, &one);
            cb_zfac(t, p, z, ph, model.data(), &one, &one, &one, col(s.phase + 5));
            for (int k = 1; k <= 3 + nc(); ++k)
                EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1]) << "Z slot " << k;

            const int nfug = (nc() + 3) * nc();
            std::vector<double> ffront(nfug), fmodel(nfug);
            qx_dfug(t, p, z, ph, ffront.data(), &one, &one, &one);
            cb_zfac(t, p, z, ph, model.data(), &zero, &zero, &zero, col(s.phase + 1));
            cb_fug(t, p, &model[0], fmodel.data(), &one, &one, &one);
            for (int k = 1; k <= nfug; ++k)
                EXPECT_DOUBLE_EQ(ffront[k - 1], fmodel[k - 1]) << "phi slot " << k;

            const int nk = (2 * nc() + 3) * nc();
            const Comp y = comp({0.9, 0.1});
            std::vector<double> kfront(nk), kmodel(nk);
            int trivial = 0;
            qx_kvl(t, p, z, y.data(), kfront.data(), &trivial, &one, &one, &one, &one);
            cb_kvalue(t, p, z, y.data(), kmodel.data(), &one, &one, &one, &one, col(1));
            for (int k = 1; k <= nk; ++k)
                EXPECT_DOUBLE_EQ(kfront[k - 1], kmodel[k - 1]) << "K slot " << k;

            double a[5], b[5];
            qx_pseudo(z, &a[0], &a[1], &a[2], &a[3], &a[4]);
            cb_pseudo(z, &b[0], &b[1], &b[2], &b[3], &b[4], col(1));
            for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(a[k], b[k]) << "pseudo " << k;

            const double v = 0.8 * R * s.t / s.p, p0 = 0.0;
            qx_press(z, t, &v, &a[0], &a[1], &a[2]);
            cb_mix(t, &p0, z, col(1));
            cb_p(t, &v, &b[0], &b[1], &b[2], col(1));
            for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(a[k], b[k]) << "press " << k;

            double u[3], um[3];
            qx_dintenergy(t, &v, z, u, &one, &one);
            cb_intenergy(t, &v, z, um, &one, &one, col(2));
            qx_hidmix(t, &p0, z, ideal.data(), &one, &zero, &zero);
            EXPECT_DOUBLE_EQ(u[0], um[0] + ideal[0] - R * s.t);
            EXPECT_DOUBLE_EQ(u[1], um[1] + ideal[1] - R);
            EXPECT_DOUBLE_EQ(u[2], um[2]);
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        }
    }
}

// Each routine reads the MethSel column of its own property number: with Peng-Robinson in
// that column alone (SRK everywhere else) it gives the all-Peng-Robinson value.
TEST_F(Dispatch, EachRoutineReadsItsOwnColumn) {
    const State& v = kStates[0];
    const State& l = kStates[1];
    struct Case {
        const char* routine;
        int column;
        std::function<double()> value;
    };
    const int one = 1, zero = 0;
    auto slot1 = [](auto f) {
        std::vector<double> r(NRES);
        f(r.data());
        return r[0];
    };
    auto dz = [&](const State& s) -> std::function<double()> {
        return [=] { return slot1([&](double* r) { qx_dzfac(&s.t, &s.p, s.z.data(), &s.phase, r, &zero, &zero, &zero); }); };
    };
    auto dh = [&](const State& s) -> std::function<double()> {
        return [=] { return slot1([&](double* r) { qx_denthalpy(&s.t, &s.p, s.z.data(), &s.phase, r, &zero, &zero, &zero); }); };
    };
    auto ds = [&](const State& s) -> std::function<double()> {
        return [=] { return slot1([&](double* r) { qx_dentropy(&s.t, &s.p, s.z.data(), &s.phase, r, &zero, &zero, &zero); }); };
    };
    auto df = [&](const State& s) -> std::function<double()> {
        return [=] { std::vector<double> r(qx::NFUG); qx_dfug(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); return r[1]; };
    };
    const std::vector<Case> cases = {
        {"qx_dzfac liquid", 6, dz(l)},     {"qx_dzfac vapour", 7, dz(v)},
        {"qx_denthalpy liquid", 2, dh(l)}, {"qx_denthalpy vapour", 3, dh(v)},
        {"qx_dentropy liquid", 4, ds(l)},  {"qx_dentropy vapour", 5, ds(v)},
        {"qx_dfug liquid", 2, df(l)},      {"qx_dfug vapour", 3, df(v)},
        {"qx_gres vapour", 1, [&] { return slot1([&](double* r) { qx_gres(&v.t, &v.p, v.z.data(), &v.phase, r, &zero, &zero, &zero); }); }},
        {"qx_kvl", 1, [&] { std::vector<double> r(NKVL); int tr = 0; qx_kvl(&l.t, &l.p, l.z.data(), v.z.data(), r.data(), &tr, &zero, &zero, &zero, &zero); return r[0]; }},
        {"qx_pseudo", 1, [&] { double a, b, c, d, e; qx_pseudo(v.z.data(), &a, &b, &c, &d, &e); return b; }},
        {"qx_press", 1, [&] { double vol = 0.5, p, dpdv, dpdt; qx_press(v.z.data(), &v.t, &vol, &p, &dpdv, &dpdt); return p; }},
        {"qx_dintenergy", 2, [&] { double vol = 0.5, r[3]; qx_dintenergy(&v.t, &vol, v.z.data(), r, &one, &one); return r[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        qx_reseterrstat();
        use_row_for_all(ROW_PR);
        const double pr = c.value();
        use_row_for_all(ROW_SRK);
        const double srk = c.value();
        use_row(c.column, ROW_PR);
        EXPECT_DOUBLE_EQ(c.value(), pr);
        EXPECT_GT(reldiff(pr, srk), 1e-6) << "the two methods must differ for the test to see";
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    }
}

// Switches: a block whose switch is 0 is left exactly as the caller passed it; a block
// asked for holds the model's part plus the ideal part.
TEST_F(Dispatch, BlocksNotAskedForAreLeftAsPassed) {
    const State& s = kStates[0];
    struct Sw {
        int nt, np, nz;
    };
    for (const Sw w : {Sw{0, 0, 0}, Sw{1, 0, 0}, Sw{0, 1, 0}, Sw{0, 0, 1}, Sw{2, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << w.nt << w.np << w.nz);
        std::vector<double> h = sentinel(), model(NRES), ideal(NRES);
        qx_denthalpy(&s.t, &s.p, s.z.data(), &s.phase, h.data(), &w.nt, &w.np, &w.nz);
        const int one = 1;
        cb_enthalpy(&s.t, &s.p, s.z.data(), &s.phase, model.data(), &one, &one, &one, col(3));
        qx_hidmix(&s.t, &s.p, s.z.data(), ideal.data(), &one, &one, &one);
        EXPECT_DOUBLE_EQ(h[0], model[0] + ideal[0]);
        auto check = [&](int k, bool asked) {
            if (asked) {
                EXPECT_DOUBLE_EQ(h[k - 1], model[k - 1] + ideal[k - 1]) << "slot " << k;
            } else {
                EXPECT_EQ(h[k - 1], SENTINEL) << "slot " << k;
            }
        };
        check(2, w.nt > 0);
        check(3, w.np > 0);
        for (int i = 1; i <= nc(); ++i) check(3 + i, w.nz > 0);
        for (int k = 4 + nc(); k <= NRES; ++k) EXPECT_EQ(h[k - 1], SENTINEL);
        if (w.nt > 0) {
            EXPECT_DOUBLE_EQ(h[1], model[1] + qx_cpidmix(&s.t, s.z.data()));
        }
    }
}

// A phase other than 1 or 2 would pick another property number's column (or none): every
// routine that picks a column from the phase refuses it and leaves res untouched.
TEST_F(Dispatch, PhaseOutsideOneAndTwoIsRefused) {
    const State& s = kStates[0];
    using Routine = void (*)(const double*, const double*, const double*, const int*, double*,
                             const int*, const int*, const int*);
    struct Case {
        Routine f;
        const char* name;
    };
    const std::vector<Case> cases = {{qx_dzfac, "QX_DZfac"},
                                     {qx_denthalpy, "QX_Denthalpy"},
                                     {qx_dentropy, "QX_Dentropy"},
                                     {qx_dfug, "QX_Dfug"}};
    const int one = 1;
    for (const Case& c : cases)
        for (int phase : {0, 3, -1, 13, 100}) {
            SCOPED_TRACE(std::string(c.name) + " phase " + std::to_string(phase));
            qx_reseterrstat();
            std::vector<double> r = sentinel(qx::NFUG);
            c.f(&s.t, &s.p, s.z.data(), &phase, r.data(), &one, &one, &one);
            EXPECT_EQ(qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(errtext(), std::string(c.name) + ": Parameter \"phase\" have illegal value");
            for (double x : r) ASSERT_EQ(x, SENTINEL);
        }
}

// Every method number 0..25, an unselected property (entry 0) and entries that are not
// MixMaster rows, through every dispatch routine: a model's value, or error type 10 with
// the routine's display name and text, never a crash; corresponding states (10) answers
// through its own entries. Methods 10, 20, 22 and 24 give no pressure (outputs 0, no
// error); the internal energy of families without a residual part
// is the ideal-gas part; the fugacity route has its own texts for 10 and 20; the
// ammonia-water K-values (21) and the single-fluid MBWR entries (20) refuse this mixture
// with error type 1; TRAPP (11) gives the compressibility factor and refuses a column
// without its reference correlation; SPUNG (13-18) gives every value but the internal
// energy's residual part, with propane and its 32-term MBWR equation as reference.
TEST_F(Dispatch, EveryMethodNumberGivesAModelOrErrorTen) {
    hv_setparfromqxlib();
    lk_init();
    qx_reseterrstat();
    const State& s = kStates[0];
    const int one = 1, zero = 0;
    const std::set<int> cubic = {1, 2, 3, 5}, hv = {22};
    const std::set<int> no_pressure = {10, 20, 22, 24};
    const std::set<int> ideal_only = {10, 13, 14, 15, 16, 17, 18, 20, 22, 24};
    const std::string HSET = "Flag \"MS_HSet\" have illegal value, called \"QX_init\"?";
    const std::string KSET = "Flag \"MS_KSet\" have illegal value, Called \"QX_init\"?";
    struct Routine {
        std::string name, text;
        std::set<int> quiet_methods;  // methods answered without an error of this routine
        std::function<void()> call;
    };
    std::vector<double> r(NKVL);
    double a[5];
    const double vol = 0.5;
    int trivial = 0;
    const std::set<int> spung = {13, 14, 15, 16, 17, 18};
    std::set<int> std_models = cubic;
    std_models.insert(22);
    std_models.insert(24);
    std_models.insert(spung.begin(), spung.end());
    std::set<int> zfac_models = std_models;
    zfac_models.insert(11);
    std::set<int> press_quiet = cubic, uint_quiet = cubic;
    press_quiet.insert(no_pressure.begin(), no_pressure.end());
    press_quiet.insert(spung.begin(), spung.end());
    uint_quiet.insert(ideal_only.begin(), ideal_only.end());
    const std::vector<Routine> routines = {
        {"QX_DZfac", "\"SetType\" have illegal value, called \"QX_init\"?", zfac_models,
         [&] { qx_dzfac(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); }},
        {"QX_Denthalpy", HSET, std_models,
         [&] { qx_denthalpy(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); }},
        {"QX_Dentropy", HSET, std_models,
         [&] { qx_dentropy(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); }},
        {"QX_Gres", KSET, std_models,
         [&] { qx_gres(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); }},
        {"QX_Dfug", "Flag \"MS_MethSel\" have illegal value, called \"QX_init\"?", std_models,
         [&] { qx_dfug(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero); }},
        {"QX_KVL", "Flag \"MS_KSet\" have illegal value, called \"QX_init\"?", std_models,
         [&] { qx_kvl(&s.t, &s.p, s.z.data(), s.z.data(), r.data(), &trivial, &zero, &zero, &zero, &zero); }},
        {"QX_Pseudo", KSET, std_models,
         [&] { qx_pseudo(s.z.data(), &a[0], &a[1], &a[2], &a[3], &a[4]); }},
        {"QX_Pressure", KSET, press_quiet,
         [&] { qx_press(s.z.data(), &s.t, &vol, &a[0], &a[1], &a[2]); }},
        {"QX_DintEnergy", HSET, uint_quiet,
         [&] { qx_dintenergy(&s.t, &vol, s.z.data(), r.data(), &one, &one); }},
    };
    const std::map<std::string, int> csp_first_error = {
        {"QX_DZfac", 1}, {"QX_Denthalpy", 1}, {"QX_Dentropy", 13},
        {"QX_Gres", 13}, {"QX_KVL", 13},      {"QX_Pseudo", 13}};
    const std::map<std::string, std::string> mbwr_entry = {
        {"QX_DZfac", "MI_Zfac"}, {"QX_Denthalpy", "MI_Enthalpy"}, {"QX_Dentropy", "MI_Entropy"},
        {"QX_Gres", "MI_Gres"},  {"QX_KVL", "MI_Kvalue"},        {"QX_Pseudo", "MI_Pseudo"}};
    auto run = [&](const Routine& rt, bool expect_model, int m) {
        qx_reseterrstat();
        std::fill(r.begin(), r.end(), SENTINEL);
        rt.call();
        // The kept text is the first 60 characters of display name, ": " and message.
        const std::string own = (rt.name + ": " + rt.text).substr(0, 60);
        if (rt.name == "QX_Dfug" && (m == 10 || m == 20)) {
            EXPECT_EQ(qx_errstat(), 10);
            EXPECT_EQ(errtext(), (std::string("QX_Dfug: Fugacity coefficient can not be calculated in the ") +
                                  (m == 10 ? "CSP" : "MBWR") + "-equation").substr(0, 60));
            EXPECT_EQ(r[0], SENTINEL);
        } else if (m == 10 && csp_first_error.count(rt.name)) {
            // Corresponding states: the model refuses a column without its reference
            // component, and reports that it gives no entropy, Gibbs energy, K-values or
            // pseudo-critical constants. The model writes nothing (the enthalpy and
            // entropy routines still add their ideal-gas part).
            EXPECT_EQ(qx_flag.errcode(1), csp_first_error.at(rt.name));
            if (rt.name != "QX_DZfac") {
                EXPECT_EQ(errtext().substr(0, 3), "CS_");
            }
            if (rt.name != "QX_Denthalpy" && rt.name != "QX_Dentropy") {
                EXPECT_EQ(r[0], SENTINEL);
            }
        } else if (m == 20 && mbwr_entry.count(rt.name) > 0) {
            // Method 20 serves one fluid; this mixture has more.
            EXPECT_EQ(qx_flag.errcode(1), 1);
            const std::string text = mbwr_entry.at(rt.name) +
                                     ": The MBWR equation is only valid for single components";
            if (rt.name == "QX_DZfac") {
                EXPECT_EQ(qx_errstat(), 12);  // the compressibility route reports the failure
            } else {
                EXPECT_EQ(qx_flag.nerr, 1);
                EXPECT_EQ(errtext(), text.substr(0, 60));
            }
        } else if (rt.name == "QX_KVL" && m == 21) {
            // The ammonia-water model refuses a mixture that is not water and ammonia.
            EXPECT_EQ(qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(errtext(), "SZ_Kvalue: Mixture is not H2O and NH3 at their positions");
            EXPECT_EQ(r[0], SENTINEL);
        } else if (!expect_model) {
            EXPECT_EQ(qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 10);
            EXPECT_EQ(errtext(), own);
        } else if (rt.name == "QX_DZfac" && m == 11) {
            EXPECT_EQ(qx_flag.errcode(1), 1);
            EXPECT_EQ(errtext(), "QX_DZfac: \"QX_Routine\" \"XX_Zfac\" failed");
        } else if ((rt.name == "QX_Pressure" && no_pressure.count(m)) ||
                   (rt.name == "QX_DintEnergy" && ideal_only.count(m))) {
            // A method without that quantity says so (error type 13); it is never handed
            // back as a result without a report.
            EXPECT_EQ(qx_flag.nerr, 1);
            EXPECT_EQ(qx_errstat(), 13);
            EXPECT_EQ(errtext().substr(0, rt.name.size()), rt.name);
        } else if (m == 3) {
            // Dispatched to the cubic family, whose mixing rule refuses the code.
            EXPECT_EQ(qx_flag.errcode(1), 10);
            EXPECT_NE(errtext(), own);
        } else {
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        }
    };
    // The SPUNG reference (propane and its 32-term equation) only while SPUNG is forced.
    const auto spung_reference = [](bool on) {
        qx::qx_ms.ms_refcomp = on ? 2 : 0;
        for (int k = 1; k <= 7; ++k) {
            int eq = 5202, set = 1, c3 = 2, status = 0;
            qx::qx_ms.ms_methsel(2, k) = on ? qx_corrpoint(&eq, &set, &k, &c3, &status) : 0;
        }
    };
    for (int m = 0; m <= 25; ++m) {
        force_method(m);
        spung_reference(spung.count(m) > 0);
        for (const Routine& rt : routines) {
            SCOPED_TRACE(rt.name + " method " + std::to_string(m));
            run(rt, rt.quiet_methods.count(m) > 0, m);
            if (rt.name == "QX_Pressure" && no_pressure.count(m)) {
                EXPECT_EQ(a[0], 0.0);
                EXPECT_EQ(a[1], 0.0);
                EXPECT_EQ(a[2], 0.0);
            }
        }
    }
    for (int entry : {0, -3, 19, 999}) {
        use_row_for_all(entry);
        for (const Routine& rt : routines) {
            SCOPED_TRACE(rt.name + " MethSel entry " + std::to_string(entry));
            run(rt, false, -1);
        }
    }
}

// Peneloux shift: SRK, its variant and Huron-Vidal with zramode 2 give Z lower by
// p sum(z_i c_i)/(R T) over all loaded components (also when the active range is
// narrower); Peng-Robinson and zramode 1 are not shifted.
TEST_F(Dispatch, VolumeShiftOnlyForSrkFamiliesAndOverAllComponents) {
    load("C1 C2 C3");
    hv_setparfromqxlib();
    int low = 1, high = 2;
    qx_lowhigh(&low, &high);
    const Comp z = comp({0.5, 0.3, 0.2});
    const double t = 280.0, p = 3.0e6;
    const int phase = 2, zero = 0;
    double vol = 0.0;
    for (int i = 1; i <= 3; ++i) vol += z[i - 1] * qx::gd_gendat.gd_volsubstr(i);
    ASSERT_NE(qx::gd_gendat.gd_volsubstr(3), 0.0);
    struct Case {
        int row, zramode;
        bool shifted;
    };
    for (const Case c : {Case{ROW_SRK, 2, true}, Case{ROW_GDSRK, 2, true}, Case{ROW_HV, 2, true},
                         Case{ROW_PR, 2, false}, Case{ROW_SRK, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " zramode " << c.zramode);
        use_row_for_all(c.row);
        qx::qx_genexthypo.zramode = c.zramode;
        std::vector<double> front(NRES), model(NRES);
        qx_dzfac(&t, &p, z.data(), &phase, front.data(), &zero, &zero, &zero);
        if (c.row == ROW_HV) {
            int g = qx_flag.gunder, e[2];
            hv_zfac(&t, &p, z.data(), &phase, model.data(), &zero, &zero, &zero, &g, e);
        } else {
            cb_zfac(&t, &p, z.data(), &phase, model.data(), &zero, &zero, &zero, col(7));
        }
        const double shift = c.shifted ? p * vol / (R * t) : 0.0;
        EXPECT_NEAR(front[0], model[0] - shift, 1e-14);
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    }
}

// With the shift on, the derivative and composition blocks belong to the shifted Z:
// each agrees with a central difference of the shifted value.
TEST_F(Dispatch, ShiftedZDerivativesMatchFiniteDifferences) {
    load("C1 C2 C3");
    qx::qx_genexthypo.zramode = 2;
    const int one = 1, zero = 0;
    for (int row : {ROW_SRK, ROW_GDSRK}) {
        use_row_for_all(row);
        for (const State& s : {State{"vapour", 2, 280.0, 3.0e6, comp({0.5, 0.3, 0.2})},
                               State{"liquid", 1, 220.0, 6.0e6, comp({0.2, 0.3, 0.5})}}) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            auto zval = [&](double t, double p, const Comp& z) {
                std::vector<double> r(NRES);
                qx_dzfac(&t, &p, z.data(), &s.phase, r.data(), &zero, &zero, &zero);
                return r[0];
            };
            std::vector<double> r(NRES);
            qx_dzfac(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &one, &one, &one);
            const double ht = 1e-3, hp = s.p * 1e-6, hn = 1e-6;
            EXPECT_LT(reldiff(r[1], (zval(s.t + ht, s.p, s.z) - zval(s.t - ht, s.p, s.z)) / (2 * ht)), 1e-6);
            EXPECT_LT(reldiff(r[2], (zval(s.t, s.p + hp, s.z) - zval(s.t, s.p - hp, s.z)) / (2 * hp)), 1e-6);
            for (int i = 1; i <= 3; ++i) {
                const double fd = (zval(s.t, s.p, add_amount(s.z, i, hn)) -
                                   zval(s.t, s.p, add_amount(s.z, i, -hn))) / (2 * hn);
                EXPECT_LT(reldiff(r[2 + i], fd, 1e-8), 1e-5) << "component " << i;
            }
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        }
    }
}

// The test is on the count, not on its growth: an error left from an earlier call makes
// qx_dzfac report a failure even after a good model call (the value is still written).
TEST_F(Dispatch, StaleErrorCountMakesDzfacReportFailure) {
    const State& s = kStates[0];
    const int zero = 0;
    plant_error(7);
    std::vector<double> r = sentinel();
    qx_dzfac(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero);
    EXPECT_EQ(qx_flag.nerr, 2);
    EXPECT_EQ(qx_errstat(), 12);
    EXPECT_EQ(errtext(), "QX_DZfac: \"QX_Routine\" \"XX_Zfac\" failed");
    EXPECT_GT(r[0], 0.5);
    EXPECT_LT(r[0], 1.0);
}

// The K-value draw: with dt_dk(2) = 10 percent, K_2 is 1.1 times the model's unless x_2
// or y_2 is exactly 1; K_1 and every derivative block stay the model's.
TEST_F(Dispatch, KValueDrawScalesOnlyTheKValueOfMixedComponents) {
    qx::dt_draw.dt_dk(2) = 10.0;
    const double t = 250.0, p = 2.0e6;
    const int one = 1;
    struct Case {
        Comp x, y;
        double factor;
    };
    const std::vector<Case> cases = {
        {comp({0.3, 0.7}), comp({0.9, 0.1}), 1.1},
        {comp({0.0, 1.0}), comp({0.9, 0.1}), 1.0},
        {comp({0.3, 0.7}), comp({0.0, 1.0}), 1.0},
    };
    const int nk = (2 * 2 + 3) * 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x2 " << c.x[1] << " y2 " << c.y[1]);
        std::vector<double> front(nk), model(nk);
        int trivial = 5;
        qx_kvl(&t, &p, c.x.data(), c.y.data(), front.data(), &trivial, &one, &one, &one, &one);
        cb_kvalue(&t, &p, c.x.data(), c.y.data(), model.data(), &one, &one, &one, &one, col(1));
        EXPECT_DOUBLE_EQ(front[0], model[0]);
        EXPECT_DOUBLE_EQ(front[1], c.factor * model[1]);
        for (int k = 3; k <= nk; ++k) EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1]) << k;
    }
}

// Triviality after the draw: K-values within tl_zeps of 1 give trivial = 1; one active
// component leaves trivial as the caller set it.
TEST_F(Dispatch, TrivialFlagFollowsTheDrawnKValues) {
    int mode = 3;  // both phases take the same root, so x = y gives K = 1 before the draw
    qx_setgunder(&mode);
    const double t = 250.0, p = 2.0e6;
    const Comp x = comp({0.4, 0.6});
    const int zero = 0;
    struct Case {
        int low, high;
        double dk1, dk2;
        int expected;
    };
    for (const Case c : {Case{1, 2, 0.001, -0.001, 1}, Case{1, 2, 0.02, 0.0, 0},
                         Case{1, 2, 0.0, 0.0, 1}, Case{2, 2, 50.0, 50.0, 7}}) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " dk " << c.dk1 << " " << c.dk2);
        qx_lowhigh(&c.low, &c.high);
        qx::dt_draw.dt_dk(1) = c.dk1;
        qx::dt_draw.dt_dk(2) = c.dk2;
        std::vector<double> k(NKVL);
        int trivial = 7;
        qx_kvl(&t, &p, x.data(), x.data(), k.data(), &trivial, &zero, &zero, &zero, &zero);
        EXPECT_EQ(trivial, c.expected);
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    }
}

// Methods that give no fugacity coefficients are reported and res is untouched; the
// Huron-Vidal method gives its own in mode 1, and in the other modes its row goes to the
// cubic routines, which refuse it.
TEST_F(Dispatch, FugacityRouteOfTheOtherFamilies) {
    hv_setparfromqxlib();
    const State& s = kStates[0];
    const int zero = 0;
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        qx_setgunder(&mode);
        force_method(22);
        qx_reseterrstat();
        std::vector<double> r = sentinel(qx::NFUG);
        qx_dfug(&s.t, &s.p, s.z.data(), &s.phase, r.data(), &zero, &zero, &zero);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_errstat(), 10);
        EXPECT_EQ(errtext(), "CB_mix: Illegal cubic EOS, \"Code\" have not a legal value");
        for (double x : r) ASSERT_EQ(x, SENTINEL);
    }
    int mode = 1;
    qx_setgunder(&mode);
    qx_reseterrstat();
    std::vector<double> front(qx::NFUG), model(qx::NFUG);
    qx_dfug(&s.t, &s.p, s.z.data(), &s.phase, front.data(), &zero, &zero, &zero);
    hv_fug(&s.t, &s.p, s.z.data(), &s.phase, model.data(), &zero, &zero, &zero);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    for (int i = 1; i <= nc(); ++i) EXPECT_DOUBLE_EQ(front[i - 1], model[i - 1]);
    EXPECT_GT(front[0], 0.0);
}

// Huron-Vidal entries receive the root-selection mode and the extremal flags of the flags
// record: in every mode the front end gives the model's values and flags.
TEST_F(Dispatch, HuronVidalGetsTheModeAndExtremalFlags) {
    hv_setparfromqxlib();
    use_row_for_all(ROW_HV);
    const int zero = 0, one = 1;
    const Comp z = comp({0.3, 0.7});
    const double t = 250.0, p = 1.0e6;  // between the phases: both roots exist or neither
    for (int mode : {1, 2, 3})
        for (int phase : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " phase " << phase);
            qx_setgunder(&mode);
            std::vector<double> front(NRES), model(NRES), ideal(NRES);
            qx_dzfac(&t, &p, z.data(), &phase, front.data(), &one, &one, &zero);
            const int fe1 = qx_flag.extrm(1), fe2 = qx_flag.extrm(2);
            int g = mode, e[2] = {-1, -1};
            hv_zfac(&t, &p, z.data(), &phase, model.data(), &one, &one, &zero, &g, e);
            for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(front[k - 1], model[k - 1]);
            EXPECT_GT(front[0], 0.0);
            EXPECT_EQ(fe1, e[0]);
            EXPECT_EQ(fe2, e[1]);
            qx_denthalpy(&t, &p, z.data(), &phase, front.data(), &one, &zero, &zero);
            hv_enthalpy(&t, &p, z.data(), &phase, model.data(), &one, &zero, &zero, &g, e);
            qx_hidmix(&t, &p, z.data(), ideal.data(), &one, &zero, &zero);
            EXPECT_DOUBLE_EQ(front[0], model[0] + ideal[0]);
            EXPECT_DOUBLE_EQ(front[1], model[1] + ideal[1]);
            std::vector<double> kf(NKVL), km(NKVL);
            const Comp y = comp({0.9, 0.1});
            int trivial = 0;
            qx_kvl(&t, &p, z.data(), y.data(), kf.data(), &trivial, &one, &one, &zero, &zero);
            hv_kvalue(&t, &p, z.data(), y.data(), km.data(), &one, &one, &zero, &zero, &g, e);
            for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(kf[k - 1], km[k - 1]) << k;
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        }
}

// Pressure at given volume: the round trip through the molar volume of a Z evaluation,
// and dp/dv, dp/dT against central differences.
TEST_F(Dispatch, PressureRoundTripAndDerivatives) {
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& s : kStates) {
            SCOPED_TRACE(std::string(s.what) + " row " + std::to_string(row));
            const double v = qx_specvolume(&s.t, &s.p, s.z.data(), &s.phase);
            double p, dpdv, dpdt;
            qx_press(s.z.data(), &s.t, &v, &p, &dpdv, &dpdt);
            EXPECT_LT(reldiff(p, s.p), 1e-7);
            auto pres = [&](double t, double vol) {
                double q, a, b;
                qx_press(s.z.data(), &t, &vol, &q, &a, &b);
                return q;
            };
            const double hv = v * 1e-6, ht = 1e-3;
            EXPECT_LT(reldiff(dpdv, (pres(s.t, v + hv) - pres(s.t, v - hv)) / (2 * hv)), 1e-6);
            EXPECT_LT(reldiff(dpdt, (pres(s.t + ht, v) - pres(s.t - ht, v)) / (2 * ht)), 1e-6);
        }
    }
}

// Internal energy at given volume: families without a residual part return the ideal-gas
// internal energy whatever the caller's array held, with error type 13; the cubic value at the volume of a
// (T, p) state equals H - p v of that state, and its derivatives match differences.
TEST_F(Dispatch, InternalEnergyAtGivenVolume) {
    const State& s = kStates[0];
    const int one = 1, zero = 0;
    const double v = 0.5, p0 = 0.0;
    std::vector<double> hid(NRES);
    qx_hidmix(&s.t, &p0, s.z.data(), hid.data(), &one, &zero, &zero);
    for (int m : {10, 13, 20, 22, 24}) {
        SCOPED_TRACE(m);
        force_method(m);
        double u[3] = {SENTINEL, SENTINEL, SENTINEL};
        qx_reseterrstat();
        qx_dintenergy(&s.t, &v, s.z.data(), u, &one, &one);
        EXPECT_EQ(qx_errstat(), 13);  // the ideal-gas part alone, and said so
        EXPECT_DOUBLE_EQ(u[0], hid[0] - R * s.t);
        EXPECT_DOUBLE_EQ(u[1], hid[1] - R);
        EXPECT_EQ(u[2], 0.0);
    }
    for (int row : kCubicRows) {
        use_row_for_all(row);
        for (const State& st : kStates) {
            SCOPED_TRACE(std::string(st.what) + " row " + std::to_string(row));
            const double vs = qx_specvolume(&st.t, &st.p, st.z.data(), &st.phase);
            double u[3];
            qx_dintenergy(&st.t, &vs, st.z.data(), u, &one, &one);
            EXPECT_LT(reldiff(u[0], qx_intenergy(&st.t, &st.p, st.z.data(), &st.phase)), 1e-7);
            auto uat = [&](double t, double vol) {
                double r[3];
                qx_dintenergy(&t, &vol, st.z.data(), r, &zero, &zero);
                return r[0];
            };
            const double ht = 1e-3, hv = vs * 1e-6;
            EXPECT_LT(reldiff(u[1], (uat(st.t + ht, vs) - uat(st.t - ht, vs)) / (2 * ht)), 1e-6);
            EXPECT_LT(reldiff(u[2], (uat(st.t, vs + hv) - uat(st.t, vs - hv)) / (2 * hv)), 1e-5);
        }
    }
}

}  // namespace
