#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts in place what a Linux desktop needs: the
# program, its Japanese catalogue, an applications menu entry that desktop-file-validate
# accepts, that starts the installed program's window with the files a file manager hands
# over (none from the menu) and that file managers offer for CSV files, and the icon the
# entry names; and the encoders' module, which the installed program finds for
# --format while a copy of the program without it still writes its own AVI and says what is
# missing for the others.
# Usage: install.sh BUILD-FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/csv2avi-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
program="$prefix/bin/csv2avi"
entry="$prefix/share/applications/csv2avi.desktop"
[ -x "$program" ] || fail "no program at $program"
[ -f "$prefix/share/locale/ja/LC_MESSAGES/csv2avi.mo" ] || fail "no Japanese catalogue"
[ -f "$entry" ] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "csv2avi --window %F" ] ||
  fail "the entry must start the window with the files handed over, not '$(value Exec)'"
grep -qx 'MimeType=\(.*;\)\?text/csv;.*' "$entry" || fail "the entry is not offered for CSV files"
[ "$(value Terminal)" = false ] || fail "the entry opens a terminal"
[ -n "$(value Name)" ] && [ -n "$(value 'Name\[ja\]')" ] || fail "the entry needs an English and a Japanese name"
icon="$prefix/share/icons/hicolor/scalable/apps/$(value Icon).svg"
[ -f "$icon" ] || fail "no icon at $icon for Icon=$(value Icon)"
grep -q '<svg' "$icon" || fail "$icon is not an SVG picture"
"$program" --version | grep -q '^csv2avi ' || fail "the installed program does not run"
# What the entry runs for a file, without a display: the window's request, which then says
# that it needs one (not a usage error of the command line).
printf 'speed\n0\n100\n1\n42\n' > "$prefix/handed.csv"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$program" --window "$prefix/handed.csv" 2>"$prefix/err" || status=$?
[ "$status" = 2 ] && grep -q "no display for the window" "$prefix/err" ||
  fail "the entry's command is not the window's request (exit $status): $(cat "$prefix/err")"
[ ! -e "$prefix/handed.avi" ] || fail "the entry's command converted on the command line"

printf 'speed\n0\n100\n1\n42\n57\n' > "$prefix/in.csv"
"$program" "$prefix/in.csv" -o "$prefix/out.webm" --format webm --quiet >/dev/null ||
  fail "the installed program cannot write WebM"
[ -s "$prefix/out.webm" ] || fail "no WebM written"
mkdir -p "$prefix/alone/bin" && cp "$program" "$prefix/alone/bin/"
"$prefix/alone/bin/csv2avi" "$prefix/in.csv" -o "$prefix/alone.avi" --quiet >/dev/null ||
  fail "the program without the encoders' module cannot write an AVI"
if "$prefix/alone/bin/csv2avi" "$prefix/in.csv" -o "$prefix/alone.webm" --format webm 2>"$prefix/err"; then
  fail "the program without the encoders' module claims to write WebM"
fi
grep -q "cannot load the encoders for --format webm: .*csv2avi-encoders.so" "$prefix/err" ||
  fail "no clear message for the missing module: $(cat "$prefix/err")"
[ ! -e "$prefix/alone.webm" ] || fail "a WebM was left without the encoders"
echo "PASS: program, encoders, catalogue, a valid desktop entry and its icon installed under a prefix"
