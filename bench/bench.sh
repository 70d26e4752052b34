#!/usr/bin/env bash
# The benchmark, one command: first the drawing alone (frames of 1, 4 and 10 gauges drawn and
# merged with their alpha, nothing written), by the straightforward drawing and by the one the
# run uses; then whole conversions of charts of 1, 4 and 10 gauges to a file on the same disk:
# frames per second, MB/s, the ratio of the conversion's time to dd writing the same number of
# bytes in the same run, and peak resident memory. Both are timed until the data is on the
# disk: the conversion flushes its file before it reports success (the `sync` after it then
# finds nothing left to do), dd flushes with conv=fdatasync. Then the formats and the frame
# rate: the same 4-gauge frames as our AVI at one frame a row and at --fps 30 (a thirtieth of
# the rows, gliding), and in each encoded format: frames per second, MB written, and beside
# them the seconds ffmpeg itself takes for the same frames into the same format (see
# ffmpeg_seconds). Then the footage's clock: rows 10 a second to --fps 60, regular rows and the
# same rows at the moments of a time column. Last, the peak memory of a short and a long file
# of the same chart, which must be about the same.
#   bash bench/bench.sh [ROWS] [PART...]   (default 3000 rows; builds first; the parts are
#                                           drawing, conversions, formats, clock, memory: all unless
#                                           named)
#   CSV2AVI=path/to/csv2avi bash bench/bench.sh [ROWS] [PART...]   (another build of the
#                                           program, as is; the drawing figures are left out)
#   WINDOWS_BUILD=build-windows bash bench/bench.sh [ROWS] [PART...]   (the Windows build under
#     Wine, in the prefix $WINEPREFIX or else build/wine-prefix, which the Wine tests make)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-3000}
shift $(( $# > 0 ? 1 : 0 ))
parts=" ${*:-drawing conversions formats clock memory} "
wanted() { [[ $parts == *" $1 "* ]]; }
work=$(mktemp -d "${BENCH_DIR:-$root/build}/bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -n "${WINDOWS_BUILD:-}" ]; then
  windows=$(cd "$WINDOWS_BUILD" && pwd)
  export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix} WINEDEBUG=-all
  unset DISPLAY
  bin=(wine "$windows/csv2avi.com")
  render=()  # an older build may not have the drawing benchmark
  if [ -f "$windows/csv2avi_render_bench.exe" ]; then render=(wine "$windows/csv2avi_render_bench.exe"); fi
  place() { echo "Z:$1"; }
elif [ -n "${CSV2AVI:-}" ]; then
  bin=("$CSV2AVI")
  render=()
  place() { echo "$1"; }
else
  bash "$root/scripts/build.sh" >/dev/null
  bin=("$root/build/csv2avi")
  render=("$root/build/csv2avi_render_bench")
  place() { echo "$1"; }
fi

# A chart of `gauges` columns and `rows` data rows of moving values.
make_csv() {
  awk -v g="$1" -v n="$2" 'BEGIN {
    for (r = 1; r <= 4; r++) {
      line = ""
      for (j = 0; j < g; j++) {
        v = (r == 1) ? "gauge " j : (r == 2) ? 0 : (r == 3) ? 200 : 1
        line = line (j ? "," : "") v
      }
      print line
    }
    for (i = 0; i < n; i++) {
      line = ""
      for (j = 0; j < g; j++) line = line (j ? "," : "") sprintf("%.1f", 100 + 90 * sin(i / 17 + j))
      print line
    }
  }'
}

# Seconds and peak kilobytes of one conversion, until its file is on the disk; options of the
# conversion may follow the two paths.
measure() {
  local in=$1 out=$2
  shift 2
  /usr/bin/time -f "%e %M" -o "$work/time" sh -c 'out=$1; shift; "$@" && sync "$out"' sh "$out" \
    "${bin[@]}" "$(place "$in")" -o "$(place "$out")" --force --quiet "$@" >/dev/null
  cat "$work/time"
}

# Seconds ffmpeg itself takes to make the same video as ours in `format`: it reads the frames
# from our AVI of the same chart (uncompressed, just written, so in the page cache) and encodes
# them with the same encoder and pixel format, converting the colours with the same swscale
# flags, timed, as ours is, until its file is on the disk. Our time includes drawing the
# frames and making their colours straight, which ffmpeg leaves out (it encodes the AVI's
# colours as they are); ffmpeg's includes reading and decoding the AVI. `settings`: "ffmpeg",
# the settings of FFmpeg's own encoder as a user runs it, the reference a format must match:
# PNG at FFmpeg's default deflate level, VP9 in libvpx's good mode at crf 16 (the settings we
# had, which FFmpeg's own defaults, far slower, are not); "ours", the settings our program
# uses (src/video/ffmpeg/codec_choice.cpp): PNG at level 4, which decodes to the same frames,
# VP9 in the realtime mode at crf 12, at least as close to them. Empty for a format ffmpeg is
# not asked about.
ffmpeg_seconds() {
  local format=$1 avi=$2 settings=$3
  local yuv=(-sws_flags bicubic+accurate_rnd+full_chroma_inp -vf scale=out_color_matrix=bt709:out_range=tv
             -colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv)
  local encode
  case $format in
    prores) encode=(-c:v prores_aw -profile:v 4 -pix_fmt yuva444p10le "${yuv[@]}" -f mov) ;;
    qtrle) encode=(-c:v qtrle -pix_fmt argb -f mov) ;;
    utvideo) encode=(-c:v utvideo -pix_fmt gbrap -f avi) ;;
    png) encode=(-c:v png -pix_fmt rgba -f mov)
         if [ "$settings" = ours ]; then encode+=(-compression_level 4); fi ;;
    webm) encode=(-c:v libvpx-vp9 -pix_fmt yuva420p -crf 16 -b:v 0 -deadline good -cpu-used 8
                  -row-mt 1 "${yuv[@]}" -f webm)
          if [ "$settings" = ours ]; then encode+=(-crf 12 -deadline realtime); fi ;;
    *) return 0 ;;
  esac
  /usr/bin/time -f "%e" -o "$work/ffmpeg-time" sh -c 'out=$1; shift; "$@" && sync "$out"' sh \
    "$work/ffmpeg-out" ffmpeg -v error -y -i "$avi" "${encode[@]}" "$work/ffmpeg-out"
  rm -f "$work/ffmpeg-out"
  cat "$work/ffmpeg-time"
}

conversions() {
  echo "conversions:"
  printf "%-8s %7s %9s %9s %9s %8s %10s\n" gauges frames seconds "frames/s" "MB/s" "vs dd" "peak RSS"
  for gauges in 1 4 10; do
    make_csv "$gauges" "$rows" > "$work/in.csv"
    read -r secs peak < <(measure "$work/in.csv" "$work/out.avi")
    bytes=$(stat -c %s "$work/out.avi")
    frame=$(( 4 * (230 * gauges + 50) * 280 ))
    dd_start=$(date +%s.%N)
    dd if=/dev/zero of="$work/dd.bin" bs="$frame" count="$rows" conv=fdatasync status=none
    dd_secs=$(echo "$(date +%s.%N) - $dd_start" | bc -l)
    rm -f "$work/out.avi" "$work/dd.bin"
    awk -v g="$gauges" -v n="$rows" -v s="$secs" -v b="$bytes" -v d="$dd_secs" -v m="$peak" \
      'BEGIN { s = (s > 0) ? s : 0.01; printf "%-8d %7d %9.2f %9.1f %9.1f %7.2fx %7.1f MB\n",
               g, n, s, n / s, b / s / 1e6, s / d, m / 1024 }'
  done
}

formats() {
  echo "formats and frame rates (4 gauges, about $rows frames each; ffmpeg: the same frames"
  echo "read from our AVI, encoded by ffmpeg itself with the settings of FFmpeg's own encoder;"
  echo "at ours: with the settings our program uses, where they differ):"
  printf "%-18s %9s %9s %11s %10s %11s %9s %10s %9s\n" video seconds "frames/s" "MB written" \
    "peak RSS" "ffmpeg: s" "frames/s" "at ours: s" "frames/s"
  local formats=(avi "avi --fps 30" prores qtrle utvideo png webm "png --fps 30" "webm --fps 30")
  if [ -n "${WINDOWS_BUILD:-}" ]; then formats=(avi "avi --fps 30"); fi  # AVI only on Windows
  if ! "${bin[@]}" --help 2>/dev/null | grep -q -- --format; then formats=(); fi  # an older build
  make_csv 4 "$rows" > "$work/in.csv"
  make_csv 4 $(( (rows + 29) / 30 )) > "$work/in30.csv"
  local video format options input frames secs peak bytes ffmpeg_secs
  for video in "${formats[@]}"; do
    read -r format options <<< "$video"
    input=$work/in.csv frames=$rows
    if [ -n "$options" ]; then input=$work/in30.csv frames=$(( (rows + 29) / 30 * 30 )); fi
    # shellcheck disable=SC2086  # the options are words
    read -r secs peak < <(measure "$input" "$work/out" --format "$format" $options)
    bytes=$(stat -c %s "$work/out")
    # Our AVIs are the frames ffmpeg encodes: those of one frame a row, and those at 30.
    local frames_avi=$work/frames.avi
    if [ -n "$options" ]; then frames_avi=$work/frames30.avi; fi
    if [ "$format" = avi ]; then mv "$work/out" "$frames_avi"; else rm -f "$work/out"; fi
    ffmpeg_secs="" alike_secs=""
    if [ -f "$frames_avi" ]; then
      ffmpeg_secs=$(ffmpeg_seconds "$format" "$frames_avi" ffmpeg)
      case $format in
        png | webm) alike_secs=$(ffmpeg_seconds "$format" "$frames_avi" ours) ;;
      esac
    fi
    awk -v v="$video" -v n="$frames" -v s="$secs" -v b="$bytes" -v m="$peak" -v f="$ffmpeg_secs" \
      -v a="$alike_secs" \
      'BEGIN { s = (s > 0) ? s : 0.01; printf "%-18s %9.2f %9.1f %11.1f %7.1f MB", v, s, n / s,
               b / 1e6, m / 1024
               if (f != "") printf " %11.2f %9.1f", f, n / (f > 0 ? f : 0.01)
               if (a != "") printf " %10.2f %9.1f", a, n / (a > 0 ? a : 0.01)
               printf "\n" }'
  done
  rm -f "$work/frames.avi" "$work/frames30.avi"
}

# The chart of make_csv with a first column of each row's moment, 10 rows a second from
# 2024-05-01T10:00:00+09:00, as a logger writes it.
make_timed_csv() {
  make_csv "$1" "$2" | awk 'NR == 1 { print "time," $0; next }
    NR <= 4 { print "," $0; next }
    { t = (NR - 5) / 10; s = int(t); printf "2024-05-01T%02d:%02d:%02d.%d+09:00,%s\n",
      10 + int(s / 3600), int(s / 60) % 60, s % 60, (NR - 5) % 10, $0 }'
}

clock() {
  local frames=$rows rowsNeeded=$(( (rows + 5) / 6 ))
  echo "the footage's clock (4 gauges, rows 10 a second to --fps 60, $(( rowsNeeded * 6 )) frames):"
  printf "%-34s %9s %9s\n" rows seconds "frames/s"
  make_csv 4 "$rowsNeeded" > "$work/regular.csv"
  make_timed_csv 4 "$rowsNeeded" > "$work/timed.csv"
  frames=$(( rowsNeeded * 6 ))
  local name input options secs peak
  for name in "regular (--row-seconds 0.1)" "at their times (time column)"; do
    if [[ $name == regular* ]]; then input=$work/regular.csv options="--row-seconds 0.1"
    else input=$work/timed.csv options=""; fi
    # shellcheck disable=SC2086  # the options are words
    read -r secs peak < <(measure "$input" "$work/out.avi" --fps 60 $options)
    rm -f "$work/out.avi"
    awk -v v="$name" -v n="$frames" -v s="$secs" 'BEGIN { s = (s > 0) ? s : 0.01
      printf "%-34s %9.2f %9.1f\n", v, s, n / s }'
  done
}

memory() {
  echo "peak RSS against length (1 gauge):"
  for n in 200 20000; do
    make_csv 1 "$n" > "$work/in.csv"
    read -r secs peak < <(measure "$work/in.csv" "$work/out.avi")
    rm -f "$work/out.avi"
    awk -v n="$n" -v m="$peak" -v s="$secs" 'BEGIN { printf "  %6d rows: %7.1f MB in %.2f s\n", n, m / 1024, s }'
  done
}

if [ ${#render[@]} -gt 0 ] && wanted drawing; then
  echo "drawing alone ($rows frames each):"
  "${render[@]}" "$rows" | tr -d '\r'
  echo
fi
for part in conversions formats clock memory; do
  if wanted "$part"; then
    "$part"
    echo
  fi
done
