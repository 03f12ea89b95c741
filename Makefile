# The two entry points of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps test-deps build play test clean

deps:
	./scripts/install-deps.sh

test-deps:
	./scripts/install-deps.sh --test

# One progress line per step, without make's entering and leaving of folders.
QUIET = -- --no-print-directory

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) $(QUIET)

# Opens a window; with no display it plays the built-in demo script headless. Builds only the
# program and what it loads, not the tests.
play: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target wheelix $(QUIET)
	./scripts/play.sh $(BUILD)

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHEELIX_WERROR=ON -DWHEELIX_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) $(QUIET)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
