#!/usr/bin/env bash
# Recording benchmark: time from gstRequest(0) to gstStatus(6) and from
# gstRequest(1) to the finished file, and the recording's CPU time per frame
# inside dravik (beyond the live picture), against the same camera-module
# line run bare by gst-launch-1.0 on the same stream in the same run. The
# bare line uses gltransformation where the unit has glupisup (our stand-in
# of glupisup is registered inside dravik only). Run under a display (Xvfb).
#
#   ROUNDS   recordings timed (default 3)
#   RECORD_SECONDS  length of each recording (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
harness=$build/bench/vald_recording_bench
ROUNDS=${ROUNDS:-3}
SECONDS_EACH=${RECORD_SECONDS:-5}
[ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/run" "$work/mnt/sdcard/DCIM/100VALDC" "$work/xdg"
chmod 700 "$work/xdg"
start_system_bus
rec=$(free_port)
export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
export VALD_UI_VIDEO_PORT=$(free_port) VALD_RECORDER_VIDEO_PORT=$rec VALD_STREAM_VIDEO_PORT=$(free_port)
export VALD_CAMERA_SOURCE='videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc'
export VALD_AUDIO_SOURCE='audiotestsrc is-live=true'
export XDG_RUNTIME_DIR=$work/xdg

echo "== dravik: requests over the system bus, ${SECONDS_EACH} s recordings"
"$harness" record "$ROUNDS" "$SECONDS_EACH" /mnt/sdcard/DCIM/100VALDC 2>/dev/null

echo "== gst-launch-1.0: the same line, bare, on dravik's stream"
"$harness" live >/dev/null 2>&1 &
pids+=("$!")
sleep 2
line=(udpsrc address=127.0.0.1 "port=$rec" do-timestamp=true buffer-size=5242880 ! application/x-rtp,payload=26
    ! rtpjitterbuffer latency=50 ! rtpjpegdepay ! jpegdec ! video/x-raw,format=I420 ! queue leaky=2 ! glupload
    ! glcolorconvert ! gltransformation ! glcolorconvert ! gldownload ! video/x-raw,format=I420
    ! clockoverlay "time-format=%d/%m/%y %H:%M" shaded-background=true "font-desc=Vera, 12" valignment=2 halignment=0
    ypad=50 xpad=125 ! textoverlay ! queue leaky=2 ! jpegenc ! matroskamux name=videomux
    ! filesink "location=$work/bare.avi"
    audiotestsrc is-live=true ! audio/x-raw,rate=44100 ! queue ! audioconvert ! audioresample ! vorbisenc ! queue
    ! videomux.)
echo "round frames cpu_ms_per_frame"
for round in $(seq "$ROUNDS"); do
    rm -f "$work/bare.avi"
    gst-launch-1.0 -q -e "${line[@]}" >/dev/null 2>&1 &
    pid=$!
    sleep "$SECONDS_EACH"
    kill -INT "$pid"
    c=$(cpu_ticks "$pid")
    wait "$pid" || true
    frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$work/bare.avi")
    awk -v r="$round" -v f="$frames" -v c="$c" -v hz="$clk_tck" 'BEGIN { printf "%d %d %.2f\n", r, f, (f ? 1000 * c / hz / f : 0) }'
done
