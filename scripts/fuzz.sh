#!/usr/bin/env bash
# Runs the real libFuzzer targets for a bounded time: scripts/fuzz.sh [seconds] [target...]
# Builds with clang in build/fuzz; new findings land in fuzz/corpus/<name>/ (keep the crashers there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
secs=${1:-60}
shift || true
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYN_FUZZ=ON >/dev/null
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build build/fuzz --target "${targets[@]}"
# Undefined behaviour is a finding like a crash: stop and keep the input.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  corpus=fuzz/corpus/${t#fuzz_}
  mkdir -p "$corpus" build/fuzz/new/$t
  echo "== $t ($secs s)"
  build/fuzz/fuzz/$t -max_total_time="$secs" -artifact_prefix="$corpus/crash-" build/fuzz/new/$t "$corpus"
done
