#!/usr/bin/env bash
# Makes a Wine prefix for the tests of the Windows program (PREFIX, the first argument):
# created afresh, with the chart's font face "ＭＳ Ｐゴシック" and the faces of the dialogs and
# controls standing for IPAPGothic, which Wine finds through fontconfig; a new prefix has no
# font with Japanese glyphs behind them.
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh PREFIX}
export WINEPREFIX=$prefix WINEDEBUG=-all
unset DISPLAY
rm -rf "$prefix"
wineboot -i >/dev/null 2>&1
reg=$(mktemp)
trap 'rm -f "$reg" "$reg.utf16"' EXIT
printf 'Windows Registry Editor Version 5.00\r\n\r\n' >"$reg"
printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n' >>"$reg"
for face in 'ＭＳ Ｐゴシック' 'MS UI Gothic' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma' 'System'; do
  printf '"%s"="IPAPGothic"\r\n' "$face" >>"$reg"
done
# regedit reads names beyond ASCII from UTF-16 with its byte order mark, whatever the locale.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg"; } >"$reg.utf16"
wine regedit "$(winepath -w "$reg.utf16")" >/dev/null 2>&1
wineserver -w
echo "wine-prefix: $prefix ready"
