#!/usr/bin/env bash
# How soon a killed controller is back: scripts/run is started as a user
# starts it (on a scratch root, no build), its dravik is killed with SIGKILL
# three times, and each time the new dravik is timed from the kill to its
# program running (the supervisor's part) and to its name on the system bus.
# Beside it, dravik's own start (its program running to its name on the
# bus), which any supervisor pays, and the line a user would write instead
# of the supervisor: a plain shell loop (while :; do dravik; done) running
# the same program with the same command line, environment and bus while
# scripts/run is held (SIGSTOP) and the rest of the unit runs on, killed and
# timed the same way.
# Goal (median of the rounds): running within 1 s, on the bus within 1.5 s.
#   bench/run/restart.sh [build folder]
#   CPUS=0,1 pins the whole unit; BUSY=3 adds three busy loops per pinned
#   processor; ROUNDS (default 3).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# Absolute: the new dravik is known by the path of its program.
build=$(cd "${1:-$top/build}" && pwd)
. "$top/bench/bench-common.sh"
rounds=${ROUNDS:-3}
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
if [ -n "${BUSY:-}" ] && [ -n "${CPUS:-}" ]; then
    n=$(( BUSY * $(echo "$CPUS" | tr ',' '\n' | wc -l) ))
    for _ in $(seq "$n"); do taskset -c "$CPUS" sh -c 'while :; do :; done' & pids+=($!); done
fi
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
ports=()
for _ in 1 2 3 4 5 6 7; do ports+=("$(free_port)"); done
run_out=$work/run.out
env -u DISPLAY SIM_ROOT="$work/sim" VALD_RUN_NO_BUILD=1 VALD_BUILD_DIR="$build" VALD_RUN_MAX_RESTARTS=$((rounds + 5)) \
    MQTT_PORT="${ports[0]}" VALD_RTSP_PORT="${ports[1]}" VALD_UI_VIDEO_PORT="${ports[2]}" \
    VALD_STREAM_VIDEO_PORT="${ports[3]}" VALD_LUMARIS_RTP_PORT="${ports[3]}" VALD_RECORDER_VIDEO_PORT="${ports[4]}" \
    VALD_RTSP_UDP_PORT="${ports[5]}" VALD_REEL_VIDEO_PORT="${ports[6]}" \
    "${pin[@]}" "$top/scripts/run" >"$run_out" 2>&1 &
run_pid=$!
loop_pid=''
# The plain loop and all it started (its session) are gone, then the unit:
# scripts/run, held or not, is let go on with its SIGTERM pending.
end_loop() {
    [ -n "$loop_pid" ] || return 0
    kill -KILL "$loop_pid" 2>/dev/null || true
    kill -TERM -- "-$loop_pid" 2>/dev/null || true
    local left=''
    for _ in $(seq 100); do
        left=$(ps -e -o pid=,sid= | awk -v s="$loop_pid" '$2 == s { print $1 }')
        [ -n "$left" ] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
    wait "$loop_pid" 2>/dev/null || true
    loop_pid=''
}
trap 'end_loop 2>/dev/null; kill -TERM $run_pid 2>/dev/null; kill -CONT $run_pid 2>/dev/null; wait $run_pid 2>/dev/null; [ -z "${KEEP:-}" ] || cp -a "$work/sim/log" "$work/run.out" "$KEEP/"; cleanup' EXIT
for _ in $(seq 3000); do grep -q "The unit is running" "$run_out" && break; kill -0 $run_pid 2>/dev/null || break; sleep 0.1; done
grep -q "The unit is running" "$run_out" || { cat "$run_out"; echo "scripts/run did not start"; exit 1; }
. "$work/sim/sim.env"
bus_pid() { # the pid holding the controller's name, or nothing
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus GetConnectionUnixProcessID s com.valdrix.Dravik 2>/dev/null | awk '{print $2}'
}
dravik_pid() { grep -oE '(started dravik \(pid |dravik \(pid [0-9]+\) .*restarted it as pid )[0-9]+' "$run_out" | tail -n 1 | grep -oE '[0-9]+$'; }
median() { tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
# time_restarts PIDFN: ROUNDS times, the dravik PIDFN names is killed once
# it holds its name and has settled, and the new one timed from the kill to
# its program running and to its name on the bus; in running, bus and own.
time_restarts() {
    local pidfn=$1 round old new t0 t_run t_bus
    running=() bus=() own=()
    for round in $(seq "$rounds"); do
        old=$($pidfn)
        for _ in $(seq 600); do [ "$(bus_pid)" = "$old" ] && break; sleep 0.1; done
        sleep 3   # settled: its checks run as they do in use
        t0=$(now_ms)
        kill -KILL "$old"
        new='' t_run='' t_bus=''
        until [ -n "$t_bus" ]; do
            if [ -z "$t_run" ]; then
                new=$($pidfn)
                if [ -n "$new" ] && [ "$new" != "$old" ] && [ "$(readlink "/proc/$new/exe" 2>/dev/null)" = "$build/controller/dravik" ]; then
                    t_run=$(now_ms)
                fi
            elif [ "$(bus_pid)" = "$new" ]; then
                t_bus=$(now_ms)
            fi
            [ $(( $(now_ms) - t0 )) -lt 60000 ] || { echo "round $round: not back in 60 s"; tail -n 5 "$run_out" "$work/sim/log/run.log"; exit 1; }
            sleep 0.01
        done
        running+=($((t_run - t0))) bus+=($((t_bus - t0))) own+=($((t_bus - t_run)))
        echo "round $round: running after ${running[-1]} ms, on the bus after ${bus[-1]} ms (its own start ${own[-1]} ms)"
    done
}
echo "scripts/run:"
time_restarts dravik_pid
grep -E 'dravik \(pid' "$work/sim/log/run.log" | tail -n "$rounds"
! grep -q 'Killed' "$run_out" || echo "NOTE: the shell's \"Killed\" notice was printed"
r=$(echo "${running[*]}" | median) b=$(echo "${bus[*]}" | median) o=$(echo "${own[*]}" | median)

# The plain loop: scripts/run is held so that it restarts nothing, its
# dravik ended, and the same program started again and again by a shell in
# a session of its own, pinned alike.
old=$(dravik_pid)
mapfile -d '' -t dravik_env <"/proc/$old/environ"
mapfile -d '' -t dravik_cmd <"/proc/$old/cmdline"
dravik_cwd=$(readlink "/proc/$old/cwd")
kill -STOP "$run_pid"
# Its whole group: a child it was forking when killed keeps its bus
# connection (scripts/run ends such leftovers at a restart).
kill -KILL -- "-$old"
for _ in $(seq 600); do [ -z "$(bus_pid)" ] && break; sleep 0.1; done
[ -z "$(bus_pid)" ] || { echo "the controller's name was not let go within 60 s"; exit 1; }
(cd "$dravik_cwd" && exec setsid env -i "${dravik_env[@]}" "${pin[@]}" bash -c 'while :; do "$@"; done' loop "${dravik_cmd[@]}") \
    >"$work/loop.out" 2>&1 &
loop_pid=$!
loop_dravik() { local kid=''; read -r kid _ <"/proc/$loop_pid/task/$loop_pid/children" 2>/dev/null || true; echo "$kid"; }
for _ in $(seq 600); do [ -n "$(loop_dravik)" ] && [ "$(bus_pid)" = "$(loop_dravik)" ] && break; sleep 0.1; done
echo "while :; do dravik; done:"
time_restarts loop_dravik
end_loop 2>/dev/null
lr=$(echo "${running[*]}" | median) lb=$(echo "${bus[*]}" | median) lo=$(echo "${own[*]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }
printf "%-26s %12s %12s %12s\n" "median of $rounds (ms)" "running" "on the bus" "own start"
printf "%-26s %12s %12s %12s\n" "scripts/run" "$r" "$b" "$o"
printf "%-26s %12s %12s %12s\n" "while :; do dravik; done" "$lr" "$lb" "$lo"
printf "%-26s %12s %12s %12s\n" "ratio" "$(ratio "$r" "$lr")" "$(ratio "$b" "$lb")" "$(ratio "$o" "$lo")"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg); CPUS=${CPUS:-all} BUSY=${BUSY:-0}"
judge "new dravik running after the kill (median of $rounds)" "$r ms" "1000 ms" "$r" "<=" 1000
judge "new dravik on the bus after the kill (median of $rounds; its own start $o ms)" "$b ms" "1500 ms" "$b" "<=" 1500
judged
