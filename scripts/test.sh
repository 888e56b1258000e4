#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and widget tests headless,
# again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# end-to-end test of the real program under Xvfb, an install into a
# temporary folder with the installed program started once, and a replay of
# the fuzz corpora.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

bash scripts/setup.sh

echo "== formatting"
bash scripts/format.sh

# The tests are switched on explicitly: the run script builds the same folder
# without them, and a folder configured so would otherwise pass with no test.
echo "== build (warnings are errors)"
bash scripts/build.sh build -DYORNE_WERROR=ON -DYORNE_TESTS=ON
echo "== tests"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 120 --no-tests=error

echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-asan -DYORNE_WERROR=ON -DYORNE_SANITIZE=ON -DYORNE_TESTS=ON -DYORNE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
echo "== tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 300 --no-tests=error

echo "== end-to-end under Xvfb"
bash tests/e2e/e2e.sh "$top/build"

echo "== install into a temporary folder, the Debian package, and the installed program started"
bash scripts/install-check.sh "$top/build" --deb

echo "== fuzz corpus replay"
bash scripts/fuzz.sh replay
echo "== all tests passed"
