# Thin driver around the CMake presets (CMakePresets.json) and Ninja.
#   dev      build/          the program, the tests and the fuzz replays (GCC)
#   soft     build-soft/     the same with the software extended backend
#   release  build-release/  the static program, its manual pages and the Debian package
#   asan     build-asan/     the tests and fuzz targets with ASan and UBSan (clang)
#   bench    build-bench/    the benchmarks (Release)
#   cross-aarch64, cross-arm, cross-s390x   build-<cpu>/   the program, the unit tests and the
#            number core's fuzz replays for another CPU, run under qemu-user
#   windows-x64, windows-x86   build-windows-<cpu>/   the native Windows programs and their tests,
#            run under Wine
#   web      build-web/      the WebAssembly program (emscripten), its fault program and backend
#            digests, run under Node
TIDY_DIR ?= build-tidy
# Each build and each test run takes JOBS jobs (by default one per processor of the machine): the
# presets name no count of their own, and CMake and CTest take it from the environment.
JOBS ?= $(shell nproc)
export JOBS
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
export CTEST_PARALLEL_LEVEL = $(JOBS)
# The other CPUs (cross builds under qemu-user) and the Windows CPUs (under Wine), below.
CROSS_CPUS = aarch64 arm s390x
WINDOWS_CPUS = x64 x86
# `make fuzz` runs every fuzz target this long (they run side by side); `make test` runs them
# briefly from their seed corpus.
FUZZ_SECONDS ?= 600
SMOKE_SECONDS ?= 20

.PHONY: all run packages build release package check test test-plain test-soft asan-build \
	test-asan fuzz-smoke fuzz style package-check package-reproducible bench soak startup-bench \
	clean cross-test windows-test windows-package web web-test web-run web-package

# Only what the program needs: the release configuration and the program alone
# (build-release/kat), with the compiler, CMake and Ninja installed when they are missing.
all:
	tools/ensure_packages.sh build
	cmake --preset release > /dev/null
	cmake --build --preset release-program

# The program, then the dialogue.
run: all
	./build-release/kat

# Every Debian package that the targets below need, installed in one step before any of them runs
# (`make` and `make run` install only what building the program needs, the benchmarks what they
# need besides).
packages:
	tools/ensure_packages.sh test web browser

build: packages
	cmake --preset dev
	cmake --build --preset dev

release: packages
	cmake --preset release
	cmake --build --preset release

# The Debian package, in build-release/, the Windows ZIP packages, in build-windows-<cpu>/, and the
# web page's ZIP package, in build-web/.
# CPack gives the members of the Debian package's ar archive the modes of its own files, which
# follow the umask: it runs under the usual 022, so that the package is the same for everyone.
package: release windows-package web-package
	cd build-release && umask 022 && cpack --config CPackConfig.cmake

WINDOWS_PACKAGES = $(WINDOWS_CPUS:%=windows-package-%)
.PHONY: $(WINDOWS_PACKAGES)
windows-package: $(WINDOWS_PACKAGES)

$(WINDOWS_PACKAGES): windows-package-%: packages
	cmake --preset windows-$*
	cmake --build --preset windows-$* --target kat kat_windows_docs
	cd build-windows-$* && cpack --config CPackConfig.cmake

# The loop to run while working: the development build and its suite (unit, system and end-to-end
# tests, the fuzz replays, the layer and static-data checks), and the style check.
check: test-plain style

# The whole check: the test suite, the same suite under AddressSanitizer and UBSan, short fuzz
# runs, the style check, the package built, checked by lintian and tried, then built again from two
# clones to the same bytes, and the builds for the other CPUs, for Windows and for WebAssembly.
test: test-plain test-soft test-asan fuzz-smoke style package-check package-reproducible \
	cross-test windows-test web-test

test-plain: build
	ctest --preset dev

# The same suite with the software extended backend computing on x86 (build-soft/).
test-soft: packages
	cmake --preset soft
	cmake --build --preset soft
	ctest --preset soft

# The sanitized build uses clang and holds the fuzz targets too, so the fuzz runs need no build of
# their own. Each sanitized executable, fuzz targets included, carries the sanitizers' options
# (cmake/sanitizer_defaults.cpp): a report ends the run at once, with exit status 86.
asan-build: packages
	cmake --preset asan
	cmake --build --preset asan

test-asan: asan-build
	ctest --preset asan

fuzz-smoke: asan-build
	rm -rf fuzz/corpus-work/smoke
	tools/run_fuzzers.sh build-asan $(SMOKE_SECONDS) fuzz/corpus-work/smoke

# The fuzz targets of the sanitized build. The working corpus in fuzz/corpus-work/ grows from run to
# run; findings land in its artifacts.
fuzz: asan-build
	tools/run_fuzzers.sh build-asan $(FUZZ_SECONDS) fuzz/corpus-work

# clang-format, clang-tidy and eslint (the npm modules of the browser tools, below).
style: packages
	ESLINT_MODULES=$(WEB_BROWSER_TEST)/node_modules tools/check_style.sh $(TIDY_DIR)

# The packages' programs are checked by the end-to-end tests of the development build, the Windows
# ones with the fault program and the handle launcher of their own build. A Windows package is
# checked before its build's tests run (windows-test-x64 and the like), never beside them: both
# build in the same folder and run Wine in the same prefix.
WINDOWS_PACKAGE_CHECKS = $(WINDOWS_CPUS:%=windows-package-check-%)
.PHONY: $(WINDOWS_PACKAGE_CHECKS)
package-check: package build $(WINDOWS_PACKAGE_CHECKS)
	tools/check_package.sh build-release build

$(WINDOWS_PACKAGE_CHECKS): windows-package-check-%: windows-package-% build
	cmake --build --preset windows-$* --target kat_fault_program kat_handle_launcher
	tools/check_windows_package.sh build-windows-$* build

# The Debian package is reproducible: two clones of the commit under test (HEAD), each built in a
# directory of its own at its own time, give the same package byte for byte.
package-reproducible: packages
	tools/check_reproducible.sh

# The other CPUs, built with Debian's cross compilers and run under qemu-user. For each, the cross
# preset builds the program, the unit tests and the number core's fuzz replays, its test preset runs
# them under qemu, and then the end-to-end tests and the whole-program replay of the host's
# development build run the cross-built program through qemu (tools/run_host_suite.sh).
# `make cross-test-aarch64` and the like test one CPU. CROSS_HOST_BUILD names another host build
# (built already) whose end-to-end tests to use; only the default, build/, is built on the way.
CROSS_TESTS = $(CROSS_CPUS:%=cross-test-%)
.PHONY: $(CROSS_TESTS)
CROSS_HOST_BUILD ?= build
HOST_BUILD_TARGET = $(if $(filter build,$(CROSS_HOST_BUILD)),build)
# A cross build is configured before its tests and the style check, which reads its compilation
# database, can start, so that the two never configure it at the same time.
CROSS_DATABASES = $(CROSS_CPUS:%=build-%/compile_commands.json)
style: $(CROSS_DATABASES)
# The software backend of the cross build against the host's x87 unit, by digests of the same
# seeded operations (kat_backend_digest --compare replays the first differing chunk on a mismatch).
CROSS_DIGEST_OPERATIONS ?= 1000000

cross-test: $(CROSS_TESTS)

$(CROSS_DATABASES): build-%/compile_commands.json: | packages
	cmake --preset cross-$*

$(CROSS_TESTS): cross-test-%: build-%/compile_commands.json packages $(HOST_BUILD_TARGET)
	cmake --preset cross-$*
	cmake --build --preset cross-$*
	ctest --preset cross-$*
	$(CROSS_HOST_BUILD)/tests/backend/kat_backend_digest --compare $(CROSS_DIGEST_OPERATIONS) \
		-- qemu-$* build-$*/tests/backend/kat_backend_digest
	tools/run_host_suite.sh --launcher qemu-$* --fault-program $(CURDIR)/build-$*/kat_fault_program \
		$(CROSS_HOST_BUILD) $(CURDIR)/build-$*/kat

# The native Windows programs, for x86-64 and 32-bit x86 (mingw-w64, linked statically), and their
# tests under Wine in a private Wine server: the build's own tests, the x87 digests against the
# host's, and the end-to-end tests and whole-program replay of the host's build run against kat.exe
# (tools/windows_test.sh). `make windows-test-x64` and `make windows-test-x86` test one CPU. Where
# the kernel does not run 32-bit code, the x86 tests and the win32 package's check run in a small
# virtual machine under QEMU instead (tools/x86_guest/); `make windows-test-x86 KAT_X86_GUEST=1`
# takes that way anywhere.
WINDOWS_TESTS = $(WINDOWS_CPUS:%=windows-test-%)
.PHONY: $(WINDOWS_TESTS)

windows-test: $(WINDOWS_TESTS)

$(WINDOWS_TESTS): windows-test-%: windows-package-check-% packages $(HOST_BUILD_TARGET)
	tools/windows_test.sh $* $(CROSS_HOST_BUILD) $(CROSS_DIGEST_OPERATIONS)

# The WebAssembly build (build-web/kat.js and kat.wasm, with Debian's emscripten) and its web page
# (build-web/index.html and its files), and their tests: under Node, the host's x87 digests against
# the WebAssembly build's, and the end-to-end tests and whole-program replay of the host's
# development build run against build-web/kat.js (tools/run_host_suite.sh); the recognition of the
# engines' trap messages (tests/web/trap_messages_test.js); in headless Chromium
# and Firefox ESR (Debian's, driven by puppeteer-core from npm at the version of
# web/package-lock.json), the page against the native program (tests/web/page_test.js, screenshots
# in build-web/screenshots/ENGINE/).
WEB_BROWSER_TEST = build-web/browser-test
WEB_BROWSERS = chromium firefox
# `make web-run WEB_PORT=8000` serves the page on that port; by default on a free one.
WEB_PORT ?= 0

web: packages
	cmake --preset web
	cmake --build --preset web

web-run: web
	node tools/serve_web.js build-web $(WEB_PORT)

web-test: web web-browser-tools $(HOST_BUILD_TARGET)
	$(CROSS_HOST_BUILD)/tests/backend/kat_backend_digest --compare $(CROSS_DIGEST_OPERATIONS) \
		-- node build-web/tests/backend/kat_backend_digest.js
	tools/run_host_suite.sh --launcher node --fault-program $(CURDIR)/build-web/kat_fault_program.js \
		$(CROSS_HOST_BUILD) $(CURDIR)/build-web/kat.js
	node tests/web/trap_messages_test.js build-web/src/host_protocol.js src/system/wasm/traps.js
	for engine in $(WEB_BROWSERS); do \
		$(WEB_NODE) tests/web/page_test.js build-web \
			$(CROSS_HOST_BUILD)/kat build-web/kat.js tests/process/dialogue_cases.txt \
			build-web/screenshots/$$engine $$engine || exit 1; \
	done

# Chromium and Firefox ESR (Debian's) and puppeteer-core (npm, at the version of
# web/package-lock.json, installed again when the lock file changes), for the page's tests and
# benchmark.
WEB_NODE = NODE_PATH=$(CURDIR)/$(WEB_BROWSER_TEST)/node_modules node
WEB_BROWSER_MODULES = $(WEB_BROWSER_TEST)/node_modules/.package-lock.json
.PHONY: web-browser-tools
web-browser-tools: packages $(WEB_BROWSER_MODULES)

style: $(WEB_BROWSER_MODULES)

$(WEB_BROWSER_MODULES): web/package.json web/package-lock.json | packages
	mkdir -p $(WEB_BROWSER_TEST)
	cp web/package.json web/package-lock.json $(WEB_BROWSER_TEST)/
	cd $(WEB_BROWSER_TEST) && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error

# The page's static files in one ZIP (build-web/kat-VERSION-web.zip), for any static web server.
web-package: web
	cmake --build --preset web --target kat_web_package

# Release builds of the number benchmark with each extended backend (the x87 unit and the software
# one), then one run of each with median figures; then the filter form of the release program on
# 10^6 lines against awk and python3, with the software backend's program beside it
# (bench/filter_bench.sh); then the web page's size and times in
# headless Chromium (bench/web/page_bench.js).
BENCH_OPTIONS = --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench:
	tools/ensure_packages.sh bench
	cmake --preset bench
	cmake --build --preset bench --target format_parse_bench kat
	cmake --preset bench-soft
	cmake --build --preset bench-soft --target format_parse_bench kat
	@echo "== x87 extended backend"
	./build-bench/bench/format_parse_bench $(BENCH_OPTIONS)
	@echo "== software extended backend"
	./build-bench-soft/bench/format_parse_bench $(BENCH_OPTIONS)
	bench/filter_bench.sh --soft build-bench-soft/kat build-bench/kat
	$(MAKE) web web-browser-tools
	@echo "== web page"
	$(WEB_NODE) bench/web/page_bench.js build-web

# The software extended backend against the x87 unit on 10^8 generated operations of each kind
# (make test runs 10^6); about 12 minutes on the 2-core development machine.
SOAK_OPERATIONS ?= 100000000
soak: build
	KAT_BACKEND_OPERATIONS=$(SOAK_OPERATIONS) ./build/tests/backend/kat_backend_tests
	build/tests/backend/kat_backend_digest --compare $(SOAK_OPERATIONS) \
		-- build/tests/backend/kat_backend_digest_soft

# The programs are compared as copies made together into one directory: how a file's pages sit in
# the page cache (just written by the linker, or written back since) moves a run's time and memory
# by as much as the program does. The second yardstick is the same minimal program as a static PIE.
STARTUP_BENCH_COPIES = build-bench/startup-bench-copies
STARTUP_YARDSTICKS = startup_yardstick startup_yardstick_pie
startup-bench:
	tools/ensure_packages.sh bench
	cmake --preset bench
	cmake --build --preset bench --target kat startup_bench $(STARTUP_YARDSTICKS)
	rm -rf $(STARTUP_BENCH_COPIES) && mkdir -p $(STARTUP_BENCH_COPIES)
	cp build-bench/kat $(STARTUP_YARDSTICKS:%=build-bench/bench/startup/%) $(STARTUP_BENCH_COPIES)
	for yardstick in $(STARTUP_YARDSTICKS); do \
		./build-bench/bench/startup/startup_bench $(STARTUP_BENCH_COPIES)/kat \
			$(STARTUP_BENCH_COPIES)/$$yardstick || exit 1; \
	done
	rm -rf $(STARTUP_BENCH_COPIES)

clean:
	rm -rf build build-soft build-release build-asan build-bench build-bench-soft $(TIDY_DIR) \
		$(CROSS_CPUS:%=build-%) $(WINDOWS_CPUS:%=build-windows-%) build-web
