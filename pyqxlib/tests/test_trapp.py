"""After the start-up, density, viscosity and thermal conductivity come from TRAPP around
methane: real values for a natural gas as vapour and as liquid, equal to the library's own,
and a flash above the pseudo-critical pressure, which needs the compressibility factor."""
import ctypes
import warnings

import numpy as np
import pytest

import pyqxlib

MAXNC = 75
C_INT, C_DBL = ctypes.c_int, ctypes.c_double
Comp = C_DBL * MAXNC
R = 8314.3

GAS_IDS = "C1 C2 C3 NC4 NC5"
GAS = np.array([0.70, 0.12, 0.08, 0.06, 0.04])


@pytest.fixture
def natural_gas():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        pyqxlib.pyqxlib_init(GAS_IDS, GAS.copy())
    return GAS


def library_z(lib, t, p, z, phase):
    """qx_zfac of the library underneath: the compressibility factor of the phase by the
    method the start-up selected for it."""
    lib.qx_zfac.restype = C_DBL
    return lib.qx_zfac(ctypes.byref(C_DBL(t)), ctypes.byref(C_DBL(p)), Comp(*z),
                       ctypes.byref(C_INT(phase)))


def library_value(lib, name, t, p, z, phase):
    fn = getattr(lib, name)
    fn.restype = C_DBL
    return fn(ctypes.byref(C_DBL(t)), ctypes.byref(C_DBL(p)), Comp(*z), ctypes.byref(C_INT(phase)))


# (t, p, iphase, window of viscosity uPa s, window of conductivity mW/(m K)).
TRANSPORT = [(300.0, 5.0e6, 2, (11.0, 15.0), (30.0, 42.0)),
             (150.0, 5.0e6, 1, (120.0, 220.0), (150.0, 220.0))]


@pytest.mark.parametrize("t,p,iphase,eta_window,lam_window", TRANSPORT, ids=["vapour", "liquid"])
def test_viscosity_and_conductivity_of_each_phase(t, p, iphase, eta_window, lam_window,
                                                  natural_gas, lib):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        eta = pyqxlib.pyqx_dynvisc(t, p, natural_gas, iphase)
        lam = pyqxlib.pyqx_thermcond(t, p, natural_gas, iphase)
    assert eta_window[0] < eta * 1e6 < eta_window[1]
    assert lam_window[0] < lam * 1e3 < lam_window[1]
    assert eta == library_value(lib, "qx_dynvisc", t, p, natural_gas, iphase)
    assert lam == library_value(lib, "qx_thermcond", t, p, natural_gas, iphase)


def test_a_library_error_of_the_transport_route_reaches_the_caller(natural_gas):
    """Methane alone at 2100 K: the reference conductivity reports its temperature range, and
    the warning shows it although the conductivity routines start new error counts."""
    pyqxlib.pyqxlib_init("C1 C2", np.array([1.0, 0.0]))
    with pytest.warns(RuntimeWarning, match="TC_Eq4105: Temperature out of range"):
        lam = pyqxlib.pyqx_thermcond(2100.0, 1.0e5, [1.0, 0.0], 2)
    assert lam > 0.0


# (t, p, iphase, density range kmol/m3): a dense vapour and a liquid of the gas.
STATES = [(300.0, 5.0e6, 2, (2.0, 3.2)), (150.0, 5.0e6, 1, (18.0, 23.0))]


@pytest.mark.parametrize("t,p,iphase,window", STATES, ids=["vapour", "liquid"])
def test_density_of_each_phase_is_trapps(t, p, iphase, window, natural_gas, lib):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        d = pyqxlib.pyqx_density(t, p, natural_gas, iphase)
    assert window[0] < d < window[1]
    assert d == p / (R * library_z(lib, t, p, natural_gas, iphase) * t)


def test_density_in_the_gas_limit_is_ideal(natural_gas):
    t, p = 400.0, 1.0e3
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        d = pyqxlib.pyqx_density(t, p, natural_gas, 2)
    assert d == pytest.approx(p / (R * t), rel=1e-4)


def test_flash_above_the_pseudo_critical_pressure(natural_gas):
    """No library error (the warnings are errors here): hot, a single vapour; at 250 K and
    8 MPa, inside the gas's retrograde region, two phases that balance the feed."""
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        _, _, w, iphase = pyqxlib.pyqx_tpflash(350.0, 10.0e6, natural_gas)
        assert (w, iphase) == (1.0, 2)
        x, y, w, iphase = pyqxlib.pyqx_tpflash(250.0, 8.0e6, natural_gas)
    assert iphase == 0 and 0.0 < w < 1.0
    np.testing.assert_allclose((1.0 - w) * x + w * y, natural_gas, atol=1e-7)
