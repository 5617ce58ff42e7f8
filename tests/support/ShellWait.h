#pragma once

namespace tf::testing {

// Shell functions for tests that drive the real program from a script. They wait for what the
// program has done (a file there, an event in its recording), polling with a generous deadline,
// never for a fixed time: on two busy cores a step may take many seconds.
inline constexpr const char* ShellWait = R"sh(
# wait_until WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; after $WAIT_LIMIT
# seconds (120 unless set) says what it waited for and fails.
wait_until() {
    what=$1
    shift
    give_up=$(( $(date +%s) + ${WAIT_LIMIT:-120} ))
    until "$@"; do
        if [ "$(date +%s)" -ge "$give_up" ]; then
            echo "gave up waiting for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

# start_display: a virtual X display of its own (Xvfb picks a free number and says it once it
# takes clients); sets DISPLAY, and xvfb to the server's process.
start_display() {
    display_file=$(mktemp)
    Xvfb -displayfd 9 -nolisten tcp -screen 0 1280x1024x24 9>"$display_file" >/dev/null 2>&1 &
    xvfb=$!
    wait_until "the X server" test -s "$display_file" || return 1
    DISPLAY=:$(head -n 1 "$display_file")
    export DISPLAY
    rm -f "$display_file"
}
)sh";

}  // namespace tf::testing
