#!/usr/bin/env bash
# Installs what this machine (Debian or Ubuntu) lacks, and says what it installs:
#   scripts/install-deps.sh build   what building the program needs: a C++ compiler, CMake, make
#   scripts/install-deps.sh test    what every check needs as well, and the browser tests'
#                                   npm packages (pinned in package-lock.json)
# apt-get runs as root, or through sudo; where neither can, the script lists the missing
# packages and the command that would install them, and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

build=(g++ cmake make)
checks=(
  libgtest-dev googletest locales                 # native tests, the generated Polish locales
  g++-mingw-w64-x86-64-posix wine wine64          # the Windows build and its tests
  clang libclang-rt-dev                           # fuzzers and their sanitizers
  clang-tidy cppcheck                             # static analysis
  valgrind time util-linux                        # benchmark
  emscripten nodejs npm                           # the browser edition and its tests
  chromium                                        # the browser tests
  webkit2gtk-driver xvfb                          # the browser tests in WebKit, on a virtual display
  libxml2-utils                                   # xmllint: the course-platform manifest
)
# Installed along with the others where the distribution packages it (Debian does; Ubuntu
# ships Firefox as a snap). Never a reason to stop, nor to ask apt again on every run.
optional=(firefox-esr)

mode=${1:-test}
case $mode in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${checks[@]}") ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

installed() {
  case $1 in
    # Node.js from another source brings its own npm: the commands are what count.
    nodejs) command -v node >/dev/null && return 0 ;;
    npm) command -v npm >/dev/null && return 0 ;;
  esac
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

missing=()
for package in "${wanted[@]}"; do installed "$package" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root with: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  "${as_root[@]}" apt-get update -qq
  if [ "$mode" = test ]; then
    for package in "${optional[@]}"; do
      if installed "$package"; then continue; fi
      # Read the whole answer first: grep -q leaving early would fail the pipe (pipefail).
      policy=$(apt-cache policy "$package" 2>/dev/null)
      if [[ $policy == *"Candidate: "[!\(]* ]]; then
        missing+=("$package")
      else
        echo "== $package is not packaged here: the checks that use it are skipped"
      fi
    done
  fi
  echo "== Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The browser tests' packages, as the lock file pins them, when they are not there yet.
if [ "$mode" = test ] && ! npm ls --silent >/dev/null 2>&1; then
  echo "== Installing the browser tests' npm packages (package-lock.json)"
  npm ci --no-audit --no-fund --loglevel=error
fi
