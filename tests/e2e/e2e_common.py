# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end scripts written in Python share, as common.sh is for the shell scripts: one log and fail,
one wait, and the twips of the layouts in pixels. Call begin(NAME) first: every line then starts with NAME."""
import sys
import time

_name = "e2e"
_check = None
_failures = []


class Failure(Exception):
    pass


def begin(name, check=None):
    """Names the script; CHECK, where given, is called on every wait and fails when something went wrong
    meanwhile (the program ended, say)."""
    global _name, _check
    _name, _check = name, check


def log(message):
    print(f"{_name}: {message}", flush=True)


def fail(message):
    """Ends the run at once."""
    raise Failure(message)


def note_failure(message):
    """A failure that lets the run go on to find the others; the run still fails."""
    _failures.append(message)
    print(f"{_name}: FAIL: {message}", file=sys.stderr, flush=True)


def wait_for(description, probe, timeout=10.0):
    """PROBE's first true answer, asked every 50 ms for up to TIMEOUT seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {description}")
        if _check is not None:
            _check()
        time.sleep(0.05)


def run(play, on_failure=None):
    """Runs PLAY and returns the exit status: 1 when it failed, or noted a failure, else 0. ON_FAILURE, where given,
    leaves what it can to look at (a screenshot) and may itself fail."""
    try:
        play()
    except Failure as failure:
        print(f"{_name}: FAIL: {failure}", file=sys.stderr, flush=True)
        if on_failure is not None:
            try:
                on_failure()
            except Failure:
                pass
        return 1
    return 1 if _failures else 0


def px(twips):
    """Layouts are drawn up in twips; 15 twips make a pixel, rounded as the program rounds them."""
    return (twips + 7) // 15
