"""Splits the anonymous (private) memory of a Wine process by its mappings.

    python3 private_parts.py PID PROGRAM-FOLDER [NAMED-PARTS-MB]

Prints scripts/bench's figure lines, one per kind of mapping:
  - thread stacks: the pages in use from 3 MB below each thread's stack
    pointer (read from /proc/PID/task/*/syscall) to 64 KB above it, where
    Wine keeps a thread's stack and its kernel stack; with the number of
    threads;
  - module pages: pages of a mapped .exe/.dll/.so that the process wrote
    (the program folder's own modules apart from Wine's and the Unix
    libraries), and the program folder's modules that Wine read into
    anonymous memory instead of mapping them (sections not page-aligned in
    the file), found at their preferred base;
  - Unix heap: [heap] and the anonymous mappings above 4 GB that no module
    owns (malloc arenas of X11, FreeType, ALSA…);
  - Windows heaps: the anonymous mappings below 4 GB (heaps, VirtualAlloc),
    less NAMED-PARTS-MB, the parts the process tallies itself, when given.
"""
import os
import struct
import sys
import time

WINDOWS_SPACE_END = 1 << 32
PAGE = 4096
STACK_BELOW = 3 << 20
STACK_ABOVE = 64 << 10


def mappings(pid):
    """(start, end, path, anonymous KB) of each mapping in /proc/PID/smaps."""
    result, current = [], None
    with open(f"/proc/{pid}/smaps", encoding="utf-8", errors="replace") as smaps:
        for line in smaps:
            head = line.split(None, 5)
            if "-" in head[0] and not head[0].endswith(":"):
                start, end = (int(x, 16) for x in head[0].split("-"))
                current = [start, end, head[5].strip() if len(head) > 5 else "", 0]
                result.append(current)
            elif head[0] == "Anonymous:":
                current[3] = int(head[1])
    return result


def stack_pointer(pid, task):
    """The thread's stack pointer, read while it waits in a system call."""
    for _ in range(50):
        try:
            with open(f"/proc/{pid}/task/{task}/syscall", encoding="ascii") as syscall:
                fields = syscall.read().split()
        except OSError:
            return None
        if len(fields) >= 3 and fields[0] != "running":
            return int(fields[-2], 16)
        time.sleep(0.01)
    return None


def stack_pointers(pid):
    pointers = (stack_pointer(pid, task) for task in os.listdir(f"/proc/{pid}/task"))
    return [sp for sp in pointers if sp is not None]


def stack_ranges(stacks):
    return [(sp - STACK_BELOW, sp + STACK_ABOVE) for sp in stacks]


def pages_in_use(pid, start, end):
    """KB of the pages in [start, end) that are in memory, from /proc/PID/pagemap."""
    with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        pagemap.seek(start // PAGE * 8)
        entries = pagemap.read((end - start) // PAGE * 8)
    present = sum(1 for i in range(0, len(entries), 8) if entries[i + 7] & 0x80)
    return present * PAGE // 1024


def split_stacks(pid, mapping, ranges):
    """KB of the mapping's anonymous memory that lies in thread stacks."""
    start, end, _, _ = mapping
    kb = 0
    for low, high in ranges:
        low, high = max(low, start), min(high, end)
        if low < high:
            kb += pages_in_use(pid, low // PAGE * PAGE, (high + PAGE - 1) // PAGE * PAGE)
    return min(kb, mapping[3])


def module_ranges(folder):
    """(base, end) of each .exe/.dll of the folder, from its PE header."""
    ranges = []
    for name in os.listdir(folder):
        if not name.lower().endswith((".exe", ".dll")):
            continue
        with open(os.path.join(folder, name), "rb") as module:
            head = module.read(4096)
        if len(head) < 64 or head[:2] != b"MZ":
            continue
        optional = struct.unpack_from("<I", head, 0x3C)[0] + 24
        if optional + 60 > len(head) or struct.unpack_from("<H", head, optional)[0] != 0x20B:
            continue
        base = struct.unpack_from("<Q", head, optional + 24)[0]
        size = struct.unpack_from("<I", head, optional + 56)[0]
        ranges.append((base, base + size))
    return ranges


def kind_of(mapping, folder, modules):
    start, end, path, _ = mapping
    if not path and any(base <= start and end <= top for base, top in modules):
        return "the program folder's modules read into memory"
    if path.startswith(folder):
        return "the program folder's module pages"
    if path.endswith((".dll", ".drv", ".exe")) or "/wine" in path:
        return "Wine's module pages"
    if ".so" in path:
        return "Unix library pages"
    if path == "[heap]" or (not path and start >= WINDOWS_SPACE_END):
        return "Unix heap"
    if not path:
        return "Windows heaps and VirtualAlloc"
    return "other mappings"


def main():
    pid, folder = sys.argv[1], os.path.realpath(sys.argv[2])
    named = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
    stacks = stack_pointers(pid)
    ranges = stack_ranges(stacks)
    modules = module_ranges(folder)
    kinds = {"thread stacks": 0}
    for mapping in mappings(pid):
        if mapping[3]:
            in_stacks = split_stacks(pid, mapping, ranges)
            kinds["thread stacks"] += in_stacks
            kind = kind_of(mapping, folder, modules)
            kinds[kind] = kinds.get(kind, 0) + mapping[3] - in_stacks
    for kind, kb in sorted(kinds.items(), key=lambda item: -item[1]):
        mb = kb / 1024
        if kind == "thread stacks":
            kind = f"thread stacks ({len(stacks)} threads)"
        elif kind.startswith("Windows heaps") and named:
            kind, mb = "Windows heaps apart from the parts above", mb - named
        print(f"private memory: {kind}, MB\t{mb:.1f}\tMB\t-\t-\t-\t-")


if __name__ == "__main__":
    main()
