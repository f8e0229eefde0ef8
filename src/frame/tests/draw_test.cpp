// Tests of the perturbation draws: the random generator's sequence and normal deviates,
// the draw tables of a loaded mixture, the K-value and enthalpy-side draws, their resets
// and errors, and their trace lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::dt_draw;
using qxtest::InTempDir;

using qxtest::quiet;

using qxtest::load;

std::string strerr() { return qxtest::error_text(); }

double uniform() {
    const double unused = 0.0;
    return dt_g05caf(&unused);
}

double normal(double a, double b) { return dt_g05ddf(&a, &b); }

// MixMaster row of the loaded mixture that carries method number methno.
int mixmaster_row(int methno) {
    for (int r = 1; r <= qx::qx_mm.mm_n; ++r)
        if (qx::qx_mm.mm_methno(r) == methno) return r;
    return 0;
}

// Deviates handed out by the generator since its start (within the first batch).
int deviates_used() { return qx::g05_started.init != 0 ? 0 : qx::cg05ca.kv; }

// ---- The generator ----------------------------------------------------------------------

TEST(Generator, UniformsAreTheCongruentialSequenceWithoutSeamsAtBatchBoundaries) {
    // Independent oracle: x(k+1) = 13^13 x(k) mod 2^60 from the seed, in 128-bit integers.
    const unsigned __int128 a = 302875106592253ULL;
    const unsigned __int128 mask = (static_cast<unsigned __int128>(1) << 60) - 1;
    unsigned __int128 x = 1060485742695258666ULL;
    std::vector<double> got;
    for (int k = 1; k <= 200; ++k) {  // batch boundaries after 63, 126 and 189
        x = (a * x) & mask;
        const double expected = static_cast<double>(static_cast<unsigned long long>(x)) * 0x1p-60;
        const double u = uniform();
        got.push_back(u);
        ASSERT_EQ(u, expected) << "uniform " << k;
        ASSERT_LT(u, 1.0);
    }
    // Published figures of the sequence.
    EXPECT_EQ(got[0], 0.18629807732689174);
    EXPECT_EQ(got[1], 0.1288061072480965);
    EXPECT_EQ(got[2], 0.3948132489443775);
    // The cap on the deviates is the largest double below 1.
    EXPECT_EQ(1.0 - dt_x02ajf(), std::nextafter(1.0, 0.0));
    // The seed stays in state 0 as its four 15-bit limbs.
    const int seed_limbs[4] = {6698, 7535, 26792, 30140};
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(qx::ag05ca.b(j, 0), seed_limbs[j - 1]);
}

TEST(Generator, ReseedingStartsTheSequenceAgainFromTheSeed) {
    for (int k = 0; k < 70; ++k) uniform();
    const int reinit = 1;
    dt_g05cay(&reinit);
    EXPECT_EQ(uniform(), 0.18629807732689174);
    EXPECT_EQ(uniform(), 0.1288061072480965);
}

TEST(Generator, NormalDeviatesOfAFreshProcess) {
    // First two: published figures; the next four: regression pins of this generator.
    const double expected[] = {0.12565614363822558, -1.4020118070246452, -0.4893037718157235,
                               0.39222326779631383, -0.9078562133093986, 0.6474530937180357};
    for (double e : expected) EXPECT_EQ(normal(0.0, 1.0), e);
    EXPECT_EQ(deviates_used(), 16);
}

TEST(Generator, ZeroDeviationGivesTheMeanExactlyAndStillAdvances) {
    EXPECT_EQ(normal(7.25, 0.0), 7.25);
    EXPECT_EQ(deviates_used(), 2);
    // The sequence went on as for any deviation: the next deviate is the process's second.
    EXPECT_EQ(normal(0.0, 1.0), -1.4020118070246452);
}

// ---- Draw tables ------------------------------------------------------------------------

TEST(DrawTables, RowsOfTheLoadedComponentsInDatabankOrder) {
    quiet();
    load("CO2 C3 C1 H2O", 4);
    struct Row { int comp, eos; double mu, sigma; };
    const Row expected[] = {{3, 1, 3, 5.59000015}, {2, 1, 1, 4.84000015},
                            {3, 2, 3, 5.5999999},  {2, 2, 3, 6.9000001},
                            {3, 5, 4, 5.86000013}, {2, 5, 0, 4.57999992}};
    ASSERT_EQ(dt_draw.dt_ntab, 6);
    for (int i = 1; i <= 6; ++i) {
        const Row& r = expected[i - 1];
        EXPECT_EQ(dt_draw.dt_comp(i), r.comp) << "row " << i;
        EXPECT_EQ(dt_draw.dt_eos(i), r.eos) << "row " << i;
        EXPECT_EQ(dt_draw.dt_mu(i), r.mu) << "row " << i;
        EXPECT_EQ(dt_draw.dt_sigma(i), r.sigma) << "row " << i;
    }
    EXPECT_EQ(dt_draw.dt_ntabh, 1);
    EXPECT_EQ(dt_draw.dt_eos_h(1), 1);
    EXPECT_EQ(dt_draw.dt_mu_dfdt, 11530.0);
    EXPECT_EQ(dt_draw.dt_sigma_dfdt, 34290.0);
    for (double v : {dt_draw.dt_mu_hid, dt_draw.dt_sigma_hid, dt_draw.dt_mu_z, dt_draw.dt_sigma_z,
                     dt_draw.dt_mu_dhdt, dt_draw.dt_sigma_dhdt})
        EXPECT_EQ(v, 0.0);
    // Building the tables requests no deviate.
    EXPECT_EQ(qx::g05_started.init, 1);
}

TEST(DrawTables, MixtureWithoutDrawComponentsDrawsNothing) {
    quiet();
    load("CO2 H2O", 2);
    EXPECT_EQ(dt_draw.dt_ntab, 0);
    dt_draw.dt_dk(1) = 9.0;
    int one = 1;
    qx_k_draw(&one);
    EXPECT_EQ(dt_draw.dt_dk(1), 0.0);
    EXPECT_EQ(qx::g05_started.init, 1);  // no deviate consumed
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(DrawTables, ANewLoadResetsEveryDraw) {
    quiet();
    load("C1 C3", 2);
    int one = 1;
    qx_k_draw(&one);
    qx_h_draw();
    ASSERT_NE(dt_draw.dt_dk(1), 0.0);
    ASSERT_NE(dt_draw.dt_dfdt, 0.0);
    load("C1 C3", 2);
    EXPECT_EQ(dt_draw.dt_dk(1), 0.0);
    EXPECT_EQ(dt_draw.dt_dfdt, 0.0);
}

// ---- K-value and enthalpy-side draws ----------------------------------------------------

TEST(KDraw, RowFollowsTheMethodSelectedForPropertyOne) {
    quiet();
    load("C1 C3", 2);
    int c1 = 1, status = -1;
    // Method 1 (SRK) is selected at loading: C1 row of method 1, mean 3, deviation 5.59.
    qx_k_draw(&c1);
    EXPECT_DOUBLE_EQ(dt_draw.dt_dk(1), 3.0 + 0.12565614363822558 * 5.59000015);
    EXPECT_EQ(dt_draw.dt_dk(2), 0.0);
    // Peng-Robinson: mean 4, deviation 5.86000013, with the process's second deviate.
    const int pr = 5, set = 1, prop = 1;
    qx_mixsel(&pr, &set, &prop, &status);
    ASSERT_EQ(status, 0);
    qx_k_draw(&c1);
    EXPECT_DOUBLE_EQ(dt_draw.dt_dk(1), 4.0 - 1.4020118070246452 * 5.86000013);
    // Corresponding states (method 10) has no draw row: 0, and no deviate consumed.
    const int used = deviates_used();
    qx::qx_ms.ms_methsel(1, 1) = mixmaster_row(10);
    qx_k_draw(&c1);
    EXPECT_EQ(dt_draw.dt_dk(1), 0.0);
    EXPECT_EQ(deviates_used(), used);
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(KDraw, RefusedRequestsReportAndDrawNothing) {
    quiet();
    int one = 1;
    // Before any mixture is loaded there is no valid position. Print level 0 writes
    // nothing, not even to the screen; at a positive level the screen shows the position.
    testing::internal::CaptureStdout();
    qx_k_draw(&one);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_K_Draw: \"CompNo\" not in valid range");
    int zero = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    qx_print(&one);
    qx_k_draw(&one);
    qx_print(&zero);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("CompNo"), std::string::npos);

    load("C1 C3", 2);
    for (int bad : {0, 3, -1}) {
        dt_draw.dt_dk(1) = 2.5;
        testing::internal::CaptureStdout();
        qx_k_draw(&bad);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(qx_errstat(), 1) << bad;
        EXPECT_EQ(dt_draw.dt_dk(1), 2.5) << bad;
    }
    EXPECT_EQ(qx::g05_started.init, 1);

    // No method selected for property number 1: an error, and no perturbation in force.
    qx::qx_ms.ms_methsel(1, 1) = 0;
    dt_draw.dt_dk(1) = 2.5;
    qx_k_draw(&one);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_K_Draw: No method selected for property number 1");
    EXPECT_EQ(dt_draw.dt_dk(1), 0.0);
}

TEST(HDraw, MethodOneRowDrawsOnlyDfdtAndConsumesFourDeviates) {
    quiet();
    load("C1 C3", 2);
    qx_h_draw();
    EXPECT_EQ(dt_draw.dt_hid, 0.0);
    EXPECT_EQ(dt_draw.dt_z, 0.0);
    EXPECT_EQ(dt_draw.dt_dhdt, 0.0);
    // dF/dT takes the second deviate of the process: mean 11530, deviation 34290.
    EXPECT_DOUBLE_EQ(dt_draw.dt_dfdt, 11530.0 - 1.4020118070246452 * 34290.0);
    EXPECT_EQ(deviates_used(), 12);  // four normal deviates, at least two uniforms each
    EXPECT_EQ(qx_errstat(), 0);

    // SRK/GR for property number 2 has no enthalpy row: the draws stay as they are.
    const double dfdt = dt_draw.dt_dfdt;
    const int srkgr = 2, set = 1, prop = 2;
    int status = -1;
    qx_mixsel(&srkgr, &set, &prop, &status);
    ASSERT_EQ(status, 0);
    qx_h_draw();
    EXPECT_EQ(dt_draw.dt_dfdt, dfdt);
    EXPECT_EQ(deviates_used(), 12);
}

TEST(HDraw, BeforeAnyLoadReportsAndKeepsTheDraws) {
    quiet();
    dt_draw.dt_dfdt = 1.5;
    qx_h_draw();
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_H_Draw: No method selected for property number 2");
    EXPECT_EQ(dt_draw.dt_dfdt, 1.5);
    EXPECT_EQ(qx::g05_started.init, 1);
}

TEST(Draws, ResetsClearTheirDraws) {
    quiet();
    load("C1 C3 N2", 3);
    for (int c = 1; c <= 3; ++c) qx_k_draw(&c);
    qx_h_draw();
    qx_k_resetdraw();
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(dt_draw.dt_dk(c), 0.0) << c;
    EXPECT_NE(dt_draw.dt_dfdt, 0.0);  // the other kind stays
    qx_h_resetdraw();
    for (double v : {dt_draw.dt_hid, dt_draw.dt_dfdt, dt_draw.dt_z, dt_draw.dt_dhdt})
        EXPECT_EQ(v, 0.0);
}

TEST(Draws, EveryDrawRoutineClearsTheErrorCountOnEntry) {
    quiet();
    load("C1 C3", 2);
    struct Case { const char* name; void (*call)(); };
    const Case cases[] = {
        {"dt_init", [] { dt_init(); }},
        {"qx_k_draw", [] { int one = 1; qx_k_draw(&one); }},
        {"qx_h_draw", [] { qx_h_draw(); }},
        {"qx_k_resetdraw", [] { qx_k_resetdraw(); }},
        {"qx_h_resetdraw", [] { qx_h_resetdraw(); }},
    };
    for (const Case& c : cases) {
        const int type = 3;
        const char rout[] = "Test", msg[] = "planted";
        qx_error(&type, rout, 4, msg, 7);
        ASSERT_EQ(qx::qx_flag.nerr, 1);
        c.call();
        EXPECT_EQ(qx::qx_flag.nerr, 0) << c.name;
    }
}

// ---- Trace lines ------------------------------------------------------------------------

std::vector<std::string> log_lines() {
    qx::io::flush(qx::UNIT_LOG);
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) return qxtest::read_lines(e.path());
    return {};
}

bool has_line(const std::vector<std::string>& lines, const std::string& s) {
    for (const auto& l : lines)
        if (l == s) return true;
    return false;
}

TEST_F(InTempDir, DrawsWriteTheirTraceLines) {
    int zero = 0, three = 3;
    qx_stop(&zero);
    qx_print(&three);
    load("C1 CO2", 2);
    int c1 = 1, co2 = 2;
    qx_k_draw(&c1);
    qx_k_draw(&co2);  // no row: no line
    qx_h_draw();
    const auto lines = log_lines();
    EXPECT_TRUE(has_line(lines, " \"DT_init\" entered "));
    EXPECT_TRUE(has_line(lines, " \"DT_init\" accepting C1      "));
    EXPECT_TRUE(has_line(lines, " \"TD_init\" refusing N2      "));
    EXPECT_TRUE(has_line(lines, " \"DT_init\" read    3 mu, sigma "));
    EXPECT_TRUE(has_line(lines, "\"QX_K_ResetDraw\" resetting draws "));
    EXPECT_TRUE(has_line(lines, " \"QX_K_Draw\" draws for component: C1       is   3.70242"));
    int kdraw_lines = 0;
    for (const auto& l : lines) kdraw_lines += l.rfind(" \"QX_K_Draw\"", 0) == 0;
    EXPECT_EQ(kdraw_lines, 1);
    // hid 0, dF/dT from the second and third deviates of the process, Z and dH/dT 0.
    EXPECT_TRUE(has_line(lines, " \"QX_H_Draw\" draws dhid:     0.00000D+00 ddfdt:    "
                                "-0.52482D+04 dz:     0.00000D+00 dhdt:     0.00000D+00"));
}

}  // namespace
