# Shared set-up of the GUI harnesses (run_gui_tests.sh, run_command_tests.sh):
# counters and checks, the virtual display, the Wine prefix, the driver, the
# start and the end of the program, and the texts the program shows in all
# three languages. Sourced, not run. The caller sets before sourcing:
#   here, root     the folder of the harness and of the repository
#   app, driver    KelmoCut.exe and gui_driver.exe (absolute paths)
#   out            the folder for logs and screenshots
#   WINEPREFIX     the harness's own Wine prefix
# and then calls harness_start, which returns non-zero when the set-up failed.
# shellcheck shell=bash
export WINEDEBUG=-all
screen_width=1280
screen_height=900
deadline_s=30         # start-up, closing
reaction_ms=5000      # a command's visible effect, a message box
screen_deadline_s=5   # until a screenshot shows every painted check

passed=0
failed=0
xvfb_pid=""
app_pid=""
started_wine=0

pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1: $2"; }
check_eq() {  # check_eq NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "expected [$2], got [$3]"; fi
}
check_prefix() {  # check_prefix NAME PREFIX ACTUAL
    case $3 in "$2"*) pass "$1" ;; *) fail "$1" "expected a start of [$2], got [$3]" ;; esac
}
flat() {  # tabs as \t and line ends as " | ", for one-line reports
    local text=${1//$'\t'/\\t}
    printf '%s' "${text//$'\n'/ | }"
}
check_multiline() {  # check_multiline NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "expected [$(flat "$2")], got [$(flat "$3")]"; fi
}

# --- Windows arithmetic -------------------------------------------------------

# muldiv A B C: A * B / C rounded to the nearest whole number, halves away
# from zero, as Windows' MulDiv does.
muldiv() {
    local n=$(($1 * $2)) c=$3 sign=1
    [ "$n" -lt 0 ] && { n=$((-n)); sign=$((-sign)); }
    [ "$c" -lt 0 ] && { c=$((-c)); sign=$((-sign)); }
    echo $((sign * ((2 * n + c) / (2 * c))))
}
min() { echo $(($1 < $2 ? $1 : $2)); }
max() { echo $(($1 > $2 ? $1 : $2)); }

# The scale rule of the program's start-up for a work area of the whole screen.
ui_dpi_for() {  # ui_dpi_for SCREEN_DPI
    local a b f
    a=$(muldiv "$screen_height" 96 638)
    b=$(muldiv "$screen_width" 96 920)
    f=$(max 72 "$(min "$a" "$b")")
    min "$1" "$f"
}

# --- processes ------------------------------------------------------------------

cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    # Ends the Wine processes of this private prefix (the desktop, services).
    [ "$started_wine" -eq 1 ] && wineserver -k 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# poll SECONDS COMMAND...: runs the command every 0.1 s until it succeeds or the time is up.
poll() {
    local limit=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -ge "$limit" ] && return 1
        sleep 0.1
    done
}

# Starts Xvfb on the first free display number; a number that another server
# takes in the meantime makes this Xvfb end, and the next number is tried.
start_display() {
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp >>"$out/xvfb.log" 2>&1 &
        xvfb_pid=$!
        export DISPLAY=:$n
        display_up() { ! kill -0 "$xvfb_pid" 2>/dev/null || xwininfo -root >/dev/null 2>&1; }
        if poll "$deadline_s" display_up && kill -0 "$xvfb_pid" 2>/dev/null; then
            return 0
        fi
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    return 1
}

# drv COMMAND ARGS...: runs the driver; its output is in $reply, its exit code returned.
drv() {
    local file=$out/driver.out status
    rm -f "$file"
    LC_ALL=C.UTF-8 wine "$driver" --out "Z:${file//\//\\}" "$@" </dev/null >/dev/null 2>>"$out/wine.log"
    status=$?
    reply=$(cat "$file" 2>/dev/null)
    return $status
}

set_dpi() {  # set_dpi DPI: a fresh Wine server that reads the new value
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >>"$out/wine.log" 2>&1
    wineserver -w
}

# start_app LOCALE [FILE]: starts the program (LOCALE "-" leaves LC_ALL unset)
# and waits for its window with the full title.
start_app() {
    local locale=$1 args=()
    [ $# -ge 2 ] && args=("Z:${2//\//\\}")
    (
        if [ "$locale" = - ]; then unset LC_ALL; else export LC_ALL=$locale; fi
        exec wine "$app" "${args[@]}"
    ) </dev/null >>"$out/app.log" 2>&1 &
    app_pid=$!
    local limit=$(($(date +%s%N) + deadline_s * 1000000000))
    until drv wait-window --timeout-ms 2000; do
        if app_gone; then
            wait "$app_pid"
            fail "$case: window appears" "the program ended with exit code $?"
            app_pid=""
            return 1
        fi
        if [ "$(date +%s%N)" -ge "$limit" ]; then
            fail "$case: window appears" "$reply"
            return 1
        fi
    done
    pass "$case: window appears"
}

app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }

kill_app() {  # after a failed start: ends the program without further checks
    [ -n "$app_pid" ] || return 0
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
}

# stop_app [ANSWER]: closes the window; with ANSWER, a question box is expected
# on closing and answered with that button id. Checks the exit code 0.
stop_app() {
    [ -n "$app_pid" ] || return 0
    if ! drv close; then
        fail "$case: close" "$reply"
    elif [ $# -ge 1 ]; then
        if drv answer-box "$1" --timeout-ms "$reaction_ms"; then pass "$case: question on closing"
        else fail "$case: question on closing" "$reply"; fi
    fi
    if poll "$deadline_s" app_gone; then
        wait "$app_pid"
        check_eq "$case: exit code" 0 "$?"
    else
        fail "$case: exit code" "the program did not end within ${deadline_s}s"
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    app_pid=""
}

# --- what the program shows in every language -----------------------------------

suffix="   —   Келмо-1"
sep="   ·   "
title_ru="Раскрой заготовок"
title_kk="Дайындамаларды пішу"
title_en="Cutting planner"

parts_ru=$'Стойка\t2450\t4\nПоперечина\t1120\t6\nПланка\t680\t5'
bars_ru=$'1\tСтойка × 2 + Планка × 1\t5 586\t414\t
2\tСтойка × 2 + Планка × 1\t5 586\t414\t
3\tПоперечина × 5\t5 612\t388\t
4\tПоперечина × 1 + Планка × 3\t3 169\t2 831\t'
parts_kk=$'Тірек\t2450\t4\nКөлденең тірек\t1120\t6\nТақтайша\t680\t5'
bars_kk=$'1\tТірек × 2 + Тақтайша × 1\t5 586\t414\t
2\tТірек × 2 + Тақтайша × 1\t5 586\t414\t
3\tКөлденең тірек × 5\t5 612\t388\t
4\tКөлденең тірек × 1 + Тақтайша × 3\t3 169\t2 831\t'
parts_en=$'Post\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5'
bars_en=$'1\tPost × 2 + Strip × 1\t5,586\t414\t
2\tPost × 2 + Strip × 1\t5,586\t414\t
3\tCrossbar × 5\t5,612\t388\t
4\tCrossbar × 1 + Strip × 3\t3,169\t2,831\t'
headers_parts_ru=$'Деталь\tДлина, мм\tКоличество'
headers_bars_ru=$'№\tДетали\tЗанято, мм\tОстаток, мм\tЗаполнение'
headers_parts_kk=$'Бөлшек\tҰзындығы, мм\tСаны'
headers_bars_kk=$'№\tБөлшектер\tЖұмсалды, мм\tҚалдық, мм\tҚолданылуы'
headers_parts_en=$'Part\tLength, mm\tQuantity'
headers_bars_en=$'No.\tParts\tUsed, mm\tOffcut, mm\tUtilisation'
all_enabled=$'101 1\n102 1\n103 1\n104 1\n105 1\n106 1\n107 1\n108 1\n111 1\n112 1'
empty_enabled=$'101 1\n102 1\n103 0\n104 0\n105 1\n106 1\n107 0\n108 0\n111 1\n112 1'

# Palette.
declare -A colour=(
    [page]=246,247,242 [deep_green]=12,58,46 [accent_green]=19,101,77 [mint_card]=225,239,231
    [soft_strip]=143,183,158 [rule]=215,226,217 [white]=255,255,255 [zebra]=244,248,244
    [track]=227,236,225 [amber]=255,218,135
)

# --- shared checks ---------------------------------------------------------------

check_driver() {  # check_driver NAME EXPECTED COMMAND ARGS...
    local name=$1 expected=$2
    shift 2
    if drv "$@"; then check_multiline "$case: $name" "$expected" "$reply"
    else fail "$case: $name" "$reply"; fi
}

# Geometry of the client area for the pixel checks: dpi, origin, W and H.
measure() {  # measure UI_DPI
    dpi=$1
    drv window-rect || { fail "$case: window rectangle" "$reply"; return 1; }
    read -r -a rect <<<"$reply"
    client_w=${rect[4]}
    client_h=${rect[5]}
    ox=${rect[6]}
    oy=${rect[7]}
    W=$(muldiv "$client_w" 96 "$dpi")
    H=$(muldiv "$client_h" 96 "$dpi")
}
dev() { muldiv "$1" "$dpi" 96; }
sx() { echo $((ox + $(dev "$1"))); }
sy() { echo $((oy + $(dev "$1"))); }

timed() {  # timed COMMAND ARGS...: runs it and tells how long it took
    local begin=$SECONDS
    "$@"
    echo "-- ${*:1:2} took $((SECONDS - begin)) s"
}

# harness_start: the tools, the virtual display and the prefix.
harness_start() {
    local tool
    mkdir -p "$out"
    for tool in Xvfb xwininfo wine wineserver import python3 "$@"; do
        command -v "$tool" >/dev/null || { fail "setup" "$tool is not installed"; return 1; }
    done
    [ -f "$app" ] || { fail "setup" "no program at $app"; return 1; }
    [ -f "$driver" ] || { fail "setup" "no driver at $driver"; return 1; }
    start_display || { fail "setup" "the virtual display did not start"; return 1; }
    started_wine=1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i </dev/null >>"$out/wine.log" 2>&1
        wineserver -w
    fi
}
