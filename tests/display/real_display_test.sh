#!/usr/bin/env bash
# The real game on a virtual display with a window manager: it starts, loads, draws the
# level after the intro, closes from the window manager, and leaves its files behind.
#   tests/display/real_display_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "real display: $*"
  [[ -f $work/log.txt ]] && tail -n 20 "$work/log.txt"
  exit 1
}

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
cp "$game_dir"/*.lp "$work/" 2>/dev/null
printf '[options]\r\nfull_screen=0\r\n' > "$work/config.ini"  # a window: Xvfb has one mode

display=":$((150 + $$ % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

ALSOFT_DRIVERS=null "$work/ugrak" >"$work/out.txt" 2>&1 &
game=$!
pids+=($game)
for _ in $(seq 300); do
  grep -q -- "<-- End loading -->" "$work/log.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q -- "<-- End loading -->" "$work/log.txt" || fail "loading did not end"

# The intro's two logos take about ten seconds; then the menu's level is drawn.
sleep 12
import -window root "$work/shot.png" || fail "no screenshot"
colours=$(convert "$work/shot.png" -crop 600x300+212+234 +repage -colors 64 -unique-colors txt:- | grep -c '#')
[[ $colours -ge 8 ]] || fail "the level looks blank ($colours colours)"

window=$(xdotool search --name "Ugrak 1.2" | head -n 1)
[[ -n $window ]] || fail "no game window"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+F4
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the game did not close"

[[ -f $work/config.ini ]] && grep -q "screen_width=800" "$work/config.ini" || fail "config.ini not written"
[[ -f $work/save.dat ]] || fail "save.dat not written"
tail -c 40 "$work/log.txt" | grep -q "End log: " || fail "the log does not end"
echo "real display: ok ($colours colours in the level)"
