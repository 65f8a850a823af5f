#!/usr/bin/env bash
# Recording benchmark of the running unit: scripts/run starts the simulated
# unit (on a scratch root, free ports, no build), the recording is asked for
# over the system bus as a user's program asks (gstRequest 0 FILE, then
# gstRequest 1), and dravik's process is measured: its CPU time from the
# start request to gstStatus 1 (the file complete), less its rate while not
# recording (the live picture, the simulated camera's test picture and the
# rest of the unit; the mean of IDLE_SECONDS before and after each
# recording), per frame in its file. Beside each recording, on
# the same stream (the copy of the live picture dravik sends to its
# recorder's port all along) for as long, the line a user would write for the
# same file: gst-launch-1.0 decoding, with a clock overlay and a text overlay
# as the unit's (its time format, font, places), encoding again and muxing
# with the test microphone through vorbisenc into the same matroskamux; its
# CPU time from its pipeline going to playing (the start of any new process,
# the plugin registry read, is no recording's work) to its end, per frame in
# its file. The ratios judged are the medians of the rounds' own ratios.
# Goals: request to recording (gstStatus 6, on the bus's clock) under 0.5 s,
# frames a second in the file at least 0.95x the user's line's, CPU per
# frame within CPU_GOAL (1.2x).
# Exits 1 when a goal is missed.
#
#   ROUNDS          recordings (default 3)
#   RECORD_SECONDS  length of each (default 10)
#   IDLE_SECONDS    dravik's rate while not recording, before and after each (default 5)
#   CPU_GOAL        the CPU goal (default 1.2; CPU_GOAL=0.5 shows a miss)
#   LOAD=1          a busy loop on every processor this script may use but the
#                   first (taskset -c 4,5 with LOAD=1: one of two busy)
#   CAMERA=inside   scripts/run's camera stand-in inside dravik (default: the
#                   same test picture sent from outside, as a camera delivers it)
#   KEEP=DIR        keeps the unit's logs and the files there
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${VALD_BUILD_DIR:-$top/build}" && pwd)
ROUNDS=${ROUNDS:-3}
SECONDS_EACH=${RECORD_SECONDS:-10}
IDLE=${IDLE_SECONDS:-5}
CPU_GOAL=${CPU_GOAL:-1.2}
[ -x "$build/controller/dravik" ] || { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

if [ "${LOAD:-0}" = 1 ]; then
    cpus=$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[1:])')
    for cpu in $cpus; do
        taskset -c "$cpu" sh -c 'while :; do :; done' &
        pids+=("$!")
    done
    echo "== busy loops on processors" $cpus
fi

# The camera module: the unit's delivers motion JPEG for next to nothing;
# scripts/run's stand-in draws and encodes its test picture inside dravik,
# about twice the recording's CPU time, and that grows while a recording
# shares the processors with it, which the rate while not recording does not
# take off: counted as the recording's. Here the same test picture comes from a
# sender of its own as RTP/JPEG; CAMERA=inside keeps scripts/run's stand-in.
[ "${CAMERA:-outside}" != outside ] || camera_from_outside ball
# The unit as scripts/run starts it, every port of its own.
start_unit
trap 'end_processes $run_pid; [ -z "${KEEP:-}" ] || cp -a "$work/sim/log" "$work/sim/mnt/sdcard/DCIM/100VALDC" "$run_out" "$KEEP/"; cleanup' EXIT
unit_ready || exit 1
folder=/mnt/sdcard/DCIM/100VALDC
mkdir -p "$work/sim$folder"
# The requests and statuses as the bus saw them, with its times: a client's
# own start (gdbus) is no time of dravik's.
stdbuf -oL dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" "type='signal',member='gstStatus'" \
    "type='method_call',member='gstRequest'" >"$work/bus" 2>/dev/null &
pids+=("$!")
sleep 5   # settled: the live picture and the unit's start-up checks done
# "request CODE TIME" and "status CODE TIME", one a line, in their order.
bus_events() {
    awk '/^(signal|method call) / { for (i = 1; i <= NF; i++) if ($i ~ /^time=/) t = substr($i, 6)
                                    kind = /member=gstStatus/ ? "status" : /member=gstRequest/ ? "request" : ""; next }
         kind != "" && $1 == "int32" { print kind, $2, t; kind = "" }' "$work/bus"
}
statuses() { bus_events | grep -c "^status $1 " || true; }
# more_statuses CODE COUNT: the bus has seen more than COUNT statuses CODE
# (counted anew at each try of wait_for).
more_statuses() { [ "$(statuses "$1")" -gt "$2" ]; }
request() {
    gdbus call --system --dest com.valdrix.Dravik --object-path / --method com.valdrix.Dravik.gstRequest "$@" \
        >/dev/null 2>&1
}
now() { date +%s.%N; }
span() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
frames() {
    ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$1" 2>/dev/null |
        grep -E '^[0-9]+$' || echo 0
}
# Frames a second of a file: pictures lost on the way show as fewer.
frame_rate() {
    local n d
    n=$(frames "$1")
    d=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$1" 2>/dev/null || true)
    awk -v n="$n" -v d="$d" 'BEGIN { if (n > 0 && d > 0) printf "%.1f", n / d; else print "-" }'
}

# dravik's CPU time a second while not recording, over IDLE seconds.
idle_rate() {
    local c0 t0
    c0=$(cpu_ticks "$dravik"); t0=$(now)
    sleep "$IDLE"
    awk -v c=$(($(cpu_ticks "$dravik") - c0)) -v hz="$clk_tck" -v t="$(span "$t0" "$(now)")" 'BEGIN { print c / hz / t }'
}
# One recording of dravik's: prints "ms_to_recording frames fps
# cpu_ms_per_frame", "-" for what was not measured.
dravik_round() {
    local file=$folder/bench$1.avi c0 t0 c1 t1 one n before after to6
    before=$(idle_rate)
    one=$(statuses 1)
    : >"$work/bus.mark"; bus_events >"$work/bus.mark"
    c0=$(cpu_ticks "$dravik"); t0=$(now)
    request 0 "$file"
    wait_for 60 more_statuses 6 "$(grep -c '^status 6 ' "$work/bus.mark")" || true
    sleep "$SECONDS_EACH"
    request 1 ''
    wait_for 60 more_statuses 1 "$one" || { echo "- - - -"; return; }
    c1=$(cpu_ticks "$dravik"); t1=$(now)
    after=$(idle_rate)
    # From this round's start request to its first status 6, on the bus's clock.
    to6=$(bus_events | tail -n +$(($(wc -l <"$work/bus.mark") + 1)) |
        awk '$1 == "request" && $2 == 0 && !r { r = $3 } $1 == "status" && $2 == 6 && r { printf "%d", 1000 * ($3 - r); exit }')
    n=$(frames "$work/sim$file")
    awk -v to6="${to6:--}" -v n="$n" -v fps="$(frame_rate "$work/sim$file")" -v c=$((c1 - c0)) -v hz="$clk_tck" \
        -v t="$(span "$t0" "$t1")" -v idle="$(awk -v a="$before" -v b="$after" 'BEGIN { print (a + b) / 2 }')" \
        'BEGIN { if (n > 0) printf "%s %d %s %.2f\n", to6, n, fps, 1000 * (c / hz - idle * t) / n; else print to6, "- - -" }'
}

# The user's line, the unit's overlays and sound branch.
time_format=$(printf '%%d/%%m/%%y %%H:%%M')
user_line=(udpsrc address=127.0.0.1 port="$rec" do-timestamp=true
    caps="application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26"
    ! rtpjitterbuffer latency=50 ! rtpjpegdepay ! jpegdec
    ! clockoverlay time-format="$time_format" shaded-background=true font-desc="Vera, 12" valignment=top halignment=left
    ypad=50 xpad=125
    ! textoverlay text="&#8737;: 0&#0176;" shaded-background=true font-desc="Vera, 12" valignment=top halignment=left ypad=39
    xpad=1100
    ! jpegenc ! matroskamux name=mux ! filesink location="$work/user.avi"
    audiotestsrc is-live=true ! audio/x-raw,rate=44100 ! queue ! audioconvert ! audioresample ! vorbisenc ! queue
    ! mux.)
# Prints "frames fps cpu_ms_per_frame" of one run of the user's line, or "- - -".
user_round() {
    rm -f "$work/user.avi"
    local cpu n
    cpu=$(python3 - "$SECONDS_EACH" "$work/user.log" gst-launch-1.0 -e "${user_line[@]}" <<'EOF'
import os, signal, subprocess, sys, threading, time
seconds, log, cmd = float(sys.argv[1]), sys.argv[2], sys.argv[3:]
p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=open(log, "w"), text=True)
hz = os.sysconf("SC_CLK_TCK")
at_playing = None
deadline = time.time() + 60
for line in p.stdout:
    if "Setting pipeline to PLAYING" in line:
        with open(f"/proc/{p.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        at_playing = (int(fields[11]) + int(fields[12])) / hz
        break
    if time.time() > deadline:
        break
threading.Thread(target=lambda: [None for _ in p.stdout], daemon=True).start()
if at_playing is not None:
    time.sleep(seconds)
p.send_signal(signal.SIGINT)
try:
    _, status, usage = os.wait4(p.pid, 0)
except ChildProcessError:
    status, usage = 1, None
print("-" if at_playing is None or usage is None else usage.ru_utime + usage.ru_stime - at_playing)
EOF
    )
    n=$(frames "$work/user.avi")
    awk -v c="$cpu" -v n="$n" -v fps="$(frame_rate "$work/user.avi")" \
        'BEGIN { if (c ~ /^[0-9.]+$/ && n > 0) printf "%d %s %.2f\n", n, fps, 1000 * c / n; else print "- - -" }'
}

quotient() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }
echo "== the unit under scripts/run (dravik pid $dravik), ${SECONDS_EACH} s recordings, each beside the user's line"
row() { printf "%-5s %11s %13s %10s %17s %11s %8s %15s %9s\n" "$@"; }
row round "to status 6" "dravik frames" "dravik fps" "dravik CPU ms/fr" "user frames" "user fps" "user CPU ms/fr" \
    "CPU ratio"
to6s=() fps_r=() cpu_r=()
for round in $(seq "$ROUNDS"); do
    read -r to6 dframes dfps dcpu < <(dravik_round "$round")
    read -r uframes ufps ucpu < <(user_round)
    to6s+=("$to6") fps_r+=("$(quotient "$dfps" "$ufps")") cpu_r+=("$(quotient "$dcpu" "$ucpu")")
    row "$round" "$to6 ms" "$dframes" "$dfps" "$dcpu" "$uframes" "$ufps" "$ucpu" "${cpu_r[-1]}"
done
[ ! -s "$work/user.log" ] || { echo "the user's line said:"; tail -3 "$work/user.log"; }
to6_m=$(echo "${to6s[*]}" | median) fps_m=$(echo "${fps_r[*]}" | median) cpu_m=$(echo "${cpu_r[*]}" | median)
judge "request to recording" "median $to6_m ms [${to6s[*]}]" "under 500 ms" "$to6_m" "<" 500
judge "frames a second in the file" "${fps_m}x the user's line's [${fps_r[*]}]" ">= 0.95x" "$fps_m" ">=" 0.95
judge "CPU per frame" "${cpu_m}x the user's line's [${cpu_r[*]}]" "<= ${CPU_GOAL}x" "$cpu_m" "<=" "$CPU_GOAL"
judged
