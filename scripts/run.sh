#!/usr/bin/env bash
# Sets up, builds and starts the board on the bundled sample routes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh" build -DYORNE_TESTS=OFF
# With an empty fare-data folder the route files are looked up in the
# working directory: start in the samples folder.
cd "$top/build/samples"
exec "$top/build/bin/YBF12" "$@"
