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

/* ---- Method and correlation selection (select) -------------------------------------------- */

/* Select MixMaster row of method meth, set set, for property number prop (1..14). status: 0
 * found, 2 a row matched but for the set, 1 none matched. */
void qx_mixsel(const int* meth, const int* set, const int* prop, int* status);

/* ---- Draws (draw) ------------------------------------------------------------------------- */
void dt_init(void);

/* ---- Cubic equations of state (cubic) ----------------------------------------------------- */
void cb_init(int* hscode);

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

/* ---- Ammonia-water model (schulz) ---------------------------------------------------------- */
/* Positions of water and ammonia in the mixture and the coefficient set (1 or 2). */
void initschulz(const int* ih2o, const int* inh3, const int* ipar);

#ifdef __cplusplus
}
#endif

#endif /* QXLIB_H */
