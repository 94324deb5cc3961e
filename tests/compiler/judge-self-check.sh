#!/usr/bin/env bash
# The compile judge must see a change of code: it judges a stand-in formatter that changes one
# program, moves the lines of all of them, and leaves one not compiling, and must fail on
# exactly the changed program, let the line-sensitive one pass, and say the same from its cache.
set -euo pipefail
judge=$(cd "$(dirname "$0")" && pwd)/compile-judge.sh
tmp=$(mktemp -d "${TMPDIR:-/tmp}/judge-self-check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/src"
cd "$tmp/src"
printf 'program same;\nbegin\n  writeln(1)\nend.\n' >same.pp
printf 'program changed;\nbegin\n  writeln(1 + 1)\nend.\n' >changed.pp
printf '{$C+}\nprogram lines;\nbegin\n  assert(paramcount = 0)\nend.\n' >lines.pp
printf 'program broken;\nbegin\n  writeln(1)\nend\n' >broken.pp
# The stand-in: the last argument is the file; a line more before "begin" everywhere.
cat >"$tmp/formatter" <<'EOF'
#!/usr/bin/env bash
sed -e 's/1 + 1/1 - 1/' -e 's/^begin/\nbegin/' "${@: -1}"
EOF
chmod +x "$tmp/formatter"

expected="FAIL $tmp/src/changed.pp [defaults]: object code differs
FAIL $tmp/src/changed.pp [gui-options]: object code differs
line-sensitive $tmp/src/lines.pp: object code differs with defaults gui-options
compile judge: 4 programs, 3 compiled before formatting (1 did not), 3 checked: 1 equal, \
1 failing, 1 line-sensitive (1 of them differ after formatting); 0 not deterministic"
status=0
for run in first cached; do
  out=$("$judge" --cache "$tmp/cache" "$tmp/formatter" broken.pp changed.pp lines.pp same.pp) ||
    status=$?
  if [ "$status" -ne 1 ] || [ "${out%; * s}" != "$expected" ]; then
    printf '%s run: exit status %s (1 expected), output:\n%s\nexpected:\n%s\n' \
      "$run" "$status" "$out" "$expected" >&2
    exit 1
  fi
  status=0
done
echo "the judge fails on changed code and passes moved lines, also from its cache"
