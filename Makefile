# Front door: `make run` plays, `make test` passes the tests. Both install what they need first.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
PACKAGES := build-essential cmake pkg-config python3 libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
  libsdl2-mixer-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev libgtest-dev \
  libgmock-dev libbenchmark-dev libpng-dev xvfb xauth
ARGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZERS := scene level script store

# The browser build: its site, and the libraries compiled for it, kept between builds.
WEB_BUILD ?= build-web
WEB_LIBS ?= $(HOME)/.cache/rollmaze-web
WEB_JOBS ?= $(JOBS)
WEB_PACKAGES := build-essential emscripten tcl dpkg-dev cmake pkg-config python3 libsdl2-dev \
  libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libbox2d-dev libsqlite3-dev \
  nlohmann-json3-dev libcli11-dev
WEB_TEST_PACKAGES := chromium

.PHONY: deps build run test test-sanitize bench fuzz-deps fuzz clean web-deps web test-web-deps test-web

deps:
	@dpkg -s $(PACKAGES) >/dev/null 2>&1 || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(PACKAGES); }

# The every-level test starts JOBS processes, as many as the rest of the build and tests use.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLMAZE_LEVEL_JOBS=$(JOBS)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/app/rollmaze $(ARGS)

# Tests that need a window run when DISPLAY is set (.ci/run starts Xvfb); the rest always run.
test: build
	ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure --timeout 300 \
	  $(if $(DISPLAY),,-LE window)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DROLLMAZE_SANITIZE=ON -DROLLMAZE_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(ASAN_BUILD) -j$(JOBS) --output-on-failure --timeout 600 -LE "window|levels"

# Each fuzz target for FUZZ_SECONDS from its committed seeds (fuzz/corpus/NAME, kept as they are;
# what the run adds stays in the build folder); any finding fails, its input under artifacts/.
fuzz-deps: deps
	@dpkg -s $(FUZZ_PACKAGES) >/dev/null 2>&1 || DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(FUZZ_PACKAGES)

fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DROLLMAZE_FUZZ=ON -DROLLMAZE_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$f $(FUZZ_BUILD)/artifacts/$$f && \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$f $(FUZZ_BUILD)/corpus/$$f fuzz/corpus/$$f -max_total_time=$(FUZZ_SECONDS) \
	    -max_len=65536 -rss_limit_mb=2048 -timeout=20 -close_fd_mask=3 -print_final_stats=1 \
	    -dict=fuzz/$$f.dict -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$f/ || exit 1; \
	done

bench: build
	$(BUILD)/bench/rollmaze_bench

web-deps:
	@dpkg -s $(WEB_PACKAGES) >/dev/null 2>&1 || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(WEB_PACKAGES); }

# The game as a static site in $(WEB_BUILD)/ (CMake's own files in $(WEB_BUILD)/cmake). A phone's
# first visit downloads it: the libraries are built for size, the game's own code at -O2, which
# costs 60 KB of the gzipped download against -Oz and a sixth of a level's frame time.
web: web-deps
	tools/build_web_libs.sh $(WEB_LIBS) $(WEB_JOBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release \
	  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
	  -DROLLMAZE_WEB_LIBS=$(WEB_LIBS)/prefix -DROLLMAZE_WEB_SITE=$(abspath $(WEB_BUILD))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/cmake -j$(WEB_JOBS)

test-web-deps: web-deps
	@dpkg -s $(WEB_TEST_PACKAGES) >/dev/null 2>&1 || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(WEB_TEST_PACKAGES); }
	@command -v npm >/dev/null 2>&1 || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y npm; }
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund)

# Plays the site in headless Chromium on a phone-sized touch screen; pictures in $(WEB_BUILD)-test/.
test-web: web test-web-deps
	node tests/web/web_test.mjs $(WEB_BUILD) $(WEB_BUILD)-test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WEB_BUILD)-test
