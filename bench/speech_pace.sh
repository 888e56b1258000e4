#!/bin/bash
# How soon the voice is heard after 送り, end to end: runs bench_speech_pace
# against a private sound server with one silent output ("pace") whose
# monitor it records. Nothing reaches the machine's own sound.
#   bash bench/speech_pace.sh [build folder] [runs]
set -u
build=${1:-build}
runs=${2:-15}
exe="$build/bench/bench_speech_pace"
[ -x "$exe" ] || { echo "build $exe first (-DYORNE_BENCH=ON)" >&2; exit 1; }
tmp=$(mktemp -d)
pulse_pid=
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "$0")/../scripts/sound-session.sh"
start_sound_server "$tmp" pace 44100
pulse_pid=$sound_server_pid
pactl info >/dev/null 2>&1 || { cat "$tmp/pulse.log" >&2; echo "the private sound server did not start" >&2; exit 1; }
HOME="$tmp/pulse-home" XDG_CONFIG_HOME="$tmp/pulse-home" "$exe" "$runs" pace.monitor
