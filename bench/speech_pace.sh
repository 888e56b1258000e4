#!/bin/bash
# How soon the voice is heard after 送り, end to end: runs bench_sound_pace
# against a private sound server with one silent output ("pace") whose
# monitor it records. Nothing reaches the machine's own sound.
#   bash bench/speech_pace.sh [build folder] [runs]
set -u
build=${1:-build}
runs=${2:-15}
exe="$build/bench/bench_sound_pace"
[ -x "$exe" ] || { echo "build $exe first (-DYORNE_BENCH=ON)" >&2; exit 1; }
tmp=$(mktemp -d)
pulse_pid=
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/pulse" "$tmp/pulse-home"
export PULSE_SERVER="unix:$tmp/pulse/native" PULSE_RUNTIME_PATH="$tmp/pulse" PULSE_STATE_PATH="$tmp/pulse"
env -u DISPLAY HOME="$tmp/pulse-home" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/pulse/no-bus" \
  pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
  -L "module-null-sink sink_name=pace rate=44100" \
  -L "module-native-protocol-unix socket=$tmp/pulse/native auth-anonymous=1" >"$tmp/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$tmp/pulse.log" >&2; echo "the private sound server did not start" >&2; exit 1; }
HOME="$tmp/pulse-home" XDG_CONFIG_HOME="$tmp/pulse-home" "$exe" "$runs" pace.monitor
