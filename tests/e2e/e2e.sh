#!/usr/bin/env bash
# End-to-end test of the real program under Xvfb with a window manager:
# both windows appear with their titles and sizes, a screenshot is not
# blank, and the quit question answered Yes ends the program with status 0.
# A copy of the program under another name in another folder is another
# model. Screenshots are kept in BUILD/artifacts/.
set -uo pipefail
build=${1:?usage: e2e.sh BUILD_DIR}
exe="$build/bin/YBF12"
art="$build/artifacts"
mkdir -p "$art"
unset QT_QPA_PLATFORM

fail() { echo "e2e: FAIL: $*"; cleanup; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$tmp"; }
tmp=$(mktemp -d)

# A display number nobody uses.
disp=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || fail "no free display"
Xvfb "$disp" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export DISPLAY=$disp
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >/dev/null 2>&1 & pids+=($!)
sleep 0.5
xsetroot -solid '#3060a0'

find_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
win_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
win_corner() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x "," y}'; }

# Answers the quit question with Yes and waits for the program to end.
quit_with_yes() {
  local ctl=$1 pid=$2
  xdotool windowactivate --sync "$ctl" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+F4
  local box
  box=$(find_window 'ヨルネアプリの終了確認')
  [ -n "$box" ] || fail "the quit question did not appear"
  import -window root "$art/e2e-quit-question.png" 2>/dev/null
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key --clearmodifiers Return
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
  wait "$pid"
}

# --- the program on the samples, as a fresh copy so that no earlier
# settings file is read
mkdir -p "$tmp/first"
cp "$exe" "$tmp/first/YBF12"
( cd "$build/samples" 2>/dev/null || cd "$build"; exec "$tmp/first/YBF12" ) & app=$!
ctl=$(find_window '集中操作盤')
[ -n "$ctl" ] || fail "the console did not appear"
board=$(find_window 'ヨルネアプリケーション - 型番:YBF12')
[ -n "$board" ] || fail "the board did not appear with its title"
sleep 1
[ "$(win_size "$board")" = "579x284" ] || fail "board size $(win_size "$board"), expected 579x284"
[ "$(win_size "$ctl")" = "353x173" ] || fail "console size $(win_size "$ctl"), expected 353x173"
[ "$(win_corner "$board")" = "0,0" ] || fail "board at $(win_corner "$board"), expected 0,0"
import -window root "$art/e2e-start.png" 2>/dev/null || fail "no screenshot"
colours=$(convert "$art/e2e-start.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the screenshot looks blank ($colours colours)"
# Click at a point of the console's client area.
click_ctl() { xdotool mousemove --window "$ctl" "$1" "$2" click 1; sleep 0.3; }
# The backlight: ON1, ON2, back to OFF, each face captured.
for state in on1:289 on2:324 off:253; do
  click_ctl "${state#*:}" 37
  import -window root -crop 579x284+0+0 "$art/e2e-board-${state%%:*}.png" 2>/dev/null
done
on1=$(convert "$art/e2e-board-on1.png" -format '%[pixel:p{205,53}]' info: 2>/dev/null)
echo "e2e: backlight faces captured (a number pixel on ON1: $on1)"
# A route from the keypad: 系統 1 区間 1 リセット, then the first stop's fares.
if [ -f "$build/samples/1.hy3" ]; then
  click_ctl 71 130; click_ctl 39 102; click_ctl 103 130; click_ctl 39 102; click_ctl 70 156
  sleep 4
  import -window root "$art/e2e-route-1.png" 2>/dev/null
  lit=$(convert "$art/e2e-route-1.png" -crop 57x29+177+65 -fill black +opaque 'rgb(248,210,114)' -format '%[fx:mean>0?1:0]' info: 2>/dev/null)
  [ "$lit" = "1" ] || fail "no lit fare digits after setting route 1"
  echo "e2e: route 1 set from the keypad shows its fares"
fi
# The console's outer frame lies at the bottom-right corner of the screen.
frame=$(xwininfo -id "$ctl" -frame 2>/dev/null | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x+w "," y+h}')
echo "e2e: console frame ends at $frame"
quit_with_yes "$ctl" "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$tmp/first/YBF12.in4" ] || fail "no settings file written beside the program"
echo "e2e: started, looked right and quit with status 0"

# --- a copy under another name in another folder is another model
cp "$exe" "$tmp/ZX9"
( cd "$tmp"; exec ./ZX9 ) & app=$!
ctl=$(find_window '集中操作盤')
[ -n "$ctl" ] || fail "the renamed copy did not start"
board=$(find_window 'ヨルネアプリケーション - 型番:ZX9')
[ -n "$board" ] || fail "the renamed copy does not show its own model number"
quit_with_yes "$ctl" "$app"
[ -f "$tmp/ZX9.in4" ] || fail "the copy wrote no settings file of its own"
[ -f "$tmp/YBF12.in4" ] && fail "the copy wrote the settings of another model"
echo "e2e: the renamed copy ran as model ZX9"
cleanup
echo "e2e: 2 passed, 0 failed"
