# Thin wrapper over scripts/ and cmake. Each command first installs what its purpose needs and is
# missing (scripts/install-deps PURPOSE): `make run` only what building and running need.

.PHONY: all build run test bench fuzz package windows clean

all: build

deps-%:
	@scripts/install-deps $*

build: deps-run
	@scripts/build release

run: build
	@scripts/run-app

test: deps-test
	@scripts/test

bench: deps-bench
	@scripts/bench

fuzz: deps-fuzz
	@scripts/fuzz

package: deps-package
	@scripts/build release
	@scripts/package

windows: deps-windows
	@scripts/windows-build

clean:
	rm -rf build
