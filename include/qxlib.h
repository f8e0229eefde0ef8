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

#ifdef __cplusplus
}
#endif

#endif /* QXLIB_H */
