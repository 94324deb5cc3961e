#!/usr/bin/env bash
# Neovim's own LSP client (Debian's nvim) against `quillmark --lsp`: formatting of the whole
# document and of a range gives what the command line gives, and a code warning shows as a
# diagnostic that goes away when the code is fixed. Usage: run-neovim-test.sh QUILLMARK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v nvim >/dev/null; then
  echo "FAIL: nvim is not installed (Debian package neovim)" >&2
  exit 1
fi
quillmark=$(realpath "${1:?usage: run-neovim-test.sh QUILLMARK}")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/neovim-lsp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Nothing of this machine's editor or formatter settings may take part, and nothing is left.
mkdir -p "$tmp"/{config,data,state,cache,run,work}
export HOME=$tmp TMPDIR=$tmp/run XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data \
  XDG_STATE_HOME=$tmp/state XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/run \
  NVIM_LOG_FILE=$tmp/cache/nvim.log
unset QUILLMARK_SETTINGS VIMINIT EXINIT MYVIMRC VIMRUNTIME NVIM NVIM_LISTEN_ADDRESS

# The case without else gives the one warning. The lines up to it keep their numbers when
# formatted, so the line the command line names (counted in its output) is the document's too.
# Lines 9 to 11 are badly laid out; the range formatted is 9 to 10, so 11 must stay as it is.
cd "$tmp/work"
# The project's settings, the same for the server and the command line whatever lies in the
# folders above; an indent unlike the default and unlike what Neovim asks for.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Indent]\r\n%s\r\n' \
  '"IndentationSpaces"="4"' >quillmark.reg
cat >demo.pas <<'PAS'
program Demo;

var
  Choice: Integer;
begin
  case Choice of
    1: Choice := 2;
  end;
  IF Choice>1 THEN   Choice:=Choice+1 ;
  while Choice<10 do begin Choice:=Choice*2;end;
  WriteLn (  Choice ) ;
end.
PAS
export QM_RANGE=9:10
# What the server must give is what the command line gives with the same settings.
if ! "$quillmark" -q --stdout demo.pas >full.expected 2>warnings.expected ||
  ! "$quillmark" -q --stdout --lines "$QM_RANGE" demo.pas >range.expected 2>/dev/null; then
  echo "FAIL: $quillmark does not format the fixture on the command line:" >&2
  cat warnings.expected >&2
  exit 1
fi
export QM_SERVER=$quillmark QM_DIR=$tmp/work

status=0
# The script quits by itself; the last command only runs if it could not even start.
timeout 60 nvim --headless --clean -u NONE -n -i NONE \
  -c "luafile $here/formats-and-warns.lua" -c 'cquit 2' </dev/null >"$tmp/out" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 124 ] && echo "FAIL: Neovim did not finish within 60 s" >&2
  cat "$tmp/out" >&2
  # The client's log holds what the server wrote to its standard error.
  if [ "$(wc -l <"$tmp/cache/nvim/lsp.log" 2>/dev/null || echo 0)" -gt 1 ]; then
    echo "--- end of the LSP log:" >&2
    tail -n 30 "$tmp/cache/nvim/lsp.log" >&2
  fi
  exit 1
fi
cat "$tmp/out"
