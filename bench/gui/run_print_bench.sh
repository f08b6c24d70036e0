#!/usr/bin/env bash
# Print benchmark of KelmoCut's printing under Wine, through a private CUPS
# spooler, on a virtual display.
#
#   bench/gui/run_print_bench.sh [ROUNDS]        (default 5; or BENCH_ROUNDS)
#   BENCH_DEADLINE_S bounds the run, its build included (900)
#
# Brings the programs it runs up to date in the Windows build (build/windows,
# configured first when it has not been): print_timer.exe (in
# build/windows/bench), which prints a document on the default printer with
# the program's own page plan and drawing, and the GUI session's tools
# gui_driver.exe and gui_facts.exe. Then print_bench.py prints the Russian
# example and the start-up benchmark's 300-row, 1000-bar document in turn,
# round after round, on the session's own spooler (its A4 queue), and prints
# the medians: the page plan, StartDocW to the end of EndDoc (every page
# drawn and the job handed to the spooler; goal for 300 rows: under 10 s),
# and the spooler's time to the PDF. It runs in a GUI session of its own
# (tests/gui/harness/session.py) under build/windows/bench-gui, which ends
# everything it started, the spooler included, also on failure.
set -u

here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_start.sh" run_print_bench 5 "$@"

ensure_packages cmake ninja-build python3 "${cross_packages[@]}" xvfb "${print_packages[@]}" ||
    fail "could not install the packages the Windows build, the session and the spooler need"

log=build/windows/bench-gui/print-build.log
mkdir -p "$(dirname "$log")"
: >"$log"
bench_build "$log" windows print_timer gui_driver gui_facts

exec python3 "$here/print_bench.py" "$rounds"
