"""Shared set-up of the pyqxlib tests: the module, the library underneath it, a mixture."""
import ctypes
import os
import warnings

import numpy as np
import pytest

import pyqxlib


@pytest.fixture
def methane_propane():
    """Equimolar methane and propane, loaded afresh; returns its composition."""
    z = np.array([0.5, 0.5])
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        pyqxlib.pyqxlib_init("C1 C3", z)
    return z


@pytest.fixture(scope="session")
def lib():
    """The libqxlib the module runs on (same process, same data blocks), through ctypes."""
    path = os.environ.get("QXLIB_PATH")
    if not path:
        pytest.skip("QXLIB_PATH (the built libqxlib) is not set")
    return ctypes.CDLL(path)
