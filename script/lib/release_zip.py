#!/usr/bin/env python3
"""Writes the release archive of a built Windows folder, the same bytes on
every run: a fixed order of entries, every entry dated SOURCE_DATE_EPOCH,
fixed permissions, no extra fields.

  release_zip.py --build BUILD --source SOURCE --version VERSION --epoch SECONDS OUT.zip

It holds KelmoCut.exe and kelmocut.exe from BUILD; cut.dll, its import
library and src/cut/cut.h when BUILD holds a cut.dll; the three example
documents from SOURCE/examples; and README.txt, made from
SOURCE/resources/release/README.txt.in with CR LF line ends. Prints the
names it wrote, one a line.
"""

import argparse
import os
import sys
import time
import zipfile
from pathlib import Path

FOLDERS_NOT_SEARCHED = {"CMakeFiles", "gui", "wine", "bench-gui", "release-check", "Testing"}
IMPORT_LIBRARY_NAMES = ("libcut.dll.a", "cut.dll.a", "libcut.lib", "cut.lib")
EXAMPLES = ("example-ru.tsv", "example-kk.tsv", "example-en.tsv")


def find_library(build):
    """cut.dll and its import library, if the build made a cut.dll: the
    shallowest cut.dll in the build folder, and the import library beside it
    or, failing that, anywhere in the build folder."""
    places = []
    for folder, subfolders, files in os.walk(build):
        subfolders[:] = [name for name in subfolders if name not in FOLDERS_NOT_SEARCHED]
        if "cut.dll" in files:
            places.append(Path(folder))
    if not places:
        return None, None
    folder = min(places, key=lambda path: (len(path.parts), str(path)))
    for name in IMPORT_LIBRARY_NAMES:
        if (folder / name).is_file():
            return folder / "cut.dll", folder / name
    for name in IMPORT_LIBRARY_NAMES:
        for candidate in sorted(build.rglob(name)):
            return folder / "cut.dll", candidate
    raise SystemExit("%s has no import library (looked for %s)"
                     % (folder / "cut.dll", ", ".join(IMPORT_LIBRARY_NAMES)))


def readme_text(template, version, import_library):
    """The template with @VERSION@ and @IMPORT_LIBRARY@ (the import library's
    name, in a column of 17) filled in; the lines between @LIBRARY@ and @END@
    only when the archive holds the library. CR LF line ends."""
    lines = []
    keep = True
    for line in template.read_text(encoding="utf-8").splitlines():
        if line == "@LIBRARY@":
            keep = import_library is not None
            continue
        if line == "@END@":
            keep = True
            continue
        if keep:
            line = line.replace("@VERSION@", version)
            if import_library is not None:
                line = line.replace("@IMPORT_LIBRARY@", import_library.ljust(17))
            lines.append(line)
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def entry(name, epoch):
    # The zip format keeps local time with two-second steps from 1980 on;
    # the date is the commit's, read as UTC so that no time zone enters.
    stamp = time.gmtime(max(epoch, 315532800))
    info = zipfile.ZipInfo(name, date_time=stamp[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3                   # Unix, so that the mode below is read
    info.external_attr = (0o100644) << 16    # a plain file, rw-r--r--
    return info


def main():
    parser = argparse.ArgumentParser(description="Writes the release archive.")
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", required=True, type=int)
    parser.add_argument("out", type=Path)
    args = parser.parse_args()

    files = [("KelmoCut.exe", args.build / "KelmoCut.exe"), ("kelmocut.exe", args.build / "kelmocut.exe")]
    dll, import_library = find_library(args.build)
    if dll is not None:
        files += [("cut.dll", dll), (import_library.name, import_library),
                  ("cut.h", args.source / "src" / "cut" / "cut.h")]
    files += [(name, args.source / "examples" / name) for name in EXAMPLES]
    contents = [(name, path.read_bytes()) for name, path in files]
    readme = readme_text(args.source / "resources" / "release" / "README.txt.in", args.version,
                         None if import_library is None else import_library.name)
    contents.insert(0, ("README.txt", readme))

    # Everything under one folder named after the release, so that the
    # archive unpacks into a folder of its own.
    top = args.out.name[:-len(".zip")] if args.out.name.endswith(".zip") else args.out.name
    args.out.parent.mkdir(parents=True, exist_ok=True)
    partial = args.out.with_name(args.out.name + ".part")
    with zipfile.ZipFile(partial, "w") as archive:
        for name, data in contents:
            archive.writestr(entry("%s/%s" % (top, name), args.epoch), data, compresslevel=9)
    os.replace(partial, args.out)
    for name, _ in contents:
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
