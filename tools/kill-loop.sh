#!/usr/bin/env bash
# Kills the game with SIGKILL at random instants while it wins a mission, starts it again, and
# checks what the player has: the coins, experience, the record's count and stars and the next
# mission's lock must be either all as before the win or all as after it. Anything else is a
# lost or doubled reward. Half the rounds kill a first win, half a repeat win. Not part of the
# suite: it runs a few hundred real flights.
#
#   tools/kill-loop.sh [--build DIR] [--rounds N] [--mission M] [--seed S]
#
# Prints one line per bad round and a summary; exits 1 when any round was bad.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../build"
rounds=300
mission=5
seed=$$
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --mission) mission="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "kill-loop: unknown option $1" >&2; exit 2 ;;
  esac
done
bin="$build/contrail"
[ -x "$bin" ] || { echo "kill-loop: no game at $bin (build it first)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "kill-loop: needs python3 to read the saves" >&2; exit 2; }
RANDOM=$seed

work="$(mktemp -d "${TMPDIR:-/tmp}/contrail-kill-loop-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# A copy of the game, so that a rebuild during the loop cannot pull it away.
cp "$bin" "$work/contrail"
bin="$work/contrail"

win() { "$bin" --headless --mission "$mission" --autopilot --data-dir "$1" >/dev/null 2>&1; }
start() { "$bin" --headless --seconds 0.1 --data-dir "$1" >/dev/null 2>&1; }

# The player's progress in a save folder, as one line.
state() {
  python3 - "$1" "$mission" <<'EOF'
import json, sqlite3, sys
folder, mission = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(f"file:{folder}/prefs.sqlite?mode=ro", uri=True)
prefs = dict(db.execute("SELECT key, value FROM prefs"))
records = json.load(open(f"{folder}/savedData.txt", encoding="utf-8"))["json_data"]
r, nxt = records[mission - 1], records[mission]
stars = "".join("1" if r[f"isObjective{i}"] else "0" for i in (1, 2, 3))
note = "note" if prefs.get("PENDING_SETTLEMENT") else "-"
print(f"wallet={prefs.get('New_OrvantaCoins', 0)} coins={prefs.get('COINS', 0)} "
      f"xp={prefs.get('XP_LEVEL', 0)} count={r['missionCounter']} stars={stars} "
      f"next={'open' if nxt['isUnlocked'] else 'locked'} {note}")
EOF
}

# A first start, with the next mission locked so that the win's unlock shows.
fresh="$work/fresh"
mkdir -p "$fresh"
start "$fresh"
python3 - "$fresh" "$mission" <<'EOF'
import json, os, sys
folder, mission = sys.argv[1], int(sys.argv[2])
for name in ("savedData.txt", "savedData.txt.bak"):
    path = os.path.join(folder, name)
    doc = json.load(open(path, encoding="utf-8"))
    doc["json_data"][mission]["isUnlocked"] = False
    open(path, "w", encoding="utf-8").write(json.dumps(doc, separators=(",", ":"), ensure_ascii=False))
EOF
before_first="$(state "$fresh")"

once="$work/once"
cp -a "$fresh" "$once"
win "$once"
after_first="$(state "$once")"

# How long a whole win takes on this machine now: the median of three, measured again every
# fifty rounds as the machine's load changes.
calibrate() {
  local times=() t0 k
  for k in 1 2 3; do
    rm -rf "$work/timing"
    cp -a "$fresh" "$work/timing"
    t0=$(date +%s%N)
    win "$work/timing"
    times+=($(( ($(date +%s%N) - t0) / 1000000 )))
  done
  flight_ms=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
}
calibrate

twice="$work/twice"
cp -a "$once" "$twice"
win "$twice"
after_repeat="$(state "$twice")"

echo "kill-loop: mission $mission, $rounds rounds, a win takes about $flight_ms ms, seed $seed"
echo "  first win:  $before_first  ->  $after_first"
echo "  repeat win: $after_first  ->  $after_repeat"

old=0 new=0 bad=0 kept=0 landed=0
for ((i = 1; i <= rounds; i++)); do
  (( i % 50 == 0 )) && calibrate
  if (( i % 2 )); then from="$fresh" pre="$before_first" post="$after_first"
  else from="$once" pre="$after_first" post="$after_repeat"; fi
  dir="$work/round"
  rm -rf "$dir"
  cp -a "$from" "$dir"
  # Kills fall in the last part of the run, where the settlement's writes are (runs vary in
  # length, so some land after the game has ended: the summary counts those apart).
  delay_ms=$(( flight_ms * 7 / 10 + RANDOM % (flight_ms * 3 / 10 + 1) ))
  "$bin" --headless --mission "$mission" --autopilot --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' $((delay_ms % 1000)))"
  sleep $((delay_ms / 1000))
  if kill -9 "$pid" 2>/dev/null; then landed=$((landed + 1)); fi
  wait "$pid" 2>/dev/null || true
  start "$dir"
  now="$(state "$dir")"
  kept=$((kept + $(find "$dir" -name '*.corrupt-*' | wc -l)))
  if [ "$now" = "$pre" ]; then old=$((old + 1))
  elif [ "$now" = "$post" ]; then new=$((new + 1))
  else
    bad=$((bad + 1))
    echo "BAD round $i (killed after $delay_ms ms): $now"
    echo "    expected $pre"
    echo "          or $post"
  fi
done
echo "kill-loop: $rounds rounds, $landed killed a running game (the others had ended): $old left the state before the win, $new the whole win, $bad bad; $kept damaged files set aside"
[ "$bad" -eq 0 ] && [ "$kept" -eq 0 ]
