#!/usr/bin/env bash
# Two rules of the code's shape, checked on every run of the suite. Prints offenders and fails
# if there are any.
#  1. Game code and the engine's public headers see libraries only through the engine's own API:
#     no SDL, OpenGL, Bullet, OpenAL, SQLite, nlohmann/json, tweeny or GLM include may appear in
#     src/ or in any engine header.
#  2. The folders of src/ form a one-way order, declared in src/CMakeLists.txt
#     (CONTRAIL_GAME_FOLDERS, lowest first): a file may include headers of its own folder and of
#     folders before it, never of a folder after it or of a folder the order does not name.
# With a directory argument the check reads that tree instead of this one.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
status=0

pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|GLES|EGL/|glad|KHR/|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|AL/|al\.h|alc\.h|sqlite3|nlohmann/|tweeny|glm/)'
bad=$( { grep -rnE "$pattern" src || true; find engine -name '*.h' -print0 | xargs -0 grep -nE "$pattern" || true; } )
if [ -n "$bad" ]; then
  echo "third-party headers where only engine headers belong:"
  echo "$bad"
  status=1
fi

# The declared order, as the build reads it.
order=$(awk '/^set\(CONTRAIL_GAME_FOLDERS[ \t]/ { on = 1 } on { print; if (/\)/) exit }' src/CMakeLists.txt |
        tr '()' '  ' | tr -s ' \t\n' '\n\n\n' | grep -vE '^(set|CONTRAIL_GAME_FOLDERS|)$' || true)
if [ -z "$order" ]; then
  echo "src/CMakeLists.txt declares no folder order (set(CONTRAIL_GAME_FOLDERS ...))"
  exit 1
fi
declare -A rank
i=0
for f in $order; do rank[$f]=$i; i=$((i + 1)); done

for d in src/*/; do
  d=${d#src/}; d=${d%/}
  if [ -z "${rank[$d]+x}" ]; then
    echo "src/$d/ is not in the declared folder order (src/CMakeLists.txt)"
    status=1
  fi
done

wrong=""
while IFS=: read -r file line text; do
  [ -n "$file" ] || continue
  from=${file#src/}; from=${from%%/*}
  inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
  to=${inc%%/*}
  [ "$to" != "$inc" ] || continue          # a header beside the file
  [ "$to" != engine ] || continue
  [ "$to" != "$from" ] || continue
  if [ -z "${rank[$to]+x}" ]; then
    [ -d "src/$to" ] || continue           # not a game folder (a path of the engine or the tree)
    wrong+="$file:$line: $from includes $inc, from a folder outside the declared order"$'\n'
  elif [ -n "${rank[$from]+x}" ] && [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
    wrong+="$file:$line: $from includes $inc, from a folder above it"$'\n'
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src || true)
if [ -n "$wrong" ]; then
  echo "wrong-way includes between src/ folders (order: $(echo $order)):"
  printf '%s' "$wrong"
  status=1
fi

[ "$status" -eq 0 ] && echo "layering: clean"
exit "$status"
