# make run: install what is missing, build the program only, start it.
# make test: install what is missing, build everything, run every test on SQLite and on PostgreSQL.
# make package: build everything and make the .deb in $(BUILD).
# make bench: build everything with the benchmarks and run them.
# Release (-O2, no debug information) unless DEBUG=1 asks for RelWithDebInfo.
BUILD ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE = $(if $(DEBUG),RelWithDebInfo,Release)
BENCH ?= OFF

.PHONY: run test deps configure program build bench package clean

run: program
	$(BUILD)/src/app/corvane

test: build
	./scripts/run-tests $(BUILD) $(JOBS)

bench: BENCH = ON
bench: build
	./scripts/bench $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCORVANE_BENCH=$(BENCH)

program: configure
	cmake --build $(BUILD) -j$(JOBS) --target corvane

build: configure
	cmake --build $(BUILD) -j$(JOBS)

clean:
	rm -rf $(BUILD)
