#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while (FUZZ_SECONDS, default 30 each).
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-30}
status=0
for src in "$(dirname "$0")"/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name ($seconds s)"
  "$build/$name" -max_total_time="$seconds" -print_final_stats=1 "$corpus" || status=1
done
exit $status
