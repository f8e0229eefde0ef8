// trapp_inc.h - data block `qx_trapp` of the TRAPP corresponding-states transport model.
//
// The binary factors on the pair energy and size factors of the shape-factor mixing; the
// model's working state joins this block when the model itself is built.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

struct QxTrapp {
    Mat1<double, MAXNC, MAXNC> tr_ckij;  // binary factor on the pair energy factor
    Mat1<double, MAXNC, MAXNC> tr_clij;  // binary factor on the pair size factor
};

extern QxTrapp qx_trapp;

}  // namespace qx
