#!/usr/bin/env python3
"""Checks the release archive that script/release writes.

  check_release.py --source SOURCE --build BUILD --version VERSION --work WORK

Copies the source tree (what Git tracks, and new files it does not ignore)
twice, into two folders of different names and depths under WORK, runs
each copy's script/release side by side with SOURCE_DATE_EPOCH of the
commit checked out, and checks:

- the two archives, and their .sha256 files, are the same bytes, and the
  sum is the archive's;
- the archive's name carries VERSION, and its file list is the one a user
  gets: README.txt (CR LF line ends), KelmoCut.exe, kelmocut.exe, the three
  examples as in SOURCE/examples, and cut.dll, its import library and cut.h
  when the release build made a cut.dll;
- every .exe and .dll in it imports only DLLs of Windows itself
  (x86_64-w64-mingw32-objdump -p);
- no binary in it holds the name of either copy's folder;
- KelmoCut.exe's version block and manifest, and kelmocut.exe --version,
  carry VERSION (tests/resources/check_version.py, the planner under Wine);
- README.txt declares exactly the functions cut.dll exports and names
  exactly the options kelmocut.exe --help prints (readme_facts.py);
- KelmoCut.exe taken out of the archive starts under Wine and shows the
  example (the GUI case window.example_96, with BUILD's driver and facts).

Prints "PASS check" or "FAIL check: reason" for each and "N passed, N
failed" last; the exit code is 1 when a check failed. Logs stay in WORK.
"""

import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zipfile
from pathlib import Path

# DLLs every Windows has: the program must need nothing beside it.
SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll",
    "winmm.dll", "winspool.drv", "ws2_32.dll",
}
SYSTEM_DLL_PATTERNS = (re.compile(r"api-ms-win-[a-z0-9-]+\.dll"),)
IMPORT_LIBRARY_NAMES = ("libcut.dll.a", "cut.dll.a", "libcut.lib", "cut.lib")
EXAMPLES = ("example-ru.tsv", "example-kk.tsv", "example-en.tsv")
OBJDUMP = "x86_64-w64-mingw32-objdump"
RELEASE_SECONDS = 900
GUI_CASE = "window.example_96"
GUI_SECONDS = 400

# The two copies of the source tree: folders of different names and depths.
COPY_FOLDERS = ("first", "second-copy")

passed = 0
failed = 0


def copies_in(work):
    return [work / "first" / "KelmoCut", work / "second-copy" / "deeper" / "src"]


def check(name, ok, reason=""):
    global passed, failed
    if ok:
        passed += 1
        print("PASS %s" % name, flush=True)
    else:
        failed += 1
        print("FAIL %s: %s" % (name, reason), flush=True)
    return ok


def run_logged(argv, log, seconds, **options):
    """Runs a program with its output in the file `log`; its exit code, or
    None when it did not end in time. Output goes to a file, never a pipe:
    Wine's helper processes would keep a pipe open."""
    with open(log, "wb") as out:
        child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                 **options)
        try:
            return child.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
            return None


def tail(path, lines=15):
    try:
        return " | ".join(Path(path).read_text(errors="replace").strip().split("\n")[-lines:])
    except OSError:
        return ""


def copy_tree(source, target):
    """What Git tracks in `source` (as it is now), and new files it does not ignore."""
    listing = subprocess.run(["git", "-C", str(source), "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
    for name in sorted(set(listing.decode().split("\0")) - {""}):
        path = source / name
        if not path.is_file():      # deleted but not yet committed
            continue
        (target / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(path, target / name)


def release_twice(source, work):
    """Two copies built side by side; [(copy, archive path, printed lines)] or None."""
    epoch = subprocess.run(["git", "-C", str(source), "log", "-1", "--format=%ct"], check=True,
                           capture_output=True, text=True).stdout.strip()
    for old in COPY_FOLDERS:
        shutil.rmtree(work / old, ignore_errors=True)
    started = []
    for copy in copies_in(work):
        copy.mkdir(parents=True)
        copy_tree(source, copy)
        env = dict(os.environ, SOURCE_DATE_EPOCH=epoch)
        env.pop("RELEASE_BUILD", None)
        env.pop("RELEASE_DIST", None)
        log = copy.parent / "release.out"
        out = open(log, "wb")
        child = subprocess.Popen([str(copy / "script" / "release")], stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.STDOUT, cwd=copy, env=env)
        started.append((copy, child, out, log))
    began = time.monotonic()
    results = []
    for copy, child, out, log in started:
        try:
            code = child.wait(timeout=max(1, began + RELEASE_SECONDS - time.monotonic()))
        except subprocess.TimeoutExpired:
            child.kill()
            code = child.wait()
            code = "killed after %d s" % RELEASE_SECONDS
        out.close()
        if not check("script/release in %s" % copy.relative_to(work), code == 0,
                     "exit %s: %s" % (code, tail(log))):
            return None
        printed = log.read_text(errors="replace").strip().split("\n")
        results.append((copy, printed))
    print("-- two release builds took %.0f s" % (time.monotonic() - began), flush=True)
    return results


def check_printed(copy, printed, version):
    """The path and the sum script/release printed, and the .sha256 beside the archive."""
    archive = copy / "dist" / ("KelmoCut-%s-win64.zip" % version)
    if not check("%s: the archive is named after version %s" % (copy.name, version), archive.is_file(),
                 "no %s; dist holds %s" % (archive, sorted(p.name for p in (copy / "dist").glob("*")))):
        return None
    data = archive.read_bytes()
    digest = hashlib.sha256(data).hexdigest()
    check("%s: prints the archive's path and SHA-256" % copy.name,
          len(printed) >= 2 and printed[-2] == str(archive) and printed[-1] == "SHA-256 " + digest,
          "printed %r" % printed[-3:])
    sums = archive.with_name(archive.name + ".sha256")
    check("%s: the .sha256 beside it is in sha256sum's format" % copy.name,
          sums.is_file() and sums.read_text() == "%s  %s\n" % (digest, archive.name),
          sums.read_text() if sums.is_file() else "no %s" % sums.name)
    verified = run_logged(["sha256sum", "-c", sums.name], copy.parent / "sha256sum.out", 60, cwd=archive.parent)
    check("%s: sha256sum -c accepts it" % copy.name, verified == 0, tail(copy.parent / "sha256sum.out"))
    return archive


def imported_dlls(path, log):
    code = run_logged([OBJDUMP, "-p", str(path)], log, 60)
    if code != 0:
        return None
    return re.findall(r"DLL Name: (\S+)", log.read_text(errors="replace"))


def link_time_stamp(path):
    """TimeDateStamp of a PE file's COFF header."""
    data = path.read_bytes()
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    return struct.unpack_from("<I", data, pe_offset + 8)[0]


def is_system_dll(name):
    lower = name.lower()
    return lower in SYSTEM_DLLS or any(pattern.fullmatch(lower) for pattern in SYSTEM_DLL_PATTERNS)


def check_contents(archive, copy, source, version, work):
    """The file list, the texts, the imports and the folder names; the folder it was unpacked to."""
    top = archive.name[:-len(".zip")]
    library = list((copy / "build" / "release").rglob("cut.dll"))
    with zipfile.ZipFile(archive) as opened:
        names = opened.namelist()
        problems = opened.testzip()
        check("the archive's entries read back whole", problems is None, "bad entry %s" % problems)
        unpacked = work / "unpacked"
        shutil.rmtree(unpacked, ignore_errors=True)
        opened.extractall(unpacked)
        infos = opened.infolist()
    folder = unpacked / top
    wanted = ["README.txt", "KelmoCut.exe", "kelmocut.exe"]
    if library:
        import_library = [name for name in IMPORT_LIBRARY_NAMES if "%s/%s" % (top, name) in names]
        wanted += ["cut.dll"] + import_library[:1] + ["cut.h"]
        check("with cut.dll: its import library", len(import_library) == 1,
              "found %s of %s" % (import_library, IMPORT_LIBRARY_NAMES))
    wanted += list(EXAMPLES)
    check("the file list (%s)" % ("with the library" if library else "the two programs, no library"),
          names == ["%s/%s" % (top, name) for name in wanted],
          "holds %s, expected %s under %s/" % (names, wanted, top))
    check("every entry is a plain file, rw-r--r--, of one date",
          all(info.external_attr >> 16 == 0o100644 for info in infos)
          and len({info.date_time for info in infos}) == 1,
          "%s" % [(info.filename, oct(info.external_attr >> 16), info.date_time) for info in infos])

    readme = (folder / "README.txt").read_bytes() if (folder / "README.txt").is_file() else b""
    check("README.txt has CR LF line ends only",
          readme.endswith(b"\r\n") and readme.count(b"\n") == readme.count(b"\r\n")
          and readme.count(b"\r") == readme.count(b"\r\n"), "%d LF, %d CR LF" % (readme.count(b"\n"),
                                                                                  readme.count(b"\r\n")))
    text = readme.decode("utf-8", "replace")
    check("README.txt names the version and the files",
          version in text and all(name in text for name in wanted if name != "README.txt") and "@" not in text,
          text[:200])
    for name in EXAMPLES:
        check("%s is examples/%s" % (name, name),
              (folder / name).is_file() and (folder / name).read_bytes() == (source / "examples" / name).read_bytes())
    if library:
        check("cut.h is src/cut/cut.h", (folder / "cut.h").is_file()
              and (folder / "cut.h").read_bytes() == (source / "src" / "cut" / "cut.h").read_bytes())

    binaries = sorted(path for path in folder.iterdir() if path.suffix.lower() in (".exe", ".dll"))
    for path in binaries:
        dlls = imported_dlls(path, work / ("objdump-%s.txt" % path.name))
        if check("%s: objdump reads its imports" % path.name, dlls is not None and len(dlls) > 0,
                 tail(work / ("objdump-%s.txt" % path.name))):
            others = [name for name in dlls if not is_system_dll(name)]
            check("%s imports only system DLLs (%s)" % (path.name, ", ".join(dlls)), not others,
                  "also imports %s" % others)

    for path in binaries:
        try:
            stamp = link_time_stamp(path)
        except (ValueError, struct.error) as error:
            stamp = error
        check("%s is linked without a time stamp" % path.name, stamp == 0, "TimeDateStamp %s" % stamp)
        # A DLL's export table carries a time stamp of its own.
        stamps = re.findall(r"Time/Date stamp\s+(\S+)", (work / ("objdump-%s.txt" % path.name)).read_text())
        check("%s: every export table is without a time stamp" % path.name,
              all(value in ("0", "00000000") for value in stamps), "stamps %s" % stamps)

    folders = [str(copy) for copy in copies_in(work)] + [str(work)]
    for path in binaries + ([folder / import_library[0]] if library and import_library else []):
        data = path.read_bytes()
        found = [name for name in folders
                 if name.encode() in data or name.encode("utf-16-le") in data]
        check("%s holds no build folder's name" % path.name, not found, "holds %s" % found)
    return folder


def main():
    parser = argparse.ArgumentParser(description="Checks the release archive.")
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--work", required=True, type=Path)
    args = parser.parse_args()
    source, build, work = args.source.resolve(), args.build.resolve(), args.work.resolve()
    work.mkdir(parents=True, exist_ok=True)

    results = release_twice(source, work)
    if results is None:
        print("%d passed, %d failed" % (passed, failed))
        return 1
    archives = [check_printed(copy, printed, args.version) for copy, printed in results]
    if None in archives:
        print("%d passed, %d failed" % (passed, failed))
        return 1
    first, second = (archive.read_bytes() for archive in archives)
    check("the two archives are the same bytes (%d bytes, SHA-256 %s)"
          % (len(first), hashlib.sha256(first).hexdigest()), first == second,
          "%d and %d bytes, SHA-256 %s and %s; the builds are in %s and %s"
          % (len(first), len(second), hashlib.sha256(first).hexdigest(), hashlib.sha256(second).hexdigest(),
             *(copy / "build" / "release" for copy, _ in results)))

    folder = check_contents(archives[0], results[0][0], source, args.version, work)

    version_log = work / "check_version.out"
    code = run_logged([sys.executable, str(source / "tests" / "resources" / "check_version.py"), args.version,
                       "--resources", str(folder / "KelmoCut.exe"), "--planner", str(folder / "kelmocut.exe"),
                       "--emulator", str(source / "cmake" / "wine-run")], version_log, 180)
    check("KelmoCut.exe's version block and kelmocut.exe --version carry %s" % args.version, code == 0,
          tail(version_log))

    if (folder / "cut.dll").is_file():
        readme_log = work / "readme_facts.out"
        code = run_logged([sys.executable, str(source / "tests" / "release" / "readme_facts.py"), "release",
                           str(folder / "README.txt"), "--exports", str(work / "objdump-cut.dll.txt"),
                           "--planner", str(folder / "kelmocut.exe"), "--emulator", str(source / "cmake" / "wine-run")],
                          readme_log, 180)
        check("README.txt declares cut.dll's exported functions and names the options of kelmocut.exe --help",
              code == 0, tail(readme_log))

    gui_log = work / "gui.out"
    code = run_logged([sys.executable, str(source / "tests" / "gui" / "run_gui.py"), "--build", str(build),
                       "--exe", str(folder / "KelmoCut.exe"), "--work", str(work / "gui"),
                       "--deadline", str(GUI_SECONDS), GUI_CASE], gui_log, GUI_SECONDS + 60)
    check("KelmoCut.exe out of the archive starts under Wine and shows the example (%s)" % GUI_CASE, code == 0,
          "exit %s: %s" % (code, tail(gui_log, 25)))
    steps = work / "gui" / "runs" / GUI_CASE / "steps.log"
    started = steps.read_text(errors="replace") if steps.is_file() else ""
    check("the case started the unpacked KelmoCut.exe", (" start wine %s" % (folder / "KelmoCut.exe")) in started,
          "%s names no start of it" % steps)

    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
