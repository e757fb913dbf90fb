#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) and cppcheck over the program and its tests, and
# cppcheck over the Windows and browser terminals with their platforms' defines; any
# finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

# The compile commands of the native build and of the fuzzers.
cmake --preset test >/dev/null
cmake --build --preset test >/dev/null
cmake --preset fuzz >/dev/null

sources=(c2_obliczenia.cpp session.cpp options.cpp console/*.cpp exercise/*.cpp tests/*.cpp)
posix_sources=()
for source in "${sources[@]}"; do
  [[ $source == *_windows.cpp || $source == *_web.cpp ]] || posix_sources+=("$source")
done

echo "== clang-tidy"
clang-tidy --quiet -p build/test "${posix_sources[@]}"
clang-tidy --quiet -p build/fuzz fuzz/*.cpp

echo "== cppcheck"
# unusedStructMember: cppcheck does not see members read through GetParam() or a pointer.
cppcheck --project=build/test/compile_commands.json --library=googletest \
  --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 --quiet \
  --suppress='*:/usr/*' --suppress=unusedStructMember
platform_check=(cppcheck -I . --std=c++20 --enable=warning,style,performance,portability --inline-suppr
  --error-exitcode=1 --quiet --suppress=missingIncludeSystem)
"${platform_check[@]}" -D_WIN32 console/terminal_windows.cpp
"${platform_check[@]}" -D__EMSCRIPTEN__ --library=scripts/cppcheck/emscripten.cfg console/terminal_web.cpp
echo "static analysis: clean"
