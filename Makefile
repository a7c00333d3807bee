# Front door: every target installs what it needs, configures and builds with the presets.
.PHONY: run test sanitize bench fuzz package install uninstall deps clean

# Seconds each fuzzer runs.
FUZZ_SECONDS ?= 600

# The package make package writes, named by the project's version.
VERSION := $(shell grep -o 'ravnalo VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
DEB := build/release/ravnalo_$(VERSION)_$(shell dpkg --print-architecture).deb
# apt-get needs root: through sudo only when not root already.
AS_ROOT := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

deps:
	@scripts/install-deps base

# Builds the program alone: the package's checks and anything else wait for make package.
run: deps
	cmake --preset release
	cmake --build --preset release --target ravnalo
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

# The package with everything it depends on, through apt-get; remove it again with uninstall.
install: package
	$(AS_ROOT) apt-get install -y ./$(DEB)

uninstall:
	$(AS_ROOT) apt-get remove -y ravnalo

clean:
	rm -rf build
