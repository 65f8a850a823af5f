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
order=()                # the names of the programs started, in order: a reboot starts them so again
declare -A outside=()   # name -> set for a program that is not the unit's own: a reboot leaves it
listener=''             # the child that waits for a request on the FIFO $requests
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

# The start time of a running (or not yet collected) process, in REPLY;
# fails when there is none with that pid. Builtins only, as everything on
# the way from a program's end to its restart: on a loaded machine each new
# process is slow to come.
read_start() {
    local stat=''
    read -r -d '' stat 2>/dev/null <"/proc/$1/stat" || true
    [ -n "$stat" ] || return 1
    # "pid (name) state ...": the name may hold blanks, parentheses and newlines.
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    REPLY=${20}
}
started_at() { read_start "$1" && echo "$REPLY"; }
remember() { if read_start "$1"; then start_of[$1]=$REPLY; else start_of[$1]=gone; fi; }
# A note is removed once the program's number is given up: after its
# restart when the restart has another pid (not on the way to it).
forget_start() { unset "start_of[$1]"; [ -n "${2:-}" ] || rm -f "$keeper_dir/$1"; }
drop_note() { [ -n "${start_of[$1]:-}" ] || rm -f "$keeper_dir/$1"; }

# Run by a new session's leader before it becomes the program: starts the
# session's keeper (not a child of the program) and notes "<the leader's
# start time> <the keeper's pid> <its start time>" under the leader's pid.
# The note is one line written at once: a reader takes only a whole line.
# The keeper's pid comes through the note's file, not a pipe: a reader of a
# pipe would wait until the keeper itself has run, which on a loaded machine
# can take seconds. SIGTERM is ignored before the keeper is made.
keep_session() { # keeper folder, pid of the script the keeper ends with
    local keeper leader
    (
        trap '' TERM
        tail --pid="$2" -f /dev/null </dev/null >/dev/null 2>&1 &
        echo $! >"$1/$$"
    )
    read -r keeper <"$1/$$" && read_start $$ && leader=$REPLY && read_start "$keeper" &&
        echo "$leader $keeper $REPLY" >"$1/$$"
}
# The keeper of the program started as pid $1, while it runs: its pid in KEEPER.
find_keeper() {
    local leader keeper since
    read -r leader keeper since 2>/dev/null <"$keeper_dir/$1" || return 1
    [ -n "$since" ] && [ "$leader" = "${start_of[$1]:-}" ] && read_start "$keeper" && [ "$REPLY" = "$since" ] || return 1
    KEEPER=$keeper
}
keeper_of() { find_keeper "$1" && echo "$KEEPER"; }
release_keepers() { local p; for p; do ! find_keeper "$p" || kill -KILL "$KEEPER" 2>/dev/null || true; done; return 0; }

# Whether the group (and session) of the program started as pid $1 is still
# its own: its leader runs with the start time it had, or its keeper runs.
group_is_ours() {
    [ -n "${start_of[$1]:-}" ] || return 1
    read_start "$1" && [ "$REPLY" = "${start_of[$1]}" ] && return 0
    find_keeper "$1"
}

# The members of the given programs' groups and sessions that still run (an
# ended child stays a zombie until it is waited for), their keepers aside:
# "pid:group:name" each, in LEFT. One pass over /proc, with builtins only.
members_of() {
    LEFT=()
    local -A groups=() keepers=()
    local p f stat name pid
    for p; do
        ! group_is_ours "$p" || groups[$p]=1
        ! find_keeper "$p" || keepers[$KEEPER]=1
    done
    [ "${#groups[@]}" -gt 0 ] || return 0
    for f in /proc/[0-9]*/stat; do
        stat=''
        read -r -d '' stat 2>/dev/null <"$f" || true
        [ -n "$stat" ] || continue
        pid=${f#/proc/}; pid=${pid%/stat}
        name=${stat#*(}; name=${name%)*}
        stat=${stat##*) }
        # shellcheck disable=SC2086
        set -- $stat
        [ "$1" != Z ] && [ -z "${keepers[$pid]:-}" ] && { [ -n "${groups[$3]:-}" ] || [ -n "${groups[$4]:-}" ]; } ||
            continue
        LEFT+=("$pid:$3:${name//[[:space:]]/_}")
    done
}
# A signal to the given programs' groups (last first, each only while it is
# the program's) and to the other groups of their sessions seen in LEFT; a
# group has its SIGTERM once.
signal_groups() { # signal, then the programs
    local sig=$1 i g m
    shift
    for ((i=$#; i>=1; i--)); do
        group_is_ours "${!i}" || continue
        signalled[${!i}]=1
        kill "-$sig" -- "-${!i}" 2>/dev/null || true
    done
    for m in "${LEFT[@]}"; do
        g=${m#*:}; g=${g%%:*}
        [ -n "${signalled[$g]:-}" ] && [ "$sig" = TERM ] && continue
        signalled[$g]=1
        kill "-$sig" -- "-$g" 2>/dev/null || true
    done
}
# The clock a stop's ten seconds are counted by, in REPLY.
stop_clock() { REPLY=$SECONDS; }
# SIGTERM to the given programs and what they left, last first; what still
# runs after ten seconds gets SIGKILL, and is named. Their keepers go last.
# When nothing is left (a program that ended alone), nothing is signalled.
end_groups() {
    local -A signalled=()
    members_of "$@"
    [ "${#LEFT[@]}" -eq 0 ] || signal_groups TERM "$@"
    # By the clock: on a busy machine each look takes a while.
    stop_clock
    local until=$((REPLY + 10))
    while [ "${#LEFT[@]}" -gt 0 ] && stop_clock && [ "$REPLY" -lt "$until" ]; do
        sleep 0.1
        members_of "$@"
        # A group made since the last look gets its SIGTERM too.
        signal_groups TERM
    done
    if [ "${#LEFT[@]}" -gt 0 ]; then
        signal_groups KILL "$@"
        say "still there after SIGTERM, killed (pid:group:name): ${LEFT[*]}"
    fi
    # It returns 0: a bare return in a trap handler returns the status the trap interrupted.
    release_keepers "$@"
}

# Starts a program in a session of its own with its keeper; $! is the program's pid.
launch() { # name, then the command line
    local name=$1; shift
    [ -d "$keeper_dir" ] || mkdir -p "$keeper_dir"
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
    order+=("$name")
    launch "$name" "$@"
    echo "  started $name (pid $!), log: $log_dir/$name.log"
}

# The clock restarts are counted by, in seconds, in REPLY.
run_clock() { REPLY=$SECONDS; }
# Whether the program may start again: fewer than max_restarts restarts of
# it within the last restart_window seconds. A restart allowed is counted.
may_restart() { # name
    local now t kept=()
    run_clock
    now=$REPLY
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
# What ended and how, in one line: "NAME (pid N) was killed by SIGKILL" or
# "NAME (pid N) ended with exit status 3" (a status above 128 is a signal's,
# as the shell reports it).
how_it_ended() { # name, pid, status
    local sig=''
    [ "$3" -le 128 ] || sig=$(kill -l "$3" 2>/dev/null) || sig=''
    if [ -n "$sig" ]; then echo "$1 (pid $2) was killed by SIG$sig"; else echo "$1 (pid $2) ended with exit status $3"; fi
}
forget() { local p kept=(); for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done; pids=("${kept[@]}"); }

# A request to the supervision comes as a line on the FIFO $requests
# ("reboot"; any other line is ignored). The listener is a child that reads
# one line and ends, so that the supervision's "wait -n" sees it at once;
# it opens the FIFO for reading and writing, which never blocks, and ends
# within seconds should this shell be gone without a word.
listen() {
    listener=''
    [ -n "${requests:-}" ] && [ -p "$requests" ] || return 0
    (
        exec <>"$requests"
        while :; do
            if read -r -t 5 line; then [ "$line" = reboot ]; exit; fi
            kill -0 $$ || exit 1
        done
    ) 2>/dev/null &
    listener=$!
}
# Ends the listener with a line of its own: no pid is signalled.
stop_listening() { [ -z "$listener" ] || { echo stop 1<>"$requests"; } 2>/dev/null || true; listener=''; }

# What a reboot does to the unit's programs: each is stopped, what the unit
# holds only in memory goes (forget_volatile, where the caller has one), and
# each starts again as at power-on, in the order first started, with no
# restarts counted. Programs that are not the unit's (outside) go on.
reboot_unit() {
    local p name stopped=()
    local -A rebooted=()
    for p in "${pids[@]}"; do
        name=${name_of[$p]:-}
        [ -n "$name" ] && [ -n "${cmd_of[$name]:-}" ] && [ -z "${outside[$name]:-}" ] || continue
        stopped+=("$p")
        rebooted[$name]=1
    done
    say "reboot: stopping the unit's programs"
    end_groups "${stopped[@]}"
    for p in "${stopped[@]}"; do
        wait "$p" 2>/dev/null || true
        unset "name_of[$p]"
        forget "$p"
        forget_start "$p"
    done
    ! declare -F forget_volatile >/dev/null || forget_volatile
    for name in "${order[@]}"; do
        [ -n "${rebooted[$name]:-}" ] || continue
        restart_times[$name]=''
        printf -- '---- restarted (%(%F %T)T) at a reboot ----\n' -1 >>"$log_dir/$name.log"
        eval "launch $name ${cmd_of[$name]}"
        say "  started $name (pid $!) at the reboot"
    done
}

# As the unit's init system would: a program that ends is started again at
# once, within the limit; one that is not to be restarted (the display, the
# bus) ends the supervision, and so does one over the limit. A reboot asked
# on $requests restarts the unit's programs.
supervise() {
    local ended status name p words
    [ -n "$listener" ] || listen
    while [ "${#name_of[@]}" -gt 0 ]; do
        ended='' status=0
        # "wait -n" no longer sees a child that ended while nothing waited
        # (during another's stop or restart) and was already collected; a
        # look at the known pids finds it, and a plain wait has its status.
        for p in "${!name_of[@]}" $listener; do kill -0 "$p" 2>/dev/null || { ended=$p; break; }; done
        if [ -n "$ended" ]; then
            wait "$ended" 2>/dev/null || status=$?
        else
            # Returns as soon as one ends; the shell's own notice of a
            # killed child is not for the user ("2>").
            wait -n -p ended "${!name_of[@]}" $listener 2>/dev/null || status=$?
            # None ended: a signal's trap ran; with no child left to wait
            # for (127) it looks again a moment later.
            [ -n "$ended" ] || { [ "$status" -ne 127 ] || sleep 1; continue; }
        fi
        if [ "$ended" = "$listener" ]; then
            listener=''
            [ "$status" -ne 0 ] || reboot_unit
            listen
            continue
        fi
        name=${name_of[$ended]}
        unset "name_of[$ended]"
        forget "$ended"
        end_groups "$ended"   # what it left behind
        forget_start "$ended" later
        if [ -z "${cmd_of[$name]:-}" ]; then
            say "$(how_it_ended "$name" "$ended" "$status"); the unit cannot go on without it. See $log_dir/."
            return
        fi
        words=''
        [ "$status" -le 0 ] || [ "$status" -ge 128 ] || words=$(last_words "$name" "$status")
        if ! may_restart "$name"; then
            say "$(how_it_ended "$name" "$ended" "$status")$words after $max_restarts restarts within $restart_window s; stopping the unit. See $log_dir/$name.log."
            return
        fi
        printf -- '---- restarted (%(%F %T)T) ----\n' -1 >>"$log_dir/$name.log"
        eval "launch $name ${cmd_of[$name]}"
        drop_note "$ended"
        say "$(how_it_ended "$name" "$ended" "$status")$words; restarted it as pid $! (restart $(recent_restarts "$name") of $max_restarts within $restart_window s)"
    done
}
