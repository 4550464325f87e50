#!/usr/bin/env bash
# Synthesises the game's music and sound effects with sox into OUTDIR:
# bgm.ogg (a 24 s loop) and the eight effects attack, broken, button, camera,
# child, coin, develop and levelup. Every sox call runs with -R (repeatable
# random numbers, so noise is the same on every run) and without dither.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
SOX=(sox -R -D -V1)
# Writes silence or a synthesised sound as a mono 16-bit wav.
tone() {
    local file=$1
    shift
    "${SOX[@]}" -n -r "$rate" -c 1 -b 16 "$file" "$@"
}
rest() {
    tone "$1" trim 0 "$2"
}
# Concatenates wav files (all mono, same rate) into the first argument.
join() {
    local file=$1
    shift
    "${SOX[@]}" "$@" "$file"
}
# Encodes an effect as Ogg Vorbis at a modest quality (small files), its peak
# brought to -3 dB so that all effects play about equally loud. The encoder
# rings past sharp edges (the coin's square wave most): 2 dB of headroom keep
# every decoded peak at or below -1 dB.
encode() {
    "${SOX[@]}" "$1" -C 3 "$2" gain -n -3
}
# The music's level in dB RMS: quiet under the effects, which peak near -1 dB
# and play over it.
music_rms=-20
# Encodes the music with its RMS level brought to music_rms.
encode_music() {
    local rms
    rms=$("${SOX[@]}" "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
    "${SOX[@]}" "$1" -C 3 "$2" gain "$(awk -v r="$rms" -v t="$music_rms" 'BEGIN { printf "%.2f", t - r }')"
}

# ---- Music: 12 bars at 120 beats a minute (2 s a bar), chords
# C G Am F | C G F G | Am F Dm G; the last bar leads back into the first, and
# every note ends inside its own slot, so the loop joins without a click.
beat=0.5
melody=(
    "E5 1" "G5 1" "C6 1" "G5 1"
    "D5 0.5" "E5 0.5" "D5 1" "B4 1" "G4 1"
    "C5 1" "E5 1" "A5 1" "G5 0.5" "E5 0.5"
    "F5 1.5" "E5 0.5" "C5 1" "A4 1"
    "E5 0.5" "F5 0.5" "G5 1" "E5 1" "C5 1"
    "D5 1" "G5 1" "B4 1" "D5 1"
    "C5 0.5" "D5 0.5" "F5 1" "A5 1" "G5 0.5" "F5 0.5"
    "E5 1" "D5 2" "- 1"
    "A4 1" "C5 1" "E5 1" "A5 1"
    "G5 1" "F5 0.5" "E5 0.5" "F5 1" "A5 1"
    "D5 1" "F5 1" "A5 1" "F5 1"
    "G5 1" "F5 0.5" "E5 0.5" "D5 1" "B4 1"
)
chords=(
    "C4 E4 G4 C3" "B3 D4 G4 G2" "C4 E4 A4 A2" "C4 F4 A4 F2"
    "C4 E4 G4 C3" "B3 D4 G4 G2" "C4 F4 A4 F2" "B3 D4 G4 G2"
    "C4 E4 A4 A2" "C4 F4 A4 F2" "D4 F4 A4 D3" "B3 D4 G4 G2"
)

parts=()
i=0
for entry in "${melody[@]}"; do
    read -r note beats <<<"$entry"
    len=$(awk -v b="$beats" -v t="$beat" 'BEGIN { printf "%.4f", b * t }')
    f="$work/m$(printf %03d $i).wav"
    if [ "$note" = "-" ]; then
        rest "$f" "$len"
    else
        tone "$f" synth "$len" pluck "$note" sine mix "$note" \
            fade q 0.004 "$len" 0.12 gain -9
    fi
    parts+=("$f")
    i=$((i + 1))
done
join "$work/melody.wav" "${parts[@]}"

pads=()
bass=()
hats=()
i=0
for entry in "${chords[@]}"; do
    read -r a b c root <<<"$entry"
    f="$work/c$(printf %02d $i).wav"
    tone "$f" synth 2 triangle "$a" triangle mix "$b" triangle mix "$c" \
        fade q 0.08 2 0.4 gain -21
    pads+=("$f")
    for half in 0 1; do
        g="$work/b$(printf %02d $i)$half.wav"
        tone "$g" synth 1 sine "$root" fade q 0.01 1 0.5 gain -10
        bass+=("$g")
    done
    for k in 0 1 2 3; do
        h="$work/h$(printf %02d $i)$k.wav"
        tone "$h" synth 0.5 whitenoise fade q 0.002 0.5 0.46 highpass 7000 gain -30
        hats+=("$h")
    done
    i=$((i + 1))
done
join "$work/pads.wav" "${pads[@]}"
join "$work/bass.wav" "${bass[@]}"
join "$work/hats.wav" "${hats[@]}"
"${SOX[@]}" -m "$work/melody.wav" "$work/pads.wav" "$work/bass.wav" "$work/hats.wav" \
    "$work/bgm.wav"
encode_music "$work/bgm.wav" "$out/bgm.ogg"

# ---- Effects.
# attack: a short bonk, a falling thump with a slap of noise.
tone "$work/a1.wav" synth 0.2 sine 620-120 fade q 0 0.2 0.14 gain -3
tone "$work/a2.wav" synth 0.2 whitenoise fade q 0 0.2 0.17 lowpass 2500 gain -8
"${SOX[@]}" -m "$work/a1.wav" "$work/a2.wav" "$work/attack.wav" gain -n -1
encode "$work/attack.wav" "$out/attack.ogg"

# broken: a soft poof of smoke with a low wobble underneath.
tone "$work/p1.wav" synth 0.55 pinknoise fade q 0.02 0.55 0.45 lowpass 1200 gain -4
tone "$work/p2.wav" synth 0.55 sine 320-90 tremolo 18 60 fade q 0.01 0.55 0.4 gain -8
"${SOX[@]}" -m "$work/p1.wav" "$work/p2.wav" "$work/broken.wav" gain -n -1
encode "$work/broken.wav" "$out/broken.ogg"

# button: a quick bright pop.
tone "$work/button.wav" synth 0.09 sine 880-1400 fade q 0.002 0.09 0.07 gain -n -2
encode "$work/button.wav" "$out/button.ogg"

# camera: the two clicks of a shutter.
tone "$work/k1.wav" synth 0.04 whitenoise bandpass 3200 800 fade q 0 0.04 0.035 gain -2
rest "$work/k2.wav" 0.08
tone "$work/k3.wav" synth 0.07 whitenoise bandpass 2200 700 fade q 0 0.07 0.06 gain -2
join "$work/camera.wav" "$work/k1.wav" "$work/k2.wav" "$work/k3.wav"
encode "$work/camera.wav" "$out/camera.ogg"

# child: a happy rising arpeggio for a monster joining the collection.
parts=()
i=0
for entry in "C5 0.09" "E5 0.09" "G5 0.09" "C6 0.36"; do
    read -r note len <<<"$entry"
    f="$work/ch$i.wav"
    tone "$f" synth "$len" pluck "$note" fade q 0.003 "$len" 0.06 gain -4
    parts+=("$f")
    i=$((i + 1))
done
join "$work/child.wav" "${parts[@]}"
encode "$work/child.wav" "$out/child.ogg"

# coin: the classic two-note chime.
tone "$work/co1.wav" synth 0.07 square B5 gain -14
tone "$work/co2.wav" synth 0.38 square E6 fade q 0 0.38 0.34 gain -14
join "$work/coin.wav" "$work/co1.wav" "$work/co2.wav"
encode "$work/coin.wav" "$out/coin.ogg"

# develop: a little fanfare ending on a full chord, for a new perfume.
parts=()
i=0
for entry in "G4 0.12" "C5 0.12" "E5 0.12" "G5 0.16"; do
    read -r note len <<<"$entry"
    f="$work/d$i.wav"
    tone "$f" synth "$len" triangle "$note" fade q 0.004 "$len" 0.03 gain -6
    parts+=("$f")
    i=$((i + 1))
done
tone "$work/dc.wav" synth 0.9 triangle C5 triangle mix E5 triangle mix G5 triangle mix C6 \
    fade q 0.01 0.9 0.6 gain -6
parts+=("$work/dc.wav")
join "$work/develop.wav" "${parts[@]}"
encode "$work/develop.wav" "$out/develop.ogg"

# levelup: a quick rising sweep, then a bright major chord.
tone "$work/l1.wav" synth 0.35 sine 440-1760 fade q 0.005 0.35 0.05 gain -8
tone "$work/l2.wav" synth 0.6 square E5 square mix G#5 square mix B5 \
    fade q 0.005 0.6 0.45 gain -16
join "$work/levelup.wav" "$work/l1.wav" "$work/l2.wav"
encode "$work/levelup.wav" "$out/levelup.ogg"
