#!/usr/bin/env bash
# The English of the program's own texts, i18n/yorne_en.ts.
#   scripts/translations.sh          checks that every text wrapped for
#                                    translation in the sources has its English
#                                    there, and that the file holds no text the
#                                    sources no longer have (run by the tests)
#   scripts/translations.sh update   adds the new texts to the file (as
#                                    unfinished, to be written) and drops the
#                                    vanished ones
# The designed captions of the board, the console and the options dialog are
# not wrapped, so lupdate never sees them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
ts=i18n/yorne_en.ts
folders=(announcements audio board companion controls core editor faredata gtfs readings settings speech tools widgets)
run_lupdate() { "$lupdate" -silent -locations none -no-obsolete -source-language ja_JP -target-language en_US \
  -extensions cpp,h -I "$top" "${folders[@]}" -ts "$1"; }

if [ "${1:-}" = update ]; then
  run_lupdate "$ts"
  echo "translations: $ts updated"
  exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$ts" "$tmp/check.ts"
run_lupdate "$tmp/check.ts"
"${PYTHON:-python3}" - "$ts" "$tmp/check.ts" <<'PY'
import sys
import xml.etree.ElementTree as ET

def messages(path):
    out = {}
    for ctx in ET.parse(path).getroot().iter("context"):
        name = ctx.findtext("name")
        for m in ctx.iter("message"):
            t = m.find("translation")
            out[(name, m.findtext("source"))] = (t.get("type") if t is not None else None, (t.text or "") if t is not None else "")
    return out

kept, wanted = messages(sys.argv[1]), messages(sys.argv[2])
faults = []
for key, (kind, text) in sorted(wanted.items()):
    if key not in kept:
        faults.append("no English for %s: %r" % key)
    elif kind == "unfinished" or not text.strip():
        faults.append("unfinished English for %s: %r" % key)
for key in sorted(set(kept) - set(wanted)):
    faults.append("text no longer in the sources: %s: %r" % key)
for f in faults:
    print("translations: " + f)
if faults:
    print("translations: %d faults; run scripts/translations.sh update and write the English in i18n/yorne_en.ts" % len(faults))
    sys.exit(1)
print("translations: all %d texts have their English" % len(wanted))
PY
