# The two commands of the README: `make demo` and `make check`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# A compiler warning in our own code fails every build made through this file;
# WERROR=OFF builds on regardless.
WERROR ?= ON
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: deps configure build demo check bench sanitize clean

deps:
	@bash scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXPEDICAO_WERROR=$(WERROR); \
	elif ! grep -qx 'EXPEDICAO_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt; then \
	  cmake -B $(BUILD) -DEXPEDICAO_WERROR=$(WERROR); \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

demo: build
	@$(BUILD)/bin/expedicao-demo $(BUILD)/bin
	@bash scripts/run-demo $(BUILD)/bin

check: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The CT-e reader and its tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks of the toolkit's own are not counted).
sanitize: configure
	@cmake --build $(BUILD) --target test_leitor_sanitizado -j $(JOBS)
	@QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 $(BUILD)/bin/test_leitor_sanitizado

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b" || exit 1; done

clean:
	rm -rf $(BUILD)
