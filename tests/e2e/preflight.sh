# Sourced by the end-to-end scripts: the checks each makes before it starts anything. A missing tool or program
# fails the test, never skips it, so a machine without them cannot pass by doing nothing.

# require_tools TEST COMMAND:PACKAGE...
require_tools() {
    local test=$1 tool missing=()
    shift
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (package ${tool##*:})")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$test: FAIL: missing tools: ${missing[*]}; install them (scripts/setup.sh lists them)" >&2
    exit 1
}

# absolute_program TEST PATH: prints the program's absolute path.
absolute_program() {
    [ -x "$2" ] || { echo "$1: FAIL: no program at $2" >&2; exit 1; }
    realpath "$2"
}
