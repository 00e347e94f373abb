#!/usr/bin/env bash
# Game code and the engine's public headers see libraries only through the engine's own API:
# no SDL, OpenGL, Bullet, OpenAL, SQLite, nlohmann/json, tweeny or GLM include may appear in
# src/ or in any engine header. Prints offenders and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|GLES|EGL/|glad|KHR/|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|AL/|al\.h|alc\.h|sqlite3|nlohmann/|tweeny|glm/)'
bad=$( { grep -rnE "$pattern" src || true; find engine -name '*.h' -print0 | xargs -0 grep -nE "$pattern" || true; } )
if [ -n "$bad" ]; then
  echo "third-party headers where only engine headers belong:"
  echo "$bad"
  exit 1
fi
echo "layering: clean"
