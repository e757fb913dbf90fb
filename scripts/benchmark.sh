#!/usr/bin/env bash
# Measures the release build with valgrind's instruction counts (repeatable from run to
# run) and GNU time's peak memory, and holds it to its limits:
# - a whole clean run costs at most 1.15 times the instructions of bench/baseline.cpp
#   (the least C++ program that reads the same entries and writes as many bytes), with at
#   most 512 KiB more peak memory and at most 16 KiB more peak heap (valgrind's massif);
# - refused entries cost the same each, however many come (time grows linearly), and
#   100,000 of them leave the peak heap exactly where it was (massif counts it to the byte
#   on every run) and the peak memory too, within 256 KiB: the resident set of one and the
#   same run varies by up to about 120 KiB here, as library pages are mapped in blocks.
# Prints a Markdown table; exits 1 when a limit is broken.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program=build/release/c2_obliczenia
baseline=build/release/bench/c2_baseline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clean=tests/transcripts/clean_run.input

# Runs a command in a session of its own (no terminal to wait on for the closing key),
# with a fixed environment, and prints what the measuring tool reports.
instructions() {
  local input=$1
  shift
  env -i LANG=C.UTF-8 setsid -w valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
    <"$input" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}
# Peak memory (the largest resident set) varies by some pages from run to run, as the
# kernel maps library pages around each one touched: the median of fifteen runs counts.
peak_kib() {
  local input=$1 run
  shift
  for run in $(seq 15); do
    env -i LANG=C.UTF-8 setsid -w /usr/bin/time -f '%M' -o "$work/time" "$@" <"$input" >/dev/null
    cat "$work/time"
  done | sort -n | sed -n 8p
}
# Peak heap in bytes, as massif counts it: the requested blocks and their allocator overhead.
peak_heap() {
  local input=$1
  shift
  env -i LANG=C.UTF-8 setsid -w valgrind --tool=massif --massif-out-file="$work/massif" "$@" <"$input" >/dev/null 2>&1
  awk -F= '/^mem_heap_B=/ { heap = $2 } /^mem_heap_extra_B=/ { if (heap + $2 > peak) peak = heap + $2 } END { print peak + 0 }' "$work/massif"
}

# The clean run's entries with COUNT copies of LINE first: refused readings of U.
refused_first() {
  local count=$1 line=$2 file="$work/refused_$1_$3"
  { yes "$line" | head -n "$count"; cat "$clean"; } >"$file"
  echo "$file"
}
# The same with COUNT wrong answers for the limit wavelength, after the four readings.
wrong_answers() {
  local count=$1 file="$work/wrong_$1"
  { head -n 4 "$clean"; yes "1" | head -n "$count"; tail -n +5 "$clean"; } >"$file"
  echo "$file"
}

failed=0
check() {  # check DESCRIPTION CONDITION
  if awk "BEGIN { exit !($2) }"; then echo "| limit | $1 | kept |"; else echo "| limit | $1 | BROKEN |"; failed=1; fi
}

bytes=$(env -i LANG=C.UTF-8 setsid -w "$program" <"$clean" | wc -c)
run_ir=$(instructions "$clean" "$program")
base_ir=$(instructions "$clean" "$baseline" "$bytes")
run_kib=$(peak_kib "$clean" "$program")
base_kib=$(peak_kib "$clean" "$baseline" "$bytes")
run_heap=$(peak_heap "$clean" "$program")
base_heap=$(peak_heap "$clean" "$baseline" "$bytes")

per_entry() {  # per_entry MAKER ARGS...: instructions per extra entry between 1,000 and 10,000
  local low high
  low=$(instructions "$("$@" 1000)" "$program")
  high=$(instructions "$("$@" 10000)" "$program")
  echo $(((high - low) / 9000))
}
too_low() { refused_first "$1" 5 low; }
not_a_number() { refused_first "$1" abc nan; }
wrong() { wrong_answers "$1"; }
too_low_cost=$(per_entry too_low)
not_a_number_cost=$(per_entry not_a_number)
wrong_cost=$(per_entry wrong)
far_low=$(instructions "$(too_low 10000)" "$program")
far_high=$(instructions "$(too_low 100000)" "$program")
far_cost=$(((far_high - far_low) / 90000))
many_kib=$(peak_kib "$(too_low 100000)" "$program")
many_heap=$(peak_heap "$(too_low 100000)" "$program")

echo "| what | measured on | figure |"
echo "|---|---|---|"
echo "| whole clean run | c2_obliczenia | $run_ir instructions, $run_kib KiB peak |"
echo "| whole clean run | baseline (reads the entries, writes $bytes bytes) | $base_ir instructions, $base_kib KiB peak |"
echo "| peak heap (massif) | clean run: c2_obliczenia / baseline | $run_heap / $base_heap bytes |"
echo "| ratio of instructions | clean run / baseline | $(awk "BEGIN { printf \"%.3f\", $run_ir / $base_ir }") |"
echo "| refused entry: U too low | 1,000 to 10,000 of them | $too_low_cost instructions each |"
echo "| refused entry: U too low | 10,000 to 100,000 of them | $far_cost instructions each |"
echo "| refused entry: not a number | 1,000 to 10,000 of them | $not_a_number_cost instructions each |"
echo "| wrong result answer | 1,000 to 10,000 of them | $wrong_cost instructions each |"
echo "| peak memory | 100,000 refused entries, then the clean run | $many_kib KiB, heap $many_heap bytes |"
check "instructions at most 1.15 times the baseline's" "$run_ir <= 1.15 * $base_ir"
check "peak memory at most 512 KiB above the baseline's" "$run_kib <= $base_kib + 512"
check "peak heap at most 16 KiB above the baseline's" "$run_heap <= $base_heap + 16384"
check "each refused entry costs the same, however many (within 2 %)" \
  "$far_cost <= 1.02 * $too_low_cost && $far_cost >= 0.98 * $too_low_cost"
check "peak heap flat with 100,000 refused entries (to the byte)" "$many_heap <= $run_heap"
check "peak memory flat with 100,000 refused entries (within 256 KiB)" "$many_kib <= $run_kib + 256"
exit $failed
