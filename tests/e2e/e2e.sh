#!/usr/bin/env bash
# End-to-end test of the real program under Xvfb with a window manager:
# both windows appear with their titles and sizes, a screenshot is not
# blank, the backlight changes the board's face, a route set from the keypad
# shows its fares, Page Down and Page Up typed into the board step it, the
# console lies at the screen's bottom-right corner, and the quit question
# answered Yes ends the program with status 0, also at once while a long
# stop name scrolls. A copy of the program under another
# name in another folder is another model. The board zoomed to 2x from its
# view file is its 1x picture in whole 2x2 squares, full screen centres it
# over black and Esc brings it back. Every copy of the program, wherever it
# lies and whatever its name, plays sound: an announcement spoken by the copy
# and by the renamed copy reaches the output of a private sound server (a
# silent output whose recording is measured), none before it is asked for.
# The automatic run (F9) at x60 along a times file steps a route to its end,
# its announcements heard.
# Screenshots are kept in BUILD/artifacts/.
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
# The user's config folder (the board's view file, the voice's settings)
# inside the test's own folder: nothing of the user's is read or written.
export XDG_CONFIG_HOME="$tmp/config"

# A private X server with a window manager, and the shared window helpers.
. "$(dirname "$0")/../../scripts/x11-session.sh"
start_x_session 91 140 || fail "Xvfb did not start"

# A private sound server with one silent output, e2e, whose monitor is
# recorded; every program of the test plays into it.
. "$(dirname "$0")/../../scripts/sound-session.sh"
start_sound_server "$tmp" e2e 48000
sound_started=$?
pids+=("$sound_server_pid")
[ "$sound_started" -eq 0 ] || { cat "$tmp/pulse.log"; fail "the private sound server did not start"; }

# The loudest sample (0 to 1) of what reaches the output during $1 seconds.
peak_of_output() {
  local raw="$tmp/output.raw" rec
  parec -d e2e.monitor --raw --format=s16le --rate=48000 --channels=2 >"$raw" 2>/dev/null &
  rec=$!
  sleep "$1"
  kill "$rec" 2>/dev/null
  wait "$rec" 2>/dev/null
  sox -t raw -r 48000 -e signed -b 16 -c 2 "$raw" -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}'
}
# The program PID (console CTL) on route 12, whose sample has announcements:
# silent until asked, then the next announcement (F6) is heard. The copy's
# sound card module comes from beside it, an install, or the program itself.
expect_spoken_announcement() {
  local ctl=$1 pid=$2 name=$3 peak maps
  type_keys R 1 2 S 1 set
  sleep 4 # the 3 s lamp test, then the first stop
  peak=$(peak_of_output 1)
  awk -v p="${peak:-1}" 'BEGIN {exit !(p < 0.001)}' || fail "$name: sound before anything asked for it (peak ${peak:-unknown})"
  maps=$(cat "/proc/$pid/maps" 2>/dev/null)
  grep -q 'libQt6Multimedia' <<<"$maps" || fail "$name: the sound card was not opened"
  xdotool windowactivate --sync "$ctl" >/dev/null 2>&1
  xdotool key --clearmodifiers F6
  peak=$(peak_of_output 5)
  awk -v p="${peak:-0}" 'BEGIN {exit !(p > 0.02)}' ||
    fail "$name: the announcement did not reach the sound output (peak ${peak:-unknown})"
  module=$(grep -oE '(/[^ ]*libyorne-audio-device\.so|/memfd:yorne-audio-device)' <<<"$maps" | head -1)
  echo "e2e: $name spoke route 12's announcement at peak $peak (sound card module ${module:-unknown})"
}

now_ms() { date +%s%3N; }

# Answers the quit question with Yes and waits for the program to end, at
# most $3 tenths of a second (10 s unless given); sets quit_ms to the time
# from the Yes to the end. Returns the program's exit status.
quit_ms=0
quit_with_yes() {
  local ctl=$1 pid=$2 tenths=${3:-100}
  open_quit_question "$ctl" || fail "the quit question did not appear"
  import -window root "$art/e2e-quit-question.png" 2>/dev/null
  local t0
  t0=$(now_ms)
  xdotool key --clearmodifiers Return
  for _ in $(seq $((tenths * 2))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  quit_ms=$(( $(now_ms) - t0 ))
  if kill -0 "$pid" 2>/dev/null; then
    ps -o pid,pcpu,stat -p "$pid" | tail -1
    kill -9 "$pid" 2>/dev/null
    fail "the program did not end within $quit_ms ms after Yes"
  fi
  wait "$pid"
}

# Pixels in which two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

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
# Keypad keys of the console, at their middles.
declare -A key=([0]="39 130" [1]="39 102" [2]="71 102" [3]="103 102" [4]="39 74" [5]="71 74" [6]="103 74"
                [7]="39 47" [8]="71 47" [9]="103 47" [R]="71 130" [S]="103 130" [set]="70 156")
type_keys() { for k in "$@"; do click_ctl ${key[$k]}; done; }
# The backlight: ON1, ON2, back to OFF, each face captured. ON1 lights the
# panel's numbers green, ON2 shows the same face (only the hidden labels'
# colour differs), OFF gives back the face of the start.
import -window root -crop 579x284+0+0 +repage "$art/e2e-board-start.png" 2>/dev/null
for state in on1:289 on2:324 off:253; do
  click_ctl "${state#*:}" 37
  import -window root -crop 579x284+0+0 +repage "$art/e2e-board-${state%%:*}.png" 2>/dev/null
done
changed=$(differing "$art/e2e-board-start.png" "$art/e2e-board-on1.png")
[ "${changed:-0}" -gt 500 ] 2>/dev/null || fail "ON1 changed only ${changed:-no} pixels of the board's face"
changed=$(differing "$art/e2e-board-on1.png" "$art/e2e-board-on2.png")
[ "$changed" = "0" ] || fail "ON2 differs from ON1 in ${changed:-unknown} pixels"
changed=$(differing "$art/e2e-board-start.png" "$art/e2e-board-off.png")
[ "$changed" = "0" ] || fail "OFF again differs from the start in ${changed:-unknown} pixels"
# A pixel of the number 1 printed on the panel: grey on OFF, green on ON1.
number_on() { convert "$art/e2e-board-$1.png" -format '%[fx:int(255*p{205,53}.r)] %[fx:int(255*p{205,53}.g)] %[fx:int(255*p{205,53}.b)]' info: 2>/dev/null; }
read -r r g b < <(number_on on1)
[ "$g" -gt $((r + 100)) ] && [ "$g" -gt $((b + 20)) ] || fail "the panel's number on ON1 is not green ($r,$g,$b)"
read -r r g b < <(number_on off)
[ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -gt 100 ] || fail "the panel's number on OFF is not light grey ($r,$g,$b)"
echo "e2e: the backlight changes the board's face as it should"
# A route from the keypad: 系統 1 区間 1 リセット, then the first stop's fares.
[ -f "$build/samples/1.hy3" ] || fail "the sample route $build/samples/1.hy3 is missing"
type_keys R 1 S 1 set
sleep 4
import -window root "$art/e2e-route-1.png" 2>/dev/null
lit=$(convert "$art/e2e-route-1.png" -crop 57x29+177+65 -fill black +opaque 'rgb(248,210,114)' -format '%[fx:mean>0?1:0]' info: 2>/dev/null)
[ "$lit" = "1" ] || fail "no lit fare digits after setting route 1"
echo "e2e: route 1 set from the keypad shows its fares"
# The same stepping from the keyboard, typed into the board window: Page
# Down shows the next stop's fares, Page Up the first stop's again.
convert "$art/e2e-route-1.png" -crop 579x284+0+0 +repage "$art/e2e-key-first.png" 2>/dev/null
xdotool windowactivate --sync "$board" >/dev/null 2>&1
sleep 0.3
xdotool key Next
sleep 1
import -window root -crop 579x284+0+0 +repage "$art/e2e-key-next.png" 2>/dev/null
xdotool key Prior
sleep 1
import -window root -crop 579x284+0+0 +repage "$art/e2e-key-back.png" 2>/dev/null
changed=$(differing "$art/e2e-key-first.png" "$art/e2e-key-next.png")
[ "${changed:-0}" -gt 20 ] 2>/dev/null || fail "Page Down on the board changed only ${changed:-no} pixels"
changed=$(differing "$art/e2e-key-first.png" "$art/e2e-key-back.png")
[ "$changed" = "0" ] || fail "Page Up did not bring back the first stop (${changed:-unknown} pixels differ)"
echo "e2e: Page Down and Page Up on the board step the route"
# The console's outer frame lies at the bottom-right corner of the screen
# (a pixel of slack for how the window manager counts its border).
read -r fx fy < <(xwininfo -id "$ctl" -frame 2>/dev/null | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x+w, y+h}')
read -r sw sh < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
[ -n "$fx" ] && [ $((sw - fx)) -ge 0 ] && [ $((sw - fx)) -le 1 ] && [ $((sh - fy)) -ge 0 ] && [ $((sh - fy)) -le 1 ] ||
  fail "the console's frame ends at $fx,$fy, not at the screen's corner $sw,$sh"
# ... and covers the screen's last pixel: no desktop shows there.
corner=$(convert "$art/e2e-start.png" -format "%[fx:int(255*p{$((sw - 1)),$((sh - 1))}.r)],%[fx:int(255*p{$((sw - 1)),$((sh - 1))}.g)],%[fx:int(255*p{$((sw - 1)),$((sh - 1))}.b)]" info: 2>/dev/null)
[ -n "$corner" ] && [ "$corner" != "48,96,160" ] || fail "the desktop shows at the screen's bottom-right pixel ($corner)"
echo "e2e: the console's frame ends at $fx,$fy on a $sw x $sh screen"
[ -f "$build/samples/12tp.csv" ] || fail "the sample announcements $build/samples/12tp.csv are missing"
expect_spoken_announcement "$ctl" "$app" "the copy $tmp/first/YBF12"
quit_with_yes "$ctl" "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$tmp/first/YBF12.in4" ] || fail "no settings file written beside the program"
echo "e2e: started, looked right and quit with status 0"

# --- quitting while a long stop name scrolls: route 12 from section 39,
# "西が丘ニュータウン", nine characters
[ -f "$build/samples/12.hy3" ] || fail "the sample route $build/samples/12.hy3 is missing"
mkdir -p "$tmp/long"
cp "$exe" "$tmp/long/YBF12"
( cd "$build/samples"; exec "$tmp/long/YBF12" ) & app=$!
ctl=$(find_window '集中操作盤')
[ -n "$ctl" ] || fail "the console did not appear for the long name"
sleep 1
type_keys R 1 2 S 3 9 set
sleep 4.5
import -window root "$art/e2e-long-name.png" 2>/dev/null
[ "$(xdotool getwindowname "$ctl" 2>/dev/null)" = "集中操作盤" ] || fail "the console went away while the long name scrolled"
quit_with_yes "$ctl" "$app" 15
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after quitting during the scroll"
[ -f "$tmp/long/YBF12.in4" ] || fail "no settings file written when quitting during the scroll"
echo "e2e: quit while a long name scrolled ended in $quit_ms ms with status 0"

# --- zoomed to 2x by the view file, then full screen and back
# The view file where an earlier version kept it: the board moves it into
# its config folder at the start.
mkdir -p "$tmp/zoom" "$XDG_CONFIG_HOME/Yorne/YorneBoard"
cp "$exe" "$tmp/zoom/YBF12"
old_view="$XDG_CONFIG_HOME/Yorne/YorneBoard/view.ini"
view="$XDG_CONFIG_HOME/YorneBoard/view.ini"
printf '[view]\nzoom=2\nfullScreen=false\n' > "$old_view"
( cd "$tmp/zoom"; exec ./YBF12 ) & app=$!
ctl=$(find_window '集中操作盤')
board=$(find_window 'ヨルネアプリケーション - 型番:YBF12')
[ -n "$ctl" ] && [ -n "$board" ] || fail "the zoomed board did not start"
sleep 1
[ "$(win_size "$board")" = "1158x568" ] || fail "zoomed board size $(win_size "$board"), expected 1158x568"
import -window root -crop 1158x568+0+0 +repage "$art/e2e-board-x2.png" 2>/dev/null
# Every 2x2 square is one colour, and one of each is the 1x board of the start.
convert "$art/e2e-board-x2.png" -sample 50% "$tmp/x2-sampled.png"
convert "$tmp/x2-sampled.png" -sample 200% "$tmp/x2-squares.png"
changed=$(differing "$art/e2e-board-x2.png" "$tmp/x2-squares.png")
[ "$changed" = "0" ] || fail "the 2x board is not in whole 2x2 squares (${changed:-unknown} pixels)"
changed=$(differing "$tmp/x2-sampled.png" "$art/e2e-board-start.png")
[ "$changed" = "0" ] || fail "the 2x board differs from the 1x board in ${changed:-unknown} pixels"
xdotool windowactivate --sync "$board" >/dev/null 2>&1
xdotool key --clearmodifiers F11
sleep 1
[ "$(win_size "$board")" = "1280x800" ] || fail "full screen board size $(win_size "$board"), expected 1280x800"
import -window root "$art/e2e-board-full-screen.png" 2>/dev/null
convert "$art/e2e-board-full-screen.png" -crop 1158x568+61+116 +repage "$tmp/full-board.png"
# The board at 2x in the middle: only its four corner squares, black here,
# differ from the window's (where the desktop shows through).
changed=$(differing "$tmp/full-board.png" "$art/e2e-board-x2.png")
[ "${changed:-99}" -le 16 ] 2>/dev/null || fail "the full-screen board differs from the 2x board in ${changed:-unknown} pixels"
edge=$(convert "$art/e2e-board-full-screen.png" -format '%[fx:int(255*p{30,400}.r)],%[fx:int(255*p{30,400}.g)],%[fx:int(255*p{30,400}.b)]' info: 2>/dev/null)
[ "$edge" = "0,0,0" ] || fail "not black around the full-screen board ($edge)"
xdotool key --clearmodifiers Escape
sleep 1
[ "$(win_size "$board")" = "1158x568" ] && [ "$(win_corner "$board")" = "0,0" ] ||
  fail "after Esc the board is $(win_size "$board") at $(win_corner "$board"), expected 1158x568 at 0,0"
quit_with_yes "$ctl" "$app"
[ ! -e "$old_view" ] || fail "the view file was not moved from the old config folder"
grep -q '^zoom=2$' "$view" && grep -q '^fullScreen=false$' "$view" || fail "the view file does not keep 2x in a window"
echo "e2e: the board zoomed to 2x, full screen and back stayed crisp"

# --- a copy under another name in another folder is another model, with
# route 12 and its announcements beside it
cp "$exe" "$tmp/ZX9"
cp "$build/samples/12.hy3" "$build/samples/12tp.csv" "$tmp/"
( cd "$tmp"; exec ./ZX9 ) & app=$!
ctl=$(find_window '集中操作盤')
[ -n "$ctl" ] || fail "the renamed copy did not start"
board=$(find_window 'ヨルネアプリケーション - 型番:ZX9')
[ -n "$board" ] || fail "the renamed copy does not show its own model number"
sleep 1
expect_spoken_announcement "$ctl" "$app" "the renamed copy $tmp/ZX9"
quit_with_yes "$ctl" "$app"
[ -f "$tmp/ZX9.in4" ] || fail "the copy wrote no settings file of its own"
[ -f "$tmp/YBF12.in4" ] && fail "the copy wrote the settings of another model"
echo "e2e: the renamed copy ran as model ZX9"
# --- the automatic run along a times file: F9 opens its window at the speed
# kept in the view file (x60), its start button runs route 1 from its first
# stop; the fares step, the announcements are heard, and at the end the
# board rests at the last stop, where Page Down changes nothing.
mkdir -p "$tmp/auto"
cp "$exe" "$tmp/auto/YBF12"
cp "$build/samples/1.hy3" "$tmp/auto/"
{
  echo "stop,arrival,departure"
  n=0
  for s in 駅前 本町 市役所前 中央公園 市民病院 図書館前 緑ヶ丘 緑ヶ丘団地; do
    printf '%s,8:%02d:00,8:%02d:10\n' "$s" $((n * 2)) $((n * 2))
    n=$((n + 1))
  done
} > "$tmp/auto/1.times.csv"
for s in 本町 市役所前 中央公園 市民病院 図書館前 緑ヶ丘 緑ヶ丘団地; do printf '次は、%s です。,0,0\r\n' "$s"; done |
  iconv -f UTF-8 -t CP932 > "$tmp/auto/1tp.csv" || fail "no announcements made for the automatic run"
printf '[view]\nzoom=1\nfullScreen=false\nautoRunSpeed=60\nautoRunAnnounceSeconds=2\nautoRunIntervalSeconds=60\nautoRunStart=stop\n' > "$view"
( cd "$tmp/auto"; exec ./YBF12 ) & app=$!
ctl=$(find_window '集中操作盤')
board=$(find_window 'ヨルネアプリケーション - 型番:YBF12')
[ -n "$ctl" ] && [ -n "$board" ] || fail "the board did not start for the automatic run"
sleep 1
type_keys R 1 S 1 set
sleep 4
fares() { import -window root -crop 579x150+0+0 +repage "$1" 2>/dev/null; }
fares "$art/e2e-auto-start.png"
xdotool windowactivate --sync "$board" >/dev/null 2>&1
xdotool key --clearmodifiers F9
# The run's window is the program's own: its title follows the locale.
run=$(find_window '^(自動運行|Automatic run)$')
[ -n "$run" ] || fail "F9 did not open the automatic run's window"
xdotool windowactivate --sync "$run" >/dev/null 2>&1
sleep 0.5
import -window root "$art/e2e-auto-window.png" 2>/dev/null
# Shift+F9 starts the run (from whichever of the program's windows is active).
xdotool key --clearmodifiers shift+F9
t0=$(now_ms)
peak=$(peak_of_output 4)
fares "$art/e2e-auto-running.png"
awk -v p="${peak:-0}" 'BEGIN {exit !(p > 0.02)}' || fail "no announcement heard during the automatic run (peak ${peak:-unknown})"
changed=$(differing "$art/e2e-auto-start.png" "$art/e2e-auto-running.png")
[ "${changed:-0}" -gt 20 ] 2>/dev/null || fail "the board did not step in the automatic run (${changed:-no} pixels changed)"
# 14 trip minutes at x60 are 14 s; a little more for the machine.
while [ $(( $(now_ms) - t0 )) -lt 16000 ]; do sleep 0.5; done
fares "$art/e2e-auto-end.png"
sleep 2
fares "$art/e2e-auto-rest.png"
changed=$(differing "$art/e2e-auto-end.png" "$art/e2e-auto-rest.png")
[ "$changed" = "0" ] || fail "the board still moved after the automatic run's end (${changed:-unknown} pixels)"
xdotool windowactivate --sync "$board" >/dev/null 2>&1
xdotool key Next
sleep 1
fares "$art/e2e-auto-last.png"
changed=$(differing "$art/e2e-auto-rest.png" "$art/e2e-auto-last.png")
[ "$changed" = "0" ] || fail "the automatic run did not end at the last stop (Page Down changed ${changed:-unknown} pixels)"
quit_with_yes "$ctl" "$app"
echo "e2e: the automatic run at x60 stepped route 1 to its last stop, announcements heard at peak $peak"
cleanup
echo "e2e: 5 passed, 0 failed"
