#!/usr/bin/env bash
# Makes the end-of-page sound, data/mp3/complete.mp3: a soft rising
# three-note bell chime (C6, E6, G6) of about 1.6 seconds. Needs sox and lame.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
note() { # name frequency delay
  sox -n -r 44100 -c 1 -b 16 "$work/$1.wav" synth 1.2 sine "$2" sine "$(awk "BEGIN{print $2*2.01}")" \
      remix 1v0.8,2v0.2 fade q 0.004 1.2 1.1 gain -9 pad "$3" 0
}
note c 1046.50 0
note e 1318.51 0.16
note g 1567.98 0.32
sox -m "$work/c.wav" "$work/e.wav" "$work/g.wav" "$work/chime.wav" gain -n -3 reverb 25 50 60 fade q 0 1.6 0.4
sox "$work/chime.wav" -c 1 "$work/mono.wav" remix -
lame --quiet -m m -b 64 "$work/mono.wav" data/mp3/complete.mp3
