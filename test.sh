#!/usr/bin/env bash
# Installs what is missing, builds the tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs all of them through CTest; without
# CTest arguments it then runs the short fuzzing of scripts/fuzz.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
jobs="$(nproc)"
# Line tables are enough for the sanitizers' stack traces and keep the build
# small enough for a machine with little free disk.
# Configure once; later builds re-configure by themselves when a CMake file changed.
if [ ! -f "$here/build-test/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DVOLTRIM_TESTS=ON -DVOLTRIM_SANITIZE=ON -DVOLTRIM_BENCH=ON >/dev/null
fi
cmake --build "$here/build-test" -j "$jobs"
# Every process the tests start carries this marker in its environment; none
# may still run once they are done (the check names and ends any that does).
marker="VOLTRIM_TEST_RUN=$$-$(date +%s%N)"
since="$(cut -d' ' -f22 /proc/self/stat)"
status=0
(cd "$here/build-test" && env "$marker" ctest --output-on-failure -j "$jobs" "$@") || status=$?
python3 "$here/scripts/check-leftovers.py" --marker "$marker" --folder "$here/build-test" --since "$since" || status=1
[ "$status" -eq 0 ] || exit "$status"

# The whole test command also fuzzes every parser of outside input from its
# seeds for 20 s, two at a time, in a build of its own (clang, libFuzzer).
if [ $# -eq 0 ] && command -v clang++ >/dev/null; then
  FUZZ_BUILD="$here/build-fuzz" FUZZ_BUILD_JOBS="$jobs" FUZZ_PARALLEL=2 "$here/scripts/fuzz.sh" 20
fi
