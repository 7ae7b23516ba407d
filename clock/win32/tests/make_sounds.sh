#!/usr/bin/env bash
# Makes the sound files of the player's tests with sox, each with sox's own
# 16-bit decoding of it beside it (NAME.s16, no dither) as the independent
# expectation, and points ALSA's default device at a file (OUT/device.raw)
# through OUT/alsa/asoundrc, for XDG_CONFIG_HOME=OUT.
set -euo pipefail
out=$1
command -v sox >/dev/null || { echo "sox is needed to make the test sounds" >&2; exit 1; }
mkdir -p "$out/alsa"
rm -f "$out"/*.wav "$out"/*.s16 "$out/device.raw"

# make NAME RATE CHANNELS SECONDS ENCODING...: a tone sweep with a little noise.
make() {
    local name=$1 rate=$2 channels=$3 seconds=$4; shift 4
    sox -R -n -r "$rate" -c "$channels" "$@" "$out/$name.wav" synth "$seconds" sine 300-1200 synth "$seconds" pinknoise mix vol 0.4
    sox -R -D "$out/$name.wav" -e signed-integer -b 16 -t raw "$out/$name.s16"
}
make pcm8 8000 1 0.5 -e unsigned-integer -b 8
make pcm16 22050 2 0.5 -e signed-integer -b 16
make pcm24 48000 2 0.5 -t wavpcm -e signed-integer -b 24
make pcm24-ext 44100 2 0.5 -e signed-integer -b 24
make pcm32-ext 96000 2 0.5 -e signed-integer -b 32
make pcm16-8ch 192000 8 0.25 -e signed-integer -b 16
make float32 44100 2 0.5 -e floating-point -b 32
make float64 32000 1 0.5 -e floating-point -b 64
make float32-6ch 48000 6 0.5 -e floating-point -b 32
make ulaw 8000 1 0.5 -e u-law
make alaw 8000 2 0.5 -e a-law
make ms-adpcm 22050 2 0.5 -e ms-adpcm
make ima-adpcm 11025 1 0.5 -e ima-adpcm
# Ten minutes of CD sound, some 100 MB.
sox -R -n -r 44100 -c 2 -e signed-integer -b 16 "$out/song.wav" synth 600 sine 220-880 vol 0.3

cat >"$out/alsa/asoundrc" <<CONF
pcm.!default { type file; slave.pcm "null"; format "raw"; file "|/bin/sh -c 'cat >> $out/device.raw'" }
CONF
