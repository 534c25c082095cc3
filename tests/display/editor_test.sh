#!/usr/bin/env bash
# The level editor in the real game on a virtual display: a small level is built with the
# mouse from an empty one, played through to the exit with the keys, its recording kept as
# the solution, saved, and added to the player's own pack; then ugrak-verify plays that
# pack's solution to the exit.
#   tests/display/editor_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
name="real editor"
source "$(dirname "$0")/session.sh"
log=$work/log.txt

cp "$game_dir/ugrak" "$game_dir/ugrak-verify" "$game_dir/data.hdp" "$work/"
# An 800 x 600 window: the cells' places below are of that size.
printf '[options]\r\nfull_screen=0\r\nscreen_width=800\r\nscreen_height=600\r\n' >"$work/config.ini"
ALSOFT_DRIVERS=null "$work/ugrak" --edit "$work/Levels/made.vkl" >"$work/out.txt" 2>&1 &
game=$!
pids+=($game)
wait_for_level "$log"
read -r X Y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')

# The pointer to a point of the game's 800 x 600 screen.
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
key() { xdotool key --window "$window" "$@"; sleep 0.4; }
# Play polls the keys each frame: they are held, not tapped.
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; sleep 0.5; }
# The middle of the cell in column $1, row $2 (row 0 at the bottom) of a 10 x 4 level as
# the editor fits it beside its palette.
cell() { echo $((211 + 595 * $1 / 10)) $((372 - 59 * $2)); }

# A new level is 20 x 12: down to 10 x 4.
for _ in $(seq 10); do key ctrl+Left; done
for _ in $(seq 8); do key ctrl+Down; done
# Ground along the bottom row in one stroke, a wall at the right; the hero and the exit.
xdotool type --window "$window" --delay 80 '#'
read -r x0 y0 < <(cell 0 0)
read -r x9 _ < <(cell 9 0)
at "$x0" "$y0"
xdotool mousedown 1
for i in $(seq 1 12); do xdotool mousemove $((X + x0 + (x9 - x0) * i / 12)) $((Y + y0)); sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 0.4
click $(cell 9 1)
xdotool type --window "$window" --delay 80 '@'
click $(cell 1 1)
xdotool type --window "$window" --delay 80 'E'
click $(cell 8 1)

# Test play: right to the exit and up into it; the question that follows keeps the recording.
key F5
sleep 2
grep -q "Editor: test play" "$log" || fail "test play did not start"
hold Right 4
hold Up 1
sleep 4
grep -q "Editor: the exit reached" "$log" || fail "the hero did not leave by the exit"
click 310 409  # "да"
sleep 1

key ctrl+s
sleep 1
[[ -f $work/Levels/made.vkl && -f $work/Levels/made.txt ]] || fail "the level was not saved"
grep -q "^  .@......E#" "$work/Levels/made.txt" || fail "the saved notation is not the level built: $(cat "$work/Levels/made.txt")"
key F10
sleep 1
grep -q "Editor: level 1 added to my.lp" "$log" || fail "the level was not added to the player's pack"

close_game
(cd "$work" && ./ugrak-verify my.lp) >"$work/verify.txt" 2>&1 || fail "ugrak-verify: $(cat "$work/verify.txt")"
grep -q "level 1: complete" "$work/verify.txt" || fail "ugrak-verify did not play level 1: $(cat "$work/verify.txt")"
echo "$name: built, played, saved and shared a level"
