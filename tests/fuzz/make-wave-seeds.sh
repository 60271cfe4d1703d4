#!/usr/bin/env bash
# Writes the handmade WAV seeds of the fuzz corpus into corpus/wave/. Run by hand when they change;
# the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")/corpus"
mkdir -p wave

u16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16 & 65535)); }
# A "fmt " chunk: tag, channels, rate, bits; "ext" adds the 18-byte form's empty extra size.
fmt() {
  printf 'fmt '; u32 $([ "${5:-}" = ext ] && echo 18 || echo 16)
  u16 "$1"; u16 "$2"; u32 "$3"; u32 $(($3 * $2 * $4 / 8)); u16 $(($2 * $4 / 8)); u16 "$4"
  [ "${5:-}" != ext ] || u16 0
}
chunk() { printf '%s' "$1"; u32 ${#2}; printf '%s' "$2"; [ $((${#2} % 2)) -eq 0 ] || printf '\0'; }
# The RIFF header around the chunks read from standard input.
riff() {
  local body
  body=$(mktemp)
  cat > "$body"
  printf 'RIFF'; u32 $((4 + $(wc -c < "$body"))); printf 'WAVE'; cat "$body"
  rm -f "$body"
}

{ fmt 1 1 22050 16; chunk data 'ABCDEFGH'; } | riff > wave/pcm16-mono.wav
{ fmt 1 2 11025 8 ext; chunk LIST 'INFOINAM'; chunk data 'abcdefg'; } | riff > wave/pcm8-stereo-list-odd.wav
{ chunk data '12345678'; fmt 1 1 22050 16; } | riff > wave/data-before-fmt.wav
{ fmt 3 1 44100 32; chunk data 'floatsmp'; } | riff > wave/float-format.wav
{ fmt 1 1 22050 16; printf 'data'; u32 4096; printf 'short'; } | riff > wave/data-past-end.wav
# The head of one of our own sounds: a real header whose samples are cut off.
head -c 256 ../../../resources/stop.wav > wave/stop-head.wav
