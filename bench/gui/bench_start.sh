# Shared by the benchmarks under Wine (run_startup_bench.sh,
# run_best_bench.sh), sourced as
#
#   source bench_start.sh NAME DEFAULT_ROUNDS [ROUNDS]
#
# It goes to the project root and sets `rounds` (ROUNDS, else BENCH_ROUNDS,
# else DEFAULT_ROUNDS) and BENCH_STARTED_AT, from which the benchmark counts
# its time limit. fail prints a message under NAME and ends the script;
# bench_build LOG PRESET TARGET... configures the preset's build when it has
# not been, and brings the targets up to date, its output going to LOG.

source "$(dirname "${BASH_SOURCE[0]}")/../../script/lib/common.sh"
cd "$root" || exit 1

bench_name=$1
rounds=${3:-${BENCH_ROUNDS:-$2}}
case $rounds in '' | *[!0-9]* | 0) echo "rounds must be a positive whole number" >&2; exit 1 ;; esac
BENCH_STARTED_AT=$(date +%s)
export BENCH_STARTED_AT

fail() { echo "$bench_name: $*" >&2; exit 1; }

bench_build() {
    local log=$1 preset=$2
    shift 2
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        echo "configuring the $preset build (build/$preset)"
        cmake --preset "$preset" >>"$log" 2>&1 || { tail -20 "$log"; fail "configuring failed, see $log"; }
    fi
    # Ninja rebuilds only what is older than its sources.
    cmake --build --preset "$preset" --target "$@" >>"$log" 2>&1 ||
        { tail -20 "$log"; fail "building failed, see $log"; }
}
