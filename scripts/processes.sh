# Sourced by scripts/run: the programs it started, how they are started
# again, and how they are stopped. Set before sourcing: log_dir (each
# program's output goes to <log_dir>/<name>.log), keeper_dir (a folder of
# this run's own) and say (how a line is told).
#
# Each program runs in a session and process group of its own (setsid), so
# that stopping it stops what it started too: the test cloud's broker in its
# group, and the children dravik and pomelux start in groups of their own
# within their session. A program is known by its pid and its start time
# (field 22 of /proc/<pid>/stat): once it has ended its pid may be given to
# any other process, and only what was started here is ever signalled, never
# a bare pid.
#
# A group (and a session) is signalled only while it surely is the
# program's: its leader is the process started here, or the session's keeper
# still runs. The keeper is a process started in the session before the
# program (a "tail" that ends with this script and ignores SIGTERM): the
# kernel gives no new process a number that a living group or session bears,
# so while the keeper lives, what bears the program's number is the program
# and what it left. Once the program has ended, the keeper is let go when
# what it left has gone; from then on nothing is signalled by that number.

declare -A start_of=()  # pid -> start time, as remembered when it was started
pids=()                 # what was started, in order; stopped last to first
declare -A name_of=()   # pid -> program name
declare -A cmd_of=()    # program name -> its command line, for a restart
declare -A restart_times=()  # program name -> the times of its recent restarts
processes_sh=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
keeper_dir=${keeper_dir:-${TMPDIR:-/tmp}/vald-run-keepers.$$}
log_dir=${log_dir:-.}
# As a service manager limits them: at most max_restarts restarts of one
# program within restart_window seconds; a program that ends more often than
# that stops the unit.
max_restarts=${VALD_RUN_MAX_RESTARTS:-5}
restart_window=${VALD_RUN_RESTART_WINDOW:-60}
[[ $max_restarts =~ ^[0-9]+$ ]] || max_restarts=5
[[ $restart_window =~ ^[0-9]+$ ]] || restart_window=60

# The start time of a running (or not yet collected) process; fails when
# there is none with that pid.
started_at() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # "pid (name) state ...": the name may hold blanks and parentheses.
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo "${20}"
}
remember() { start_of[$1]=$(started_at "$1" || echo gone); }
forget_start() { unset "start_of[$1]"; rm -f "$keeper_dir/$1"; }

# Run by a new session's leader before it becomes the program: starts the
# session's keeper (not a child of the program) and notes "<the leader's
# start time> <the keeper's pid> <its start time>" under the leader's pid.
keep_session() { # keeper folder, pid of the script the keeper ends with
    local keeper
    keeper=$( (trap '' TERM; exec tail --pid="$2" -f /dev/null </dev/null >/dev/null 2>&1) & echo $! )
    echo "$(started_at $$) $keeper $(started_at "$keeper")" >"$1/$$.new" && mv "$1/$$.new" "$1/$$"
}
# The pid of the keeper of the program started as pid $1, while it runs.
keeper_of() {
    local leader keeper since
    read -r leader keeper since 2>/dev/null <"$keeper_dir/$1" || return 1
    [ "$leader" = "${start_of[$1]:-}" ] && [ "$(started_at "$keeper")" = "$since" ] || return 1
    echo "$keeper"
}
release_keepers() { local p k; for p; do k=$(keeper_of "$p") && { kill -KILL "$k" 2>/dev/null || true; }; done; return 0; }

# Whether the group (and session) of the program started as pid $1 is still
# its own: its leader runs with the start time it had, or its keeper runs.
group_is_ours() {
    local now
    [ -n "${start_of[$1]:-}" ] || return 1
    now=$(started_at "$1") && [ "$now" = "${start_of[$1]}" ] && return 0
    keeper_of "$1" >/dev/null
}
ours_of() { local g; for g; do group_is_ours "$g" && echo "$g"; done; return 0; }

# The members of the given programs' groups and sessions that still run (an
# ended child stays a zombie until it is waited for), their keepers aside:
# "pid:group:name" each.
running_in() {
    local groups keepers p
    groups=" $(ours_of "$@" | tr '\n' ' ') "
    [ "$groups" != "  " ] || return 0
    keepers=" $(for p; do keeper_of "$p" || true; done | tr '\n' ' ') "
    ps -e -o pid=,pgid=,sid=,stat=,comm= | awk -v groups="$groups" -v keepers="$keepers" \
        '$4 !~ /^Z/ && !index(keepers, " " $1 " ") && (index(groups, " " $2 " ") || index(groups, " " $3 " ")) { printf "%s:%s:%s\n", $1, $2, $5 }'
}
# A signal to a program's group and to the groups of its session.
signal_group() {
    group_is_ours "$2" || return 0
    local g
    kill "-$1" -- "-$2" 2>/dev/null || true
    for g in $(ps -e -o pgid=,sid= | awk -v s="$2" '$2 == s && $1 != s { print $1 }' | sort -u); do
        kill "-$1" -- "-$g" 2>/dev/null || true
    done
}
# SIGTERM to the given programs, last first; what still runs after ten
# seconds gets SIGKILL, and is named. Their keepers go last.
end_groups() {
    local i left
    for ((i=$#; i>=1; i--)); do signal_group TERM "${!i}"; done
    # By the clock: on a busy machine each look takes a while.
    local until=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$until" ] && [ -n "$(running_in "$@")" ]; do sleep 0.1; done
    left=$(running_in "$@" | tr '\n' ' ')
    if [ -n "$left" ]; then
        for i; do signal_group KILL "$i"; done
        say "still there after SIGTERM, killed (pid:group:name): $left"
    fi
    # It returns 0: a bare return in a trap handler returns the status the trap interrupted.
    release_keepers "$@"
}

# Starts a program in a session of its own with its keeper; $! is the program's pid.
launch() { # name, then the command line
    local name=$1; shift
    mkdir -p "$keeper_dir"
    setsid bash -c '. "$0"; keep_session "$1" "$2"; shift 2; exec "$@"' "$processes_sh" "$keeper_dir" "$$" "$@" \
        >>"$log_dir/$name.log" 2>&1 &
    remember $!
    name_of[$!]=$name
    pids+=($!)
}
# A program the unit's init system would restart when it ends.
start() { # name, then the command line
    local name=$1; shift
    cmd_of[$name]=$(printf '%q ' "$@")
    restart_times[$name]=''
    launch "$name" "$@"
    echo "  started $name (pid $!), log: $log_dir/$name.log"
}

# The clock restarts are counted by, in seconds.
run_clock() { echo "$SECONDS"; }
# Whether the program may start again: fewer than max_restarts restarts of
# it within the last restart_window seconds. A restart allowed is counted.
may_restart() { # name
    local now t kept=()
    now=$(run_clock)
    for t in ${restart_times[$1]:-}; do [ $((now - t)) -ge "$restart_window" ] || kept+=("$t"); done
    restart_times[$1]="${kept[*]}"
    [ "${#kept[@]}" -lt "$max_restarts" ] || return 1
    restart_times[$1]="${kept[*]} $now"
}
recent_restarts() { local t n=0; for t in ${restart_times[$1]:-}; do n=$((n + 1)); done; echo "$n"; }

# Why a program gave up (it ended by itself, not by a signal): the last line
# of its log since it was started, quoted.
last_words() { # name, exit status
    [ "$2" -gt 0 ] && [ "$2" -lt 128 ] || return 0
    local line
    line=$(sed -n '/^---- restarted/h; /^---- restarted/!H; ${x;p}' "$log_dir/$1.log" 2>/dev/null |
           grep -v '^---- restarted' | grep -v '^[[:space:]]*$' | tail -n 1 | cut -c 1-300)
    [ -z "$line" ] || printf ': "%s"' "$line"
}
forget() { local p kept=(); for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done; pids=("${kept[@]}"); }
# As the unit's init system would: a program that ends is started again,
# within the limit; one that is not to be restarted (the display, the bus)
# ends the supervision, and so does one over the limit.
supervise() {
    local ended status name p tick words
    while [ "${#name_of[@]}" -gt 0 ]; do
        ended='' status=0
        # "wait -n" no longer sees a program that ended while nothing waited
        # (during another's stop or restart); a plain wait still has its status.
        for p in "${!name_of[@]}"; do kill -0 "$p" 2>/dev/null || { ended=$p; break; }; done
        if [ -n "$ended" ]; then
            wait "$ended" || status=$?
        else
            # Woken each second to look again, should one end just before the wait.
            sleep 1 & tick=$!
            wait -n -p ended "${!name_of[@]}" "$tick" || status=$?
            [ -n "$ended" ] && [ "$ended" != "$tick" ] || continue
        fi
        name=${name_of[$ended]}
        unset "name_of[$ended]"
        forget "$ended"
        end_groups "$ended"   # what it left behind
        forget_start "$ended"
        if [ -z "${cmd_of[$name]:-}" ]; then
            say "$name ended (exit status $status); the unit cannot go on without it. See $log_dir/."
            return
        fi
        if ! may_restart "$name"; then
            say "$name ended (exit status $status)$(last_words "$name" "$status") after $max_restarts restarts within $restart_window s; stopping the unit. See $log_dir/$name.log."
            return
        fi
        words=$(last_words "$name" "$status")
        echo "---- restarted ($(date '+%F %T')) ----" >>"$log_dir/$name.log"
        eval "launch $name ${cmd_of[$name]}"
        say "$name ended (exit status $status)$words; restarted it as pid $! (restart $(recent_restarts "$name") of $max_restarts within $restart_window s)"
    done
}
