#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest; then the
# engine tests and corpus checks again under AddressSanitizer and UndefinedBehaviorSanitizer
# (with leak checks), and a bounded fuzzing run. With --bench, builds and prints the benchmark
# figures instead.
set -euo pipefail
QM_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QM_ROOT/scripts/setup.sh"

qm_install_packages
qm_build build -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_BUILD_BENCH=ON

# ./test.sh --bench: the speed and memory figures beside their targets, medians of three runs.
if [ "${1:-}" = "--bench" ]; then
  # The peer the per-file figures are set beside.
  qm_install_packages fp-utils-3.2.2
  "$QM_ROOT/build/bench/quillmark_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
  exit 0
fi

# The tests see none of this machine's own set-up: an empty home folder (no settings store,
# no caches), no settings variables, and a fixed time zone and locale that differ from the
# usual ones (nothing may depend on them).
qm_home=$(mktemp -d)
trap 'rm -rf "$qm_home"' EXIT
qm_ctest() {
  (cd "$QM_ROOT/$1" && shift &&
    env -u QUILLMARK_SETTINGS -u XDG_CONFIG_HOME -u QUILLMARK_JOBS HOME="$qm_home" \
      TZ=Pacific/Chatham LC_ALL=C.UTF-8 "$@" ctest --output-on-failure -j "$(nproc)")
}
echo "Testing build/" >&2
qm_ctest build

qm_build build-asan -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BUILD_TESTS=ON \
  -DQUILLMARK_BUILD_BENCH=OFF -DQUILLMARK_BUILD_APP=OFF
echo "Testing build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks)" >&2
qm_ctest build-asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

echo "Fuzzing (build-fuzz/)" >&2
# A bounded run with a fixed random start. Known findings are replayed as regressions and fail the run;
# a new finding is reported and kept in build-fuzz/findings without failing, because the
# inputs a run explores depend on where the program was built. Long runs: scripts/fuzz.sh.
QM_FUZZ_FRESH=1 QM_FUZZ_REPORT_ONLY=1 QM_FUZZ_FLAGS="-seed=1 -runs=${QM_FUZZ_RUNS:-4000}" \
  "$QM_ROOT/scripts/fuzz.sh" "${QM_FUZZ_SECONDS:-150}"
echo "Fuzzing the language server (build-fuzz/)" >&2
QM_FUZZ_TARGET=lsp QM_FUZZ_FRESH=1 QM_FUZZ_REPORT_ONLY=1 \
  QM_FUZZ_FLAGS="-seed=1 -runs=${QM_FUZZ_LSP_RUNS:-20000}" \
  "$QM_ROOT/scripts/fuzz.sh" "${QM_FUZZ_LSP_SECONDS:-60}"
