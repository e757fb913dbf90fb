#!/usr/bin/env bash
# Builds and runs every test and check, after installing what they need and this machine
# lacks (scripts/install-deps.sh): the native build and tests, the Windows build's tests
# under Wine, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# browser edition (its transcripts under Node, the page and the course-platform package in
# Chromium, WebKit and, where installed, Firefox ESR), the fuzzers (FUZZ_SECONDS each, default 60),
# clang-tidy and cppcheck, and the benchmarks' limits.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

# A check whose tool is missing stops here, naming it, rather than in the tool's own words.
need() {  # need COMMAND PACKAGE
  command -v "$1" >/dev/null || { echo "missing tool: $1 (Debian package $2)" >&2; exit 1; }
}

echo "== Native build and tests"
need cmake cmake
need g++ g++
cmake --workflow --preset test

echo "== The golden transcripts regenerate unchanged"
scripts/update-transcripts.sh
if [ -n "$(git status --porcelain tests/transcripts)" ]; then
  echo "scripts/update-transcripts.sh changed golden transcripts:" >&2
  git --no-pager diff --stat tests/transcripts >&2
  exit 1
fi

echo "== Windows build (MinGW-w64) and its tests under Wine"
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need wine wine
cmake --workflow --preset windows

echo "== The Windows build on a console: Wine on a pseudo-terminal"
C2_WINDOWS_PROGRAM="$PWD/build/windows/c2_obliczenia.exe" WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all \
  build/test/tests/c2_tests --gtest_filter='WindowsConsole.*'

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset sanitize

echo "== Browser edition: WebAssembly build, every transcript under Node"
need em++ emscripten
need node nodejs
cmake --workflow --preset web

echo "== The browser edition at the Debug build type: every transcript under Node"
cmake --workflow --preset web-debug

echo "== The course-platform manifest against the SCORM 1.2 schemas"
need xmllint libxml2-utils
scripts/check-manifest.sh

echo "== The course-platform record over random histories: a fixed seed, then a new one"
C2_SEED=20261213 node --test tests/web/attempt.test.mjs
seed=$((RANDOM * 32768 + RANDOM))
echo "seed $seed (C2_SEED=$seed node --test tests/web/attempt.test.mjs repeats it)"
C2_SEED=$seed node --test tests/web/attempt.test.mjs

# The browsers' passes below run the record's histories again: at the fixed seed, as one new
# seed a run is search enough.
echo "== The page's modules and tests type-check; browser edition and course-platform package in Chromium"
need chromium chromium
C2_SEED=20261213 npm test
if command -v firefox-esr >/dev/null; then
  echo "== The same in Firefox ESR"
  C2_SEED=20261213 C2_BROWSER=firefox node --test tests/web/
else
  echo "== Firefox ESR is not installed (package firefox-esr): its run is skipped"
fi

echo "== The same in WebKit (WebKitGTK through WebDriver, on a virtual display)"
need WebKitWebDriver webkit2gtk-driver
need xvfb-run xvfb
xvfb-run -a node --test tests/webkit/

echo "== Fuzzers: regression inputs, then fuzzing"
need clang++ clang
cmake --workflow --preset fuzz
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

echo "== Static analysis"
need clang-tidy clang-tidy
need cppcheck cppcheck
scripts/static-analysis.sh

echo "== Links of the README and docs/"
scripts/check-links.sh

echo "== Benchmarks"
need valgrind valgrind
need /usr/bin/time time
scripts/benchmark.sh
node bench/page_start.mjs
node bench/class_view.mjs
node bench/paste.mjs
