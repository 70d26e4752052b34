#!/usr/bin/env bash
# Lays a video over a coloured background in MLT (the engine of Kdenlive and Shotcut), as an
# editor's timeline does with one track above another, and writes one frame as PNG.
#   scripts/editor-composite.sh VIDEO OUT.png [FRAME [TRANSITION [RRGGBB]]]
# FRAME counts from 0 (default 1); TRANSITION is qtblend (default), affine, composite or
# frei0r.cairoblend; the background defaults to e6a028, an orange (230,160,40).
set -euo pipefail
video=$(realpath "$1") out=$2 frame=${3:-1} transition=${4:-qtblend} colour=${5:-e6a028}
read -r width height rate < <(ffprobe -v error -select_streams v:0 \
  -show_entries stream=width,height,r_frame_rate -of csv=p=0 "$video" | tr ',' ' ')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/project.mlt" <<XML
<mlt>
<profile width="$width" height="$height" progressive="1" sample_aspect_num="1"
  sample_aspect_den="1" display_aspect_num="$width" display_aspect_den="$height"
  frame_rate_num="${rate%/*}" frame_rate_den="${rate#*/}" colorspace="709"/>
<producer id="background"><property name="mlt_service">color</property>
  <property name="resource">0x${colour}ff</property></producer>
<producer id="gauges"><property name="mlt_service">avformat</property>
  <property name="resource">$video</property></producer>
<tractor><multitrack><track producer="background"/><track producer="gauges"/></multitrack>
<transition><property name="mlt_service">$transition</property>
  <property name="a_track">0</property><property name="b_track">1</property></transition>
</tractor>
</mlt>
XML
# MLT 7.12's Qt module needs DISPLAY set, though it draws offscreen and never opens it.
# On a busy machine melt at times hangs, or ends cleanly having written nothing: tried again.
rm -f "$out"
for attempt in 1 2 3 4 5; do
  QT_QPA_PLATFORM=offscreen DISPLAY=${DISPLAY:-:offscreen} timeout --kill-after=10 40 \
    melt -quiet "$work/project.mlt" in="$frame" out="$frame" \
    -consumer "avformat:$out" vcodec=png f=image2 update=1 real_time=0 && [ -s "$out" ] && break
done
[ -s "$out" ] || { echo "melt wrote no picture: $out" >&2; exit 1; }
echo "$out"
