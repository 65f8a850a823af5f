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
# display branch (its last packet, also sent to the recorder port, matched to
# the frame drawn by its RTP timestamp) to the first swap of the window that
# showed that frame, and the process's CPU time per frame that
# arrived. All three run in rounds, in an order that turns each round, so
# that a busy machine weighs on each alike; each figure is the median round,
# and the ratio compares the medians.
# pomelux's own row is not like-for-like: its status bar, toolbar and screens
# cover much of the picture with opaque items, whose pixels the scene graph
# does not shade, so the whole program can cost less per frame than the
# window that shows all of the picture.
# Goal: the receiver within 1.1x of the bare window's CPU per frame, and its
# latency within half a frame interval (33 ms at 15 fps) of the bare one's.
#
#   FRAMES  frames per measurement (default 150, 10 s at 15 fps)
#   ROUNDS  rounds of the three (default 5)
#   WARMUP  seconds before counting (default 3)
#   PROFILE 1: then one more run of each window under perf (linux-perf), with
#           the share of its CPU time in each library
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
dravik=$build/controller/dravik
pomelux=$build/hmi/pomelux
harness=$build/bench/vald_uireceiver_bench
FRAMES=${FRAMES:-150}
WARMUP=${WARMUP:-3}
ROUNDS=${ROUNDS:-5}
for f in "$dravik" "$pomelux" "$harness"; do [ -x "$f" ] || { echo "build first (scripts/build)"; exit 1; }; done

. "$top/bench/bench-common.sh"

sim_unit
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

# One round of each: "mean_ms p95_ms cpu_ms_per_frame" ("-" where not
# measured), or nothing when it failed (its log says why).
pomelux_round() {
    local pid ticks alive=1
    "$pomelux" >>"$work/pomelux.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    sleep "$WARMUP"
    ticks=$(measure_cpu "$pid")
    # Gone before it was stopped: its log says why; a full count still stands.
    kill "$pid" 2>/dev/null || alive=0
    wait "$pid" 2>/dev/null || true
    [ "$alive" = 1 ] || ended_early "$work/pomelux.log" >&2
    [ -z "$ticks" ] || echo "- - $(per_frame "$ticks")"
}
window_round() {
    local out mean p95 cpu
    out=$(FRAMES=$FRAMES timeout $((FRAMES + 60)) "$harness" "$@" 2>>"$work/harness.log") || return 0
    read -r _ mean p95 cpu _ <<<"$out"
    echo "$mean $p95 $cpu"
}
run_round() {
    case $1 in
    pomelux) pomelux_round ;;
    receiver) window_round ;;
    bare) window_round --bare ;;
    esac
}

kinds=(pomelux receiver bare)
for k in "${kinds[@]}"; do : >"$work/$k"; done
for r in $(seq "$ROUNDS"); do
    # The order turns each round, so that none always runs first.
    for i in 0 1 2; do
        k=${kinds[$(((i + r) % 3))]}
        run_round "$k" >>"$work/$k"
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
column_median() { awk -v c="$2" '$c != "-" { print $c }' "$work/$1" | median; }
for k in "${kinds[@]}"; do
    declare "${k}_mean=$(column_median "$k" 1)" "${k}_p95=$(column_median "$k" 2)" "${k}_cpu=$(column_median "$k" 3)"
done
row() { printf "%-34s %12s %12s %16s\n" "$@"; }
row "median of $ROUNDS rounds" "latency ms" "p95 ms" "CPU ms/frame"
row "pomelux (whole program) *" "-" "-" "$pomelux_cpu"
row "receiver + video item" "$receiver_mean" "$receiver_p95" "$receiver_cpu"
row "bare QML window, same sink" "$bare_mean" "$bare_p95" "$bare_cpu"
[ -s "$work/receiver" ] && [ -s "$work/bare" ] || { echo "rounds failed: $(tail -n 3 "$work/harness.log")"; exit 1; }
judge "receiver CPU per frame" "$receiver_cpu ms, $(awk -v r="$receiver_cpu" -v b="$bare_cpu" 'BEGIN { printf "%.2f", r / b }')x the bare window's $bare_cpu ms" \
    "<= 1.1x" "$(awk -v r="$receiver_cpu" -v b="$bare_cpu" 'BEGIN { print r / b }')" "<=" 1.1
judge "receiver latency" "$receiver_mean ms, the bare window $bare_mean ms" "within 33 ms (half a frame at 15 fps) of the bare window's" \
    "$(awk -v r="$receiver_mean" -v b="$bare_mean" 'BEGIN { print r - b }')" "<=" 33
echo "* its opaque bars and screens cover part of the picture, which is then not drawn: not like-for-like"

if [ "${PROFILE:-0}" = 1 ]; then
    command -v perf >/dev/null || { echo "PROFILE=1 needs perf (Debian package linux-perf)"; exit 1; }
    for k in receiver bare; do
        arg=(); [ "$k" = bare ] && arg=(--bare)
        FRAMES=$FRAMES perf record -q -F 499 -o "$work/$k.perf" "$harness" "${arg[@]}" >/dev/null 2>>"$work/harness.log" || true
        echo "$k: share of CPU time"
        perf report -q -i "$work/$k.perf" --no-children --sort dso --stdio 2>/dev/null | head -n 6 \
            | sed 's/\[JIT\] tid [0-9]*/software GL rasteriser (llvmpipe, JIT code)/'
    done
fi
judged
