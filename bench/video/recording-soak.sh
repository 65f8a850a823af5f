#!/usr/bin/env bash
# Recording soak: ROUNDS recordings of RECORD_SECONDS each on dravik's live
# pipeline (test camera, test microphone), then ROUNDS starts and stops of the
# RTSP branch; samples the resident memory after every round and judges each
# by its least-squares slope (bench-common.sh) over the rounds after a
# warm-up: the first recordings take a one-off step (the allocator's arenas
# and the GL stage's caches; turned, up to 15 MB at a round between 5 and
# 25, flat after), which is no leak, so the warm-up passes it. Goal: within
# GOAL_MB_PER_ROUND (default 0.05 MB, 5 MB per 100 rounds) over at least
# MIN_ROUNDS rounds after the warm-up (fewer is a miss: not measured); the
# growth from the first third's median to the last's is printed beside.
# Ends with status 1 on a miss. Needs a display for the GL stage (run under
# xvfb-run), or runs GL on the EGL device.
#
#   ROUNDS             recordings, and RTSP branch starts (default 60)
#   RECORD_SECONDS     length of each recording (default 3)
#   WARMUP_ROUNDS      rounds not judged (default 30, or a tenth if more)
#   MIN_ROUNDS         rounds judged at least (default 30)
#   GOAL_MB_PER_ROUND  slope allowed (default 0.05; 0.0001 shows a miss)
#   TURN=1             turns and straightens, zooms and unzooms each recording
#                      TURNS times (default 3) as the controller does, so that its
#                      pictures switch between the ways round and through the GL
#                      stage; a turn that does not take them through is a miss
#   LEAKS=1            also lists, with GStreamer's leaks tracer, what outlived it
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
harness=$build/bench/vald_recording_soak
[ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/mnt/sdcard/DCIM/100VALDC" "$work/xdg"
chmod 700 "$work/xdg"
export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
export VALD_UI_VIDEO_PORT=$(free_port) VALD_RECORDER_VIDEO_PORT=$(free_port) VALD_STREAM_VIDEO_PORT=$(free_port)
export VALD_RTSP_UDP_PORT=$(free_port)
export VALD_CAMERA_SOURCE='videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc'
export VALD_AUDIO_SOURCE='audiotestsrc is-live=true'
export XDG_RUNTIME_DIR=$work/xdg
[ -n "${DISPLAY:-}" ] || export GST_GL_WINDOW=egl-device
if [ "${LEAKS:-0}" = 1 ]; then
    export GST_TRACERS=leaks GST_DEBUG=GST_TRACER:7
fi

turns=0 turned=
if [ "${TURN:-0}" = 1 ]; then
    turns=${TURNS:-3}
    turned=", each turned and zoomed $turns times"
fi
ROUNDS=${ROUNDS:-60}
export WARMUP_ROUNDS=${WARMUP_ROUNDS:-30} MIN_ROUNDS=${MIN_ROUNDS:-30}
goal=${GOAL_MB_PER_ROUND:-0.05}

echo "== dravik's pipeline: $ROUNDS recordings of ${RECORD_SECONDS:-3} s$turned"
# A round that failed is a miss; the rounds made before it are judged all the same.
made=1
"$harness" "$ROUNDS" "${RECORD_SECONDS:-3}" /mnt/sdcard/DCIM/100VALDC "$turns" 2>"$work/stderr.log" >"$work/rss" || made=0
awk '$1 == "recording" { print $2, $3 }' "$work/rss" >"$work/recording.rss"
awk '$1 == "rtsp" { print $2, $3 }' "$work/rss" >"$work/rtsp.rss"
awk '($1 == "recording" || $1 == "rtsp") && ($2 == 1 || $2 % 10 == 0)' "$work/rss"
slope "RSS over $ROUNDS recordings$turned" "$work/recording.rss" "$goal"
slope "RSS over $ROUNDS RTSP branch starts and stops" "$work/rtsp.rss" "$goal"
if [ "$made" = 0 ]; then
    grep -v -E '^(recording|rtsp) [0-9]+ [0-9.]+$' "$work/rss" || true
    tail -20 "$work/stderr.log"
    judge "rounds made" "$(wc -l <"$work/recording.rss") recordings, $(wc -l <"$work/rtsp.rss") RTSP branch starts" \
        "all $ROUNDS of each" - "<=" 0
fi
if [ "${LEAKS:-0}" = 1 ]; then
    echo "== objects alive at the end"
    grep -E 'object-alive|leaks' "$work/stderr.log" | head -50 || true
fi
judged
