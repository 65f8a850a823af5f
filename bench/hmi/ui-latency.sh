#!/usr/bin/env bash
# Live picture in the user interface: dravik runs on the still picture and
# sends its display stream; on the receiving side, in turn:
#   pomelux            the whole program: CPU time per frame
#   receiver + item    pomelux's receiver and video item alone: latency from a
#                      frame leaving dravik's display branch (its last packet,
#                      also sent to the recorder port) to the window's swap
#                      after drawing it, and CPU time per frame
#   gst-launch-1.0     the bare chain to an X sink (which needs RGB, so one more
#                      conversion): CPU time per frame, and the
#                      latency tracer's time from udpsrc to the sink
# Goal: the receiver's CPU per frame close to the bare chain's; latency well
# under one frame interval (66 ms at 15 fps).
#
#   FRAMES  frames per measurement (default 150, 10 s at 15 fps)
#   WARMUP  seconds before counting (default 3)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
dravik=$build/controller/dravik
pomelux=$build/hmi/pomelux
harness=$build/bench/vald_uireceiver_bench
FRAMES=${FRAMES:-150}
WARMUP=${WARMUP:-3}
for f in "$dravik" "$pomelux" "$harness"; do [ -x "$f" ] || { echo "build first (scripts/build)"; exit 1; }; done

. "$top/bench/bench-common.sh"

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/run"
start_system_bus
export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
ui=$(free_port); rec=$(free_port); srv=$(free_port)
export VALD_UI_VIDEO_PORT=$ui VALD_RECORDER_VIDEO_PORT=$rec VALD_STREAM_VIDEO_PORT=$srv
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run/xdg
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "${DISPLAY:-}" ]; then
    # A display number of its own, chosen by Xvfb: a guessed one may be another
    # user's display, which goes away under the programs measured here.
    Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=:$(head -n 1 "$work/display")
fi

"$dravik" >"$work/dravik.log" 2>&1 &
pids+=($!)
sleep "$WARMUP"

# Counts FRAMES frames of the display stream on the recorder port (bounded:
# a stream that stops ends the count, and the row says so).
count_frames() {
    timeout $((FRAMES + 60)) gst-launch-1.0 -q udpsrc address=127.0.0.1 port="$rec" \
        caps="application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26" \
        ! rtpjpegdepay ! identity eos-after="$FRAMES" ! fakesink >/dev/null || echo "frames not counted" >&2
}
per_frame() { awk -v c="$1" -v hz="$clk_tck" -v f="$FRAMES" 'BEGIN { printf "%.2f", 1000 * c / hz / f }'; }
# CPU ticks of the measured process over the count, or nothing when it did not
# live through it (its own log then says why).
measure_cpu() {
    local c0 c1
    c0=$(cpu_ticks "$1" 2>/dev/null) || return 0
    count_frames
    c1=$(cpu_ticks "$1" 2>/dev/null) || return 0
    echo $((c1 - c0))
}
ended_early() { echo "ended early: $(grep -v -e '^\s*$' -e GST_TRACER "$1" | tail -n 1)"; }

row() { printf "%-34s %12s %12s %16s\n" "$@"; }
row receiver "latency ms" "p95 ms" "CPU ms/frame"

"$pomelux" >"$work/pomelux.log" 2>&1 &
pid=$!
pids+=("$pid")
sleep "$WARMUP"
ticks=$(measure_cpu "$pid")
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
if [ -n "$ticks" ]; then
    row "pomelux (whole program)" "-" "-" "$(per_frame "$ticks")"
else
    row "pomelux (whole program)" "-" "-" "-"; ended_early "$work/pomelux.log"
fi

read -r _ mean p95 cpu < <(FRAMES=$FRAMES "$harness" 2>"$work/harness.log") || true
row "receiver + video item" "${mean:--}" "${p95:--}" "${cpu:--}"

# Runs until it is stopped after the count: a frame budget of its own would
# end it early whenever the count starts late on a busy machine.
GST_TRACERS="latency" GST_DEBUG="GST_TRACER:7" GST_DEBUG_NO_COLOR=1 gst-launch-1.0 -q udpsrc address=127.0.0.1 port="$ui" \
    caps="application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26" \
    ! rtpjpegdepay ! jpegparse ! jpegdec ! videoconvert ! video/x-raw,format=I420 \
    ! videoconvert ! ximagesink sync=false >/dev/null 2>"$work/tracer.log" &
pid=$!
pids+=("$pid")
sleep 2
ticks=$(measure_cpu "$pid")
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
lat=$(grep -o 'time=(guint64)[0-9]*' "$work/tracer.log" | tail -n "$FRAMES" | sed 's/.*)//' \
    | awk '{ s += $1; n++ } END { if (n) printf "%.2f", s / n / 1e6; else print "-" }')
if [ -n "$ticks" ]; then
    row "gst-launch-1.0 bare (udpsrc→sink)" "$lat" "-" "$(per_frame "$ticks")"
else
    row "gst-launch-1.0 bare (udpsrc→sink)" "$lat" "-" "-"; ended_early "$work/tracer.log"
fi
