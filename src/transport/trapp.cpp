// trapp.cpp - the TRAPP method for mixture viscosity, thermal conductivity and
// compressibility factor.
//
// Routines (file order): block definition.
#include "trapp_inc.h"

namespace qx {

QxTrapp qx_trapp = {};

}  // namespace qx
