#!/usr/bin/env bash
# The launched program's window under a plain window manager (openbox on a bare X server), driven as a user drives
# it with the mouse and the desktop's menu:
#   launched-window.sh PROGRAM fits     the first window fits the work area with its title bar and borders
#   launched-window.sh PROGRAM click    a click on the window while another has the focus acts
#   launched-window.sh PROGRAM raise    launching the program again brings the running window to the front
#   launched-window.sh PROGRAM place    the window opens again where the user left it, run after run
#   launched-window.sh PROGRAM held     keys held down as the window takes the focus press nothing in it
# Each case starts a bare X server of its own (1366x768, or ORVANE_TEST_SCREEN), the window manager and a program on
# a home of its own.
set -uo pipefail
program=$1
case_name=$2
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  echo "--- the program said:"
  cat "$work/program.log" 2>/dev/null
  echo "--- the window manager (${wm_state:-}) said:"
  cat "$work/wm.log" 2>/dev/null
  echo "--- the X server (display ${DISPLAY:-none}) said:"
  grep -v '^_XSERVTrans' "$work/x.log" 2>/dev/null
  exit 1
}

# Waits (up to 20 s) until the command succeeds.
until_true() {
  for _ in $(seq 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The X server picks a display nobody uses and says which. It never resets: a server resets as its last client
# leaves, and refuses those that come meanwhile, so a first look at it (or a stray client of a server that had the
# display number before) would turn the window manager away.
Xvfb -displayfd 3 -screen 0 "${ORVANE_TEST_SCREEN:-1366x768}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/x.log" 2>&1 &
pids+=($!)
until_true test -s "$work/display" || fail "the X server did not start"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
until_true xprop -root -len 0 _NET_WORKAREA || fail "the X server does not answer"

HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
pids+=($wm)
until_true sh -c "xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA | grep -q \"_NET_WORKAREA(CARDINAL)\"" || fail "the window manager did not start"

# A home of its own, past the walkthrough's first page only when the case needs the viewfinder.
home="$work/home"
mkdir -m 700 "$home"
ORVANE_HOME="$home" ORVANE_FIXED_LOCATION= "$program" >"$work/program.log" 2>&1 &
pids+=($!)
until_true xdotool search --name '^Orvane$' || fail "no window came up"
window=$(xdotool search --name '^Orvane$' | head -1)
# The window manager has framed it once it says how large the frame is.
if ! until_true sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='"; then
  kill -0 "$wm" 2>/dev/null && wm_state=running || wm_state="ended: $(wait "$wm"; echo "status $?")"
  fail "the window was not framed"
fi
sleep 1

geometry() { # absolute left, top, width and height of the program's own window
  xwininfo -id "$window" | sed -n -e 's/.*Absolute upper-left X: *//p' -e 's/.*Absolute upper-left Y: *//p' \
    -e 's/.*Width: *//p' -e 's/.*Height: *//p' | tr '\n' ' '
}

case "$case_name" in
fits)
  read -r x y width height <<<"$(geometry)"
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
  read -r left right top bottom <<<"$extents"
  area=$(xprop -root _NET_WORKAREA | sed 's/.*= *//; s/,//g')
  read -r ax ay aw ah _ <<<"$area"
  echo "window ${width}x${height} at $x,$y; frame $left $right $top $bottom; work area ${aw}x${ah} at $ax,$ay"
  [ $((y - top)) -ge "$ay" ] || fail "the title bar is above the work area"
  [ $((y + height + bottom)) -le $((ay + ah)) ] || fail "the bottom $((y + height + bottom - ay - ah)) px are off the work area"
  [ $((x - left)) -ge "$ax" ] && [ $((x + width + right)) -le $((ax + aw)) ] || fail "the window is wider than the work area"
  echo "the window fits the work area"
  ;;
click)
  xmessage -geometry 300x100+0+0 "another window" &
  pids+=($!)
  until_true sh -c "xdotool getactivewindow getwindowname | grep -q xmessage" || fail "the other window did not take the focus"
  import -window "$window" "$work/before.png"
  read -r x y width height <<<"$(geometry)"
  # The walkthrough's "Ask Permission" button, centred, 55 % down the window.
  xdotool mousemove $((x + width / 2)) $((y + height * 55 / 100))
  sleep 0.3
  xdotool click 1
  sleep 2
  import -window "$window" "$work/after.png"
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  echo "the click changed $changed of $((width * height)) pixels"
  # The other window's corner over this one is about 30,000 pixels; the page the button opens changes most.
  [ "${changed%%.*}" -gt $((width * height / 4)) ] || fail "the first click only focused the window"
  echo "the first click acted"
  ;;
raise)
  xmessage -geometry 300x100+0+0 "another window" &
  pids+=($!)
  until_true sh -c "xdotool getactivewindow getwindowname | grep -q xmessage" || fail "the other window did not take the focus"
  # Started again as the desktop's menu starts it: no file.
  ORVANE_HOME="$home" "$program" >"$work/second.log" 2>&1
  status=$?
  cat "$work/second.log"
  [ "$status" -eq 0 ] || fail "the second launch ended with status $status"
  until_true sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]" || fail "the running window did not come to the front"
  echo "the running window came to the front"
  ;;
place)
  # The user drags the window to a place of its own, then quits; the window opens there again each time.
  xdotool windowmove "$window" 200 120
  sleep 1
  read -r x y width height <<<"$(geometry)"
  left_at="$x $y $width $height"
  for run in 1 2; do
    # Typed at the keyboard, as a user does: keys sent to the window itself would be refused once it has gone,
    # which it does on the press, and the server would keep Ctrl and Q held down for the next run's window.
    xdotool windowactivate --sync "$window"
    xdotool key ctrl+q
    until_true sh -c "! xdotool search --name '^Orvane\$' >/dev/null" || fail "the program did not quit"
    ORVANE_HOME="$home" ORVANE_FIXED_LOCATION= "$program" >>"$work/program.log" 2>&1 &
    pids+=($!)
    until_true xdotool search --name '^Orvane$' || fail "no window came up again"
    window=$(xdotool search --name '^Orvane$' | head -1)
    until_true sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q '='" || fail "the window was not framed again"
    sleep 2
    read -r x y width height <<<"$(geometry)"
    echo "run $run: left at $left_at, opened at $x $y $width $height"
    [ "$x $y $width $height" = "$left_at" ] || fail "run $run opened at $x $y $width $height, not where it was left ($left_at)"
  done
  echo "the window opened where it was left"
  ;;
held)
  # The user holds Ctrl and Q in another window, as the Alt+Tab that brings this one up leaves them held, and lets
  # go only once this window has the focus: the desktop tells the window of the keys down as it takes the focus and
  # repeats the held keys there, but they were pressed for the other window.
  xmessage -geometry 300x100+0+0 "another window" &
  pids+=($!)
  until_true sh -c "xdotool getactivewindow getwindowname | grep -q xmessage" || fail "the other window did not take the focus"
  xdotool keydown ctrl+q
  xdotool windowactivate --sync "$window"
  # Held for a second and a half: the server repeats a key held longer than two thirds of a second.
  sleep 1.5
  xdotool keyup ctrl+q
  # A click after them on the walkthrough's "Ask Permission" button acts in a window that is still there.
  shown() { xwininfo -id "$window" >/dev/null 2>&1 && timeout 20 import -window "$window" "$1"; }
  shown "$work/before.png" || fail "the window went: the held keys quit the program"
  read -r x y width height <<<"$(geometry)"
  xdotool mousemove $((x + width / 2)) $((y + height * 55 / 100)) click 1
  changed=0
  for _ in $(seq 100); do
    shown "$work/after.png" || fail "the window went: the held keys quit the program"
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
    [ "${changed%%.*}" -gt $((width * height / 4)) ] && break
    sleep 0.2
  done
  [ "${changed%%.*}" -gt $((width * height / 4)) ] || fail "the click after the held keys did not act"
  xdotool search --name '^Orvane$' >/dev/null || fail "the window went: the held keys quit the program"
  echo "the keys held as the window took the focus pressed nothing"
  ;;
*)
  fail "no case $case_name"
  ;;
esac
