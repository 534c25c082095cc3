#!/usr/bin/env bash
# A message box must not keep the game from ending: a SIGTERM while the box waits for its
# answer closes the game cleanly, and killing the game takes its box away.
#   tests/display/message_box_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
name="message box"
source "$(dirname "$0")/session.sh"

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
# A folder where the log should be: the game warns in a box at start-up and runs on.
mkdir "$work/log.txt"

# Starts the game and waits for its box on the screen.
start() {
  rm -f "$work/ugrak.lock"
  ALSOFT_DRIVERS=null "$work/ugrak" >"$work/out.txt" 2>&1 &
  game=$!
  pids+=($game)
  for _ in $(seq 300); do
    # Not a pipe into grep -q: under pipefail, xwininfo cut off by grep's early exit
    # fails the test for a box that is there.
    grep -q '"Warning"' <<<"$(xwininfo -root -tree)" && return 0
    sleep 0.1
  done
  fail "no message box"
}

gone() {
  for _ in $(seq 50); do
    pgrep -f -- "$work/ugrak --message-box" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# A SIGTERM must end the game ($game) well within five seconds; $1 says what it waited on.
terminate() {
  kill -TERM "$game"
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "SIGTERM did not close the game while $1"
  wait "$game"
  local status=$?
  [[ $status -eq 0 ]] || fail "the game ended with status $status"
}

start
sleep 0.5
terminate "its box was shown"
gone || fail "the box stayed after the game closed"

start
kill -KILL "$game"
gone || fail "the box stayed after the game was killed"

# A save that fails at close (here its temporary name is a folder, as good as a full disk)
# on a SIGTERM: the close writes what it can, logs what it could not and waits for nobody.
rmdir "$work/log.txt"
rm -f "$work/ugrak.lock"
log=$work/log.txt
ALSOFT_DRIVERS=null "$work/ugrak" >"$work/out.txt" 2>&1 &
game=$!
pids+=($game)
for _ in $(seq 300); do
  grep -q -- "<-- End loading -->" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q -- "<-- End loading -->" "$log" || fail "loading did not end"
mkdir "$work/save.dat.tmp$game"
terminate "save.dat could not be written"
grep -q "(Error) save.dat not written" "$log" || fail "the log does not say save.dat was not written"
grep -q "Can not save game condition" "$work/out.txt" || fail "the terminal was not told"
[[ -f $work/config.ini ]] || fail "config.ini was not written"
echo "message box: ok"
