#!/usr/bin/env bash
# JavaScript mutants in the page's modules with logic (stryker.config.mjs names them),
# against the fast Node tests, then the report judged by scripts/mutants-js.mjs: at least
# 90 % killed or named equivalent in docs/testing.md, or this fails.
#   scripts/mutate-js.sh [FILE...]     the files to mutate; all the configured ones by default
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x node_modules/.bin/stryker ] || { echo "Stryker is missing: run scripts/install-deps.sh test" >&2; exit 1; }
only=()
if [ $# -gt 0 ]; then only=(--mutate "$(IFS=,; echo "$*")"); fi
# The random histories, short and fixed: a mutant is judged the same way on every run.
export C2_RUNS=${C2_RUNS:-30} C2_SEED=${C2_SEED:-20261213}
# The class view's tests replay attempts in the built program, which the mutants' copy of
# the tree leaves out (cmake --workflow --preset web builds it).
export C2_PROGRAM_JS=${C2_PROGRAM_JS:-$PWD/build/web/c2_obliczenia.js}
[ -f "$C2_PROGRAM_JS" ] || { echo "No built program at $C2_PROGRAM_JS: run cmake --workflow --preset web" >&2; exit 1; }
rm -f build/mutation-js/mutation.json
node_modules/.bin/stryker run "${only[@]}"
node scripts/mutants-js.mjs build/mutation-js/mutation.json 0.9
