# Two set-up commands: `make run` and `make test` (see README).
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: run test bench fuzz deps build-release build-test tsan

deps:
	@bash scripts/install-deps

build-release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVORNALIS_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/app/Vornalis

build-test: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVORNALIS_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVORNALIS_TESTS=OFF -DVORNALIS_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

# Runs every fuzz target with clang and libFuzzer for FUZZ_SECONDS each (not in CI).
FUZZ_SECONDS ?= 600
fuzz:
	bash scripts/fuzz $(FUZZ_SECONDS)

# Runs the concurrency tests (ctest label "concurrency") and the file-layer
# tests under ThreadSanitizer once; ThreadSanitizer cannot be combined with the
# sanitizers of `make test`, so it has a build folder of its own.
TSAN_TARGETS := test_foundation_runtime test_foundation_files test_foundation_bitmaps test_foundation_drawing_threads \
  test_foundation_drawing test_platform_gdi test_online_network test_online_network_webimage test_ui_fonts_render \
  test_model_tree_threads test_foundation_drawing_gl test_devices_livegps_tarea test_model_commands_procesos \
  test_controller_core_notificaciones test_controller_core_hilos test_elements_tracks_threads \
  test_devices_movingmap_grabacion
TSAN_ENV := TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" QT_QPA_PLATFORM=offscreen
tsan: deps
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVORNALIS_TSAN=ON -DVORNALIS_SANITIZE=OFF
	cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)
	cd build/tsan && $(TSAN_ENV) ctest --output-on-failure -L concurrency -j $(JOBS)
	cd build/tsan && $(TSAN_ENV) ctest --output-on-failure -R '^test_foundation_files$$' -j $(JOBS)
