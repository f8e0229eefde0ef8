# QXlib: set-up, build, test and demo. See README.md.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
# The interpreter that builds and runs the Python module must have NumPy; Debian's
# /usr/bin/python3 does once python3-numpy is installed. Override with PYTHON=...
PYTHON ?= $(shell for p in /usr/bin/python3 python3; do \
            if command -v $$p >/dev/null 2>&1 && $$p -c 'import numpy' 2>/dev/null; then \
              command -v $$p; break; fi; done)
PYTHON_OR_DEFAULT = $(if $(PYTHON),$(PYTHON),/usr/bin/python3)

.PHONY: setup build build-asan build-fuzz test fuzz demo bench clean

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

# The fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer);
# `make test` runs each for a short run of fixed seed, `make fuzz` at length. Warnings are
# the g++ builds' business (-Werror there); clang's own do not stop this build.
build-fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_FUZZ=ON \
	  -DQX_TESTS=OFF -DQX_PYTHON=OFF -DQX_WERROR=OFF -DPython3_EXECUTABLE=$(PYTHON_OR_DEFAULT) >/dev/null
	cmake --build build-fuzz -j $(JOBS)

test: build build-asan build-fuzz
	cd build && ctest -j $(JOBS) --output-on-failure
	cd build-asan && ctest -j $(JOBS) --output-on-failure
	cd build-fuzz && ctest -j $(JOBS) --output-on-failure

# Each target for FUZZ_SECONDS (default 600), FUZZ_JOBS at a time (default 4), growing its
# corpus in build-fuzz/corpus/<target> from the seed inputs; a failing input is kept as
# build-fuzz/corpus/crash-<target>-*.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
FUZZ_TARGETS = load parser startup driver
fuzz: build-fuzz
	@for t in $(FUZZ_TARGETS); do mkdir -p build-fuzz/corpus/$$t; \
	  cp -n fuzz/seeds/$$t/* build-fuzz/corpus/$$t/ 2>/dev/null || true; done
	@printf '%s\n' $(FUZZ_TARGETS) | xargs -P $(FUZZ_JOBS) -I{} sh -c \
	  'ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz/fuzz_{} -max_total_time=$(FUZZ_SECONDS) \
	   -max_len=2048 -timeout=20 -detect_leaks=0 -print_final_stats=1 \
	   -artifact_prefix=$$PWD/build-fuzz/corpus/crash-{}- $$PWD/build-fuzz/corpus/{} \
	   > build-fuzz/fuzz-{}.log 2>&1 && echo "fuzz_{}: no fault" || \
	   { echo "fuzz_{}: FAULT, see build-fuzz/fuzz-{}.log"; exit 1; }'

# The demo runs the Python module on a natural gas (the C++ example qx_demo is built too).
demo: build
	PYTHONPATH=build/pyqxlib $(PYTHON_OR_DEFAULT) examples/demo.py

bench: setup
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQX_BENCH=ON \
	  -DPython3_EXECUTABLE=$(PYTHON_OR_DEFAULT) >/dev/null
	cmake --build build-bench -j $(JOBS) --target qx_bench
	./build-bench/bench/qx_bench

clean:
	rm -rf build build-asan build-bench build-fuzz
