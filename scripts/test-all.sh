#!/usr/bin/env bash
# Builds and runs every test: the native build, then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== Native build and tests"
cmake --workflow --preset test

echo "== Windows build (MinGW-w64) and its tests under Wine"
cmake --workflow --preset windows
