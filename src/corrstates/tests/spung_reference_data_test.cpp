// SPUNG with a cubic reference fluid (codes 16 and 18) against the independent SRK and
// Peng-Robinson reference values (src/front/tests/data/cubic_reference.json, described in
// cubic_reference_SOURCES.md beside it), for the mixtures that hold propane, the reference
// fluid. A cubic equation maps exactly onto its own pure reference fluid, so on the same
// binary constants SPUNG must give the equation's Z, residual enthalpy, entropy and cp, and
// ln phi of every component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "json.h"
#include "spung_fixture.h"

namespace {

using namespace sptest;
using qxtest::json::Value;

const Value& reference() {
    static const Value doc = qxtest::json::read_file(
        (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "front" / "tests" /
         "data" / "cubic_reference.json")
            .string());
    return doc;
}

void expect_close(double a, double b, double rel, double floor, const char* what) {
    EXPECT_LE(std::fabs(a - b), std::max(rel * std::fabs(b), floor))
        << what << ": " << a << " against " << b;
}

TEST(SpungReferenceData, CubicReferenceCodesGiveTheirEquationsValues) {
    int used = 0;
    for (const Value& e : reference()["single_phase"].array) {
        std::string ids;
        bool propane = false;
        for (const Value& id : e["ids"].array) {
            ids += (ids.empty() ? "" : " ") + id.str();
            propane = propane || id.str() == "C3";
        }
        if (!propane) continue;
        const int method = static_cast<int>(e["qx_method"].num());
        const int code = method == 1 ? 16 : 18;
        SCOPED_TRACE(e["id"].str());
        load(ids, code);
        // The SPUNG row on the binary constants of the cubic's row.
        auto& mm = qx::qx_mm;
        int m = method;
        const int cubic_row = getargmm_methno(&m);
        for (int k = 1; k <= 7; ++k) {
            const int row = qx::qx_ms.ms_methsel(1, k);
            mm.mm_data(row) = mm.mm_data(cubic_row);
            mm.mm_ndata(row) = mm.mm_ndata(cubic_row);
        }
        Comp z{};
        for (std::size_t i = 0; i < e["z"].size(); ++i) z[i] = e["z"][i].num();
        const double t = e["T_K"].num(), p = e["p_Pa"].num();
        const int phase = static_cast<int>(e["qx_phase"].num());
        const int n = static_cast<int>(e["ids"].size()), zero = 0;
        std::vector<double> ideal(qx::NRES);
        expect_close(qx_zfac(&t, &p, z.data(), &phase), e["Z"].num(), 1e-8, 0.0, "Z");
        qx_hidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_enthalpy(&t, &p, z.data(), &phase) - ideal[0],
                     e["H_res_J_per_kmol"].num(), 1e-8, 1e-8 * R * t, "H_res");
        qx_sidmix(&t, &p, z.data(), ideal.data(), &zero, &zero, &zero);
        expect_close(qx_entropy(&t, &p, z.data(), &phase) - ideal[0],
                     e["S_res_J_per_kmol_K"].num(), 1e-8, 1e-8 * R, "S_res");
        expect_close(qx_cp(&t, &p, z.data(), &phase) - qx_cpidmix(&t, z.data()),
                     e["cp_res_J_per_kmol_K"].num(), 1e-7, 1e-7 * R, "cp_res");
        std::vector<double> fug(qx::NFUG);
        qx_fug(&t, &p, z.data(), &phase, fug.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(std::log(fug[i]), e["ln_phi"][i].num(), 1e-8) << "ln phi " << i + 1;
        EXPECT_EQ(nerr(), 0) << qxtest::error_text();
        ++used;
    }
    EXPECT_GE(used, 16);
}

}  // namespace
