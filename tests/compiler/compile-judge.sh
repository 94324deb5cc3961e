#!/usr/bin/env bash
# Judges "formatting never changes what the compiler reads" with the Free Pascal compiler itself:
# every example program of the Free Pascal packages is compiled as it is and after formatting
# (with the defaults, then with the window's options), and the program's object code must be
# the same bytes. Of the formatter, only its output is used.
#
#   compile-judge.sh [--cache DIR] [--jobs N] [--keep] QUILLMARK [FILE ...]
#
# FILEs (default: every program among the .pp/.pas/.lpr/.dpr files directly in
# packages/*/examples of the sources) limit the run. What the originals compile to depends only
# on their bytes, their folder and the compiler, so it is kept in the cache folder, and a later
# run compiles only formatted code. Exit status: 0 when every program compiles to the same object
# code after formatting (line-sensitive ones excepted), 1 on any failure, 2 on a usage error.
set -euo pipefail

sources=${QM_JUDGE_SOURCES:-/usr/share/fpcsrc/3.2.2/packages}
# Raised whenever the way of compiling changes, so that older cache entries are not read.
cache_format=1

# ---- one program (xargs runs these in parallel: compile-judge.sh --one FILE) ----------------

# compile DIR NAME SRCDIR: compiles DIR/NAME with DIR as output folder, current folder and home
# (so neither the user's fpc settings nor leftovers are read), local units and include files
# from SRCDIR; -Cn stops before linking and -g- leaves out debug information. Prints the hash of
# the program's object code, or "!" and the first error line.
compile() {
  local dir=$1 name=$2 srcdir=$3 status=0 first
  (cd "$dir" && env -u PPC_CONFIG_PATH -u FPCDIR HOME="$dir" LC_ALL=C \
    timeout 300 fpc -Cn -g- -FU"$dir" -FE"$dir" -Fu"$srcdir" -Fi"$srcdir" "$name") \
    >"$dir/fpc.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    first=$(grep -m1 -E '(Error|Fatal): ' "$dir/fpc.log" || true)
    first=${first//"$dir/"/}
    echo "!${first:-fpc exit status $status}"
  elif [ -e "$dir/${name%.*}.ppu" ]; then
    echo "!a unit, not a program"    # files without a heading are taken as programs until here
  elif [ ! -s "$dir/${name%.*}.o" ]; then
    echo "!fpc wrote no object code"
  else
    sha256sum <"$dir/${name%.*}.o" | cut -c1-64
  fi
}

# fresh KIND: a new empty folder for one compilation; prints its path.
fresh() {
  rm -rf "${work:?}/$1" && mkdir -p "$work/$1" && echo "$work/$1"
}

judge_one() {
  local file=$1 rel name srcdir key entry d
  rel=${file#"$sources"/}
  name=$(basename "$file")
  srcdir=$(dirname "$file")
  work=$QM_JUDGE_TMP/work/${rel//\//_}
  key=$( { printf '%s\n%s\n%s\n' "$cache_format" "$QM_JUDGE_COMPILER" "$rel"; cat "$file"; } |
    sha256sum | cut -c1-64)
  entry=$QM_JUDGE_CACHE/$key

  # The original is compiled twice (object code must be deterministic for the comparison to mean
  # anything), then a control with one empty line in front: if its object code differs, the
  # program embeds line numbers, and formatting may rightly change them.
  local state original control second
  if [ -f "$entry" ]; then
    IFS=$'\t' read -r state original control <"$entry"
    touch "$entry"    # still in use: kept when the cache is pruned
  else
    # Compiled from a copy under the same name, exactly as the formatted code will be.
    d=$(fresh original); cp "$file" "$d/$name"; original=$(compile "$d" "$name" "$srcdir")
    control=-
    if [[ $original == !* ]]; then
      state=uncompiled
    else
      d=$(fresh again); cp "$file" "$d/$name"; second=$(compile "$d" "$name" "$srcdir")
      d=$(fresh control); { echo; cat "$file"; } >"$d/$name"
      control=$(compile "$d" "$name" "$srcdir")
      if [ "$second" != "$original" ]; then
        state=nondeterministic
      elif [ "$control" != "$original" ]; then
        state=line-sensitive
      else
        state=checked
      fi
    fi
    printf '%s\t%s\t%s\n' "$state" "$original" "$control" >"$entry.$$"
    mv "$entry.$$" "$entry"
  fi

  # Records, tab-separated: "P REL STATE [WHY]" for the program, "R REL SETTINGS RESULT [WHY]"
  # for each settings.
  if [ "$state" = uncompiled ]; then
    printf 'P\t%s\t%s\t%s\n' "$rel" "$state" "${original#!}"
    return
  fi
  printf 'P\t%s\t%s\n' "$rel" "$state"
  [ "$state" = nondeterministic ] && return
  local settings options formatted result status previous=
  for settings in defaults gui-options; do
    options=(--settings /dev/null --stdout)
    [ "$settings" = gui-options ] && options+=(--gui-options)
    d=$(fresh "$settings")
    formatted=$d/$name
    status=0
    timeout 120 "$QM_JUDGE_QUILLMARK" "${options[@]}" "$file" >"$formatted" \
      2>"$d/quillmark.log" || status=$?
    if [ "$status" -ne 0 ]; then
      result="!quillmark exit status $status: $(head -n1 "$d/quillmark.log")"
    elif cmp -s "$formatted" "$file"; then
      result=$original    # nothing changed, nothing to compile
    elif [ -n "$previous" ] && cmp -s "$formatted" "$previous"; then
      :                   # the same text as with the settings before: the same result
    else
      result=$(compile "$d" "$name" "$srcdir")
    fi
    previous=''
    [ "$status" -ne 0 ] || previous=$formatted
    if [ "$result" = "$original" ]; then
      printf 'R\t%s\t%s\tequal\n' "$rel" "$settings"
    elif [[ $result == !* ]]; then
      printf 'R\t%s\t%s\terror\t%s\n' "$rel" "$settings" "${result#!}"
    else
      printf 'R\t%s\t%s\tdiffers\n' "$rel" "$settings"
    fi
  done
}

if [ "${1:-}" = "--one" ]; then
  # Each program's records go to a file of their own, so that parallel jobs never mix lines.
  out=$QM_JUDGE_TMP/records/$(printf '%s' "$2" | sha256sum | cut -c1-16)
  judge_one "$2" >"$out.part"
  mv "$out.part" "$out"
  exit 0
fi

# ---- the run ---------------------------------------------------------------------------------

start=$SECONDS
usage() { echo "usage: $0 [--cache DIR] [--jobs N] [--keep] QUILLMARK [FILE ...]" >&2; exit 2; }
cache='' jobs=$(nproc) keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --cache) [ $# -ge 2 ] || usage; cache=$2; shift 2;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2;;
    --keep) keep=1; shift;;
    -*) usage;;
    *) break;;
  esac
done
[ $# -ge 1 ] || usage

if ! command -v fpc >/dev/null 2>&1; then
  echo "error: fpc (the Free Pascal compiler) is not installed; scripts/setup.sh installs it" >&2
  exit 1
fi
quillmark=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); shift
[ -x "$quillmark" ] || { echo "error: $quillmark is not an executable program" >&2; exit 1; }
[ -d "$sources" ] || { echo "error: no Free Pascal sources at $sources" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/compile-judge.XXXXXX")
if [ "$keep" = 1 ]; then echo "keeping $tmp" >&2; else trap 'rm -rf "$tmp"' EXIT; fi
mkdir -p "$tmp/records"
[ -n "$cache" ] || cache=$tmp/cache
mkdir -p "$cache"
touch "$tmp/started"

# The compiler as the cache knows it: version, build, target, and the unit folders it searches
# (installing a unit package can make a program compile that did not).
probe=$tmp/probe
mkdir -p "$probe"
echo 'program probe; begin end.' >"$probe/probe.pp"
compiler="fpc $(fpc -iW) $(fpc -iD) $(fpc -iTP)-$(fpc -iTO) units $(cd "$probe" &&
  HOME=$probe LC_ALL=C fpc -vt -Cn -FU"$probe" -FE"$probe" probe.pp 2>&1 |
  grep 'Using unit path' | LC_ALL=C sort | sha256sum | cut -c1-16)"

export QM_JUDGE_TMP=$tmp QM_JUDGE_CACHE=$cache QM_JUDGE_QUILLMARK=$quillmark \
  QM_JUDGE_COMPILER=$compiler QM_JUDGE_SOURCES=$sources

files=$tmp/files
if [ $# -gt 0 ]; then
  : >"$files"
  for f in "$@"; do
    [ -f "$f" ] || { echo "error: no file $f" >&2; exit 2; }
    printf '%s\0' "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" >>"$files"
  done
else
  # Programs: the first word outside comments is not "unit", "library" or "package" (some
  # examples start with "uses" or "begin").
  find "$sources" -mindepth 3 -maxdepth 3 -path "$sources/*/examples/*" -type f \
    \( -iname '*.pp' -o -iname '*.pas' -o -iname '*.lpr' -o -iname '*.dpr' \) -print0 |
    LC_ALL=C sort -z |
    perl -0 -ne 'chomp; my $f = $_; open(my $h, "<", $f) or next; local $/; my $s = <$h>;
      $s =~ s/\A\xEF\xBB\xBF//; $s =~ s/\{.*?\}|\(\*.*?\*\)|\/\/[^\n]*//gs;
      print "$f\0" if $s =~ /([A-Za-z_]\w*)/ && lc($1) !~ /^(unit|library|package)$/' >"$files"
fi

xargs -0 -P "$jobs" -n 1 bash "$0" --one <"$files" || true
# A program whose job broke off (its error is above) has no records; the judge itself failed.
broken=$(( $(tr -cd '\0' <"$files" | wc -c) - $(ls "$tmp/records" | grep -vc '\.part$' || true) ))
if [ "$broken" -ne 0 ]; then
  echo "error: the judge could not finish $broken program(s)" >&2
  exit 1
fi
# A whole run forgets the entries it did not use (older compilers, changed examples).
[ $# -gt 0 ] || find "$cache" -type f ! -newer "$tmp/started" -delete

# ---- the report ------------------------------------------------------------------------------
cat "$tmp"/records/* 2>/dev/null | LC_ALL=C sort -t $'\t' -k2,2 -k1,1 -k3,3 | awk -F'\t' \
  -v seconds=$((SECONDS - start)) '
  $1 == "P" {
    found++; state[$2] = $3; order[found] = $2
    if ($3 == "uncompiled") uncompiled++
    else if ($3 == "nondeterministic") { nondet++; print "NOT DETERMINISTIC " $2 }
    else { checked++; if ($3 == "line-sensitive") sensitive++ }
    next
  }
  $1 == "R" && $4 != "equal" {
    if (!($2 in changed)) { changed[$2] = ""; if (state[$2] == "line-sensitive") moved++ }
    if (state[$2] == "line-sensitive") { changed[$2] = changed[$2] " " $3; next }
    print "FAIL " $2 " [" $3 "]: " ($4 == "error" ? $5 : "object code differs")
    if (!($2 in failed)) { failed[$2] = 1; failing++ }
  }
  END {
    for (i = 1; i <= found; i++) {
      p = order[i]
      if (state[p] == "line-sensitive")
        print "line-sensitive " p (p in changed ? ": object code differs with" changed[p] : ": equal")
      if ((state[p] == "checked" || state[p] == "line-sensitive") && !(p in changed)) equal++
    }
    printf "compile judge: %d programs, %d compiled before formatting (%d did not), %d checked: " \
      "%d equal, %d failing, %d line-sensitive (%d of them differ after formatting); " \
      "%d not deterministic; %d s\n", found, found - uncompiled, uncompiled, checked, equal,
      failing, sensitive, moved, nondet, seconds
    exit (failing > 0 || nondet > 0 || found == 0)
  }'
