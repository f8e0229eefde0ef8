// pyqxlibmodule.cpp - the Python 3 extension module pyqxlib: thirteen functions on the one
// mixture the library holds, each converting its arguments, calling the library's wrapper
// routine of the same name (pyqxlib_wrap.cpp) and converting the results back.
//
// Argument rules:
//  - scalars: whatever float() (int() for iphase and nc) accepts, numeric strings
//    included; otherwise a complex number gives its real part and a sequence other than a
//    string its first element, by the same rule; the message names the argument;
//  - comptxt: text (other objects through str()); trailing NUL characters become blanks;
//  - arrays: the first array (z, for pyqx_budet x) fixes the default of nc and must hold at
//    least nc entries; every further array exactly nc. A contiguous one-dimensional array
//    of doubles is handed over as it is, so what the library writes into it (z of
//    pyqxlib_init, x and y of pyqx_budet) reaches the caller; any other form goes through
//    a temporary copy.
//  - the library reads every component it has loaded: a composition is handed to the
//    wrapper routine with its whole length (not nc), which reads as many entries as the
//    mixture has and never more than the array holds. The flashes' x and y are arrays of
//    nc entries, filled from working arrays of the length of z.
// A call that leaves a library error (qx_errstat() not 0) still returns its values, with a
// RuntimeWarning carrying the library's error text. The library never ends the
// interpreter: the module sets its stop level to 0 on import. Every function but
// pyqxlib_init raises pyqxlib.error while no mixture is loaded.
//
// The module keeps no state: the mixture lives in the library. The interpreter lock stays
// held during each call, which is what keeps the library (one mixture, one thread) safe.
//
// Routines (file order): ordinal, Arg, fail, to_double, to_long, to_int, to_text, Array,
// resolve_nc, entries, to_array_of, warn_library_error, then one function per module
// function (FlashOut before the flashes), the documentation strings and the method table,
// PyInit_pyqxlib.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "frame/gendat_inc.h"
#include "qxlib.h"

namespace {

PyObject* module_error = nullptr;  // "pyqxlib.error"; deliberately no module attribute

constexpr int TEXT_LEN = 60;  // the library's error text

std::string ordinal(int k) {
    const char* suffix = "th";
    if (k % 100 < 11 || k % 100 > 13) {
        if (k % 10 == 1) suffix = "st";
        else if (k % 10 == 2) suffix = "nd";
        else if (k % 10 == 3) suffix = "rd";
    }
    return std::to_string(k) + suffix;
}

// One argument of a call form: function, place among the positional arguments (or among
// the keywords), name.
struct Arg {
    const char* fn;
    int place;
    const char* name;
    bool keyword = false;

    std::string where() const {
        return std::string("pyqxlib.") + fn + "() " + ordinal(place) +
               (keyword ? " keyword (" : " argument (") + name + ")";
    }
};

// A failed conversion: the exception the conversion raised (the module's error when it
// raised none), with the module's message.
bool fail(const Arg& a, const char* kind) {
    PyObject* type = PyErr_Occurred();
    if (type == nullptr) type = module_error;
    Py_INCREF(type);
    PyErr_Clear();
    const std::string msg = a.where() + " can't be converted to " + kind;
    PyErr_SetString(type, msg.c_str());
    Py_DECREF(type);
    return false;
}

bool is_text(PyObject* o) { return PyUnicode_Check(o) || PyBytes_Check(o); }

// The fallback of the scalar rule: the real part of a complex number, or the first element
// of a sequence other than text; nullptr (with the conversion's exception left set) when
// neither applies.
PyObject* fallback(PyObject* o) {
    if (PyComplex_Check(o)) return PyFloat_FromDouble(PyComplex_RealAsDouble(o));
    if (!is_text(o) && PySequence_Check(o)) return PySequence_GetItem(o, 0);
    return nullptr;
}

// Scalar rule for reals. Returns false with an exception set (not yet the module's
// message). A sequence that holds itself ends in RecursionError.
bool double_rule(PyObject* o, double* v) {
    if (PyFloat_Check(o)) {
        *v = PyFloat_AsDouble(o);
        return true;
    }
    if (PyObject* f = PyNumber_Float(o)) {
        *v = PyFloat_AsDouble(f);
        Py_DECREF(f);
        return true;
    }
    PyObject* inner = fallback(o);
    if (inner == nullptr) return false;
    PyErr_Clear();
    bool ok = false;
    if (Py_EnterRecursiveCall(" in converting an argument of pyqxlib") == 0) {
        ok = double_rule(inner, v);
        Py_LeaveRecursiveCall();
    }
    Py_DECREF(inner);
    return ok;
}

// Scalar rule for integers (int() of the value), within the range of a C int.
bool long_rule(PyObject* o, long* v) {
    PyObject* l = PyLong_Check(o) ? (Py_INCREF(o), o) : PyNumber_Long(o);
    if (l != nullptr) {
        *v = PyLong_AsLong(l);
        Py_DECREF(l);
        if (*v == -1 && PyErr_Occurred()) return false;
        if (*v < INT_MIN || *v > INT_MAX) {
            PyErr_SetString(PyExc_OverflowError, "value outside the range of a C int");
            return false;
        }
        return true;
    }
    PyObject* inner = fallback(o);
    if (inner == nullptr) return false;
    PyErr_Clear();
    bool ok = false;
    if (Py_EnterRecursiveCall(" in converting an argument of pyqxlib") == 0) {
        ok = long_rule(inner, v);
        Py_LeaveRecursiveCall();
    }
    Py_DECREF(inner);
    return ok;
}

bool to_double(PyObject* o, const Arg& a, double* v) {
    return double_rule(o, v) || fail(a, "double");
}

bool to_int(PyObject* o, const Arg& a, int* v) {
    long l = 0;
    if (!long_rule(o, &l)) return fail(a, "long");
    *v = static_cast<int>(l);
    return true;
}

// comptxt: the text of the object (str() for anything but str and bytes), trailing NUL
// characters turned into blanks.
bool to_text(PyObject* o, const Arg& a, std::string* s) {
    if (PyBytes_Check(o)) {
        s->assign(PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o)));
    } else {
        PyObject* str = PyUnicode_Check(o) ? (Py_INCREF(o), o) : PyObject_Str(o);
        if (str == nullptr) return fail(a, "string");
        Py_ssize_t n = 0;
        const char* u = PyUnicode_AsUTF8AndSize(str, &n);
        if (u == nullptr) {
            Py_DECREF(str);
            return fail(a, "string");
        }
        s->assign(u, static_cast<std::size_t>(n));
        Py_DECREF(str);
    }
    for (std::size_t k = s->size(); k > 0 && (*s)[k - 1] == '\0'; --k) (*s)[k - 1] = ' ';
    if (s->size() > INT_MAX) {
        PyErr_SetString(PyExc_OverflowError, "text too long");
        return fail(a, "string");
    }
    return true;
}

// An array argument as a one-dimensional block of doubles, owning one reference.
class Array {
public:
    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    ~Array() { Py_XDECREF(a_); }

    // The caller's own array when it is a contiguous, aligned, native one-dimensional
    // array of doubles (writeable too when the library writes into it); otherwise a new
    // copy. The exception of a failed conversion stays as NumPy raised it.
    bool take(PyObject* o, bool written) {
        if (PyArray_Check(o)) {
            auto* arr = reinterpret_cast<PyArrayObject*>(o);
            if (PyArray_NDIM(arr) == 1 && PyArray_TYPE(arr) == NPY_DOUBLE &&
                PyArray_IS_C_CONTIGUOUS(arr) && PyArray_ISALIGNED(arr) &&
                PyArray_ISNOTSWAPPED(arr) && (!written || PyArray_ISWRITEABLE(arr))) {
                Py_INCREF(o);
                a_ = arr;
                return true;
            }
        }
        PyObject* c = PyArray_FROMANY(o, NPY_DOUBLE, 0, 1,
                                      NPY_ARRAY_CARRAY | NPY_ARRAY_FORCECAST |
                                          NPY_ARRAY_ENSURECOPY);
        if (c == nullptr) return false;
        a_ = reinterpret_cast<PyArrayObject*>(c);
        return true;
    }

    // A new array of n zeros.
    bool zeros(int n) {
        npy_intp dim = n;
        a_ = reinterpret_cast<PyArrayObject*>(PyArray_ZEROS(1, &dim, NPY_DOUBLE, 0));
        return a_ != nullptr;
    }

    npy_intp size() const { return PyArray_SIZE(a_); }
    double* data() const { return static_cast<double*>(PyArray_DATA(a_)); }
    // Hand the reference to the caller (for a return value).
    PyObject* release() {
        PyObject* o = reinterpret_cast<PyObject*>(a_);
        a_ = nullptr;
        return o;
    }

private:
    PyArrayObject* a_ = nullptr;
};

// nc: the given value, or the length of the first array; a value above that length is
// refused. first names the first array ("z", or "x" for pyqx_budet).
bool resolve_nc(PyObject* nc_obj, const char* fn, const char* first, const Array& arr,
                int* nc) {
    if (nc_obj == nullptr) {
        if (arr.size() > INT_MAX) {
            PyErr_Format(module_error, "pyqxlib.%s() %s has too many entries", fn, first);
            return false;
        }
        *nc = static_cast<int>(arr.size());
        return true;
    }
    if (!to_int(nc_obj, Arg{fn, 1, "nc", true}, nc)) return false;
    if (*nc < 0) {
        PyErr_Format(module_error, "pyqxlib.%s() 1st keyword (nc) must not be negative: nc=%d",
                     fn, *nc);
        return false;
    }
    if (arr.size() < *nc) {
        PyErr_Format(module_error, "(len(%s)>=nc) failed for 1st keyword nc: %s:nc=%d", first,
                     fn, *nc);
        return false;
    }
    return true;
}

// Entries of an array as the wrapper routines count them: its length, or as many as a C
// int holds (the wrappers read at most the 75 the library has).
int entries(const Array& a) { return a.size() > INT_MAX ? INT_MAX : static_cast<int>(a.size()); }

// A further array: exactly nc entries.
bool to_array_of(PyObject* o, const Arg& a, int nc, bool written, Array* arr) {
    if (!arr->take(o, written)) return false;
    if (arr->size() != nc) {
        const std::string msg = a.where() + " has " + std::to_string(arr->size()) +
                                " entries, nc=" + std::to_string(nc) + " expected";
        PyErr_SetString(module_error, msg.c_str());
        return false;
    }
    return true;
}

// After the library call: a RuntimeWarning with the library's error text when the call
// left an error. Returns false when the warning was turned into an exception.
bool warn_library_error(const char* fn) {
    const int type = qx_errstat();
    if (type == 0) return true;
    char text[TEXT_LEN + 1] = {};
    qx_getstrerr(text, TEXT_LEN);
    int n = TEXT_LEN;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    text[n] = '\0';
    return PyErr_WarnFormat(PyExc_RuntimeWarning, 1, "pyqxlib.%s(): library error type %d: %s",
                            fn, type, text) == 0;
}

char** keywords(const char* const* kw) { return const_cast<char**>(kw); }

// Every function but pyqxlib_init works on the mixture it loaded: with none loaded (before
// the first pyqxlib_init, or after one whose load failed) the call is refused before the
// library runs.
bool mixture_loaded(const char* fn) {
    if (qx::gd_gendat.gd_nc >= 1) return true;
    PyErr_Format(module_error, "pyqxlib.%s(): no mixture is loaded, pyqxlib_init comes first",
                 fn);
    return false;
}

// ---- The module functions -------------------------------------------------------------

PyObject* py_pyqxlib_init(PyObject*, PyObject* args, PyObject* kwds) {
    static const char* const kw[] = {"comptxt", "z", "nc", nullptr};
    PyObject *comptxt_o = nullptr, *z_o = nullptr, *nc_o = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "OO|O:pyqxlib_init", keywords(kw), &comptxt_o,
                                     &z_o, &nc_o))
        return nullptr;
    const char* fn = "pyqxlib_init";
    std::string comptxt;
    Array z;
    int nc = 0;
    if (!to_text(comptxt_o, Arg{fn, 1, "comptxt"}, &comptxt) || !z.take(z_o, true) ||
        !resolve_nc(nc_o, fn, "z", z, &nc))
        return nullptr;
    pyqxlib_init(&nc, comptxt.data(), static_cast<int>(comptxt.size()), z.data());
    if (!warn_library_error(fn)) return nullptr;
    Py_RETURN_NONE;
}

PyObject* py_pyqx_molew(PyObject*, PyObject* args, PyObject* kwds) {
    static const char* const kw[] = {"z", "nc", nullptr};
    PyObject *z_o = nullptr, *nc_o = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "O|O:pyqx_molew", keywords(kw), &z_o, &nc_o))
        return nullptr;
    const char* fn = "pyqx_molew";
    if (!mixture_loaded(fn)) return nullptr;
    Array z;
    int nc = 0;
    if (!z.take(z_o, false) || !resolve_nc(nc_o, fn, "z", z, &nc)) return nullptr;
    const int nz = entries(z);
    double mw = 0.0;
    pyqx_molew(&nz, z.data(), &mw);
    if (!warn_library_error(fn)) return nullptr;
    return PyFloat_FromDouble(mw);
}

// The seven single-phase values share one call form: v = f(t,p,z,iphase,nc=len(z)).
using SingleWrapper = void (*)(const int*, const double*, const double*, const double*,
                               const int*, double*);

PyObject* single(const char* fn, SingleWrapper wrapper, PyObject* args, PyObject* kwds) {
    static const char* const kw[] = {"t", "p", "z", "iphase", "nc", nullptr};
    PyObject *t_o = nullptr, *p_o = nullptr, *z_o = nullptr, *iphase_o = nullptr,
             *nc_o = nullptr;
    const std::string format = std::string("OOOO|O:") + fn;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, format.c_str(), keywords(kw), &t_o, &p_o,
                                     &z_o, &iphase_o, &nc_o))
        return nullptr;
    if (!mixture_loaded(fn)) return nullptr;
    double t = 0.0, p = 0.0;
    int iphase = 0, nc = 0;
    Array z;
    if (!to_double(t_o, Arg{fn, 1, "t"}, &t) || !to_double(p_o, Arg{fn, 2, "p"}, &p) ||
        !z.take(z_o, false) || !resolve_nc(nc_o, fn, "z", z, &nc) ||
        !to_int(iphase_o, Arg{fn, 4, "iphase"}, &iphase))
        return nullptr;
    const int nz = entries(z);
    double v = 0.0;
    wrapper(&nz, &t, &p, z.data(), &iphase, &v);
    if (!warn_library_error(fn)) return nullptr;
    return PyFloat_FromDouble(v);
}

PyObject* py_pyqx_entropy(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_entropy", pyqx_entropy, a, k);
}
PyObject* py_pyqx_enthalpy(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_enthalpy", pyqx_enthalpy, a, k);
}
PyObject* py_pyqx_density(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_density", pyqx_density, a, k);
}
PyObject* py_pyqx_dynvisc(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_dynvisc", pyqx_dynvisc, a, k);
}
PyObject* py_pyqx_thermcond(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_thermcond", pyqx_thermcond, a, k);
}
PyObject* py_pyqx_surftens(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_surftens", pyqx_surftens, a, k);
}
PyObject* py_pyqx_cp(PyObject*, PyObject* a, PyObject* k) {
    return single("pyqx_cp", pyqx_cp, a, k);
}

PyObject* py_pyqx_budet(PyObject*, PyObject* args, PyObject* kwds) {
    static const char* const kw[] = {"p", "x", "y", "z", "w", "nc", nullptr};
    PyObject *p_o = nullptr, *x_o = nullptr, *y_o = nullptr, *z_o = nullptr, *w_o = nullptr,
             *nc_o = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "OOOOO|O:pyqx_budet", keywords(kw), &p_o,
                                     &x_o, &y_o, &z_o, &w_o, &nc_o))
        return nullptr;
    const char* fn = "pyqx_budet";
    if (!mixture_loaded(fn)) return nullptr;
    double p = 0.0, w = 0.0;
    int nc = 0;
    Array x, y, z;
    if (!to_double(p_o, Arg{fn, 1, "p"}, &p) || !x.take(x_o, true) ||
        !resolve_nc(nc_o, fn, "x", x, &nc) || !to_array_of(y_o, Arg{fn, 3, "y"}, nc, true, &y) ||
        !to_array_of(z_o, Arg{fn, 4, "z"}, nc, false, &z) || !to_double(w_o, Arg{fn, 5, "w"}, &w))
        return nullptr;
    double t = 0.0;  // the solver's pre-check finds its own start temperature
    pyqx_budet(&nc, &t, &p, x.data(), y.data(), z.data(), &w);
    if (!warn_library_error(fn)) return nullptr;
    return PyFloat_FromDouble(t);
}

// Liquid and vapour compositions of a flash. The wrapper writes as many entries as it is
// told z has (it writes at most the loaded count, and the library holds at most 75); the
// caller's x and y have nc. When z is longer than nc, the wrapper writes into working
// arrays of that length, of which the first nc entries are kept.
constexpr int LIBRARY_MAXNC = 75;

struct FlashOut {
    int n;                       // entries of z, x and y as the wrapper is told them
    std::vector<double> xw, yw;  // working arrays when z is longer than nc

    FlashOut(const Array& z, int nc) : n(std::min(entries(z), LIBRARY_MAXNC)) {
        if (n > nc) {
            xw.assign(static_cast<std::size_t>(n), 0.0);
            yw.assign(static_cast<std::size_t>(n), 0.0);
        } else {
            n = nc;
        }
    }
    double* x(Array& a) { return xw.empty() ? a.data() : xw.data(); }
    double* y(Array& a) { return yw.empty() ? a.data() : yw.data(); }
    void keep(int nc, Array& x, Array& y) const {
        if (xw.empty()) return;
        std::copy_n(xw.data(), nc, x.data());
        std::copy_n(yw.data(), nc, y.data());
    }
};

PyObject* py_pyqx_tpflash(PyObject*, PyObject* args, PyObject* kwds) {
    static const char* const kw[] = {"t", "p", "z", "nc", nullptr};
    PyObject *t_o = nullptr, *p_o = nullptr, *z_o = nullptr, *nc_o = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "OOO|O:pyqx_tpflash", keywords(kw), &t_o,
                                     &p_o, &z_o, &nc_o))
        return nullptr;
    const char* fn = "pyqx_tpflash";
    if (!mixture_loaded(fn)) return nullptr;
    double t = 0.0, p = 0.0;
    int nc = 0;
    Array z, x, y;
    if (!to_double(t_o, Arg{fn, 1, "t"}, &t) || !to_double(p_o, Arg{fn, 2, "p"}, &p) ||
        !z.take(z_o, false) || !resolve_nc(nc_o, fn, "z", z, &nc) || !x.zeros(nc) ||
        !y.zeros(nc))
        return nullptr;
    double w = 0.0;
    int iphase = 0;
    FlashOut out(z, nc);
    pyqx_tpflash(&out.n, &t, &p, out.x(x), out.y(y), z.data(), &w, &iphase);
    out.keep(nc, x, y);
    if (!warn_library_error(fn)) return nullptr;
    return Py_BuildValue("NNdi", x.release(), y.release(), w, iphase);
}

// The enthalpy and entropy flashes share one call form: t,x,y,w,iphase = f(spec,p,z,nc).
using SpecFlashWrapper = void (*)(const int*, const double*, const double*, double*, double*,
                                  double*, const double*, double*, int*);

PyObject* spec_flash(const char* fn, const char* spec_name, SpecFlashWrapper wrapper,
                     PyObject* args, PyObject* kwds) {
    const char* const kw[] = {spec_name, "p", "z", "nc", nullptr};
    PyObject *s_o = nullptr, *p_o = nullptr, *z_o = nullptr, *nc_o = nullptr;
    const std::string format = std::string("OOO|O:") + fn;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, format.c_str(), keywords(kw), &s_o, &p_o,
                                     &z_o, &nc_o))
        return nullptr;
    if (!mixture_loaded(fn)) return nullptr;
    double spec = 0.0, p = 0.0;
    int nc = 0;
    Array z, x, y;
    if (!to_double(s_o, Arg{fn, 1, spec_name}, &spec) || !to_double(p_o, Arg{fn, 2, "p"}, &p) ||
        !z.take(z_o, false) || !resolve_nc(nc_o, fn, "z", z, &nc) || !x.zeros(nc) ||
        !y.zeros(nc))
        return nullptr;
    double t = 0.0, w = 0.0;
    int iphase = 0;
    FlashOut out(z, nc);
    wrapper(&out.n, &spec, &p, &t, out.x(x), out.y(y), z.data(), &w, &iphase);
    out.keep(nc, x, y);
    if (!warn_library_error(fn)) return nullptr;
    return Py_BuildValue("dNNdi", t, x.release(), y.release(), w, iphase);
}

PyObject* py_pyqx_hpflash(PyObject*, PyObject* a, PyObject* k) {
    return spec_flash("pyqx_hpflash", "hspec", pyqx_hpflash, a, k);
}
PyObject* py_pyqx_spflash(PyObject*, PyObject* a, PyObject* k) {
    return spec_flash("pyqx_spflash", "sspec", pyqx_spflash, a, k);
}

// ---- Documentation strings ------------------------------------------------------------

#define ARRAY_Z "z : input rank-1 array('d') with bounds (nc)\n    Mole fractions.\n"
#define OPT_NC(first)                                                                      \
    "\nOther Parameters\n----------------\nnc : input int, optional\n    Default: len(" first \
    ")\n"
#define SINGLE_DOC(call, what, unit, ret)                                                  \
    call "\n\n" what ", " unit ", of one phase.\n\nParameters\n----------\n"                 \
    "t : input float\n    Temperature, K.\np : input float\n    Pressure, Pa.\n" ARRAY_Z   \
    "iphase : input int\n    Phase: 1 liquid, 2 vapour.\n" OPT_NC("z")                      \
    "\nReturns\n-------\n" ret " : float\n"

const char doc_init[] =
    "pyqxlib_init(comptxt,z,nc=len(z))\n\n"
    "Load a mixture: Peng-Robinson for the phase equilibrium, enthalpy and entropy, TRAPP\n"
    "(methane reference) for density, viscosity and thermal conductivity; \"C1\" must be\n"
    "among the components. Must run before any other function.\n\n"
    "Parameters\n----------\n"
    "comptxt : input string(len=-1)\n    Component identifiers separated by blanks.\n"
    "z : input rank-1 array('d') with bounds (nc)\n"
    "    Mole fractions; a contiguous array of doubles comes back normalised.\n" OPT_NC("z")
    "\nReturns\n-------\nNone\n";
const char doc_molew[] =
    "mw = pyqx_molew(z,nc=len(z))\n\nMolar mass, kg/kmol.\n\n"
    "Parameters\n----------\n" ARRAY_Z OPT_NC("z") "\nReturns\n-------\nmw : float\n";
const char doc_entropy[] = SINGLE_DOC("s = pyqx_entropy(t,p,z,iphase,nc=len(z))",
                                      "Molar entropy", "J/(kmol K)", "s");
const char doc_enthalpy[] = SINGLE_DOC("h = pyqx_enthalpy(t,p,z,iphase,nc=len(z))",
                                       "Molar enthalpy", "J/kmol", "h");
const char doc_density[] = SINGLE_DOC("d = pyqx_density(t,p,z,iphase,nc=len(z))",
                                      "Molar density", "kmol/m3", "d");
const char doc_dynvisc[] = SINGLE_DOC("dv = pyqx_dynvisc(t,p,z,iphase,nc=len(z))",
                                      "Dynamic viscosity", "Pa s", "dv");
const char doc_thermcond[] = SINGLE_DOC("tc = pyqx_thermcond(t,p,z,iphase,nc=len(z))",
                                        "Thermal conductivity", "W/(m K)", "tc");
const char doc_surftens[] = SINGLE_DOC("st = pyqx_surftens(t,p,z,iphase,nc=len(z))",
                                       "Surface tension", "N/m", "st");
const char doc_cp[] = SINGLE_DOC("cp = pyqx_cp(t,p,z,iphase,nc=len(z))",
                                 "Isobaric molar heat capacity", "J/(kmol K)", "cp");
const char doc_budet[] =
    "t = pyqx_budet(p,x,y,z,w,nc=len(x))\n\n"
    "Bubble (w = 0) or dew (w = 1) temperature of the feed z at pressure p.\n\n"
    "Parameters\n----------\n"
    "p : input float\n    Pressure, Pa.\n"
    "x : input rank-1 array('d') with bounds (nc)\n"
    "    Liquid composition; a contiguous array of doubles receives the solver's result.\n"
    "y : input rank-1 array('d') with bounds (nc)\n"
    "    Vapour composition; a contiguous array of doubles receives the solver's result.\n"
    ARRAY_Z "w : input float\n    Vapour fraction: 0 bubble point, 1 dew point.\n" OPT_NC("x")
    "\nReturns\n-------\nt : float\n    Temperature, K.\n";
#define FLASH_RETURNS                                                                      \
    "x : rank-1 array('d') with bounds (nc)\n    Liquid composition.\n"                    \
    "y : rank-1 array('d') with bounds (nc)\n    Vapour composition.\n"                    \
    "w : float\n    Vapour fraction of the feed.\n"                                         \
    "iphase : int\n    0 two phases, 1 liquid only, 2 vapour only.\n"
const char doc_tpflash[] =
    "x,y,w,iphase = pyqx_tpflash(t,p,z,nc=len(z))\n\n"
    "Flash of the feed z at given temperature and pressure.\n\n"
    "Parameters\n----------\n"
    "t : input float\n    Temperature, K.\np : input float\n    Pressure, Pa.\n" ARRAY_Z
    OPT_NC("z") "\nReturns\n-------\n" FLASH_RETURNS;
#define SPEC_FLASH_DOC(call, what, spec, unit)                                             \
    call "\n\nFlash of the feed z at given pressure and molar " what                       \
    ", started from 200 K.\n\nParameters\n----------\n" spec " : input float\n"             \
    "    Molar " what " of the feed, " unit ".\np : input float\n    Pressure, Pa.\n"       \
    ARRAY_Z OPT_NC("z") "\nReturns\n-------\nt : float\n    Temperature, K.\n" FLASH_RETURNS
const char doc_hpflash[] = SPEC_FLASH_DOC("t,x,y,w,iphase = pyqx_hpflash(hspec,p,z,nc=len(z))",
                                          "enthalpy", "hspec", "J/kmol");
const char doc_spflash[] = SPEC_FLASH_DOC("t,x,y,w,iphase = pyqx_spflash(sspec,p,z,nc=len(z))",
                                          "entropy", "sspec", "J/(kmol K)");

const char doc_module[] =
    "Thermodynamic and transport properties and phase equilibria of the mixture QXlib\n"
    "holds (SI units, kmol basis). Functions:\n\n"
    "pyqxlib_init(comptxt,z,nc=len(z))\n"
    "mw = pyqx_molew(z,nc=len(z))\n"
    "s = pyqx_entropy(t,p,z,iphase,nc=len(z))\n"
    "h = pyqx_enthalpy(t,p,z,iphase,nc=len(z))\n"
    "d = pyqx_density(t,p,z,iphase,nc=len(z))\n"
    "dv = pyqx_dynvisc(t,p,z,iphase,nc=len(z))\n"
    "tc = pyqx_thermcond(t,p,z,iphase,nc=len(z))\n"
    "st = pyqx_surftens(t,p,z,iphase,nc=len(z))\n"
    "cp = pyqx_cp(t,p,z,iphase,nc=len(z))\n"
    "t = pyqx_budet(p,x,y,z,w,nc=len(x))\n"
    "x,y,w,iphase = pyqx_tpflash(t,p,z,nc=len(z))\n"
    "t,x,y,w,iphase = pyqx_hpflash(hspec,p,z,nc=len(z))\n"
    "t,x,y,w,iphase = pyqx_spflash(sspec,p,z,nc=len(z))\n";

template <PyObject* (*F)(PyObject*, PyObject*, PyObject*)>
constexpr PyCFunction method() {
    // The interpreter calls a METH_KEYWORDS entry with three arguments.
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(F));
}

PyMethodDef methods[] = {
    {"pyqxlib_init", method<py_pyqxlib_init>(), METH_VARARGS | METH_KEYWORDS, doc_init},
    {"pyqx_molew", method<py_pyqx_molew>(), METH_VARARGS | METH_KEYWORDS, doc_molew},
    {"pyqx_entropy", method<py_pyqx_entropy>(), METH_VARARGS | METH_KEYWORDS, doc_entropy},
    {"pyqx_enthalpy", method<py_pyqx_enthalpy>(), METH_VARARGS | METH_KEYWORDS, doc_enthalpy},
    {"pyqx_density", method<py_pyqx_density>(), METH_VARARGS | METH_KEYWORDS, doc_density},
    {"pyqx_dynvisc", method<py_pyqx_dynvisc>(), METH_VARARGS | METH_KEYWORDS, doc_dynvisc},
    {"pyqx_thermcond", method<py_pyqx_thermcond>(), METH_VARARGS | METH_KEYWORDS,
     doc_thermcond},
    {"pyqx_surftens", method<py_pyqx_surftens>(), METH_VARARGS | METH_KEYWORDS, doc_surftens},
    {"pyqx_cp", method<py_pyqx_cp>(), METH_VARARGS | METH_KEYWORDS, doc_cp},
    {"pyqx_budet", method<py_pyqx_budet>(), METH_VARARGS | METH_KEYWORDS, doc_budet},
    {"pyqx_tpflash", method<py_pyqx_tpflash>(), METH_VARARGS | METH_KEYWORDS, doc_tpflash},
    {"pyqx_hpflash", method<py_pyqx_hpflash>(), METH_VARARGS | METH_KEYWORDS, doc_hpflash},
    {"pyqx_spflash", method<py_pyqx_spflash>(), METH_VARARGS | METH_KEYWORDS, doc_spflash},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "pyqxlib", doc_module, -1, methods, nullptr, nullptr, nullptr,
    nullptr,
};

}  // namespace

// Module entry: imports NumPy (the import fails without it), creates the error type.
PyMODINIT_FUNC PyInit_pyqxlib(void) {
    import_array();
    // The library's compiled-in stop level would end the interpreter at the first error
    // report; the module never lets it (pyqxlib_init sets the same level again).
    const int continue_after_errors = 0;
    qx_stop(&continue_after_errors);
    if (module_error == nullptr) {
        module_error = PyErr_NewExceptionWithDoc(
            "pyqxlib.error", "Failure of a pyqxlib call before the library runs.", nullptr,
            nullptr);
        if (module_error == nullptr) return nullptr;
    }
    PyObject* m = PyModule_Create(&module_def);
    if (m == nullptr) return nullptr;
    if (PyModule_AddStringConstant(m, "__version__", "$Revision: $") < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    return m;
}
