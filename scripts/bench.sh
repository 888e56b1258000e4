#!/usr/bin/env bash
# Builds the Release folder build-bench and runs every benchmark, printing
# medians: each Google Benchmark executable of bench/ (headless), then under
# Xvfb with a window manager the board's console benchmarks on a real X
# server, the start-up of the real program (to the first drawing of both of
# its windows) against a minimal Qt Widgets
# program with the same two window titles (and against the same with a line
# of Japanese text in each window), the program's peak memory, and
# its processor use while idle after a route has been set from the keypad,
# and the shared libraries each program has loaded. Not part of the test
# command. --startup-only skips the Google Benchmark executables.
#
#   scripts/bench.sh [--runs N] [--repetitions N] [--idle-seconds S] [--startup-only]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
runs=15        # start-ups of each program
repetitions=5  # of each Google Benchmark
idle_seconds=10
google=1
while [ $# -gt 0 ]; do
  case $1 in
    --startup-only) google=0; shift ;;
    --runs) runs=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--repetitions N] [--idle-seconds S] [--startup-only]" >&2; exit 2 ;;
  esac
done

board_title='ヨルネアプリケーション - 型番:YBF12'
console_title='集中操作盤'
results="$build/bench-results.txt"

echo "== build $build (Release)"
mkdir -p "$build"
cmake -S "$top" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DYORNE_WERROR=ON \
  > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
benches=()
if [ $google = 1 ]; then
  for src in "$top"/bench/bench_*.cpp; do benches+=("$(basename "$src" .cpp)"); done
fi
ninja -C "$build" YBF12 yorne_sample_fares "${benches[@]}"
# The start-up programs: part of the project build when bench/ includes
# startup/, else built on their own beside it.
if grep -q 'add_subdirectory(startup)' "$top/bench/CMakeLists.txt"; then
  ninja -C "$build" qt_minimal qt_minimal_text startup_timer
  startup_bin="$build/bench"
else
  cmake -S "$top/bench/startup" -B "$build/startup" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    > "$build/startup.configure.log" 2>&1 || { cat "$build/startup.configure.log"; exit 1; }
  ninja -C "$build/startup"
  startup_bin="$build/startup"
fi

: > "$results"
status=0
# Runs one benchmark executable and keeps the medians (and any error).
run_bench() {
  local exe=$1 out
  out=$("$exe" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true 2>/dev/null) || status=1
  out=$(grep -E '_median|ERROR' <<<"$out" | sed "s|^|$(basename "$exe") |")
  [ -n "$out" ] || { out="$(basename "$exe") ERROR: no figures"; }
  grep -q ERROR <<<"$out" && status=1
  echo "$out" | tee -a "$results"
}

[ $google = 1 ] && echo "== Google Benchmark, headless (medians of $repetitions)"
for name in "${benches[@]}"; do
  QT_QPA_PLATFORM=offscreen run_bench "$build/bench/$name"
done

# --- under Xvfb with a window manager, on a display nobody uses
unset QT_QPA_PLATFORM
pids=()
tmp=$(mktemp -d)
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$top/scripts/x11-session.sh"
start_x_session 150 199 || { echo "bench: Xvfb did not start" >&2; exit 1; }
disp=$DISPLAY

if [ $google = 1 ]; then
  echo "== the board's console benchmarks on X ($disp, openbox)"
  QT_QPA_PLATFORM=xcb run_bench "$build/bench/bench_board_console"
fi

# A copy of the program in a folder of its own, so that no settings file
# left beside the build's program changes its start; the route files are
# found in the working directory. Nothing else goes with it: the sound card's
# module is the copy the program carries, as for any copy a user makes.
mkdir -p "$tmp/bin"
cp "$build/bin/YBF12" "$tmp/bin/YBF12"
cd "$build/samples"

echo "== start-up to both windows shown and drawn ($runs runs each, interleaved)"
"$startup_bin/startup_timer" --runs "$runs" --title "$console_title" --title "$board_title" \
  "$tmp/bin/YBF12" "$startup_bin/qt_minimal" "$startup_bin/qt_minimal_text" | tee -a "$results" || status=1

# The shared libraries a process has mapped.
libraries() { awk '$6 ~ /\.so/ {print $6}' /proc/"$1"/maps | sort -u | wc -l; }

echo "== shared libraries loaded once both windows are shown"
"$startup_bin/qt_minimal" >/dev/null 2>&1 & minimal=$!; pids+=($minimal)
timeout 20 xdotool search --sync --onlyvisible --name "$board_title" >/dev/null 2>&1 || true
sleep 1
minimal_libs=$(libraries $minimal)
kill $minimal; wait $minimal 2>/dev/null || true
echo "libraries qt_minimal: $minimal_libs" | tee -a "$results"

echo "== idle after a route is set (route 1 from the keypad, ${idle_seconds} s)"
"$tmp/bin/YBF12" >/dev/null 2>&1 & app=$!; pids+=($app)
ctl=$(timeout 20 xdotool search --sync --onlyvisible --name "$console_title" 2>/dev/null | head -1)
[ -n "$ctl" ] || { echo "bench: the console did not appear" >&2; exit 1; }
sleep 1
echo "libraries YBF12 at rest: $(libraries $app)" | tee -a "$results"
# 系統, 1, 区間, 1, リセット at the keys' centres (console pixels).
for xy in 71:130 39:102 103:130 39:102 70:156; do
  xdotool mousemove --window "$ctl" "${xy%:*}" "${xy#*:}" click 1
  sleep 0.2
done
sleep 5 # the 3 s lamp test, then the first stop
import -window root -crop 579x284+0+0 "$tmp/route.png" 2>/dev/null || true
lit=$(convert "$tmp/route.png" -crop 57x29+177+65 -fill black +opaque 'rgb(248,210,114)' \
  -format '%[fx:mean>0?1:0]' info: 2>/dev/null || echo 0)
[ "$lit" = "1" ] || { echo "bench: route 1 did not show its fares; idle figure not taken" >&2; exit 1; }
# Processor time of every thread of the process, in nanoseconds.
cpu_ns() { cat /proc/"$app"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
cpu0=$(cpu_ns); wall0=$(date +%s%N)
sleep "$idle_seconds"
cpu1=$(cpu_ns); wall1=$(date +%s%N)
hwm=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' /proc/"$app"/status)
awk -v c=$((cpu1 - cpu0)) -v w=$((wall1 - wall0)) -v m="$hwm" 'BEGIN {
  printf "idle YBF12 after route 1: %.3f %% of one core (%.3f ms of processor time in %.1f s); peak RSS %s MB\n",
    100 * c / w, c / 1e6, w / 1e9, m }' | tee -a "$results"
echo "libraries YBF12 after route 1: $(libraries $app)" | tee -a "$results"

echo "== figures kept in $results"
exit $status
