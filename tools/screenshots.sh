#!/usr/bin/env bash
# Renders the pictures in docs/screenshots/ with the game's own --screenshot mode, under Xvfb
# when there is no display (Mesa's llvmpipe does the drawing). Rerun it whenever the art changes.
#   tools/screenshots.sh [BUILD_DIR]      (default: build; ONLY=weather for the weather views,
#                                          ONLY=first-minutes for a new player's first minutes,
#                                          ONLY=freeflight for free flight's side missions,
#                                          ONLY=meta for the daily tasks, sign-in, wheel, grid,
#                                          ONLY=shop for the skin shop and the settings,
#                                          ONLY=menu for the menu's pages,
#                                          ONLY=garage for the garage pages)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bin="$build/contrail"
if [ ! -x "$bin" ]; then
  echo "screenshots: no game binary at $bin; build it first: cmake --build $build --target contrail" >&2
  exit 1
fi
out="$root/docs/screenshots"
mkdir -p "$out"

run() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else
    echo "screenshots: no display and no xvfb-run (tools/setup.sh installs it)" >&2
    exit 1
  fi
}

# The same airport in every weather: free flight's take-off roll, the autopilot at the stick,
# the runway and the airfield ahead. A thunder weather's picture falls between two flashes, and
# one more catches a flash. Weather, seconds, size, file. `ONLY=weather tools/screenshots.sh`
# renders these alone.
weather_views() {
  local weathers=(
    "sunny 12 1280x720 weather-sunny.png"
    "evening 12 1280x720 weather-evening.png"
    "night 12 1280x720 weather-night.png"
    "thunder-night 12 1280x720 weather-thunder-night.png"
    "foggy 12 1280x720 weather-foggy.png"
    "day-thunder 12 1280x720 weather-day-thunder.png"
    "thunder-night 15.55 1280x720 weather-thunder-night-flash.png"
    "night 12 720x1280 weather-night-portrait.png"
    "thunder-night 12 720x1280 weather-thunder-night-portrait.png"
  )
  local shot weather after size file
  for shot in "${weathers[@]}"; do
    read -r weather after size file <<<"$shot"
    mkdir -p "$scratch/weather-$file"
    run "$bin" --screenshot "$out/$file" --mission 0 --autopilot --weather "$weather" --after "$after" \
      --size "$size" --data-dir "$scratch/weather-$file"
    echo "wrote docs/screenshots/$file ($weather after ${after}s at $size)"
  done
  # A strike: mission 23 opens a lightning window as it starts, and its first flash drives a
  # bolt onto the aircraft.
  mkdir -p "$scratch/weather-strike"
  run "$bin" --screenshot "$out/weather-lightning-strike.png" --mission 23 --autopilot --after 4.1 \
    --size 1280x720 --data-dir "$scratch/weather-strike"
  echo "wrote docs/screenshots/weather-lightning-strike.png (mission 23 after 4.1s)"
}
# The combat missions, flown by the autopilot: a dogfight with a missile on its way and the enemy
# under both cross-hairs, the bombing run with the camera riding a bomb down, and the ejection's
# timing beacon swinging while the enemy is in the sights. `ONLY=combat` renders these alone.
combat_views() {
  local views=(
    "24 36 combat-dogfight.png"
    "18 57.5 combat-bombing-run.png"
    "22 39 combat-ejection-beacon.png"
  )
  local shot mission after file
  for shot in "${views[@]}"; do
    read -r mission after file <<<"$shot"
    mkdir -p "$scratch/combat-$file"
    run "$bin" --screenshot "$out/$file" --mission "$mission" --autopilot --after "$after" --size 1280x720 \
      --data-dir "$scratch/combat-$file"
    echo "wrote docs/screenshots/$file (mission $mission after ${after}s)"
  done
}
# The meta-game's pop-ups over the menu, opened as their buttons would open them: the daily
# tasks after a real flight has fed their counters (in English and Chinese), the sign-in, the
# lucky wheel and the lucky grid. Flown first ("-" for none), panel, language, file.
# `ONLY=meta tools/screenshots.sh` renders these alone.
meta_views() {
  local views=(
    "2 ShortTaskPanel en meta-daily-tasks.png"
    "2 ShortTaskPanel zh meta-daily-tasks-zh.png"
    "- SignPanel en meta-sign-in.png"
    "- TurnPanel en meta-lucky-wheel.png"
    "- GirdPanel en meta-lucky-grid.png"
  )
  local shot flown panel lang file
  for shot in "${views[@]}"; do
    read -r flown panel lang file <<<"$shot"
    local save="$scratch/meta-$file"
    mkdir -p "$save"
    [ "$flown" != - ] && "$bin" --headless --mission "$flown" --autopilot --data-dir "$save" >/dev/null
    run "$bin" --screenshot "$out/$file" --scene MainMenu --open-panel "$panel" --after 2 --size 1280x720 \
      --lang "$lang" --data-dir "$save"
    echo "wrote docs/screenshots/$file ($panel over the menu, $lang)"
  done
}
# The skin shop and the settings. A won flight of mission 2 pays the coins, the player buys the
# Sunburst livery with them and puts it in use (clicks of an input script), and the next flight
# wears it; the settings page of the menu in English and Chinese, the shop page, and the settings
# pop-up over a flight. `ONLY=shop tools/screenshots.sh` renders these alone.
shop_views() {
  local save="$scratch/shop"
  mkdir -p "$save"
  "$bin" --headless --mission 2 --autopilot --data-dir "$save" >/dev/null
  printf 'wait 1\nclick Skin2/Buy\nwait 0.5\nclick Skin2/Use\n' >"$scratch/buy-skin.txt"
  run "$bin" --screenshot "$out/meta-skin-shop.png" --scene MainMenu --open-panel SkinShopPanel \
    --input-script "$scratch/buy-skin.txt" --after 3 --size 1280x720 --lang en --data-dir "$save"
  echo "wrote docs/screenshots/meta-skin-shop.png (a livery bought and in use)"
  run "$bin" --screenshot "$out/meta-skin-in-flight.png" --mission 2 --autopilot --after 30 --size 1280x720 \
    --lang en --data-dir "$save"
  echo "wrote docs/screenshots/meta-skin-in-flight.png (mission 2 in that livery)"
  printf 'wait 1\nclick MainMenu/Settings\n' >"$scratch/settings.txt"
  local lang file
  for lang in en zh; do
    file="meta-settings.png"
    [ "$lang" = zh ] && file="meta-settings-zh.png"
    mkdir -p "$scratch/settings-$lang"
    run "$bin" --screenshot "$out/$file" --scene MainMenu --input-script "$scratch/settings.txt" --after 3 \
      --size 1280x720 --lang "$lang" --data-dir "$scratch/settings-$lang"
    echo "wrote docs/screenshots/$file (the menu's settings page, $lang)"
  done
  printf 'wait 1\nclick MainMenu/Shop\n' >"$scratch/shop.txt"
  mkdir -p "$scratch/shop-page"
  run "$bin" --screenshot "$out/meta-shop.png" --scene MainMenu --input-script "$scratch/shop.txt" --after 3 \
    --size 1280x720 --lang en --data-dir "$scratch/shop-page"
  echo "wrote docs/screenshots/meta-shop.png (the menu's shop page)"
  mkdir -p "$scratch/settings-flight"
  run "$bin" --screenshot "$out/meta-settings-flight.png" --mission 2 --open-panel SettingPanel --after 3 \
    --size 1280x720 --lang en --data-dir "$scratch/settings-flight"
  echo "wrote docs/screenshots/meta-settings-flight.png (the settings pop-up over a flight)"
}
if [ "${ONLY:-}" = shop ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  shop_views
  exit 0
fi
if [ "${ONLY:-}" = meta ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  meta_views
  exit 0
fi
if [ "${ONLY:-}" = combat ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  combat_views
  exit 0
fi
# What a new player meets in the first minutes of each flyable mission: the briefing (no one
# presses FLY, so the flight waits behind it), the first seconds after FLY, the HUD mid-flight in
# English and in Chinese, the failed screen in Chinese after a crash on the runway, and the sea:
# the seaplane low over the water with drops on the lens, and a dive into the sea. Mission,
# autopilot mode ("-" for none), seconds, language, file. `ONLY=first-minutes tools/screenshots.sh`
first_minutes_views() {
  local views=(
    "2 - 3 en mission02-briefing.png"
    "2 - 3 zh mission02-briefing-zh.png"
    "5 - 3 en mission05-briefing.png"
    "7 - 3 en mission07-briefing.png"
    "15 - 3 en mission15-briefing.png"
    "2 fly 6 en mission02-first-seconds.png"
    "5 fly 4 en mission05-first-seconds.png"
    "7 fly 4 en mission07-first-seconds.png"
    "15 fly 4 en mission15-first-seconds.png"
    "2 fly 60 en mission02-hud-en.png"
    "2 fly 60 zh mission02-hud-zh.png"
    "5 fly 40 en mission05-hud-en.png"
    "5 fly 40 zh mission05-hud-zh.png"
    "7 fly 60 en mission07-hud-en.png"
    "7 fly 60 zh mission07-hud-zh.png"
    "15 fly 60 en mission15-hud-en.png"
    "15 fly 60 zh mission15-hud-zh.png"
    "2 crash 34 zh mission02-failed-zh.png"
    "5 fly 96.5 en mission05-sea-lens.png"
    "5 crash 8 zh mission05-sea-crash-zh.png"
  )
  local shot mission mode after lang file
  for shot in "${views[@]}"; do
    read -r mission mode after lang file <<<"$shot"
    local save="$scratch/first-$file"
    mkdir -p "$save"
    local pilot=()
    [ "$mode" = fly ] && pilot=(--autopilot)
    [ "$mode" = crash ] && pilot=(--autopilot crash)
    run "$bin" --screenshot "$out/$file" --mission "$mission" "${pilot[@]}" --after "$after" --size 1280x720 \
      --lang "$lang" --data-dir "$save"
    echo "wrote docs/screenshots/$file (mission $mission, $mode, after ${after}s, $lang)"
  done
}
# The menu's pages, reached the way a player reaches them: a script of clicks on the buttons
# (--input-script), the missions it shows flown first by the autopilot into a fresh save.
# Missions flown first ("-" for none), the clicks, size, language, file. `ONLY=menu` renders
# these alone.
menu_views() {
  local views=(
    "- - 1280x720 en menu-title.png"
    "- - 1280x720 zh menu-title-zh.png"
    "- - 720x1280 en menu-title-portrait.png"
    "- Play 1280x720 en menu-mode.png"
    "- Play 1280x720 zh menu-mode-zh.png"
    "- Play,Flying_Mission 1280x720 en menu-grade.png"
    "- Play,Flying_Mission 1280x720 zh menu-grade-zh.png"
    "2 Play,Flying_Mission,Grade1 1280x720 en menu-missions.png"
    "2 Play,Flying_Mission,Grade1 1280x720 zh menu-missions-zh.png"
    "2,5,7,15 Play,Flying_Mission,Grade3 1280x720 en menu-missions-grade3.png"
    "2 Play,Flying_Mission,Grade1 720x1280 en menu-missions-portrait.png"
  )
  local view flown clicks size lang file save script mission button
  for view in "${views[@]}"; do
    read -r flown clicks size lang file <<<"$view"
    save="$scratch/menu-$file"
    mkdir -p "$save"
    if [ "$flown" != - ]; then
      for mission in ${flown//,/ }; do
        "$bin" --headless --mission "$mission" --autopilot --data-dir "$save" >/dev/null
      done
    fi
    script="$save/clicks.txt"
    echo "wait 2" >"$script"
    if [ "$clicks" != - ]; then
      for button in ${clicks//,/ }; do echo "click ${button//_/ }" >>"$script"; done
    fi
    run "$bin" --screenshot "$out/$file" --scene MainMenu --after 6 --size "$size" --lang "$lang" \
      --data-dir "$save" --input-script "$script"
    echo "wrote docs/screenshots/$file (the menu after the clicks $clicks, $lang)"
  done
}
if [ "${ONLY:-}" = menu ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  menu_views
  exit 0
fi
# Free flight, its autopilot winning the four kinds of side mission one after the other: the
# airport's offer, each kind under way, and the summary when the flight ends. The autopilot reads
# each screen for a second and a half before it answers; `--verbose` prints when each opens.
# Seconds, language, file. `ONLY=freeflight tools/screenshots.sh` renders these alone.
freeflight_views() {
  local views=(
    "398.5 en freeflight-offer.png"
    "398.5 zh freeflight-offer-zh.png"
    "520 en freeflight-arrival.png"
    "1150 en freeflight-checkpoints.png"
    "1640 en freeflight-speed-traps.png"
    "2140 en freeflight-stars.png"
    "2599.5 en freeflight-summary.png"
  )
  local shot after lang file
  for shot in "${views[@]}"; do
    read -r after lang file <<<"$shot"
    mkdir -p "$scratch/free-$file"
    run "$bin" --screenshot "$out/$file" --mission 0 --autopilot freeflight --after "$after" --size 1280x720 \
      --lang "$lang" --data-dir "$scratch/free-$file"
    echo "wrote docs/screenshots/$file (free flight after ${after}s, $lang)"
  done
}
if [ "${ONLY:-}" = freeflight ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  freeflight_views
  exit 0
fi
if [ "${ONLY:-}" = first-minutes ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  first_minutes_views
  exit 0
fi
# The garage pages of the menu: the aircraft for cargo mission 15 after missions 2, 5, 7 and 15
# were flown (the freighters first, none bought yet, so the first shows its coin and gold
# prices), and the browse garage opened from the title page, in English and Chinese.
# `ONLY=garage` renders these alone.
garage_views() {
  local views=(
    "plane en garage-plane-select.png"
    "plane zh garage-plane-select-zh.png"
    "garage en garage.png"
    "garage zh garage-zh.png"
  )
  local shot page lang file save script mission
  for shot in "${views[@]}"; do
    read -r page lang file <<<"$shot"
    save="$scratch/garage-$file"
    mkdir -p "$save"
    script="$save/clicks.txt"
    if [ "$page" = plane ]; then
      for mission in 2 5 7 15; do
        "$bin" --headless --mission "$mission" --autopilot --data-dir "$save" >/dev/null
      done
      printf '%s\n' "wait 2" "click Play" "click Flying Mission" "click Grade3" "click Mission15/Background" \
        "click MissionSelect/Summary/Next" >"$script"
    else
      printf '%s\n' "wait 2" "click Garage" >"$script"
    fi
    run "$bin" --screenshot "$out/$file" --scene MainMenu --after 8 --size 1280x720 --lang "$lang" \
      --data-dir "$save" --input-script "$script"
    echo "wrote docs/screenshots/$file (the menu's $page page, $lang)"
  done
}
if [ "${ONLY:-}" = garage ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  garage_views
  exit 0
fi
# The start-up screens a new player meets, in both languages: the privacy consent, the health
# advice with the desktop channel's age rating (for a player who has agreed before: the store is
# given that answer, as no one clicks here), and the splash with its advertising question.
# `ONLY=startup tools/screenshots.sh` renders these alone.
startup_views() {
  local lang suffix save
  for lang in en zh; do
    suffix=""
    [ "$lang" = zh ] && suffix="-zh"
    save="$scratch/startup-privacy-$lang"
    mkdir -p "$save"
    run "$bin" --screenshot "$out/startup-privacy$suffix.png" --scene Privacy --after 0.5 --size 1280x720 \
      --lang "$lang" --data-dir "$save"
    echo "wrote docs/screenshots/startup-privacy$suffix.png"
    save="$scratch/startup-advice-$lang"
    mkdir -p "$save"
    if command -v sqlite3 >/dev/null; then
      sqlite3 "$save/prefs.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;
        INSERT INTO prefs VALUES('Agree to the privacy policy', 2, 'Agreed');"
      run "$bin" --screenshot "$out/startup-health-advice$suffix.png" --scene Privacy --after 0.3 --size 1280x720 \
        --lang "$lang" --data-dir "$save"
      echo "wrote docs/screenshots/startup-health-advice$suffix.png"
    else
      echo "screenshots: no sqlite3 (tools/setup.sh installs it); skipping the health advice" >&2
    fi
    save="$scratch/startup-splash-$lang"
    mkdir -p "$save"
    run "$bin" --screenshot "$out/startup-splash$suffix.png" --scene Splash --after 0.6 --size 1280x720 \
      --lang "$lang" --data-dir "$save"
    echo "wrote docs/screenshots/startup-splash$suffix.png"
  done
}
if [ "${ONLY:-}" = startup ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  startup_views
  exit 0
fi
if [ "${ONLY:-}" = weather ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  weather_views
  exit 0
fi

# scene, seconds of play before the picture, size, file
shots=(
  "artpreview 2 1280x720 artpreview-chase.png"
  "artpreview 9 1280x720 artpreview-turn.png"
  "artpreview-coast 1 1280x720 artpreview-coast.png"
  "artpreview 2 720x1280 artpreview-portrait.png"
  "sandbox 12 1280x720 freeflight-runway.png"
  "sandbox 12 720x1280 freeflight-portrait.png"
)
# Missions flown by the autopilot: mission, seconds of flight before the picture, file. The last
# one waits for the result screen after the landing.
missions=(
  "2 50 mission02-rings.png"
  "5 86 mission05-water.png"
  "7 104 mission07-approach.png"
  "15 100 mission15-zones.png"
  "9 30 mission09-wingwalker.png"
  "23 4.1 mission23-lightning.png"
  "3 15 mission03-race.png"
  "11 176 mission11-carrier-night.png"
  "12 86 mission12-tanker.png"
  "26 75 mission26-stunt-gates.png"
  "29 62 mission29-air-show.png"
  "10 25 mission10-yacht-inset.png"
  "20 60 mission20-follow-fog.png"
  "27 30 mission27-speed-trap.png"
  "25 57.6 mission25-care-drop.png"
  "28 104 mission28-parachute.png"
  "2 218 mission02-result.png"
)
for shot in "${shots[@]}"; do
  read -r scene after size file <<<"$shot"
  run "$bin" --screenshot "$out/$file" --scene "$scene" --after "$after" --size "$size"
  echo "wrote docs/screenshots/$file ($scene after ${after}s at $size)"
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for shot in "${missions[@]}"; do
  read -r mission after file <<<"$shot"
  mkdir -p "$scratch/$mission-$after"
  run "$bin" --screenshot "$out/$file" --mission "$mission" --autopilot --after "$after" --size 1280x720 \
    --data-dir "$scratch/$mission-$after"
  echo "wrote docs/screenshots/$file (mission $mission after ${after}s)"
done
# The training's instructor as a new player first meets it, its opening line written out (no one
# taps it away, so the game stays slowed under it).
mkdir -p "$scratch/training"
run "$bin" --screenshot "$out/mission01-instructor.png" --mission 1 --after 11 --size 1280x720 \
  --data-dir "$scratch/training"
echo "wrote docs/screenshots/mission01-instructor.png (mission 1 after 11s)"
weather_views
combat_views
first_minutes_views
freeflight_views
meta_views
shop_views
startup_views
menu_views
garage_views
