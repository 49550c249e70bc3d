#!/usr/bin/env python3
"""Prints how many test cases ran and how many were skipped, and why, from the XML
reports the GoogleTest programs write (GTEST_OUTPUT=xml:DIR/, set by scripts/test.sh).
ctest counts a test program that skipped some of its cases as passed; this says which.

    scripts/skipped_tests.py DIR
"""
import collections
import pathlib
import sys
import xml.etree.ElementTree as ET


def main():
    folder = pathlib.Path(sys.argv[1])
    reports = sorted(folder.glob("*.xml"))
    if not reports:
        print(f"tests: no GoogleTest reports in {folder}", file=sys.stderr)
        return 1
    cases = 0
    reasons = collections.defaultdict(list)
    for report in reports:
        for case in ET.parse(report).iter("testcase"):
            cases += 1
            skipped = case.find("skipped")
            if case.get("result") == "suppressed":
                reason = "disabled (DISABLED_ in its name)"
            elif skipped is not None or case.get("result") == "skipped":
                # The message is "FILE:LINE", then the reason the test gave on lines of its own.
                lines = (skipped.get("message", "") if skipped is not None else "").strip().splitlines()
                reason = " ".join(line.strip() for line in lines[1:]) or "no reason given"
            else:
                continue
            reasons[reason].append(f"{report.stem}: {case.get('classname')}.{case.get('name')}")
    skipped = sum(len(names) for names in reasons.values())
    print(f"tests: {cases} test cases in {len(reports)} programs, {cases - skipped} run, {skipped} skipped")
    for reason, names in sorted(reasons.items(), key=lambda item: -len(item[1])):
        print(f"  skipped {len(names)}: {reason}")
        for name in names[:6]:
            print(f"    {name}")
        if len(names) > 6:
            print(f"    and {len(names) - 6} more")
    return 0


if __name__ == "__main__":
    sys.exit(main())
