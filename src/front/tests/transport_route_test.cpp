// Tests of the routing of viscosity, thermal conductivity and surface tension to their
// models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxlib.h"
#include "testutil.h"


namespace {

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
