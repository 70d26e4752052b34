#!/usr/bin/env bash
# Makes a Wine prefix for the tests of the Windows program (PREFIX, the first argument):
# created afresh, with the chart's font face "ＭＳ Ｐゴシック" (and the dialogs' Japanese UI
# faces) standing for IPAPGothic, which Wine finds through fontconfig.
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh PREFIX}
export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=
rm -rf "$prefix"
wineboot -i >/dev/null 2>&1
replacements='HKCU\Software\Wine\Fonts\Replacements'
for face in 'ＭＳ Ｐゴシック' 'ＭＳ ゴシック' 'MS UI Gothic' 'MS PGothic'; do
  wine reg add "$replacements" /v "$face" /t REG_SZ /d IPAPGothic /f >/dev/null
done
wineserver -w
echo "wine-prefix: $prefix ready"
