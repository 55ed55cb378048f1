# Quick start: `make example` and `make test`.
BUILD      ?= build
TEST_BUILD ?= build-test
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
# Real data for the tests that read it (they skip without it); a shared/data
# folder beside the checkout is taken when present.
MERIDOX_SHARED_DATA ?= $(abspath $(wildcard ../shared/data))

.PHONY: all release test test-tsan example workflow-example bench fuzz install uninstall clean report-libs

all: release

release:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DMERIDOX_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The test build runs everything under AddressSanitizer and UBSan.
test:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMERIDOX_SANITIZE=ON \
	  -DMERIDOX_SHARED_DATA="$(MERIDOX_SHARED_DATA)" >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests labelled `threads` under ThreadSanitizer (build-tsan/, Debug):
# only their test programs and the programs they run are built. The
# programs they run are built with ThreadSanitizer too, and a race found in
# one of them ends it with status 66, which fails the test.
test-tsan:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMERIDOX_TSAN=ON \
	  -DMERIDOX_SHARED_DATA="$(MERIDOX_SHARED_DATA)" >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target threaded_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L threads

# Puts every program into $(PREFIX)/bin, a man page of each into
# $(PREFIX)/share/man/man1 and the documentation into $(PREFIX)/share/doc/meridox.
install: release
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what the last `make install` put in place (listed by cmake in
# $(BUILD)/install_manifest.txt, whose last line ends without a line break),
# and the documentation's folders once empty.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || \
	  { echo "make uninstall: no $(BUILD)/install_manifest.txt: nothing was installed from $(BUILD)" >&2; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do rm -f "$$file"; done < $(BUILD)/install_manifest.txt
	@sed -n 's|\(/share/doc/meridox\)/.*|\1|p' $(BUILD)/install_manifest.txt | sort -u | \
	  while IFS= read -r folder; do find "$$folder" -depth -type d -empty -delete; done
	@rm -f $(BUILD)/install_manifest.txt

# The browser libraries of the HTML reports (--html), fetched from the npm
# registry and checked against report/libraries.txt into report-libs/; the
# next build puts them beside the programs. Nothing else needs them.
report-libs:
	@sh report/fetch_libraries.sh

example: release
	@sh example/run.sh $(BUILD)

# Four generated species through the Snakemake workflow (needs snakemake and diamond).
workflow-example: release
	@sh workflow/example.sh $(BUILD)

bench: release
	@sh bench/run.sh $(BUILD)

# Every reader under libFuzzer (clang), FUZZ_SECONDS per target; not part of `make test`.
FUZZ_SECONDS ?= 60
fuzz:
	@sh fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(TSAN_BUILD) build-fuzz example-run workflow-example report-libs
