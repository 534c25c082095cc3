#!/usr/bin/env bash
# The real game on a virtual display with a virtual gamepad (pad_look, a test helper that
# runs the game with one plugged in): the pad walks the menus to the options, which name
# it; a screenshot of the window is taken there, and kept when a path is given.
#   tests/display/pad_look.sh GAME_DIR PAD_LOOK [SCREENSHOT.png]
set -uo pipefail
game_dir=$1
helper=$2
keep=${3:-}
name="real gamepad"
source "$(dirname "$0")/session.sh"
log=$work/log.txt

cp "$game_dir/data.hdp" "$work/"
cp "$game_dir"/*.lp "$work/" 2>/dev/null
printf '[options]\nfull_screen=0\n' >"$work/config.ini"

ALSOFT_DRIVERS=null "$helper" "$work" 4 >"$work/out.txt" 2>&1 &
game=$!
pids+=($game)
for _ in $(seq 600); do
  grep -q "options shown" "$work/out.txt" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
grep -q "options shown" "$work/out.txt" || { cat "$work/out.txt"; fail "the pad did not reach the options"; }
sleep 1
window=$(xdotool search --name "Ugrak 1.2" | head -n 1)
[[ -n $window ]] || fail "no game window"
import -window "$window" "$work/shot.png" || fail "no screenshot"
[[ -n $keep ]] && cp "$work/shot.png" "$keep"
wait "$game"
status=$?
cat "$work/out.txt"
[[ $status -eq 0 ]] || fail "the options did not name the pad (status $status)"
echo "$name: ok"
