# The two commands a fresh machine needs: `make play` and `make test`. Everything else helps.
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: deps tools test test-build fuzz fuzz-coverage play game release demo install bench reliability balance clean
PREFIX ?= /usr/local

deps:
	@scripts/install-deps.sh

tools:
	@scripts/install-deps.sh --tools

# Test flavour: AddressSanitizer + UBSan, warnings as errors, then the fuzz targets briefly.
test: deps test-build fuzz

# The benchmarks are built here too (not run), so a change that breaks one fails the tests.
test-build:
	@$(CMAKE) -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DQUONTA_SANITIZE=ON -DQUONTA_BENCH=ON >/dev/null
	@$(CMAKE) --build build/test -j $(JOBS)
	@ctest --test-dir build/test --output-on-failure -j $(JOBS)

fuzz:
	@CC=clang-14 CXX=clang++-14 $(CMAKE) -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUONTA_FUZZ=ON >/dev/null
	@$(CMAKE) --build build/fuzz -j $(JOBS)
	@ctest --test-dir build/fuzz --output-on-failure -j $(JOBS)

# Line and branch coverage of each parser reached by its fuzz target's committed corpus (llvm-cov).
fuzz-coverage:
	@CC=clang-14 CXX=clang++-14 $(CMAKE) -S . -B build/fuzz-coverage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUONTA_FUZZ=ON -DQUONTA_FUZZ_COVERAGE=ON >/dev/null
	@$(CMAKE) --build build/fuzz-coverage -j $(JOBS)
	@python3 tools/fuzz/parser_coverage.py --jobs $(JOBS)

release:
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUONTA_BENCH=ON >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS)

# Only the game program (and the libraries it links), not the tests or benchmarks.
game:
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target quonta

play: deps game
	@scripts/play.sh

demo: deps game
	@scripts/play.sh --headless

# The program, its resources, a menu entry and icons under PREFIX (sudo for system folders).
install: deps game
	@$(CMAKE) --install build/release --prefix $(PREFIX)

bench: deps release
	@for b in build/release/bench/*Bench; do echo "== $$(basename $$b)"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# The monkey, the kill loops and every fuzz target for a bounded time (RELIABILITY_SECONDS each),
# then the coverage of each parser over the corpora they grew, and docs/reliability.md from it all.
RELIABILITY_SECONDS ?= 60
reliability: deps
	@$(CMAKE) -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DQUONTA_SANITIZE=ON >/dev/null
	@$(CMAKE) --build build/test -j $(JOBS) --target quonta e2e_kill_tests
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target quonta
	@CC=clang-14 CXX=clang++-14 $(CMAKE) -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUONTA_FUZZ=ON >/dev/null
	@$(CMAKE) --build build/fuzz -j $(JOBS)
	@CC=clang-14 CXX=clang++-14 $(CMAKE) -S . -B build/fuzz-coverage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUONTA_FUZZ=ON -DQUONTA_FUZZ_COVERAGE=ON >/dev/null
	@$(CMAKE) --build build/fuzz-coverage -j $(JOBS)
	@python3 tools/monkey/reliability.py --seconds $(RELIABILITY_SECONDS) --jobs $(JOBS)

# The bot over SEEDS seeds (a count from 1, a range A-B or a list A,B,C), JOBS processes at a time
# (the build takes JOBS too), each from a fresh store; then docs/balance.md and its pictures in
# docs/balance/. matplotlib is Debian's python3-matplotlib (make tools): the system's Python runs it.
# A bot that cannot get past a level would play on for ever: each run stops after GAMES games.
SEEDS ?= 24
GAMES ?= 20000
BALANCE_PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)
balance: tools game
	@$(BALANCE_PYTHON) tools/balance/balance.py --program build/release/desktop/quonta --seeds $(SEEDS) \
		--jobs $(JOBS) --games $(GAMES) \
		--command "make balance SEEDS=$(SEEDS) JOBS=$(JOBS)$(if $(filter-out 20000,$(GAMES)), GAMES=$(GAMES))"

clean:
	rm -rf build
