#!/usr/bin/env python3
"""Checks that the built programs carry project()'s version: in KelmoCut.exe
the numbers and texts of the version block and the version of the embedded
manifest's own assembly, read from the executable's resource section; and the
line that the planner prints for --version.

  check_version.py VERSION [--resources KelmoCut.exe] [--planner PROGRAM [--emulator EMULATOR]]

EMULATOR runs a Windows planner (cmake/wine-run). Prints every problem found;
the exit code is 1 if there was any.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RT_VERSION = 16
RT_MANIFEST = 24
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"

problems = []


def problem(text):
    problems.append(text)


def four_numbers(version):
    """The version's numbers, padded with zeros to the four Windows wants."""
    numbers = [int(number) for number in version.split(".")]
    return numbers + [0] * (4 - len(numbers))


# --- The resource section of a PE file ---------------------------------------

def resource_section(image):
    """The resource section's bytes and the address it is loaded at."""
    if image[:2] != b"MZ":
        raise ValueError("not an MZ executable")
    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    coff = pe_offset + 4
    _, section_count, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", image, coff)
    optional = coff + 20
    (magic,) = struct.unpack_from("<H", image, optional)
    directories = {0x10B: 96, 0x20B: 112}.get(magic)
    if directories is None:
        raise ValueError(f"unknown optional header magic {magic:#x}")
    (directory_count,) = struct.unpack_from("<I", image, optional + directories - 4)
    if directory_count <= 2:
        raise ValueError("no resource directory entry")
    resources_rva, resources_size = struct.unpack_from("<II", image, optional + directories + 2 * 8)
    if resources_rva == 0:
        raise ValueError("no resources")
    sections = optional + optional_size
    for index in range(section_count):
        (_, virtual_size, virtual_address, raw_size,
         raw_offset) = struct.unpack_from("<8sIIII", image, sections + 40 * index)
        if virtual_address <= resources_rva < virtual_address + max(virtual_size, raw_size):
            start = raw_offset + (resources_rva - virtual_address)
            return image[start:start + resources_size], resources_rva
    raise ValueError("no section holds the resource directory")


def resources_of(image):
    """{(type id, name id): data} for the first language of every resource."""
    section, base = resource_section(image)

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", section, offset + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", section, offset + 16 + 8 * index)
            yield name, target

    found = {}
    for kind, kind_target in entries(0):
        if not kind_target & 0x80000000:
            continue
        for name, name_target in entries(kind_target & 0x7FFFFFFF):
            if not name_target & 0x80000000:
                continue
            for _, leaf in entries(name_target & 0x7FFFFFFF):
                if leaf & 0x80000000:
                    continue
                data_rva, size = struct.unpack_from("<II", section, leaf)
                start = data_rva - base
                found.setdefault((kind, name), section[start:start + size])
                break
    return found


# --- VS_VERSIONINFO -----------------------------------------------------------

def align4(offset):
    return (offset + 3) & ~3


def version_node(data, offset):
    """One node of the version block: (key, value bytes, text?, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    if length < 8 or end > len(data):
        raise ValueError(f"a version block node of {length} bytes at {offset}")
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
        if key_end >= end:
            raise ValueError(f"a version block key without its end at {offset}")
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align4(key_end + 2)
    # A text value's length counts UTF-16 units, a binary one's bytes.
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[value_start:value_start + value_bytes]
    children = []
    child = align4(value_start + value_bytes)
    while child < end:
        node = version_node(data, child)
        children.append(node)
        child = align4(node[4])
    return key, value, value_type == 1, children, end


def check_version_block(data, version):
    key, value, _, children, _ = version_node(data, 0)
    if key != "VS_VERSION_INFO":
        problem(f"KelmoCut.exe: the version resource is {key!r}, not VS_VERSION_INFO")
        return
    numbers = four_numbers(version)
    if len(value) < 52:
        problem("KelmoCut.exe: the version block has no VS_FIXEDFILEINFO")
    else:
        (signature, _, file_ms, file_ls, product_ms,
         product_ls) = struct.unpack_from("<IIIIII", value)
        if signature != FIXED_FILE_INFO_SIGNATURE:
            problem(f"KelmoCut.exe: VS_FIXEDFILEINFO signature {signature:#x}")
        for name, high, low in (("FILEVERSION", file_ms, file_ls),
                                ("PRODUCTVERSION", product_ms, product_ls)):
            found = [high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF]
            if found != numbers:
                problem(f"KelmoCut.exe: {name} is {found}, expected {numbers}")

    strings = {}
    for table_key, _, _, tables, _ in children:
        if table_key != "StringFileInfo":
            continue
        for _, _, _, entries, _ in tables:
            for name, text, is_text, _, _ in entries:
                if is_text:
                    strings[name] = text.decode("utf-16-le").rstrip("\0")
    for name in ("FileVersion", "ProductVersion"):
        if strings.get(name) != version:
            problem(f"KelmoCut.exe: {name} is {strings.get(name)!r}, expected {version!r}")


def check_manifest(data, version):
    wanted = ".".join(str(number) for number in four_numbers(version))
    try:
        assembly = ET.fromstring(data)
    except ET.ParseError as error:
        problem(f"KelmoCut.exe: the embedded manifest is not well-formed XML: {error}")
        return
    own = assembly.find(ASM_V1 + "assemblyIdentity")
    found = None if own is None else own.get("version")
    if found != wanted:
        problem(f"KelmoCut.exe: the manifest's assemblyIdentity version is {found!r}, expected {wanted!r}")


def check_resources(path, version):
    with open(path, "rb") as f:
        found = resources_of(f.read())
    block = found.get((RT_VERSION, 1))
    if block is None:
        problem("KelmoCut.exe: no version resource 1")
    else:
        check_version_block(block, version)
    manifest = found.get((RT_MANIFEST, 1))
    if manifest is None:
        problem("KelmoCut.exe: no manifest resource 1")
    else:
        check_manifest(manifest, version)


# --- The planner --------------------------------------------------------------

def check_planner(program, emulator, version):
    wanted = f"kelmocut {version}\n".encode()
    # Output goes through a file: a pipe would stay open behind Wine's helpers.
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "version.out")
        with open(path, "wb") as output:
            result = subprocess.run(emulator + [program, "--version"], stdin=subprocess.DEVNULL,
                                    stdout=output, stderr=subprocess.DEVNULL, timeout=50)
        with open(path, "rb") as output:
            printed = output.read()
    if result.returncode != 0:
        problem(f"{os.path.basename(program)} --version: exit status {result.returncode}")
    if printed != wanted:
        problem(f"{os.path.basename(program)} --version printed {printed!r}, expected {wanted!r}")


def main():
    parser = argparse.ArgumentParser(description="Checks the built programs' version.")
    parser.add_argument("version")
    parser.add_argument("--resources", metavar="KelmoCut.exe")
    parser.add_argument("--planner", metavar="PROGRAM")
    parser.add_argument("--emulator", default="")
    arguments = parser.parse_args()
    if not arguments.resources and not arguments.planner:
        parser.error("nothing to check")

    checks = []
    if arguments.resources:
        checks.append((check_resources, (arguments.resources, arguments.version)))
    if arguments.planner:
        emulator = [arguments.emulator] if arguments.emulator else []
        checks.append((check_planner, (arguments.planner, emulator, arguments.version)))
    for check, parameters in checks:
        try:
            check(*parameters)
        except (OSError, ValueError, UnicodeDecodeError, struct.error, subprocess.TimeoutExpired) as error:
            problem(f"{check.__name__}: {error}")
    for text in problems:
        print(text)
    if problems:
        print(f"{len(problems)} problem(s) with version {arguments.version}")
        return 1
    print(f"version {arguments.version} everywhere")
    return 0


if __name__ == "__main__":
    sys.exit(main())
