"""What every part of the end-to-end harness shares: where the project is, the suite's one
desktop, how a check fails and how a case waits for the program."""

import os
import re
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The suite's Wine desktop fills its whole Xvfb screen, so screen pixels are desktop pixels.
DESKTOP_NAME = "e2e"
DESKTOP_SIZE = (1024, 700)


class Failure(Exception):
    """A check that did not hold; the message says what was expected and what was seen."""


def trace(message):
    if os.environ.get("ORVELA_E2E_TRACE"):
        print("   " + message, flush=True)


def wait_until(what, probe, timeout=20.0, interval=0.15):
    """Polls probe() until it returns something true and returns that. The timeout is a
    generous upper limit for a slow machine, never the thing being checked."""
    began = time.monotonic()
    deadline = began + timeout
    while True:
        value = probe()
        if value:
            trace(f"waited {time.monotonic() - began:.2f} s for {what}")
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def project_version():
    """The program's version, as project(VERSION) in CMakeLists.txt writes it once."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"project\(\s*Orvela\s+VERSION\s+([0-9.]+)", f.read())
    if not found:
        raise SystemExit("no project(Orvela VERSION ...) in CMakeLists.txt")
    return found.group(1)
