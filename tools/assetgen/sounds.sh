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
# Mixes wav files into the first argument, each at its own level (a plain
# `sox -m` would scale every input by 1/n); shorter inputs end in silence.
mixdown() {
    local file=$1
    shift
    local args=()
    for f in "$@"; do args+=(-v 1 "$f"); done
    "${SOX[@]}" -m "${args[@]}" "$file"
}
# The effects' peak in dB before encoding. Several effects play at once
# (a knock, a puff and a coin in one tap of a slide across the field), so
# each leaves about 9 dB of headroom: four of them at their peaks together
# stay near full scale, and the game's mixer limits what is left over. The
# encoder rings past sharp edges (the coin's square wave most) by up to 1 dB.
effect_peak=-12
# Encodes an effect as Ogg Vorbis at a modest quality (small files), its peak
# brought to effect_peak so that all effects play about equally loud.
encode() {
    "${SOX[@]}" "$1" -C 3 "$2" gain -n "$effect_peak"
}
# The music's level in dB RMS: quiet under the effects (about 10 to 20 dB
# under their RMS), moved down with them so the balance stays.
music_rms=-29
# Encodes the music with its RMS level brought to music_rms.
encode_music() {
    local rms
    rms=$("${SOX[@]}" "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
    "${SOX[@]}" "$1" -C 3 "$2" gain "$(awk -v r="$rms" -v t="$music_rms" 'BEGIN { printf "%.2f", t - r }')"
}
# Folds what rings on past the loop's end back onto its start: the loop is
# then exactly LEN seconds, and where it starts again the notes of its last
# bar are still sounding into the first, as they would between any two bars.
wrap_loop() {
    local in=$1 out=$2 len=$3
    "${SOX[@]}" "$in" "$work/body.wav" trim 0 "$len"
    "${SOX[@]}" "$in" "$work/tail.wav" trim "$len"
    mixdown "$out" "$work/body.wav" "$work/tail.wav"
}

# ---- Music: 12 bars at 120 beats a minute (2 s a bar), chords
# C G Am F | C G F G | Am F Dm G; the last bar leads back into the first.
# Every note sounds through its whole slot and rings on past it while the next
# one starts, so the level never drops between two notes, two bars, or the
# end and the start of the loop (what rings past the end is folded onto the
# start). Each note is placed at its start time and all are mixed.
beat=0.5
bar=2
bars=12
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
# How long each voice rings on past its slot, fading out.
melody_ring=0.25
pad_ring=0.4
bass_ring=0.3
# Writes a note that starts START seconds into the loop: LEN seconds of its
# slot at full level, then RING seconds fading out, after ATTACK seconds
# fading in. The remaining arguments are the synth's voices and the gain.
note() {
    local file=$1 start=$2 len=$3 ring=$4 attack=$5
    shift 5
    local total
    total=$(awk -v l="$len" -v r="$ring" 'BEGIN { printf "%.4f", l + r }')
    tone "$file" synth "$total" "$@" fade q "$attack" "$total" "$ring" pad "$start"
}
# The sum of two times, as sox reads them.
later() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a + b }'
}

notes=()
i=0
start=0
for entry in "${melody[@]}"; do
    read -r note beats <<<"$entry"
    len=$(awk -v b="$beats" -v t="$beat" 'BEGIN { printf "%.4f", b * t }')
    if [ "$note" != "-" ]; then
        f="$work/m$(printf %03d $i).wav"
        note "$f" "$start" "$len" "$melody_ring" 0.004 pluck "$note" sine mix "$note" gain -9
        notes+=("$f")
    fi
    start=$(later "$start" "$len")
    i=$((i + 1))
done

hats=()
i=0
for entry in "${chords[@]}"; do
    read -r a b c root <<<"$entry"
    start=$((i * bar))
    f="$work/c$(printf %02d $i).wav"
    note "$f" "$start" "$bar" "$pad_ring" 0.08 triangle "$a" triangle mix "$b" triangle mix "$c" gain -21
    notes+=("$f")
    for half in 0 1; do
        g="$work/b$(printf %02d $i)$half.wav"
        note "$g" "$((start + half))" 1 "$bass_ring" 0.01 sine "$root" gain -10
        notes+=("$g")
    done
    # The hi-hats are short ticks that die away inside their half beat.
    for k in 0 1 2 3; do
        h="$work/h$(printf %02d $i)$k.wav"
        tone "$h" synth 0.5 whitenoise fade q 0.002 0.5 0.46 highpass 7000 gain -30
        hats+=("$h")
    done
    i=$((i + 1))
done
join "$work/hats.wav" "${hats[@]}"
mixdown "$work/notes.wav" "${notes[@]}" "$work/hats.wav"
wrap_loop "$work/notes.wav" "$work/bgm.wav" "$((bars * bar))"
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
