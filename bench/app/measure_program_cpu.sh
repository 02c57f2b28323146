#!/usr/bin/env bash
# CPU use of the whole program (link thread, drawing thread, user interface) while the built-in
# simulated ECU streams at 9600 baud and the instrument window is shown.
# Usage: bench/app/measure_program_cpu.sh [path/to/ruvara] [seconds]
# Runs under Xvfb when it is installed, else (or with QT_QPA_PLATFORM=offscreen set) on the
# offscreen platform. Settings, desktop files and
# the program's lock go to a temporary directory.
set -euo pipefail
program=${1:-build/src/app/ruvara}
seconds=${2:-30}
warmup=5

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"

if [ "${QT_QPA_PLATFORM:-}" != offscreen ] && command -v Xvfb >/dev/null; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
else
  export QT_QPA_PLATFORM=offscreen
fi

"$program" --simulate >/dev/null 2>&1 &
app_pid=$!
sleep "$warmup"

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Per thread: id, name, ticks (a thread's name may hold spaces; the ticks follow the last ")").
thread_ticks() {
  for task in /proc/"$app_pid"/task/*; do
    echo "${task##*/} $(tr ' ' _ <"$task/comm") $(sed 's/.*) //' "$task/stat" | awk '{print $12 + $13}')"
  done | sort
}
hz=$(getconf CLK_TCK)
thread_ticks >"$work/threads.start"
start=$(ticks)
sleep "$seconds"
end=$(ticks)
thread_ticks >"$work/threads.end"
join "$work/threads.start" "$work/threads.end" |
  awk -v hz="$hz" -v s="$seconds" '$5 > $3 { printf "  thread %s %-16s %.2f %%\n", $1, $2, 100 * ($5 - $3) / hz / s }'
awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v p="$QT_QPA_PLATFORM" \
  'BEGIN { printf "ruvara --simulate (%s): %.2f s CPU in %d s = %.2f %% of one core\n", p, t / hz, s, 100 * t / hz / s }'
