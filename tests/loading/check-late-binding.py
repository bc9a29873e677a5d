#!/usr/bin/env python3
"""check-late-binding.py [--expect A.dll,B.dll] PROGRAM...

Reads each Windows program's late-bound (delay-load) tables natively, without running it, and
fails unless every routine it binds late would really be reached:
- each slot the program calls a late-bound routine through starts at its own stub: code that loads
  that slot's own address and jumps to the library's common part, which hands the library's own
  record to the loader helper (a slot that starts anywhere else is called as it stands, and a slot
  of 0 is a call to address 0);
- every routine is bound by name, and the library of the target's architecture that Wine installs
  exports that name (a routine bound to the wrong library, or under a name its library does not
  export, fails at its first call);
- every library named with --expect is among those the program binds late.

The linker does not fill in the image's delay-import directory, so the records are found by their
shape: a 32-byte record whose attributes say "addresses are relative", whose library name is a
file name ending in .dll, and whose module handle, slots and names lie in the image.
"""
import re
import struct
import sys

WINE_LIBRARIES = {
    0x014C: "/usr/lib/i386-linux-gnu/wine/i386-windows",
    0x8664: "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
}
SCN_EXECUTE = 0x20000000
SCN_WRITE = 0x80000000
LIBRARY_NAME = re.compile(rb"[A-Za-z0-9_.-]{1,64}\.dll\0", re.IGNORECASE)


class Image:
    """A PE file's headers and sections, with reads by relative virtual address."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path} is not a Windows program")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} has no PE header")
        self.machine, section_count = struct.unpack_from("<HH", self.data, pe + 4)
        optional_size = struct.unpack_from("<H", self.data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        self.wide = magic == 0x20B
        self.pointer = 8 if self.wide else 4
        self.base = struct.unpack_from("<Q" if self.wide else "<I", self.data, optional + (24 if self.wide else 28))[0]
        directories = optional + (112 if self.wide else 96)
        self.export_rva, self.export_size = struct.unpack_from("<II", self.data, directories)
        self.sections = []
        table = optional + optional_size
        for i in range(section_count):
            entry = table + 40 * i
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", self.data, entry + 8)
            flags = struct.unpack_from("<I", self.data, entry + 36)[0]
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset, raw_size, flags))

    def section_of(self, rva):
        for section in self.sections:
            if section[0] <= rva < section[0] + section[1]:
                return section
        return None

    def has_flag(self, rva, flag):
        section = self.section_of(rva)
        return section is not None and section[4] & flag != 0

    def read(self, rva, size):
        section = self.section_of(rva)
        if section is None:
            return None
        start, _, raw_offset, raw_size, _ = section
        offset = rva - start
        if offset + size > raw_size:
            return None
        return self.data[raw_offset + offset:raw_offset + offset + size]

    def read_pointer(self, rva):
        raw = self.read(rva, self.pointer)
        return None if raw is None else struct.unpack("<Q" if self.wide else "<I", raw)[0]

    def read_string(self, rva, limit=512):
        raw = self.read(rva, 1)
        if raw is None:
            return None
        section = self.section_of(rva)
        end = section[2] + min(section[3], rva - section[0] + limit)
        start = section[2] + rva - section[0]
        text = self.data[start:end]
        cut = text.find(b"\0")
        return None if cut < 0 else text[:cut]

    def export_names(self):
        if not self.export_rva:
            return set()
        count, _, names = struct.unpack_from("<III", self.read(self.export_rva + 24, 12))
        found = set()
        for i in range(count):
            name = self.read_string(struct.unpack("<I", self.read(names + 4 * i, 4))[0])
            if name is not None:
                found.add(name.decode("ascii", "replace"))
        return found


def delay_records(image):
    """Yields (record rva, library name, handle rva, slots rva, names rva) for every record found."""
    for rva, size, raw_offset, raw_size, _ in image.sections:
        for offset in range(0, min(size, raw_size) - 31, 4):
            attributes, name, handle, slots, names = struct.unpack_from("<IIIII", image.data, raw_offset + offset)
            if attributes != 1 or not (name and handle and slots and names):
                continue
            if not (image.has_flag(handle, SCN_WRITE) and image.has_flag(slots, SCN_WRITE)):
                continue
            raw_name = image.read(name, 66)
            if raw_name is None or image.read(names, image.pointer) is None:
                continue
            match = LIBRARY_NAME.match(raw_name)
            if match:
                yield rva + offset, match.group(0)[:-1].decode("ascii"), handle, slots, names


def stub_target(image, stub_rva, slot_va):
    """Where the stub at stub_rva jumps, if it loads slot_va first; else None."""
    code = image.read(stub_rva, 12)
    if code is None:
        return None
    if image.wide:  # lea slot(%rip), %rax; jmp rel32
        if code[:3] != b"\x48\x8d\x05" or code[7] != 0xE9:
            return None
        if image.base + stub_rva + 7 + struct.unpack_from("<i", code, 3)[0] != slot_va:
            return None
        return stub_rva + 12 + struct.unpack_from("<i", code, 8)[0]
    if code[0] != 0xB8 or code[5] != 0xE9 or struct.unpack_from("<I", code, 1)[0] != slot_va:  # mov $slot, %eax; jmp
        return None
    return stub_rva + 10 + struct.unpack_from("<i", code, 6)[0]


def common_part_hands_over(image, part_rva, record_va):
    """Whether the library's common part passes record_va to the helper within its first bytes."""
    code = image.read(part_rva, 48)
    if code is None:
        return False
    for i in range(len(code) - 7):
        if image.wide and code[i:i + 3] == b"\x48\x8d\x0d":  # lea record(%rip), %rcx
            if image.base + part_rva + i + 7 + struct.unpack_from("<i", code, i + 3)[0] == record_va:
                return True
        if not image.wide and code[i] == 0x68 and struct.unpack_from("<I", code, i + 1)[0] == record_va:  # push $record
            return True
    return False


def check(path, expected):
    problems = []
    image = Image(path)
    folder = WINE_LIBRARIES.get(image.machine)
    if folder is None:
        return [f"{path} is a program of neither target"], []
    ordinal_flag = 1 << (8 * image.pointer - 1)
    bound = []
    for record_rva, library, _, slots, names in delay_records(image):
        bound.append(library.lower())
        try:
            exported = Image(f"{folder}/{library.lower()}").export_names()
        except OSError:
            problems.append(f"{library}: Wine has no such library in {folder}")
            exported = set()
        for index in range(4096):
            entry = image.read_pointer(names + index * image.pointer)
            if not entry:
                break
            slot_rva = slots + index * image.pointer
            if entry & ordinal_flag:
                problems.append(f"{library}: slot {index} is bound by ordinal {entry & 0xFFFF}, not by name")
                continue
            raw_name = image.read_string(entry + 2)
            routine = raw_name.decode("ascii", "replace") if raw_name is not None else f"<unreadable name {entry:#x}>"
            if exported and routine not in exported:
                problems.append(f"{library}: {routine} is bound to it, but {library} exports no routine of that name")
            start = image.read_pointer(slot_rva)
            start_rva = start - image.base if start and start >= image.base else None
            if start_rva is None or not image.has_flag(start_rva, SCN_EXECUTE):
                problems.append(f"{library}: the slot of {routine} starts at {start or 0:#x}, not at a stub of its own")
                continue
            target = stub_target(image, start_rva, image.base + slot_rva)
            if target is None:
                problems.append(f"{library}: the slot of {routine} starts at code that does not load that slot")
            elif not common_part_hands_over(image, target, image.base + record_rva):
                problems.append(f"{library}: the stub of {routine} does not reach the loader with {library}'s record")
    for library in expected:
        if library.lower() not in bound:
            problems.append(f"{library} is not bound late")
    return problems, bound


def main(arguments):
    expected = []
    if len(arguments) >= 2 and arguments[0] == "--expect":
        expected = [name for name in arguments[1].split(",") if name]
        arguments = arguments[2:]
    status = 0
    checked = 0
    for path in arguments:
        try:
            problems, bound = check(path, expected)
        except FileNotFoundError:
            print(f"not built, not checked: {path}")
            continue
        except (ValueError, struct.error) as error:
            problems, bound = [str(error)], []
        checked += 1
        for problem in problems:
            print(f"FAILED: {path}: {problem}")
        if problems:
            status = 1
        else:
            print(f"late-bound libraries of {path}: {' '.join(bound) or '(none)'}: every slot starts at its own stub")
    if checked == 0:
        print("FAILED: no program checked")
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
