#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$top/$dir" -G Ninja -Wno-dev "$@" > "$top/$dir.configure.log" 2>&1 || { cat "$top/$dir.configure.log"; exit 1; }
ninja -C "$top/$dir"
