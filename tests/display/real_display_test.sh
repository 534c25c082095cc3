#!/usr/bin/env bash
# The real game on a virtual display with a window manager: it starts, loads, plays a level
# after the intro, walks the pause menu and the options by keys alone, switches between a window and full screen at both resolutions (from the
# settings, from the console, and by losing and regaining the focus), closes from the
# window manager, and leaves its files behind.
#   tests/display/real_display_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
name="real display"
source "$(dirname "$0")/session.sh"
log=$work/log.txt

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
cp "$game_dir"/*.lp "$work/" 2>/dev/null

# The colour of one pixel of the last screenshot, as "r,g,b".
pixel() { convert "$work/shot.png" -format "%[fx:int(255*u.p{$1,$2}.r)],%[fx:int(255*u.p{$1,$2}.g)],%[fx:int(255*u.p{$1,$2}.b)]" info:; }
black() { [[ $(pixel "$1" "$2") == "0,0,0" ]]; }
state() { xprop -id "$window" WM_STATE | sed -n 's/.*window state: //p'; }

# The window opened in the mode the settings ask for (its first frame already has the final
# size: no window flashing up before full screen), and loading drew its screen as it went.
first_frames() {
  local first_size
  read -r _ first_size _ <"$work/frames.txt"
  [[ $first_size == "$1" ]] || fail "the first frame is $first_size, not $1"
  awk '$2 != "'"$1"'" { exit 1 }' "$work/frames.txt" || fail "a frame before the console's switch is not $1"
  awk '$3 == 0 && $4 > 0 { lit = 1 } END { exit !lit }' "$work/frames.txt" || fail "no loading screen drawn"
}

close() {
  close_game
  tail -c 40 "$work/log.txt" | grep -q "End log: " || fail "the log does not end"
  [[ -f $work/save.dat ]] || fail "save.dat not written"
}

# A window of 800 x 600 in the middle of the 1024 x 768 screen.
printf '[options]\r\nfull_screen=0\r\ndebug_mode=1\r\n' > "$work/config.ini"
start
first_frames 800x600
shot
colours=$(convert "$work/shot.png" -crop 600x300+212+234 +repage -colors 64 -unique-colors txt:- | grep -c '#')
[[ $colours -ge 8 ]] || fail "the level looks blank ($colours colours)"
black 40 384 || fail "the 800 x 600 window covers the screen's edge"
! black 512 384 || fail "nothing drawn in the window"
# The keys alone: the pause menu opens on "continue", three Downs reach the options (through
# the bars), whose focus opens on the music's row: Left turns it down a step; Escape
# accepts, and Escape again goes back to play.
keys() {
  for k in "$@"; do
    xdotool key --window "$window" "$k"
    sleep 0.4
  done
}
keys Escape; sleep 1.5
keys Down Down Down Return; sleep 2
keys Left Escape; sleep 1.5
keys Escape; sleep 1.5
# The console switches the window to 1024 x 768: it reaches the screen's edge now.
console "resolution 1024x768"
shot
! black 40 384 || fail "the window did not grow to 1024 x 768"
close
grep -q "full_screen=0" "$work/config.ini" && grep -q "screen_width=1024" "$work/config.ini" ||
  fail "config.ini does not say a 1024 x 768 window"
grep -q "music_volume=9" "$work/config.ini" || fail "the keys did not turn the music down in the options"

# Full screen, as the settings now ask, at 1024 x 768, then at 800 x 600 from the console.
sed -i 's/full_screen=0/full_screen=1/' "$work/config.ini"
start
first_frames 1024x768
shot
! black 2 2 && ! black 1020 765 || fail "full screen does not cover the screen"
console "resolution 800x600"
shot
! black 2 2 && ! black 1020 765 || fail "800 x 600 in full screen does not cover the screen"
[[ $(state) == Normal ]] || fail "the full-screen window is $(state)"
# Another application takes the focus: the game leaves full screen and steps aside...
xmessage -geometry 300x100+10+10 "another application" >/dev/null 2>&1 &
pids+=($!)
sleep 1
other=$(xdotool search --class xmessage | head -n 1)
xdotool windowactivate --sync "$other"
sleep 1.5
[[ $(state) == Iconic ]] || fail "the game is $(state) after losing the focus, not minimised"
shot
black 512 384 || fail "the game still covers the screen without the focus"
# ...and coming back restores full screen.
xdotool windowactivate --sync "$window"
sleep 1.5
[[ $(state) == Normal ]] || fail "the game is $(state) after coming back"
shot
! black 2 2 && ! black 1020 765 || fail "full screen did not come back"
close
grep -q "full_screen=1" "$work/config.ini" && grep -q "screen_width=800" "$work/config.ini" ||
  fail "config.ini does not say 800 x 600 full screen"
echo "real display: ok ($colours colours in the level; window and full screen at both resolutions)"
