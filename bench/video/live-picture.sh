#!/usr/bin/env bash
# Live picture benchmark: frames per second arriving on the user interface's
# port and CPU time per frame of dravik's process (the whole program, as the
# unit runs it), on the still picture and on the test camera source (the
# simulated camera module unplugged, then plugged), side by side with the
# stock elements doing the same job run by gst-launch-1.0. ROUNDS pairs per
# source, dravik and the gst-launch-1.0 chain one right after the other, the
# first of them in turns (a shared machine's load drifts within a pair); the
# ratios judged are the medians of the pairs' own ratios, printed with each
# pair's. dravik's live pipeline alone in a process of its own (the harness)
# is shown once per source, not judged: the difference is what the rest of
# the program adds. Goal: the same frame rate (0.95x at least), CPU within
# 1.3x of the chain. Exits 1 when a goal is missed.
#
#   FRAMES  frames counted per measurement (default 150, 10 s at 15 fps)
#   WARMUP  seconds before counting (default 5: dravik's start-up checks done)
#   ROUNDS  pairs per source (default 4: each side first in half of them)
#   CPU_GOAL  the CPU goal (default 1.3; CPU_GOAL=0.5 shows a miss)
#   LOAD=N    N busy loops beside both sides for the whole run, spread over
#             the processors the script may use (taskset -c 2,3 with LOAD=8:
#             four on each), so dravik and the chain meet the same load
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
dravik=$build/controller/dravik
harness=$build/bench/vald_livepicture_bench
FRAMES=${FRAMES:-150}
WARMUP=${WARMUP:-5}
ROUNDS=${ROUNDS:-4}
CPU_GOAL=${CPU_GOAL:-1.3}
[ -x "$dravik" ] && [ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

if [ "${LOAD:-0}" -gt 0 ]; then
    busy_loops "$LOAD"
    echo "== $LOAD busy loops on processors $(first_cpus 64)"
fi
sim_unit
camera=$test_camera
clients="127.0.0.1:$ui,127.0.0.1:$rec,127.0.0.1:$srv"
branches="t. ! queue leaky=1 ! fakesink name=rawfakesink enable-last-sample=true \
t. ! queue leaky=2 ! rtpjpegpay ! udpsink clients=$clients buffer-size=2097152 sync=true"

# The whole program sees the simulated camera connector, whatever the caller's
# environment holds: each row plugs the camera module or not as its source says.
export VALD_VIDEO_DEVICE_SOURCE=sim
unset VALD_CAMERA_SOURCE
camera_plug() { mkdir -p "$work/sim/video4linux"; : >"$work/sim/video4linux/video0"; }
camera_unplug() { rm -f "$work/sim/video4linux/video0"; }

# Runs one sender ($@), counts FRAMES decoded frames on the UI port; prints
# "fps cpu_ms_per_frame", or "- -" (not measured) when the sender ended or
# the frames did not come within FRAMES + 60 seconds.
measure() {
    "$@" >"$work/sender.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$WARMUP"
    local t0 c0 t1 c1 came=0
    if c0=$(cpu_ticks "$pid" 2>/dev/null); then
        t0=$(date +%s.%N)
        timeout $((FRAMES + 60)) gst-launch-1.0 -q udpsrc address=127.0.0.1 port="$ui" \
            caps="application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26" \
            ! rtpjpegdepay ! jpegdec ! identity eos-after="$FRAMES" ! fakesink >/dev/null &&
            t1=$(date +%s.%N) && c1=$(cpu_ticks "$pid" 2>/dev/null) && came=1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$came" = 0 ]; then
        echo "- -"
        return
    fi
    awk -v f="$FRAMES" -v t="$(echo "$t1 - $t0" | bc)" -v c=$((c1 - c0)) -v hz="$clk_tck" \
        'BEGIN { printf "%.1f %.2f\n", f / t, 1000 * c / hz / f }'
}

still_bare="filesrc location=$work/mnt/appdata/t5100img.png ! pngdec ! imagefreeze is-live=true ! videoconvert \
! video/x-raw,format=I420,width=1280,height=720,framerate=15/1 ! jpegenc ! tee name=t $branches"
camera_bare="$camera ! image/jpeg,width=1280,height=720,framerate=30/1 ! videorate \
! image/jpeg,width=1280,height=720,framerate=15/1 ! tee name=t $branches"

row() { printf "%-8s %-5s %-22s %8s %16s\n" "$@"; }
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }
# ROUNDS pairs of dravik and the chain, dravik first in the odd ones and
# second in the even ones; judged by the medians of the pairs' ratios.
pairs() {
    local source=$1 chain=$2 fps_r=() cpu_r=() i fps_p cpu_p fps_b cpu_b
    dravik_side() {
        read -r fps_p cpu_p < <(measure "$dravik"); row "$source" "$i" "dravik (whole program)" "$fps_p" "$cpu_p"
    }
    for i in $(seq 1 "$ROUNDS"); do
        if [ $((i % 2)) = 1 ]; then dravik_side; fi
        read -r fps_b cpu_b < <(measure gst-launch-1.0 -q $chain); row "$source" "$i" "gst-launch-1.0 chain" "$fps_b" "$cpu_b"
        if [ $((i % 2)) = 0 ]; then dravik_side; fi
        fps_r+=("$(quotient "$fps_p" "$fps_b")"); cpu_r+=("$(quotient "$cpu_p" "$cpu_b")")
    done
    local fps_m cpu_m
    fps_m=$(echo "${fps_r[*]}" | median); cpu_m=$(echo "${cpu_r[*]}" | median)
    judge "$source: frame rate" "${fps_m}x the chain's, median of the pairs [${fps_r[*]}]" ">= 0.95x" "$fps_m" ">=" 0.95
    judge "$source: CPU per frame" "${cpu_m}x the chain's, median of the pairs [${cpu_r[*]}]" "<= ${CPU_GOAL}x" \
        "$cpu_m" "<=" "$CPU_GOAL"
}
row source pair runner fps "CPU ms/frame"
camera_unplug
read -r fps cpu < <(measure "$harness" still); row still - "its pipeline alone" "$fps" "$cpu"
pairs still "$still_bare"
export VALD_CAMERA_SOURCE=$camera
camera_plug
read -r fps cpu < <(measure "$harness" camera); row camera - "its pipeline alone" "$fps" "$cpu"
pairs camera "$camera_bare"
judged
