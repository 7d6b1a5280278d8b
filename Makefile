# Thin driver around CMake + Ninja.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
TIDY_DIR ?= build-tidy
JOBS ?= 2
# `make fuzz` runs every fuzz target this long (they run side by side); `make test` runs them
# briefly from their seed corpus.
FUZZ_SECONDS ?= 600
SMOKE_SECONDS ?= 20
# A sanitizer report ends the run at once (the sanitized executables carry the same defaults).
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:exitcode=86 \
	UBSAN_OPTIONS=halt_on_error=1:exitcode=86:print_stacktrace=1

.PHONY: all packages build run test test-plain asan-build test-asan fuzz-smoke fuzz-build fuzz style clean

all: build

build: packages
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Installs whatever Debian package the build and the tests need and the machine lacks.
packages:
	tools/ensure_packages.sh

run: build
	./$(BUILD_DIR)/kat

# The whole check: the test suite, the same suite under AddressSanitizer and UBSan, short fuzz
# runs, and the style check.
test: test-plain test-asan fuzz-smoke style

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j 2

# The sanitized build uses clang and holds the fuzz targets too, so the smoke runs need no build of
# their own.
asan-build: packages
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAT_SANITIZE=ON -DKAT_FUZZERS=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

test-asan: asan-build
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure -j 2

fuzz-smoke: asan-build
	rm -rf fuzz/corpus-work/smoke
	$(SANITIZER_ENV) tools/run_fuzzers.sh $(ASAN_DIR) $(SMOKE_SECONDS) fuzz/corpus-work/smoke

fuzz-build:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAT_FUZZERS=ON -DKAT_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The working corpus in fuzz/corpus-work/ grows from run to run; findings land in its artifacts.
fuzz: fuzz-build
	$(SANITIZER_ENV) tools/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) fuzz/corpus-work

style:
	tools/check_style.sh $(TIDY_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(TIDY_DIR)

# Release build of the benchmarks in its own directory, then one run with median figures.
.PHONY: bench
bench:
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAT_BENCHMARKS=ON -DKAT_TESTS=OFF
	cmake --build build-bench --target format_parse_bench -j $(JOBS)
	./build-bench/bench/format_parse_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
