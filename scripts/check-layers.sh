#!/usr/bin/env bash
# The engine's folders form layers, each depending only on those below it:
#   platform, settings, tokens, framework, rules, chain, convert.
# Prints every include that reaches upwards (or outside the engine) and fails if there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
layers=(platform settings tokens framework rules chain convert)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
status=0
while IFS= read -r file; do
  rel=${file#"$root"/engine/}
  own=$(rank "${rel%%/*}")
  if [ "$own" -lt 0 ]; then
    echo "engine/$rel: the folder ${rel%%/*} is not one of the layers (${layers[*]})"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    dir=${target%%/*}
    r=$(rank "$dir")
    if [ "$r" -lt 0 ] || [ "$r" -gt "$own" ]; then
      echo "engine/$rel:$line: includes $target, above ${rel%%/*} in the layers (${layers[*]})"
      status=1
    fi
  done < <(grep -n -o '^#include "[^"]*/[^"]*"' "$file" | sed 's/#include "//; s/"$//')
done < <(find "$root/engine" -name '*.h' -o -name '*.cpp' | LC_ALL=C sort)
exit "$status"
