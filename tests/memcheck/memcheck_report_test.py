#!/usr/bin/env python3
"""memcheck_report.py on small valgrind XML files: which errors and leaks fail the check."""
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "memcheck_report.py")
ROOT = "/src/parvek"


def frame(directory, name, function="f"):
    return f"<frame><fn>{function}</fn><dir>{directory}</dir><file>{name}</file><line>7</line></frame>"


def error(kind, *stacks, leaked=0):
    what = (f"<xwhat><text>{leaked} bytes lost</text><leakedbytes>{leaked}</leakedbytes></xwhat>"
            if kind.startswith("Leak_") else f"<what>{kind} happened</what>")
    return f"<error><kind>{kind}</kind>{what}" + "".join(f"<stack>{s}</stack>" for s in stacks) + "</error>"


QT = frame("/usr/include/x86_64-linux-gnu/qt6/QtCore", "qstring.h", "QString::size")
FONTCONFIG = "<frame><obj>/usr/lib/x86_64-linux-gnu/libfontconfig.so.1</obj><fn>FcInit</fn></frame>"
OURS = frame(f"{ROOT}/ui", "main_window.cpp", "TForm1::BitBtn1Click")


def report(*processes):
    """Runs the check on one XML file for each process, given as its errors."""
    names = []
    try:
        for errors in processes:
            with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False) as xml:
                xml.write("<?xml version='1.0'?><valgrindoutput>" + "".join(errors) + "</valgrindoutput>")
            names.append(xml.name)
        return subprocess.run([sys.executable, REPORT, ROOT, "calc,ui", *names],
                              capture_output=True, text=True, check=False)
    finally:
        for name in names:
            os.unlink(name)


def run(*errors):
    return report(errors)


class MemcheckReport(unittest.TestCase):
    def test_errors_only_in_libraries_are_counted_and_pass(self):
        result = run(error("UninitCondition", QT + FONTCONFIG), error("InvalidRead", FONTCONFIG))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("1 processes, 2 errors, 0 of them reach our code", result.stdout)

    def test_an_error_reaching_our_code_fails_whichever_stack_holds_it(self):
        cases = {
            "own stack, below library frames": [QT + OURS],
            "allocation stack only": [QT, FONTCONFIG + OURS],
        }
        for name, stacks in cases.items():
            with self.subTest(name):
                result = run(error("InvalidRead", FONTCONFIG), error("InvalidRead", *stacks))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("2 errors, 1 of them reach our code", result.stdout)
                self.assertIn(f"at TForm1::BitBtn1Click ({ROOT}/ui/main_window.cpp:7)", result.stdout)

    def test_only_definite_leaks_reaching_our_code_fail(self):
        cases = [
            ("Leak_DefinitelyLost", OURS, 1),
            ("Leak_DefinitelyLost", QT, 0),
            ("Leak_PossiblyLost", OURS, 0),
            ("Leak_IndirectlyLost", OURS, 0),
        ]
        for kind, stack, status in cases:
            with self.subTest(kind=kind, ours=stack is OURS):
                result = run(error(kind, QT + stack, leaked=48))
                self.assertEqual(result.returncode, status, result.stdout)
                self.assertIn(f"{kind}: 48 bytes in 1 records, {int(stack is OURS)} of them reach our code",
                              result.stdout)

    def test_an_error_in_any_process_counts(self):
        result = report([error("InvalidRead", FONTCONFIG)], [error("InvalidFree", QT + OURS)])
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("2 processes, 2 errors, 1 of them reach our code", result.stdout)

    def test_a_folder_is_matched_whole_not_as_a_prefix(self):
        lookalike = frame(f"{ROOT}/uikit", "view.cpp")
        outside = frame(f"{ROOT}-old/ui", "main_window.cpp")
        result = run(error("InvalidWrite", lookalike + outside))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_an_unreadable_report_is_an_error_not_a_pass(self):
        result = subprocess.run([sys.executable, REPORT, ROOT, "ui", "/nonexistent/memcheck.xml"],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 2)
        truncated = run("<error><kind>InvalidRead")
        self.assertEqual(truncated.returncode, 2)


if __name__ == "__main__":
    unittest.main()
