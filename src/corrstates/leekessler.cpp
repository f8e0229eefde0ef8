// leekessler.cpp - the Lee-Kesler method with its mixing rules.
//
// Routines (file order): exported lk_init.
extern "C" {

// Set-up of the Lee-Kesler model for the loaded mixture (placeholder until the model is
// built).
void lk_init(void) {}

}  // extern "C"
