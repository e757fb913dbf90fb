#!/usr/bin/env bash
# Builds and runs every test and check:
#   native build and tests, the Windows build's tests under Wine, the tests again under
#   AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers (FUZZ_SECONDS each,
#   default 60), clang-tidy and cppcheck, and the benchmark's limits.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== Native build and tests"
cmake --workflow --preset test

echo "== Windows build (MinGW-w64) and its tests under Wine"
cmake --workflow --preset windows

echo "== The Windows build on a console: Wine on a pseudo-terminal"
C2_WINDOWS_PROGRAM="$PWD/build/windows/c2_obliczenia.exe" WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all \
  build/test/tests/c2_tests --gtest_filter='WindowsConsole.*'

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --workflow --preset sanitize

echo "== Fuzzers: regression inputs, then fuzzing"
cmake --workflow --preset fuzz
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

echo "== Static analysis"
scripts/static-analysis.sh

echo "== Benchmark"
scripts/benchmark.sh
