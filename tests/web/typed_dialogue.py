#!/usr/bin/env python3
"""Types dialogues into a program on a pseudo-terminal, as a person would, and prints what the
terminal shows.

    typed_dialogue.py PROGRAM < cases.json > screens.json

cases.json is a list of inputs, each the text typed. Each line is typed only once the program
waits in a read of its standard input, so that the terminal's echo lands where a person's typing
would. The last line, without LF, is ended with Ctrl-D, as are reads after the input is used up
(the end of input on a terminal). The output is, for each input, the lines that the terminal shows
(CR dropped, trailing blanks removed).
"""
import json
import os
import pty
import select
import sys
import time

END_OF_INPUT = b"\x04"
# The system call number of read(2) on this machine, as /proc/PID/syscall shows it.
READ_CALL = {"x86_64": "0", "aarch64": "63"}[os.uname().machine]
POLL_SECONDS = 0.002
TIMEOUT_SECONDS = 30


def reads_done(pid):
    """How many reads the process has made (/proc/PID/io counts those that have returned)."""
    try:
        with open(f"/proc/{pid}/io") as counts:
            return int(next(line for line in counts if line.startswith("syscr:")).split()[1])
    except OSError:
        return -1


def waits_for_input(pid):
    """Whether the process is blocked reading its standard input."""
    try:
        with open(f"/proc/{pid}/syscall") as call:
            fields = call.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == READ_CALL and int(fields[1], 16) == 0


def drain(master, transcript):
    """Appends what the terminal has to show; False once the program has closed it."""
    while select.select([master], [], [], 0)[0]:
        try:
            data = os.read(master, 4096)
        except OSError:
            return False
        if not data:
            return False
        transcript.extend(data)
    return True


def pieces_of(text):
    """What is typed at each read: a line with its LF, the rest with Ctrl-D."""
    lines = text.split("\n")
    pieces = [(line + "\n").encode() for line in lines[:-1]]
    return pieces + [lines[-1].encode() + END_OF_INPUT] if lines[-1] else pieces


def type_dialogue(program, text):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    pieces = pieces_of(text)
    transcript = bytearray()
    deadline = time.monotonic() + TIMEOUT_SECONDS
    # A read that has taken what was typed may still look blocked for a moment: the next piece
    # waits for a read made after it.
    answered_reads = -1
    while time.monotonic() < deadline:
        if not drain(master, transcript):
            break
        if reads_done(pid) > answered_reads and waits_for_input(pid):
            answered_reads = reads_done(pid)
            drain(master, transcript)
            os.write(master, pieces.pop(0) if pieces else END_OF_INPUT)
        time.sleep(POLL_SECONDS)
    else:
        os.kill(pid, 9)
        raise SystemExit(f"typed_dialogue: {text!r} did not end")
    os.waitpid(pid, 0)
    os.close(master)
    shown = transcript.decode("utf-8", "replace").replace("\r", "")
    return [line.rstrip() for line in shown.split("\n")]


def main():
    program = sys.argv[1]
    json.dump([type_dialogue(program, text) for text in json.load(sys.stdin)], sys.stdout)


if __name__ == "__main__":
    main()
