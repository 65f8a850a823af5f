#!/usr/bin/env bash
# Recording benchmark of the line, in a harness (bench/video/recording.sh
# judges the running unit): time from gstRequest(0) to gstStatus(6) (the
# recording pipeline playing) and from gstRequest(1) to the finished file, the frames in
# the file, the longest gap between two consecutive frames' timestamps
# (pictures lost) and the recording's CPU time per frame inside dravik (its
# own threads beyond the live picture; its poller processes are not counted),
# each round beside two floors that record the same stream for as long, one
# after the other (recording.cpp):
# - the user's line: gst-launch-1.0 decoding, overlaying a clock and encoding
#   again, CPU time from its pipeline playing to its end;
# - the bare line: dravik's own line written back from its running pipeline
#   (the same elements, queues, jitter buffer, overlays and GL stage, the
#   stage built and set playing even while the pictures go round it, as in
#   dravik, and the pictures taking the same way), in one process for all
#   rounds, warm as dravik is, over the same spans. dravik's figure is its
#   process's CPU time over the span less its live picture's, measured before
#   the first recording; the harness in its process waits without spinning.
# Every ratio judged is the median of the rounds' own ratios (dravik against
# the floor of the same round), printed with each round's; the medians of the
# milliseconds beside are shown only. Goals: against the user's line frames
# at least 0.9x and CPU per frame at most 1.5x; against the bare line frames
# at least 0.95x (0.9 with LOAD=1), CPU per frame at most 1.1x, the longest
# gap within one frame interval (15 fps) of the bare line's; request to
# recording under 0.5 s (median and slowest round printed, the median judged)
# and within the bare line's time from building to playing (the median of the
# rounds' own ratios at most 1.0x: a recording asked for over the bus has no
# more to start than the line it runs). Each round records the picture
# straight, turned (90 degrees, as the tilt sensor turns it) and zoomed (2x),
# the order turned by one each round, each beside the bare line of its own
# way; the goals above judge the straight recordings, and a turned or zoomed
# recording's request to recording is held within one frame interval (15 fps)
# of the straight one of the same round (the median of the rounds' own
# differences), so that a turn costs the user no picture at the start.
# Exits 1 when a goal is missed. Run under a display (Xvfb).
#
#   ROUNDS          recordings timed (default 9: each start waits for the
#                   camera's next picture, up to a frame interval in either
#                   line, so the median of fewer rounds is left to chance)
#   RECORD_SECONDS  length of each recording (default 5)
#   LOAD            1: a busy loop on every processor this script may use
#                   (taskset) but the first; N > 1: N busy loops spread over
#                   those processors (LOAD=8 on 2 processors: 4 on each)
#   WAYS            the ways each round records (default "straight turned
#                   zoomed"; the straight one is judged against the others)
#   ZOOM, ANGLE     every recording turned or zoomed so, in place of the ways
#                   (the goals hold for zoom 1 and angle 0: ANGLE=90 shows a
#                   miss)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
harness=$build/bench/vald_recording_bench
ROUNDS=${ROUNDS:-9}
SECONDS_EACH=${RECORD_SECONDS:-5}
LOAD=${LOAD:-0}
[ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

sim_unit
mkdir -p "$work/mnt/sdcard/DCIM/100VALDC" "$work/xdg"
chmod 700 "$work/xdg"
export VALD_CAMERA_SOURCE=$test_camera VALD_AUDIO_SOURCE=$test_microphone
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
elif [ "$LOAD" -gt 1 ]; then
    frames_goal=0.9
    busy_loops "$LOAD"
    echo "== $LOAD busy loops over processors $(first_cpus 1024)"
fi

echo "== dravik (requests over the system bus) and the bare line, ${SECONDS_EACH} s recordings in turn"
"$harness" record "$ROUNDS" "$SECONDS_EACH" /mnt/sdcard/DCIM/100VALDC 2>"$work/harness.log" | tee "$work/rounds" \
    || { echo "the harness failed:"; tail -20 "$work/harness.log"; }
[ ! -s "$work/bare.avi.log" ] || { echo "the bare line said:"; tail -5 "$work/bare.avi.log"; }
grep -m 1 '^the bare line:' "$work/harness.log" || true
[ ! -s "$work/launch.avi.log" ] || { echo "the user's line said:"; tail -5 "$work/launch.avi.log"; }
# The recordings the goals against the floors judge: the straight ones, or
# every one when ZOOM or ANGLE turned them all alike.
judged_way=straight
[ -z "${ZOOM:-}${ANGLE:-}" ] || judged_way=asked
# Per column: the median of the rounds (of way WAY, default the judged one),
# "-" when a round has no figure there (a floor that failed is a goal not
# measured); "list" gives the rounds' own.
column() {
    local what=${2:-median}
    awk -v c="$1" -v what="$what" -v way="${3:-$judged_way}" '
        /^[0-9]/ && $21 == way { n++; v = c == "gapdiff" ? $14 - $15 : $c; if (c == "gapdiff" && ($14 <= 0 || $15 <= 0)) bad = 1
                   if (v + 0 <= 0 && c != "gapdiff") bad = 1; list = list (n > 1 ? " " : "") v
                   if (v + 0 > most) most = v + 0 }
        END {
            if (what == "list") { print list; exit }
            if (!n || bad) { print "-"; exit }
            print what == "max" ? most : list
        }' "$work/rounds" | if [ "$what" = median ]; then median; else cat; fi
}
start=$(column 2); start_max=$(column 2 max); bare_start=$(column 3); stop=$(column 4); bare_stop=$(column 5)
echo "medians of $ROUNDS rounds; each ratio judged is the median of the rounds' ratios (listed in brackets)"
judge "request to recording" "median $start ms, slowest $start_max ms (bare line, built to playing: $bare_start ms)" \
    "under 500 ms" "$start" "<" 500
judge "request to recording against the bare line" "$(column 20)x the bare line's built to playing [$(column 20 list)]" \
    "<= 1.0x" "$(column 20)" "<=" 1.0
echo "stop request to finished file: $stop ms (bare line, end of stream to closed file: $bare_stop ms), shown only"
echo "-- against the user's line (gst-launch-1.0: decode, clock overlay, encode)"
judge "frames" "$(column 17)x the user's line's [$(column 17 list)]" ">= 0.9x" "$(column 17)" ">=" 0.9
judge "CPU per frame" "$(column 19)x the user's line's [$(column 19 list)]; medians $(column 9) against $(column 18) ms" \
    "<= 1.5x" "$(column 19)" "<=" 1.5
echo "-- against the bare line (dravik's own line in a process of its own)"
judge "frames" "$(column 8)x the bare line's [$(column 8 list)]" ">= ${frames_goal}x" "$(column 8)" ">=" "$frames_goal"
judge "CPU per frame" "$(column 11)x the bare line's [$(column 11 list)]; medians $(column 9) against $(column 10) ms" \
    "<= 1.1x" "$(column 11)" "<=" 1.1
interval=$((1000 / 15))
# Per round: the way's request to recording less the straight one's, in ms.
start_over_straight() {
    awk -v way="$1" '/^[0-9]/ { start[$21, $1] = $2; if ($21 == way) rounds[$1] = 1 }
        END { for (r in rounds) if ((way, r) in start && ("straight", r) in start)
                  printf "%d ", start[way, r] - start["straight", r] }' "$work/rounds"
}
for way in turned zoomed; do
    grep -q " $way\$" "$work/rounds" || continue
    over=$(start_over_straight "$way")
    judge "request to recording, $way" \
        "median $(column 2 median "$way") ms against the straight $(column 2) ms, $(echo "$over" | median) ms over it [$over]; bare line $(column 3 median "$way") ms" \
        "within one frame interval, 1000/15 ms, of the straight one's" "$(echo "$over" | median)" "<=" "$(awk 'BEGIN { print 1000 / 15 }')"
done
judge "longest gap between frames" "$(column gapdiff) ms over the bare line's [$(column gapdiff list)]; medians $(column 14) against $(column 15) ms" \
    "within $interval ms of the bare line's" "$(column gapdiff)" "<=" "$interval"
judged
