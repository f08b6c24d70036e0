#!/usr/bin/env bash
# Start-up benchmark of KelmoCut.exe under Wine on a virtual display.
#
#   bench/gui/run_startup_bench.sh [ROUNDS]        (default 15; or BENCH_ROUNDS)
#   BENCH_REBUILD=1 rebuilds KelmoCut.exe first; BENCH_DEADLINE_S bounds the run (900)
#
# Measures, in alternating rounds:
#   minimal   a minimal Win32 program with one list view window, until its title shows
#   start     KelmoCut.exe, until its title shows the full title of the main window
#   example   KelmoCut.exe with the English example file, until the title shows its name
#   rows300   KelmoCut.exe with a 300-row, 1000-bar file, until the title shows its name
# Each time is taken by startup_timer.exe from just before CreateProcessW. Beside the
# title time it records when the window answers a message again: the title is set
# before the lists are filled, so the second figure includes filling them.
# Prints the medians and the ratios start/minimal (goal <= 1.3) and rows300/example
# (goal <= 1.5). Builds what is missing; the launcher and the minimal program are
# compiled straight into build/bench-gui/. Uses the private Wine prefix
# build/bench-wine and its own Xvfb; ends everything it started, also on failure.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rounds=${1:-${BENCH_ROUNDS:-15}}
deadline_s=${BENCH_DEADLINE_S:-900}      # the whole run
launch_timeout_s=60                      # one measured launch, Wine's own start included
out=$root/build/bench-gui
app=$root/build/windows/KelmoCut.exe
export WINEPREFIX=$root/build/bench-wine
export WINEDEBUG=-all
export LC_ALL=C.UTF-8

case $rounds in '' | *[!0-9]* | 0) echo "rounds must be a positive whole number" >&2; exit 1 ;; esac
started_at=$(date +%s)
mkdir -p "$out"

xvfb_pid=""
wine_started=0
cleanup() {
    # Ends every process of this private prefix: the measured programs, if a
    # launcher was cut off, and Wine's services and desktop.
    [ "$wine_started" -eq 1 ] && wineserver -k 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { echo "run_startup_bench: $*" >&2; exit 1; }

# --- tools and programs -----------------------------------------------------------

cxx=x86_64-w64-mingw32-g++-posix
missing=()
command -v "$cxx" >/dev/null || missing+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null || missing+=(wine wine64)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xwininfo >/dev/null || missing+=(x11-utils)
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing ${missing[*]}"
    apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null ||
        fail "could not install ${missing[*]}"
fi

# KelmoCut.exe is built when it is missing (or with BENCH_REBUILD=1); an older
# one than its sources is measured as it is, with a note.
build_app() {
    echo "building KelmoCut.exe"
    (
        cd "$root" || exit 1
        [ -f build/windows/CMakeCache.txt ] || cmake --preset windows >"$out/build.log" 2>&1 || exit 1
        cmake --build --preset windows --target KelmoCut >>"$out/build.log" 2>&1
    ) || fail "building KelmoCut.exe failed, see $out/build.log"
}
if [ ! -f "$app" ] || [ "${BENCH_REBUILD:-0}" = 1 ]; then
    build_app
elif [ -n "$(find "$root/src" "$root/resources" -newer "$app" -print -quit)" ]; then
    echo "note: $app is older than its sources; measuring it as it is (BENCH_REBUILD=1 rebuilds it)"
fi

flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
    -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0A00 -static -municode)
compile() {  # compile NAME EXTRA-FLAGS...
    local name=$1
    shift
    [ "$out/$name.exe" -nt "$here/$name.cpp" ] && return 0
    echo "compiling $name.exe"
    "$cxx" "${flags[@]}" "$@" -o "$out/$name.exe" "$here/$name.cpp" || fail "compiling $name.cpp failed"
}
compile startup_timer -luser32
compile minimal_window -mwindows -lcomctl32

# --- documents ----------------------------------------------------------------------

example=$out/example-en.tsv
rows300=$out/rows-300.tsv
printf '6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n' >"$example"
# Stock 6000, kerf 3, lengths 3010..6000: no two pieces share a bar, so the 1000
# pieces (100 rows of 4, 200 of 3) need 1000 bars.
{
    printf '6000\t3\n'
    for i in $(seq 1 300); do
        printf 'Part %d\t%d\t%d\n' "$i" $((3000 + 10 * i)) $((i <= 100 ? 4 : 3))
    done
} >"$rows300"

windows_path() { local p=${1//\//\\}; echo "Z:$p"; }

# --- display and Wine -----------------------------------------------------------------

start_display() {
    local n limit
    for n in $(seq 90 160); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
        xvfb_pid=$!
        limit=$(($(date +%s) + 10))
        while [ "$(date +%s)" -lt "$limit" ] && kill -0 "$xvfb_pid" 2>/dev/null; do
            if DISPLAY=:$n xwininfo -root >/dev/null 2>&1; then
                export DISPLAY=:$n
                return 0
            fi
            sleep 0.1
        done
        # Taken by someone else in the meantime, or too slow: the next number.
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    return 1
}
start_display || fail "no virtual display could be started"

wine_started=1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix $WINEPREFIX"
    timeout 120 wineboot -i </dev/null >"$out/wineboot.log" 2>&1 || fail "wineboot failed, see $out/wineboot.log"
    timeout 60 wineserver -w
fi
# A persistent server and Wine's helper services running before the first
# measurement, so that no launch pays for starting them.
wineserver -p
timeout 60 wine cmd /c exit </dev/null >/dev/null 2>&1

# --- measuring ----------------------------------------------------------------------

timer=$(windows_path "$out/startup_timer.exe")
result=$out/launch.txt
result_w=$(windows_path "$result")
suffix='\u2014   \u041a\u0435\u043b\u043c\u043e-1'   # the end of the main window's full title

launch() {  # launch KIND: one measured start; prints "<title ms> <answering ms>"
    local kind=$1 program class title args=()
    case $kind in
        minimal) program=$out/minimal_window.exe class=KelmoMinimal title="Minimal list window" ;;
        start) program=$app class=KelmoCut title=$suffix ;;
        example) program=$app class=KelmoCut title=example-en.tsv args=(--args "\"$(windows_path "$example")\"") ;;
        rows300) program=$app class=KelmoCut title=rows-300.tsv args=(--args "\"$(windows_path "$rows300")\"") ;;
    esac
    rm -f "$result"
    timeout "$launch_timeout_s" wine "$timer" --program "$(windows_path "$program")" "${args[@]}" \
        --class "$class" --title "$title" --out "$result_w" --timeout 30000 \
        </dev/null >/dev/null 2>>"$out/wine.log"
    local status=$?
    [ "$status" -eq 0 ] && [ -s "$result" ] || fail "$kind: the launcher ended with $status and no result"
    tr -d '\r' <"$result"
}

kinds=(minimal start example rows300)
declare -A titles answers
echo "warm-up"
for kind in "${kinds[@]}"; do launch "$kind" >/dev/null; done

echo "$rounds rounds: ${kinds[*]}"
for ((r = 1; r <= rounds; r++)); do
    [ $(($(date +%s) - started_at)) -lt "$deadline_s" ] || fail "over the time limit of $deadline_s s after $((r - 1)) rounds"
    line="round $r:"
    for kind in "${kinds[@]}"; do
        read -r t a < <(launch "$kind") || exit 1
        titles[$kind]+="$t "
        answers[$kind]+="$a "
        line+=" $kind $t/$a"
    done
    echo "$line"
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
minimum() { tr ' ' '\n' | grep . | sort -g | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "met" : "missed"}'; }

declare -A mt ma
echo
echo "over $rounds rounds, ms from CreateProcessW: medians (title shown, window answering), fastest title"
for kind in "${kinds[@]}"; do
    mt[$kind]=$(median <<<"${titles[$kind]}")
    ma[$kind]=$(median <<<"${answers[$kind]}")
    printf '  %-8s %9.1f  %9.1f  %9.1f\n' "$kind" "${mt[$kind]}" "${ma[$kind]}" "$(minimum <<<"${titles[$kind]}")"
done
r1=$(ratio "${mt[start]}" "${mt[minimal]}")
r2=$(ratio "${mt[rows300]}" "${mt[example]}")
echo
echo "KelmoCut start / minimal start:  $r1 (goal <= 1.3, $(verdict "$r1" 1.3))"
echo "300-row open / example open:     $r2 (goal <= 1.5, $(verdict "$r2" 1.5))"
echo "same ratios until the window answers: $(ratio "${ma[start]}" "${ma[minimal]}")" \
    "and $(ratio "${ma[rows300]}" "${ma[example]}")"
