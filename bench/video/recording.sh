#!/usr/bin/env bash
# Recording benchmark: time from gstRequest(0) to gstStatus(6) and from
# gstRequest(1) to the finished file, the frames in the file, the longest gap
# between two consecutive frames' timestamps (pictures lost: the start's
# first second used to lose most) and the recording's CPU time per frame
# inside dravik (beyond the live picture),
# each round beside the same camera-module line run bare by gst-launch-1.0
# on the same stream for as long. The bare line uses gltransformation where
# the unit has glupisup (our stand-in of glupisup is registered inside
# dravik only). Judged by the medians: frames at least 0.95 of the bare
# line's (0.9 with LOAD=1), CPU per frame within 1.1 of it, the longest gap
# within one frame interval (15 fps) of the bare line's, request to recording
# under 0.5 s. Run under a display (Xvfb).
#
#   ROUNDS          recordings timed (default 3)
#   RECORD_SECONDS  length of each recording (default 5)
#   LOAD            1: a busy loop on every processor this script may use
#                   (taskset) but the first
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
harness=$build/bench/vald_recording_bench
ROUNDS=${ROUNDS:-3}
SECONDS_EACH=${RECORD_SECONDS:-5}
LOAD=${LOAD:-0}
[ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/run" "$work/mnt/sdcard/DCIM/100VALDC" "$work/xdg"
chmod 700 "$work/xdg"
start_system_bus
export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
export VALD_UI_VIDEO_PORT=$(free_port) VALD_RECORDER_VIDEO_PORT=$(free_port) VALD_STREAM_VIDEO_PORT=$(free_port)
export VALD_CAMERA_SOURCE='videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc'
export VALD_AUDIO_SOURCE='audiotestsrc is-live=true'
export XDG_RUNTIME_DIR=$work/xdg

frames_goal=0.95
if [ "$LOAD" = 1 ]; then
    frames_goal=0.9
    # The processors this script was given, not the machine's first ones.
    cpus=$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[1:])')
    for cpu in $cpus; do
        taskset -c "$cpu" yes >/dev/null &
        pids+=("$!")
    done
    echo "== busy loops on processors" $cpus
fi

echo "== dravik (requests over the system bus) and the bare line, ${SECONDS_EACH} s recordings in turn"
"$harness" record "$ROUNDS" "$SECONDS_EACH" /mnt/sdcard/DCIM/100VALDC 2>"$work/harness.log" | tee "$work/rounds" \
    || { echo "the harness failed:"; tail -20 "$work/harness.log"; }
[ ! -s "$work/bare.avi.log" ] || { echo "the bare line said:"; tail -5 "$work/bare.avi.log"; }
awk -v goal="$frames_goal" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^[0-9]/ { n++; start[n] = $2; frames[n] = $7; cpu[n] = $10; gap[n] = $13; bareGap[n] = $14 }
    END {
        if (!n) { print "no rounds"; exit 1 }
        s = median(start, n); f = median(frames, n); c = median(cpu, n); g = median(gap, n); b = median(bareGap, n)
        interval = 1000 / 15
        printf "medians: request to recording %d ms (goal < 500): %s\n", s, (s < 500) ? "met" : "missed"
        printf "         frames %.2fx the bare line (goal >= %s): %s\n", f, goal, (f >= goal) ? "met" : "missed"
        printf "         CPU per frame %.2fx the bare line (goal <= 1.1): %s\n", c, (c <= 1.1) ? "met" : "missed"
        printf "         longest gap between frames %d ms, the bare line %d ms (goal: within %d ms of it): %s\n", g, b,
               interval, (g <= b + interval) ? "met" : "missed"
    }' "$work/rounds"
