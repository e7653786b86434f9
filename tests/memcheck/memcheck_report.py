#!/usr/bin/env python3
"""Reads valgrind memcheck's XML reports, one a process, and sorts their errors by whether a stack
reaches our code.

An error reaches our code when a frame of any of its stacks (the error's own, or where the block
was allocated or freed) comes from a source file under one of the given folders. Errors and
definite leaks that reach our code fail the check; the rest, inside Qt, fontconfig or X libraries,
are only counted.

Usage: memcheck_report.py SOURCE_ROOT FOLDER[,FOLDER...] VALGRIND_XML...
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def frame_source(frame):
    directory = frame.findtext("dir")
    name = frame.findtext("file")
    if directory is None or name is None:
        return None
    return os.path.normpath(os.path.join(directory, name))


def project_frames(error, folders):
    frames = []
    for stack in error.iter("stack"):
        for frame in stack.iter("frame"):
            source = frame_source(frame)
            if source is not None and source.startswith(folders):
                frames.append(f"{frame.findtext('fn', '?')} ({source}:{frame.findtext('line', '?')})")
    return frames


def describe(error):
    what = error.find("what")
    if what is None:
        what = error.find("xwhat/text")
    return f"{error.findtext('kind')}: {what.text if what is not None else ''}"


def leak_bytes(error):
    return int(error.findtext("xwhat/leakedbytes", "0"))


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 64
    root = os.path.realpath(argv[1])
    folders = tuple(os.path.join(root, folder) + os.sep for folder in argv[2].split(","))
    errors = []
    suppressed = {}
    for path in argv[3:]:
        try:
            document = ElementTree.parse(path).getroot()
            errors += document.findall("error")
            for pair in document.iterfind("suppcounts/pair"):
                name = pair.findtext("name", "?")
                suppressed[name] = suppressed.get(name, 0) + int(pair.findtext("count", "0"))
        except (OSError, ElementTree.ParseError) as problem:
            print(f"memcheck: cannot read {path}: {problem}", file=sys.stderr)
            return 2

    failures = []
    counts = {"errors": 0, "errors in our code": 0}
    leaks = {}
    for error in errors:
        kind = error.findtext("kind", "")
        frames = project_frames(error, folders)
        if kind.startswith("Leak_"):
            total = leaks.setdefault(kind, [0, 0, 0])
            total[0] += 1
            total[1] += leak_bytes(error)
            if frames:
                total[2] += 1
                if kind == "Leak_DefinitelyLost":
                    failures.append((error, frames))
            continue
        counts["errors"] += 1
        if frames:
            counts["errors in our code"] += 1
            failures.append((error, frames))

    print(f"memcheck: {len(argv) - 3} processes, {counts['errors']} errors,"
          f" {counts['errors in our code']} of them reach our code")
    for kind in sorted(leaks):
        records, size, ours = leaks[kind]
        print(f"memcheck: {kind}: {size} bytes in {records} records, {ours} of them reach our code")
    for name in sorted(suppressed):
        print(f"memcheck: suppressed {name}: {suppressed[name]}")
    for error, frames in failures:
        print(f"FAIL: {describe(error)}")
        for frame in frames:
            print(f"    at {frame}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
