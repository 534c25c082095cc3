#!/usr/bin/env bash
# The real game on a wide virtual display (16:9 or 21:9) with a window manager: full screen at
# the native size fills the screen's own shape with the level, without bars; then (on any
# screen) a window at the native size opens at its remembered size, the window manager
# resizes it and the game draws at the new size, the console's 1024 x 768 brings the window
# back to that size, and config.ini keeps each choice at close.
#   tests/display/wide_display_test.sh GAME_DIR WIDTHxHEIGHT
set -uo pipefail
game_dir=$1
screen=$2
name="wide display $screen"
source "$(dirname "$0")/session.sh"
log=$work/log.txt
W=${screen%x*} H=${screen#*x}

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
cp "$game_dir"/*.lp "$work/" 2>/dev/null

# The number of colours in a part of the last screenshot (WxH+X+Y).
colours() { convert "$work/shot.png" -crop "$1" +repage -colors 64 -unique-colors txt:- | grep -c '#'; }
last_size() { tail -n 1 "$work/frames.txt" | awk '{ print $2 }'; }
config() { printf '[options]\r\ndebug_mode=1\r\n%s' "$1" >"$work/config.ini"; }

close() {
  close_game
  [[ -f $work/save.dat ]] || fail "save.dat not written"
}

has() { grep -q "^$1"$'\r'"\?$" "$work/config.ini" || fail "config.ini does not say $1"; }

# Full screen at the native size: the first frame is the screen's, and the level reaches
# both side edges (a bar would be one colour).
config $'full_screen=1\r\nnative_resolution=1\r\n'
start
read -r _ first _ <"$work/frames.txt"
[[ $first == "$screen" ]] || fail "the first frame is $first, not $screen"
shot
side=$((W / 8))
for crop in "${side}x$((H / 2))+0+$((H / 4))" "${side}x$((H / 2))+$((W - side))+$((H / 4))"; do
  [[ $(colours "$crop") -ge 6 ]] || fail "the side $crop of the screen is not the level (a bar?)"
done
# The 1024 x 768 layout full screen: still the whole screen.
console "resolution 1024x768"
[[ $(last_size) == "$screen" ]] || fail "full screen at 1024 x 768 draws $(last_size)"
shot
[[ $(colours "${side}x$((H / 2))+0+$((H / 4))") -ge 6 ]] || fail "1024 x 768 full screen shows a bar at the side"
close
has "full_screen=1"
has "screen_width=1024"
has "native_resolution=0"

# A window at the native size opens as it was left; the window manager resizes it.
config $'full_screen=0\r\nnative_resolution=1\r\nwindow_width=900\r\nwindow_height=700\r\n'
start
[[ $(last_size) == 900x700 ]] || fail "the native window opened at $(last_size), not its remembered 900x700"
xdotool windowsize --sync "$window" 1200 675
sleep 1.5
[[ $(last_size) == 1200x675 ]] || fail "after the resize the game draws $(last_size), not 1200x675"
shot
# The level fills the widened window to its right edge.
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
[[ $(colours "100x300+$((X + 1200 - 100))+$((Y + 200))") -ge 6 ]] || fail "the resized window's right side is empty"
close
has "native_resolution=1"
has "window_width=1200"
has "window_height=675"
# Back to 1024 x 768 from the console: the window takes that size, and the files say so.
start
console "resolution 1024x768"
[[ $(last_size) == 1024x768 ]] || fail "the console's 1024 x 768 left the window at $(last_size)"
close
has "full_screen=0"
has "native_resolution=0"
has "screen_width=1024"
has "window_width=1024"
echo "$name: ok (full screen fills $screen; the window resized, remembered and back at 1024 x 768)"
