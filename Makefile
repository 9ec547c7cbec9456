# Set-up and everyday commands; every target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test gauge bench package clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/risk

test: build
	./scripts/run-tests.sh $(BUILD) $(JOBS)

# Chosen tests RUNS times in a row with every core kept busy beside them: each test's failures
# out of its runs. GAUGE_TESTS is a ctest selection.
RUNS ?= 10
GAUGE_TESTS ?= -L 'xvfb|sway|mutter|kwin'
gauge: build
	/usr/bin/python3 scripts/flakiness-gauge.py $(BUILD) $(RUNS) $(GAUGE_TESTS)

# The figures against their goals under a private Xvfb, then OK to exit on every desktop, each
# session started by the bench itself.
bench: build
	QT_QPA_PLATFORM=xcb tests/scripts/with-xvfb.sh 24 /usr/bin/python3 bench/run_benchmarks.py $(BUILD)
	PYTHONPATH=$(CURDIR)/tests/support:$(CURDIR)/tests/e2e /usr/bin/python3 bench/session_hand_off_bench.py $(BUILD)

# dpkg-buildpackage -us -uc -b in a copy of the tree; the .deb files land in $(BUILD)/.
package: deps
	./packaging/build-package.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
