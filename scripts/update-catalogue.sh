#!/usr/bin/env bash
# Brings po/ja.po up to date with the command line's texts: new texts arrive untranslated,
# texts the code no longer has are dropped. Translate the new ones, then run the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pot=$(mktemp --suffix=.pot)
trap 'rm -f "$pot"' EXIT
xgettext --from-code=UTF-8 -k -ktr --language=C++ --no-location -o "$pot" "$root"/src/ui/cli/*.cpp
msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-location "$root/po/ja.po" "$pot"
msgattrib --no-obsolete -o "$root/po/ja.po" "$root/po/ja.po"
msgattrib --untranslated "$root/po/ja.po" | grep '^msgid' || echo "update-catalogue: every text has its Japanese form"
