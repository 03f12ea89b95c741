# The two entry points of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps test-deps build play test package clean

deps:
	./scripts/install-deps.sh

test-deps:
	./scripts/install-deps.sh --test

# One progress line per step, without make's entering and leaving of folders.
QUIET = -- --no-print-directory

build: deps
	@echo "== Configuring $(BUILD)/"
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@echo "== Building everything ($(JOBS) jobs)"
	cmake --build $(BUILD) -j$(JOBS) $(QUIET)

# Opens a window; with no display it plays the built-in demo script headless. Builds only the
# program and what it loads, not the tests.
play: deps
	@echo "== Configuring $(BUILD)/"
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@echo "== Building the program and what it loads ($(JOBS) jobs)"
	cmake --build $(BUILD) -j$(JOBS) --target wheelix $(QUIET)
	./scripts/play.sh $(BUILD)

test: test-deps
	@echo "== Configuring $(BUILD)/ (warnings as errors$(if $(CMAKE_FLAGS),; also $(CMAKE_FLAGS)))"
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHEELIX_WERROR=ON -DWHEELIX_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@echo "== Building the program and the tests ($(JOBS) jobs)"
	cmake --build $(BUILD) -j$(JOBS) $(QUIET)
	@echo "== Running the tests ($(JOBS) at a time)"
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The Debian package, $(BUILD)/wheelix_<version>-<revision>_<arch>.deb: cpack builds only the
# program and its resources (not the tests) with $(JOBS) jobs, then packs them.
package: deps
	@echo "== Configuring $(BUILD)/"
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHEELIX_PACKAGE_JOBS=$(JOBS) $(CMAKE_FLAGS) >/dev/null
	@echo "== Building and packing"
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)

# The browser version: build-web/ holds a page any static server can serve (README).
WEB ?= build-web
WEB_PORT ?= 8080
.PHONY: web-deps web web-serve test-browser bench-browser

web-deps:
	./scripts/install-deps.sh --web

web: web-deps
	JOBS=$(JOBS) ./scripts/web-build.sh $(WEB)

web-serve: web
	./scripts/web-serve.sh $(WEB) $(WEB_PORT)

# The page in headless chromium: the lobby, Memory won, the win kept over a reload, offline
# play, and the lobby against the desktop's picture.
test-browser: web
	cmake --build $(BUILD) -j$(JOBS) --target wheelix $(QUIET)
	./scripts/test-browser.sh $(WEB) $(BUILD)

bench-browser: web
	cmake --build $(BUILD) -j$(JOBS) --target wheelix $(QUIET)
	./scripts/test-browser.sh $(WEB) $(BUILD) bench
