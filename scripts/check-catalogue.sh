#!/usr/bin/env bash
# Fails when a text of the command line has no Japanese form in po/ja.po, or the catalogue
# holds a text the code no longer has. Run by the tests; prints what to fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
xgettext --from-code=UTF-8 -k -ktr --language=C++ --no-location -o "$pot" "$root"/src/ui/cli/*.cpp
msgcmp "$root/po/ja.po" "$pot"
if msgattrib --only-obsolete "$root/po/ja.po" | grep -q '^#~'; then
  echo "po/ja.po holds obsolete texts; remove them" >&2
  exit 1
fi
# Every msgid of the catalogue must still be in the code.
msgcmp --use-untranslated "$pot" "$root/po/ja.po" 2>/dev/null || {
  echo "po/ja.po holds texts the code no longer has" >&2
  exit 1
}
