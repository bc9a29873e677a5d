# Sourced by the test, run and benchmark scripts: a private Wine world for one run.
#   wine_env_start [--display]   checks that the Chinese locale exists, then makes a fresh prefix
#                                in a temporary folder (code page 936, font replacements, no
#                                desktop-menu builder, no crash dialog), a persistent wineserver,
#                                and, unless --display is given and $DISPLAY is set, a private Xvfb.
#   wine_run CMD...              runs CMD in the prefix's locale.
#   wine_env_32bit_way           how 32-bit programs run here: natively or under the emulator.
#   wine_env_probe PROGRAM       whether a target's programs run (else prints why not).
#   wine_env_stop                stops what wine_env_start started (by process id) and removes it.
#   wine_crash_reports FILE      prints the lines of FILE (Wine's output) that report an unhandled
#                                exception; fails when there is none.
#   wine_start_failed STATUS FILE  whether a program that ended with STATUS and wrote FILE (all its
#                                output) looks like a Wine start that failed: Wine's status for one,
#                                and no output. Only for a program that says something whenever it
#                                ran (the shared test main, the installation driver) does that mean
#                                it never ran, to be tried again.
#   wine_note_retry MESSAGE      says that a start is tried again, on the error output and in
#                                $WINE_TEST_RETRY_LOG when that is set (scripts/test.sh counts them).
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

wine_env_start() {
  wine_env_check_locale || return 1
  WINE_ENV_TMP=$(mktemp -d /tmp/zrl-wine.XXXXXX)
  export WINEPREFIX="$WINE_ENV_TMP/prefix" HOME="$WINE_ENV_TMP/home"
  export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  mkdir -p "$HOME"
  XVFB_PID=""
  if [ "${1:-}" != "--display" ] || [ -z "${DISPLAY:-}" ]; then
    local fd_file="$WINE_ENV_TMP/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
    [ -s "$fd_file" ] || { echo "wine-env: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$fd_file")"
  fi
  wine_run "$WINE64" wineboot -i >/dev/null 2>&1 || echo "wine-env: wineboot -i exited $?" >&2
  # Font replacements: the prefix has neither 宋体 nor 微软雅黑. No crash dialog: a crashing
  # program would wait on it (on a display nobody sees) until its timeout; without it Wine's
  # debugger prints the backtrace to the program's output and the program ends at once.
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Micro Hei"\r\n"微软雅黑"="WenQuanYi Micro Hei"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n' \
    | iconv -f UTF-8 -t UTF-16 > "$WINE_ENV_TMP/prefix.reg"
  wine_run "$WINE64" regedit /S "$WINE_ENV_TMP/prefix.reg" >/dev/null 2>&1 || echo "wine-env: font replacements and crash settings not registered" >&2
  "$WINESERVER" -w 2>/dev/null || true
  # Wine's services must run before ctest starts, or they inherit its output pipe.
  "$WINESERVER" -p
  wine_run "$WINE64" wineboot >/dev/null 2>&1 || echo "wine-env: wineboot exited $?" >&2
  # Wine links the profile's desktop to the Unix home folder; a Windows profile holds a plain folder
  # there, as the installer's shortcuts expect (a desktop that is a link fails its shortcut).
  local desktop
  for desktop in "$WINEPREFIX"/drive_c/users/*/Desktop; do
    if [ -L "$desktop" ]; then rm "$desktop" && mkdir "$desktop"; fi
  done
}

# Wine takes the code page from LANG but converts file names and texts through the C library's
# locale: without a real zh_CN.UTF-8 locale every Chinese name arrives garbled, and runs fail far
# from the cause. An update of the C library's packages regenerates the locales from
# /etc/locale.gen and drops one made any other way.
wine_env_check_locale() {
  locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' && return 0
  echo "wine-env: the zh_CN.UTF-8 locale is missing, so Wine would garble every Chinese text and file name; run scripts/setup.sh (it enables the locale in /etc/locale.gen and generates it)" >&2
  return 1
}

# How 32-bit programs run on this machine: "natively", or "under the i386 emulator" where the
# kernel refuses them and scripts/setup.sh registered the emulator (scripts/i386-emulator.sh).
wine_env_32bit_way() {
  if "$(dirname "${BASH_SOURCE[0]}")/i386-emulator.sh" active; then echo "under the i386 emulator"; else echo natively; fi
}

# Whether programs of a target really run under Wine here: starts PROGRAM, a console program of
# that build that prints one line (tests/rig/programs/ConsoleProbe.cpp), in the prefix, and reads
# the line. Prints what went wrong when it did not run.
wine_env_probe() {
  local program=$1 out status
  [ -f "$program" ] || { echo "$program is not built"; return 1; }
  out=$(wine_run timeout 180 "$WINE64" "$program" 2>&1)
  status=$?
  case "$out" in *"zrl-console-probe: a "*"-bit program ran"*) return 0 ;; esac
  echo "$program printed no line and ended with status $status: $(printf '%s' "$out" | tail -n 3 | tr '\n' ' ')"
  return 1
}

# Wine's report of an unhandled exception: the loader's line ("wine: Unhandled page fault ...",
# also when the debugger is off) or its debugger's ("Unhandled exception: ..."). Wine can end a
# crashed program with any status, 0 and the program's own codes among them: this report is what
# tells a crash.
wine_crash_reports() { grep -E 'wine: Unhandled |Unhandled exception: ' "$1"; }

# Under heavy parallel load a Wine process can, rarely, end at once without the program having run.
# 66: 0xC0000142 (STATUS_DLL_INIT_FAILED), which Wine's loader gives a process whose system
# libraries could not start; with WINEDEBUG=-all it says nothing more. 1: the same silent start
# seen under load. Either with output is a program that ran: its own 66 or 1.
wine_start_failed() { { [ "$1" -eq 66 ] || [ "$1" -eq 1 ]; } && [ ! -s "$2" ]; }
wine_note_retry() {
  echo "$1" >&2
  [ -z "${WINE_TEST_RETRY_LOG:-}" ] || echo "$1" >>"$WINE_TEST_RETRY_LOG"
}

# Runs a command in the Chinese (code page 936) locale that the program expects; the calling
# shell keeps its own locale.
wine_run() { env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$@"; }

wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  [ -n "${WINE_ENV_TMP:-}" ] && rm -rf "$WINE_ENV_TMP"
  WINE_ENV_TMP=""
}
