#!/usr/bin/env bash
# The real game on a virtual display with a window manager: it starts, loads, draws the
# level after the intro, closes from the window manager, and leaves its files behind.
#   tests/display/real_display_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
name="real display"
source "$(dirname "$0")/session.sh"
log=$work/log.txt

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
cp "$game_dir"/*.lp "$work/" 2>/dev/null
printf '[options]\r\nfull_screen=0\r\n' > "$work/config.ini"  # a window: Xvfb has one mode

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
close_game

[[ -f $work/config.ini ]] && grep -q "screen_width=800" "$work/config.ini" || fail "config.ini not written"
[[ -f $work/save.dat ]] || fail "save.dat not written"
tail -c 40 "$work/log.txt" | grep -q "End log: " || fail "the log does not end"
echo "real display: ok ($colours colours in the level)"
