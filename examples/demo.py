"""Natural gas through pyqxlib: start-up, a flash at given temperature and pressure, the
bubble temperature, enthalpy, entropy and heat capacity of each phase, and its density,
viscosity, thermal conductivity and surface tension.

Run from the source tree with the module built (make demo does this):
    PYTHONPATH=build/pyqxlib /usr/bin/python3 examples/demo.py
"""
import warnings

import numpy as np

import pyqxlib

# A lean natural gas, mole fractions.
COMPONENTS = ["C1", "C2", "C3", "IC4", "NC4", "NC5", "N2", "CO2"]
FEED = [0.830, 0.075, 0.035, 0.010, 0.012, 0.008, 0.015, 0.015]
T, P = 200.0, 3.0e6  # K, Pa

warnings.simplefilter("always", RuntimeWarning)  # a library error is shown, not hidden

z = np.array(FEED)
pyqxlib.pyqxlib_init(" ".join(COMPONENTS), z)  # z comes back normalised
print(f"Natural gas, {len(z)} components, molar mass {pyqxlib.pyqx_molew(z):.3f} kg/kmol")

x, y, w, iphase = pyqxlib.pyqx_tpflash(T, P, z)
state = {0: "two phases", 1: "liquid only", 2: "vapour only"}.get(iphase, "?")
print(f"\nFlash at T = {T:.2f} K, p = {P / 1e5:.2f} bar: {state}, vapour fraction {w:.4f}\n")
print(f"{'component':<10}{'feed z':>10}{'liquid x':>10}{'vapour y':>10}")
for name, zi, xi, yi in zip(COMPONENTS, z, x, y):
    print(f"{name:<10}{zi:10.4f}{xi:10.4f}{yi:10.4f}")

xb, yb = z.copy(), z.copy()
tb = pyqxlib.pyqx_budet(P, xb, yb, z, 0.0)
print(f"\nBubble temperature of the feed at {P / 1e5:.2f} bar: {tb:.2f} K")

print(f"\n{'phase':<8}{'h / (J/kmol)':>16}{'s / (J/(kmol K))':>19}{'cp / (J/(kmol K))':>20}")
for label, comp, ph in (("liquid", x, 1), ("vapour", y, 2)):
    if not comp.any():
        continue  # the phase is absent
    h = pyqxlib.pyqx_enthalpy(T, P, comp, ph)
    s = pyqxlib.pyqx_entropy(T, P, comp, ph)
    cp = pyqxlib.pyqx_cp(T, P, comp, ph)
    print(f"{label:<8}{h:16.1f}{s:19.2f}{cp:20.2f}")

# Surface tension belongs to the gas-liquid interface; the corresponding-states rule takes
# it at the liquid's composition (the vapour's lies above its own pseudo-critical
# temperature, where it has none).
print(f"\n{'phase':<8}{'rho / (kmol/m3)':>17}{'eta / (uPa s)':>15}{'lambda / (mW/(m K))':>21}"
      f"{'sigma / (mN/m)':>16}")
for label, comp, ph in (("liquid", x, 1), ("vapour", y, 2)):
    if not comp.any():
        continue
    rho = pyqxlib.pyqx_density(T, P, comp, ph)
    eta = pyqxlib.pyqx_dynvisc(T, P, comp, ph)
    lam = pyqxlib.pyqx_thermcond(T, P, comp, ph)
    sigma = f"{pyqxlib.pyqx_surftens(T, P, comp, ph) * 1e3:16.3f}" if ph == 1 else f"{'-':>16}"
    print(f"{label:<8}{rho:17.4f}{eta * 1e6:15.3f}{lam * 1e3:21.3f}{sigma}")
