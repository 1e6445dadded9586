#!/usr/bin/env bash
# Runs every benchmark program of a build and prints each figure with its target and ratio.
set -euo pipefail
build=${1:-build/release}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PILCO_QUIET_LOG=1
status=0
for src in "$(dirname "$0")"/*_bench.cpp; do
  name=$(basename "$src" .cpp)
  exe="$build/$name"
  [ -x "$exe" ] || { echo "missing $exe" >&2; status=1; continue; }
  echo "== $name"
  "$exe" --benchmark_min_time=0.2 || status=1
  echo
done
exit $status
