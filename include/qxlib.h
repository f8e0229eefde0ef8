/* qxlib.h - the flat routine interface of QXlib.
 *
 * Conventions: every number is passed by pointer (inputs as pointers to const); text is
 * passed as a pointer and its length in characters, and is never assumed to end in a zero
 * byte; a routine that returns one value returns it as the function result. Arrays count
 * their entries from 1 in the documentation: entry i of a composition is z[i-1] in C.
 * Compositions hold 75 reals; result arrays 78; component-result arrays (nc+3)*nc or
 * (2nc+3)*nc reals with nc the loaded component count.
 *
 * Errors are never thrown: a routine reports through the library's error reporter and
 * returns; read the outcome with qx_errstat() and qx_getstrerr().
 */
#ifndef QXLIB_H
#define QXLIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error reporting and run-time flags (errhand, flag) -------------------------------
 * Errors are reported with a type (1..13), the display name of the routine and a message.
 * The print level (qx_print) decides what is written, the stop level (qx_stop) whether the
 * process ends after a report (with a non-zero exit status). */

/* Report an error of type err from the routine named rout. */
void qx_error(const int* err, const char* rout, int rout_len, const char* errtext,
              int errtext_len);
/* As qx_error, and write the npar parameters to the error unit. */
void qx_errorparamcheck(const int* err, const char* rout, int rout_len, const char* errtext,
                        int errtext_len, const int* npar, const double* param);
/* Write the line of error type errtyp (all 13 lines for errtyp <= 0) to unit ifile. */
void qx_errcat(const int* ifile, const int* errtyp);
/* Type of the latest stored error of the latest call, 0 when none. */
int qx_errstat(void);
/* Copy the latest error text (60 characters) into istrerr, cut or blank-padded; returns 1
 * when there is an error text, 0 otherwise. */
int qx_getstrerr(char* istrerr, int istrerr_len);
/* Clear the error count and the error text. */
void qx_reseterrstat(void);
/* Print level: 0 silent; >0 reports and trace lines (more with higher levels) to the log;
 * <0 reports to the error file QXlib_ErrorNN.txt (NN = -level). */
void qx_print(const int* level);
/* Stop level: 0 continue after a report, 1 end the process, 2 wait for a typed word first. */
void qx_stop(const int* level);
/* Write a caller's label to the log. */
void qx_label(const char* txt, int txt_len);
/* Check flag: >0 the flash runs its phase pre-check; ==1 bubble/dew start values. */
void qx_setcheckflag(const int* checkflag);
/* Vapour-pressure method of the pure components (0..5). */
void qx_setpsatcode(const int* pcode);
/* Root-selection mode 1..3 of the equations of state, and its current value. */
void qx_setgunder(const int* gunder_);
int qx_getgunder(void);
/* Write the arguments of a failing call to the log as DATA statements (print level > 2). */
void qx_errparprint(const int* opt, const double* t, const double* p, const double* z,
                    const int* phase, const double* spec);
/* Write one named list of numbers to the log. */
void qx_prdatadouble(const char* tvar, int tvar_len, const double* var, const int* nvar);
void qx_prdatainteger(const char* tvar, int tvar_len, const int* var, const int* nvar);
/* Tolerance presets: the compiled-in tolerances, and tight ones (1e-12). */
void qx_setdefaulttolerance(void);
void qx_setimprovedtolerance(void);

/* ---- Output units (units) ----------------------------------------------------------------
 * Units 0 (standard error), 5 (standard input), 6 (standard output), 21 (log) and 34 (error
 * file) belong to the library. A caller connects a number of its own to a file for the
 * dumps and qx_errcat (iomode 1, written from its start) or for qx_readline (iomode 0).
 * status: 0 connected, 1 refused unit number, 2 the file could not be opened. */
void qx_openunit(const int* iunit, const char* file, int file_len, const int* iomode,
                 int* status);
void qx_closeunit(const int* iunit);

/* ---- Mixture loading and the token parser (qxlibinit, corr, inp) -------------------------
 * A mixture is named by blank-separated identifiers ("C1 C2 NC4 CO2"); component positions
 * 1..nc follow the order of the string. */

/* Load a mixture of n components (first 80 characters of uid read, identifiers cut to 8). */
void qx_init(const char* uid, int uid_len, const int* n);
/* Rebuild MixMaster/MixData and CorrMaster/CorrData for the loaded components. */
void qx_readmixpar(void);
void cd_init(void);
/* Position of the identifier (first 8 characters of uid, at least 8 given), 0 when absent. */
int qx_member(const char* uid, int uid_len);
/* Active component range low_..high_. */
void qx_lowhigh(const int* low_, const int* high_);
/* Next blank-separated token of line from place pos (file < 0: the text is all there is;
 * file >= 0: read further lines of that unit); status 0, or 1 when the text is used up. */
void qx_getid(const int* file, char* line, int line_len, int* pos, char* id, int id_len,
              int* status);
/* Next line of unit file, passing over lines that begin with "C"; status 1 at the end. */
void qx_readline(const int* file, char* line, int line_len, int* status);
/* Next token as a number; status as qx_getid, or 2 when it is not a number (result 0). */
int qx_getint(const int* file, char* line, int line_len, int* pos, int* status);
double qx_getreal(const int* file, char* line, int line_len, int* pos, int* status);
double qx_getdouble(const int* file, char* line, int line_len, int* pos, int* status);
void qx_news(const int* ifile);
/* Reference state of enthalpy and entropy: code 1 (no offsets), 2 or 3. */
void qx_hsref(const int* refcode_);

/* ---- Method and correlation selection (select) --------------------------------------------
 * The MethSel table holds per property number (column 1..14): row 1 the MixMaster row of
 * the method, row 2 the CorrMaster row of the reference fluid, row c+2 that of component c;
 * 0 nothing selected. Row searches take the first matching row. status: 0 found, 2 a row
 * matched in everything but the set number, 1 none matched. A property number, component
 * or reference component outside its range is refused with error type 1 and writes
 * nothing. */

/* Select MixMaster row of method meth, set set, for property number prop (1..14) into row 1.
 * Clears the error count. */
void qx_mixsel(const int* meth, const int* set, const int* prop, int* status);
/* CorrMaster row of equation equ, set set, for property prop and component position comp,
 * 0 when none. Reports nothing, changes nothing, leaves the error count. */
int qx_corrpoint(const int* equ, const int* set, const int* prop, const int* comp,
                 int* status);
/* Select the reference fluid's correlation (component comp) into row 2 of column prop; a
 * failed search writes 0 and only logs. Clears the error count. */
void qx_refsel(const int* equ, const int* set, const int* prop, const int* comp, int* status);
/* Select component comp's (1..75) correlation into row comp+2 of column prop; a failed
 * search writes 0 and is error type 1. Clears the error count. */
void qx_corrsel(const int* equ, const int* set, const int* prop, const int* comp, int* status);
/* Reference component (1..75) of SPUNG and corresponding states. Leaves the error count. */
void qx_refcomp(const int* comp);
/* Select method for the property group opt (1: 1; 2: 2,3; 3: 4,5; 4: 6; 5: 7; 6: 14; 7..14:
 * none). 3, 4, 7, 23 are 1, 2, 5, 22 with the Peneloux volume shift; 13..18 are SPUNG for
 * 1..7 with the reference fluid of opt (1 C3, 2 C1, 3 C2, 4 N2, 5 O2, 6 NC4, 7 IC4,
 * 8 R134a, other C3); 22 and 24 run the Huron-Vidal (at most 8 components) and Lee-Kesler
 * (at most 20) set-ups, and a mixture beyond that leaves the call's properties unselected
 * (error type 1). Clears the error count; every error of the call stays counted. */
void qx_method(const int* opt, const int* method);
/* TRAPP (11) for property numbers 6..11 with reference component comp (methane, "C1"), its
 * correlations 5202, 4005, 4105 in row 2, surface tension (12) for 12, TRAPP binary factors
 * 1.0. A comp that is not a position 1..nc is refused. Clears the error count. */
void qx_inittrapp(const int* comp, int* status);
/* Clear rows 1..nc+2 of every MethSel column. Leaves the error count. */
void qx_reset_methods(void);
/* Check flag 0 or 1 (error type 1 otherwise). Clears the error count. */
void qx_setcheck(const int* check_);
/* Set the root-selection mode (1..3) through qx_setgunder; returns the mode before. */
int qx_setgunderfun(const int* gunder_);
/* First MixMaster row of method methno, 0 when none (error type 1). */
int getargmm_methno(const int* methno);
/* Takes no arguments and does nothing. */
void qx_dcoil_init(void);

/* ---- Queries, tables and dumps (query) -----------------------------------------------------
 * Queries of the loaded mixture by component position 1..nc: a position outside is error
 * type 1 (the numeric queries then return 0, a text argument is left unchanged), and so is
 * a text argument shorter than its field. Tables go to the log and the screen at a print
 * level above 0. Dumps write the compiled-in databank as tab-separated lines to a unit the
 * caller connected with qx_openunit; to a unit that is not connected they write nothing. */

/* Identifier of component compno into id(1:8) (id_len >= 8); the rest of id is kept. */
void qx_id(const int* compno, char* id, int id_len);
/* Name (40 characters, name__len >= 40), blank-padded to the full length of name_. */
void qx_name(const int* compno, char* name_, int name__len);
/* Formula (12 characters, formula__len >= 12), blank-padded to the length of formula_. */
void qx_formula(const int* compno, char* formula_, int formula__len);
/* Molar mass kg/kmol, critical temperature K, critical pressure Pa, critical
 * compressibility factor, acentric factor of component compno. */
double qx_mw(const int* compno);
double qx_tc(const int* compno);
double qx_pc(const int* compno);
double qx_zc(const int* compno);
double qx_acfac(const int* compno);
/* Temperature (K) and pressure (Pa) range of the solvers. */
void qx_limits(double* tmin, double* tmax, double* pmin, double* pmax);
/* CorrMaster, MixMaster (both clear the error count) and MethSel tables to log and screen. */
void qx_corrtab(void);
void qx_mixtab(void);
void qx_methtab(void);
/* Databank component catalogue (identifier, formula, name, Antoine constants, heat-capacity
 * form and coefficients), full component data, and correlations, one line per row. */
void qx_compcatblock(const int* ifile);
void qx_dumpgendattoexcel(const int* ifile);
void qx_dumpcorrdattoexcel(const int* ifile);
/* Databank mixture methods with their binary-constant matrices: iopt 1 marks the pairs with
 * "X", any other value writes the constants. */
void qx_dumpmixinp(const int* ifile, const int* iopt);
/* Not available: reports error type 13 and writes nothing. */
void qx_compcat(const int* ifile);

/* ---- Property front end (single) -------------------------------------------------------
 * Single-phase properties of phase 1 (liquid) or 2 (vapour) at temperature t (K), pressure
 * p (Pa) and composition z (75 mole fractions), by the method selected for each property
 * number (MethSel table): 1 K-values, residual Gibbs energy, pseudo-critical constants and
 * pressure at given volume; 2/3 enthalpy, fugacity coefficients (and 2 internal energy at
 * given volume) of liquid/vapour; 4/5 entropy; 6/7 compressibility factor and density.
 * Result arrays (78 reals): 1 value, 2 d/dT at constant p (nt > 0), 3 d/dp at constant T
 * (np > 0), 3+i composition term of component i (nz > 0); a block not asked for is left as
 * passed. Component-result arrays, packed with the loaded component count nc: value of i at
 * i, d ln/dT at nc+i, d ln/dp at 2nc+i, composition term of j at (j+2)nc+i; K-values add the
 * vapour-composition term at (nc+j+2)nc+i.
 * A method without a model for the property is error type 10; a phase other than 1 or 2 is
 * error type 1. The value routines qx_zfac, qx_density, qx_ddensity, qx_enthalpy,
 * qx_entropy, qx_cp, qx_cv, qx_fug, qx_act, qx_comprcoeff and qx_speedofsound clear the
 * error count on entry; all other routines of this section leave it. A value the model did
 * not give is returned as 0. In root-selection mode 1 a value routine (the ones above and
 * qx_specvolume, qx_intenergy) whose phase had no root of its own at the state, so that
 * the model handed back a stand-in (its extremal flag set), reports error type 8 and still
 * returns the stand-in's value; the derivative-level routines leave the flag to their
 * caller. */

/* Compressibility factor with derivatives (property number phase+5; Peneloux shift for
 * SRK, its variant and Huron-Vidal when the volume shift is on). Error 12 when the error
 * count is above 0 after the model. */
void qx_dzfac(const double* t, const double* p, const double* z, const int* phase, double* res,
              const int* nt, const int* np, const int* nz);
/* Enthalpy J/kmol (residual + ideal gas); res(2) cp, res(3+i) partial molar enthalpy. */
void qx_denthalpy(const double* t, const double* p, const double* z, const int* phase,
                  double* res, const int* nt, const int* np, const int* nz);
/* Entropy J/(kmol K) (residual + ideal gas with the entropy of mixing). */
void qx_dentropy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz);
/* Residual Gibbs energy J/kmol (property number 1), as the model gives it. */
void qx_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz);
/* Fugacity coefficients of the phase (component-result array, phase's enthalpy method). */
void qx_dfug(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz);
/* K-values from liquid x and vapour y (component-result array; nx, ny request the
 * composition blocks), times 1 + dt_dk(i)/100 where x_i and y_i both differ from 1;
 * trivial = 1 when all active K-values lie within tl_zeps of 1 (unwritten for one active
 * component). */
void qx_kvl(const double* t, const double* p, const double* x, const double* y, double* res,
            int* trivial, const int* nt, const int* np, const int* nx, const int* ny);
/* Pseudo-critical temperature K, pressure Pa, acentric factor, Z and volume m3/kmol. */
void qx_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc);
/* Pressure Pa at t and molar volume v (m3/kmol), with dp/dv and dp/dt (composition first);
 * 0, 0, 0 where the method gives no pressure. */
void qx_press(const double* x, const double* t, const double* v, double* p, double* dpdv,
              double* dpdt);
/* Internal energy J/kmol at t and molar volume v; res(2) dU/dT (nt > 0), res(3) dU/dv
 * (nv > 0); res holds 3 reals. */
void qx_dintenergy(const double* t, const double* v, const double* z, double* res,
                   const int* nt, const int* nv);
/* Store imethod as the method of the compressibility evaluation (informational). */
void setmethodzfac(const int* imethod);

/* Compressibility factor, molar density kmol/m3, molar volume m3/kmol, internal energy
 * J/kmol, enthalpy J/kmol, entropy J/(kmol K), cp and cv J/(kmol K) of the phase. */
double qx_zfac(const double* t, const double* p, const double* z, const int* phase);
double qx_density(const double* t, const double* p, const double* z, const int* phase);
double qx_specvolume(const double* t, const double* p, const double* z, const int* phase);
double qx_intenergy(const double* t, const double* p, const double* z, const int* phase);
double qx_enthalpy(const double* t, const double* p, const double* z, const int* phase);
double qx_entropy(const double* t, const double* p, const double* z, const int* phase);
double qx_cp(const double* t, const double* p, const double* z, const int* phase);
double qx_cv(const double* t, const double* p, const double* z, const int* phase);
/* Density with derivatives (result-array layout; a block converted only for a switch of
 * exactly 1). On a failure res(1) and the blocks asked for with 1 are 0. */
void qx_ddensity(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz);
/* Fugacity coefficients (values only) and activity coefficients phi_i(z)/phi_i(pure i). */
void qx_fug(const double* t, const double* p, const double* z, const int* phase, double* fug);
void qx_act(const double* t, const double* p, const double* z, const int* phase, double* act);
/* Expansion coefficient kt (1/K) and isothermal compressibility kp (1/Pa). */
void qx_comprcoeff(const double* t, const double* p, const double* z, const int* phase,
                   double* kt, double* kp);
/* Speed of sound m/s (at most 2000). */
void qx_speedofsound(const double* t, const double* p, const double* z, const int* phase,
                     double* c);
/* Molar mass kg/kmol over the active range (error 1 when z does not sum to one). */
double qx_molew(const double* z);
/* Normalise z over the active range (error 1 and z unchanged for a zero sum). */
void qx_norm(double* z);
/* Cubic-only tests on the liquid enthalpy method (property number 2): 1 when the cubic
 * equation has one real root (or a multiple root); the discriminant with its temperature
 * and pressure derivatives. */
int qx_singlefug(const double* t, const double* p, const double* z);
double qx_cubicdelta(const double* t, const double* p, const double* z, double* dddt,
                     double* dddp);

/* ---- Temperature, phase checks and stability (check) ------------------------------------
 * Temperatures in K, pressures in Pa, compositions of 75 mole fractions of which the active
 * range is used; phase 1 liquid, 2 vapour. The mixture is treated as one pseudo-pure fluid
 * of fixed composition for its saturation point. */

/* Temperature t at which the phase has the enthalpy (opt 1, J/kmol) or entropy (opt 2,
 * J/(kmol K)) spec; t is the start value above the pseudo-critical pressure. Clears the error
 * count. Errors: 1 (opt, phase, spec on the wrong side of saturation), 12. */
void qx_temp(const int* opt, double* t, const double* p, const double* z, const int* phase,
             const double* spec);
/* Damped Newton search of that temperature between tmin and tmax from the start t (opt 1
 * enthalpy, any other value entropy). Errors: 3, 4, 11, 12. */
void qx_dtemp(const int* opt, double* t, const double* p, const double* z, const int* phase,
              const double* spec, const double* tmin, const double* tmax);
/* Pseudo-pure saturation temperature t of z at p (equal residual Gibbs energy of liquid and
 * vapour root), given the pseudo-critical tpc, ppc of z. Errors: 1 (p > ppc, p not finite
 * and above 0), 4 (also at once when an iterate comes back: held at tpc by a step above it,
 * or swinging), 11, and those of the model, which end the iteration. */
void qx_puretsat(double* t, const double* p, const double* z, const double* tpc,
                 const double* ppc);
/* Pseudo-pure saturation pressure p of z at t, from 1e5 Pa, or from the Raoult pressure of
 * the vapour-pressure correlations where both phases share one root at 1e5 Pa. Errors: 1
 * (t > tpc, t not finite and above 0), 4 (also at once when an iterate comes back: held at
 * ppc or tl_pmin by a step out of that range, or swinging), 11, and those of the model,
 * which end the iteration. */
void qx_purepsat(const double* t, double* p, const double* z, const double* tpc,
                 const double* ppc);
/* Stability test of z at t, p: phase 1 z as a liquid, 2 as a vapour; phase := 0 when z is
 * unstable, unchanged when stable; ztrial gets the last trial composition. */
void qx_stabcheck(const double* t, const double* p, const double* z, double* ztrial,
                  int* phase);
/* Flash start values x, y, w from the trial composition x of an unstable test. */
void qx_ch_init(const double* t, const double* p, double* x, double* y, const double* z,
                double* w);
/* Flash pre-check (arguments as qx_flash): phase 0 with start values, or 1 or 2 for a single
 * phase (t set to its temperature for opt 2, 3). Clears the error count. */
void qx_ch_fl(const int* opt, double* t, const double* p, double* x, double* y,
              const double* z, double* w, int* phase, const double* spec);
/* Start pressure p of the bubble/dew pressure solver: the pseudo-pure saturation pressure,
 * x, y := z; above Tpc Wilson's K-values for the vapour fraction w. Error 1 when even those
 * give no pressure in the library's range. */
void qx_ch_bdp(const double* t, double* p, double* x, double* y, const double* z,
               const double* w);
/* Start temperature t of the bubble/dew temperature solver, as qx_ch_bdp (Wilson's
 * K-values above Ppc). */
void qx_ch_bdt(double* t, const double* p, double* x, double* y, const double* z,
               const double* w);

/* ---- Flash, bubble and dew points (flash) -------------------------------------------------
 * Feed z, liquid x, vapour y (75 mole fractions each, active range used), vapour fraction w.
 * phase on return: 0 two phases, 1 liquid only, 2 vapour only. */

/* Flash at p and temperature t (opt 1), enthalpy spec (opt 2, J/kmol) or entropy spec
 * (opt 3, J/(kmol K)); t is the start value and result for opt 2, 3; res (6 reals): F1, F2,
 * dF1/dw, dF1/dT, dF2/dw, dF2/dT of the last iteration. Clears the error count. Two phases
 * (phase 0): the vapour y has the larger compressibility factor. One phase (1, 2): w 0 or 1
 * and the feed as that phase; a feed unstable in it (two liquids) is error type 7. */
void qx_flash(const int* opt, double* t, const double* p, double* x, double* y,
              const double* z, double* w, int* phase, const double* spec, double* res);
/* The flash iteration alone, from the start values in x, y, w (and t). An opt outside 1..3
 * is error type 1 and changes nothing. */
void fl_method2(const int* opt, double* t, const double* p, double* x, double* y,
                const double* z, double* w, int* phase, const double* spec, double* res);
/* Density (kmol/m3), enthalpy (J/kmol) and entropy (J/(kmol K)) of a flash result. Each
 * clears the error count; phase other than 0..2 is error 1 (result 0). */
double qx_totdensity(const double* t, const double* p, const double* x, const double* y,
                     const double* z, const double* w, const int* phase);
double qx_totenthalpy(const double* t, const double* p, const double* x, const double* y,
                      const double* z, const double* w, const int* phase);
double qx_totentropy(const double* t, const double* p, const double* x, const double* y,
                     const double* z, const double* w, const int* phase);
/* Outer and inner iteration counts of the latest solver. */
void qx_iterstat(int* nouter_, int* ninner_);
/* Temperature t at p (qx_budet) or pressure p at t (qx_budep) at which z splits with vapour
 * fraction w (0 bubble point, 1 dew point); x, y the phases, with equal fugacities. Clear the
 * error count. A point on one root is error type 9; one whose liquid is the lighter phase,
 * or at which the feed of a bubble or dew point has already split, error type 7. With the
 * check flag 1 a failed iteration from the saturation start runs once more from Wilson's
 * K-values. */
void qx_budet(double* t, const double* p, double* x, double* y, const double* z,
              const double* w);
void qx_budep(const double* t, double* p, double* x, double* y, const double* z,
              const double* w);
/* Bubble pressure of the feed x, dew pressure of the feed y, at t; p is the start value and
 * is not changed. */
double qx_bubp(const double* t, const double* p, double* x, double* y);
double qx_dewp(const double* t, const double* p, double* x, double* y);
/* Bubble temperature of the feed x, dew temperature of the feed y, at p; t is the start
 * value and is not changed. */
double qx_bubt(const double* t, const double* p, double* x, double* y);
double qx_dewt(const double* t, const double* p, double* x, double* y);

/* ---- Draws (draw) -------------------------------------------------------------------------
 * Random perturbations of K-values (percent per component) and of four enthalpy-side
 * quantities, drawn from normal distributions whose mean and deviation belong to the
 * method selected for property number 1 (K-values) or 2 (enthalpy). A draw stays in force
 * until the next draw of its kind, its reset or the next qx_init. The generator starts at
 * a fixed seed, so the same calls in a fresh process give the same draws. */

/* Build the draw tables of the loaded mixture and reset all draws (called by qx_init).
 * Clears the error count. */
void dt_init(void);
/* Draw the K-value perturbation of component compno (1..nc), or set it to 0 when the
 * selected method has no row for it. Errors type 1: compno out of range (nothing drawn),
 * no method selected for property number 1. Clears the error count. */
void qx_k_draw(const int* compno);
/* Draw the ideal-gas enthalpy, dF/dT, Z and dH/dT perturbations when the method selected
 * for property number 2 has an enthalpy row; else they stay. Error type 1: no method
 * selected for property number 2. Clears the error count. */
void qx_h_draw(void);
/* Set the K-value perturbations of all components (resp. the four enthalpy-side draws) to
 * 0. Clear the error count. */
void qx_k_resetdraw(void);
void qx_h_resetdraw(void);
/* Normal deviate of mean a and standard deviation b (b = 0 gives a, and still advances). */
double dt_g05ddf(const double* a, const double* b);
/* Next uniform deviate in [0, 1), x(k)/2^60 of the congruential sequence (x not used). */
double dt_g05caf(const double* x);
/* Refill the batch of 63 uniform deviates: from the seed when reinit is not 0 (or at the
 * first call), else the next 63 members of the sequence. */
void dt_g05cay(const int* reinit);
/* One-time start: the seed, the leftover fraction 1, the first batch; sets init to 0. */
void dt_g05caz(int* init);
/* Machine precision of the generator, 1.1102230246251568e-16. */
double dt_x02ajf(void);

/* ---- Ideal gas and vapour pressure (gen) ------------------------------------------------
 * Pure-component ideal-gas heat capacity, enthalpy and entropy from each component's
 * heat-capacity form, the ideal-gas mixture parts in the result-array layout, vapour
 * pressures by the method set with qx_setpsatcode, Raoult K-values and critical constants.
 * T in K, p in Pa, J/kmol, J/(kmol K). i is a component position 1..nc; a position outside
 * that range is error type 1 and gives 0 (qx_getcrit leaves its outputs unchanged). */

/* Ideal-gas heat capacity of component i, J/(kmol K). Clears the error count. */
double qx_cpid(const double* t, const int* i);
/* Ideal-gas enthalpy of component i including its reference offset, J/kmol. */
double qx_hid(const double* t, const int* i);
/* Ideal-gas entropy of pure component i at t and p including its reference offset. */
double qx_sid(const double* t, const double* p, const int* i);
/* Mole-fraction sum of qx_cpid over the active component range, J/(kmol K). */
double qx_cpidmix(const double* t, const double* x);
/* Ideal-gas mixture enthalpy into hid (78 reals): 1 value (plus the enthalpy draw when its
 * deviation is not 0), 2 d/dT (nt > 0), 3 d/dp = 0 (np > 0), 3+i the component enthalpy
 * (nz > 0). p is not used. */
void qx_hidmix(const double* t, const double* p, const double* z, double* hid, const int* nt,
               const int* np, const int* nz);
/* Ideal-gas mixture entropy with the entropy of mixing into sid (78 reals): 1 value, 2 d/dT
 * (nt > 0), 3 d/dp = -R/p (np > 0), 3+i the partial molar entropy S_i - R ln z_i (nz > 0). */
void qx_sidmix(const double* t, const double* p, const double* z, double* sid, const int* nt,
               const int* np, const int* nz);
/* Vapour pressure of component i at t, Pa: psatcode 0, 1 (and outside 0..5) Antoine; 2
 * Antoine, a temperature outside its range reported; 3 Antoine inside its range, else
 * reported and the critical-point estimate; 4 the critical-point estimate; 5 Riedel. */
double qx_psat(const int* i, const double* t);
/* Raoult K-values k(i) = qx_psat(i, t)/p over the active range (k: 75 reals). */
void qx_kideal(const double* t, const double* p, double* k);
/* Critical temperature (K), critical pressure (Pa) and acentric factor of component i. */
void qx_getcrit(const int* i, double* tci, double* pci, double* oci);

/* ---- Cubic equations of state (cubic) -----------------------------------------------------
 * SRK (cubic code 1), SRK with the variant's alpha coefficients (2) and Peng-Robinson (5)
 * with the one-fluid mixing rule. The code is the method number of the MixMaster row in
 * entry 1 of the MethSel column methsel (pointer to that entry). t in K, p in Pa, v in
 * m3/kmol, compositions 75 mole fractions; only the active component range is used.
 * Result arrays: res(1) value, res(2) d/dT at constant p, res(3) d/dp at constant T,
 * res(3+i) composition term of component i, each written only when its switch nt, np, nz
 * is above 0. Component-result arrays are packed with nc = the loaded component count:
 * value at i, d ln/dT at nc+i, d ln/dp at 2nc+i, n d ln/dn_j at (j+2)nc+i, and for
 * K-values the vapour block at (nc+j+2)nc+i. A method code without cubic constants is
 * refused with error type 10 and the outputs are left untouched. The working state of the
 * latest evaluation stays in the block qx_cubicext (src/cubic/cubicext_inc.h). */

/* Constants of every cubic code, once per mixture loading; hscode := 1. */
void cb_init(int* hscode);
/* m1, m2, Omega-a, Omega-b and the critical compressibility of code cb (1..5). */
void cb_const(const int* cb);
/* Mixture parameters a, b, their composition and temperature derivatives, A and B. */
void cb_mix(const double* t, const double* p, const double* x, const int* methsel);
/* One root of z^3 + pp z^2 + qq z + rr = 0 from the start value in z; ifail 0 converged,
 * 1 no convergence, 2 converged on a negative slope, 3 step halving failed. */
void cb_cubic(const double* pp, const double* qq, const double* rr, double* z, int* ifail);
/* Residual Gibbs energy (J/kmol) of the root zfac from the mixture parameters in the block. */
double cb_gunderfunc(const double* t, const double* p, const double* zfac, const int* methsel);
/* Reduced residual Helmholtz energy with its partials and the pressure partials at
 * v = zfac R t/p (cb_deriv) or at the given molar volume (cb_deriv_v), into the block. */
void cb_deriv(const double* t, const double* p, const double* zfac, const int* methsel);
void cb_deriv_v(const double* t, const double* v, const int* methsel);
/* Pressure, dp/dv and dp/dt at constant composition from the latest mixture parameters. */
void cb_p(const double* t, const double* v, double* p, double* dpdv, double* dpdt,
          const int* methsel);
/* Compressibility factor of phase 1 (liquid) or 2 (vapour), root chosen by qx_getgunder():
 * 1 each phase its own root, 2 an extremum as pseudo-root for a phase without one, 3 the
 * root of lower residual Gibbs energy. */
void cb_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
/* Fugacity coefficients of the state the immediately preceding cb_zfac left (its Z in
 * zfac); ln phi is capped at 30 in the values, not in the derivatives. */
void cb_fug(const double* t, const double* p, const double* zfac, double* res, const int* nt,
            const int* np, const int* nz);
/* K-values phi_i(x, liquid)/phi_i(y, vapour) with the blocks requested by nt, np, nx, ny. */
void cb_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel);
/* Residual entropy J/(kmol K) (res(2) Cp_res/T), residual Gibbs energy J/kmol (res(3+i)
 * R T ln phi_i) and residual enthalpy J/kmol (res(2) Cp_res) of one phase. */
void cb_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* methsel);
void cb_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
void cb_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* methsel);
/* Residual internal energy J/kmol at t and molar volume v: res(2) Cv_res, res(3) dU/dV. */
void cb_intenergy(const double* t, const double* v, const double* z, double* res,
                  const int* nt, const int* nv, const int* methsel);
/* Pseudo-critical temperature, pressure, acentric factor, compressibility and volume. */
void cb_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel);

/* ---- Huron-Vidal (huronvidal) ------------------------------------------------------------
 * SRK with the Huron-Vidal mixing rule and an NRTL excess Gibbs energy (method 22; 23 is the
 * same model, with the volume shift applied by the front end). At most 8 components; the
 * model uses all loaded components. Gas constant 8314.34 J/(kmol K). All derivatives are
 * finite differences; composition derivatives are not provided (a request is reported as
 * error type 1 and the value is still computed). The entries compute only after
 * hv_setparfromqxlib has set the model up for the mixture now loaded; otherwise they report
 * error type 1 and leave every output untouched.
 * Single-phase entries: res[0] the value, res[1] d/dT at constant p, res[2] d/dp at constant
 * T. phase 1 liquid, any other value vapour. gunder (in) is the root-selection mode 1..3,
 * stored into the flags record; extrm (out, 2 integers) the extremal flags (liquid,
 * vapour) set during the call. */

/* Set the model up for the loaded mixture (error type 1 for more than 8 components, and
 * "All binaries is not set" for a pair with neither an NRTL entry nor a k_ij). */
void hv_setparfromqxlib(void);
/* Liquid-liquid mode of hv_kvalue: returns the previous mode (1 on, 0 off), then switches
 * it on for 1 and off for any other value. */
int hv_setphaseliqliq(const int* iflashliqliq);
/* Compressibility factor p V/(R T); derivatives when nt, np equal 1 (nz > 0 reported). */
void hv_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, int* gunder, int* extrm);
/* Residual enthalpy, J/kmol; derivatives when nt, np are above 0. */
void hv_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, int* gunder,
                 int* extrm);
/* Residual entropy, J/(kmol K); derivatives when nt, np are above 0. */
void hv_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, int* gunder,
                int* extrm);
/* Residual Gibbs energy, J/kmol; derivatives when nt, np equal 1. */
void hv_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, int* gunder, int* extrm);
/* Fugacity coefficients phi_i of the phase at (t, p) into res[i-1], i = 1..nc; no
 * derivatives (a request is reported). Uses the current root-selection mode and does not
 * return the extremal flags. Error type 1 "Sum(x) <> 1, = 1 + ..." per component when the
 * composition sum is off by more than 1e-8 (the coefficients are still computed). */
void hv_fug(const double* t, const double* p, const double* z, const int* phase, double* res,
            const int* nt, const int* np, const int* nz);
/* K-values phi_i(x, liquid)/phi_i(y, second phase) into res[i-1]; d ln K/dT at nc+i and
 * d ln K/dp at 2nc+i (1-based) when nt, np are above 0. The second phase is vapour, or a
 * liquid in the liquid-liquid mode. */
void hv_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, int* gunder,
               int* extrm);
/* Pseudo-critical temperature (K), pressure (Pa), acentric factor, compressibility factor
 * (1/3) and molar volume (m3/kmol) of composition z. */
void hv_psaudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc);

/* The model's own routines. Compositions x, z: amounts (kmol) of the model components
 * 1..ncomp, mole fractions for molar values; logical arguments as integers (non-zero
 * true); v a total volume (m3), a and b molar mixture parameters (Pa m6/kmol2, m3/kmol).
 * Those that use the model's parameters report error type 1 and give 0 (getsaudo leaves
 * its outputs) until the model is set up for the loaded mixture; those that read its
 * temperature-dependent parameters (hvgetconstantfromsrk after srksetabsb, the rest after
 * newt) also until they are refreshed for a temperature after that set-up. A value that is
 * not finite (a volume at or below the co-volume) is error type 3 and gives 0. */
/* Refresh every temperature-dependent parameter for t: srksetabsb, hvgetconstantfromsrk
 * (no alpha reset), hvsethvalfa. */
void newt(const double* t);
/* a_i(t) and b_i of SRK (Soave alpha, or the three-parameter alpha of the alpha table). */
void srksetabsb(const double* t);
/* Interaction energies g_ii = -ln2 a_i/b_i and the k_ij pairs' g_ij; setalfazero non-zero
 * also sets every NRTL alpha_ij to 0. */
void hvgetconstantfromsrk(const int* setalfazero, const double* t);
/* g_ij of the NRTL pairs from their temperature polynomials. */
void hvsethvalfa(const double* t);
/* Excess Gibbs energy (J; J/kmol for mole fractions) of the amounts x at t. */
double hvgexcess2(const double* x, const double* t);
/* Residual Helmholtz energy (J) of the amounts x at t and total volume v (m3). */
double ares(const double* t, const double* v, const double* x);
/* Length of a text without trailing blanks, line feeds and NULs. */
int lencha(const char* string, int string_len);
/* Total volume (m3) of the amounts x at (t, p) in the liquid (non-zero) or vapour root. */
double volhv(const double* x, const double* p, const double* t, const int* liquid);
/* Molar volume (m3/kmol) of the phase for molar a and b at (t, p), by the root selection
 * of the current mode (extremal flags of the model set in mode 2). */
double srk_vab(const double* t, const double* p, const double* a, const double* b,
               const int* liquid);
/* Smallest and largest real root of Z^3 - Z^2 + c Z - d = 0 (equal for one root), by
 * Cardano's formula with the iteration as fall-back (solvpoly) or by iteration from z0. */
void solvpoly(const double* c, const double* d, double* zmin, double* zmax);
void solvpolynum(const double* z0, const double* c, const double* d, double* zmin,
                 double* zmax);
/* Whichever of zmin and zmax has the lower molar Gibbs energy (zmax on a tie). */
double selectzlowestfreeenergy(const double* zmin, const double* zmax, const double* t,
                               const double* p, const double* a, const double* b);
/* Pressure (Pa) of the amounts x at total volume v (m3) and t. */
double presshv(const double* x, const double* v, const double* t);
/* Fugacity coefficient of component icomp (1..ncomp) of the mole fractions x: at pinp when
 * pinp > 0, else at the molar volume vinp with the pressure of the equation. Error type 1
 * for icomp out of range (result 0). */
double hvfugcoeff2(const double* x, const double* pinp, const double* t, const int* icomp,
                   const int* liquid, const double* vinp);
/* Residual Gibbs energy (J/kmol), enthalpy (J/kmol) and entropy (J/(kmol K)) of z at (t, p)
 * in the liquid (non-zero) or vapour root. */
double hv_gresf(const double* t, const double* p, const double* z, const int* isliquid);
double hv_entf(const double* t, const double* p, const double* z, const int* isliquid);
double hv_calcentr(const double* t, const double* p, const double* z, const int* liquid);
/* Pseudo-critical temperature (K), pressure (Pa) and acentric factor of x. */
void getsaudo(const double* x, double* tc, double* pc, double* acfc);

/* ---- MBWR equations of single fluids (mbwr) ------------------------------------------------
 * Correlation point corrpnts (a CorrMaster row) names the equation: 5201 Bender, 5202 the
 * 32-term MBWR equation, 5203 the carbon-dioxide equation. A coefficient set (gamma, bp, be,
 * op, oe) of the common form P = sum_j bp(j) rho^j + exp(-gamma rho^2) sum_k be(k)
 * rho^(2k+1) belongs to the caller; maxpar is the length of bp and be (the library passes
 * 20). Units K, Pa, kmol/m3, J/kmol, J/(kmol K). Errors are reported, never thrown; a
 * refused call (illegal phase, component or correlation point) writes no result. */

/* Coefficient set of a Bender (mb_bendercoef) or 32-term (mb_jacobcoef) correlation at t:
 * opt 2 first, opt 3 second temperature derivatives of every coefficient, otherwise the
 * coefficients. Errors of the correlation point (type 1) are reported and the set formed. */
void mb_bendercoef(const int* opt, const int* corrpnts, const double* t, double* gamma,
                   double* bp, double* be, int* op, int* oe, const int* maxpar);
void mb_jacobcoef(const int* opt, const int* corrpnts, const double* t, double* gamma,
                  double* bp, double* be, int* op, int* oe, const int* maxpar);
/* Residual Helmholtz energy (J/kmol) of a coefficient set at density d; with a derivative
 * set, its temperature derivative at constant density. */
double mb_frt(const double* d, const double* gamma, const double* bp, const double* be,
              const int* op, const int* oe, const int* maxpar);
/* res(1) = P; opt > 1: res(2) = dP/drho; opt > 2: res(3) = d2P/drho2 at density d. */
void mb_pressure(double* res, const int* opt, const double* d, const double* gamma,
                 const double* bp, const double* be, const int* op, const int* oe,
                 const int* maxpar);
/* Write CorrMaster row point and its constants to the log. */
void mb_paradump(const int* point);
/* Density (kmol/m3) of component cnr at t, p for phase 1 (liquid) or 2 (vapour) with the
 * root-selection mode of the flags record; the coefficient set is the mode-1 set at t. */
double mb_solvembwr(const double* t, const double* p, const int* cnr, const int* phase,
                    const double* gamma, const double* bp, const double* be, const int* op,
                    const int* oe, const int* maxpar, const int* corrpnts);
/* Residual properties of component compno at t, p, phase ph; each writes res(1) the value,
 * res(2) its temperature derivative at constant p (nt > 0) and res(3) its pressure
 * derivative at constant T (np > 0), nothing else:
 *   mb_zfac     Z = p/(R rho T), dZ/dT, dZ/dp
 *   mb_enthalpy H_res, Cp_res, dH_res/dp
 *   mb_entropy  S_res, Cp_res/T, dS_res/dp
 *   mb_gres     G_res, -S_res, R T (Z - 1)/p */
void mb_zfac(const double* t, const double* p, const int* compno, const int* ph, double* res,
             const int* nt, const int* np, const int* corrpnts);
void mb_enthalpy(const double* t, const double* p, const int* compno, const int* ph,
                 double* res, const int* nt, const int* np, const int* corrpnts);
void mb_entropy(const double* t, const double* p, const int* compno, const int* ph,
                double* res, const int* nt, const int* np, const int* corrpnts);
void mb_gres(const double* t, const double* p, const int* compno, const int* ph, double* res,
             const int* nt, const int* np, const int* corrpnts);

/* ---- MBWR method interface, method 20 (mbwr_inter) -----------------------------------------
 * Method 20 serves one fluid: the active component range must hold exactly one component c
 * (low = high), whose correlation point is entry c + 2 of the MethSel column methsel. The
 * entries take the front end's arguments (z, x, y not read) and give residual values; each
 * refusal is error type 1 ("The MBWR equation is only valid for single components", "MBWR
 * equation data not available for this component") and writes nothing. */

/* Z, H_res, S_res, G_res with their temperature and pressure derivatives in res(1..3) (see
 * mb_zfac and its companions); nz > 0 also res(3 + c) = res(1). */
void mi_zfac(const double* t, const double* p, const double* z, const int* ph, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
void mi_enthalpy(const double* t, const double* p, const double* z, const int* ph, double* res,
                 const int* nt, const int* np, const int* nz, const int* methsel);
void mi_entropy(const double* t, const double* p, const double* z, const int* ph, double* res,
                const int* nt, const int* np, const int* nz, const int* methsel);
void mi_gres(const double* t, const double* p, const double* z, const int* ph, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
/* K = phi(liquid)/phi(vapour) of the fluid at res(c), d ln K/dT at nc + c, d ln K/dp at
 * 2 nc + c, ln K in the composition slots (nc the loaded component count). */
void mi_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel);
/* Critical constants of the fluid; vpc = R zpc tpc/ppc (m3/kmol). */
void mi_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel);

/* ---- Carbon-dioxide equation (co2drv, mbwrco2) --------------------------------------------- */
/* The reduced function m(tau, w) of carbon dioxide, tau = Tc/T, w = rho/rhoc (Z = 1 + w dm/dw,
 * m(tau, w) - m(tau, 0) = A_res/(R T)) and its derivatives: dm/dw, d2m/dw2, d3m/dw3 at constant
 * tau; dm/dtau, d2m/dtau2 at constant w; d2m/dw dtau. Coefficient table `b` for
 * 0.89 <= tau <= 1.11, `b1` otherwise; near-critical terms for 0.89 < tau < 1.11 only. All
 * return 0 until mb_co2coeff has loaded the constants. */
double co2_m(const double* tau, const double* w);
double co2_dmdv(const double* tau, const double* w);
double co2_d2mdv2(const double* tau, const double* w);
double co2_d3mdv3(const double* tau, const double* w);
double co2_dmdt(const double* tau, const double* w);
double co2_d2mdt2(const double* tau, const double* w);
double co2_d2mdvdt(const double* tau, const double* w);
/* Store the compiled-in constants into the equation's block without marking it loaded. */
void konstanter(void);
/* Load the 179 constants of the correlation at correlation point corrpnts, once per
 * process (later calls return at once). Error type 1 for a row outside CorrData, a count
 * other than 179 or an equation other than 5203; then nothing is loaded. */
void mb_co2coeff(const int* corrpnts);
/* Ideal-gas polynomials at tau = Tc/T: entropy at 101325 Pa over R, enthalpy over R T,
 * isobaric heat capacity over R (300 K: 25.735, 3.782, 4.476). */
double sid(const double* tau);
double hidref(const double* tau);
double cpid(const double* tau);
/* m (opt 1) or dm/dtau (opt 2) at density d (kmol/m3), temperature t (K) of component cnr;
 * another opt is error type 1 and gives 0. */
double mb_co2frt(const double* d, const double* t, const int* opt, const int* cnr);
/* res(1..3) set to 0, then opt 0: res(1) = dP/dT at constant density (Pa/K); opt >= 1:
 * res(1) = P (Pa); opt >= 2: res(2) = dP/drho (Pa m3/kmol); opt >= 3: res(3) = d2P/drho2
 * (Pa m6/kmol2). */
void mb_co2pressure(double* res, const int* opt, const double* d, const double* t,
                    const int* cnr);
/* Total enthalpy at t (K), p (Pa) and the density dens (kmol/m3) of that state: res(1) in
 * kJ/kmol (offset 26250 kJ/kmol, own ideal-gas part); nt > 0: res(2) = cp, np > 0:
 * res(3) = cv, kJ/(kmol K). */
void mb_co2enthalpy(const double* t, const double* p, const double* dens, const int* nt,
                    const int* np, double* res, const int* cnr);
/* Total entropy at t (K) and dens (kmol/m3): res(1) in kJ/(kmol K), ideal gas at 101325 Pa
 * as reference; p, nt, np unused; res(2), res(3) left. */
void mb_co2entropy(const double* t, const double* p, const double* dens, const int* nt,
                   const int* np, double* res, const int* cnr);

/* ---- Ammonia-water model (schulz) ---------------------------------------------------------- */
/* K-values of water and ammonia (method 21) and the Gibbs energy, entropy, enthalpy and
 * volume of their gas and liquid mixtures. Reduced variables teta = T/100 K, pi = p/1e6 Pa;
 * reduced Gibbs energies and enthalpies in units of R*100 K (J/kmol), entropies in units of R
 * (J/(kmol K)), volumes in units of R*100 K/1e6 Pa (m3/kmol), R = 8314.3 J/(kmol K). Fluid i:
 * 1 water, 2 ammonia. Compositions x, y are read at the positions of water and ammonia only
 * (1 and 2, either order) and used as given; two-value outputs are written by position. */

/* Positions of water and ammonia (1 and 2, either order) and the coefficient set (1 or 2);
 * anything else is error type 1 and changes nothing. */
void initschulz(const int* ih2o, const int* inh3, const int* ipar);
/* Pure liquid i: reduced Gibbs energy, enthalpy, entropy, volume; the enthalpy and entropy at
 * the reference pressure (0) and their pressure parts (d). i other than 1, 2: error type 1,
 * result 0 (likewise for the pure-gas functions). */
double gpfrschulz(const double* teta, const double* pi, const int* i);
double hpfrschulz(const double* teta, const double* pi, const int* i);
double spfrschulz(const double* teta, const double* pi, const int* i);
double vpfrschulz(const double* teta, const double* pi, const int* i);
double hpf0rschulz(const double* teta, const int* i);
double spf0rschulz(const double* teta, const int* i);
double hpfdrschulz(const double* teta, const double* pi, const int* i);
double spfdrschulz(const double* teta, const double* pi, const int* i);
/* Pure gas i: reduced Gibbs energy, enthalpy, entropy, volume; the ideal-gas parts (i) and
 * the pressure parts (d) of the enthalpy and entropy. */
double gpgrschulz(const double* teta, const double* pi, const int* i);
double hpgrschulz(const double* teta, const double* pi, const int* i);
double spgrschulz(const double* teta, const double* pi, const int* i);
double vpgrschulz(const double* teta, const double* pi, const int* i);
double hpgirschulz(const double* teta, const int* i);
double spgirschulz(const double* teta, const double* pi, const int* i);
double hpgdrschulz(const double* teta, const double* pi, const int* i);
double spgdrschulz(const double* teta, const double* pi, const int* i);
/* Liquid: reduced excess Gibbs energy, entropy, enthalpy, volume; partial molar excess
 * enthalpies (dhdx, 2 reals); ideal mixing entropy (a fraction below 1e-30 adds nothing). */
double gmerschulz(const double* teta, const double* pi, const double* x);
double smerschulz(const double* teta, const double* pi, const double* x);
double hmerschulz(const double* teta, const double* pi, const double* x);
double vmerschulz(const double* teta, const double* pi, const double* x);
void dhmerdxschulz(double* dhdx, const double* teta, const double* pi, const double* x);
double smirschulz(const double* x);
/* Activity coefficients of water and ammonia in the liquid (gamma, 2 reals). */
void gammaschulz(double* gamma, const double* teta, const double* pi, const double* x);
/* K-values of water and ammonia (k, 2 reals) at t (K), p (Pa) for the liquid x; y is not
 * read. Error type 1 for t <= 0 or p <= 0 (k not written). */
void kvalueschulz(double* k, const double* t, const double* p, const double* x,
                  const double* y);
/* Method-21 K-values into the component-result array (nc = 2): res(1..2) K, with nt > 0
 * d ln K/dT at res(3..4), with np > 0 d ln K/dp at res(5..6) (central differences, +-0.001 K
 * and +-p/10000); nx, ny, y, methsel not used. Error type 1, res untouched, when the loaded
 * mixture is not H2O and NH3 at the model's positions, or t <= 0, or p <= 0. */
void sz_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel);
/* Gas mixture (y) and liquid mixture (x) at t (K), p (Pa), on the model's own reference
 * states: molar Gibbs energy J/kmol, entropy J/(kmol K), enthalpy J/kmol, volume m3/kmol,
 * partial molar enthalpies J/kmol (dhdx, 2 reals; of the gas independent of y). Error type 1
 * for t <= 0 or p <= 0: result 0, dhdx not written. */
double gmgschulz(const double* t, const double* p, const double* y);
double smgschulz(const double* t, const double* p, const double* y);
double hmgschulz(const double* t, const double* p, const double* y);
void dhmgdxschulz(double* dhdx, const double* t, const double* p, const double* y);
double gmfschulz(const double* t, const double* p, const double* x);
double smfschulz(const double* t, const double* p, const double* x);
double hmfschulz(const double* t, const double* p, const double* x);
void dhmfdxschulz(double* dhdx, const double* t, const double* p, const double* x);
double vmgschulz(const double* t, const double* p, const double* y);
double vmfschulz(const double* t, const double* p, const double* x);

/* ---- Corresponding states with shape factors, method 10 (csp) ----------------------------- */
/* The mixture is mapped onto the reference component ms_refcomp at T0 = T/f, P0 = P h/f, with
 * the energy and size factors f, h of a one-fluid mixing of shape-factor scaled critical
 * constants; the reference is evaluated with its MBWR-family equation. The conformal state
 * of the latest volume evaluation stays in the model's blocks (qx_basic, qx_fh,
 * qx_reduseed, then qx_dshape, qx_sum); cs_dshfas, cs_dshfam, cs_vdwsum and cs_dhfdt read
 * it and must follow a cs_vol at the same state. Errors: type 1 for a reference component
 * that is not loaded, an active range outside the mixture, a component with Zc = 0, no
 * positive mole fraction, an illegal phase, no MixMaster row; type 3 for non-positive
 * factors; type 4 for an unconverged iteration; type 13 for what the model does not give. */

/* Shape factors of a component (or pair) at reduced temperature trn and volume vrn, acentric
 * factor wn and critical compressibility zcn, against the reference's wref and zcref. */
double theta(const double* trn, const double* vrn, const double* wn, const double* wref);
double phi(const double* trn, const double* vrn, const double* wn, const double* wref,
           const double* zcn, const double* zcref);
/* Molar volume v (m3/kmol) of the mixture z at t, p, phase 1 or 2; methsel(1) the MixMaster
 * row of the interaction factors (kind 1 energy, kind 2 size), the reference correlation
 * entry 2 of MethSel column phase+5. Fixed-point iteration of at most 15 passes. */
void cs_vol(double* v, const double* t, const double* p, const double* z, const int* phase,
            const int* methsel);
/* One-fluid mixing of the component factors faa0, haa0 (75 each): adds into fz0 and hz0
 * (set them to 0 first) and ends with fz0 = f, hz0 = h. */
void cs_vol_mix(const double* z, const double* faa0, const double* haa0, const int* methsel);
/* Shape-factor derivatives of the components (cs_dshfas) and of the self-consistent pairs
 * (cs_dshfam), the mixing sums (cs_vdwsum), and dh/dT, df/dT in 1/K (cs_dhfdt). */
void cs_dshfas(void);
void cs_dshfam(void);
void cs_vdwsum(const double* z);
void cs_dhfdt(const double* z, const double* t, double* dhdt, double* dfdt);
/* Entries that have nothing to do. */
void cs_init(void);
void cs_mix(const double* t, const double* p, const double* z);
/* Compressibility factor (res(1)) and residual enthalpy J/kmol (res(1)) of a phase; nt > 0
 * adds the derivative at constant p in res(2) (dZ/dT, Cp_res), np > 0 the derivative at
 * constant T in res(3), both central differences of the mixture value; nz > 0 is refused
 * (type 13). cs_zfac takes MethSel column phase+5, cs_enthalpy column phase+1. */
void cs_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
void cs_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* methsel);
/* No model in this method: a line on standard output, error type 13, no output written. */
void cs_entropy(const double* t, const double* p, const double* z, const int* ph, double* res,
                const int* nt, const int* np, const int* nz, const int* methsel);
void cs_gres(const double* t, const double* p, const double* z, const int* ph, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
void cs_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel);
void cs_pseudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel);

/* ---- SPUNG, methods 13-18 (spung) ---------------------------------------------------------- */
/* The extended corresponding-states model: the mixture of amounts x (75 reals, kmol; mole
 * fractions give n = 1) is mapped onto the reference fluid ms_refcomp through the size
 * factor h_n = b_n/b0 and the energy factor f_n of the code's cubic equation (13, 16 SRK;
 * 14, 17 the SRK variant; 15, 18 Peng-Robinson), T0 = T n/f_n, P0 = P h_n/f_n, V0 = V/h_n;
 * the reference is evaluated by its MBWR-family equation (codes 13-15, correlation point in
 * entry 2 of MethSel column phase+5) or by the cubic (16-18). The code is the method number
 * of the MixMaster row in entry 1 of methsel. The working state stays in the blocks
 * qx_spungext and qx_spungderiv (src/corrstates/spungext_inc.h, spungderiv_inc.h) for the
 * next SPUNG call of the same state. */

/* No effect; the evaluations call it first. */
void sp_init(void);
/* sp_ntot := the sum of the amounts x over the active range. */
void sp_nsum(const double* x);
/* Covolumes b0, b_i and b_n (m3) of the code at amounts x; t, p for the trace only. */
void sp_bmix(const double* t, const double* p, const double* x, const int* methsel);
/* Attraction a_n (Pa m6) at t with its temperature and amount derivatives; ac0, m0. */
void sp_amix(const double* t, const double* p, const double* x, const int* methsel);
/* Size factor h_n = b_n/b0, and energy factor f_n (after h_n and sp_ntot); phase unused. */
void sp_hn_calc(const double* t, const double* p, const double* x, const int* phase,
                const int* methsel);
void sp_fn_calc(const double* t, const double* p, const double* x, const int* phase,
                const int* methsel);
/* Compressibility factor of the phase at t, p (result-array layout; derivatives at constant
 * amounts, res(3+i) = dZ/dn_i); leaves the state and its derivative block. */
void sp_zfac(const double* t, const double* p, const double* x, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
/* Every first and second derivative of F(T, V, n) = n f0(T0, V0) and the pressure
 * derivatives for the state of the latest sp_zfac (p its pressure; x not read). */
void sp_deriv(const double* t, const double* p, const double* x, const int* phase,
              const int* methsel);
/* Pressure p (out, Pa) at t and volume v (m3 for the amounts x); res(1..3) the reference's
 * Z0 at (T0, P0) with its derivatives for codes 13-15 (16-18 set nt, np, nz to 0). */
void sp_pressure(const double* v, const double* t, const double* x, double* p,
                 const int* phase, double* res, int* nt, int* np, int* nz,
                 const int* methsel);
/* Residual enthalpy (J), entropy (J/K) and Gibbs energy (J) of the phase with their
 * derivatives (res(2) Cp^r, Cp^r/T, -S^r; res(3) the pressure derivatives; res(3+i) the
 * partial molar residual quantities), each from a fresh sp_zfac and sp_deriv. */
void sp_enthalpy(const double* t, const double* p, const double* x, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* methsel);
void sp_entropy(const double* t, const double* p, const double* x, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* methsel);
void sp_gres(const double* t, const double* p, const double* x, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
/* Fugacity coefficients (component-result array, (nc+3) nc) of the state of the latest
 * sp_zfac, whose Z is zfac; ln phi capped at 30 in the values. A state of another loaded
 * mixture or active range is no state (error type 12). */
void sp_fug(const double* t, const double* p, const double* zfac, double* res, const int* nt,
            const int* np, const int* nz);
/* K-values phi_i(x, liquid)/phi_i(y, vapour) with the blocks nt, np, nx, ny. */
void sp_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* methsel);
/* Pseudo-critical temperature K, pressure Pa, acentric factor, Z and volume m3/kmol of x by
 * the code's cubic (Kay's rule start, at most 20 second-order steps). */
void sp_pseudo(const double* x, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc, const int* methsel);
/* Transport entries, called by no routine of the library: sp_dynvisc has no effect;
 * sp_thermcond gives the thermal conductivity (W/(m K), res one real) of the mole fractions
 * z at t (K) and molar density d (kmol/m3) in the TRAPP form with the shape factors of the
 * latest SPUNG evaluation and the component factors of the latest TRAPP evaluation around
 * tr_refcomp, whose equation-4106 correlation is the point methsel(2) (its translational
 * and density parts; the internal energy enters through the components' Eucken terms).
 * Shape factors of another loaded mixture or active range are none (error type 12).
 * Clears the error count. */
void sp_dynvisc(const double* t, const double* p, const double* d, const double* z,
                const int* phase, double* res, const int* methsel);
void sp_thermcond(const double* t, const double* p, const double* d, const double* z,
                  const int* phase, double* res, const int* methsel);


/* ---- TRAPP, method 11 (trapp) -------------------------------------------------------------- */
/* Corresponding states around one reference component, tr_refcomp (methane, selected by
 * qx_inittrapp), with energy and size shape factors; the working state of the latest
 * compressibility evaluation stays in the block qx_trapp for tr_dfxhx and the transport
 * routines, which must follow it at the same temperature and composition. z: 75 mole
 * fractions, used as given over the active range; methsel: a MethSel column from entry 1. */

/* Compressibility factor res(1) of the mixture at t (K), p (Pa), phase 1 liquid or 2
 * vapour (the reference fluid's root), by a fixed point of at most 20 passes with one MBWR
 * density solve of the reference (correlation point methsel(2)) per pass; no derivatives
 * (each switch other than 0 is reported, Z still returned). Errors type 1: no reference
 * correlation, reference outside the mixture, a component with Zc = 0, no mole fraction
 * above 1e-10 (res(1) = 0 for these), no convergence in 20 passes (Z of pass 20). */
void tr_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel);
/* (df_x/dT) and (dh_x/dT) at constant density and composition into tr_dfxdt, tr_dhxdt from
 * the state of the latest tr_zfac. Errors: type 1 as tr_zfac's refusals, type 11 a singular
 * system (both 0). */
void tr_dfxhx(const double* t, const double* z);
/* Equivalent molar masses (kg/kmol) of the mixture for viscosity (tr_mxdv) and thermal
 * conductivity (tr_mxtc) from the pair factors of the latest tr_zfac. Error type 1: no
 * positive mole fraction (0). */
void tr_mixdv(const double* z);
void tr_mixtc(const double* z);
/* Viscosity (Pa s) and thermal conductivity (W/(m K)) of the mixture at t (K) and molar
 * density d (kmol/m3) into res (one real), from methane's correlations 4005 and 4105
 * (correlation point methsel(2) of the viscosity or conductivity column) at the
 * corresponding state of the latest tr_zfac and tr_dfxhx; the conductivity adds the
 * internal-energy part of the components. Both clear the error count. Errors type 1 (res =
 * 0): no reference correlation ("Correlation data not available for this component"),
 * reference outside the mixture, a component with Zc = 0, no positive mole fraction. */
void tr_dynvisc(const double* t, const double* p, const double* d, const double* z,
                const int* phase, double* res, const int* methsel);
void tr_thermcond(const double* t, const double* p, const double* d, const double* z,
                  const int* phase, double* res, const int* methsel);

/* The Chung and Baroncini methods (sources dynvisc and thermcond), for callers outside the
 * library: transport properties from critical data, the acentric factor, the ideal-gas
 * heat capacity and a dipole moment dipm (debye). The two-component routines take the
 * components at positions 1 and 2 (x, z: 75 reals). p is not used. Errors type 1 (result
 * 0): a position outside the mixture, a component with Zc = 0, illegal mole fractions, a
 * negative density; type 3 a conductivity that is not finite (at rho Vc/6 = 1) or not
 * positive (a large reduced dipole moment at liquid densities). */
/* Low-pressure gas viscosity, Pa s, of component i and of the mixture. */
double dvgas_lp_chung(const double* t, const double* p, const int* i, const double* dipm);
double dvgas_mix_chung(const double* t, const double* p, const double* x, const double* dipm);
/* Conductivity, W/(m K), of component i at molar density rho (kmol/m3) and of the mixture at
 * mass density rho (kg/m3); rho comes back in mol/cm3. tc_gas_chung writes its working values
 * to standard output. */
void tc_gas_chung(const double* t, const double* p, const int* i, double* rho,
                  const double* dipm, double* lambda);
void tc_mix_chung(const double* t, const double* p, const double* z, double* rho,
                  const double* dipm, double* lambda);
/* Liquid mixture conductivity by the Baroncini rule over the Chung conductivities lam1, lam2
 * of the pure liquids at molar densities rho(1), rho(2) (kmol/m3, come back in mol/cm3);
 * 0 with three lines on standard output at or above either critical temperature. */
void tc_baroncini(const double* t, const double* p, const double* z, double* rho,
                  const double* dipm, double* lambda, double* lam1, double* lam2);

/* ---- Viscosity correlations by equation number (dynvisc) ----------------------------------
 * Dynamic viscosity (Pa s) of one pure component from its correlation, addressed by its
 * correlation point (CorrMaster row) corrpnts; t in K, p in Pa, d molar density in kmol/m3,
 * comp the component's position. Each failed check of a correlation (first place, number of
 * constants, equation number, temperature range) is error type 1 and the value is computed
 * on; a point that is not a loaded row, or constants outside the correlation table, give 0.
 * The three-part equations fill dvres (3 reals): dilute gas, first-density and dense part. */

/* Method 20 for property numbers 8 and 9: res(1) := viscosity of the one active component
 * by its correlation in entry low+2 of methsel (the MethSel column, 77 entries). Type 1 for
 * several active components or no correlation, type 10 for equations 4004, 4007-4009; 0. */
void dv_dynvisc(const double* t, const double* p, const double* d, double* res,
                const int* methsel);
/* 4001 polynomial, 4002 inverse polynomial, 4003 exponential in the temperature. */
double dv_eq4001(const double* t, const int* corrpnts);
double dv_eq4002(const double* t, const int* corrpnts);
double dv_eq4003(const double* t, const int* corrpnts);
/* 4005 methane reference viscosity (TRAPP's reference), three parts. */
double dv_eq4005(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* dvres);
/* 4006 three parts with a kinetic-theory dilute gas (propane). */
double dv_eq4006(const double* t, const double* p, const double* d, const int* comp,
                 const int* corrpnts, double* dvres);
/* 4010 dense-fluid excess over the dilute gas from the critical constants; 4011 the
 * component's 4001 dilute gas plus 4010. Type 1 for a component without Zc (4010: 0). */
double dv_eq4010(const double* t, const double* d, const int* comp, const int* corrpnts);
double dv_eq4011(const double* t, const double* d, const int* comp, const int* corrpnts);
/* The CorrMaster row corrpnts and its constants, to the log. */
void dv_paradump(const int* corrpnts);

/* ---- Thermal-conductivity correlations by equation number (thermcond) ---------------------
 * Thermal conductivity (W/(m K)) of one pure component; arguments, checks and errors as the
 * viscosity correlations above; tcres (3 reals): dilute gas, density part, dense excess. */

/* Method 20 for property numbers 10 and 11: res(1) := conductivity of the one active
 * component (p not used). Type 1 as dv_dynvisc; type 10 for 4102-4104, 4107-4109; 0. */
void tc_thermcond(const double* t, const double* p, const double* d, double* res,
                  const int* methsel);
/* 4101 polynomial in the temperature. */
double tc_eq4101(const double* t, const int* corrpnts);
/* 4105 methane reference conductivity (TRAPP's reference), three parts. */
double tc_eq4105(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* tcres);
/* 4106 modified-Eucken dilute gas over the component's 4006 dilute viscosity plus a
 * density series (propane); tcres(3) = 0. */
double tc_eq4106(const double* t, const double* d, const int* comp, const int* corrpnts,
                 double* tcres);
/* 4110 dense-fluid excess from the critical constants (t not used); 4111 the component's
 * 4101 dilute gas plus 4110. */
double tc_eq4110(const double* t, const double* d, const int* comp, const int* corrpnts);
double tc_eq4111(const double* t, const double* d, const int* comp, const int* corrpnts);

/* ---- Surface tension, method 12 (surftens) -------------------------------------------------
 * Surface tension (N/m) of a liquid of composition z (75 mole fractions, used as given over
 * the active range) at t (K), by a corresponding-states rule of the Brock-Bird type with
 * Miller's Q. At or above the pseudo-critical temperature: error type 1 with the parameters
 * (t, Tcm), and 0. */

/* Mole-fraction averages of Tc and Pc (method 12). */
double st_surfcsp(const double* t, const double* z);
/* Volume-fraction average of Tc and a corrected pseudo-critical pressure; a component of
 * non-zero mole fraction without a critical compressibility factor is error type 1 (0). */
double st_surfcsp_tcp(const double* t, const double* z);

/* ---- Start-up, binary constants and reference state (qxlibinit) ---------------------------- */

/* Start-up: load uid (reinit 0, with print and stop level 0), active range 1..ncomp, z
 * normalised in place, SRK for property numbers 1-7, then the preset of `method` (1, 2, 5
 * cubic; 10 corresponding states around mbwrref with correlation mbwreq/mbwrset; 11 TRAPP
 * when "C1" is present; 13-18 SPUNG with the reference fluid mbwrref; 22, 23 Huron-Vidal; 24
 * Lee-Kesler), then reference state code 3. A preset that could not be applied stays
 * reported after the call. */
void qxlib_init(const char* uid, int uid_len, const int* ncomp, double* z, const int* method,
                const int* mbwreq, const int* mbwrset, const char* mbwrref, int mbwrref_len,
                const int* reinit);
/* iclose 1 at a print level above 0: close the log and the error file. */
void qxlib_exit(const int* iclose);
/* Binary constants of the method selected for property number 1: set to 0, or multiplied. */
void qxlib_reset_kij(void);
void qxlib_modify_kij(const double* multiplier);

/* ---- Transport and surface-tension properties (single) ------------------------------------- */
/* Viscosity Pa s, thermal conductivity W/(m K) of a phase, surface tension N/m. */
double qx_dynvisc(const double* t, const double* p, const double* z, const int* phase);
double qx_thermcond(const double* t, const double* p, const double* z, const int* phase);
double qx_surftens(const double* t, const double* p, const double* z, const int* phase);

/* ---- Lee-Kesler (leekessler) ---------------------------------------------------------------
 * The Lee-Kesler method (method 24): a generalised BWR-type equation for a simple fluid
 * (acentric factor 0) and a heavy reference fluid (n-octane, 0.3978), blended linearly in
 * the mixture's acentric factor at its pseudo-critical point. Gas constant 8314.41
 * J/(kmol K). At most 20 components; composition derivatives are not provided (a request
 * is reported as error type 1 and the value is still computed). Logical arguments (ref:
 * the reference fluid instead of the simple fluid; liquid: the liquid root) are integers,
 * 0 false.
 *
 * One fluid in reduced variables Tr = T/Tc, Pr = P/Pc, Vr = Pc V/(R Tc) (Z = Pr Vr/Tr). */
/* Z(Tr, Vr); Pr = Tr Z/Vr; the residual Tr Z(Tr, Vr) - Pr Vr of the volume equation. */
double z0(const double* tr, const double* vr, const int* ref);
double pr_trvr(const double* tr, const double* vr, const int* ref);
double fsolv(const double* vr, const double* tr, const double* pr, const int* ref);
/* Start value of Vr for the phase, with the bracket [vrmin, vrmax] (out). */
double vrinit(const double* pr, const double* trinp, const int* ref, const int* liquid,
              double* vrmin, double* vrmax);
/* Vr solving the volume equation from vr1 inside [vrmin, vrmax] (all three in/out); ok
 * (out) 1 on success; a failure is error type 1 ("VrCalc") and gives 0. */
double vrcalc(double* vr1, double* vrmin, double* vrmax, const double* pr, const double* tr,
              const int* ref, const int* liquid, int* ok);
/* Compressibility factor of the phase in root-selection mode gunderlk (1 and 2 alike; 3 is
 * refused with error type 1, ok unchanged, Z = 0). */
double zcalc3(const double* pr, const double* tr, const int* ref, const int* liquid, int* ok,
              const int* gunderlk);
/* Departure functions: (H_ig - H)/(R Tc) at (Tr, Z, Vr) with (U_ig - U)/(R Tc) in urelz (out);
 * (H - H_ig)/(R Tc) at Z = z0(Tr, Vr); -S_res/R at (Tr, Z, Vr); S_res/R at Z = z0(Tr, Vr);
 * ln phi. S_res is the entropy less that of the ideal gas at the same T and p. */
double entrelz(const double* tr, const double* z, const double* vr, const int* ref,
               double* urelz);
double entrel_trvr(const double* tr, const double* vr, const int* ref);
double entrrelz(const double* tr, const double* z, const double* vr, const int* ref);
double entrrel_trvr(const double* tr, const double* vr, const int* ref);
double lnphi_trvr(const double* tr, const double* vr, const int* ref);
/* (dVr/dTr) at constant Pr and (dVr/dPr) at constant Tr, by central differences. */
double fdvrdtr_p(const double* tr, const double* vr, const int* ref);
double fdvrdpr_t(const double* tr, const double* vr, const int* ref);
/* One reference fluid at (t, p) for the critical point (pcr, tcr): res[0..2] = Z, residual
 * enthalpy J/kmol or residual entropy J/(kmol K), with d/dT at constant p (nt > 0) and d/dp
 * at constant T (np > 0), else 0; ph 1 liquid, other vapour; the root-selection mode of
 * the latest mixture call. z, vcr, zcr are not used. After a failed root res = 0. */
void lk_zfac2(const double* t, const double* p, const double* z, const int* ph, double* res,
              const int* nt, const int* np, const int* nz, const double* pcr, const double* tcr,
              const double* vcr, const double* zcr, const int* ref);
void lk_enthalpy2(const double* t, const double* p, const double* z, const int* ph,
                  double* res, const int* nt, const int* np, const int* nz, const double* pcr,
                  const double* tcr, const double* vcr, const double* zcr, const int* ref);
void lk_entropy2(const double* t, const double* p, const double* z, const int* ph,
                 double* res, const int* nt, const int* np, const int* nz, const double* pcr,
                 const double* tcr, const double* vcr, const double* zcr, const int* ref);
/* res[0..2] = ln phi, (H - H_ig)/(R Tc), Z of one reference fluid in mode gunderi. */
void lk_fugacity2(const double* t, const double* p, const double* z, const int* ph,
                  double* res, const double* pcr, const double* tcr, const double* vcr,
                  const double* zcr, const int* ref, const int* gunderi);
/* Pseudo-critical constants of y from the model of property number 1 (qx_pseudo). */
void getcritkonst2(const double* y, double* pcr, double* tcr, double* vcr, double* zcr,
                   double* acfmix);
/* Result entries the mixture routines blend: 1, 2 or 3 (nz non-zero is reported). */
int nres(const int* nt, const int* np, const int* nz);
/* Reduced vapour pressure; ln pvap(1/trinv) - ln pr; reduced saturation temperature at pr
 * (at most 100 steps, error type 4). A reduced vapour pressure that is not finite (far
 * above Tr = 1, or Tr <= 0) is error type 3 and 0. */
double pvap(const double* tr, const double* omega);
double psolve(const double* trinv, const double* pr, const double* omega);
double trvap(const double* pr, const double* omega);

/* Set-up for the loaded mixture (run when method 24 is selected): check flag 0, binary
 * factors k_ij of the chosen kind, pair critical volumes and temperatures. More than 20
 * components, or a component without critical volume (Zc 0), is error type 1 and leaves
 * the model unusable: every entry below then reports error type 1 and leaves its outputs. */
void lk_init(void);
/* Kind (md_set) of the MixData constants the next set-up takes as k_ij; a kind the
 * databank row does not hold is error type 1 "BinSet not available, unchanged". */
void lk_setbinset(const int* binset);
/* Pseudo-critical temperature K, pressure Pa, acentric factor, compressibility and volume
 * m3/kmol of z by the Lee-Kesler mixing rules. */
void lk_pseudo(const double* z, double* tcr, double* pcr, double* acfmix, double* zcr,
               double* vcr);
/* Mixture entries: res[0] the value (Z, residual enthalpy J/kmol, residual entropy
 * J/(kmol K), residual Gibbs energy J/kmol), res[1] d/dT at constant p, res[2] d/dp at
 * constant T as the switches ask; phase 1 liquid, other vapour; gunderi the root-selection
 * mode (1 and 2 alike, 3 refused). A failed root gives zeros after its report. These and
 * lk_fugacity set the extremal flag `extrm` of the phase in the flags record: 1 when the
 * phase has no root of its own at (t, p) and a stand-in was taken, else 0. */
void lk_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* gunderi);
void lk_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* gunderi);
void lk_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* gunderi);
void lk_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* gunderi);
/* Fugacity coefficients of the active components (component-result layout, nc = gd_nc);
 * derivative requests are reported and their entries set to 0. */
void lk_fugacity(const double* t, const double* p, const double* z, const int* ph, double* res,
                 const int* nt, const int* np, const int* nz, const int* gunderi);
/* K-values phi_i(x, liquid)/phi_i(y, vapour) with d ln K/dT at nc+i and d ln K/dp at 2nc+i
 * (forward differences); composition derivatives are reported and not written. */
void lk_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* gunderi);

/* ---- Python wrappers (pyqxlib_wrap) -------------------------------------------------------
 * The routines behind the Python module pyqxlib, one per module function: nc (the entries
 * of every composition array the caller passes) first, then the arguments of the Python
 * call form. Each starts a new error count (read it with qx_errstat afterwards) and hands
 * the library 75-entry working copies of the compositions, so no call reads or writes more
 * than nc entries of a caller's array, whatever the loaded component count. */

/* Load the components of comptxt with Peng-Robinson, TRAPP (methane reference) and the
 * surface-tension method; z (in/out, nc entries) comes back normalised. Errors of the load
 * are kept in the count in front of those of the TRAPP selection. */
void pyqxlib_init(const int* nc, const char* comptxt, int comptxt_len, double* z);
/* Molar mass of z, kg/kmol. */
void pyqx_molew(const int* nc, const double* z, double* mw);
/* Single-phase values at t (K), p (Pa), z, iphase (1 liquid, 2 vapour): entropy
 * J/(kmol K), enthalpy J/kmol, density kmol/m3, viscosity Pa s, thermal conductivity
 * W/(m K), surface tension N/m, isobaric heat capacity J/(kmol K). */
void pyqx_entropy(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* s);
void pyqx_enthalpy(const int* nc, const double* t, const double* p, const double* z,
                   const int* iphase, double* h);
void pyqx_density(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* d);
void pyqx_dynvisc(const int* nc, const double* t, const double* p, const double* z,
                  const int* iphase, double* dv);
void pyqx_thermcond(const int* nc, const double* t, const double* p, const double* z,
                    const int* iphase, double* tc);
void pyqx_surftens(const int* nc, const double* t, const double* p, const double* z,
                   const int* iphase, double* st);
void pyqx_cp(const int* nc, const double* t, const double* p, const double* z,
             const int* iphase, double* cp);
/* Bubble (w = 0) or dew (w = 1) temperature t (in/out, K) at p of the feed z; x, y
 * (in/out) receive the phase compositions the solver leaves. */
void pyqx_budet(const int* nc, double* t, const double* p, double* x, double* y,
                const double* z, const double* w);
/* Flash at t and p: liquid x, vapour y (out), vapour fraction w, phase result iphase (0 two
 * phases, 1 liquid only, 2 vapour only). */
void pyqx_tpflash(const int* nc, const double* t, const double* p, double* x, double* y,
                  const double* z, double* w, int* iphase);
/* Flash at p and molar enthalpy hspec (J/kmol) or entropy sspec (J/(kmol K)), started from
 * 200 K: temperature t (out) and the results of pyqx_tpflash. */
void pyqx_hpflash(const int* nc, const double* hspec, const double* p, double* t, double* x,
                  double* y, const double* z, double* w, int* iphase);
void pyqx_spflash(const int* nc, const double* sspec, const double* p, double* t, double* x,
                  double* y, const double* z, double* w, int* iphase);

#ifdef __cplusplus
}
#endif

#endif /* QXLIB_H */
