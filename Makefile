# Front door: every target installs what it needs, configures and builds with the presets.
.PHONY: run test sanitize bench fuzz package deps clean

# Seconds each fuzzer runs.
FUZZ_SECONDS ?= 600

deps:
	@scripts/install-deps base

run: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/app/ravnalo

test: deps
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	./bench/run-all build/bench

fuzz: deps
	@scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	./fuzz/run-all build/fuzz $(FUZZ_SECONDS)

package: deps
	@scripts/install-deps package
	cmake --preset release
	cmake --build --preset release
	cd build/release && cpack -G DEB

clean:
	rm -rf build
