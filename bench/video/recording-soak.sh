#!/usr/bin/env bash
# Recording soak: ROUNDS recordings of RECORD_SECONDS each on dravik's live
# pipeline (test camera, test microphone), then ROUNDS starts and stops of the
# RTSP branch; samples the resident memory after every round and judges the
# growth of each by its trend (bench-common.sh: after a warm-up, the median
# of the last third of the rounds against that of the first). Goal: within
# GOAL_MB (default 3 MB); ends with status 1 on a miss. Needs a display for the GL stage (run under xvfb-run), or
# runs GL on the EGL device.
#
#   ROUNDS          recordings (default 50)
#   RECORD_SECONDS  length of each (default 3)
#   TURN=1          turns and straightens, zooms and unzooms each recording
#                   TURNS times (default 3) as the controller does, so that its
#                   pictures switch between the ways round and through the GL
#                   stage; a turn that does not take them through is a miss
#   GOAL_MB         growth allowed (default 3)
#   LEAKS=1         also lists, with GStreamer's leaks tracer, what outlived it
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
goal=${GOAL_MB:-3}

echo "== dravik's pipeline: ${ROUNDS:-50} recordings of ${RECORD_SECONDS:-3} s$turned"
"$harness" "${ROUNDS:-50}" "${RECORD_SECONDS:-3}" /mnt/sdcard/DCIM/100VALDC "$turns" 2>"$work/stderr.log" >"$work/rss" || {
    cat "$work/rss"; tail -20 "$work/stderr.log"; exit 1; }
awk '$1 == "recording" { print $2, $3 }' "$work/rss" >"$work/recording.rss"
awk '$1 == "rtsp" { print $2, $3 }' "$work/rss" >"$work/rtsp.rss"
awk '($1 == "recording" || $1 == "rtsp") && ($2 == 1 || $2 % 10 == 0)' "$work/rss"
trend "RSS over ${ROUNDS:-50} recordings$turned" "$work/recording.rss" "$goal"
trend "RSS over ${ROUNDS:-50} RTSP branch starts and stops" "$work/rtsp.rss" "$goal"
if [ "${LEAKS:-0}" = 1 ]; then
    echo "== objects alive at the end"
    grep -E 'object-alive|leaks' "$work/stderr.log" | head -50 || true
fi
judged
