#!/usr/bin/env bash
# The installed game: staged into a temporary DESTDIR, started under Xvfb with a fresh HOME
# and XDG folders, played into a level and closed. Its files must be in the XDG folders,
# nothing may be written into the install tree, and the desktop files must validate.
#   tests/display/install_test.sh BUILD_DIR
set -uo pipefail
build=$1
name="real install"
source "$(dirname "$0")/session.sh"

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.txt" 2>&1 || fail "install failed: $(tail -n 3 "$work/install.txt")"
program=$stage/usr/bin/ugrak
for f in "$program" "$stage/usr/bin/ugrak-verify" "$stage/usr/bin/ugrak-solve" "$stage/usr/share/ugrak/data.hdp" \
  "$stage/usr/share/ugrak/tutorial.lp" "$stage/usr/share/man/man6/ugrak.6" \
  "$stage/usr/share/icons/hicolor/scalable/apps/org.ugrak.Ugrak.svg"; do
  [[ -f $f ]] || fail "not installed: ${f#"$stage"}"
done
for size in 48 128 256; do
  [[ $(identify -format %wx%h "$stage/usr/share/icons/hicolor/${size}x$size/apps/org.ugrak.Ugrak.png") == "${size}x$size" ]] ||
    fail "the $size px icon is missing or of another size"
done
desktop-file-validate "$stage/usr/share/applications/org.ugrak.Ugrak.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.ugrak.Ugrak.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  fail "the metainfo does not validate: $(cat "$work/appstream.txt")"

export HOME=$work/home XDG_CONFIG_HOME=$work/xdg/config XDG_DATA_HOME=$work/xdg/data \
  XDG_STATE_HOME=$work/xdg/state XDG_CACHE_HOME=$work/xdg/cache
mkdir -p "$HOME"
config=$XDG_CONFIG_HOME/ugrak data=$XDG_DATA_HOME/ugrak state=$XDG_STATE_HOME/ugrak
log=$state/log.txt
find "$stage" -printf '%p %s %T@ %m\n' | sort >"$work/before.txt"

# The command line, before any window.
[[ $("$program" --version) == "ugrak 1.2.0" ]] || fail "--version says $("$program" --version)"
"$program" --help | grep -q -- "--pack FILE N" || fail "--help does not list the options"
"$program" --no-such-option 2>"$work/usage.txt"
[[ $? -eq 2 ]] && grep -q "^usage: ugrak" "$work/usage.txt" || fail "an unknown option is not refused with status 2"

ALSOFT_DRIVERS=null "$program" --pack tutorial.lp 1 >"$work/out.txt" 2>&1 &
game=$!
pids+=($game)
wait_for_level "$log"
# Walk a few steps into the first tutorial level.
for _ in 1 2 3; do xdotool key --window "$window" Right; sleep 0.4; done
import -window root "$work/shot.png" || fail "no screenshot"
colours=$(convert "$work/shot.png" -colors 64 -unique-colors txt:- | grep -c '#')
[[ $colours -ge 8 ]] || fail "the level looks blank ($colours colours)"
close_game

grep -q "Working path: $data/" "$log" || fail "the log's working path is not $data/"
grep -q "Load file 001.vkl" "$log" || fail "no level was loaded"
[[ -f $config/config.ini ]] || fail "config.ini is not in $config"
[[ -f $data/save.dat ]] || fail "save.dat is not in $data"
tail -c 40 "$log" | grep -q "End log: " || fail "the log does not end"
[[ -z $(ls -A "$HOME") ]] || fail "files written into HOME: $(ls -A "$HOME")"
find "$stage" -printf '%p %s %T@ %m\n' | sort >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/changed.txt" || fail "the install tree changed: $(head -n 5 "$work/changed.txt")"
echo "real install: ok (config.ini, save.dat and log.txt in the XDG folders; the install tree untouched)"
