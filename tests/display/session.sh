# Sourced by the tests of the real program: a temporary folder ($work), a free virtual
# display with a window manager, and everything started ($pids) ended on exit. Set name
# before sourcing it, and log to the game's log file once there is one.
# screen sets the virtual display's size (1024x768 unless set).
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$name: $*"
  [[ -n ${log:-} && -f $log ]] && tail -n 20 "$log"
  exit 1
}

# Xvfb picks a display no one uses.
Xvfb -displayfd 3 -screen 0 "${screen:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# Waits until the game has loaded (its log, $1, says so) and the intro has given way to the
# level it was started on, then activates its window ($window).
wait_for_level() {
  for _ in $(seq 300); do
    grep -q -- "<-- End loading -->" "$1" 2>/dev/null && break
    sleep 0.1
  done
  grep -q -- "<-- End loading -->" "$1" || fail "loading did not end"
  # The intro's two logos take about ten seconds.
  sleep 12
  window=$(xdotool search --name "Ugrak 1.2" | head -n 1)
  [[ -n $window ]] || fail "no game window"
  xdotool windowactivate --sync "$window"
  sleep 0.5
}

# Starts the game copied into $work on a tutorial level, its frames logged, and waits until
# the intro has given way to the level.
start() {
  rm -f "$work/log.txt" "$work/frames.txt"
  UGRAK_FRAME_LOG="$work/frames.txt" ALSOFT_DRIVERS=null "$work/ugrak" --pack tutorial.lp 1 >"$work/out.txt" 2>&1 &
  game=$!
  pids+=($game)
  wait_for_level "$work/log.txt"
}

# A picture of the whole screen.
shot() { import -window root "$work/shot.png" || fail "no screenshot"; }

# Types a console command (the settings allow the console).
console() {
  xdotool key --window "$window" grave
  sleep 0.3
  xdotool type --window "$window" --delay 30 "$1"
  xdotool key --window "$window" Return
  sleep 1.5
}

# Closes the game's $window through the window manager, as a player would, and waits for
# the game ($game) to end well. On a busy machine the keys can come and go unseen: then
# they are sent again.
close_game() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window"
    xdotool key alt+F4
    for _ in $(seq 40); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && continue
    wait "$game"
    local status=$?
    [[ $status -eq 0 ]] || fail "the game ended with status $status"
    return 0
  done
  fail "the game did not close"
}
