#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang and runs each one for
# SECONDS (default 300) from its seeds, then prints a table of executions,
# coverage and findings. Exits 1 when any target found something.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]        e.g. scripts/fuzz.sh 60 json layout
#
# The committed seeds (tests/fuzz/seeds/<target>) and the generated ones
# (tests/fuzz/make-seeds.py) are only read: new corpus entries go to
# <build>/fuzz/corpus/<target>, findings to <build>/fuzz/findings/<target>,
# each run's output to <build>/fuzz/logs/<target>.log.
#
# Environment: FUZZ_BUILD (build folder, default build-fuzz), FUZZ_PARALLEL
# (targets run at once, default 2), FUZZ_BUILD_JOBS (compile jobs, default
# the number of processors).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

seconds=300
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi
build="${FUZZ_BUILD:-$here/build-fuzz}"
parallel="${FUZZ_PARALLEL:-2}"
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
# The leak suppressions name functions: they match only symbolized stacks.
if ! command -v llvm-symbolizer >/dev/null; then
  echo "fuzz.sh: llvm-symbolizer is not installed (scripts/install-deps.sh installs it with llvm)" >&2
  exit 2
fi

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DVOLTRIM_FUZZ=ON >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "${@/#/fuzz_}" >/dev/null
else
  cmake --build "$build" -j "$jobs" --target fuzz_all >/dev/null
fi

bin="$build/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do
    [ -x "$program" ] && [ -f "$program" ] && targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi

work="$build/fuzz"
rm -rf "$work/generated"
python3 "$here/tests/fuzz/make-seeds.py" "$here" "$work/generated"
mkdir -p "$work/logs"

# Leaks are checked (the default) unless a target turns that off itself.
export ASAN_OPTIONS="abort_on_error=0"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one target; its exit status is libFuzzer's (non-zero after a finding).
run_target() {
  local target="$1"
  local corpus="$work/corpus/$target" findings="$work/findings/$target"
  mkdir -p "$corpus" "$findings"
  local inputs=("$corpus")
  for seeds in "$here/tests/fuzz/seeds/$target" "$work/generated/$target"; do
    [ -d "$seeds" ] && inputs+=("$seeds")
  done
  # A unit is too slow when it passes the time limit (a finding, "timeout-"):
  # one that takes longer than usual on a busy machine is no finding.
  local options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=30 -report_slow_units=30
    -rss_limit_mb=3072 -artifact_prefix="$findings/")
  local dictionary="$here/tests/fuzz/dictionaries/$target.dict"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  touch "$work/logs/$target.start"
  "$bin/fuzz_$target" "${options[@]}" "${inputs[@]}" >"$work/logs/$target.log" 2>&1
}

running=0
status=0
for target in "${targets[@]}"; do
  if [ ! -x "$bin/fuzz_$target" ]; then
    echo "fuzz.sh: no target $target" >&2
    exit 2
  fi
  echo "Fuzzing $target for $seconds s"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '\n%-16s %8s %12s %8s %8s %8s  %s\n' target seconds executions coverage features corpus findings
for target in "${targets[@]}"; do
  log="$work/logs/$target.log"
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$log" | tail -1 || true)"
  coverage="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  features="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corpus="$(find "$work/corpus/$target" -type f | wc -l)"
  found="$(find "$work/findings/$target" -type f -newer "$work/logs/$target.start" | wc -l)"
  printf '%-16s %8s %12s %8s %8s %8s  %s\n' "$target" "$seconds" "${executions:--}" "${coverage:--}" \
    "${features:--}" "$corpus" "$found"
  if [ "$found" -gt 0 ]; then
    find "$work/findings/$target" -type f -newer "$work/logs/$target.start" | sed 's/^/    /'
    grep -m1 -E 'FINDING|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$log" | sed 's/^/    /'
    status=1
  fi
done
exit "$status"
