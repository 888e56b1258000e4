# Sourced by the scripts that listen to what the program plays.
# start_sound_server DIR SINK RATE starts a private PulseAudio server whose
# only output is the silent sink SINK (its monitor, SINK.monitor, can be
# recorded), with its socket, state and log (DIR/pulse.log) inside DIR, and
# exports PULSE_SERVER so that every program started afterwards plays into
# it; nothing reaches the machine's own sound. It is told of no desktop
# session (no X, no bus), so that it starts nothing that would outlive the
# caller. Sets sound_server_pid; returns 1 when the server did not answer.
start_sound_server() {
  local dir=$1 sink=$2 rate=$3
  mkdir -p "$dir/pulse" "$dir/pulse-home"
  export PULSE_SERVER="unix:$dir/pulse/native" PULSE_RUNTIME_PATH="$dir/pulse" PULSE_STATE_PATH="$dir/pulse"
  env -u DISPLAY HOME="$dir/pulse-home" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/pulse/no-bus" \
    pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=$sink rate=$rate" \
    -L "module-native-protocol-unix socket=$dir/pulse/native auth-anonymous=1" >"$dir/pulse.log" 2>&1 &
  sound_server_pid=$!
  local _
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
  pactl info >/dev/null 2>&1
}
