#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
mkdir -p "$top/$dir"
log="$top/$dir/configure.log"
cmake -S "$top" -B "$top/$dir" -G Ninja -Wno-dev "$@" > "$log" 2>&1 || { cat "$log"; exit 1; }
ninja -C "$top/$dir"
