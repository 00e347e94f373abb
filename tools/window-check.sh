#!/usr/bin/env bash
# A manual check of the windowed game on a virtual display: it resizes the window (tiny, huge,
# portrait), switches full screen on and off, presses the cockpit keys, clicks the HUD, takes a
# screenshot after every step, and ends the game with SIGTERM, which must exit cleanly with
# the store flushed. Look at the screenshots afterwards: the HUD should have laid itself out
# again at every size.
#
#   tools/window-check.sh [--build DIR] [--out DIR] [--wm COMMAND] [game arguments...]
#   tools/window-check.sh --mission 0
#   tools/window-check.sh --wm openbox --mission 2
#
# Needs Xvfb (xvfb-run), xdotool, xwininfo and ImageMagick's import: apt-get install xvfb
# xdotool x11-utils imagemagick. Full screen needs a window manager to grant it (--wm openbox, after apt-get
# install openbox); on a bare virtual display the window keeps its size while the game is told
# it has the whole screen. Not part of the test suite: it takes real time and a display.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
out=
wm=
while (($#)); do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --wm) wm=$2; shift 2 ;;
    *) break ;;
  esac
done
game_args=("$@")
((${#game_args[@]})) || game_args=(--mission 0)
out=${out:-$(mktemp -d -t contrail-window-XXXXXX)}
mkdir -p "$out"

for tool in xvfb-run xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "window-check: $tool is missing" >&2; exit 2; }
done
[ -x "$build/contrail" ] || { echo "window-check: no $build/contrail (build it first)" >&2; exit 2; }

if [ -z "${WINDOW_CHECK_INNER:-}" ]; then
  export WINDOW_CHECK_INNER=1
  exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" --build "$build" --out "$out" \
    ${wm:+--wm "$wm"} "${game_args[@]}"
fi

wm_pid=
if [ -n "$wm" ]; then
  $wm >"$out/wm.log" 2>&1 &
  wm_pid=$!
  sleep 1
fi

data="$out/data"
rm -rf "$data"
mkdir -p "$data"
log="$out/game.log"
"$build/contrail" "${game_args[@]}" --data-dir "$data" >"$log" 2>&1 &
pid=$!
failures=0

step() { echo "window-check: $*"; }
alive() {
  if ! kill -0 "$pid" 2>/dev/null; then
    step "the game is gone after: $1"
    failures=$((failures + 1))
    return 1
  fi
}
shot() { import -window root "$out/$1.png" && step "shot $out/$1.png"; }

win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
[ -n "$win" ] || { step "no window appeared"; kill "$pid" 2>/dev/null; exit 1; }
xdotool windowfocus "$win" 2>/dev/null || true
sleep 3
shot 00-start

size() {  # name width height
  xdotool windowmove "$win" 0 0 windowsize "$win" "$2" "$3"
  sleep 1.5
  alive "resize to $2x$3" && shot "$1"
}
# Clicks a point of the HUD given as the HUD gives it on the 1920x1080 design: an anchor (0 or
# 1 on each axis: left/bottom or right/top) and an offset from it in design units, y up. The
# canvas scales by sqrt(w/1920 * h/1080).
click_hud() {  # name anchor-x anchor-y design-x design-y
  local x y X Y WIDTH HEIGHT
  # xwininfo's absolute corner is the window's own; xdotool counts a window manager's frame
  # twice.
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  read -r x y < <(awk -v W="$WIDTH" -v H="$HEIGHT" -v X="$X" -v Y="$Y" -v ax="$2" -v ay="$3" \
    -v dx="$4" -v dy="$5" 'BEGIN { s = sqrt((W / 1920) * (H / 1080));
      printf "%d %d\n", X + ax * W + dx * s, Y + (1 - ay) * H - dy * s }')
  xdotool mousemove "$x" "$y" click 1
  sleep 0.8
  alive "click on $1" && shot "click-$1"
}
key() { xdotool key "$1"; sleep "${2:-0.4}"; alive "key $1"; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; alive "holding $1"; }

key Return 2              # a mission's briefing
size 01-tiny 200 150
size 02-huge 1600 900
size 03-portrait 480 880
size 04-wide 1280 720
key F11 1.5
shot 05-fullscreen
key F11 1.5
shot 06-windowed
hold Shift_L 3
hold Left 0.5
key b
key x
shot 07-keys
key c 1
shot 07-camera-1
key c 1
shot 07-camera-2
key g 1                   # on the ground this folds the gear: a crash, by the game's rules
shot 07-gear
key Escape 1
shot 08-paused
key Escape 1
# The centres of the round camera and pause buttons, top right.
click_hud camera 1 1 -278 -128
click_hud pause 1 1 -146 -128
shot 09-clicked-pause
key Escape 1
# The sizes once more, now that a mission's camera swing has handed the HUD over.
size 10-portrait 480 880
size 11-tiny 200 150
size 12-huge 1600 900

kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
step "exit code after SIGTERM: $rc"
[ "$rc" = 0 ] || failures=$((failures + 1))
if [ -s "$data/prefs.sqlite-wal" ]; then
  step "prefs.sqlite-wal still holds $(stat -c %s "$data/prefs.sqlite-wal") bytes: the store was not checkpointed"
  failures=$((failures + 1))
else
  step "store flushed (no write-ahead log left)"
fi
[ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
step "screenshots and the game's log in $out"
exit $((failures > 0))
