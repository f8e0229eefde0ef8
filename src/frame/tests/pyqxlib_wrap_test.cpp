// Tests of the routines behind the Python module: calls stay inside the caller's nc
// entries whatever the loaded count, the load's errors survive the TRAPP selection, and
// each routine starts a new error count.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frame/flag_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qxtest::error_text;
using qxtest::quiet;

constexpr double SENTINEL = -7.0;

void init(const std::string& ids, int nc, double* z) {
    pyqxlib_init(&nc, ids.data(), static_cast<int>(ids.size()), z);
}

// One caller entry (pure methane, a feed the solvers accept) followed by guard entries
// that no call may touch.
struct Guarded {
    std::array<double, 5> v{1.0, SENTINEL, SENTINEL, SENTINEL, SENTINEL};
    bool intact() const {
        for (std::size_t k = 1; k < v.size(); ++k)
            if (v[k] != SENTINEL) return false;
        return true;
    }
};

TEST(PyWrappers, CallsStayInsideTheCallersEntries) {
    quiet();
    double z3[3] = {0.6, 0.3, 0.1};
    init("C1 C2 C3", 3, z3);
    const int one = 1;
    const double t = 250.0, p = 2.0e6, h = -1.0e6, w0 = 0.0;
    Guarded x, y, z, zt;
    double tt = 0.0, w = 0.0, value = 0.0;
    int phase = 0;
    pyqx_budet(&one, &tt, &p, x.v.data(), y.v.data(), z.v.data(), &w0);
    EXPECT_TRUE(x.intact() && y.intact() && z.intact());
    pyqx_tpflash(&one, &t, &p, x.v.data(), y.v.data(), z.v.data(), &w, &phase);
    EXPECT_TRUE(x.intact() && y.intact() && z.intact());
    pyqx_hpflash(&one, &h, &p, &tt, x.v.data(), y.v.data(), z.v.data(), &w, &phase);
    pyqx_spflash(&one, &h, &p, &tt, x.v.data(), y.v.data(), z.v.data(), &w, &phase);
    EXPECT_TRUE(x.intact() && y.intact() && z.intact());
    const int vapour = 2;
    pyqx_cp(&one, &t, &p, z.v.data(), &vapour, &value);
    pyqx_molew(&one, z.v.data(), &value);
    EXPECT_TRUE(z.intact());
    // A larger load through a one-entry composition: only that entry is normalised.
    init("C1 C2 C3", 1, zt.v.data());
    EXPECT_TRUE(zt.intact());
}

TEST(PyWrappers, StartUpNormalisesTheCallersNcEntries) {
    quiet();
    double z[3] = {2.0, 6.0, 5.0};
    init("C1 C3", 2, z);
    EXPECT_DOUBLE_EQ(z[0], 0.25);
    EXPECT_DOUBLE_EQ(z[1], 0.75);
    EXPECT_EQ(z[2], 5.0);
}

// (identifiers, count, whether an error is left, part of the error text)
struct LoadCase {
    const char* ids;
    int nc;
    bool error;
    const char* text;
};

TEST(PyWrappers, ErrorsOfTheLoadAreKeptAfterTheTrappSelection) {
    const LoadCase cases[] = {
        {"C1 C3", 2, false, ""},
        {"C1 XX", 2, true, "missing in databank"},  // XX keeps C3's data of the load before
        {"XX C1", 2, true, ""},
        {"C2 C3", 2, true, "Wrong reference component for TRAPP method"},
        {"XX C3", 2, true, "missing in databank"},  // no TRAPP selection after a failed load
        {"C1 C3", 2, false, ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.ids);
        quiet();
        double z[2] = {0.5, 0.5};
        init(c.ids, c.nc, z);
        EXPECT_EQ(qx_errstat() != 0, c.error);
        EXPECT_NE(error_text().find(c.text), std::string::npos) << error_text();
    }
}

// A mixture of methane alone gets TRAPP, with methane as its own reference, like any other.
TEST(PyWrappers, StartUpOfMethaneAloneSelectsTrapp) {
    quiet();
    double z[1] = {1.0};
    init("C1", 1, z);
    EXPECT_EQ(qx_errstat(), 0);
    const int trapp = 11;
    EXPECT_EQ(qx::qx_ms.ms_methsel(1, 6), getargmm_methno(&trapp));
    EXPECT_EQ(qx::qx_ms.tr_refcomp, 1);
}

TEST(PyWrappers, EachRoutineStartsANewErrorCount) {
    quiet();
    double z[2] = {0.5, 0.5};
    init("C1 C3", 2, z);
    const int type = 3;
    qx_error(&type, "QX_Test", 7, "earlier", 7);
    ASSERT_NE(qx_errstat(), 0);
    const int nc = 2;
    double mw = 0.0;
    pyqx_molew(&nc, z, &mw);
    EXPECT_EQ(qx_errstat(), 0);
}

}  // namespace
