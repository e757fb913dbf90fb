#!/usr/bin/env bash
# Fuzzes the entry reader and whole dialogues for SECONDS each (default 60), starting from
# the regression inputs and the golden transcripts. Any finding fails the run and is kept
# in build/fuzz/findings/: add it to fuzz/regressions/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
for target in entry_reader_fuzz dialogue_fuzz; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== Fuzzing $target for $seconds s"
  log=build/fuzz/$target.log
  if ! build/fuzz/fuzz/$target "$corpus" fuzz/regressions tests/transcripts \
      -max_total_time="$seconds" -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
      -artifact_prefix=build/fuzz/findings/$target- -print_final_stats=1 >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzzing $target found a fault: the input is in build/fuzz/findings/"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log"
done
