// huronvidal.cpp - SRK with the Huron-Vidal mixing rule and NRTL excess Gibbs energy.
//
// Routines (file order): exported hv_setparfromqxlib.
extern "C" {

// Parameter set-up of the Huron-Vidal model for the loaded mixture (placeholder: the model
// is built with its own routines).
void hv_setparfromqxlib(void) {}

}  // extern "C"
