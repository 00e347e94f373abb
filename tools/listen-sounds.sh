#!/usr/bin/env bash
# Renders every game sound to WAV and measures it with sox, so a change to a recipe can be
# judged by ear and by number. Usage: tools/listen-sounds.sh [build-dir] [out-dir]
# Needs sox (apt-get install sox). Writes a spectrogram PNG next to each WAV, and for loops a
# file played twice over, to listen to the seam.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$(mktemp -d -t contrail-sounds-XXXX)}
command -v sox >/dev/null || { echo "listen-sounds: needs sox (apt-get install sox)" >&2; exit 1; }
cmake --build "$build" --target test_game_content -j"$(nproc)" >/dev/null
CONTRAIL_SOUND_DUMP="$out" "$build/tests/test_game_content" \
  --gtest_filter='GameSoundCharacter.DumpToWavFilesWhenAsked' >/dev/null
printf '%-18s %7s %8s %8s %6s %9s\n' sound seconds "peak dB" "RMS dB" crest "rough Hz"
for f in "$out"/*.wav; do
  name=$(basename "$f" .wav)
  stats=$(sox "$f" -n stats 2>&1)
  pick() { awk -v k="$1" 'index($0, k) == 1 {print $NF}' <<<"$stats"; }
  rough=$(sox "$f" -n stat 2>&1 | awk '/Rough/ {print $NF}')
  printf '%-18s %7s %8s %8s %6s %9s\n' "$name" "$(pick 'Length s')" "$(pick 'Pk lev dB')" \
    "$(pick 'RMS lev dB')" "$(pick 'Crest factor')" "$rough"
  sox "$f" -n remix 1 spectrogram -x 800 -y 257 -z 90 -t "$name" -o "$out/$name.png"
  case "$name" in
    PropellerEngine|JetEngine|Cockpit|Wind|Gun|Alarm|Music) sox "$f" "$f" "$out/$name-twice.wav" ;;
  esac
done
echo "WAV files and spectrograms in $out"
