// calcdat_inc.h - the shape-factor derivatives `qx_dshape` and the mixing sums `qx_sum` of
// the corresponding-states model (method 10), from which the temperature derivatives of
// the mixture factors f and h follow.
//
// Derivatives with respect to the reduced temperature Tr and the reduced volume Vr at which
// the shape factors were evaluated; diagonal (c, c) for the components, upper triangle
// (a < b) for the pairs. The volume derivatives are damped where the reduced volume sits
// on a bound of its range. Members are in storage order.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

struct QxDshape {
    Mat1<double, MAXNC, MAXNC> dthdt;  // d theta/d Tr
    Mat1<double, MAXNC, MAXNC> dphdt;  // d phi/d Tr
    Mat1<double, MAXNC, MAXNC> dthdv;  // d theta/d Vr, damped
    Mat1<double, MAXNC, MAXNC> dphdv;  // d phi/d Vr, damped
};

struct QxSum {
    double sumvp;   // sum of the volume-side pair terms, over f
    double sumtt;   // sum of the temperature-side pair terms, over h
    double sumvpd;  // the volume-side terms weighted with f_ab, over f
    double sumttd;  // the temperature-side terms weighted with f_ab, over h
    double deno;    // determinant of the two linear equations for df/dT and dh/dT
};

extern QxDshape qx_dshape;
extern QxSum qx_sum;

}  // namespace qx
