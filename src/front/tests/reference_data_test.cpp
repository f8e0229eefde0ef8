// SRK and Peng-Robinson against independent reference values (data/cubic_reference.json,
// described in data/cubic_reference_SOURCES.md): single-phase residual properties and
// fugacity coefficients, t-p flashes, bubble and dew points and vapour pressures, computed
// by another library from this library's databank constants. Tolerances are those the
// file's note supports.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "eqtest.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "json.h"
#include "qxlib.h"

namespace {

using eqtest::Comp;
using eqtest::err_text;
using eqtest::nerr;
using qxtest::json::Value;

const Value& reference() {
    static const Value doc = qxtest::json::read_file(
        (std::filesystem::path(__FILE__).parent_path() / "data" / "cubic_reference.json")
            .string());
    return doc;
}

// Load the entry's mixture with its method for property numbers 1 to 7 (the databank's
// constants; no volume shift).
void load_entry(const Value& e) {
    std::string ids;
    for (const Value& id : e["ids"].array) ids += (ids.empty() ? "" : " ") + id.str();
    const eqtest::Model m{static_cast<int>(e["qx_method"].num()), "reference"};
    ASSERT_TRUE(eqtest::load_model(ids, static_cast<int>(e["ids"].size()), m)) << ids;
}

Comp comp_of(const Value& v) {
    Comp c{};
    for (std::size_t i = 0; i < v.size(); ++i) c[i] = v[i].num();
    return c;
}

// |a - b| within rel |b| or the absolute floor.
void expect_close(double a, double b, double rel, double floor, const char* what) {
    EXPECT_LE(std::fabs(a - b), std::max(rel * std::fabs(b), floor))
        << what << ": " << a << " against " << b;
}

TEST(ReferenceData, FileHoldsWhatItsNoteSays) {
    const Value& doc = reference();
    EXPECT_EQ(doc["single_phase"].size(), 96u);
    EXPECT_EQ(doc["flash_tp"].size(), 20u);
    EXPECT_EQ(doc["bubble_dew"].size(), 32u);
    EXPECT_EQ(doc["vapour_pressure"].size(), 24u);
    EXPECT_EQ(doc["meta"]["R_J_per_kmol_K"].num(), qx::R_GAS);
}

// Z, residual enthalpy, entropy, cp and cv, and ln phi of each component, of the root the
// default root selection gives each phase flag.
TEST(ReferenceData, SinglePhaseValues) {
    const double R = qx::R_GAS;
    for (const Value& e : reference()["single_phase"].array) {
        SCOPED_TRACE(e["id"].str());
        load_entry(e);
        const Comp z = comp_of(e["z"]);
        const double t = e["T_K"].num(), p = e["p_Pa"].num();
        const int phase = static_cast<int>(e["qx_phase"].num());
        const int n = static_cast<int>(e["ids"].size());
        const int zero = 0;
        std::vector<double> ideal(qx::NRES);

        expect_close(qx_zfac(&t, &p, z.data(), &phase), e["Z"].num(), 1e-9, 0.0, "Z");
        qx_hidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_enthalpy(&t, &p, z.data(), &phase) - ideal[0],
                     e["H_res_J_per_kmol"].num(), 1e-9, 1e-9 * R * t, "H_res");
        qx_sidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_entropy(&t, &p, z.data(), &phase) - ideal[0],
                     e["S_res_J_per_kmol_K"].num(), 1e-9, 1e-9 * R, "S_res");
        const double cpid = qx_cpidmix(&t, z.data());
        expect_close(qx_cp(&t, &p, z.data(), &phase) - cpid, e["cp_res_J_per_kmol_K"].num(),
                     1e-9, 1e-9 * R, "cp_res");
        expect_close(qx_cv(&t, &p, z.data(), &phase) - (cpid - R), e["cv_res_J_per_kmol_K"].num(),
                     1e-9, 1e-9 * R, "cv_res");
        std::vector<double> fug(qx::NFUG);
        qx_fug(&t, &p, z.data(), &phase, fug.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(std::log(fug[i]), e["ln_phi"][i].num(), 1e-9) << "ln phi " << i + 1;
        EXPECT_EQ(nerr(), 0) << err_text();
    }
}

// The Huron-Vidal model on ethane, propane and isobutane: no NRTL pairs and the Soave alpha,
// so its mixing rule gives the classical quadratic a with the same k_ij, and its values are
// SRK's but for the gas constant of its a_i and b_i (8314.34 against 8314.3, a shift of about
// 1e-5). Its heat capacities come from the exact temperature and pressure derivatives at the
// root (the second temperature derivative of a, the volume's V_T and V_p), and agree with the
// independent SRK values to that shift.
TEST(ReferenceData, HuronVidalWithoutNrtlPairsGivesTheSrkValues) {
    const double R = qx::R_GAS;
    int cases = 0;
    for (const Value& e : reference()["single_phase"].array) {
        if (e["system"].str() != "C2-C3-IC4/SRK") continue;
        SCOPED_TRACE(e["id"].str());
        ++cases;
        ASSERT_TRUE(eqtest::load_model("C2 C3 IC4", 3, eqtest::HV));
        const Comp z = comp_of(e["z"]);
        const double t = e["T_K"].num(), p = e["p_Pa"].num();
        const int phase = static_cast<int>(e["qx_phase"].num());
        const int zero = 0;
        const double rel = 1e-4;
        std::vector<double> ideal(qx::NRES);
        expect_close(qx_zfac(&t, &p, z.data(), &phase), e["Z"].num(), rel, 0.0, "Z");
        qx_hidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_enthalpy(&t, &p, z.data(), &phase) - ideal[0],
                     e["H_res_J_per_kmol"].num(), rel, rel * R * t, "H_res");
        qx_sidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_entropy(&t, &p, z.data(), &phase) - ideal[0],
                     e["S_res_J_per_kmol_K"].num(), rel, rel * R, "S_res");
        const double cpid = qx_cpidmix(&t, z.data());
        expect_close(qx_cp(&t, &p, z.data(), &phase) - cpid, e["cp_res_J_per_kmol_K"].num(), rel,
                     rel * R, "cp_res");
        expect_close(qx_cv(&t, &p, z.data(), &phase) - (cpid - R), e["cv_res_J_per_kmol_K"].num(),
                     rel, rel * R, "cv_res");
        EXPECT_EQ(nerr(), 0) << err_text();
    }
    EXPECT_EQ(cases, 8);
}

// Two-phase t-p flashes with tight tolerances: vapour fraction and both compositions.
TEST(ReferenceData, Flashes) {
    for (const Value& e : reference()["flash_tp"].array) {
        SCOPED_TRACE(e["id"].str());
        load_entry(e);
        qx_setimprovedtolerance();
        const Comp z = comp_of(e["z"]);
        double t = e["T_K"].num(), w = 0.5, spec = 0.0, res[6];
        const double p = e["p_Pa"].num();
        Comp x{}, y{};
        int phase = -1;
        const int opt = 1;
        qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
        ASSERT_EQ(nerr(), 0) << err_text();
        EXPECT_EQ(phase, static_cast<int>(e["phase_code"].num()));
        EXPECT_NEAR(w, e["vapour_fraction"].num(), 1e-6);
        for (std::size_t i = 0; i < e["z"].size(); ++i) {
            EXPECT_NEAR(x[i], e["x_liquid"][i].num(), 1e-6) << "x " << i + 1;
            EXPECT_NEAR(y[i], e["y_vapour"][i].num(), 1e-6) << "y " << i + 1;
        }
        const int liq = 1, vap = 2;
        EXPECT_NEAR(qx_zfac(&t, &p, x.data(), &liq), e["Z_liquid"].num(), 1e-5);
        EXPECT_NEAR(qx_zfac(&t, &p, y.data(), &vap), e["Z_vapour"].num(), 1e-5);
    }
}

// Bubble and dew temperatures and pressures from the library's own start values (check
// flag 1), also beyond the feed's pseudo-critical point, with tight tolerances.
TEST(ReferenceData, BubbleAndDewPoints) {
    for (const Value& e : reference()["bubble_dew"].array) {
        SCOPED_TRACE(e["id"].str());
        load_entry(e);
        qx_setimprovedtolerance();
        const Comp z = comp_of(e["z"]);
        const double w = e["vapour_fraction_spec"].num();
        const bool given_p = e["given"].str() == "p";
        double t = given_p ? 250.0 : e["T_K"].num();
        double p = given_p ? e["p_Pa"].num() : 1.0e5;
        Comp x{}, y{};
        if (given_p)
            qx_budet(&t, &p, x.data(), y.data(), z.data(), &w);
        else
            qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
        ASSERT_EQ(nerr(), 0) << err_text();
        if (given_p)
            EXPECT_NEAR(t, e["T_K"].num(), 1e-4);
        else
            EXPECT_NEAR(p / e["p_Pa"].num(), 1.0, 1e-6);
        const bool bubble = w == 0.0;
        const Comp& incipient = bubble ? y : x;
        const Value& ref = e[bubble ? "incipient_y_vapour" : "incipient_x_liquid"];
        for (std::size_t i = 0; i < e["z"].size(); ++i)
            EXPECT_NEAR(incipient[i], ref[i].num(), 1e-5) << i + 1;
    }
}

// The cubic's own vapour pressure of six pure fluids at two temperatures each, from the
// bubble and the dew pressure solver, and the Z of both roots at it.
TEST(ReferenceData, VapourPressures) {
    for (const Value& e : reference()["vapour_pressure"].array) {
        SCOPED_TRACE(e["id"].str());
        load_entry(e);
        qx_setimprovedtolerance();
        const Comp z = comp_of(e["z"]);
        const double t = e["T_K"].num(), psat = e["psat_Pa"].num();
        for (double w : {0.0, 1.0}) {
            Comp x{}, y{};
            double p = 1.0e5;
            qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
            ASSERT_EQ(nerr(), 0) << err_text();
            EXPECT_NEAR(p / psat, 1.0, 1e-6) << "w " << w;
        }
        const int liq = 1, vap = 2;
        EXPECT_NEAR(qx_zfac(&t, &psat, z.data(), &liq), e["Z_liquid"].num(), 1e-9);
        EXPECT_NEAR(qx_zfac(&t, &psat, z.data(), &vap), e["Z_vapour"].num(), 1e-9);
    }
}

}  // namespace
