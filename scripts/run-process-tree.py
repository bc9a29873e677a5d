#!/usr/bin/python3
"""run-process-tree.py LIMIT OUTPUT COMMAND...: runs COMMAND (a Wine program) with its output in the
file OUTPUT and ends with its status, unless it still runs after LIMIT seconds: then every process of
its tree is ended, by process id, and this ends with status 124 once all of them are gone, after
printing one line per ended process ("run-process-tree: ended PID COMMAND LINE") to its own error
output.

Wine starts a program's child processes through a double fork, so a child's parent is not the
program that started it, and a child started in a new process group or without a console leaves
the program's session too. Neither the parent links nor the process group hold the tree. This
process makes itself the subreaper of what it starts: every descendant that loses its parent
becomes its child, so the descendants of this process are exactly the program's tree, wherever
Wine put them. A wineserver that the program had to start is no part of it and is left running.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
# How long ended processes may take to go; a process the kernel cannot end sooner is reported.
GONE_WITHIN_SECONDS = 30


def parents():
    """Each process's parent id, and the set of the ones that are over but not yet reaped."""
    found, over = {}, set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                # The command name is in parentheses and may hold blanks: the fields follow its end.
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        found[int(entry)] = int(fields[1])
        if fields[0] in (b"Z", b"X"):
            over.add(int(entry))
    return found, over


def descendants(root):
    """The processes below root, and which of them are over but not yet reaped."""
    links, over = parents()
    tree, frontier = [], [root]
    while frontier:
        parent = frontier.pop()
        children = [pid for pid, ppid in links.items() if ppid == parent]
        tree += children
        frontier += children
    return tree, over


def is_wineserver(pid):
    try:
        return os.path.basename(os.readlink(f"/proc/{pid}/exe")).startswith("wineserver")
    except OSError:
        return False


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_tree():
    """Ends every descendant but a wineserver; True once all of them are gone, reaped too."""
    me = os.getpid()
    ended = set()
    deadline = time.monotonic() + GONE_WITHIN_SECONDS
    while True:
        # A process being ended can still start one; its orphans come to this process, which
        # reaps each (an ended process is gone only then).
        tree, over = descendants(me)
        left = [pid for pid in tree if pid in over or not is_wineserver(pid)]
        if not left:
            return True
        for pid in (pid for pid in left if pid not in over):
            if pid not in ended:
                print(f"run-process-tree: ended {pid} {command_line(pid)}", file=sys.stderr, flush=True)
                ended.add(pid)
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        reap()
        if time.monotonic() > deadline:
            print(f"run-process-tree: still there after {GONE_WITHIN_SECONDS} s: {left}", file=sys.stderr, flush=True)
            return False
        time.sleep(0.05)


class OutOfTime(Exception):
    pass


def out_of_time(signum, frame):
    raise OutOfTime()


def main():
    limit, output, command = float(sys.argv[1]), sys.argv[2], sys.argv[3:]
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("run-process-tree: cannot become the subreaper of the program's tree", file=sys.stderr)
        return 125
    with open(output, "wb") as out:
        program = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
    # A blocking wait that the limit's alarm breaks: the program's end is seen the moment it comes.
    signal.signal(signal.SIGALRM, out_of_time)
    signal.setitimer(signal.ITIMER_REAL, limit)
    try:
        status = program.wait()
    except OutOfTime:
        end_tree()
        return 124
    signal.setitimer(signal.ITIMER_REAL, 0)
    # Orphans that ended before the program did are reaped here; the ones that still run go on.
    reap()
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
