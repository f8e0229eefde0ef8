#!/usr/bin/env python3
"""Generate src/databank/databank.cpp, the compiled-in databank of QXlib.

Usage:
    python3 tools/gen_databank.py [--data DIR] [--out FILE] [--check]

Inputs:
  tools/databank/components.tsv    74 component rows (identifier, name, formula, M, Tc, Pc,
                                   Zc, acentric factor, Tb, ZRA, cp form, Antoine yes/no)
  tools/databank/mixmaster.tsv     18 MixMaster rows (method, property range, slice, kinds)
  tools/databank/corrmaster.tsv    72 CorrMaster rows (identifier, equation, set, property
                                   range, first place and count of the constants)
  tools/databank/draw.tsv          27 K-value draw rows and the enthalpy draw row
  tools/databank/given_*.tsv       values given with the databank's layout, which the shared
                                   data must reproduce exactly (checked here)
  tools/databank/md_duplicates.tsv the pairs stored twice with one kind within a slice
  DIR/cp_antoine.tsv               ideal-gas heat capacity and Antoine constants per row
  DIR/kij.tsv                      the 934 binary constants
  DIR/eos_constants.tsv            constants of correlation rows 1-48 (5201, 5202, 5203)
  DIR/transport_constants.tsv      constants of correlation rows 49-72 (transport)

DIR defaults to ../shared/data relative to the repository root. Every count, place, kind
and identifier is checked; any mismatch stops the script with a message and a non-zero
exit status, and nothing is written. Numbers are copied as the decimal texts of the
tables (only ".0" is added to an integer text), so no value is rounded.

--check regenerates into memory and compares with the existing output file instead of
writing it (exit status 1 when they differ).

Standard library only.
"""

import argparse
import csv
import math
import re
import sys
from decimal import Decimal, InvalidOperation
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
TABLES = REPO / "tools" / "databank"
DEFAULT_DATA = REPO.parent / "shared" / "data"
DEFAULT_OUT = REPO / "src" / "databank" / "databank.cpp"

# Capacities of the databank blocks (src/frame/constants.h).
MAXNC, MAXMM, MD_MAXCONST, MAXCORR, MAXCONST, MAXTABDRAW = 75, 100, 1000, 100, 2000, 50

# Totals of the databank's layout.
EXPECT_NC = 74
EXPECT_MM = 18
EXPECT_MD = 934
EXPECT_CM = 72
EXPECT_CD = 1490
EXPECT_KDRAW = 27
EXPECT_HDRAW = 1
EXPECT_ANTOINE_ROWS = 40
# Rows per heat-capacity form, and how many coefficients each form uses.
EXPECT_FORM_ROWS = {1: 16, 2: 25, 4: 21, 5: 2, 6: 4, 7: 6}
EXPECT_FORM_IDS = {5: ["R124", "R134a"], 6: ["R503", "SO2", "N2O4", "CO"],
                   7: ["TOLU", "EBZN", "MXYL", "PXYL", "OXYL", "CO2"]}
FORM_NCOEF = {1: 4, 4: 4, 2: 7, 5: 5, 6: 5, 7: 5}
FORMS_WITH_LIMITS = {2, 6, 7}
EQUATIONS = {5201: 20, 5202: 33, 5203: 179, 4001: None, 4002: None, 4003: None,
             4005: None, 4006: None, 4010: 0, 4011: 0, 4101: None, 4105: None,
             4106: None, 4110: 0, 4111: 0}
# Methods whose binary constants are factors with the neutral value 1 (corresponding
# states, Lee-Kesler); the others are additive k_ij with the neutral value 0.
FACTOR_METHODS = {10, 24}

MISSING = {"", "NA", "N/A", "nan", "NaN", "-nan"}


class DataError(Exception):
    pass


def fail(msg):
    raise DataError(msg)


# ----------------------------------------------------------------------------------------
# Reading


def read_tsv(path):
    if not path.is_file():
        fail(f"missing table {path}")
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return rows


NUM_RE = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


class Num:
    """A number kept as its decimal text, with its exact decimal value for comparisons."""

    def __init__(self, text, where):
        t = text.strip()
        if not NUM_RE.match(t):
            fail(f"{where}: '{text}' is not a decimal number")
        self.text = t
        self.dec = Decimal(t)
        if not math.isfinite(float(t)):
            fail(f"{where}: '{text}' is not finite")

    def cxx(self):
        t = self.text.lstrip("+")
        mant, _, exp = t.replace("E", "e").partition("e")
        if "." not in mant:
            mant += ".0"
        elif mant.endswith("."):
            mant += "0"
        return mant + ("e" + exp if exp else "")

    def is_zero(self):
        return self.dec == 0

    def __eq__(self, other):
        return self.dec == other.dec


def num(text, where, missing_log=None, neutral="0"):
    """A number; a missing entry becomes the neutral value and is logged."""
    if text is None or text.strip() in MISSING:
        if missing_log is None:
            fail(f"{where}: value missing")
        missing_log.append(f"{where}: missing, stored as {neutral}")
        return Num(neutral, where)
    return Num(text, where)


def integer(text, where):
    try:
        return int(text.strip())
    except (ValueError, AttributeError):
        fail(f"{where}: '{text}' is not an integer")


def text_field(s, width, where):
    if len(s) > width:
        fail(f"{where}: '{s}' is longer than {width} characters")
    if not s.isascii() or '"' in s or "\\" in s:
        fail(f"{where}: '{s}' holds a character that cannot be stored as is")
    return s


def cxx_str(s):
    return '"' + s + '"'


# ----------------------------------------------------------------------------------------
# Source keys. The comments of the generated file carry the data tables' source key of each
# entry; entries that hold values given with the databank's layout carry GIVEN, with the
# traced source where one is known (origin columns of given_cp.tsv, source column of
# corrmaster.tsv). The keys are explained in src/databank/NOTES.md.


def key_of(text):
    """The source key of a data-table entry: its first word."""
    t = text.strip()
    return t.split()[0] if t else "-"


# ----------------------------------------------------------------------------------------
# Components


def load_components(data, log):
    comps = read_tsv(TABLES / "components.tsv")
    if len(comps) != EXPECT_NC:
        fail(f"components.tsv: {len(comps)} rows, expected {EXPECT_NC}")
    cpa = read_tsv(data / "cp_antoine.tsv")
    if len(cpa) != EXPECT_NC:
        fail(f"cp_antoine.tsv: {len(cpa)} rows, expected {EXPECT_NC}")
    out = []
    seen = {}
    for k, (c, d) in enumerate(zip(comps, cpa), start=1):
        w = f"component row {k}"
        if integer(c["row"], w) != k or integer(d["row"], w) != k:
            fail(f"{w}: rows out of order")
        ident = text_field(c["identifier"], 8, w)
        if ident in seen:
            fail(f"{w}: identifier {ident} repeats row {seen[ident]}")
        seen[ident] = k
        if d["identifier"] != ident:
            fail(f"{w}: cp_antoine.tsv has {d['identifier']}, component table {ident}")
        cptype = integer(c["cptype"], w)
        if integer(d["cptype"], w) != cptype:
            fail(f"{w} {ident}: cp form {d['cptype']} in cp_antoine.tsv, {cptype} in the "
                 "component table")
        if cptype not in FORM_NCOEF:
            fail(f"{w} {ident}: unknown cp form {cptype}")
        row = {
            "row": k, "ident": ident,
            "name": text_field(c["name"], 40, w),
            "formula": text_field(c["formula"], 12, w),
            "cptype": cptype,
        }
        for f in ("mw", "tc", "pc", "zc", "acentric", "tb", "zra"):
            row[f] = num(c[f], f"{w} {ident} {f}")
        cp = [num(d[f"C{i}"], f"{w} {ident} C{i}", log) for i in range(1, 11)]
        ncoef = FORM_NCOEF[cptype]
        for i in range(ncoef, 10):
            if not cp[i].is_zero():
                fail(f"{w} {ident}: form {cptype} uses {ncoef} coefficients, C{i + 1} is "
                     f"{cp[i].text}")
        if all(x.is_zero() for x in cp[:ncoef]):
            fail(f"{w} {ident}: no heat-capacity coefficients")
        row["cp"] = cp[:ncoef]
        tmin = num(d["tmincp"], f"{w} {ident} tmincp", log)
        tmax = num(d["tmaxcp"], f"{w} {ident} tmaxcp", log)
        if cptype in FORMS_WITH_LIMITS:
            if not tmin.dec < tmax.dec:
                fail(f"{w} {ident}: form {cptype} needs limits, got {tmin.text}..{tmax.text}")
        elif not (tmin.is_zero() and tmax.is_zero()):
            fail(f"{w} {ident}: form {cptype} carries no limits, got {tmin.text}..{tmax.text}")
        row["tmincp"], row["tmaxcp"] = tmin, tmax
        ant = [num(d[f], f"{w} {ident} {f}", log) for f in ("antA", "antB", "antC")]
        arange = [num(d[f], f"{w} {ident} {f}", log) for f in ("tminant", "tmaxant")]
        has = c["antoine"]
        if has == "yes":
            if ant[0].is_zero() or ant[1].is_zero() or not arange[0].dec < arange[1].dec:
                fail(f"{w} {ident}: Antoine constants expected, cp_antoine.tsv has "
                     f"{[x.text for x in ant + arange]}")
        elif has == "no":
            if not all(x.is_zero() for x in ant + arange):
                fail(f"{w} {ident}: no Antoine constants expected, cp_antoine.tsv has "
                     f"{[x.text for x in ant + arange]}")
        else:
            fail(f"{w} {ident}: Antoine column must be yes or no, not '{has}'")
        row["ant"], row["antrange"] = ant, arange
        row["cp_source"] = key_of(d["cp_source"])
        row["ant_source"] = key_of(d["antoine_source"]) if has == "yes" else "-"
        out.append(row)

    forms = {}
    for r in out:
        forms.setdefault(r["cptype"], []).append(r["ident"])
    for f, n in EXPECT_FORM_ROWS.items():
        if len(forms.get(f, [])) != n:
            fail(f"cp form {f}: {len(forms.get(f, []))} rows, expected {n}")
    for f, ids in EXPECT_FORM_IDS.items():
        if forms[f] != ids:
            fail(f"cp form {f}: rows {forms[f]}, expected {ids}")
    nant = sum(1 for c in comps if c["antoine"] == "yes")
    if nant != EXPECT_ANTOINE_ROWS:
        fail(f"{nant} rows with Antoine constants, expected {EXPECT_ANTOINE_ROWS}")

    # Given rows: the shared data must reproduce them digit for digit.
    byid = {r["ident"]: r for r in out}
    for t in read_tsv(TABLES / "given_cp.tsv"):
        ident = t["identifier"]
        w = f"given cp/Antoine row {ident}"
        r = byid.get(ident) or fail(f"{w}: not in the component table")
        if integer(t["cptype"], w) != r["cptype"]:
            fail(f"{w}: form {r['cptype']}, expected {t['cptype']}")
        want = [Num(x, w) for x in t["coefficients"].split(",")]
        if len(want) != len(r["cp"]) or any(a != b for a, b in zip(want, r["cp"])):
            fail(f"{w}: coefficients {[x.text for x in r['cp']]}, expected "
                 f"{[x.text for x in want]}")
        pairs = [("tmincp", r["tmincp"]), ("tmaxcp", r["tmaxcp"]), ("antA", r["ant"][0]),
                 ("antB", r["ant"][1]), ("antC", r["ant"][2]), ("tminant", r["antrange"][0]),
                 ("tmaxant", r["antrange"][1])]
        for f, have in pairs:
            if Num(t[f], w) != have:
                fail(f"{w}: {f} is {have.text}, expected {t[f]}")
        r["cp_source"] = t["cp_origin"]
        if t["antoine_origin"] != "-":
            r["ant_source"] = t["antoine_origin"]
    return out


# ----------------------------------------------------------------------------------------
# MixMaster and MixData


def load_mix(data, comp_row, log):
    mm = read_tsv(TABLES / "mixmaster.tsv")
    if len(mm) != EXPECT_MM:
        fail(f"mixmaster.tsv: {len(mm)} rows, expected {EXPECT_MM}")
    rows = []
    nextfirst = 1
    for k, m in enumerate(mm, start=1):
        w = f"MixMaster row {k}"
        r = {f: integer(m[f], w) for f in ("row", "method", "lowprop", "highprop", "set",
                                           "pureeq", "first", "count", "n_kind1",
                                           "n_kind2", "n_kind3")}
        r["components"] = m["components"]
        if r["row"] != k:
            fail(f"{w}: rows out of order")
        if r["n_kind1"] + r["n_kind2"] + r["n_kind3"] != r["count"]:
            fail(f"{w}: kind counts do not add up to {r['count']}")
        if k < EXPECT_MM:
            if r["first"] != nextfirst:
                fail(f"{w}: first place {r['first']}, expected {nextfirst}")
            nextfirst += r["count"]
            if r["set"] != 1 or r["pureeq"] != 0 or r["method"] <= 0:
                fail(f"{w}: method rows carry a method, set 1 and pureeq 0")
        elif any(v != 0 for f, v in r.items() if f not in ("row", "components")):
            fail(f"{w}: the last row is empty (all 0)")
        rows.append(r)
    if nextfirst - 1 != EXPECT_MD:
        fail(f"MixMaster slices hold {nextfirst - 1} constants, expected {EXPECT_MD}")

    kij = read_tsv(data / "kij.tsv")
    if len(kij) != EXPECT_MD:
        fail(f"kij.tsv: {len(kij)} constants, expected {EXPECT_MD}")
    consts = []
    for p, e in enumerate(kij, start=1):
        w = f"binary constant at place {p}"
        place = integer(e["place"], w)
        if place != p:
            fail(f"{w}: kij.tsv gives place {place}; places must run 1..{EXPECT_MD} in order")
        mrow = integer(e["mixmaster_row"], w)
        if not 1 <= mrow < EXPECT_MM:
            fail(f"{w}: MixMaster row {mrow} out of range")
        r = rows[mrow - 1]
        if integer(e["method"], w) != r["method"]:
            fail(f"{w}: method {e['method']}, MixMaster row {mrow} has method {r['method']}")
        if not r["first"] <= p < r["first"] + r["count"]:
            fail(f"{w}: outside the slice {r['first']}..{r['first'] + r['count'] - 1} of "
                 f"MixMaster row {mrow}")
        kind = integer(e["kind"], w)
        if kind not in (1, 2, 3):
            fail(f"{w}: kind {kind}")
        u1 = text_field(e["uid1"], 8, w)
        u2 = text_field(e["uid2"], 8, w)
        for u in (u1, u2):
            if u not in comp_row:
                fail(f"{w}: identifier {u} is not a databank component")
        if u1 == u2:
            fail(f"{w}: pair {u1}/{u2} of one component")
        neutral = "1.0" if r["method"] in FACTOR_METHODS else "0.0"
        value = num(e["value"], f"{w} ({u1}/{u2})", log, neutral)
        consts.append({"place": p, "mrow": mrow, "method": r["method"], "uid1": u1,
                       "uid2": u2, "i": comp_row[u1], "j": comp_row[u2], "value": value,
                       "kind": kind, "source": key_of(e["source"])})

    # Kinds per slice, pair order and duplicates.
    dups_expected = {}
    for d in read_tsv(TABLES / "md_duplicates.tsv"):
        key = (integer(d["method"], "md_duplicates.tsv"), frozenset((d["uid1"], d["uid2"])))
        dups_expected[key] = True
    dups_found = {}
    info = []
    for r in rows[:-1]:
        sl = consts[r["first"] - 1:r["first"] - 1 + r["count"]]
        for kind in (1, 2, 3):
            n = sum(1 for c in sl if c["kind"] == kind)
            if n != r[f"n_kind{kind}"]:
                fail(f"MixMaster row {r['row']} (method {r['method']}): {n} constants of kind "
                     f"{kind}, expected {r[f'n_kind{kind}']}")
        order = {}
        count = {}
        flipped = set()
        for c in sl:
            pair = frozenset((c["uid1"], c["uid2"]))
            o = (c["uid1"], c["uid2"])
            # One order per pair and kind; a pair may be written the other way round in
            # another kind (the loaders store both positions, the models use both).
            if order.setdefault((pair, c["kind"]), o) != o:
                fail(f"method {r['method']}: pair {c['uid1']}/{c['uid2']} of kind {c['kind']} "
                     "stored in both orders")
            for k2 in (1, 2, 3):
                if k2 != c["kind"] and order.get((pair, k2), o) != o:
                    flipped.add(f"{c['uid1']}/{c['uid2']}")
            count[(pair, c["kind"])] = count.get((pair, c["kind"]), 0) + 1
        if flipped:
            info.append(f"method {r['method']:2d}: pairs written in the other order in another "
                        f"kind: {', '.join(sorted(flipped))}")
        for (pair, kind), n in count.items():
            if n > 1:
                if n != 2:
                    fail(f"method {r['method']}: pair {'/'.join(sorted(pair))} kind {kind} "
                         f"stored {n} times")
                dups_found[(r["method"], pair)] = True
        if sl:
            ncomp = len({c["uid1"] for c in sl} | {c["uid2"] for c in sl})
            want = r["components"]
            lo, _, hi = want.partition("-")
            ok = want != "-" and int(lo) <= ncomp <= int(hi or lo)
            info.append(f"method {r['method']:2d}: {r['count']:3d} constants over {ncomp:2d} "
                        f"components (given layout: {want})"
                        + ("" if ok else "  <-- differs"))
    if dups_found.keys() != dups_expected.keys():
        extra = [f"{m} {'/'.join(sorted(p))}" for m, p in dups_found.keys() - dups_expected.keys()]
        lack = [f"{m} {'/'.join(sorted(p))}" for m, p in dups_expected.keys() - dups_found.keys()]
        fail(f"duplicated pairs differ: unexpected {extra}, missing {lack}")

    for t in read_tsv(TABLES / "given_md.tsv"):
        p = integer(t["place"], "given_md.tsv")
        c = consts[p - 1]
        want = (t["uid1"], t["uid2"], Num(t["value"], "given_md.tsv").dec, int(t["kind"]))
        have = (c["uid1"], c["uid2"], c["value"].dec, c["kind"])
        if want != have:
            fail(f"binary constant at place {p}: {have}, expected {want}")
        c["source"] = "GIVEN"
    return rows, consts, info


# ----------------------------------------------------------------------------------------
# CorrMaster and CorrData


def load_corr(data, comp_row, log):
    cmt = read_tsv(TABLES / "corrmaster.tsv")
    if len(cmt) != EXPECT_CM:
        fail(f"corrmaster.tsv: {len(cmt)} rows, expected {EXPECT_CM}")
    eos = read_tsv(data / "eos_constants.tsv")
    trn = read_tsv(data / "transport_constants.tsv")
    byrow = {}
    for e in eos:
        byrow[integer(e["databank_row"], "eos_constants.tsv")] = ("eos", e)
    for e in trn:
        r = integer(e["databank_row"], "transport_constants.tsv")
        if r in byrow:
            fail(f"correlation row {r} appears in both constant tables")
        byrow[r] = ("transport", e)
    if sorted(byrow) != list(range(1, EXPECT_CM + 1)):
        fail(f"the constant tables cover rows {sorted(byrow)}, expected 1..{EXPECT_CM}")
    given = {integer(t["row"], "given_cd.tsv"): [Num(x, "given_cd.tsv") for x in
                                                  t["leading_constants"].split(",")]
             for t in read_tsv(TABLES / "given_cd.tsv")}
    rows = []
    nextfirst = 1
    for k, m in enumerate(cmt, start=1):
        w = f"correlation row {k}"
        ident = text_field(m["identifier"], 12, w)
        r = {f: integer(m[f], w) for f in ("row", "equation", "set", "lowprop", "highprop",
                                           "first", "count")}
        if r["row"] != k:
            fail(f"{w}: rows out of order")
        r["ident"] = ident
        if ident.startswith("*"):
            r["lowcomp"], r["highcomp"] = 1, EXPECT_NC
        elif ident[:8] in comp_row and len(ident) <= 8:
            r["lowcomp"] = r["highcomp"] = comp_row[ident]
        else:
            fail(f"{w}: identifier {ident} is not a databank component")
        if r["equation"] not in EQUATIONS:
            fail(f"{w}: equation {r['equation']} is not a known correlation")
        fixed = EQUATIONS[r["equation"]]
        if fixed is not None and r["count"] != fixed:
            fail(f"{w}: equation {r['equation']} takes {fixed} constants, table gives {r['count']}")
        if r["first"] != nextfirst:
            fail(f"{w}: first place {r['first']}, expected {nextfirst}")
        if not 1 <= r["lowprop"] <= r["highprop"] <= 14:
            fail(f"{w}: property range {r['lowprop']}-{r['highprop']}")
        nextfirst += r["count"]

        kind, e = byrow[k]
        if e["identifier"] != ident or integer(e["equation"], w) != r["equation"] or \
                integer(e["set"], w) != r["set"]:
            fail(f"{w}: {kind} table has {e['identifier']} {e['equation']} set {e['set']}, "
                 f"CorrMaster {ident} {r['equation']} set {r['set']}")
        if kind == "transport":
            pr = e["property_numbers"].split("-")
            if (int(pr[0]), int(pr[-1])) != (r["lowprop"], r["highprop"]):
                fail(f"{w}: properties {e['property_numbers']}, CorrMaster "
                     f"{r['lowprop']}-{r['highprop']}")
        elif (r["lowprop"], r["highprop"]) != (1, 7):
            fail(f"{w}: equation-of-state rows serve property numbers 1-7")
        n = integer(e["n_constants"], w)
        text = e["constants"].strip()
        toks = [t for t in text.split(",")] if text else []
        if n != r["count"] or len(toks) != n:
            fail(f"{w} {ident} {r['equation']}: {len(toks)} constants listed, n_constants {n}, "
                 f"expected {r['count']}")
        r["c"] = [num(t, f"{w} {ident} constant {i + 1}", log) for i, t in enumerate(toks)]
        if k in given:
            lead = given[k]
            if [x.dec for x in r["c"][:len(lead)]] != [x.dec for x in lead]:
                fail(f"{w}: begins {[x.text for x in r['c'][:len(lead)]]}, expected "
                     f"{[x.text for x in lead]}")
        if ident.startswith("*") and r["count"] != 0:
            fail(f"{w}: a row for all components carries no constants")
        # The row's label must name the data table's source key of its constants.
        r["source"] = m["source"]
        if r["count"] > 0 and key_of(e["source_key"]) not in r["source"]:
            fail(f"{w}: source '{r['source']}' does not name the constants' key "
                 f"{key_of(e['source_key'])}")
        rows.append(r)
    if nextfirst - 1 != EXPECT_CD:
        fail(f"correlation constants fill {nextfirst - 1} places, expected {EXPECT_CD}")
    return rows


# ----------------------------------------------------------------------------------------
# Draw rows


def load_draw(comp_row):
    kr, hr = [], []
    for d in read_tsv(TABLES / "draw.tsv"):
        w = f"draw row {d['type']} {d['row']}"
        vals = {f: Num(d[f], w) for f in ("mu", "sigma", "mu_hid", "sigma_hid", "mu_dfdt",
                                          "sigma_dfdt", "mu_z", "sigma_z", "mu_dhdt",
                                          "sigma_dhdt")}
        method = integer(d["method"], w)
        if d["type"] == "K":
            if integer(d["row"], w) != len(kr) + 1:
                fail(f"{w}: rows out of order")
            if d["identifier"] not in comp_row:
                fail(f"{w}: identifier {d['identifier']} is not a databank component")
            kr.append({"ident": text_field(d["identifier"], 8, w), "method": method,
                       "mu": vals["mu"], "sigma": vals["sigma"]})
        elif d["type"] == "H":
            if not (vals["mu"].is_zero() and vals["sigma"].is_zero()):
                fail(f"{w}: an enthalpy row has no K-value mean or deviation")
            hr.append(dict(method=method, **vals))
        else:
            fail(f"{w}: type must be K or H")
    if len(kr) != EXPECT_KDRAW or len(hr) != EXPECT_HDRAW:
        fail(f"draw rows: {len(kr)} K-value and {len(hr)} enthalpy rows, expected "
             f"{EXPECT_KDRAW} and {EXPECT_HDRAW}")
    return kr, hr


# ----------------------------------------------------------------------------------------
# Writing


def wrap(items, indent, width=96):
    """Join items with ', ' into lines no longer than width."""
    lines, cur = [], indent
    for it in items:
        piece = it + ","
        if len(cur) + len(piece) + 1 > width and cur.strip():
            lines.append(cur.rstrip())
            cur = indent
        cur += piece + " "
    if cur.strip():
        lines.append(cur.rstrip())
    return lines


def braced(nums):
    return "{" + ", ".join(x.cxx() for x in nums) + "}"


HEADER = """\
// databank.cpp - the compiled-in databank: 74 components, 18 MixMaster rows with 934
// binary constants, 72 pure-fluid correlations with 1490 constants, 27 K-value draw rows
// and one enthalpy draw row.
//
// GENERATED FILE - do not edit. Regenerate with
//     python3 tools/gen_databank.py --data <folder of cp_antoine.tsv, kij.tsv,
//                                           eos_constants.tsv, transport_constants.tsv>
// from those tables and tools/databank/*.tsv. The sources of every set of constants are
// in src/databank/NOTES.md; the short keys in the comments below are listed there
// (GIVEN: a value given with the databank's layout, kept exactly).
//
// Each block is built by a constexpr function from the row tables of this file and is
// constant-initialised (constinit): it holds its values before any code of the process
// runs, whatever the order in which static objects are initialised. Places beyond the
// rows in use are 0 and their text fields zero bytes.
#include "databank_inc.h"

#include <iterator>

namespace qx {
namespace {
"""


def emit(comps, mm, md, cm, kdraw, hdraw):
    o = [HEADER]
    a = o.append

    # Components.
    a("// Component rows. Per row: identifier, name, formula; molar mass (kg/kmol), Tc (K),")
    a("// Pc (Pa), Zc, acentric factor, normal boiling point (K), Rackett ZRA (-1: none);")
    a("// heat-capacity form, its coefficients (the form's count; the rest 0) and limits;")
    a("// Antoine A, B, C and their range (K), all 0 when the component has none.")
    a("struct ComponentRow {")
    a("    const char* ident;")
    a("    const char* name;")
    a("    const char* formula;")
    a("    double mw, tc, pc, zc, acf, tb, zra;")
    a("    int cptype;")
    a("    double cp[10];")
    a("    double tmincp, tmaxcp;")
    a("    double ant[3];")
    a("    double tminant, tmaxant;")
    a("};")
    a("")
    a("constexpr ComponentRow kComponents[] = {")
    for r in comps:
        a(f"    // {r['row']} {r['ident']}: cp {r['cp_source']}, Antoine {r['ant_source']}")
        a(f"    {{{cxx_str(r['ident'])}, {cxx_str(r['name'])}, {cxx_str(r['formula'])},")
        a("     " + ", ".join(r[f].cxx() for f in ("mw", "tc", "pc", "zc", "acentric", "tb",
                                                   "zra")) + ",")
        line = f"     {r['cptype']}, {braced(r['cp'])},"
        if len(line) <= 96:
            a(line)
        else:
            a(f"     {r['cptype']}, {{" + ", ".join(x.cxx() for x in r["cp"][:4]) + ",")
            a("      " + ", ".join(x.cxx() for x in r["cp"][4:]) + "},")
        a(f"     {r['tmincp'].cxx()}, {r['tmaxcp'].cxx()},")
        a(f"     {braced(r['ant'])}, {r['antrange'][0].cxx()}, {r['antrange'][1].cxx()}}},")
    a("};")
    a(f"static_assert(std::size(kComponents) == {len(comps)});")
    a("")
    a("constexpr QxbGendat build_gendat() {")
    a("    QxbGendat b{};")
    a("    int c = 0;")
    a("    for (const ComponentRow& r : kComponents) {")
    a("        ++c;")
    a("        b.qxb_gd_ident(c).set(r.ident);")
    a("        b.qxb_gd_name(c).set(r.name);")
    a("        b.qxb_gd_formula(c).set(r.formula);")
    a("        b.qxb_gd_mw(c) = r.mw;")
    a("        b.qxb_gd_tc(c) = r.tc;")
    a("        b.qxb_gd_pc(c) = r.pc;")
    a("        b.qxb_gd_zc(c) = r.zc;")
    a("        b.qxb_gd_acf(c) = r.acf;")
    a("        b.qxb_gd_tb(c) = r.tb;")
    a("        b.qxb_gd_zra(c) = r.zra;")
    a("        b.qxb_cptype(c) = r.cptype;")
    a("        int k = 0;")
    a("        for (double v : r.cp) b.qxb_cp(++k, c) = v;")
    a("        b.qxb_tmincp(c) = r.tmincp;")
    a("        b.qxb_tmaxcp(c) = r.tmaxcp;")
    a("        k = 0;")
    a("        for (double v : r.ant) b.qxb_ant(++k, c) = v;")
    a("        b.qxb_tminant(c) = r.tminant;")
    a("        b.qxb_tmaxant(c) = r.tmaxant;")
    a("    }")
    a("    b.qxb_gd_nc = c;")
    a("    return b;")
    a("}")
    a("")

    # MixMaster.
    a("// MixMaster rows: method, property range, set, pureeq, first place and count of the")
    a("// row's binary constants. The last row is empty and still counted.")
    a("struct MethodRow {")
    a("    int methno, lowprop, highprop, set, pureeq, data, ndata;")
    a("};")
    a("")
    a("constexpr MethodRow kMethods[] = {")
    for r in mm:
        a(f"    {{{r['method']}, {r['lowprop']}, {r['highprop']}, {r['set']}, {r['pureeq']}, "
          f"{r['first']}, {r['count']}}},  // {r['row']}")
    a("};")
    a(f"static_assert(std::size(kMethods) == {len(mm)});")
    a("")
    a("constexpr QxBMm build_mm() {")
    a("    QxBMm b{};")
    a("    int m = 0;")
    a("    for (const MethodRow& r : kMethods) {")
    a("        ++m;")
    a("        b.qxb_mm_methno(m) = r.methno;")
    a("        b.qxb_mm_lowprop(m) = r.lowprop;")
    a("        b.qxb_mm_highprop(m) = r.highprop;")
    a("        b.qxb_mm_set(m) = r.set;")
    a("        b.qxb_mm_pureeq(m) = r.pureeq;")
    a("        b.qxb_mm_data(m) = r.data;")
    a("        b.qxb_mm_ndata(m) = r.ndata;")
    a("    }")
    a("    b.qxb_mm_n = m;")
    a("    return b;")
    a("}")
    a("")

    # MixData.
    a("// Binary constants in databank order: databank rows of the two components, their")
    a("// identifiers, the value and its kind; the comment gives the source key.")
    a("struct BinaryRow {")
    a("    int i, j;")
    a("    const char* uid1;")
    a("    const char* uid2;")
    a("    double value;")
    a("    int kind;")
    a("};")
    a("")
    a("constexpr BinaryRow kBinary[] = {")
    for r in mm[:-1]:
        if r["count"] == 0:
            continue
        last = r["first"] + r["count"] - 1
        a(f"    // MixMaster row {r['row']}, method {r['method']}: places {r['first']}-{last}")
        for c in md[r["first"] - 1:last]:
            a(f"    {{{c['i']}, {c['j']}, {cxx_str(c['uid1'])}, {cxx_str(c['uid2'])}, "
              f"{c['value'].cxx()}, {c['kind']}}},  // {c['place']} {c['source']}")
    a("};")
    a(f"static_assert(std::size(kBinary) == {len(md)});")
    a("")
    a("constexpr QxBMd build_md() {")
    a("    QxBMd b{};")
    a("    int p = 0;")
    a("    for (const BinaryRow& r : kBinary) {")
    a("        ++p;")
    a("        b.qxb_md_const(p) = r.value;")
    a("        b.qxb_md_i(p) = r.i;")
    a("        b.qxb_md_j(p) = r.j;")
    a("        b.qxb_md_set(p) = r.kind;")
    a("        b.qxb_md_uid1(p).set(r.uid1);")
    a("        b.qxb_md_uid2(p).set(r.uid2);")
    a("    }")
    a("    b.qxb_md_n = p;")
    a("    return b;")
    a("}")
    a("")

    # CorrMaster.
    a("// CorrMaster rows: identifier (\"*\": every component), equation, databank component")
    a("// range, set, property range, first place and count of the constants in CorrData.")
    a("struct CorrRow {")
    a("    const char* ident;")
    a("    int eqno, lowcomp, highcomp, setno, lowprop, highprop, data, ndata;")
    a("};")
    a("")
    a("constexpr CorrRow kCorrelations[] = {")
    for r in cm:
        a(f"    {{{cxx_str(r['ident'])}, {r['equation']}, {r['lowcomp']}, {r['highcomp']}, "
          f"{r['set']}, {r['lowprop']}, {r['highprop']}, {r['first']}, {r['count']}}},"
          f"  // {r['row']}")
    a("};")
    a(f"static_assert(std::size(kCorrelations) == {len(cm)});")
    a("")
    a("// Correlation constants, places 1..%d in CorrMaster row order without gaps." % EXPECT_CD)
    a("constexpr double kCorrConstants[] = {")
    for r in cm:
        if r["count"] == 0:
            continue
        last = r["first"] + r["count"] - 1
        head = (f"    // row {r['row']} {r['ident']} {r['equation']} set {r['set']}, places "
                f"{r['first']}-{last}")
        if len(head) + len(r["source"]) + 2 <= 96:
            a(f"{head}: {r['source']}")
        else:
            a(head)
            lines = wrap(r["source"].split(", "), "    //   ")
            lines[-1] = lines[-1].rstrip(",")
            o.extend(lines)
        o.extend(wrap([x.cxx() for x in r["c"]], "    "))
    a("};")
    a(f"static_assert(std::size(kCorrConstants) == {EXPECT_CD});")
    a("")
    a("constexpr QxbCm build_cm() {")
    a("    QxbCm b{};")
    a("    int n = 0;")
    a("    for (const CorrRow& r : kCorrelations) {")
    a("        ++n;")
    a("        b.qxb_cm_eqno(n) = r.eqno;")
    a("        b.qxb_cm_lowcomp(n) = r.lowcomp;")
    a("        b.qxb_cm_highcomp(n) = r.highcomp;")
    a("        b.qxb_cm_setno(n) = r.setno;")
    a("        b.qxb_cm_lowprop(n) = r.lowprop;")
    a("        b.qxb_cm_highprop(n) = r.highprop;")
    a("        b.qxb_cm_data(n) = r.data;")
    a("        b.qxb_cm_ndata(n) = r.ndata;")
    a("        b.qxb_cm_eqcompid(n).set(r.ident);")
    a("    }")
    a("    b.qxb_cm_ncorr = n;")
    a("    return b;")
    a("}")
    a("")
    a("constexpr QxbCd build_cd() {")
    a("    QxbCd b{};")
    a("    int p = 0;")
    a("    for (double v : kCorrConstants) b.qxb_cd_c(++p) = v;")
    a("    b.qxb_cd_nconst = p;")
    a("    return b;")
    a("}")
    a("")

    # Draw rows.
    a("// K-value draw rows: identifier, method, mean and standard deviation, percent.")
    a("struct KDrawRow {")
    a("    const char* ident;")
    a("    int method;")
    a("    double mu, sigma;")
    a("};")
    a("")
    a("constexpr KDrawRow kKDraws[] = {")
    for k, r in enumerate(kdraw, start=1):
        a(f"    {{{cxx_str(r['ident'])}, {r['method']}, {r['mu'].cxx()}, {r['sigma'].cxx()}}},"
          f"  // {k}")
    a("};")
    a(f"static_assert(std::size(kKDraws) == {len(kdraw)});")
    a("")
    a("// Enthalpy draw rows (whole mixture): method, then mean and deviation of the ideal-gas")
    a("// enthalpy and of the three cubic-family quantities dF/dT, Z and dH/dT.")
    a("struct HDrawRow {")
    a("    int method;")
    a("    double mu_hid, sigma_hid, mu_dfdt, sigma_dfdt, mu_z, sigma_z, mu_dhdt, sigma_dhdt;")
    a("};")
    a("")
    a("constexpr HDrawRow kHDraws[] = {")
    for k, r in enumerate(hdraw, start=1):
        vals = ", ".join(r[f].cxx() for f in ("mu_hid", "sigma_hid", "mu_dfdt", "sigma_dfdt",
                                              "mu_z", "sigma_z", "mu_dhdt", "sigma_dhdt"))
        a(f"    {{{r['method']}, {vals}}},  // {k}")
    a("};")
    a(f"static_assert(std::size(kHDraws) == {len(hdraw)});")
    a("")
    a("constexpr QxbDraw build_draw() {")
    a("    QxbDraw b{};")
    a("    int n = 0;")
    a("    for (const KDrawRow& r : kKDraws) {")
    a("        ++n;")
    a("        b.qxb_dt_id(n).set(r.ident);")
    a("        b.qxb_dt_eos(n) = r.method;")
    a("        b.qxb_dt_mu(n) = r.mu;")
    a("        b.qxb_dt_sigma(n) = r.sigma;")
    a("    }")
    a("    b.qxb_dt_ntab = n;")
    a("    n = 0;")
    a("    for (const HDrawRow& r : kHDraws) {")
    a("        ++n;")
    a("        b.qxb_dt_eos_h(n) = r.method;")
    a("        b.qxb_dt_mu_hid(n) = r.mu_hid;")
    a("        b.qxb_dt_sigma_hid(n) = r.sigma_hid;")
    a("        b.qxb_dt_mu_dfdt(n) = r.mu_dfdt;")
    a("        b.qxb_dt_sigma_dfdt(n) = r.sigma_dfdt;")
    a("        b.qxb_dt_mu_z(n) = r.mu_z;")
    a("        b.qxb_dt_sigma_z(n) = r.sigma_z;")
    a("        b.qxb_dt_mu_dhdt(n) = r.mu_dhdt;")
    a("        b.qxb_dt_sigma_dhdt(n) = r.sigma_dhdt;")
    a("    }")
    a("    b.qxb_dt_ntabh = n;")
    a("    return b;")
    a("}")
    a("")
    a("}  // namespace")
    a("")
    a("constinit const QxbGendat qxb_gendat = build_gendat();")
    a("constinit const QxBMm qx_b_mm = build_mm();")
    a("constinit const QxBMd qx_b_md = build_md();")
    a("constinit const QxbCm qxb_cm = build_cm();")
    a("constinit const QxbCd qxb_cd = build_cd();")
    a("constinit const QxbDraw qxb_draw = build_draw();")
    a("")
    a("}  // namespace qx")
    return "\n".join(o) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description="Generate the compiled-in databank of QXlib.")
    ap.add_argument("--data", type=Path, default=DEFAULT_DATA,
                    help=f"folder of the shared data tables (default {DEFAULT_DATA})")
    ap.add_argument("--out", type=Path, default=DEFAULT_OUT,
                    help=f"output file (default {DEFAULT_OUT})")
    ap.add_argument("--check", action="store_true",
                    help="compare with the existing output file instead of writing it")
    args = ap.parse_args(argv)
    if not args.data.is_dir():
        print(f"gen_databank: data folder {args.data} not found; give it with --data",
              file=sys.stderr)
        return 2
    missing = []
    try:
        comps = load_components(args.data, missing)
        comp_row = {r["ident"]: r["row"] for r in comps}
        mm, md, info = load_mix(args.data, comp_row, missing)
        cm = load_corr(args.data, comp_row, missing)
        kdraw, hdraw = load_draw(comp_row)
    except DataError as e:
        print(f"gen_databank: ERROR: {e}", file=sys.stderr)
        return 1
    if len(comps) >= MAXNC or len(mm) > MAXMM or len(md) > MD_MAXCONST or \
            len(cm) > MAXCORR or EXPECT_CD > MAXCONST or len(kdraw) > MAXTABDRAW:
        print("gen_databank: ERROR: a table exceeds its capacity", file=sys.stderr)
        return 1
    src = emit(comps, mm, md, cm, kdraw, hdraw)

    neutral = [c for c in md if c["source"].startswith("NEUTRAL") or c["source"] == "DUP-ZERO"]
    print(f"components {len(comps)}, MixMaster rows {len(mm)}, binary constants {len(md)}, "
          f"correlations {len(cm)}, correlation constants {EXPECT_CD}, draw rows "
          f"{len(kdraw)} + {len(hdraw)}")
    for line in info:
        print("  " + line)
    print(f"  binary constants held at a neutral value (no published value): {len(neutral)}")
    for line in missing:
        print("  missing: " + line)

    if args.check:
        old = args.out.read_text(encoding="utf-8") if args.out.is_file() else ""
        if old != src:
            print(f"gen_databank: {args.out} is not up to date", file=sys.stderr)
            return 1
        print(f"{args.out} is up to date")
        return 0
    args.out.write_text(src, encoding="utf-8")
    print(f"wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
