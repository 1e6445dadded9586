#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS each (default 30), FUZZ_JOBS targets
# at a time (default 1). The seed corpora are made fresh each time from the shipped content and
# from a save the game itself writes (a two-day time-lapse); what the fuzzer finds on top is
# kept in BUILD/corpus/<target>. Fails when any target crashes, hangs or leaks; the input that
# did it is kept in BUILD/crashes/<target>/, and each target's output in BUILD/fuzz-logs/.
# FUZZ_SECONDS=0 replays the seeds and the kept corpus once, with no mutations: the same
# result on every run, which is what a check on every commit wants.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-1}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

# Scratch folders of targets that died with their input are left behind; clear them.
for d in /dev/shm/pilco-fuzz-* "${TMPDIR:-/tmp}"/pilco-fuzz-*; do
  if [ -d "$d" ] && ! kill -0 "${d##*-}" 2>/dev/null; then rm -rf "$d"; fi
done

save="$build/seed-save"
rm -rf "$save" "$build/seeds"
ASAN_OPTIONS=detect_leaks=0 "$build/pilco" timelapse --from "2026-12-20 07:00" --days 2 --seed 1 \
  --data-dir "$save" >/dev/null
ASAN_OPTIONS=detect_leaks=0 "$build/pilco_fuzz_seeds" "$root/content" "$save" "$build/seeds" "$build/music"

mkdir -p "$build/fuzz-logs"
run_one() {
  local name=$1
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name/"
  mkdir -p "$corpus" "$crashes" "$build/seeds/$name"
  local dict=()
  [ -f "$build/seeds/$name.dict" ] && dict=(-dict="$build/seeds/$name.dict")
  local rc=0 length=(-max_total_time="$seconds")
  [ "$seconds" = 0 ] && length=(-runs=0)
  "$build/$name" "${length[@]}" -timeout=25 -print_final_stats=1 -artifact_prefix="$crashes" \
    "${dict[@]}" "$corpus" "$build/seeds/$name" >"$build/fuzz-logs/$name.log" 2>&1 || rc=$?
  echo $rc >"$build/fuzz-logs/$name.rc"
}

names=()
for src in "$here"/*_fuzz.cpp; do names+=("$(basename "$src" .cpp)"); done
if [ "$seconds" = 0 ]; then echo "fuzz: ${#names[@]} targets, seeds replayed once, $jobs at a time"
else echo "fuzz: ${#names[@]} targets, $seconds s each, $jobs at a time"; fi
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait
status=0
for name in "${names[@]}"; do
  if [ "$(cat "$build/fuzz-logs/$name.rc")" = 0 ]; then result=ok; else result=FAILED; status=1; fi
  log="$build/fuzz-logs/$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  printf '%-26s %-6s runs %-10s cov %-6s ft %-7s corpus %s\n' "$name" "$result" "$runs" "$cov" "$ft" "$corpus"
  if [ "$result" = FAILED ]; then grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/    /'; fi
done
exit $status
