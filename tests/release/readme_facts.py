#!/usr/bin/env python3
"""Checks that the READMEs tell the facts that stand elsewhere: the engine's
exported functions (cut.def, or the DLL's own export table) and the
planner's options (what `kelmocut --help` prints). A README is a copy of
those facts for its reader; these checks make a copy that has fallen
behind fail.

  readme_facts.py release README --def cut.def --planner KELMOCUT [--emulator RUN]
      the release archive's README.txt (or its template): the functions it
      declares are exactly the exported ones, and the options it names
      exactly those of --help
  readme_facts.py main README.md --def cut.def --planner KELMOCUT [--emulator RUN]
      the project README: its "Engine library" table lists exactly the
      exported functions, and the usage block of "Command-line planner" is
      --help's text
  readme_facts.py selftest
      stale texts of both kinds are found stale

--exports FILE (the output of objdump -p of the DLL) can stand in for --def,
--help-text FILE for --planner. Prints each problem; the exit code is 1 when
there is one.
"""

import argparse
import re
import subprocess
import sys
from pathlib import Path

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z-]*")
DECLARED_FUNCTION = re.compile(r"\b(cut_[a-z_]+)\s*\(")


def def_exports(text):
    """The names a module-definition file exports."""
    names, exporting = set(), False
    for line in text.splitlines():
        line = line.split(";", 1)[0].strip()
        if not line:
            continue
        if line.upper() == "EXPORTS":
            exporting = True
        elif exporting:
            names.add(line.split()[0])
    return names


def dll_exports(objdump_text):
    """The names of a DLL's export table, as objdump -p lists them."""
    names, listing = set(), False
    for line in objdump_text.splitlines():
        if "[Ordinal/Name Pointer] Table" in line:
            listing = True
            continue
        if listing:
            match = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s*$", line)
            if not match:
                listing = False
                continue
            names.add(match.group(1))
    return names


def help_options(help_text):
    return set(OPTION.findall(help_text))


def differences(what, named, actual):
    problems = []
    if named - actual:
        problems.append("%s names %s, which there are not" % (what, ", ".join(sorted(named - actual))))
    if actual - named:
        problems.append("%s leaves out %s" % (what, ", ".join(sorted(actual - named))))
    return problems


def release_problems(text, functions, help_text):
    """What the release README.txt gets wrong: every function declared in it
    (a name followed by its parameters) and every option it names."""
    problems = differences("README.txt's functions", set(DECLARED_FUNCTION.findall(text)), functions)
    problems += differences("README.txt's options", set(OPTION.findall(text)), help_options(help_text))
    return problems


def section(markdown, heading):
    """The text of a "## heading" section up to the next one."""
    match = re.search(r"^## %s\n(.*?)(?=^## |\Z)" % re.escape(heading), markdown, re.S | re.M)
    return match.group(1) if match else None


def main_problems(markdown, functions, help_text):
    """What the project README gets wrong: the engine table's functions, and
    the planner's usage block."""
    problems = []
    engine = section(markdown, "Engine library")
    if engine is None:
        return ["README.md has no \"Engine library\" section"]
    rows = set(re.findall(r"^\| `(cut_[a-z_]+)\(", engine, re.M))
    problems += differences("the Engine library table", rows, functions)
    planner = section(markdown, "Command-line planner")
    block = re.search(r"^```\n(.*?)^```", planner or "", re.S | re.M)
    if block is None:
        problems.append("README.md's \"Command-line planner\" has no usage block")
    elif block.group(1) != help_text:
        problems.append("the usage block is not what kelmocut --help prints:\n%s\n--- --help prints:\n%s"
                        % (block.group(1), help_text))
    return problems


def planner_help(planner, emulator):
    argv = ([emulator] if emulator else []) + [planner, "--help"]
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120, check=False)
    if done.returncode != 0:
        raise SystemExit("%s --help ended with %d" % (planner, done.returncode))
    # A Windows console program's text, read through Wine, keeps its line ends.
    return done.stdout.decode("utf-8").replace("\r\n", "\n")


def selftest():
    """The checks find what a stale text gets wrong, and pass the right one."""
    functions = {"cut_calculate", "cut_best", "cut_lower_bound"}
    help_text = "Usage: kelmocut [--lang ru|kk|en] [--best] FILE.tsv\n  --bound  the bound\n  --help\n"
    right = ("  uint64_t cut_calculate(const uint8_t* docText, ...);\n  uint64_t cut_best(...);\n"
             "  uint64_t cut_lower_bound(...);\n--lang, --best, --bound and --help\n")
    stale = "cut.dll exports one C function:\n  uint64_t cut_calculate(...);\n--lang and --help\n"
    renamed = right.replace("cut_best(", "cut_fewest(") + "--csv\n"
    table = "| `cut_calculate(d, n, o, c)` | a |\n| `cut_best(d, n, o, c)` | b |\n| `cut_lower_bound(d, n)` | c |\n"
    usage = "```\n%s```\n" % help_text
    markdown = "# R\n\n## Engine library\n\n%s\n## Command-line planner\n\n%s\n## Next\n" % (table, usage)
    cases = [
        ("the right README.txt", release_problems(right, functions, help_text), 0),
        ("a README.txt of one function and two options", release_problems(stale, functions, help_text), 2),
        ("a README.txt naming what there is not", release_problems(renamed, functions, help_text), 3),
        ("the right README.md", main_problems(markdown, functions, help_text), 0),
        ("a table without cut_best", main_problems(markdown.replace("| `cut_best(d, n, o, c)` | b |\n", ""),
                                                   functions, help_text), 1),
        ("a usage block without --bound", main_problems(markdown.replace("  --bound  the bound\n", ""),
                                                        functions, help_text), 1),
        ("no usage block", main_problems(markdown.replace("```", "~~~"), functions, help_text), 1),
    ]
    bad = 0
    for name, problems, expected in cases:
        ok = len(problems) == expected
        bad += not ok
        print("%s %s: %d problems, %d expected%s" % ("PASS" if ok else "FAIL", name, len(problems), expected,
                                                       "" if ok else "\n  " + "\n  ".join(problems)))
    defs = def_exports("; a comment\nLIBRARY cut.dll\nEXPORTS\n    cut_calculate\n    cut_best @2\n")
    objdump = ("[Ordinal/Name Pointer] Table\n\t[   0] cut_best\n\t[   1] cut_calculate\n\nThe Function Table\n"
               "\t[   0] +base[   1] 0001 Export RVA\n")
    for name, got, want in (("cut.def's exports", defs, {"cut_calculate", "cut_best"}),
                            ("objdump's export table", dll_exports(objdump), {"cut_best", "cut_calculate"})):
        ok = got == want
        bad += not ok
        print("%s %s: %s" % ("PASS" if ok else "FAIL", name, sorted(got)))
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description="Checks the READMEs against the facts they copy.")
    parser.add_argument("kind", choices=("release", "main", "selftest"))
    parser.add_argument("readme", nargs="?", type=Path)
    parser.add_argument("--def", dest="definitions", type=Path)
    parser.add_argument("--exports", type=Path)
    parser.add_argument("--planner")
    parser.add_argument("--emulator")
    parser.add_argument("--help-text", type=Path)
    args = parser.parse_args()
    if args.kind == "selftest":
        return selftest()
    if args.readme is None or (args.definitions is None) == (args.exports is None) or \
            (args.planner is None) == (args.help_text is None):
        parser.error("a README, one of --def and --exports, one of --planner and --help-text")
    functions = (def_exports(args.definitions.read_text()) if args.definitions is not None
                 else dll_exports(args.exports.read_text()))
    if not functions:
        raise SystemExit("no exported functions found")
    help_text = (args.help_text.read_text(encoding="utf-8") if args.help_text is not None
                 else planner_help(args.planner, args.emulator))
    text = args.readme.read_bytes().decode("utf-8").replace("\r\n", "\n")
    problems = (release_problems if args.kind == "release" else main_problems)(text, functions, help_text)
    for problem in problems:
        print(problem)
    if not problems:
        print("%s tells the %d exported functions and the options of --help" % (args.readme.name, len(functions)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
