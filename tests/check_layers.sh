#!/usr/bin/env bash
# Each library folder includes the headers of its own folder and of the
# libraries it links, nothing else, and no library reaches itself through
# its links: the layers keep pointing one way.
#   check_layers.sh SOURCE_DIR FOLDER=LINKED,LINKED... ...
set -euo pipefail
shopt -s nullglob
src=$1
shift
status=0
for entry in "$@"; do
  folder=${entry%%=*}
  linked=",${entry#*=},"
  if [[ "$linked" == *",$folder,"* ]]; then
    echo "$folder: links itself through a cycle of libraries"
    status=1
  fi
  files=("$src/$folder"/*.cpp "$src/$folder"/*.h)
  [ ${#files[@]} -gt 0 ] || continue
  while IFS= read -r hit; do
    used=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include "([a-z]+)\/.*/\1/' <<<"$hit")
    if [ "$used" != "$folder" ] && [[ "$linked" != *",$used,"* ]]; then
      echo "${hit#"$src/"}: $folder does not link the $used library"
      status=1
    fi
  done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include "[a-z]+/' "${files[@]}" || true)
done
exit $status
