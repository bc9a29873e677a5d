#!/usr/bin/python3
"""rig-leftovers.py PROGRAM: prints "PID: COMMAND LINE" for each process of the test program PROGRAM
(a host path) that is still there, and ends with 1 when there is one, else with 0.

A process is the program's when its command line holds the program's host path or Wine's Z: path
of it as a whole argument, anywhere: Wine gives a program's own process the program's name first,
its start.exe holds the host path after "/exec", and under the i386 emulator every 32-bit process's
command line begins with the emulator and the Wine loader. The scripts that run this one carry the
path among their arguments too: this process and the processes it runs under are left out. It starts
no process, so none of its own can be seen.
"""
import os
import re
import sys


def parent_of(pid):
    with open(f"/proc/{pid}/stat", "rb") as stat:
        # The command name is in parentheses and may hold blanks: the fields follow its end.
        return int(stat.read().rsplit(b")", 1)[1].split()[1])


def ancestry():
    pids, pid = set(), os.getpid()
    while pid > 0 and pid not in pids:
        pids.add(pid)
        try:
            pid = parent_of(pid)
        except OSError:
            break
    return pids


def main():
    paths = {os.path.abspath(sys.argv[1]), os.path.realpath(sys.argv[1])}
    forms = paths | {"Z:" + path.replace("/", "\\") for path in paths}
    # A whole argument: alone, or among blanks where a process wrote its whole command line into one.
    names = re.compile(r"(?:^|[\0 ])(?:%s)(?:[\0 ]|$)" % "|".join(re.escape(form) for form in sorted(forms)))
    own = ancestry()
    left = []
    for entry in sorted(os.listdir("/proc"), key=lambda e: (len(e), e)):
        if not entry.isdigit() or int(entry) in own:
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                line = cmdline.read().decode("utf-8", "replace").rstrip("\0")
        except OSError:
            continue
        if names.search(line):
            left.append(f"{entry}: {line.replace(chr(0), ' ')}")
    for process in left:
        print(process)
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
