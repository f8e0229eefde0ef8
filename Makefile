# QXlib: set-up, build, test and demo. See README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
# The interpreter that builds and runs the Python module must have NumPy; Debian's
# /usr/bin/python3 does once python3-numpy is installed. Override with PYTHON=...
PYTHON ?= $(shell for p in /usr/bin/python3 python3; do \
            if command -v $$p >/dev/null 2>&1 && $$p -c 'import numpy' 2>/dev/null; then \
              command -v $$p; break; fi; done)
PYTHON_OR_DEFAULT = $(if $(PYTHON),$(PYTHON),/usr/bin/python3)

.PHONY: setup build build-asan test demo bench clean

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_PYTHON=ON \
	  -DPython3_EXECUTABLE=$(PYTHON_OR_DEFAULT) >/dev/null
	cmake --build build -j $(JOBS)

build-asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DQX_PYTHON=ON \
	  -DPython3_EXECUTABLE=$(PYTHON_OR_DEFAULT) >/dev/null
	cmake --build build-asan -j $(JOBS)

test: build build-asan
	cd build && ctest -j $(JOBS) --output-on-failure
	cd build-asan && ctest -j $(JOBS) --output-on-failure

# The demo runs the Python module on a natural gas (the C++ example qx_demo is built too).
demo: build
	PYTHONPATH=build/pyqxlib $(PYTHON_OR_DEFAULT) examples/demo.py

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQX_BENCH=ON \
	  -DPython3_EXECUTABLE=$(PYTHON_OR_DEFAULT) >/dev/null
	cmake --build build-bench -j $(JOBS) --target qx_bench
	./build-bench/bench/qx_bench

clean:
	rm -rf build build-asan build-bench
