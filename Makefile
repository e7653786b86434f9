# The two commands a new machine needs: `make run` and `make test`; `make` alone lists the others.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
SOAK_CASES ?= 5000000
# The random cases per differential property on the x87 arithmetic and in the emulated arm64 run.
X87_DIFFERENTIAL_CASES ?= 10000
ARM64_DIFFERENTIAL_CASES ?= 5000
FUZZ_SECONDS ?= 600
# The differential tests under the sanitizers draw fewer cases: each runs about ten times slower.
SANITIZER_DIFFERENTIAL_CASES ?= 20000

# Random cases of the WebAssembly engine against the native one in make test-web, and in make soak:
# calculations, and datasheets, each of which reads its files and fits the model.
WEB_DIFFERENTIAL_CASES ?= 100000
SOAK_WEB_CASES ?= 2000000
WEB_DATASHEET_CASES ?= 1000
SOAK_WEB_DATASHEET_CASES ?= 20000

.DEFAULT_GOAL := help
.PHONY: help deps deps-web build run test test-x87 test-arm64 test-sanitizers bench bench-web soak fuzz fuzz-smoke \
	fuzz-build memcheck clean web test-web web-native web-differential

# Configures the preset $(1) and builds it, or only the targets $(2) when given.
configure-and-build = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j$$(nproc) $(if $(2),--target $(2))

help:
	@echo 'make run              install what is missing, build the window and start it'
	@echo 'make test             install what is missing, build everything, run every test headless'
	@echo 'make test-web         the page in Chromium and Firefox ESR, the module against parvek-calc'
	@echo 'make test-x87         every test again on the x87 unit'
	@echo 'make test-sanitizers  every test again under ASan, LSan and UBSan'
	@echo 'make test-arm64       the arm64 cross build, every test under qemu-aarch64'
	@echo 'make fuzz-smoke       each fuzz target for 30 s (make fuzz: FUZZ_SECONDS each)'
	@echo 'make soak             the differential tests with 5*10^6 cases per property'
	@echo 'make memcheck         the window driven under valgrind memcheck'
	@echo 'make bench            the native benchmarks (make bench-web: the page and the module)'
	@echo 'make web              the page build/web/parvek_04.html and the module build/web/parvek_engine.js'
	@echo 'make clean            remove build/'
	@echo 'PRESET=debug|sanitizers|x87|arm64 chooses the build of run, test and bench (default release);'
	@echo '                      the sanitizers and arm64 builds have no benchmarks: they would time the tools.'

deps:
	@scripts/install-deps

# The browser build and its tests need emscripten, Chromium, Firefox ESR and npm packages beside the native set-up.
deps-web: deps
	@scripts/install-deps-web

build: deps
	@$(call configure-and-build,$(PRESET))

# Only the window and what it links: the tests and benchmarks wait for make test and make bench.
run: deps
	@$(call configure-and-build,$(PRESET),Parvek_04)
	@$(BUILD_DIR)/ui/Parvek_04

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j$$(nproc)

# The whole suite again on the x87 unit's arithmetic, the differential cases cut to a fifth.
test-x87:
	@PARVEK_DIFFERENTIAL_CASES=$(X87_DIFFERENTIAL_CASES) $(MAKE) --no-print-directory test PRESET=x87

# The arm64 cross build, every test run under qemu-aarch64.
test-arm64: deps
	@scripts/install-deps-arm64
	@PARVEK_DIFFERENTIAL_CASES=$(ARM64_DIFFERENTIAL_CASES) $(MAKE) --no-print-directory test PRESET=arm64

# The whole suite again, built with AddressSanitizer, LeakSanitizer and UBSan; any report fails its
# test. The sanitizers' options and suppressions come with the test preset.
test-sanitizers:
	@PARVEK_DIFFERENTIAL_CASES=$(SANITIZER_DIFFERENTIAL_CASES) $(MAKE) --no-print-directory test PRESET=sanitizers

bench: build
	@$(BUILD_DIR)/bench/parvek_bench
	@$(BUILD_DIR)/bench/datasheet_bench
	@for other in parvek_bench_x87 parvek_bench_software; do \
	  if [ -x $(BUILD_DIR)/bench/$$other ]; then $(BUILD_DIR)/bench/$$other; fi; done
	@bench/startup_time.sh $(BUILD_DIR)
	@bench/batch_throughput.sh $(BUILD_DIR)
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/paste_latency

# The page's readiness and a calculation in WebAssembly, beside the native build.
bench-web: web deps
	@$(call configure-and-build,$(PRESET),whole_run_bench)
	@node bench/web_bench.js build/web $(BUILD_DIR)

# 5·10^6 cases per differential property; the arithmetic tests run 20 times that per operation.
soak: build
	@PARVEK_DIFFERENTIAL_CASES=$(SOAK_CASES) $(BUILD_DIR)/tests/differential/calc_differential_tests
	@if [ -x $(BUILD_DIR)/tests/arithmetic/soft_extended_tests ]; then \
	  PARVEK_DIFFERENTIAL_CASES=$(SOAK_CASES) $(BUILD_DIR)/tests/arithmetic/soft_extended_tests; fi
	@$(MAKE) --no-print-directory web-differential WEB_DIFFERENTIAL_CASES=$(SOAK_WEB_CASES) \
		WEB_DATASHEET_CASES=$(SOAK_WEB_DATASHEET_CASES)

# The engine in WebAssembly (build/web/parvek_engine.js) and the one-file page (build/web/parvek_04.html).
web: deps-web
	@$(call configure-and-build,web)

# What the browser tests compare with: parvek-calc, the native outcomes of the random inputs and
# datasheets, and the loudspeaker model's curves.
web-native: deps
	@$(call configure-and-build,$(PRESET),parvek-calc native_outcomes native_datasheets write_model_curve)

# The browser tests run in tests/web beside the native build they compare with, two files at a time:
# the runner's default on two cores is one, and a browser test waits on its browser half the time.
WEB_NODE_TEST = cd tests/web && PARVEK_NATIVE_BUILD=../../$(BUILD_DIR) \
	PARVEK_WEB_DIFFERENTIAL_CASES=$(WEB_DIFFERENTIAL_CASES) PARVEK_WEB_DATASHEET_CASES=$(WEB_DATASHEET_CASES) \
	node --test --test-concurrency=2

web-differential: web web-native
	@$(WEB_NODE_TEST) differential_test.js

# The page in headless browsers with its measurement files, the three twins and the random cases.
test-web: web web-native
	@$(WEB_NODE_TEST) page_test.js curve_page_test.js driver_page_test.js twins_test.js driver_twins_test.js \
		differential_test.js model_curve_test.js

# libFuzzer with AddressSanitizer and UBSan, in its own build folder (clang 14).
fuzz-build: deps
	@$(call configure-and-build,fuzz)

fuzz: fuzz-build
	@tests/fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	@tests/fuzz/run_fuzzers.sh build/fuzz 30

# The program under valgrind memcheck on Xvfb, built with debug information so that stacks name
# our sources; the logs stay in build/memcheck/memcheck.
memcheck: deps
	@$(call configure-and-build,memcheck,Parvek_04 close_window parvek-calc)
	@tests/support/xvfb_run.sh tests/memcheck/memcheck.sh . build/memcheck/ui/Parvek_04 \
		build/memcheck/tests/support/close_window build/memcheck/cli/parvek-calc build/memcheck/memcheck

clean:
	@rm -rf build
