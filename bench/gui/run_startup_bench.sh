#!/usr/bin/env bash
# Start-up benchmark of KelmoCut.exe under Wine on a virtual display.
#
#   bench/gui/run_startup_bench.sh [ROUNDS]        (default 15; or BENCH_ROUNDS)
#   BENCH_DEADLINE_S bounds the run, its build included (900)
#
# Brings the programs it runs up to date in the Windows build (build/windows,
# configured first when it has not been): KelmoCut.exe, the launcher
# startup_timer.exe and the floor minimal_window.exe (both in
# build/windows/bench), and the GUI session's tools gui_driver.exe and
# gui_facts.exe. Then startup_bench.py measures, in alternating rounds:
#   minimal   a minimal Win32 program with one list view window, until its title shows
#   start     KelmoCut.exe, until its title shows the full title of the main window
#   example   KelmoCut.exe with the English example file, until the title shows its name
#   rows300   KelmoCut.exe with a 300-row, 1000-bar file, until the title shows its name
# and prints the medians and the ratios start/minimal (goal <= 1.3) and
# rows300/example (goal <= 1.5). It runs in a GUI session of its own (virtual
# display, private Wine prefix; tests/gui/harness/session.py) under
# build/windows/bench-gui, which ends everything it started, also on failure.
set -u

here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_start.sh" run_startup_bench 15 "$@"

ensure_packages cmake ninja-build python3 "${cross_packages[@]}" xvfb ||
    fail "could not install the packages the Windows build and the session need"

log=build/windows/bench-gui/build.log
mkdir -p "$(dirname "$log")"
: >"$log"
bench_build "$log" windows KelmoCut startup_timer minimal_window gui_driver gui_facts

exec python3 "$here/startup_bench.py" "$rounds"
