#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them.
#
#   scripts/fuzz.sh NAME [SECONDS]   run fuzz_NAME for SECONDS (default 60), seeded
#                                    from tests/fuzz/corpus/NAME; new inputs go to
#                                    build-fuzz/corpus/NAME, findings to build-fuzz/findings/
#   scripts/fuzz.sh merge NAME       minimise tests/fuzz/corpus/NAME together with
#                                    build-fuzz/corpus/NAME into tests/fuzz/corpus/NAME
#                                    (hand-written seed_* files are kept)
#   scripts/fuzz.sh replay           run every target once over its corpus (-runs=0)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
CORPORA="$ROOT/tests/fuzz/corpus"

usage() {
  sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
}

build() {
  # A folder configured before warnings became errors here is configured anew.
  if [ ! -f "$BUILD/build.ninja" ] || ! grep -qx 'YORNE_WERROR:BOOL=ON' "$BUILD/CMakeCache.txt"; then
    mkdir -p "$BUILD"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -Wno-dev -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DYORNE_FUZZ=ON -DYORNE_WERROR=ON >"$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; exit 1; }
  fi
  ninja -C "$BUILD" yorne_fuzzers
}

fuzzer() {
  local exe="$BUILD/fuzz/fuzz_$1"
  if [ ! -x "$exe" ]; then
    echo "fuzz.sh: no fuzz target named '$1' (expected tests/fuzz/fuzz_$1.cpp)" >&2
    exit 2
  fi
  echo "$exe"
}

[ $# -ge 1 ] || usage
case "$1" in
  -h|--help) usage ;;
  replay)
    build
    status=0
    for exe in "$BUILD"/fuzz/fuzz_*; do
      name="$(basename "$exe")"; name="${name#fuzz_}"
      if [ -d "$CORPORA/$name" ]; then
        echo "== $name"
        "$exe" -runs=0 "$CORPORA/$name" || status=1
      fi
    done
    exit $status
    ;;
  merge)
    [ $# -eq 2 ] || usage
    build
    exe="$(fuzzer "$2")"
    fresh="$BUILD/merged/$2"
    rm -rf "$fresh"; mkdir -p "$fresh" "$BUILD/corpus/$2" "$CORPORA/$2"
    # Hand-written seeds (seed_*) stay as they are; the rest is merged anew.
    find "$CORPORA/$2" -maxdepth 1 -name 'seed_*' -exec cp {} "$fresh"/ \;
    "$exe" -merge=1 "$fresh" "$CORPORA/$2" "$BUILD/corpus/$2"
    rm -f "$CORPORA/$2"/*
    cp "$fresh"/* "$CORPORA/$2"/
    echo "fuzz.sh: $(ls "$CORPORA/$2" | wc -l) files in tests/fuzz/corpus/$2"
    ;;
  *)
    name="$1"; seconds="${2:-60}"
    build
    exe="$(fuzzer "$name")"
    mkdir -p "$BUILD/corpus/$name" "$BUILD/findings" "$CORPORA/$name"
    cd "$BUILD/findings"
    "$exe" -max_total_time="$seconds" -print_final_stats=1 "$BUILD/corpus/$name" "$CORPORA/$name"
    ;;
esac
