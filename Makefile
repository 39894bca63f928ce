# The two everyday commands: `make play` and `make test`.
.PHONY: deps play test test-asan bench build-release build-debug clean

# Compile jobs: one per core, as far as the available memory allows (scripts/build-jobs).
# Override with `make JOBS=2 test`.
ifndef JOBS
JOBS := $(shell scripts/build-jobs)
endif
# CI (CI=true) turns every compiler warning in the project's own code into an error.
CONFIGURE_FLAGS := -DDINO_WERROR=$(if $(filter true,$(CI)),ON,OFF)

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release $(CONFIGURE_FLAGS)
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug $(CONFIGURE_FLAGS)
	cmake --build --preset debug -j $(JOBS)

play: build-release
	build/release/app/dinobump

test: build-debug
	ctest --preset debug

test-asan: deps
	cmake --preset asan $(CONFIGURE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: build-release
	@for b in build/release/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

clean:
	rm -rf build
