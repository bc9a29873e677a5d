#!/usr/bin/python3
"""Builds the application archive of an edition: a ZIP whose bytes depend only on its inputs.

Entries are written in the order of the arguments, flat, deflated, with the MS-DOS archive
attribute and one fixed timestamp, so two builds of the same inputs give the same archive.

    make_archive.py OUTPUT (--file NAME=PATH | --data NAME=SIZE)...

--file takes an entry's bytes from a file; --data makes SIZE bytes of table-like binary data
(half counters, half pseudo-random words), which deflate only partly compresses.
"""
import argparse
import struct
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)
ARCHIVE_ATTRIBUTE = 0x20  # FILE_ATTRIBUTE_ARCHIVE in the low byte of the external attributes
MS_DOS = 0


class Ordered(argparse.Action):
    def __call__(self, parser, namespace, value, option):
        name, sep, source = value.partition("=")
        if not sep or not name or "/" in name or "\\" in name:
            parser.error(f"{option} expects a flat NAME=VALUE, got {value!r}")
        namespace.entries.append((self.dest, name, source))


def table_data(size, seed):
    state = (seed * 2654435761) & 0xFFFFFFFF or 1
    out = bytearray()
    index = 0
    while len(out) < size:
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        out += struct.pack("<II", index, state)
        index += 1
    return bytes(out[:size])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.set_defaults(entries=[])
    parser.add_argument("--file", action=Ordered, dest="file")
    parser.add_argument("--data", action=Ordered, dest="data")
    args = parser.parse_args()

    names = [name for _, name, _ in args.entries]
    if len(set(n.lower() for n in names)) != len(names):
        parser.error("entry names must be unique")

    with zipfile.ZipFile(args.output, "w") as archive:
        for seed, (kind, name, source) in enumerate(args.entries, start=1):
            if kind == "file":
                with open(source, "rb") as f:
                    content = f.read()
            else:
                content = table_data(int(source), seed)
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.create_system = MS_DOS
            info.external_attr = ARCHIVE_ATTRIBUTE
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, content, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
