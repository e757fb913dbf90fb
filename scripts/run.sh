#!/usr/bin/env bash
# Builds the program (installing a C++ compiler, CMake and make where they are missing)
# and runs it on this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/c2_obliczenia
