#!/usr/bin/env bash
# Recording benchmark: time from gstRequest(0) to gstStatus(6) (the recording
# pipeline playing) and from gstRequest(1) to the finished file, the frames in
# the file, the longest gap between two consecutive frames' timestamps
# (pictures lost) and the recording's CPU time per frame inside dravik (its
# own threads beyond the live picture; its poller processes are not counted),
# each round beside the floor: the same line, written back from dravik's
# running recording pipeline (the same elements, queues, jitter buffer,
# overlays and GL stage, glupisup included), run bare in a process of its own
# on the same stream for as long, timed over the same spans (building the line
# to its pipeline playing; its end of stream to the file closed) with its own
# CPU time alone. Judged by the medians: frames at least 0.95 of the bare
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
grep -m 1 '^the bare line:' "$work/harness.log" || true
# The medians of the rounds: start bare_start stop bare_stop frames_ratio cpu bare_cpu cpu_ratio gap bare_gap.
read -r start bare_start stop bare_stop frames cpu bare_cpu cpu_ratio gap bare_gap < <(awk '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^[0-9]/ { n++; for (c = 2; c <= 15; c++) v[c, n] = $c }
    END {
        if (!n) { print "- - - - - - - - - -"; exit }
        split("2 3 4 5 8 9 10 11 14 15", cols, " ")
        for (k = 1; k <= 10; k++) { for (i = 1; i <= n; i++) a[i] = v[cols[k], i]; printf "%s ", median(a, n) }
        print ""
    }' "$work/rounds")
echo "medians of $ROUNDS rounds, dravik against the bare line:"
judge "request to recording" "$start ms (bare line, built to playing: $bare_start ms)" "under 500 ms" "$start" "<" 500
echo "stop request to finished file: $stop ms (bare line, end of stream to closed file: $bare_stop ms), shown only"
judge "frames" "${frames}x the bare line's" ">= ${frames_goal}x" "$frames" ">=" "$frames_goal"
judge "CPU per frame" "$cpu ms, ${cpu_ratio}x the bare line's $bare_cpu ms" "<= 1.1x" "$cpu_ratio" "<=" 1.1
interval=$((1000 / 15))
judge "longest gap between frames" "$gap ms, the bare line $bare_gap ms" "within $interval ms of the bare line's" \
    "$(awk -v g="$gap" -v b="$bare_gap" 'BEGIN { if (g == "-" || b == "-") print "-"; else print g - b }')" "<=" "$interval"
judged
