"""End-to-end checks of risk-score: output bytes, exit statuses and messages.

Usage: test_risk_score.py PATH_TO_RISK_SCORE [unittest arguments, e.g. a test class]
Numbers are compared as whole tenths (integers), never as floats.
"""

import itertools
import os
import random
import re
import select
import subprocess
import unittest

import risk_score_process
from risk_score_process import BATCH_MEMORY_LIMIT, run

POSITIONS = range(51)
TRIPLES = list(itertools.product(POSITIONS, repeat=3))

# The factor scales in tenths, by position.
PROBABILITY_TENTHS = [100, 92, 85, 79, 73, 67, 62, 57, 53, 49, 45, 42, 39, 36, 33, 30, 28,
                      26, 24, 22, 20, 19, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 8, 7, 6, 6,
                      5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2]
EXPOSURE_TENTHS = [5, 5, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 13, 13, 14, 15, 16,
                   17, 18, 19, 21, 22, 23, 25, 26, 28, 30, 32, 34, 36, 38, 40, 43, 45, 48,
                   51, 54, 58, 61, 65, 69, 74, 78, 83, 88, 94, 100]
CONSEQUENCE_TENTHS = [1000, 912, 831, 758, 691, 630, 575, 524, 478, 436, 398, 363, 331, 301,
                      275, 251, 229, 208, 190, 173, 158, 144, 131, 120, 109, 100, 91, 83, 75,
                      69, 63, 57, 52, 47, 43, 39, 36, 33, 30, 27, 25, 22, 20, 19, 17, 15, 14,
                      13, 12, 10, 10]

SCORE_HEADER = ("probability,exposure,consequence,probability_factor,exposure_factor,"
                "consequence_factor,score,category")
NOMOGRAM_HEADER = ("probability,exposure,consequence,probability_y,exposure_y,first_top,"
                   "first_height,first_direction,tie_y,consequence_y,second_top,"
                   "second_height,second_direction,end_y,bar_position")

# Shortest form of a whole number of tenths: no trailing zero, no ".0", no exponent.
TENTHS_TEXT = re.compile(r"(0|[1-9][0-9]*)(?:\.([1-9]))?")
MESSAGE = re.compile(r"risk-score: line ([0-9]+): (.*)")


def tenths(text):
    match = TENTHS_TEXT.fullmatch(text)
    if not match:
        raise AssertionError(f"{text!r} is not a whole number of tenths in shortest form")
    return int(match[1]) * 10 + int(match[2] or 0)


def category(score_tenths):
    for limit, name in ((100, "Low Risk"), (500, "Moderate Risk"),
                        (2000, "Substantial Risk"), (4000, "High Risk")):
        if score_tenths < limit:
            return name
    return "Very High Risk"


def csv_rows(stdout, header):
    text = stdout.decode("ascii")
    assert text.endswith("\n"), "output must end with a line end"
    lines = text[:-1].split("\n")
    assert lines[0] == header, lines[0]
    return [line.split(",") for line in lines[1:]]


class ResultLinesTest(unittest.TestCase):
    CASES = [
        (["0", "20", "40"], ["OK", "<6" + " " * 12, "Unconfirmed", "Important", "40",
                             "Moderate Risk"]),
        (["50", "0", "50"], ["OK", "30+" + " " * 19, "Confirmed", "Noticeable", "0.1",
                             "Low Risk"]),
        (["0", "50", "0"], ["OK", "<6" + " " * 12, "Unknown" + " " * 3, "Catastrophe",
                            "10000", "Very High Risk"]),
        # A label of blanks only stays a line of its own.
        (["1", "10", "48"], ["OK", "<6" + " " * 12, " " * 4, "Noticeable", "9.9",
                             "Low Risk"]),
        (["3", "42", "27"], ["OK", "<6" + " " * 12, " " * 8, "Korvel  ", "399.9",
                             "High Risk"]),
        # Leading zeros are accepted.
        (["00", "020", "040"], ["OK", "<6" + " " * 12, "Unconfirmed", "Important", "40",
                                "Moderate Risk"]),
    ]

    def test_six_lines(self):
        for args, lines in self.CASES:
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(result.stdout.decode("ascii"),
                                 "".join(line + "\n" for line in lines))


class ScoreTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = run(["--table"])
        cls.returncode, cls.stderr = result.returncode, result.stderr
        cls.rows = csv_rows(result.stdout, SCORE_HEADER)

    def test_every_triple_in_order(self):
        self.assertEqual(self.returncode, 0)
        self.assertEqual(self.stderr, b"")
        self.assertEqual([tuple(map(int, row[:3])) for row in self.rows], TRIPLES)
        self.assertTrue(all(len(row) == 8 for row in self.rows))

    def test_known_rows(self):
        known = {
            (0, 20, 40): "10,1.6,2.5,40,Moderate Risk",
            (0, 4, 2): "10,0.6,83.1,498.5,Very High Risk",
            (0, 0, 2): "10,0.5,83.1,415.5,Very High Risk",
            (0, 10, 48): "10,0.9,1.2,10.8,Moderate Risk",
            (34, 0, 50): "0.6,0.5,1,0.2,Low Risk",
            (0, 50, 0): "10,10,100,10000,Very High Risk",
        }
        for (p, e, c), expected in known.items():
            with self.subTest(positions=(p, e, c)):
                self.assertEqual(",".join(self.rows[(p * 51 + e) * 51 + c][3:]), expected)

    def test_factors_follow_the_scales(self):
        for (p, e, c), row in zip(TRIPLES, self.rows):
            self.assertEqual([tenths(t) for t in row[3:6]],
                             [PROBABILITY_TENTHS[p], EXPOSURE_TENTHS[e], CONSEQUENCE_TENTHS[c]],
                             (p, e, c))

    def test_score_against_cut_decimal_product(self):
        one_tenth_below = 0
        for (p, e, c), row in zip(TRIPLES, self.rows):
            score = tenths(row[6])
            # The product of three tenths is in thousandths; cutting it leaves tenths.
            cut = PROBABILITY_TENTHS[p] * EXPOSURE_TENTHS[e] * CONSEQUENCE_TENTHS[c] // 100
            self.assertIn(cut - score, (0, 1), (p, e, c))
            one_tenth_below += cut - score
            self.assertEqual(row[7], category(score), (p, e, c))
        self.assertEqual(one_tenth_below, 7167)


class NomogramTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = run(["--nomogram"])
        cls.returncode, cls.stderr = result.returncode, result.stderr
        cls.rows = csv_rows(result.stdout, NOMOGRAM_HEADER)

    def test_every_triple_in_order(self):
        self.assertEqual(self.returncode, 0)
        self.assertEqual(self.stderr, b"")
        self.assertEqual([tuple(map(int, row[:3])) for row in self.rows], TRIPLES)
        self.assertTrue(all(len(row) == 15 for row in self.rows))

    def test_known_rows(self):
        known = {
            (0, 20, 40): "154,271,154,243,diToptoBottom,397,304,252,145,diBottomtoTop,252,510",
            (0, 0, 0): "154,226,154,149,diToptoBottom,303,190,127,176,diBottomtoTop,127,713",
            (50, 50, 50): "399,339,275,124,diBottomtoTop,275,333,275,90,diToptoBottom,365,326",
            (0, 50, 0): "154,339,154,384,diToptoBottom,538,190,-4,542,diBottomtoTop,-4,927",
            (50, 0, 50): "399,226,40,359,diBottomtoTop,40,333,40,456,diToptoBottom,496,113",
            (15, 1, 40): "228,228,228,6,diHorizontal,231,304,231,114,diToptoBottom,345,359",
            (0, 4, 46): "154,235,154,168,diToptoBottom,322,322,322,6,diHorizontal,325,391",
            (0, 20, 0): "154,271,154,243,diToptoBottom,397,190,75,322,diBottomtoTop,75,798",
        }
        for (p, e, c), expected in known.items():
            with self.subTest(positions=(p, e, c)):
                self.assertEqual(",".join(self.rows[(p * 51 + e) * 51 + c][3:]), expected)

    def test_ranges_over_all_rows(self):
        bars = [int(row[14]) for row in self.rows]
        heights = [int(row[i]) for row in self.rows for i in (6, 11)]
        ties = [int(row[8]) for row in self.rows]
        self.assertEqual((min(bars), max(bars)), (113, 927))
        self.assertEqual(sum(bar > 900 for bar in bars), 40)
        self.assertEqual((min(heights), max(heights)), (2, 542))
        self.assertEqual((min(ties), max(ties)), (40, 538))


class BatchTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table = {tuple(map(int, row[:3])): ",".join(row)
                     for row in csv_rows(run(["--table"]).stdout, SCORE_HEADER)}

    def expected_output(self, triples):
        return (SCORE_HEADER + "\n" + "".join(self.table[t] + "\n" for t in triples)).encode()

    def assert_messages(self, stderr, expected):
        """`expected` maps line numbers to a phrase that the message must contain."""
        lines = stderr.decode("ascii").splitlines()
        found = {}
        for line in lines:
            match = MESSAGE.fullmatch(line)
            self.assertIsNotNone(match, line)
            found[int(match[1])] = match[2]
        self.assertEqual(len(found), len(lines), "one message per bad line")
        self.assertEqual(sorted(found), sorted(expected))
        for number, phrase in expected.items():
            self.assertIn(phrase, found[number], f"line {number}")

    def test_good_and_bad_lines_mixed(self):
        lines = [
            "# positions: probability, exposure, consequence",  # 1
            "0,20,40",                                           # 2
            "",                                                  # 3
            "51,0,0",                                            # 4
            "0,abc,2",                                           # 5
            "1,2",                                               # 6
            "1,2,3,4",                                           # 7
            "1.5,2,3",                                           # 8
            "+3,2,3",                                            # 9
            "1,,3",                                              # 10
            " 0 , 4 ,\t2 ",                                      # 11
            " \t ",                                              # 12
            "  # indented comment",                              # 13
            "0,0,-1",                                            # 14
            "50,0,50",                                           # 15
            "1,2,3 4",                                           # 16
            ",,",                                                # 17
            "1,2,3\r\r",                                         # 18
            "0,0,2",                                             # 19, no line end
        ]
        result = run(["--batch"], ("\n".join(lines)).encode())
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout,
                         self.expected_output([(0, 20, 40), (0, 4, 2), (50, 0, 50), (0, 0, 2)]))
        self.assert_messages(result.stderr, {
            4: 'probability "51" is outside 0 to 50',
            5: 'exposure "abc" is not a whole number',
            6: "found 2",
            7: "found 4",
            8: 'probability "1.5" is not a whole number',
            9: "without a sign",
            10: "exposure \"\" is empty",
            14: 'consequence "-1" is outside 0 to 50',
            16: 'consequence "3 4" is not a whole number',
            17: 'probability "" is empty',
            18: 'consequence "3\\x0d" is not a whole number',
        })

    def test_crlf_input_and_only_good_lines(self):
        text = "# made on Windows\r\n0,20,40\r\n\r\n 34 , 0 , 50 \r\n0,50,0"
        result = run(["--batch"], text.encode())
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout,
                         self.expected_output([(0, 20, 40), (34, 0, 50), (0, 50, 0)]))

    def test_empty_input_gives_the_header(self):
        result = run(["--batch"])
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, (SCORE_HEADER + "\n").encode(), b""))

    def test_line_length_limit(self):
        limit = 1024
        exactly = "0,0," + "0" * (limit - 5) + "2"  # leading zeros: still 0,0,2
        for line, scored in ((exactly, True), ("0" + exactly, False),
                             (exactly + "\r", False), ("#" * 5000, None)):
            with self.subTest(length=len(line)):
                result = run(["--batch"], (line + "\n0,20,40\n").encode())
                rows = [(0, 0, 2)] if scored else []
                self.assertEqual(result.stdout, self.expected_output(rows + [(0, 20, 40)]))
                if scored is False:
                    self.assertEqual(result.returncode, 1)
                    self.assert_messages(result.stderr, {1: f"longer than {limit} bytes"})
                else:
                    self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_random_bytes(self):
        data = random.Random(20240601).randbytes(1 << 20)
        result = run(["--batch"], data)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stdout.startswith((SCORE_HEADER + "\n").encode()))
        messages = result.stderr.decode("ascii").splitlines()  # escaped: plain ASCII
        numbers = []
        for message in messages:
            match = MESSAGE.fullmatch(message)
            self.assertIsNotNone(match, message)
            self.assertTrue(message.isprintable(), message)
            self.assertLess(len(message), 300, "quoted input is cut short")
            numbers.append(int(match[1]))
        self.assertEqual(numbers, sorted(set(numbers)))
        self.assertLessEqual(numbers[-1], data.count(b"\n") + 1)

    def test_unreadable_input(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            result = subprocess.run([risk_score_process.PROGRAM, "--batch"], stdin=directory,
                                    capture_output=True, timeout=600)
        finally:
            os.close(directory)
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr.decode("ascii"), r"\Arisk-score: reading [^\n]*\n\Z")

    def test_rows_arrive_before_the_input_ends(self):
        # A calling program writes one line and waits for its row.
        first = self.expected_output([(0, 20, 40)])
        second = self.expected_output([(0, 50, 0)]).split(b"\n", 1)[1]
        with subprocess.Popen([risk_score_process.PROGRAM, "--batch"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE) as process:
            try:
                for line, expected in ((b"0,20,40\n", first), (b"0,50,0\n", second)):
                    process.stdin.write(line)
                    process.stdin.flush()
                    received = b""
                    while len(received) < len(expected):
                        ready, _, _ = select.select([process.stdout], [], [], 60)
                        self.assertTrue(ready, "no row while the input stays open")
                        received += os.read(process.stdout.fileno(), 65536)
                    self.assertEqual(received, expected)
            finally:
                process.stdin.close()
                process.wait(timeout=60)
        self.assertEqual(process.returncode, 0)


class LargeBatchTest(unittest.TestCase):
    """Huge input through a pipe in small, constant memory."""

    def test_million_lines(self):
        triples = [TRIPLES[(i * 7919) % len(TRIPLES)] for i in range(1_000_000)]
        lines = ["%d,%d,%d" % t for t in triples]
        result = run(["--batch"], ("\n".join(lines) + "\n").encode(), BATCH_MEMORY_LIMIT)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        rows = result.stdout.decode("ascii").splitlines()
        self.assertEqual(rows[0], SCORE_HEADER)
        self.assertEqual(len(rows), len(lines) + 1)
        self.assertTrue(all(row.startswith(line + ",") for row, line in zip(rows[1:], lines)))

    def test_very_long_line(self):
        data = b"0,20,40\n" + b"1" * (64 << 20) + b"\n0,0,2\n"
        result = run(["--batch"], data, BATCH_MEMORY_LIMIT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode("ascii").splitlines()[1:],
                         ["0,20,40,10,1.6,2.5,40,Moderate Risk",
                          "0,0,2,10,0.5,83.1,415.5,Very High Risk"])
        self.assertEqual(result.stderr, b"risk-score: line 2: longer than 1024 bytes\n")


class ArgumentsTest(unittest.TestCase):
    WRONG = [
        ([], "expected three positions"),
        (["1"], "got 1"),
        (["1", "2"], "got 2"),
        (["1", "2", "3", "4"], "got 4"),
        (["51", "0", "0"], 'probability "51" is outside 0 to 50'),
        (["0", "51", "0"], 'exposure "51" is outside 0 to 50'),
        (["0", "0", "-1"], 'consequence "-1" is outside 0 to 50'),
        (["99999999999999999999", "0", "0"], "is outside 0 to 50"),
        (["1.5", "0", "0"], "is not a whole number"),
        (["abc", "0", "0"], "is not a whole number"),
        ([" 1", "0", "0"], "is not a whole number"),
        (["+3", "0", "0"], "without a sign"),
        (["", "0", "0"], "is empty"),
        (["--bogus"], 'unknown option "--bogus"'),
        (["-x"], "unknown option"),
        (["--table", "1"], "takes no further arguments"),
        (["--batch", "--table"], "takes no further arguments"),
        (["--help", "me"], "takes no further arguments"),
    ]

    def test_wrong_arguments(self):
        for args, phrase in self.WRONG:
            with self.subTest(args=args):
                result = run(args, b"0,0,0\n")
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                message = result.stderr.decode("ascii")
                self.assertRegex(message, r"\Arisk-score: [^\n]*\n\Z")
                self.assertIn(phrase, message)

    def test_help(self):
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                result = run([option])
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                text = result.stdout.decode("ascii")
                self.assertTrue(text.startswith("Usage: risk-score P E C\n"))
                for mode in ("--table", "--nomogram", "--batch"):
                    self.assertIn(mode, text)

    def test_unwritable_output(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([risk_score_process.PROGRAM, "--table"], stdout=full,
                                    stderr=subprocess.PIPE, timeout=600)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"risk-score: cannot write standard output\n")


if __name__ == "__main__":
    risk_score_process.main()
