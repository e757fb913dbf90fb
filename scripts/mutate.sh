#!/usr/bin/env bash
# Mutation testing: plants one-token changes (scripts/mutants.py: a comparison, a logical or
# additive operator, a truth value, an integer literal plus one) in the sources, one at a
# time, builds the test preset and runs its tests for each, puts the source back, and lists
# the mutants the tests did not catch and those that did not build. About 10 s a mutant;
# not part of scripts/test-all.sh.
#
#   scripts/mutate.sh [-n COUNT] [-s SEED] [-j JOBS] [FILE...]
#
# COUNT mutants (default 60; 0 for every one) drawn at random with SEED (default: the
# time) from those of FILE... (default: the natively built sources of exercise/ and
# console/). The source is put back after each mutant, and on Ctrl+C or any error.
set -euo pipefail
cd "$(dirname "$0")/.."

count=60
seed=$(date +%s)
jobs=$(nproc)
while getopts n:s:j: option; do
    case $option in
    n) count=$OPTARG ;;
    s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '8p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    # The other platforms' terminal code is not built here: a change there cannot fail.
    mapfile -t files < <(ls exercise/*.cpp exercise/*.h console/*.cpp console/*.h |
        grep -v -e console/terminal_windows.cpp -e console/terminal_web.cpp)
fi

build() { cmake --build --preset test -j "$jobs" >/dev/null 2>&1; }
# The test preset's tests: ctest runs each test of this binary on its own; the binary alone
# runs the same tests, and stops at the first failure.
# (In a subshell of its own, which says nothing when a mutant crashes the tests.)
run_tests() { (timeout 300 build/test/tests/c2_tests --gtest_brief=1 --gtest_fail_fast; exit $?) >/dev/null 2>&1; }

kept=$(mktemp)
mutated=""
put_back() {
    if [ -n "$mutated" ]; then
        cp "$kept" "$mutated"
        mutated=""
    fi
}
trap 'put_back; rm -f "$kept"' EXIT
trap 'exit 130' INT TERM

echo "== The tests pass on the sources as they are"
cmake --preset test >/dev/null
build || { echo "the sources do not build" >&2; exit 1; }
run_tests || { echo "the tests fail before any change" >&2; exit 1; }

if [ "$count" -eq 0 ]; then
    mapfile -t mutants < <(python3 scripts/mutants.py list "${files[@]}")
else
    mapfile -t mutants < <(python3 scripts/mutants.py list --sample "$count" --seed "$seed" "${files[@]}")
fi
echo "== ${#mutants[@]} mutants (seed $seed)"

survivors=()
unbuilt=()
killed=0
number=0
for mutant in "${mutants[@]}"; do
    read -r file line column from to <<<"$mutant"
    number=$((number + 1))
    cp "$file" "$kept"
    mutated=$file
    python3 scripts/mutants.py apply "$file" "$line" "$column" "$from" "$to"
    where="$file:$line:$column  $from -> $to  | $(sed -n "${line}p" "$file" | sed 's/^ *//')"
    if ! build; then
        outcome="did not build"
        unbuilt+=("$where")
    elif run_tests; then
        outcome="SURVIVED"
        survivors+=("$where")
    else
        outcome="killed"
        killed=$((killed + 1))
    fi
    put_back
    printf '[%d/%d] %-13s %s\n' "$number" "${#mutants[@]}" "$outcome" "$where"
done

# The last mutant's objects are rebuilt from the sources as they are.
build || true

built=$((${#mutants[@]} - ${#unbuilt[@]}))
echo
echo "== Mutants: ${#mutants[@]}; built: $built; killed: $killed; survived: ${#survivors[@]}; did not build: ${#unbuilt[@]}"
if [ "$built" -gt 0 ]; then echo "killed: $((100 * killed / built)) % of those that built"; fi
if [ ${#survivors[@]} -gt 0 ]; then
    echo "== Survivors (the tests pass with this change):"
    printf '  %s\n' "${survivors[@]}"
fi
if [ ${#unbuilt[@]} -gt 0 ]; then
    echo "== Did not build:"
    printf '  %s\n' "${unbuilt[@]}"
fi
