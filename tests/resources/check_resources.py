#!/usr/bin/env python3
"""Checks the executable's resources: the icon's seven images in resources/ and
that script/make-icon still draws exactly the committed file, and in the
resource script and manifest that CMake made from their .in files, the
manifest's settings, the version block and that the script names this icon and
this manifest.

  check_resources.py PROJECT_SOURCE_DIR RESOURCE_SCRIPT MANIFEST VERSION

VERSION is project()'s version, which the script and the manifest must carry.
Prints every problem found; the exit code is 1 if there was any.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_FILE = os.path.join("resources", "kelmocut.ico")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

problems = []


def problem(text):
    problems.append(text)


def check_bmp_entry(size, data):
    if len(data) < 40:
        problem(f"icon {size}: entry too short for a BITMAPINFOHEADER")
        return
    (header_size, width, height, planes, bits, compression,
     _, _, _, colours, _) = struct.unpack_from("<IiiHHIIiiII", data)
    if header_size != 40:
        problem(f"icon {size}: header size {header_size}, expected 40")
    if width != size or height != 2 * size:
        problem(f"icon {size}: bitmap {width} x {height}, expected {size} x {2 * size}")
    if planes != 1 or bits != 32 or compression != 0 or colours != 0:
        problem(f"icon {size}: planes {planes}, {bits} bits, compression {compression}, "
                f"{colours} palette colours; expected 1, 32, 0 (BI_RGB), 0")
        return
    mask_stride = ((size + 31) // 32) * 4
    expected = 40 + size * size * 4 + mask_stride * size
    if len(data) != expected:
        problem(f"icon {size}: {len(data)} bytes, expected {expected} (BGRA rows and AND mask)")
        return
    alphas = data[40 + 3:40 + size * size * 4:4]
    if not any(alphas):
        problem(f"icon {size}: the alpha channel is empty")
    if alphas.count(255) == len(alphas):
        problem(f"icon {size}: fully opaque, no shaped edge")
    # The AND mask must agree with the alpha channel: set exactly where a
    # pixel is fully transparent (rows bottom-up in both).
    mask = data[40 + size * size * 4:]
    for y in range(size):
        for x in range(size):
            bit = (mask[y * mask_stride + x // 8] >> (7 - x % 8)) & 1
            if bit != (alphas[y * size + x] == 0):
                problem(f"icon {size}: AND mask disagrees with alpha at column {x}, row {y} from the bottom")
                return


def check_png_entry(size, data):
    if not data.startswith(PNG_SIGNATURE):
        problem(f"icon {size}: not a PNG (signature missing)")
        return
    pos = len(PNG_SIGNATURE)
    chunks = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack_from(">I", data, pos + 8 + length)
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            problem(f"icon {size}: PNG chunk {kind!r} has a wrong CRC")
        chunks.append((kind, body))
        pos += 12 + length
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        problem(f"icon {size}: PNG does not run from IHDR to IEND")
        return
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (width, height, depth, colour_type, interlace) != (size, size, 8, 6, 0):
        problem(f"icon {size}: PNG {width} x {height}, depth {depth}, colour type {colour_type}, "
                f"interlace {interlace}; expected {size} x {size}, 8-bit RGBA, not interlaced")
        return
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    if len(raw) != size * (1 + size * 4):
        problem(f"icon {size}: PNG image data has {len(raw)} bytes, expected {size * (1 + size * 4)}")


def check_icon(root):
    path = os.path.join(root, ICON_FILE)
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data)
    if (reserved, kind) != (0, 1):
        problem(f"kelmocut.ico: header {reserved}, {kind}; expected 0, 1 (icon)")
        return
    sizes = []
    for index in range(count):
        (width, height, colours, _, planes, bits,
         length, offset) = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        size = width or 256
        sizes.append(size)
        if height != width:
            problem(f"icon entry {index}: {width} x {height} is not square")
        if colours != 0 or planes != 1 or bits != 32:
            problem(f"icon {size}: directory says {colours} colours, {planes} planes, {bits} bits; "
                    "expected 0, 1, 32")
        if offset + length > len(data):
            problem(f"icon {size}: image runs past the end of the file")
            continue
        image = data[offset:offset + length]
        if size == 256:
            check_png_entry(size, image)
        else:
            check_bmp_entry(size, image)
    if sorted(sizes) != list(ICON_SIZES):
        problem(f"kelmocut.ico holds sizes {sizes}, expected {list(ICON_SIZES)}")


def check_icon_is_reproducible(root):
    committed = os.path.join(root, ICON_FILE)
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "kelmocut.ico")
        result = subprocess.run([sys.executable, os.path.join(root, "script", "make-icon"),
                                 "--output", fresh],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if result.returncode != 0:
            problem(f"script/make-icon failed ({result.returncode}): {result.stderr.strip()}")
            return
        with open(fresh, "rb") as f, open(committed, "rb") as g:
            if f.read() != g.read():
                problem("script/make-icon no longer writes the committed resources/kelmocut.ico "
                        f"(zlib {zlib.ZLIB_RUNTIME_VERSION}); run it and commit the result")


ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
SMI_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def four_numbers(version):
    """The version's numbers, padded with zeros to the four Windows wants."""
    numbers = [int(number) for number in version.split(".")]
    return numbers + [0] * (4 - len(numbers))


def check_manifest(path, version):
    assembly_version = ".".join(str(number) for number in four_numbers(version))
    try:
        assembly = ET.parse(path).getroot()
    except ET.ParseError as error:
        problem(f"kelmocut.manifest is not well-formed XML: {error}")
        return
    if assembly.tag != ASM_V1 + "assembly" or assembly.get("manifestVersion") != "1.0":
        problem("kelmocut.manifest: the root is not an asm.v1 assembly of manifestVersion 1.0")

    own = assembly.find(ASM_V1 + "assemblyIdentity")
    if own is None or own.get("type") != "win32" or own.get("version") != assembly_version \
            or own.get("processorArchitecture") != "amd64" or not own.get("name"):
        problem(f"kelmocut.manifest: own assemblyIdentity must be win32, {assembly_version}, amd64, "
                "with a name")

    controls = [identity for identity in assembly.iterfind(
        f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
        if identity.get("name") == "Microsoft.Windows.Common-Controls"]
    wanted = {"type": "win32", "version": "6.0.0.0", "processorArchitecture": "*",
              "publicKeyToken": "6595b64144ccf1df", "language": "*"}
    if not controls or any(controls[0].get(k) != v for k, v in wanted.items()):
        problem("kelmocut.manifest: no dependency on Common Controls 6.0.0.0 "
                "(win32, *, 6595b64144ccf1df, *)")

    levels = list(assembly.iter(ASM_V3 + "requestedExecutionLevel"))
    if len(levels) != 1 or levels[0].get("level") != "asInvoker" or levels[0].get("uiAccess") != "false":
        problem('kelmocut.manifest: requestedExecutionLevel must be "asInvoker" with uiAccess "false"')

    systems = [os_.get("Id") for os_ in assembly.iterfind(
        f"{COMPAT}compatibility/{COMPAT}application/{COMPAT}supportedOS")]
    if WINDOWS_10 not in systems:
        problem("kelmocut.manifest: Windows 10 is not among the supported systems")

    aware = list(assembly.iterfind(
        f"{ASM_V3}application/{ASM_V3}windowsSettings/{SMI_2005}dpiAware"))
    if len(aware) != 1 or (aware[0].text or "").strip().lower() != "true":
        problem('kelmocut.manifest: windowsSettings needs dpiAware "true" (SMI 2005 namespace)')


def same_file(named, path):
    return os.path.exists(named) and os.path.exists(path) and os.path.samefile(named, path)


def check_resource_script(path, root, manifest, version):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        problem("kelmocut.rc is not UTF-8")
        return
    if not raw.isascii() and "#pragma code_page(65001)" not in text:
        problem("kelmocut.rc has non-ASCII text but no #pragma code_page(65001)")

    def need(pattern, what):
        if not re.search(pattern, text, re.MULTILINE):
            problem(f"kelmocut.rc: {what}")

    icon = re.search(r'^\s*1\s+ICON\s+"([^"]*)"', text, re.MULTILINE)
    if not icon or not same_file(icon.group(1), os.path.join(root, ICON_FILE)):
        problem(f"kelmocut.rc: no \"1 ICON\" of {os.path.join(root, ICON_FILE)}")
    named = re.search(r'^\s*(?:1|CREATEPROCESS_MANIFEST_RESOURCE_ID)\s+(?:24|RT_MANIFEST)\s+"([^"]*)"',
                      text, re.MULTILINE)
    if not named:
        problem("kelmocut.rc: no manifest resource 1 of type RT_MANIFEST")
    elif not same_file(named.group(1), manifest):
        problem(f"kelmocut.rc: the manifest resource is {named.group(1)}, not {manifest}")
    numbers = four_numbers(version)
    shown = ",".join(str(number) for number in numbers)
    pattern = r"\s*,\s*".join(str(number) for number in numbers)
    need(rf"^\s*FILEVERSION\s+{pattern}\s*$", f"FILEVERSION is not {shown}")
    need(rf"^\s*PRODUCTVERSION\s+{pattern}\s*$", f"PRODUCTVERSION is not {shown}")
    need(r'BLOCK\s+"StringFileInfo"\s*BEGIN\s*BLOCK\s+"040904B0"', 'no StringFileInfo block "040904B0"')
    need(r'VALUE\s+"Translation"\s*,\s*0x0?409\s*,\s*1200\b', "no Translation 0x409, 1200")
    strings = dict(re.findall(r'VALUE\s+"(\w+)"\s*,\s*"([^"]*)"', text))
    wanted = {
        "FileDescription": "Cutting planner",
        "CompanyName": "Kelmo-1",
        "OriginalFilename": "KelmoCut.exe",
        "ProductName": "KelmoCut",
        "InternalName": "KelmoCut",
        "FileVersion": version,
        "ProductVersion": version,
    }
    for name, value in wanted.items():
        if strings.get(name) != value:
            problem(f'kelmocut.rc: {name} is {strings.get(name)!r}, expected "{value}"')
    if not strings.get("LegalCopyright"):
        problem("kelmocut.rc: no LegalCopyright")


def main():
    if len(sys.argv) != 5:
        print("usage: check_resources.py PROJECT_SOURCE_DIR RESOURCE_SCRIPT MANIFEST VERSION",
              file=sys.stderr)
        return 2
    root, script, manifest, version = sys.argv[1:]
    checks = (
        (check_icon, (root,)),
        (check_icon_is_reproducible, (root,)),
        (check_manifest, (manifest, version)),
        (check_resource_script, (script, root, manifest, version)),
    )
    for check, arguments in checks:
        try:
            check(*arguments)
        except (OSError, ValueError, struct.error, zlib.error) as error:
            problem(f"{check.__name__}: {error}")
    for text in problems:
        print(text)
    if problems:
        print(f"{len(problems)} problem(s) in the resources")
        return 1
    print("resources complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
