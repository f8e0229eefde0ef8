// flash.cpp - flash at given temperature, enthalpy or entropy, bubble and dew points.
//
// Routines (file order): placeholders of qx_flash and qx_budet (the solvers are built on
// the property front end).
extern "C" {

void qx_flash(const int* opt, double* t, const double* p, double* x, double* y,
              const double* z, double* w, int* phase, const double* spec, double* res) {
    (void)opt; (void)t; (void)p; (void)x; (void)y; (void)z; (void)w; (void)phase;
    (void)spec; (void)res;
}

void qx_budet(double* t, const double* p, double* x, double* y, const double* z,
              const double* w) {
    (void)t; (void)p; (void)x; (void)y; (void)z; (void)w;
}

}  // extern "C"
