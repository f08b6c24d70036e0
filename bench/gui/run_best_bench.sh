#!/usr/bin/env bash
# Fewest-bars benchmark of KelmoCut.exe under Wine on a virtual display.
#
#   bench/gui/run_best_bench.sh [ROUNDS]        (default 9; or BENCH_ROUNDS)
#   BENCH_DEADLINE_S bounds the run, its builds included (900)
#
# Brings the programs it runs up to date in the Windows build (build/windows,
# configured first when it has not been): KelmoCut.exe, the planner
# kelmocut.exe, the driver best_timer.exe and the start-up benchmark's
# startup_timer.exe and minimal_window.exe (in build/windows/bench), and the
# GUI session's tools gui_driver.exe and gui_facts.exe; and best_bench in the
# native build (build/linux, configured first when it has not been). Then:
#   - best_bench --write-slowest writes the document of its longest cut_best
#     call, over all its classes (about a minute), to
#     build/windows/bench-gui/slowest-best.tsv; only when best_bench (and the
#     engine in it) is newer than that file, so that runs of one build open
#     the same document (which of a class's documents is slowest changes
#     with the machine's load);
#   - best_bench.py opens the English example, 12 pieces, 300 rows and that
#     document in turn in one KelmoCut window switched to the fewest-bars
#     plan, and times each until the cut list shows cut_best's plan, with
#     the longest time the window leaves a message unanswered meanwhile
#     (goal under 50 ms); each round also times the start-up benchmark's
#     example and 300-row launches for their ratio (goal <= 1.5).
# It prints the medians over the rounds. It runs in a GUI session of its own
# (virtual display, private Wine prefix; tests/gui/harness/session.py) under
# build/windows/bench-gui, which ends everything it started, also on failure.
set -u

here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_start.sh" run_best_bench 9 "$@"

ensure_packages "${native_packages[@]}" "${cross_packages[@]}" xvfb ||
    fail "could not install the packages the builds and the session need"

work=build/windows/bench-gui
log=$work/best-build.log
mkdir -p "$work"
: >"$log"
bench_build "$log" windows KelmoCut kelmocut best_timer startup_timer minimal_window gui_driver gui_facts
bench_build "$log" linux best_bench

# best_bench holds the engine (linked in), so a new engine makes it newer.
slowest=$work/slowest-best.tsv
if [ ! -s "$slowest" ] || [ build/linux/bench/best_bench -nt "$slowest" ]; then
    echo "finding the slowest document of best_bench (all its classes, about a minute)"
    build/linux/bench/best_bench --write-slowest "$slowest" >"$work/slowest-best.txt" 2>&1 ||
        { rm -f "$slowest"; tail -5 "$work/slowest-best.txt"; fail "best_bench failed"; }
fi

exec python3 "$here/best_bench.py" "$rounds"
