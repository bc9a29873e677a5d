# Sourced by the test, run and benchmark scripts: a private Wine world for one run.
#   wine_env_start [--display]   fresh prefix in a temporary folder (code page 936, font
#                                replacements, no desktop-menu builder, no crash dialog), a
#                                persistent wineserver,
#                                and, unless --display is given and $DISPLAY is set, a private Xvfb.
#   wine_run CMD...              runs CMD in the prefix's locale.
#   wine_env_stop                stops what wine_env_start started (by process id) and removes it.
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

wine_env_start() {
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
