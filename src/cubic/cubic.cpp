// cubic.cpp - the cubic equations of state (SRK, SRK variant, Peng-Robinson).
//
// Routines (file order): exported cb_init.
extern "C" {

// Constants of every cubic code; computed when the cubic family is built in. Sets hscode.
void cb_init(int* hscode) { *hscode = 1; }

}  // extern "C"
