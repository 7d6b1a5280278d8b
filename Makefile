# Thin driver around the CMake presets (CMakePresets.json) and Ninja.
#   dev      build/          the program, the tests and the fuzz replays (GCC)
#   release  build-release/  the static program, its manual pages and the Debian package
#   asan     build-asan/     the tests and fuzz targets with ASan and UBSan (clang)
#   bench    build-bench/    the benchmarks (Release)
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

.PHONY: all run build release package test test-plain asan-build test-asan fuzz-smoke \
	fuzz-build fuzz style package-check bench soak startup-bench clean

all: build

# Only what the program needs: the release configuration, the program alone, then the dialogue.
run:
	tools/ensure_packages.sh build
	cmake --preset release > /dev/null
	cmake --build --preset release-program
	./build-release/kat

build:
	tools/ensure_packages.sh test
	cmake --preset dev
	cmake --build --preset dev

release:
	tools/ensure_packages.sh build
	cmake --preset release
	cmake --build --preset release

# The Debian package, in build-release/.
package: release
	cd build-release && cpack --config CPackConfig.cmake

# The whole check: the test suite, the same suite under AddressSanitizer and UBSan, short fuzz
# runs, the style check, and the package built, checked by lintian and tried.
test: test-plain test-asan fuzz-smoke style package-check

test-plain: build
	ctest --preset dev

# The sanitized build uses clang and holds the fuzz targets too, so the smoke runs need no build of
# their own.
asan-build:
	tools/ensure_packages.sh test
	cmake --preset asan
	cmake --build --preset asan

test-asan: asan-build
	ctest --preset asan

fuzz-smoke: asan-build
	rm -rf fuzz/corpus-work/smoke
	$(SANITIZER_ENV) tools/run_fuzzers.sh build-asan $(SMOKE_SECONDS) fuzz/corpus-work/smoke

fuzz-build:
	tools/ensure_packages.sh test
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAT_FUZZERS=ON -DKAT_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The working corpus in fuzz/corpus-work/ grows from run to run; findings land in its artifacts.
fuzz: fuzz-build
	$(SANITIZER_ENV) tools/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) fuzz/corpus-work

style:
	tools/ensure_packages.sh test
	tools/check_style.sh $(TIDY_DIR)

package-check: package
	tools/check_package.sh build-release

# Release builds of the number benchmark with each extended backend (the x87 unit and the software
# one), then one run of each with median figures.
BENCH_OPTIONS = --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench:
	tools/ensure_packages.sh bench
	cmake --preset bench
	cmake --build --preset bench --target format_parse_bench
	cmake --preset bench-soft
	cmake --build --preset bench-soft --target format_parse_bench
	@echo "== x87 extended backend"
	./build-bench/bench/format_parse_bench $(BENCH_OPTIONS)
	@echo "== software extended backend"
	./build-bench-soft/bench/format_parse_bench $(BENCH_OPTIONS)

# The software extended backend against the x87 unit on 10^8 generated operations of each kind
# (make test runs 10^6); about 12 minutes on the 2-core development machine.
SOAK_OPERATIONS ?= 100000000
soak: build
	KAT_BACKEND_OPERATIONS=$(SOAK_OPERATIONS) ./build/tests/backend/kat_backend_tests

startup-bench:
	tools/ensure_packages.sh bench
	cmake --preset bench
	cmake --build --preset bench --target kat startup_bench startup_yardstick
	./build-bench/bench/startup/startup_bench ./build-bench/kat ./build-bench/bench/startup/startup_yardstick

clean:
	rm -rf build build-release build-asan build-bench build-bench-soft $(FUZZ_DIR) $(TIDY_DIR)
