# Sourced by the scripts that run the program on a real X server (the
# end-to-end test, the install check, the benchmarks): a private Xvfb with a
# window manager, and the few window helpers they share. The caller keeps a
# bash array pids of the processes to end, and its own fail handling.

# Starts Xvfb (1280 x 800) on the first display from FIRST to LAST that
# nobody uses and that comes up, then openbox on it, and exports DISPLAY.
# Returns 1 when no display could be started.
start_x_session() {
  local first=$1 last=$2 n xpid _
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 50); do
      DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
      kill -0 "$xpid" 2>/dev/null || break
      sleep 0.1
    done
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
      pids+=("$xpid")
      export DISPLAY=":$n"
      openbox >/dev/null 2>&1 &
      pids+=($!)
      sleep 0.5
      xsetroot -solid '#3060a0'
      return 0
    fi
    kill "$xpid" 2>/dev/null
  done
  return 1
}

find_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
win_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
win_corner() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x "," y}'; }

# Asks the program to quit (Alt+F4 on its console CTL) and activates the
# quit question; sets quit_box to the question's window. A key sent while the
# window manager is still activating the window can go astray: it asks again
# a few times. Returns 1 when the question did not appear.
quit_box=""
open_quit_question() {
  local ctl=$1 attempt
  quit_box=""
  for attempt in 1 2 3; do
    xdotool windowactivate --sync "$ctl" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    quit_box=$(timeout 7 xdotool search --sync --onlyvisible --name 'ヨルネアプリの終了確認' 2>/dev/null | head -1)
    [ -n "$quit_box" ] && break
  done
  [ -n "$quit_box" ] || return 1
  xdotool windowactivate --sync "$quit_box" >/dev/null 2>&1
  return 0
}
