"""The suite's one patience, and the waits and commands bounded by it.

Every wait of a test is for a state and ends as soon as that state is reached; PATIENCE only
bounds how long a state that never comes is waited for, so it is far beyond what any step of a
user takes, on a busy machine too. RISK_TEST_PATIENCE_SCALE stretches it for slower builds or
machines (the sanitized build sets it)."""

import os
import subprocess
import time

PATIENCE = 60 * float(os.environ.get("RISK_TEST_PATIENCE_SCALE") or 1)


def wait_for(condition, step=0.05):
    """Polls until the condition holds; False when the patience is spent."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return False


def run(*command, **kwargs):
    """Runs a command to its end; raises when it fails or outlasts the patience."""
    return subprocess.run(command, check=True, capture_output=True, timeout=PATIENCE, **kwargs)


def stop_process(process):
    """Ends a helper process the test started: asked first, killed if it does not go."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
