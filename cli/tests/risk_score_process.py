"""risk-score as its tests start it: the program named first on the command line, its output
captured, its address space limited where a limit can hold it."""

import os
import resource
import subprocess
import sys
import unittest

PROGRAM = ""

# For batches far larger than this, which the program must therefore never hold whole.
# AddressSanitizer reserves terabytes of address space: no such limit can hold it.
BATCH_MEMORY_LIMIT = None if os.environ.get("RISK_SANITIZED") else 32 << 20


def run(args, stdin=b"", memory_limit=None):
    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
    return subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, timeout=600,
                          preexec_fn=limit_memory if memory_limit else None)


def main():
    """Takes the program's path off the command line; unittest reads the rest (a test class)."""
    global PROGRAM
    PROGRAM = sys.argv.pop(1)
    unittest.main(module="__main__")
