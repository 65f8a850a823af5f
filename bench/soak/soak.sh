#!/usr/bin/env bash
# Soak benchmark: memory (RSS) of dravik's pipeline over ROUNDS recordings
# requested as gstRequest does, and of lumaris over ROUNDS RTSP viewer
# sessions (ffmpeg over TCP, 30 frames each), sampled after every round. A
# unit left on for weeks meets both many times a day. One sample swings by
# several MB, so memory is judged by its trend: the least-squares slope over
# the rounds after a warm-up (a tenth of them, at least WARMUP_ROUNDS,
# default 5), per round, so that a leak misses whatever the count of
# rounds; goal: within GOAL_MB_PER_ROUND (default 0.05 MB) over at least
# MIN_ROUNDS (default 10) rounds (the growth from the first third's median
# to the last third's is printed beside). Every round must also do its
# work: each recording made, each viewer session served its frames, each
# silent viewer got a frame and was let go; a round that did not is a miss.
# Ends with status 1 on a miss.
# Run under a display (Xvfb), or with GST_GL_WINDOW=egl-device; in a
# private network namespace (unshare -n) when other people use this
# machine's ports.
#
#   ROUNDS          recordings and viewer sessions (default 50)
#   RECORD_SECONDS  length of each recording (default 1)
#   PART            recording, viewers or both (default both); silent: ROUNDS
#                   of two viewers that fall silent (SIGSTOP) until the server
#                   lets them go, with SESSION_TIMEOUT (default 2 s)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${VALD_BUILD_DIR:-$top/build}
harness=$build/bench/vald_recording_bench
lumaris=$build/streamserver/lumaris
ROUNDS=${ROUNDS:-50}
GOAL_MB_PER_ROUND=${GOAL_MB_PER_ROUND:-0.05}
SECONDS_EACH=${RECORD_SECONDS:-1}
PART=${PART:-both}
case $PART in recording | viewers | both | silent) ;; *) echo "PART: recording, viewers, both or silent"; exit 1 ;; esac
[ "$PART" = viewers ] || [ "$PART" = silent ] || [ -x "$harness" ] || { echo "build first (scripts/build)"; exit 1; }
[ "$PART" = recording ] || [ -x "$lumaris" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

cp -a "$top/platform/sim/root/." "$work/"
mkdir -p "$work/run" "$work/mnt/sdcard/DCIM/100VALDC" "$work/xdg"
chmod 700 "$work/xdg"
start_system_bus
export XDG_RUNTIME_DIR=$work/xdg

if [ "$PART" = recording ] || [ "$PART" = both ]; then
    export VALD_SIM_ROOT=$work VALD_SIM_BIN=$top/platform/sim/bin VALD_STANDIN_LOG=$work/standin.log
    export VALD_UI_VIDEO_PORT=$(free_port) VALD_RECORDER_VIDEO_PORT=$(free_port) VALD_STREAM_VIDEO_PORT=$(free_port)
    export VALD_CAMERA_SOURCE=$test_camera VALD_AUDIO_SOURCE=$test_microphone
    echo "== dravik's pipeline: $ROUNDS recordings of ${SECONDS_EACH} s over the system bus"
    # Only the figures: the pipeline's own lines go.
    "$harness" soak "$ROUNDS" "$SECONDS_EACH" /mnt/sdcard/DCIM/100VALDC 2>/dev/null | grep -E '^[0-9]|^recording' \
        >"$work/dravik.rss" || true
    awk -v n="$ROUNDS" '$1 ~ /^[0-9]+$/ && ($1 <= 1 || $1 == n || $1 % 10 == 0) || /^recording/' "$work/dravik.rss"
    made=$(awk '$1 ~ /^[0-9]+$/ && $1 > 0' "$work/dravik.rss" | wc -l)
    judge "dravik's recordings" "$made of $ROUNDS made$(grep -m1 '^recording [0-9]' "$work/dravik.rss" | sed 's/^/; /')" \
        "all $ROUNDS" "$made" ">=" "$ROUNDS"
    slope "dravik RSS over $ROUNDS recordings" "$work/dravik.rss" "$GOAL_MB_PER_ROUND"
fi

# Starts lumaris on free ports with a stream fed on loopback; $server is its pid.
start_lumaris() {
    rtp=$(free_port)
    rtsp=$(free_port tcp)
    gst-launch-1.0 -q videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 \
        ! jpegenc ! rtpjpegpay pt=26 ! udpsink host=127.0.0.1 "port=$rtp" >/dev/null 2>&1 &
    pids+=("$!")
    gl_window=${GST_GL_WINDOW:-}
    [ -n "${DISPLAY:-}" ] || gl_window=${gl_window:-egl-device}
    env ${gl_window:+GST_GL_WINDOW=$gl_window} VALD_RTSP_PORT=$rtsp VALD_RTSP_ADDRESS=127.0.0.1 \
        VALD_LUMARIS_RTP_PORT=$rtp "$@" "$lumaris" >"$work/lumaris.log" 2>&1 &
    server=$!
    pids+=("$server")
    wait_for 30 grep -q "stream ready" "$work/lumaris.log" ||
        { echo "lumaris did not report \"stream ready\" within 30 s; its log:"; tail -n 20 "$work/lumaris.log"; exit 1; }
}

# The server's RSS after a round, kept for the trend, printed after the
# first, every tenth and the last.
note_rss() {
    rss=$(rss_mb "$server")
    echo "$1 $rss" >>"$work/lumaris.rss"
    if [ "$1" -eq 1 ] || [ "$1" -eq "$ROUNDS" ] || [ $(($1 % 10)) -eq 0 ]; then
        echo "$1 $rss"
    fi
}

# report_growth WHAT FAILURES: the rounds that failed (each a miss, with
# what failed printed as it happened) and the server's memory over them.
report_growth() {
    judge "lumaris ${1}s that failed" "$2 of $ROUNDS" "none" "$2" "<=" 0
    slope "lumaris RSS over $ROUNDS ${1}s" "$work/lumaris.rss" "$GOAL_MB_PER_ROUND"
    echo "log: $(wc -c <"$work/lumaris.log") bytes for $ROUNDS rounds"
}

if [ "$PART" = viewers ] || [ "$PART" = both ]; then
    start_lumaris
    echo "== lumaris: $ROUNDS viewer sessions (ffmpeg over TCP, 30 frames each)"
    echo "session rss_mb"
    echo "0 $(rss_mb "$server")"
    : >"$work/lumaris.rss"
    failed=0
    for round in $(seq "$ROUNDS"); do
        timeout 60 ffmpeg -nostdin -loglevel error -rtsp_transport tcp -i "rtsp://127.0.0.1:$rtsp/vald" \
            -frames:v 30 -f null - || { echo "session $round: ffmpeg failed"; failed=$((failed + 1)); }
        # The server lets the media go once the session has closed.
        sleep 1
        note_rss "$round"
    done
    report_growth session "$failed"
fi

# How many times the server has let all its viewers go; let_go N: more than N.
let_go_count() { grep -c "All clients disconnected" "$work/lumaris.log" || true; }
let_go() { [ "$(let_go_count)" -gt "$1" ]; }

if [ "$PART" = silent ]; then
    # Viewers that go without a word (SIGSTOP: no TEARDOWN, no RTCP, the
    # connection left open) until their sessions expire and the server lets
    # them go; a short session time-out keeps the rounds short.
    timeout_s=${SESSION_TIMEOUT:-2}
    start_lumaris VALD_RTSP_SESSION_TIMEOUT="$timeout_s"
    echo "== lumaris: $ROUNDS rounds of two viewers (rtspsrc over UDP) falling silent, session time-out ${timeout_s} s"
    echo "round rss_mb"
    echo "0 $(rss_mb "$server")"
    : >"$work/lumaris.rss"
    failed=0
    # The round's viewers, stopped or not, end at exit before the rest.
    viewers=()
    trap 'end_processes "${viewers[@]}"; cleanup' EXIT
    for round in $(seq "$ROUNDS"); do
        ok=1
        gone=$(let_go_count)
        for v in 1 2; do
            gst-launch-1.0 -v rtspsrc "location=rtsp://127.0.0.1:$rtsp/vald" protocols=udp ! rtpjpegdepay \
                ! jpegdec ! fakesink silent=false >"$work/viewer$v.log" 2>&1 &
            viewers+=("$!")
        done
        for v in 1 2; do
            wait_for 30 grep -q "last-message = chain" "$work/viewer$v.log" || { echo "round $round: viewer $v got no frame"; ok=0; }
        done
        kill -STOP "${viewers[@]}"
        wait_for 60 let_go "$gone" ||
            { echo "round $round: the silent viewers were not let go within 60 s"; ok=0; }
        [ "$ok" = 1 ] || failed=$((failed + 1))
        kill -KILL "${viewers[@]}"
        wait "${viewers[@]}" 2>/dev/null || true
        viewers=()
        note_rss "$round"
    done
    report_growth round "$failed"
fi
judged
