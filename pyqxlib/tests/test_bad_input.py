"""Bad input never ends the interpreter, and no call works on a mixture that is not loaded."""
import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import pyqxlib

from test_arguments import CALLS


def run_fresh(code):
    """Run code in a fresh interpreter (nothing loaded yet); returns its output."""
    env = dict(os.environ)
    here = os.path.dirname(os.path.abspath(__file__))
    env["PYTHONPATH"] = os.pathsep.join(filter(None, [env.get("PYTHONPATH"), here]))
    done = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True,
                          text=True, timeout=120, env=env)
    assert done.returncode == 0, done.stdout + done.stderr
    return done.stdout


def test_calls_before_pyqxlib_init_raise_and_the_interpreter_goes_on():
    out = run_fresh("""
        import warnings
        import numpy as np
        import pyqxlib
        from test_arguments import CALLS
        for name, (kwargs, _) in CALLS.items():
            if name == "pyqxlib_init":
                continue
            try:
                getattr(pyqxlib, name)(**kwargs)
            except Exception as e:
                print(type(e).__name__, e)
        # Start-ups that fail leave nothing loaded: the next call raises too.
        warnings.simplefilter("ignore", RuntimeWarning)
        for comptxt, z in [("", [0.5, 0.5]), ("C1 FOO", [0.5, 0.5]),
                           ("C1 C3", [1.0 / 23] * 23)]:
            pyqxlib.pyqxlib_init(comptxt, np.array(z))
            try:
                pyqxlib.pyqx_tpflash(250.0, 2.0e6, z)
            except Exception as e:
                print(type(e).__name__, e)
        print("still here")
    """)
    lines = out.splitlines()
    assert lines[-1] == "still here"
    expected = [f"error pyqxlib.{name}(): no mixture is loaded, pyqxlib_init comes first"
                for name in CALLS if name != "pyqxlib_init"]
    expected += ["error pyqxlib.pyqx_tpflash(): no mixture is loaded, pyqxlib_init comes first"] * 3
    assert lines[:-1] == expected


def test_importing_the_module_keeps_the_library_from_ending_the_interpreter():
    """The library's compiled-in stop level ends the process at the first report; after the
    import a report (here one made directly in the library) leaves the interpreter going."""
    if not os.environ.get("QXLIB_PATH"):
        pytest.skip("QXLIB_PATH (the built libqxlib) is not set")
    out = run_fresh("""
        import ctypes, os
        import pyqxlib
        lib = ctypes.CDLL(os.environ["QXLIB_PATH"])
        err = ctypes.c_int(1)
        lib.qx_error(ctypes.byref(err), b"QX_Test", 7, b"reported", 8)
        print("still here", lib.qx_errstat())
    """)
    assert out.splitlines()[-1] == "still here 1"


def test_a_failed_start_up_after_a_good_one_leaves_nothing_loaded(methane_propane):
    with pytest.warns(RuntimeWarning, match="FOO"):
        pyqxlib.pyqxlib_init("C1 FOO", np.array([0.5, 0.5]))
    with pytest.raises(Exception, match="pyqxlib_init comes first") as e:
        pyqxlib.pyqx_tpflash(250.0, 2.0e6, [0.5, 0.5])
    assert type(e.value).__name__ == "error"


@pytest.mark.parametrize("name", [n for n in CALLS if n != "pyqxlib_init"] + ["pyqxlib_init"])
def test_negative_nc_is_refused_naming_nc(name, methane_propane):
    kwargs, _ = CALLS[name]
    with pytest.raises(Exception, match=rf"^pyqxlib\.{name}\(\) 1st keyword \(nc\) must not be "
                                        r"negative: nc=-3$") as e:
        getattr(pyqxlib, name)(**kwargs, nc=-3)
    assert type(e.value).__name__ == "error"


def test_bad_states_and_compositions_warn_and_return_zero(methane_propane):
    for t, p, z in [(250.0, -1.0e5, [0.5, 0.5]), (float("nan"), 1.0e5, [0.5, 0.5]),
                    (250.0, 1.0e5, [float("nan"), 0.5]), (250.0, 1.0e5, [-0.5, 1.5])]:
        with pytest.warns(RuntimeWarning, match="library error type 1: "):
            assert pyqxlib.pyqx_enthalpy(t, p, z, 2) == 0.0
