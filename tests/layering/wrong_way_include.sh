#!/usr/bin/env bash
# The layering check itself: on a scratch copy of src/ it passes as the tree is, and fails, naming
# the file, once a folder includes a header of a folder above it or a folder outside the order.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fresh() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/engine"
  cp -r "$root/src" "$scratch/tree/src"
}

fresh
out=$(bash "$root/tools/check-layering.sh" "$scratch/tree" 2>&1) || fail "the copy as it is: $out"

# The aircraft reaching up into the menus.
fresh
printf '#include "menus/MainMenuManager.h"\n' >> "$scratch/tree/src/flight/GearController.cpp"
out=$(bash "$root/tools/check-layering.sh" "$scratch/tree" 2>&1) && fail "a wrong-way include passed"
grep -q 'src/flight/GearController.cpp:[0-9]*: flight includes menus/MainMenuManager.h' <<<"$out" ||
  fail "the offender is not named: $out"

# A header of a folder the order does not know.
fresh
mkdir -p "$scratch/tree/src/stray"
printf '#pragma once\n' > "$scratch/tree/src/stray/Thing.h"
printf '#include "stray/Thing.h"\n' >> "$scratch/tree/src/progress/Selection.cpp"
out=$(bash "$root/tools/check-layering.sh" "$scratch/tree" 2>&1) && fail "a folder outside the order passed"
grep -q 'src/stray/ is not in the declared folder order' <<<"$out" || fail "the stray folder is not named: $out"
grep -q 'progress includes stray/Thing.h' <<<"$out" || fail "the include of it is not named: $out"

echo "layering check: catches wrong-way includes"
