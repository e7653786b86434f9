# The two commands a new machine needs: `make run` and `make test`.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
SOAK_CASES ?= 5000000

.PHONY: deps build run test bench soak clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j$$(nproc)

run: build
	@$(BUILD_DIR)/ui/Parvek_04

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$$(nproc)

bench: build
	@$(BUILD_DIR)/bench/parvek_bench
	@bench/startup_time.sh $(BUILD_DIR)
	@bench/batch_throughput.sh $(BUILD_DIR)

soak: build
	@PARVEK_DIFFERENTIAL_CASES=$(SOAK_CASES) $(BUILD_DIR)/tests/differential/calc_differential_tests

clean:
	@rm -rf build
