#!/usr/bin/env python3
"""Write the call table of the fuzz driver from the public header.

Every routine declared in the sections of include/qxlib.h whose components are listed in
FAMILIES becomes one entry: a function that draws each argument from the input by the
argument's type and name (a temperature for t, a composition for z, a result array for
res, ...) and calls the routine. A family joins the driver by adding its components to
FAMILIES. Only the Python 3 standard library is used.

    gen_calls.py include/qxlib.h out/calls.inc
"""
import re
import sys

# Header sections, by the components named in their heading, whose routines are driven.
# Families whose own routines are not listed here (schulz, mbwr, co2drv, ...) are still met
# through the front end when their methods are selected.
FAMILIES = {
    "errhand", "flag", "units", "qxlibinit", "corr", "inp", "select", "query", "single",
    "check", "flash", "draw", "gen", "cubic", "huronvidal", "pyqxlib_wrap",
}

# Routines driven for memory safety only: the driver's check that an ordinary call which
# reports nothing gives nothing non-finite does not apply to them. The Huron-Vidal model's
# own kernels take amounts and molar parameters the driver does not draw by kind, work on
# the parameters of the latest set-up whatever mixture is loaded, and report through their
# callers; cb_cubic signals through its status.
NOT_CHECKED = {
    "newt", "srksetabsb", "hvgetconstantfromsrk", "hvsethvalfa", "hvgexcess2", "ares",
    "lencha", "volhv", "srk_vab", "solvpoly", "solvpolynum", "selectzlowestfreeenergy",
    "presshv", "hvfugcoeff2", "hv_gresf", "hv_entf", "hv_calcentr", "getsaudo", "cb_cubic",
}

# Scalars in (const double*), by name: the pool they are drawn from.
REAL_IN = {
    "t": "T", "tmin": "T", "tmax": "T", "tpc": "T",
    "p": "P", "ppc": "P",
    "v": "V", "w": "W", "spec": "SPEC", "hspec": "SPEC", "sspec": "SPEC", "zfac": "ZFAC",
    "multiplier": "MULT", "pp": "COEF", "qq": "COEF", "rr": "COEF", "a": "ANY", "b": "ANY",
}
# In/out scalars (double*), by name.
REAL_IO = {"t": "T", "p": "P", "w": "W"}
# Compositions (75 reals), in or in/out.
COMPOSITIONS = {"z", "x", "y"}
# Output arrays (double*) by name and their length; "res" by routine (result_length).
OUT_ARRAYS = {"hid": "NRES", "sid": "NRES", "fug": "NFUG", "act": "75", "k": "75",
              "ztrial": "75"}
# Integers in (const int*), by name.
INT_IN = {
    "phase": "PHASE", "iphase": "PHASE",
    "nt": "SWITCH", "np": "SWITCH", "nz": "SWITCH", "nx": "SWITCH", "ny": "SWITCH",
    "nv": "SWITCH",
    "i": "POSITION", "comp": "POSITION", "compno": "POSITION", "low_": "POSITION",
    "high_": "POSITION", "ih2o": "POSITION", "inh3": "POSITION",
    "opt": "OPT", "method": "METHOD", "meth": "METHOD", "methno": "METHOD",
    "imethod": "METHOD", "cb": "METHOD",
    "set": "SET", "mbwrset": "SET", "ipar": "SET", "prop": "PROP", "equ": "EQNO",
    "mbwreq": "EQNO", "level": "LEVEL", "err": "ERRTYPE", "errtyp": "ERRTYPE",
    "ifile": "UNIT", "iunit": "UNIT", "file": "READUNIT",
    "nc": "COUNT", "ncomp": "COUNT", "n": "COUNT",
    "gunder_": "GUNDER", "check_": "FLAG", "checkflag": "FLAG", "iclose": "FLAG",
    "iflashliqliq": "FLAG", "iomode": "FLAG", "iopt": "FLAG", "reinit": "FLAG",
    "pcode": "PSATCODE", "refcode_": "REFCODE",
}
# Counts drawn before the arrays they size.
COUNTS = {"npar": "param", "nvar": "var"}
# In/out integers (int*), by name; the rest are outputs of one integer (extrm: two).
INT_IO = {"pos": "POS", "phase": "PHASE", "gunder": "GUNDER", "init": "FLAG"}


def result_length(routine):
    if routine in ("qx_flash", "fl_method2"):
        return "6"
    if routine in ("qx_dintenergy", "cb_intenergy"):
        return "3"
    if "fug" in routine or "kv" in routine:
        return "NKVL"
    return "NRES"


def parse(header):
    text = open(header).read()
    out = []
    family_ok = False
    for line in text.splitlines():
        m = re.match(r"/\* ---- .*\(([^)]*)\)", line)
        if m:
            family_ok = any(c.strip() in FAMILIES for c in m.group(1).split(","))
            continue
        if not family_ok:
            continue
        out.append(line)
    body = re.sub(r"/\*.*?\*/", "", "\n".join(out), flags=re.S)
    return re.findall(r"^(void|double|int)\s+(\w+)\(([^)]*)\);", body, flags=re.M)


def args_of(arglist):
    arglist = " ".join(arglist.split())
    if arglist in ("void", ""):
        return []
    out = []
    for a in arglist.split(","):
        m = re.match(r"(const )?(char|double|int)(\*)? (\w+)$", a.strip())
        if not m:
            raise SystemExit(f"cannot read argument {a!r}")
        out.append((bool(m.group(1)), m.group(2), bool(m.group(3)), m.group(4)))
    return out


def entry(ret, name, arglist):
    args = args_of(arglist)
    stmts, call = [], []
    pyqx = name.startswith("pyqx")
    # Counts first: a pyqx wrapper's nc sizes its arrays, npar and nvar their lists.
    for const, typ, ptr, arg in args:
        if arg in COUNTS or (pyqx and arg == "nc"):
            stmts.append(f"const int* {arg} = a.count_in(\"{arg}\");")
    k = 0
    while k < len(args):
        const, typ, ptr, arg = args[k]
        nxt = args[k + 1] if k + 1 < len(args) else None
        v = f"a{k}"
        if typ == "char":
            # Text: (pointer, length) pairs.
            assert nxt is not None and nxt[3] == arg + "_len", (name, arg)
            kind = {"uid": "IDS", "comptxt": "IDS", "file": "FILENAME", "mbwrref": "REF"}.get(
                arg, "TEXT")
            if const:
                stmts.append(f"const auto {v} = a.text_in(Text::{kind});")
            elif arg == "line":  # a line the parser reads (and may refill)
                stmts.append(f"const auto {v} = a.text_io();")
            else:
                stmts.append(f"const auto {v} = a.text_out();")
            call += [f"{v}.p", f"{v}.n"]
            k += 2
            continue
        if arg in COUNTS or (pyqx and arg == "nc"):
            call.append(arg)
        elif typ == "double" and const:
            if arg in COMPOSITIONS and not (name == "dt_g05caf"):
                size = "*nc" if pyqx else "75"
                stmts.append(f"const double* {v} = a.comp_in({size});")
            elif arg in ("param", "var"):
                stmts.append(f"const double* {v} = a.reals_in(*{[c for c, a_ in COUNTS.items() if a_ == arg][0]});")
            else:
                stmts.append(f"const double* {v} = a.real_in(Real::{REAL_IN.get(arg, 'ANY')});")
            call.append(v)
        elif typ == "double":
            if name == "cb_cubic" and arg == "z":
                stmts.append(f"double* {v} = a.real_io(Real::ZFAC);")
            elif arg in COMPOSITIONS:
                size = "*nc" if pyqx else "75"
                stmts.append(f"double* {v} = a.comp_io({size});")
            elif arg == "res":
                stmts.append(f"double* {v} = a.out({result_length(name)});")
            elif arg in OUT_ARRAYS:
                stmts.append(f"double* {v} = a.out({OUT_ARRAYS[arg]});")
            elif arg in REAL_IO:
                stmts.append(f"double* {v} = a.real_io(Real::{REAL_IO[arg]});")
            else:
                stmts.append(f"double* {v} = a.out(1);")
            call.append(v)
        elif typ == "int" and ptr and const:
            if arg == "methsel":
                stmts.append(f"const int* {v} = a.methsel();")
            elif arg == "var":
                stmts.append(f"const int* {v} = a.ints_in(*nvar);")
            elif name == "qx_stop" and arg == "level":
                # Stop level 0 stays: level 1 ends the process at the next report, level 2
                # waits for a word from standard input.
                stmts.append(f"const int* {v} = a.zero();")
            else:
                stmts.append(f"const int* {v} = a.int_in(Int::{INT_IN.get(arg, 'SMALL')});")
            call.append(v)
        elif typ == "int" and ptr:
            if arg in INT_IO:
                stmts.append(f"int* {v} = a.int_io(Int::{INT_IO[arg]});")
            else:
                stmts.append(f"int* {v} = a.int_out({2 if arg == 'extrm' else 1});")
            call.append(v)
        else:
            raise SystemExit(f"{name}: argument {arg} of a kind the driver does not know")
        k += 1
    invoke = f"{name}({', '.join(call)})"
    if ret == "double":
        invoke = f"a.result({invoke})"
    elif ret == "int":
        invoke = f"(void){invoke}"
    body = " ".join(stmts + [invoke + ";"])
    param = "Args& a" if stmts or ret == "double" else "Args&"
    checked = "false" if name in NOT_CHECKED else "true"
    return f'    {{"{name}", {checked}, []({param}) {{ {body} }}}},'


def main():
    header, out = sys.argv[1], sys.argv[2]
    entries = [entry(*p) for p in parse(header)]
    with open(out, "w") as f:
        f.write("// Generated by fuzz/gen_calls.py from include/qxlib.h; do not edit.\n")
        f.write("\n".join(entries) + "\n")


if __name__ == "__main__":
    main()
