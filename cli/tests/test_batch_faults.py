"""risk-score --batch fed a flood of bad lines: a clear message for each, numbered right, the
good lines among them still scored, in constant memory. (cli/fuzz holds the batch reader
against a reference reading; test_risk_score.py has the everyday batch cases.)

Usage: test_batch_faults.py PATH_TO_RISK_SCORE
"""

import random
import re
import unittest

import risk_score_process
from risk_score_process import BATCH_MEMORY_LIMIT, run

# Every message a bad line can get.
MESSAGE = re.compile(
    r'risk-score: line ([0-9]+): (?:expected 3 comma-separated fields, found [0-9]+'
    r'|longer than 1024 bytes'
    r'|(?:probability|exposure|consequence) "(?:[ !#-\[\]-~]|\\x[0-9a-f]{2}|\\"|\\\\)*"'
    r'(?:\.\.\.)? (?:is empty|is not a whole number|is outside 0 to 50'
    r'|must be written without a sign))')


class FloodOfBadLines(unittest.TestCase):
    def test_million_lines_of_garbage_with_a_good_line_in_each_thousand(self):
        rng = random.Random(20240602)
        count = 1_000_000
        noise = rng.randbytes(40 * count).replace(b"\n", b"?")
        good = {}
        lines = []
        at = 0
        for number in range(1, count + 1):
            if number % 1000 == 0:
                triple = (rng.randrange(51), rng.randrange(51), rng.randrange(51))
                good[number] = triple
                lines.append(b"%d,%d,%d" % triple)
                continue
            length = rng.randrange(80)
            # Anything after a first character that no good, blank or comment line starts with;
            # some lines carry commas so that the fields themselves are judged.
            line = b"x" + noise[at:at + length]
            at = (at + length) % (len(noise) - 80)
            if number % 3 == 0:
                line = line[:10] + b"," + line[10:20] + b"," + line[20:]
            lines.append(line)
        # The last line without a line end.
        result = run(["--batch"], b"\n".join(lines), BATCH_MEMORY_LIMIT)

        self.assertEqual(result.returncode, 1, result.stderr[-500:])
        rows = result.stdout.decode("ascii").splitlines()
        self.assertEqual([tuple(map(int, row.split(",")[:3])) for row in rows[1:]],
                         list(good.values()))
        numbers = []
        for message in result.stderr.decode("ascii").splitlines():
            match = MESSAGE.fullmatch(message)
            if match is None:
                self.fail(f"unclear message: {message!r}")
            numbers.append(int(match[1]))
        self.assertEqual(numbers, [n for n in range(1, count + 1) if n not in good])


if __name__ == "__main__":
    risk_score_process.main()
