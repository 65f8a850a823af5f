#!/usr/bin/env bash
# Pictures lost when the picture turns: the running unit (scripts/run on a
# scratch root with ports of its own, the camera module's test picture sent
# from outside as a camera delivers it), recording, with an RTSP viewer of
# lumaris's stream, while the camera head is turned on the tilt road, as a
# user turns it: `sim-board tilt 90 -1`, then `tilt 0 -1`, every PERIOD
# seconds, SWITCHES times each way. The same road is run once with Up-Is-Up
# off, where the stream is never turned (the sensor turns, the picture does
# not), beside the turned run with Up-Is-Up on.
# At each switch the pictures lost are counted in the file (the beats of the
# stream its pictures' times leave empty) and at the viewer (the same in the
# stream's times, and the pictures that came more than LATE_MS (200) after
# their time, past a player's buffer), from the switch to the next one.
# Goal: at most GOAL (2) pictures lost at every switch, each way, in the file
# and at the viewer; the never-turned stream's figures are shown beside.
# Exits 1 when a goal is missed.
#
#   taskset -c 0,1 bench/video/turn-switch.sh   on two processors
#   LOAD=N          N busy loops beside the unit, spread over the script's processors
#   SWITCHES        switches each way (default 8)
#   PERIOD          seconds between switches (default 5)
#   GOAL            pictures lost allowed at a switch (default 2; GOAL=-1 shows a miss)
#   LATE_MS         a viewer's buffer: a picture later than this is lost (default 200)
#   KEEP=DIR        keeps the unit's logs, the files and the viewer's times there
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${VALD_BUILD_DIR:-$top/build}" && pwd)
SWITCHES=${SWITCHES:-8}
PERIOD=${PERIOD:-5}
GOAL=${GOAL:-2}
viewer_bin=$build/bench/vald_frame_clock
[ -x "$build/controller/dravik" ] && [ -x "$build/streamserver/lumaris" ] && [ -x "$viewer_bin" ] ||
    { echo "build first (scripts/build)"; exit 1; }

. "$top/bench/bench-common.sh"

if [ "${LOAD:-0}" -gt 0 ]; then
    busy_loops "$LOAD"
    echo "== $LOAD busy loops on processors $(first_cpus 64)"
fi

camera_from_outside
start_unit
trap 'end_processes $run_pid; [ -z "${KEEP:-}" ] || cp -a "$work/sim/log" "$work/sim/mnt/sdcard/DCIM/100VALDC" "$run_out" \
    "$work"/*.times "$work"/*.switches "$work/bus" "$KEEP/" 2>/dev/null; cleanup' EXIT
unit_ready || exit 1
folder=/mnt/sdcard/DCIM/100VALDC
mkdir -p "$work/sim$folder"
stdbuf -oL dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" "type='signal',member='gstStatus'" >"$work/bus" 2>/dev/null &
pids+=("$!")
call() {
    gdbus call --system --dest com.valdrix.Dravik --object-path / --method "com.valdrix.Dravik.$1" "${@:2}" >/dev/null 2>&1
}
# "CODE TIME" of each gstStatus, on the bus's clock.
statuses() {
    awk '/^signal / { for (i = 1; i <= NF; i++) if ($i ~ /^time=/) t = substr($i, 6); next }
         $1 == "int32" { print $2, t }' "$work/bus"
}
count_status() { statuses | grep -c "^$1 " || true; }
more_statuses() { [ "$(count_status "$1")" -gt "$2" ]; }
tilt() { "$top/scripts/sim-board" tilt "$1" -1 >/dev/null; }
now() { date +%s.%N; }

# The viewer, as a phone watches, for the whole run, once lumaris takes
# connections (it may come up after dravik is on the bus).
rtsp_open() { (exec 3<>"/dev/tcp/127.0.0.1/$rtsp") 2>/dev/null; }
wait_for 120 rtsp_open || { echo "lumaris does not take RTSP connections"; exit 1; }
"$viewer_bin" "rtsp://127.0.0.1:$rtsp/vald" >"$work/viewer.times" 2>"$work/viewer.log" &
viewer=$!
pids+=("$viewer")
wait_for 120 test -s "$work/viewer.times" || { cat "$work/viewer.log"; echo "the viewer got no picture"; exit 1; }
sleep 5   # settled: the unit's start-up checks done, the viewer's picture flowing

# One run of the road: recording, SWITCHES turns each way. $1 names it, $2
# true or false for Up-Is-Up. Writes the switches' times to $work/$1.switches
# and the file's pictures' times, on the wall clock, to $work/$1.file.times.
road() {
    local name=$1 file=$folder/$1.avi six one start
    call requestEnableUIU "$2"
    tilt 0
    sleep 2
    six=$(count_status 6) one=$(count_status 1)
    call gstRequest 0 "$file"
    wait_for 60 more_statuses 6 "$six" || { echo "recording $name did not start"; return 1; }
    start=$(statuses | awk '$1 == 6' | tail -n 1 | cut -d' ' -f2)
    sleep 2
    : >"$work/$name.switches"
    for i in $(seq "$SWITCHES"); do
        echo "turn $(now)" >>"$work/$name.switches"; tilt 90; sleep "$PERIOD"
        echo "back $(now)" >>"$work/$name.switches"; tilt 0; sleep "$PERIOD"
    done
    echo "end $(now)" >>"$work/$name.switches"
    call gstRequest 1 ''
    wait_for 60 more_statuses 1 "$one" || { echo "recording $name did not end"; return 1; }
    # The file's times begin at the recording's start; status 6 comes as it plays.
    ffprobe -v error -select_streams v:0 -show_entries packet=pts_time -of csv=p=0 "$work/sim$file" 2>/dev/null |
        awk -v s="$start" '$1 ~ /^[0-9.]+$/ { printf "%.6f\n", s + $1 }' | sort -n >"$work/$name.file.times"
}

# Pictures lost per switch, from each switch to the next: in the file, the
# beats its pictures' times leave empty (the beat the median gap); at the
# viewer the same in the stream's own times (pictures lumaris lost), and the pictures that came later than
# LATE_MS after their time, as the stream's usual delay is (a viewer's
# player with that much buffer has passed them). Prints "way file viewer
# viewer_longest_late_ms" a switch.
lost_per_switch() {
    python3 - "$work/$1.switches" "$work/$1.file.times" "$work/viewer.times" "${LATE_MS:-200}" <<'PY'
import sys
switches = [l.split() for l in open(sys.argv[1])]
file_t = [float(l) for l in open(sys.argv[2]) if l.strip()]
view = [tuple(map(float, l.split())) for l in open(sys.argv[3]) if len(l.split()) == 2]
late_s = float(sys.argv[4]) / 1000
def median(xs):
    xs = sorted(xs)
    return xs[len(xs) // 2] if xs else 0.0
def interval(ts):
    return median([b - a for a, b in zip(ts, ts[1:]) if b > a]) or 1.0
# The camera's beat from the file, whose times the recording's jitter buffer
# keeps to it: the median of the viewer's wandering gaps falls short of it.
fi = vi = interval(file_t)
delay = median([t - p for t, p in view])
def gaps(pairs, step, a, b):
    # pairs: (place on the wall clock, picture time), in order. lumaris stamps
    # each picture as it arrives, so the viewer's times wander by tens of ms
    # around the camera's steady beat: a late picture and the punctual one
    # after it make a gap of two intervals and one of none, and nothing was
    # lost. A window has lost the beats from the picture before it to its
    # last one that none of its pictures filled.
    inside = [i for i, (t, _) in enumerate(pairs) if a <= t < b]
    if not inside or inside[0] == 0:
        return 0
    first, last = inside[0], inside[-1]
    beats = round((pairs[last][1] - pairs[first - 1][1]) / step)
    return max(0, beats - (last - first + 1))
for (way, t), (_, t_next) in zip(switches, switches[1:]):
    a, b = float(t), float(t_next)
    f = gaps([(x, x) for x in file_t], fi, a, b)
    late = [t - p - delay for t, p in view if a <= t < b and t - p - delay > late_s]
    v = gaps(view, vi, a, b) + len(late)
    print(way, f, v, int(1000 * max(late, default=0)))
PY
}

echo "== the unit under scripts/run (dravik pid $dravik), recording and one RTSP viewer; $(nproc) processors," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
road straight false
road turned true
echo "== load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
lost_per_switch straight >"$work/straight.lost"
lost_per_switch turned >"$work/turned.lost"
printf "%-7s %-5s %15s %17s %22s\n" switch way "file (never)" "viewer (never)" "viewer late ms (never)"
paste -d' ' "$work/turned.lost" "$work/straight.lost" |
    awk '{ printf "%-7d %-5s %6d (%d) %9d (%d) %13d (%d)\n", NR, $1, $2, $6, $3, $7, $4, $8 }'
worst() { awk -v w="$2" -v c="$3" '$1 == w && $c > m { m = $c } END { print m + 0 }' "$work/$1.lost"; }
all() { awk -v w="$2" -v c="$3" '$1 == w { s = s " " $c } END { print substr(s, 2) }' "$work/$1.lost"; }
for way in turn back; do
    for where in file:2 viewer:3; do
        what=${where%:*} col=${where#*:}
        judge "pictures lost at a switch $way, $what" \
            "at most $(worst turned "$way" "$col") [$(all turned "$way" "$col")], never turned $(worst straight "$way" "$col")" \
            "at most $GOAL at every switch" "$(worst turned "$way" "$col")" "<=" "$GOAL"
    done
done
judged
