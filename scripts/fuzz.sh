#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 16) and runs each for SECONDS (default 300), seeded
# from the shipped assets and replays, the hand-written attack files of fuzz/seeds/ and a
# blueprint of hostile values for every field of every engine type, with fuzz/json.dict. Fails when a target crashes,
# leaks, hangs or runs out of memory; the input that did it is left in build/fuzz/crashes/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     targets: content instantiate prefs script run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content instantiate prefs script run)
if ! command -v clang++-16 >/dev/null; then
  echo "fuzz: clang++-16 not found (apt-get install clang-16 libclang-rt-16-dev); skipped"
  exit 0
fi
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_seeds $(printf 'fuzz_%s ' "${targets[@]}")
ASAN_OPTIONS=detect_leaks=0 build/fuzz/fuzz_seeds build/fuzz/seeds/fields >/dev/null

seeds() {
  case "$1" in
    content | instantiate | run)
      echo assets/prefabs assets/levels assets/scenes assets/config assets/materials fuzz/seeds/content build/fuzz/seeds/fields ;;
    prefs) echo fuzz/seeds/prefs ;;
    script) echo assets/replays fuzz/seeds/script ;;
  esac
}

mkdir -p build/fuzz/crashes
status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  log=build/fuzz/$t.log
  echo "== fuzz_$t: ${seconds}s =="
  # Existing folders only (a level set may not have every folder).
  dirs=()
  for d in $(seeds "$t"); do [ -d "$d" ] && dirs+=("$d"); done
  # Saves are fsync-ed: a memory-backed folder keeps the preferences target fast.
  if TMPDIR=$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}") ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict=fuzz/json.dict -artifact_prefix=build/fuzz/crashes/"$t"- -print_final_stats=1 \
    "$corpus" "${dirs[@]}" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$log" | tail -2 || true
  else
    status=1
    echo "fuzz_$t FAILED; last lines of $log:"
    tail -40 "$log"
  fi
done
exit $status
