// single.cpp - the property front end: dispatch of each property request to the model
// selected for its property number, and the single-phase values built on it.
//
// Routines (file order): placeholders of the single-phase values (the front end is built
// with the model families).
extern "C" {

double qx_molew(const double* z) { (void)z; return 0.0; }
double qx_enthalpy(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_entropy(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_density(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_cp(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_dynvisc(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_thermcond(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}
double qx_surftens(const double* t, const double* p, const double* z, const int* phase) {
    (void)t; (void)p; (void)z; (void)phase; return 0.0;
}

}  // extern "C"
