// genpar_inc.h - the error unit `qx_cgenpar` and the last error text `qx_strflag`.
#pragma once

#include "vec1.h"

namespace qx {

struct QxCgenpar {
    int stderr;  // unit of error reports: 0 standard error, 34 the error file
};

struct QxStrflag {
    Text<60> strerr;  // display name, ": " and message of the latest report
};

extern QxCgenpar qx_cgenpar;
extern QxStrflag qx_strflag;

}  // namespace qx
