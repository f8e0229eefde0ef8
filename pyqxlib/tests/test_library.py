"""pyqxlib against the library underneath: flashes equal the library's own results, the
working copies keep every call inside the caller's arrays, library errors give warnings."""
import ctypes
import warnings

import numpy as np
import pytest

import pyqxlib

MAXNC = 75
C_INT, C_DBL = ctypes.c_int, ctypes.c_double
Comp = C_DBL * MAXNC

# Methane and propane: two phases at 250 K and 2 MPa for the equimolar feed.
Z = np.array([0.5, 0.5])
TWO_PHASE = (250.0, 2.0e6)


def library_flash(lib, opt, t, p, z, spec=0.0):
    """qx_flash called directly, as the module's wrapper calls it: x, y, w, phase from 0."""
    t_, p_, w, spec_ = C_DBL(t), C_DBL(p), C_DBL(0.0), C_DBL(spec)
    phase, opt_ = C_INT(0), C_INT(opt)
    x, y, zc, res = Comp(), Comp(), Comp(*z), (C_DBL * (MAXNC + 3))()
    lib.qx_flash(ctypes.byref(opt_), ctypes.byref(t_), ctypes.byref(p_), x, y, zc,
                 ctypes.byref(w), ctypes.byref(phase), ctypes.byref(spec_), res)
    n = len(z)
    return t_.value, np.array(x[:n]), np.array(y[:n]), w.value, phase.value


def library_budet(lib, p, x, y, z, w):
    t_, p_, w_ = C_DBL(0.0), C_DBL(p), C_DBL(w)
    xc, yc, zc = Comp(*x), Comp(*y), Comp(*z)
    lib.qx_budet(ctypes.byref(t_), ctypes.byref(p_), xc, yc, zc, ctypes.byref(w_))
    n = len(z)
    return t_.value, np.array(xc[:n]), np.array(yc[:n])


@pytest.mark.parametrize("t,p", [TWO_PHASE, (400.0, 1.0e6), (150.0, 2.0e6)],
                         ids=["two-phase", "vapour", "liquid"])
def test_tpflash_equals_the_library(t, p, lib, methane_propane):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        x, y, w, iphase = pyqxlib.pyqx_tpflash(t, p, Z)
    _, lx, ly, lw, lphase = library_flash(lib, 1, t, p, Z)
    np.testing.assert_array_equal(x, lx)
    np.testing.assert_array_equal(y, ly)
    assert (w, iphase) == (lw, lphase)


def test_tpflash_phase_results(methane_propane):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        x, y, w, iphase = pyqxlib.pyqx_tpflash(*TWO_PHASE, Z)
        assert iphase == 0 and 0.0 < w < 1.0
        np.testing.assert_allclose((1.0 - w) * x + w * y, Z, rtol=0, atol=1e-7)
        assert x.sum() == pytest.approx(1.0, abs=1e-8) and y.sum() == pytest.approx(1.0, abs=1e-8)
        assert x[1] > Z[1] > y[1]  # propane gathers in the liquid
        assert pyqxlib.pyqx_tpflash(400.0, 1.0e6, Z)[2:] == (1.0, 2)
        assert pyqxlib.pyqx_tpflash(150.0, 2.0e6, Z)[2:] == (0.0, 1)


def test_enthalpy_and_entropy_flashes_invert_the_tp_flash(lib, methane_propane):
    """The h-p and s-p flashes, started from 200 K, return the t-p flash state whose total
    enthalpy (entropy) they are given, and equal the library's flash from 200 K."""
    t, p = TWO_PHASE
    x, y, w, _ = pyqxlib.pyqx_tpflash(t, p, Z)
    h = (1 - w) * pyqxlib.pyqx_enthalpy(t, p, x, 1) + w * pyqxlib.pyqx_enthalpy(t, p, y, 2)
    s = (1 - w) * pyqxlib.pyqx_entropy(t, p, x, 1) + w * pyqxlib.pyqx_entropy(t, p, y, 2)
    for opt, flash, spec in ((2, pyqxlib.pyqx_hpflash, h), (3, pyqxlib.pyqx_spflash, s)):
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            th, xh, yh, wh, phase = flash(spec, p, Z)
        assert phase == 0
        assert th == pytest.approx(t, abs=1e-3)
        assert wh == pytest.approx(w, abs=1e-5)
        lt, lx, ly, lw, lphase = library_flash(lib, opt, 200.0, p, Z, spec)
        assert (th, wh, phase) == (lt, lw, lphase)
        np.testing.assert_array_equal(xh, lx)
        np.testing.assert_array_equal(yh, ly)


# (vapour fraction, the phase that is the feed, the phase just on the other side of the
# point, where a little of the other phase forms)
SATURATION = [(0.0, "x", -0.5, 1, (0.0, 0.1)), (1.0, "y", 0.5, 2, (0.9, 1.0))]


@pytest.mark.parametrize("w,feed,single_side,single_phase,w_range", SATURATION,
                         ids=["bubble", "dew"])
def test_bubble_and_dew_temperatures_write_numpy_x_and_y(w, feed, single_side, single_phase,
                                                        w_range, lib, methane_propane):
    """Both compositions come back: at the bubble point the liquid is the feed, at the dew
    point the vapour, and the other phase is the incipient one."""
    p = TWO_PHASE[1]
    x, y = Z.copy(), Z.copy()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        ts = pyqxlib.pyqx_budet(p, x, y, Z, w)
    lt, lx, ly = library_budet(lib, p, Z, Z, Z, w)
    assert ts == lt
    np.testing.assert_array_equal(x, lx)
    np.testing.assert_array_equal(y, ly)
    same, other = (x, y) if feed == "x" else (y, x)
    np.testing.assert_allclose(same, Z, atol=1e-8)
    assert other.sum() == pytest.approx(1.0, abs=1e-8)
    assert (other[0] > 0.9) if feed == "x" else (other[1] > 0.9)  # methane-, propane-rich
    # On one side of the point the feed is one phase; on the other, two phases form.
    assert pyqxlib.pyqx_tpflash(ts + single_side, p, Z)[3] == single_phase
    _, _, wf, iphase = pyqxlib.pyqx_tpflash(ts - single_side, p, Z)
    assert iphase == 0 and w_range[0] < wf < w_range[1]
    # Lists go through temporaries: the call works, the lists stay as they were.
    xl, yl = list(Z), list(Z)
    assert pyqxlib.pyqx_budet(p, xl, yl, Z, w) == ts
    assert xl == list(Z) and yl == list(Z)


def select(lib, method, props):
    """Select method (set 1) for the property numbers props through the library."""
    status = C_INT(0)
    for k in props:
        lib.qx_mixsel(ctypes.byref(C_INT(method)), ctypes.byref(C_INT(1)),
                      ctypes.byref(C_INT(k)), ctypes.byref(status))
        assert status.value == 0


def test_start_up_takes_peng_robinson_for_equilibrium_enthalpy_and_entropy(lib):
    """After the start-up, the phase equilibrium, enthalpy and entropy (property numbers 1
    to 5) give what Peng-Robinson (method 5) selected for them explicitly gives, and not what
    SRK (method 1) gives."""
    pyqxlib.pyqxlib_init("C1 C3", Z.copy())
    t, p = TWO_PHASE

    def values():
        x, y, w, _ = pyqxlib.pyqx_tpflash(t, p, Z)
        return [pyqxlib.pyqx_enthalpy(t, p, Z, 1), pyqxlib.pyqx_enthalpy(t, p, Z, 2),
                pyqxlib.pyqx_entropy(t, p, Z, 1), pyqxlib.pyqx_entropy(t, p, Z, 2), w, x[0]]

    with warnings.catch_warnings():
        warnings.simplefilter("error")
        started = values()
        select(lib, 5, range(1, 6))
        peng_robinson = values()
        select(lib, 1, range(1, 6))
        srk = values()
    assert started == peng_robinson
    for a, b in zip(started, srk):
        assert a != pytest.approx(b, rel=1e-4)


# A call's value does not depend on nc: the library reads every component it has loaded,
# from as many entries as the caller's array holds (never more).
SINGLE = ["pyqx_enthalpy", "pyqx_entropy", "pyqx_cp", "pyqx_density", "pyqx_dynvisc",
          "pyqx_thermcond", "pyqx_surftens"]


@pytest.mark.parametrize("name", SINGLE)
def test_single_phase_values_read_every_loaded_component(name, methane_propane):
    fn = getattr(pyqxlib, name)
    iphase = 1 if name == "pyqx_surftens" else 2
    t, p = 250.0, 1.0e5
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # models not built warn
        full = fn(t, p, Z, iphase)
        assert fn(t, p, Z, iphase, 1) == full
        assert fn(t, p, np.array([0.5, 0.5, 99.0]), iphase) == full
        assert fn(t, p, [0.5, 0.5, 99.0], iphase, nc=1) == full


def test_molar_mass_and_flashes_read_every_loaded_component(methane_propane):
    mw = pyqxlib.pyqx_molew(Z)
    assert mw == pytest.approx(0.5 * 16.043 + 0.5 * 44.097, rel=1e-12)
    assert pyqxlib.pyqx_molew(Z, 1) == mw
    assert pyqxlib.pyqx_molew([0.5, 0.5, 99.0]) == mw
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        x, y, w, iphase = pyqxlib.pyqx_tpflash(*TWO_PHASE, Z)
        x1, y1, w1, iphase1 = pyqxlib.pyqx_tpflash(*TWO_PHASE, Z, nc=1)
        assert (x1.shape, y1.shape) == ((1,), (1,))
        assert (x1[0], y1[0], w1, iphase1) == (x[0], y[0], w, iphase)
        h = pyqxlib.pyqx_enthalpy(*TWO_PHASE, Z, 2)
        t, xh, yh, wh, ph = pyqxlib.pyqx_hpflash(h, TWO_PHASE[1], [0.5, 0.5, 99.0])
        t1, xh1, yh1, wh1, ph1 = pyqxlib.pyqx_hpflash(h, TWO_PHASE[1], Z, nc=1)
        assert xh.shape == (3,) and xh[2] == 0.0  # written only as far as the mixture goes
        assert (t1, xh1[0], yh1[0], wh1, ph1) == (t, xh[0], yh[0], wh, ph)


def test_single_component_flash():
    pyqxlib.pyqxlib_init("C1", np.array([1.0]))
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        x, y, w, iphase = pyqxlib.pyqx_tpflash(300.0, 1.0e6, [1.0])
    assert (w, iphase) == (1.0, 2)
    assert x.shape == y.shape == (1,)


def test_calls_stay_inside_the_callers_arrays():
    """nc smaller than the loaded mixture: the library works over three components, the
    caller owns one entry of each array (pure methane, a feed the solvers accept); the
    entries after it must not change."""
    pyqxlib.pyqxlib_init("C1 C2 C3", np.array([0.6, 0.3, 0.1]))
    sentinel = -7.0
    xbuf = np.array([1.0, sentinel, sentinel])
    ybuf = np.array([1.0, sentinel, sentinel])
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        tb = pyqxlib.pyqx_budet(2.0e6, xbuf[:1], ybuf[:1], [1.0], 0.0)
        x, y, _, _ = pyqxlib.pyqx_tpflash(250.0, 2.0e6, [1.0])
        pyqxlib.pyqx_cp(250.0, 2.0e6, [1.0], 2)
    assert 140.0 < tb < 170.0  # methane boils near 150 K at 2 MPa
    assert list(xbuf[1:]) == [sentinel, sentinel] and list(ybuf[1:]) == [sentinel, sentinel]
    assert x.shape == y.shape == (1,)


# ---- Library errors become RuntimeWarnings; good calls give none --------------------------

# (call, part of the library's error text)
FAILING = [
    (lambda: pyqxlib.pyqx_tpflash(10.0, 2.0e6, Z), "Temperature out of range"),
    (lambda: pyqxlib.pyqx_tpflash(250.0, 2.0e6, [0.5, 0.6]), "z-vector does not sum to one"),
    (lambda: pyqxlib.pyqx_cp(250.0, 2.0e6, Z, 3), "illegal value"),
    (lambda: pyqxlib.pyqxlib_init("C1 XX", np.array([0.5, 0.5])), "missing in databank"),
    (lambda: pyqxlib.pyqxlib_init("C2 C3", np.array([0.5, 0.5])),
     "Wrong reference component for TRAPP method"),
]


@pytest.mark.parametrize("call,text", FAILING, ids=range(len(FAILING)))
def test_library_error_gives_a_warning(call, text, methane_propane):
    with pytest.warns(RuntimeWarning, match=r"^pyqxlib\.\w+\(\): library error type \d+: ") as w:
        call()
    assert text in str(w[0].message)
    assert not str(w[0].message).endswith(" ")  # the library's text without its padding


def test_warning_as_exception_and_values_still_returned(methane_propane):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        result = pyqxlib.pyqx_tpflash(10.0, 2.0e6, Z)
    assert len(result) == 4  # the values come back whatever the library left
    with warnings.catch_warnings():
        warnings.simplefilter("error", RuntimeWarning)
        with pytest.raises(RuntimeWarning, match="Temperature out of range"):
            pyqxlib.pyqx_tpflash(10.0, 2.0e6, Z)


def test_a_good_call_after_a_failing_one_gives_no_warning(methane_propane):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        pyqxlib.pyqx_tpflash(10.0, 2.0e6, Z)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        pyqxlib.pyqx_molew(Z)
        pyqxlib.pyqx_tpflash(*TWO_PHASE, Z)
        pyqxlib.pyqx_enthalpy(*TWO_PHASE, Z, 2)
