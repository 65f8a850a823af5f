#!/usr/bin/env bash
# Live picture in the user interface: dravik runs on the still picture and
# sends its display stream; on the receiving side, in turn:
#   pomelux            the whole program: CPU time per frame
#   receiver + item    pomelux's receiver and video item alone in a QML window
#   bare QML window    the same launch line (gst_parse_launch) into the same
#                      scene-graph sink, drawn by a minimal item in a QML
#                      window of the same size: the least any receiver of
#                      this stream does
# The last two are measured alike: latency from a frame leaving dravik's
# display branch (its last packet, also sent to the recorder port) to the
# window's swap after drawing it, and the process's CPU time per frame that
# arrived. They run in alternating rounds, so that a busy machine weighs on
# both; each figure is the median round, and the ratio compares the medians.
# Goal: the receiver within 1.1x of the bare window's CPU per frame, and its
# latency within half a frame interval (33 ms at 15 fps) of the bare one's.
#
#   FRAMES  frames per measurement (default 150, 10 s at 15 fps)
#   ROUNDS  rounds of the two windows (default 3)
#   WARMUP  seconds before counting (default 3)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
dravik=$build/controller/dravik
pomelux=$build/hmi/pomelux
harness=$build/bench/vald_uireceiver_bench
FRAMES=${FRAMES:-150}
WARMUP=${WARMUP:-3}
ROUNDS=${ROUNDS:-3}
for f in "$dravik" "$pomelux" "$harness"; do [ -x "$f" ] || { echo "build first (scripts/build)"; exit 1; }; done

. "$top/bench/bench-common.sh"

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/run"
bus=$(dbus-daemon --fork --print-address=1 --print-pid=1 \
    --config-file="$top/tests/support/conf/system-bus.conf" --address="unix:path=$work/run/bus")
export DBUS_SYSTEM_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
pids+=("$(echo "$bus" | sed -n 2p)")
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

# One window's round: "mean p95 cpu" or nothing when it failed (its log says why).
window_round() {
    local out mean p95 cpu
    out=$(FRAMES=$FRAMES timeout $((FRAMES + 60)) "$harness" "$@" 2>>"$work/harness.log") || return 0
    read -r _ mean p95 cpu _ <<<"$out"
    echo "$mean $p95 $cpu"
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
: >"$work/receiver" && : >"$work/bare"
for r in $(seq "$ROUNDS"); do
    # The order turns each round, so neither always runs first.
    if [ $((r % 2)) -eq 1 ]; then order="receiver bare"; else order="bare receiver"; fi
    for which in $order; do
        if [ "$which" = bare ]; then window_round --bare >>"$work/bare"; else window_round >>"$work/receiver"; fi
    done
done
column_median() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
for which in receiver bare; do
    declare "${which}_mean=$(column_median "$which" 1)" "${which}_p95=$(column_median "$which" 2)" \
        "${which}_cpu=$(column_median "$which" 3)"
done
row "receiver + video item" "$receiver_mean" "$receiver_p95" "$receiver_cpu"
row "bare QML window, same sink" "$bare_mean" "$bare_p95" "$bare_cpu"
[ -s "$work/receiver" ] && [ -s "$work/bare" ] || { echo "rounds failed: $(tail -n 3 "$work/harness.log")"; exit 1; }
awk -v rc="$receiver_cpu" -v bc="$bare_cpu" -v rm="$receiver_mean" -v bm="$bare_mean" -v n="$ROUNDS" 'BEGIN {
    printf "receiver / bare: CPU per frame %.2fx, latency %+.2f ms (%+.2f of a frame at 15 fps), median of %d rounds\n",
        rc / bc, rm - bm, (rm - bm) / (1000 / 15), n }'
