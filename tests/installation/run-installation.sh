#!/usr/bin/env bash
# One installation under Wine, driven as a user drives it and checked from outside:
#   run-installation.sh SCENARIO EDITION BUILD_DIR OUTPUT_DIR [PROGRAM]
# SCENARIO: complete      the installer installs into a directory with a blank and Chinese characters
#           end-app       the application runs; "结束程序" ends it and the installation completes
#           keep-app      the application runs; "下次再说" ends the installer with nothing installed
#           bad-dir       the install directory cannot be made: the failure message before anything is
#                         written into the system folder, and the window still closes
#           contested     "temp.tmp" in the temp folder was planted as a hard link to another file; the
#                         installer (a gated build that stops while it holds its archive) is tried by
#                         other programs and by a second copy of the installer, which is told that
#                         another installer runs; then the first installation completes and the linked
#                         file is as it was
#           after-extraction  a second copy of the installer presses start after the first one's
#                         extraction has ended (the gated build stops before its first registration):
#                         it is told that another installer runs and writes nothing, and the first
#                         completes
#           temp-link     the temp folder is a link to another folder that holds a file "temp.tmp":
#                         the installation completes, and that folder holds that file alone, as it was
#           temp-file-link  the temp folder holds "temp.tmp" as a link to a file elsewhere: the
#                         installation completes, and the link and its file are as they were
#           dir-link      a folder of the user's is a link to the system folder of the installer's
#                         build; typed as the directory and with a subfolder, it is refused at the
#                         start press with the message the Windows folder typed by its name gets,
#                         the window stays ready, nothing is made or written below the Windows folder,
#                         and the installer ends with "closed without installing"
#           relinked      the directory is typed through the user's link to their own folder; once the
#                         worker has made and checked it (the gated build stops before its extraction)
#                         the link is re-pointed to the system folder: every file lands in the folder
#                         that was checked, nothing of the archive below the Windows folder, and the
#                         installation completes with that folder recorded
#           relinked-mid  the same, the link re-pointed after the extraction's first entry
#           usb-replaced  after the extraction (the gated build stops before its first registration)
#                         another program writes, renames, deletes and replaces USBDrive.exe: each is
#                         refused, and the USB driver installer that starts is the installer's own
#           shortcut-links  the user's desktop and their Start-menu product folder are links to the
#                         system folder: every other step is done, no shortcut lands below the Windows
#                         folder, the finishing steps' message shows and the installer ends with 6
#           held-system-folder  another program of the user holds the system folder open sharing
#                         nothing, and the directory is typed through a link to it: refused at the
#                         start press with the directory message, nothing made below the Windows folder
# Each scenario checks the installer's exit code, and every run fails when Wine reports an unhandled
# exception in any of its programs (the installer, its children, the stand-in, the driver, the
# checker), whatever their exit codes: with the debugger off Wine ends a null write with 5 and an
# abort() with 3, the installer's own codes for "下次再说" and a failed installation.
# PROGRAM, when given, is a program of BUILD_DIR/tests/installation started in place of the shipped
# one (the rig's check of the crash rule runs a build that crashes).
# Every run has a Wine prefix and an X display of its own. Wine's output goes to OUTPUT_DIR/wine.log;
# the screenshots (ready.png, installing.png, finished.png, question.png, failure.png) go there too.
set -uo pipefail
scenario=$1 edition=$2 build=$(cd "$3" && pwd) out=$4 replacement=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

case "$edition" in
14.5.0.1) title="ZRL安装程序" application="RERariziveze.exe" directory='C:\Program Files\ZRL 检测软件\' ;;
14.0.0.4) title="Z14安装程序" application="ZIVU14.exe" directory='C:\测试 目录\ZRL Z14' ;;
*) echo "unknown edition $edition"; exit 2 ;;
esac
# A file where the directory's parent folder should be.
blocker='C:\安装 blocked'
[ "$scenario" = bad-dir ] && directory="$blocker"'\ZRL 检测软件\'

rm -rf "$out"
mkdir -p "$out"
log="$out/wine.log"
: >"$log"
installer="$build/installer/ZRLSetup-$edition.exe"
gated="$build/tests/installation/GatedSetup-$edition.exe"
driver="$build/tests/installation/installation_driver.exe"
checker="$build/tests/installation/installation_check.exe"
standin="$build/payload/$edition/$application"
setup_folder='C:\setup'
# The file a program of the user links the temporary archive's name to (contested).
planted='C:\planted\own.txt'
# The user's temp folders: a link to a folder holding a file "temp.tmp" (temp-link), and a folder
# holding "temp.tmp" as a link to a file of theirs (temp-file-link); links only the host can make.
temp_link='C:\temp-link' temp_link_target='C:\temp-target'
temp_plain='C:\temp-plain' temp_own='C:\temp-own\own.txt'
# A folder of the user's that is a link to the system folder (dir-link), typed as the directory and
# with a subfolder; the directory that the Windows folder typed by its own name is.
dir_link='C:\lnk' windows_typed='C:\Windows\ZRL\'
[ "$scenario" = dir-link ] && directory="$dir_link"'\ZRL\'
# The user's own folder that their link leads to at first (relinked, relinked-mid), and where the
# checked directory lies in it.
user_folder='C:\data' checked_directory='C:\data\ZRL\'
case "$scenario" in relinked | relinked-mid | held-system-folder) directory="$dir_link"'\ZRL\' ;; esac

. "$here/../../scripts/wine-env.sh"
finish() {
  status=$?
  wine_env_stop >/dev/null 2>&1
  if [ "$status" -ne 0 ]; then
    echo "kept for a look: $log"
    for f in "$out"/*.png; do [ -e "$f" ] && echo "kept for a look: $f"; done
  fi
  exit "$status"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  # A crash explains a failure that follows from it; it is shown whatever failed first.
  if [ -z "${crash_shown:-}" ] && reports=$(wine_crash_reports "$log"); then
    echo "Wine reported an unhandled exception during the run:"
    echo "$reports"
  fi
  if [ -n "${own_display:-}" ]; then
    screenshot "$WINE_ENV_TMP/failure.xwd"
    convert "xwd:$WINE_ENV_TMP/failure.xwd" "$out/at-failure.png" 2>>"$log"
    run "$driver" windows
  fi
  exit 1
}

# Wine's services and the wineserver inherit the output of the command that starts them: the log,
# never the test's own output, which ctest would otherwise wait on.
echo "== prefix" >>"$log"
wine_env_start >>"$log" 2>&1 || fail "no Wine prefix"
own_display=$DISPLAY
# A crash ends the program at once instead of waiting for a debugger.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"

# Runs the driver; its output is in $reply (a file, not a pipe: a Wine service started by it would
# hold a pipe open). The driver says why whenever it fails, so a silent start with Wine's status for
# a failed one (wine_start_failed) never ran it, and is tried again, up to three starts; every
# start's output stays in the log.
reply="$WINE_ENV_TMP/reply"
run() {
  local status attempt
  for attempt in 1 2 3; do
    echo "== $*" >>"$log"
    wine_run "$WINE64" "$@" >"$reply.crlf" 2>"$reply.err"
    status=$?
    tr -d '\r' <"$reply.crlf" >"$reply"
    cat "$reply.err" "$reply" >>"$log"
    cat "$reply.crlf" "$reply.err" >"$reply.all"
    wine_start_failed "$status" "$reply.all" && [ "$attempt" -lt 3 ] || break
    wine_note_retry "run-installation: $1 ended with $status before it ran (start $attempt)" 2>>"$log"
  done
  return $status
}
host_path() {  # C:\a\b -> the prefix's drive_c/a/b
  local p=${1#C:\\}
  p=${p//\\//}
  echo "$WINEPREFIX/drive_c/${p%/}"
}
# The screen as X holds it (quick: converting comes later, from the file).
screenshot() { xwd -root -display "$DISPLAY" -silent -out "$1" 2>>"$log"; }
# crop SCREENSHOT OUT.png X Y W H
crop() { convert "xwd:$1" -crop "$5x$6+$3+$4" +repage "$2" 2>>"$log"; }
# Pixels of two images of one size that differ by more than a tenth of the colour range.
differing() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1; }
# Bounded wait for a host process; its exit status, or 255 when it still runs.
wait_exit() {
  local pid=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; return $?; fi
    sleep 0.1
  done
  return 255
}
window_shot() { crop "$1" "$2" "$wx" "$wy" "$ww" "$wh"; }

# The start and finish buttons' place in the window, and its middle.
button_x=215 button_y=312 button_w=100 button_h=30
press_x=$((button_x + button_w / 2)) press_y=$((button_y + button_h / 2))
button_area() { crop "$1" "$2" $((wx + button_x)) $((wy + button_y)) "$button_w" "$button_h"; }

# The driver's commands look at the installer's main window; with `who=(--besides PROCESS)` at the
# other copy's, of two showing one title.
who=()
wait_window() {  # bounded by the installer's own end too: a window that can no longer show is not awaited
  local i
  for ((i = 0; ; i++)); do
    run "$driver" "${who[@]}" wait-window "$title" 5 && break
    if ! kill -0 "$installer_pid" 2>/dev/null; then
      local status=0
      wait "$installer_pid" || status=$?
      fail "the installer ended with $status before its window showed"
    fi
    [ "$i" -lt 48 ] || fail "the installer's window did not show"
  done
  read -r wl wt wr wb <"$reply"
  wx=$wl wy=$wt ww=$((wr - wl)) wh=$((wb - wt))
  [ "$ww" -gt 0 ] && [ "$wh" -gt 0 ] || fail "the window has no size"
}

# The screen once a rectangle of it (X Y W H) settled, an opening animation over: for a person to
# look at, saved as NAME cropped to the rectangle; the whole screen stays in settled.xwd. The
# window's thread presents an animation's next frame as it comes out of the pause in which it
# takes its messages, so the rectangle has settled when it stayed the same while that thread took
# two messages of the driver's, one after each shot: however slow the machine, a frame that is
# still to come comes between them. The animations have a dozen frames; a rectangle that keeps
# changing over a hundred of those turns (a caret's blink) never settles.
settled_shot() {
  local name=$1 i unchanged=0
  screenshot "$WINE_ENV_TMP/a.xwd"
  crop "$WINE_ENV_TMP/a.xwd" "$WINE_ENV_TMP/ra.png" "$2" "$3" "$4" "$5"
  for ((i = 0; i < 100 && unchanged < 2; i++)); do
    run "$driver" "${who[@]}" round-trip "$title" 120 || fail "the window's thread took no message while $name was awaited"
    screenshot "$WINE_ENV_TMP/b.xwd"
    crop "$WINE_ENV_TMP/b.xwd" "$WINE_ENV_TMP/rb.png" "$2" "$3" "$4" "$5"
    if [ "$(differing "$WINE_ENV_TMP/ra.png" "$WINE_ENV_TMP/rb.png")" = 0 ]; then
      unchanged=$((unchanged + 1))
    else
      unchanged=0
    fi
    mv "$WINE_ENV_TMP/rb.png" "$WINE_ENV_TMP/ra.png"
    mv "$WINE_ENV_TMP/b.xwd" "$WINE_ENV_TMP/a.xwd"
  done
  [ "$unchanged" -ge 2 ] || fail "the screen at $2 $3 $4 $5 did not settle for $name"
  cp "$WINE_ENV_TMP/ra.png" "$out/$name"
  cp "$WINE_ENV_TMP/a.xwd" "$WINE_ENV_TMP/settled.xwd"
}
window_settled() { settled_shot "$1" "$wx" "$wy" "$ww" "$wh"; }

box_shot() {
  run "$driver" "${who[@]}" wait-box "$title" 240 || fail "no message box showed"
  local l t r b
  read -r l t r b <"$reply"
  settled_shot "$1" "$l" "$t" $((r - l)) $((b - t))
}

# The program goes where a user would have saved it, before the snapshot: it is not the run's.
place_installer() {
  mkdir -p "$(host_path "$setup_folder")"
  cp "$installer" "$gated" ${replacement:+"$build/tests/installation/$replacement"} "$(host_path "$setup_folder")/"
}
start_installer() {  # start_installer [PROGRAM [ARGUMENT...]]: the shipped program (or the run's PROGRAM), or another one of the setup folder
  local program=${1:-${replacement:-ZRLSetup-$edition.exe}}
  [ $# -gt 0 ] && shift
  wine_run "$WINE64" "$setup_folder\\$program" "$@" >>"$log" 2>&1 &
  installer_pid=$!
}

start_application() {
  wine_run "$WINE64" "$standin" >>"$log" 2>&1 &
  application_pid=$!
  run "$driver" wait-class ZrlApplicationStandIn 240 || fail "the application stand-in did not show"
}

# No program of the run crashed so far (WHEN says at which point it is asked): Wine's report in
# their output fails the run, with the report, whatever exit code came with it.
no_crash_reported() {
  local reports
  reports=$(wine_crash_reports "$log") || return 0
  crash_shown=yes
  fail "Wine reported an unhandled exception ($1):
$reports"
}

# The installer's exit codes (README): 0 installed, 3 failed, 4 closed without installing, 5 put off,
# 7 another installation was under way.
exit_installed=0 exit_failed=3 exit_not_installed=4 exit_deferred=5 exit_installed_with_problems=6 exit_other_running=7
expect_exit() {  # expect_exit SECONDS CODE: the installer ends, with that code
  local status
  wait_exit "$installer_pid" "$1"
  status=$?
  [ "$status" = 255 ] && fail "the installer did not end"
  no_crash_reported "the installer ended with $status"
  [ "$status" = "$2" ] || fail "the installer ended with $status, not $2"
}

# Press start in a window that has settled.
press_start() {
  button_area "$WINE_ENV_TMP/settled.xwd" "$WINE_ENV_TMP/ready-button.png"
  run "$driver" "${who[@]}" start "$title" "$press_x" "$press_y" "$directory" 120 || fail "the start press did nothing"
}

# Photograph the installation under way and finished, press finish.
see_installation_through() {
  local hostdir count i
  hostdir=$(host_path "$directory")
  # While entries remain the finish button cannot be there yet: a shot taken before the last entry
  # is on disk shows the window installing, with the start button gone from its place.
  local installing=""
  for ((i = 0; i < 3000; i++)); do
    count=$(find "$hostdir" -maxdepth 1 -type f 2>/dev/null | wc -l)
    # A run that may be carried into the system folder fails as soon as anything lands there.
    [ -n "${watch_system_folder:-}" ] && system_folder_holds_no_more iPlotLibrary.ocx isAnalogLibrary.ocx
    [ "$count" -ge 14 ] && break
    if [ "$count" -ge 2 ]; then
      screenshot "$WINE_ENV_TMP/installing.xwd"
      count=$(find "$hostdir" -maxdepth 1 -type f | wc -l)
      if [ "$count" -lt 14 ]; then installing=yes; break; fi
    fi
    sleep 0.2
  done
  if [ -n "$installing" ]; then
    window_shot "$WINE_ENV_TMP/installing.xwd" "$out/installing.png"
    button_area "$WINE_ENV_TMP/installing.xwd" "$WINE_ENV_TMP/empty-button.png"
  fi
  # The finish button: its place no longer shows the window's background (or, when the run was too
  # quick to be seen installing, shows a button of the start button's look again).
  local finished="" d
  for ((i = 0; i < 1500; i++)); do
    screenshot "$WINE_ENV_TMP/now.xwd"
    button_area "$WINE_ENV_TMP/now.xwd" "$WINE_ENV_TMP/now-button.png"
    if [ -n "$installing" ]; then
      d=$(differing "$WINE_ENV_TMP/now-button.png" "$WINE_ENV_TMP/empty-button.png")
      [ "${d%.*}" -gt $((button_w * button_h * 3 / 10)) ] && finished=yes
    else
      d=$(differing "$WINE_ENV_TMP/now-button.png" "$WINE_ENV_TMP/ready-button.png")
      [ "$(find "$hostdir" -maxdepth 1 -type f | wc -l)" -ge 14 ] && [ "${d%.*}" -lt $((button_w * button_h * 3 / 10)) ] && finished=yes
    fi
    [ -n "$finished" ] && break
    kill -0 "$installer_pid" 2>/dev/null || fail "the installer ended before its finish button showed"
    sleep 0.2
  done
  [ -n "$finished" ] || fail "the finish button did not show"
  window_settled finished.png
  for ((i = 0; i < 4; i++)); do
    run "$driver" click "$title" "$press_x" "$press_y" || break
    wait_exit "$installer_pid" 30
    status=$?
    [ "$status" != 255 ] && break
    run "$driver" wait-box "$title" 1 && { box_shot unexpected-message.png; fail "the installer shows a message"; }
  done
  [ "$status" = 255 ] && fail "the finish button did not close the installer"
  no_crash_reported "the installer ended with $status"
  [ "$status" = "$exit_installed" ] || fail "the installer ended with $status, not $exit_installed"
}

install() {
  press_start
  see_installation_through
}

# A second copy of the installer, started while the first (process $1) waits at its gate: its start
# press is told that another installer runs, it writes nothing (since the snapshot $2, taken while
# the first waits) and ends with its exit code; then the commands look at the first copy again.
second_copy_refused() {
  start_installer
  who=(--besides "$1")
  wait_window
  window_settled second-ready.png
  run "$driver" "${who[@]}" start "$title" "$press_x" "$press_y" "$directory" 120 || fail "the second copy's start press did nothing"
  box_shot second-refused.png
  run "$driver" "${who[@]}" press-box "$title" 1 120 || fail "the second copy's message did not close"
  run "$driver" "${who[@]}" close "$title" || fail "the second copy's window did not take the close"
  expect_exit 60 "$exit_other_running"
  run "$driver" written-since "$2" || fail "the second copy wrote files"
  who=()
}

# folder_holds HOST_FOLDER NAME...: the folder holds exactly these names.
folder_holds() {
  local folder=$1
  shift
  [ "$(ls -A "$folder" | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] ||
    fail "$folder holds $(ls -A "$folder" | tr '\n' ' ')instead of $*"
}

# The machine type of a program file: 014c for a 32-bit program, 8664 for a 64-bit one.
machine_of() {
  local header
  header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -t x2 -j $((header + 4)) -N 2 "$1" | tr -d ' '
}

# ends_expecting CODE COMMAND...: gives the driver's COMMAND (the finish button's click, a close,
# which the close guard lets through while nothing installs) until the installer ends, and expects
# the exit code.
ends_expecting() {
  local code=$1 i status=255
  shift
  for ((i = 0; i < 4; i++)); do
    run "$driver" "$@" || break
    wait_exit "$installer_pid" 30
    status=$?
    [ "$status" != 255 ] && break
  done
  [ "$status" = 255 ] && fail "the installer did not end after: $*"
  no_crash_reported "the installer ended with $status"
  [ "$status" = "$code" ] || fail "the installer ended with $status, not $code"
}
close_expecting() { ends_expecting "$1" close "$title"; }

# refused_at_start DIR SHOT [again]: an installer whose box shows DIR refuses it at the start press
# with a message, whose box is saved as SHOT; with "again" a second press in the window the message
# left is refused the same way (the window is ready again); it closes as one that installed nothing.
refused_at_start() {
  directory=$1
  run "$driver" set-install-dir "$directory" || fail "cannot set the install directory"
  start_installer
  wait_window
  window_settled ready.png
  press_start
  box_shot "$2"
  run "$driver" press-box "$title" 1 120 || fail "the message for $directory did not close"
  if [ "${3:-}" = again ]; then
    window_settled after-refusal.png
    press_start
    box_shot refused-again.png
    same_box "$out/$2" "$out/refused-again.png" "the second press's message for $directory"
    run "$driver" press-box "$title" 1 120 || fail "the second message for $directory did not close"
  fi
  close_expecting "$exit_not_installed"
}

# same_box A.png B.png WHAT: two message boxes show the same (their text, icon and button).
same_box() {
  local d
  d=$(differing "$1" "$2")
  [ "$d" = 0 ] || fail "$3 differs from the directory message in $d pixels (see $(basename "$1"), $(basename "$2"))"
}

check() {  # check SUITES: the checker's verdict on what the run left
  local status
  echo "== check $1" >>"$log"
  ZRL_EDITION=$edition ZRL_INSTALL_DIR=$directory ZRL_SNAPSHOT="Z:${out//\//\\}\\before.txt" \
    ZRL_SETUP_FOLDER=$setup_folder wine_run "$WINE64" "$checker" --gtest_filter="$1" >"$out/check.txt" 2>>"$log"
  status=$?
  cat "$out/check.txt"
  [ "$status" = 0 ] || fail "the checker found faults"
  grep -q '^\[  PASSED  \] [1-9]' "$out/check.txt" || fail "the checker ran no check"
  checked=yes
}

run "$driver" set-install-dir "$directory" || fail "cannot set the install directory"
if [ "$scenario" = bad-dir ]; then
  mkdir -p "$(dirname "$(host_path "$blocker")")"
  printf 'in the way' >"$(host_path "$blocker")"
fi
if [ "$scenario" = contested ]; then
  mkdir -p "$(dirname "$(host_path "$planted")")"
  run "$driver" plant-link "$planted" || fail "cannot plant the link"
  cp "$(host_path "$planted")" "$WINE_ENV_TMP/planted-before"
fi
# Wine makes no link itself: the host makes them in the prefix's drive, where Wine shows them as
# the links the user made.
if [ "$scenario" = temp-link ]; then
  mkdir -p "$(host_path "$temp_link_target")"
  printf "the user's own temp.tmp" >"$(host_path "$temp_link_target")/temp.tmp"
  cp "$(host_path "$temp_link_target")/temp.tmp" "$WINE_ENV_TMP/planted-before"
  ln -s "$(basename "$(host_path "$temp_link_target")")" "$(host_path "$temp_link")" || fail "cannot make the temp folder's link"
  run "$driver" set-temp "$temp_link" || fail "cannot set the temp folder"
fi
if [ "$scenario" = temp-file-link ]; then
  mkdir -p "$(host_path "$temp_plain")" "$(dirname "$(host_path "$temp_own")")"
  printf "the user's own file" >"$(host_path "$temp_own")"
  cp "$(host_path "$temp_own")" "$WINE_ENV_TMP/planted-before"
  ln -s ../temp-own/own.txt "$(host_path "$temp_plain")/temp.tmp" || fail "cannot make the link in the temp folder"
  run "$driver" set-temp "$temp_plain" || fail "cannot set the temp folder"
fi
# The folder that Windows shows the installer's build as its system folder, below the prefix's drive.
case "$(machine_of "$installer")" in
014c) link_target=windows/syswow64 ;;
8664) link_target=windows/system32 ;;
*) fail "cannot tell the machine type of $installer" ;;
esac
[ -d "$WINEPREFIX/drive_c/$link_target" ] || fail "the prefix has no $link_target"
ls -A "$WINEPREFIX/drive_c/$link_target" >"$WINE_ENV_TMP/link-target-before"
# system_folder_holds_no_more [NAME...]: the system folder holds what it held before the run, and at
# most the names given besides.
system_folder_holds_no_more() {
  local extra
  ls -A "$WINEPREFIX/drive_c/$link_target" >"$WINE_ENV_TMP/link-target-after"
  extra=$(comm -13 <(sort "$WINE_ENV_TMP/link-target-before") <(sort "$WINE_ENV_TMP/link-target-after") |
    grep -v -x -F "$(printf '%s\n' "${@:-}")" | tr '\n' ' ')
  [ -z "$extra" ] || fail "$link_target holds new names: $extra"
  [ "$(comm -23 <(sort "$WINE_ENV_TMP/link-target-before") <(sort "$WINE_ENV_TMP/link-target-after") | wc -l)" = 0 ] ||
    fail "$link_target lost names"
}
# The user's profile folder in the prefix (the one user Wine made besides Public).
profile_host=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
if [ "$scenario" = dir-link ] || [ "$scenario" = held-system-folder ]; then
  ln -s "$link_target" "$(host_path "$dir_link")" || fail "cannot make the directory's link"
fi
if [ "$scenario" = relinked ] || [ "$scenario" = relinked-mid ]; then
  mkdir -p "$(host_path "$user_folder")"
  ln -s "$(basename "$(host_path "$user_folder")")" "$(host_path "$dir_link")" || fail "cannot make the user's link"
fi
if [ "$scenario" = usb-replaced ]; then
  # A program of the user's own that would run as administrator if it took the driver's place.
  mkdir -p "$(host_path "$setup_folder")"
  cp "$driver" "$(host_path "$setup_folder")/marker.exe"
fi
if [ "$scenario" = shortcut-links ]; then
  [ -n "$profile_host" ] || fail "the prefix has no user profile"
  desktop_host="$profile_host/Desktop"
  product_host="$profile_host/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ZRL检测软件Z14"
  [ -d "$desktop_host" ] && [ ! -L "$desktop_host" ] || fail "the prefix's desktop is no plain folder"
  [ -d "$(dirname "$product_host")" ] || fail "the prefix has no Start-menu programs folder"
  rmdir "$desktop_host" || fail "the prefix's desktop is not empty"
  ln -s "$WINEPREFIX/drive_c/$link_target" "$desktop_host" || fail "cannot make the desktop's link"
  ln -s "$WINEPREFIX/drive_c/$link_target" "$product_host" || fail "cannot make the product folder's link"
fi
place_installer
run "$driver" snapshot "Z:${out//\//\\}\\before.txt" || fail "no snapshot"

case "$scenario" in
complete)
  start_installer
  wait_window
  window_settled ready.png
  install
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
end-app)
  start_application
  start_installer
  wait_window
  box_shot question.png
  run "$driver" press-box "$title" 2 120 || fail "结束程序 did not close the question"
  wait_exit "$application_pid" 120
  [ "$?" = 255 ] && fail "the application still runs after 结束程序"
  window_settled ready.png
  install
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
keep-app)
  start_application
  start_installer
  wait_window
  box_shot question.png
  run "$driver" press-box "$title" 1 120 || fail "下次再说 did not close the question"
  expect_exit 120 "$exit_deferred"
  kill -0 "$application_pid" 2>/dev/null || fail "the application was ended"
  check 'NothingInstalled.*:WrittenFiles.OnlyInTheTempFolder'
  ;;
bad-dir)
  start_installer
  wait_window
  window_settled ready.png
  run "$driver" start "$title" "$press_x" "$press_y" "$directory" 120 || fail "the start press did nothing"
  box_shot failure.png
  run "$driver" press-box "$title" 1 120 || fail "the failure message did not close"
  window_settled after-failure.png
  # The close guard lets a window that is not installing close.
  for ((i = 0; i < 4; i++)); do
    run "$driver" close "$title" || break
    wait_exit "$installer_pid" 30
    status=$?
    [ "$status" != 255 ] && break
  done
  [ "$status" = 255 ] && fail "the window did not close after the failure"
  no_crash_reported "the installer ended with $status"
  [ "$status" = "$exit_failed" ] || fail "the installer ended with $status, not $exit_failed"
  # The directory is tried before the system folder changes: nothing was written there.
  check 'NothingInstalled.LeavesNoApplicationShortcutOrRegistration:NothingInstalled.WritesNoControlLibrary:WrittenFiles.OnlyInTheTempFolder'
  ;;
contested)
  start_installer "GatedSetup-$edition.exe"
  first_pid=$installer_pid
  wait_window
  window_settled ready.png
  press_start
  run "$driver" wait-gate 240 || fail "the installer did not come to hold its archive"
  run "$driver" contend-archive || fail "another program could change the held archive"
  window_settled held.png
  run "$driver" process-of "$title" || fail "no process for the installer's window"
  first=$(cat "$reply")
  # A second copy, started while the first holds the archive, is told so and changes nothing of
  # the first's.
  run "$driver" snapshot "Z:${out//\//\\}\\before-second.txt" || fail "no snapshot"
  second_copy_refused "$first" "Z:${out//\//\\}\\before-second.txt"
  installer_pid=$first_pid
  run "$driver" contend-archive || fail "the second copy let go of the first one's archive"
  run "$driver" go-on || fail "cannot let the installer go on"
  wait_window
  see_installation_through
  cmp -s "$(host_path "$planted")" "$WINE_ENV_TMP/planted-before" || fail "the file the archive's name was linked to changed"
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
after-extraction)
  start_installer "GatedSetup-$edition.exe" --after-extraction
  first_pid=$installer_pid
  wait_window
  window_settled ready.png
  press_start
  run "$driver" wait-gate 600 || fail "the installer did not come to its first registration"
  run "$driver" process-of "$title" || fail "no process for the installer's window"
  first=$(cat "$reply")
  # Past the extraction the first copy has yet to register the control libraries, start the USB
  # driver installer and write the registry value and the shortcuts: a second copy must not write
  # the libraries or the directory under it.
  run "$driver" snapshot "Z:${out//\//\\}\\before-second.txt" || fail "no snapshot"
  second_copy_refused "$first" "Z:${out//\//\\}\\before-second.txt"
  installer_pid=$first_pid
  run "$driver" go-on || fail "cannot let the installer go on"
  wait_window
  see_installation_through
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
temp-link)
  start_installer
  wait_window
  window_settled ready.png
  install
  [ -L "$(host_path "$temp_link")" ] || fail "the temp folder's link is gone"
  folder_holds "$(host_path "$temp_link_target")" temp.tmp
  cmp -s "$(host_path "$temp_link_target")/temp.tmp" "$WINE_ENV_TMP/planted-before" || fail "the file in the folder the temp folder leads to changed"
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
temp-file-link)
  start_installer
  wait_window
  window_settled ready.png
  install
  [ "$(readlink "$(host_path "$temp_plain")/temp.tmp")" = ../temp-own/own.txt ] || fail "the link in the temp folder is gone or changed"
  folder_holds "$(host_path "$temp_plain")" temp.tmp
  folder_holds "$(dirname "$(host_path "$temp_own")")" own.txt
  cmp -s "$(host_path "$temp_own")" "$WINE_ENV_TMP/planted-before" || fail "the file the link leads to changed"
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
dir-link)
  # The Windows folder by its own name gets the directory message from the text rule; the link
  # typed as the directory (the system folder itself) and with a subfolder get the same box.
  refused_at_start "$windows_typed" directory-message.png
  refused_at_start "$dir_link"'\' link-refused.png again
  same_box "$out/directory-message.png" "$out/link-refused.png" "the message for $dir_link\\"
  refused_at_start "$dir_link"'\ZRL\' subfolder-refused.png again
  same_box "$out/directory-message.png" "$out/subfolder-refused.png" "the message for $directory"
  [ -L "$(host_path "$dir_link")" ] || fail "the user's link is gone"
  system_folder_holds_no_more
  check 'NothingInstalled.*:WrittenFiles.OnlyInTheTempFolder'
  ;;
relinked | relinked-mid)
  gate=()
  [ "$scenario" = relinked-mid ] && gate=(--mid-extraction)
  start_installer "GatedSetup-$edition.exe" "${gate[@]}"
  wait_window
  window_settled ready.png
  press_start
  run "$driver" wait-gate 240 || fail "the installer did not come to its gate"
  # The user's link now leads to the system folder: a write by the typed name would land there.
  rm "$(host_path "$dir_link")" && ln -s "$link_target" "$(host_path "$dir_link")" || fail "cannot re-point the link"
  run "$driver" go-on || fail "cannot let the installer go on"
  directory=$checked_directory watch_system_folder=yes
  wait_window
  see_installation_through
  system_folder_holds_no_more iPlotLibrary.ocx isAnalogLibrary.ocx
  [ "$(readlink "$(host_path "$dir_link")")" = "$link_target" ] || fail "the user's link changed"
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
usb-replaced)
  start_installer "GatedSetup-$edition.exe" --after-extraction
  wait_window
  window_settled ready.png
  press_start
  run "$driver" wait-gate 600 || fail "the installer did not come to its first registration"
  run "$driver" contend-file "${directory%\\}\\USBDrive.exe" "$setup_folder\\marker.exe" ||
    fail "another program could change or replace USBDrive.exe before its start"
  run "$driver" go-on || fail "cannot let the installer go on"
  wait_window
  see_installation_through
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders'
  ;;
shortcut-links)
  start_installer
  wait_window
  window_settled ready.png
  press_start
  # The finishing steps' message, once the finish button is there.
  box_shot problems.png
  run "$driver" press-box "$title" 1 120 || fail "the finishing steps' message did not close"
  window_settled finished.png
  ends_expecting "$exit_installed_with_problems" click "$title" "$press_x" "$press_y"
  [ -L "$desktop_host" ] && [ -L "$product_host" ] || fail "the user's links are gone"
  system_folder_holds_no_more iPlotLibrary.ocx isAnalogLibrary.ocx
  lnk=$(find -L "$WINEPREFIX/drive_c/windows" -name '*.lnk' -newer "$out/before.txt" 2>/dev/null | head -n 3)
  [ -z "$lnk" ] || fail "shortcuts below the Windows folder: $lnk"
  check 'Installed.*:WrittenFiles.OnlyInTheInstallationsFolders-Installed.MakesTheThreeShortcutsToTheInstalledPrograms'
  ;;
held-system-folder)
  holder_out="$WINE_ENV_TMP/holder.out"
  system_typed="C:\\${link_target//\//\\}"
  wine_run "$WINE64" "$driver" hold-folder "$system_typed" >"$holder_out" 2>>"$log" &
  holder_pid=$!
  for ((i = 0; i < 600; i++)); do
    grep -q '^held' "$holder_out" && break
    kill -0 "$holder_pid" 2>/dev/null || fail "the other program could not hold $system_typed: $(cat "$holder_out")"
    sleep 0.1
  done
  grep -q '^held' "$holder_out" || fail "the other program did not come to hold $system_typed"
  refused_at_start "$windows_typed" directory-message.png
  refused_at_start "$dir_link"'\ZRL\' held-refused.png again
  same_box "$out/directory-message.png" "$out/held-refused.png" "the message for $dir_link\\ZRL\\"
  run "$driver" release-folder || fail "cannot release the system folder"
  wait_exit "$holder_pid" 60
  [ "$?" = 0 ] || fail "the other program did not end after the release"
  system_folder_holds_no_more
  check 'NothingInstalled.*:WrittenFiles.OnlyInTheTempFolder'
  ;;
*) fail "unknown scenario $scenario" ;;
esac
# Only a run that got as far as the checker's verdict passes (a step that went wrong in a way the
# steps above do not test for must not pass unseen), and none of whose programs crashed.
[ "${checked:-}" = yes ] || fail "the run did not reach its checks"
no_crash_reported "by the end of the run"
echo "passed: $scenario installation of $edition (screenshots in $out)"
