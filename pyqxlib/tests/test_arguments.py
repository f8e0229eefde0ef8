"""Argument conversion, the module's messages and in-place results of pyqxlib."""
import warnings

import numpy as np
import pytest

import pyqxlib

T, P = 250.0, 2.0e6
Z = [0.5, 0.5]

# Every function with a call that is valid for the two-component mixture, by keyword, and
# the name of its first array (the one that fixes the default of nc).
CALLS = {
    "pyqxlib_init": (dict(comptxt="C1 C3", z=Z), "z"),
    "pyqx_molew": (dict(z=Z), "z"),
    "pyqx_entropy": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_enthalpy": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_density": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_dynvisc": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_thermcond": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_surftens": (dict(t=T, p=P, z=Z, iphase=1), "z"),
    "pyqx_cp": (dict(t=T, p=P, z=Z, iphase=2), "z"),
    "pyqx_budet": (dict(p=P, x=Z, y=Z, z=Z, w=0.0), "x"),
    "pyqx_tpflash": (dict(t=T, p=P, z=Z), "z"),
    "pyqx_hpflash": (dict(hspec=-1.0e6, p=P, z=Z), "z"),
    "pyqx_spflash": (dict(sspec=1.0e5, p=P, z=Z), "z"),
}

# Call forms as the module documents them, one per function.
CALL_FORMS = {
    "pyqxlib_init": "pyqxlib_init(comptxt,z,nc=len(z))",
    "pyqx_molew": "mw = pyqx_molew(z,nc=len(z))",
    "pyqx_entropy": "s = pyqx_entropy(t,p,z,iphase,nc=len(z))",
    "pyqx_enthalpy": "h = pyqx_enthalpy(t,p,z,iphase,nc=len(z))",
    "pyqx_density": "d = pyqx_density(t,p,z,iphase,nc=len(z))",
    "pyqx_dynvisc": "dv = pyqx_dynvisc(t,p,z,iphase,nc=len(z))",
    "pyqx_thermcond": "tc = pyqx_thermcond(t,p,z,iphase,nc=len(z))",
    "pyqx_surftens": "st = pyqx_surftens(t,p,z,iphase,nc=len(z))",
    "pyqx_cp": "cp = pyqx_cp(t,p,z,iphase,nc=len(z))",
    "pyqx_budet": "t = pyqx_budet(p,x,y,z,w,nc=len(x))",
    "pyqx_tpflash": "x,y,w,iphase = pyqx_tpflash(t,p,z,nc=len(z))",
    "pyqx_hpflash": "t,x,y,w,iphase = pyqx_hpflash(hspec,p,z,nc=len(z))",
    "pyqx_spflash": "t,x,y,w,iphase = pyqx_spflash(sspec,p,z,nc=len(z))",
}


def positional(name):
    """The call of CALLS[name] with its arguments in call-form order."""
    kwargs, _ = CALLS[name]
    return list(kwargs.values())


SELF_HOLDING = []  # a sequence whose first element is itself
SELF_HOLDING.append(SELF_HOLDING)


class NoText:
    def __str__(self):
        raise LookupError("no text")


def test_module_attributes():
    assert pyqxlib.__version__ == "$Revision: $"
    assert not hasattr(pyqxlib, "error")
    lines = pyqxlib.__doc__.splitlines()
    for name, form in CALL_FORMS.items():
        assert form in lines, name
        doc = getattr(pyqxlib, name).__doc__
        assert doc.startswith(form + "\n"), name
        first = CALLS[name][1]
        assert f"{first} : input rank-1 array('d') with bounds (nc)" in doc, name
        assert f"nc : input int, optional\n    Default: len({first})" in doc, name


def assert_same_result(a, b):
    """Equal results: the same types, and equal values (arrays entry by entry)."""
    assert type(a) is type(b)
    if isinstance(a, tuple):
        assert len(a) == len(b)
        for u, v in zip(a, b):
            assert_same_result(u, v)
    else:
        np.testing.assert_array_equal(a, b)


@pytest.mark.parametrize("name", CALLS)
def test_every_function_by_keyword_and_by_position(name, methane_propane):
    """Keywords in any order reach the argument they name: the call in reversed keyword
    order gives what the positional call gives (its arguments differ in value, so a
    keyword that reached another argument would change the result)."""
    fn = getattr(pyqxlib, name)
    kwargs, _ = CALLS[name]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # library outcome not judged here
        by_position = fn(*positional(name))
        pyqxlib.pyqxlib_init("C1 C3", np.array(Z))
        by_keyword = fn(**dict(reversed(list(kwargs.items()))), nc=2)
    assert_same_result(by_keyword, by_position)


@pytest.mark.parametrize("name", CALLS)
def test_nc_larger_than_the_first_array(name, methane_propane):
    fn = getattr(pyqxlib, name)
    first = CALLS[name][1]
    with pytest.raises(Exception) as caught:
        fn(*positional(name), nc=3)
    assert type(caught.value).__name__ == "error"
    assert type(caught.value).__module__ == "pyqxlib"
    assert str(caught.value) == f"(len({first})>=nc) failed for 1st keyword nc: {name}:nc=3"


Z2 = np.array([0.5, 0.5])

# (function, positional arguments, keyword arguments, exception type, message or its start)
REFUSED = [
    ("pyqx_cp", ("abc", P, Z2, 2), {}, ValueError,
     "pyqxlib.pyqx_cp() 1st argument (t) can't be converted to double"),
    ("pyqx_cp", (None, P, Z2, 2), {}, TypeError,
     "pyqxlib.pyqx_cp() 1st argument (t) can't be converted to double"),
    ("pyqx_cp", (T, [], Z2, 2), {}, IndexError,
     "pyqxlib.pyqx_cp() 2nd argument (p) can't be converted to double"),
    ("pyqx_cp", (T, SELF_HOLDING, Z2, 2), {}, RecursionError,
     "pyqxlib.pyqx_cp() 2nd argument (p) can't be converted to double"),
    ("pyqx_cp", (T, P, Z2, "vapour"), {}, ValueError,
     "pyqxlib.pyqx_cp() 4th argument (iphase) can't be converted to long"),
    ("pyqx_cp", (T, P, Z2, 2 ** 40), {}, OverflowError,
     "pyqxlib.pyqx_cp() 4th argument (iphase) can't be converted to long"),
    ("pyqx_cp", (T, P, Z2, -2 ** 70), {}, OverflowError,
     "pyqxlib.pyqx_cp() 4th argument (iphase) can't be converted to long"),
    ("pyqx_cp", (T, P, Z2, 2), {"nc": "two"}, ValueError,
     "pyqxlib.pyqx_cp() 1st keyword (nc) can't be converted to long"),
    ("pyqx_density", (T, P, Z2, float("nan")), {}, ValueError,
     "pyqxlib.pyqx_density() 4th argument (iphase) can't be converted to long"),
    ("pyqx_hpflash", (object(), P, Z2), {}, TypeError,
     "pyqxlib.pyqx_hpflash() 1st argument (hspec) can't be converted to double"),
    ("pyqx_spflash", ("s", P, Z2), {}, ValueError,
     "pyqxlib.pyqx_spflash() 1st argument (sspec) can't be converted to double"),
    ("pyqx_budet", (P, Z2, Z2, Z2, "dew"), {}, ValueError,
     "pyqxlib.pyqx_budet() 5th argument (w) can't be converted to double"),
    ("pyqxlib_init", (NoText(), Z2), {}, LookupError,
     "pyqxlib.pyqxlib_init() 1st argument (comptxt) can't be converted to string"),
    # Arrays of the wrong length: the module's error, naming ordinal, name and function.
    ("pyqx_budet", (P, Z2, Z2[:1], Z2, 0.0), {}, "error",
     "pyqxlib.pyqx_budet() 3rd argument (y) has 1 entries, nc=2 expected"),
    ("pyqx_budet", (P, Z2, Z2, [0.3, 0.3, 0.4], 0.0), {}, "error",
     "pyqxlib.pyqx_budet() 4th argument (z) has 3 entries, nc=2 expected"),
]

# Objects that cannot become arrays of doubles raise NumPy's own exception.
NOT_ARRAYS = [
    ("pyqx_molew", (["a", "b"],), ValueError),
    ("pyqx_molew", ([[0.5, 0.5], [0.5, 0.5]],), ValueError),
    ("pyqx_tpflash", (T, P, {"z": 1}), TypeError),
]


@pytest.mark.parametrize("name,args,kwargs,exc,message", REFUSED)
def test_refused_arguments(name, args, kwargs, exc, message, methane_propane):
    with pytest.raises(Exception) as caught:
        getattr(pyqxlib, name)(*args, **kwargs)
    if exc == "error":
        assert type(caught.value).__name__ == "error"
        assert type(caught.value).__module__ == "pyqxlib"
    else:
        assert type(caught.value) is exc
    assert str(caught.value) == message


@pytest.mark.parametrize("name,args,exc", NOT_ARRAYS)
def test_objects_that_are_not_arrays(name, args, exc, methane_propane):
    with pytest.raises(exc):
        getattr(pyqxlib, name)(*args)


def test_refusal_comes_before_the_library_runs():
    z = np.array([2.0, 2.0])
    with pytest.raises(Exception, match=r"pyqxlib_init:nc=3"):
        pyqxlib.pyqxlib_init("C1 C3", z, nc=3)
    np.testing.assert_array_equal(z, [2.0, 2.0])  # not normalised: nothing was called
    with pytest.raises(ValueError):
        pyqxlib.pyqxlib_init("C1 C3", z, nc="x")
    np.testing.assert_array_equal(z, [2.0, 2.0])


# Forms that reach the library as the same real number 250.0 (temperature) or integer 2.
SAME_REAL = [250, 250.0, "250", " 2.5e2 ", b"250", np.float32(250.0), np.int64(250),
             complex(250.0, 7.0), [250.0, 1.0], (250,), ["250"], [[250.0]],
             np.array([250.0, 9.0]), np.array(250.0)]
SAME_INT = [2, "2", 2.9, complex(2, 5), [2, 1], np.int32(2), np.array([2.0]), True + 1]


@pytest.mark.parametrize("t", SAME_REAL, ids=repr)
def test_real_forms(t, methane_propane):
    expect = pyqxlib.pyqx_enthalpy(250.0, P, Z2, 2)
    assert pyqxlib.pyqx_enthalpy(t, P, Z2, 2) == expect


@pytest.mark.parametrize("form", SAME_INT, ids=repr)
def test_integer_forms(form, methane_propane):
    expect = pyqxlib.pyqx_enthalpy(T, P, Z2, 2)
    assert pyqxlib.pyqx_enthalpy(T, P, Z2, form) == expect
    assert pyqxlib.pyqx_enthalpy(T, P, [0.5, 0.5, 0.0], 2, nc=form) == expect


def test_values_and_phases_reach_the_library(methane_propane):
    """The forms above compare equal only if the library sees the value: it must."""
    h = pyqxlib.pyqx_enthalpy(T, P, Z2, 2)
    assert pyqxlib.pyqx_enthalpy(T + 1.0, P, Z2, 2) != h
    assert pyqxlib.pyqx_enthalpy(T, P, Z2, 1) != h


def test_comptxt_forms():
    """Text through its string form; trailing NULs count as blanks."""
    for text in ["C1 C3", b"C1 C3", "C1 C3\0\0\0", b"C1 C3\0"]:
        z = np.array([1.0, 3.0])
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            pyqxlib.pyqxlib_init(text, z)
        np.testing.assert_allclose(z, [0.25, 0.75], rtol=0, atol=1e-15)


# In-place results: only contiguous one-dimensional arrays of doubles see what the library
# writes; any other form goes through a temporary.
def test_init_normalises_a_numpy_array_in_place():
    z = np.array([2.0, 2.0])
    pyqxlib.pyqxlib_init("C1 C3", z)
    np.testing.assert_array_equal(z, [0.5, 0.5])


@pytest.mark.parametrize("make", [
    lambda: [2.0, 2.0],
    lambda: (2.0, 2.0),
    lambda: np.array([2, 2]),
    lambda: np.array([2.0, 2.0], dtype=np.float32),
    lambda: np.array([2.0, 9.0, 2.0, 9.0])[::2],
    lambda: np.array([2.0, 2.0], dtype=">f8"),
], ids=["list", "tuple", "int64", "float32", "strided", "byteswapped"])
def test_init_leaves_other_forms_unchanged(make):
    z = make()
    before = np.array(z, dtype=float).copy()
    pyqxlib.pyqxlib_init("C1 C3", z)
    np.testing.assert_array_equal(np.array(z, dtype=float), before)


def test_init_leaves_a_read_only_array_unchanged():
    z = np.array([2.0, 2.0])
    z.flags.writeable = False
    pyqxlib.pyqxlib_init("C1 C3", z)
    np.testing.assert_array_equal(z, [2.0, 2.0])


def test_first_array_longer_than_nc():
    """Only the first nc entries are the mixture's; the rest are neither read nor written."""
    z = np.array([1.0, 3.0, 7.0])
    pyqxlib.pyqxlib_init("C1 C3", z, nc=2)
    np.testing.assert_allclose(z, [0.25, 0.75, 7.0], rtol=0, atol=1e-15)
    x, y, _, _ = pyqxlib.pyqx_tpflash(T, P, [0.25, 0.75, 99.0], nc=2)
    assert x.shape == (2,) and y.shape == (2,)


def test_default_nc_is_the_length_of_z(methane_propane):
    a = pyqxlib.pyqx_cp(T, P, Z2, 2)
    assert pyqxlib.pyqx_cp(T, P, Z2, 2, nc=2) == a
    assert pyqxlib.pyqx_cp(T, P, Z2, 2, 2) == a


def test_flash_results_are_new_arrays_of_nc(methane_propane):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        for result in (pyqxlib.pyqx_tpflash(T, P, Z2), pyqxlib.pyqx_hpflash(-1e6, P, Z2)[1:],
                       pyqxlib.pyqx_spflash(1e5, P, Z2)[1:]):
            x, y, w, iphase = result
            for a in (x, y):
                assert isinstance(a, np.ndarray) and a.dtype == np.float64 and a.shape == (2,)
                assert a.flags.c_contiguous and a.flags.owndata
            assert type(w) is float and type(iphase) is int
