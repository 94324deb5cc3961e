#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it for SECONDS (default 120), starting from corpus
# files and the project's test inputs. A finding stops the run, leaves the input in
# build-fuzz/findings and fails. Usage: scripts/fuzz.sh [SECONDS]
# QM_FUZZ_TARGET=lsp fuzzes the language server's messages instead of the formatting chain.
# For long runs, QM_FUZZ_FLAGS="-fork=1 -ignore_crashes=1" goes on past findings.
set -euo pipefail
QM_ROOT=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
dir=$QM_ROOT/build-fuzz
target=quillmark_fuzz
regressions=FuzzRegressions
if [ "${QM_FUZZ_TARGET:-format}" = lsp ]; then
  target=quillmark_fuzz_lsp
  regressions=FuzzLspRegressions
fi

CC=clang CXX=clang++ cmake -S "$QM_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_FUZZ=ON \
  -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF -DQUILLMARK_BUILD_APP=OFF >/dev/null
# The compiler's output goes to build.log; warnings and errors in it are shown.
if ! cmake --build "$dir" -j "$(nproc)" --target "$target" >"$dir/build.log" 2>&1; then
  cat "$dir/build.log" >&2
  exit 1
fi
grep -E 'warning:|error:' "$dir/build.log" >&2 || true

# Starting inputs: small corpus files and the golden inputs, each behind a settings byte (the first byte
# of an input picks the settings: 0 the defaults, 64 the window's options); for the language
# server, its replayed inputs.
starts=$dir/starting-inputs
corpus=$dir/corpus
if [ "$target" = quillmark_fuzz_lsp ]; then
  starts=$QM_ROOT/fuzz/lsp-regressions
  corpus=$dir/corpus-lsp
elif [ ! -d "$starts" ]; then
  mkdir -p "$starts"
  n=0
  while IFS= read -r f; do
    n=$((n + 1))
    { if [ $((n % 2)) -eq 0 ]; then printf '\x00'; else printf '\x40'; fi; cat "$f"; } \
      >"$starts/$(printf '%04d' "$n")"
  done < <(find /usr/share/fpcsrc/3.2.2 -type f \( -name '*.pas' -o -name '*.pp' \) -size -4k \
             2>/dev/null | LC_ALL=C sort | awk 'NR % 20 == 0' | head -n 400;
           find "$QM_ROOT/tests/golden" -name 'input.pas' | LC_ALL=C sort)
fi
# QM_FUZZ_FRESH=1 starts from the starting inputs alone, so that a run whose random generator
# starts from a fixed value explores much the same inputs each time.
[ "${QM_FUZZ_FRESH:-0}" = 1 ] && rm -rf "$corpus"
mkdir -p "$corpus" "$dir/findings"
cd "$dir"
(cd "$dir" && ctest -R "^$regressions\$" --output-on-failure)
status=0
"./$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=${QM_FUZZ_MAX_LEN:-4096} \
  -artifact_prefix="$dir/findings/" -print_final_stats=1 ${QM_FUZZ_FLAGS:-} "$corpus" "$starts" || status=$?
# QM_FUZZ_REPORT_ONLY=1: a new finding is reported and kept, but does not fail the caller
# (the regressions above still do).
if [ "$status" -ne 0 ] && [ "${QM_FUZZ_REPORT_ONLY:-0}" = 1 ]; then
  echo "WARNING: the fuzz run found an input; it is kept in $dir/findings" >&2
  status=0
fi
exit "$status"
