#!/usr/bin/env bash
# Renders every screen of the game through the script driver, in each
# language on each device frame, and draws one index sheet per language.
#
#   screens.sh --broody EXE --sheet EXE --out DIR [--only PATTERN]
#              [--langs "en ja"] [--frames "640x960 640x1136 1080x2400"] [--jobs N]
#              [--banner UNITS]
#
# Every tools/screens/scripts/*.script is a broody script that reaches one
# screen (or a few in a row) and takes its screenshots with relative paths.
# Before it runs, this runner puts the device lines in front (frame, language,
# the desktop's footer banner height) and fills in the canvas metrics the
# taps depend on: {EXPR} is replaced by the integer value of the shell
# arithmetic EXPR over
#   W  canvas width (640)        H  canvas height (960, 1136 or 1252)
#   B  bottom blank (the band kept for the footer banner)
#   Y  (H - 960) / 2, the lift of the layouts that grow with the screen
#   F  B + 160, the top of the menu's footer
# and {scratch} by the run's scratch folder (an absolute path), where a file
# the game writes for itself (the picture its camera takes) can go.
# `@include NAME` takes in scripts/NAME.inc (a save state several scripts
# share); a line that starts with a language code and a blank (`@ja tap 170
# 527`) is taken only in that language, for taps whose place follows the
# length of a text. Two lines check that the taps reached their screens, so that a script
# whose taps no longer land fails instead of photographing the wrong screen:
#   @scene NAME           the running scene layer is NAME
#   @shown KIND PATTERN   a shown node matches (as the `find` command)
# The footer banner is as high as the desktop host's (100 units on a
# 640-wide frame) unless --banner says otherwise (--banner 0: no banner).
# The script driver's host draws no ads, so the band stays empty.
# Pictures go to DIR/LANG/WxH/NAME.png, sheets to DIR/index-LANG.png.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
broody="" sheet="" out="" only="*"
langs="en ja"
frames="640x960 640x1136 1080x2400"
jobs="$(nproc)"
banner=100
while [ $# -gt 0 ]; do
  case "$1" in
    --broody) broody="$2"; shift 2 ;;
    --sheet) sheet="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --langs) langs="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --banner) banner="$2"; shift 2 ;;
    *) echo "screens: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$broody" ] || [ -z "$sheet" ] || [ -z "$out" ]; then
  echo "usage: screens.sh --broody EXE --sheet EXE --out DIR [--only PATTERN]" \
       "[--langs LIST] [--frames LIST] [--jobs N] [--banner UNITS]" >&2
  exit 2
fi
broody="$(realpath "$broody")"
sheet="$(realpath "$sheet")"
mkdir -p "$out"
out="$(realpath "$out")"

# The canvas of a device frame, as the game chooses it at launch, and the
# bottom blank that the footer banner leaves after the letterbox bar has
# taken its share. Prints "H B FOOTER_PIXELS".
metrics() {
  awk -v fw="$1" -v fh="$2" -v banner="$banner" 'BEGIN {
    r = fh / fw
    h = r >= 1.9 ? 1252 : r >= 1.8 ? 1194 : r >= 1.7 ? 1136 : r >= 1.6 ? 1066 : 960
    footer = banner * fw / 640
    if (r > h / 640) { s = fw / 640; bar = (fh - s * h) / 2 } else { s = fh / h; bar = 0 }
    b = (footer - bar) / s
    if (b < 0) b = 0
    printf "%d %d %s\n", h, int(b + 0.5), footer
  }'
}

# The lines of one script file with the metrics filled in; @include NAME
# takes in scripts/NAME.inc, @ checks leave their expectation in the file
# named by $2.
lines_of() {
  local file="$1" expectations="$2" line expr
  # $lang (set by expand) and $scratch (by run_one) belong to the run
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line//\{scratch\}/$scratch}"
    while [[ $line =~ \{([^{}]*)\} ]]; do
      expr="${BASH_REMATCH[1]}"
      line="${line/"{$expr}"/$((expr))}"
    done
    case "$line" in
      "@include "*) lines_of "$here/scripts/${line#@include }.inc" "$expectations" ;;
      "@$lang "*) echo "${line#@"$lang" }" ;;
      @[a-z][a-z]" "*) ;;
      "@scene "*)
        echo "scene ${line#@scene }" >>"$expectations"
        echo "scene"
        ;;
      "@shown "*)
        echo "shown ${line#@shown }" >>"$expectations"
        echo "find ${line#@shown }"
        ;;
      *) echo "$line" ;;
    esac
  done <"$file"
}

# Writes the script for one run to standard output: the device lines, then
# the script's own.
expand() {
  local file="$1" lang="$2" expectations="$3"
  : >"$expectations"
  echo "frame $FW $FH"
  echo "language $lang"
  echo "host answer getFooterAdHeight $FOOTER"
  lines_of "$file" "$expectations"
}

# Compares the answers of the @ lines with what they expected.
check() {
  local expectations="$1" answers="$2" kind want got n=0
  local -a lines
  mapfile -t lines < <(grep -E '^\{"(scene|nodes)"' "$answers" || true)
  while IFS=' ' read -r kind want; do
    got="${lines[$n]:-}"
    n=$((n + 1))
    case "$kind" in
      scene)
        if [ "$got" != "{\"scene\":\"$want\"}" ]; then
          echo "expected scene $want, got ${got:-nothing}"
          return 1
        fi
        ;;
      shown)
        if [[ $got != *'"shown":true'* ]]; then
          echo "expected a shown node: $want"
          return 1
        fi
        ;;
    esac
  done <"$expectations"
}

# One script in one language on one frame; prints a line when it fails.
# The script runs in a scratch folder, so that files it has the game write
# (a screenshot the game takes itself) stay out of the pictures; only the
# PNGs it names with `screenshot` move to the output.
run_one() {
  local script="$1" lang="$2" frame="$3" name dir work scratch problem=""
  name="$(basename "$script" .script)"
  dir="$out/$lang/$frame"
  work="$(mktemp -d)"
  scratch="$work/run"
  mkdir -p "$dir" "$scratch"
  rm -f "$out/$name-$lang-$frame.failed.script"
  expand "$script" "$lang" "$work/expect" >"$work/script"
  if ! (cd "$scratch" && TZ=UTC "$broody" --script "$work/script" >"$work/stdout" 2>"$work/stderr"); then
    problem="failed: $(tail -n 3 "$work/stderr")"
  else
    problem="$(check "$work/expect" "$work/stdout")" || true
  fi
  local shot
  while read -r shot; do
    mv "$scratch/$shot" "$dir/"
  done < <(sed -n 's/^{"screenshot":"\(.*\)"}$/\1/p' "$work/stdout")
  if [ -n "$problem" ]; then
    echo "screens: $name ($lang $frame): $problem"
    cp "$work/script" "$out/$name-$lang-$frame.failed.script"
  fi
  rm -rf "$work"
  [ -z "$problem" ]
}

# A whole run starts afresh, so that no picture of a screen that has gone
# stays on the sheets.
if [ "$only" = "*" ]; then
  for lang in $langs; do rm -rf "${out:?}/$lang"; done
fi

# Each render is waited for by its own process id: `wait -n` can miss a job
# that ends while it waits for another and then answers 127, failing a run
# in which every screen rendered.
failed=0
pids=()
for frame in $frames; do
  FW="${frame%x*}"
  FH="${frame#*x}"
  read -r H B FOOTER < <(metrics "$FW" "$FH")
  W=640
  Y=$(((H - 960) / 2))
  F=$((B + 160))
  export W H B Y F
  for script in "$here"/scripts/$only.script; do
    [ -e "$script" ] || { echo "screens: no script matches $only" >&2; exit 2; }
    for lang in $langs; do
      run_one "$script" "$lang" "$frame" &
      pids+=("$!")
      if [ "${#pids[@]}" -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
      fi
    done
  done
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done

for lang in $langs; do
  "$sheet" --out "$out/index-$lang.png" --dir "$out/$lang" $frames || failed=1
done
exit "$failed"
