// Tests of the routing of viscosity, thermal conductivity and surface tension to their
// models.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"


namespace {

// Checks how the viscosity, conductivity and surface-tension entries fail when no method serves
// them, and how they trace their arguments. The first test runs a table of calls and compares
// return value, error type and error text. The second makes four calls with identical arguments,
// then reads the log back and compares the traced lines.
std::string trimmed_err() { return qxtest::error_text(); }

TEST(TransportRouting, UnselectedOrUnbuiltMethodsReportTheirFlag) {
    int zero = 0, n = 2;
    qx_stop(&zero);
    qx_init("C1 C3", 5, &n);
    std::vector<double> z(75, 0.0);
    z[0] = z[1] = 0.5;
    const double t = 250.0, p = 1e5;
    using Fn = double (*)(const double*, const double*, const double*, const int*);
    struct Case { Fn f; int phase; int type; const char* text; };
    // The flag messages are expected cut at 60 characters, so a longer entry name leaves less of
    // the tail: QX_DynVisc keeps "QX_i", QX_ThermCond only "QX". The last two rows expect the bad
    // phase to be reported instead of the flag.
    const Case cases[] = {
        {qx_dynvisc, 1, 10, "QX_DynVisc: Flag \"MS_DVSet\" have illegal value, called \"QX_i"},
        {qx_dynvisc, 2, 10, "QX_DynVisc: Flag \"MS_DVSet\" have illegal value, called \"QX_i"},
        {qx_thermcond, 1, 10, "QX_ThermCond: Flag \"MS_DVSet\" have illegal value, called \"QX"},
        {qx_surftens, 1, 10, "QX_SurfTens: Flag \"MS_STSet\" have illegal value, called \"QX_"},
        {qx_dynvisc, 3, 1, "QX_DynVisc: Illegal parameter \"phase\""},
        {qx_thermcond, 0, 1, "QX_ThermCond: Illegal parameter \"phase\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.f(&t, &p, z.data(), &c.phase), 0.0);
        EXPECT_EQ(qx_errstat(), c.type) << c.text;
        EXPECT_EQ(trimmed_err(), c.text);
    }
}

}  // namespace

namespace {

// At print level 2 the transport and surface-tension entries trace their arguments with the
// lines of the enthalpy entry: the labels "T", "P", "phase" and "Z".
class TransportLog : public qxtest::InTempDir {};

TEST_F(TransportLog, EntryTracesUseTheLabelsOfTheEnthalpyEntry) {
    int zero = 0, one = 1, two = 2, n = 2;
    qx_stop(&zero);
    qx_print(&one);
    qx_init("C1 C3", 5, &n);
    qx_print(&two);
    testing::internal::CaptureStderr();
    std::vector<double> z(75, 0.0);
    z[0] = 0.4;
    z[1] = 0.6;
    const double t = 250.0, p = 1e5;
    const int phase = 2;
    // All four calls need the same arguments, because their traced lines are compared as whole
    // strings.
    qx_enthalpy(&t, &p, z.data(), &phase);
    qx_dynvisc(&t, &p, z.data(), &phase);
    qx_thermcond(&t, &p, z.data(), &phase);
    qx_surftens(&t, &p, z.data(), &phase);
    testing::internal::GetCapturedStderr();
    qx_print(&zero);
    // Flushed before the log is read back, so that buffered lines are in the file.
    qx::io::flush(qx::UNIT_LOG);
    const std::vector<std::string> lines = qxtest::read_lines(qxtest::log_path());
    // The four argument lines after each entry line.
    auto arguments = [&](const std::string& entry) {
        std::vector<std::string> out;
        // The bound keeps i + 5 within the end: with 10 lines the last i is 5.
        for (std::size_t i = 0; i + 4 < lines.size(); ++i)
            if (lines[i] == " Enter \"" + entry + "\" with") {
                out.assign(lines.begin() + i + 1, lines.begin() + i + 5);
                break;
            }
        return out;
    };
    const std::vector<std::string> h = arguments("QX_Enthalpy");
    // Without this check, entries that were never traced would compare equal as empty lists.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].rfind(" T ", 0), 0u) << h[0];
    EXPECT_EQ(h[2].rfind(" phase", 0), 0u) << h[2];
    for (const char* entry : {"QX_DynVisc", "QX_ThermCond", "QX_SurfTens"})
        EXPECT_EQ(arguments(entry), h) << entry;
}

}  // namespace
