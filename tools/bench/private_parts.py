"""Splits the anonymous (private) memory of a Wine process by its mappings.

    python3 private_parts.py PID PROGRAM-FOLDER [NAMED-PARTS-MB]

Prints scripts/bench's figure lines, one per kind of mapping:
  - thread stacks: the mappings that hold a thread's stack pointer (read from
    /proc/PID/task/*/syscall), with the number of threads;
  - module pages: pages of a mapped .exe/.dll/.so that the process wrote or
    that Wine read into memory instead of mapping them (the program folder's
    own modules apart from Wine's and the Unix libraries);
  - Unix heap: [heap] and the anonymous mappings above 4 GB that no module
    owns (malloc arenas of X11, FreeType, ALSA…);
  - Windows heaps: the anonymous mappings below 4 GB (heaps, VirtualAlloc),
    less NAMED-PARTS-MB, the parts the process tallies itself, when given.
"""
import os
import sys

WINDOWS_SPACE_END = 1 << 32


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


def stack_pointers(pid):
    pointers = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/syscall", encoding="ascii") as syscall:
                fields = syscall.read().split()
        except OSError:
            continue
        if len(fields) >= 3 and fields[0] != "running":
            pointers.append(int(fields[-2], 16))
    return pointers


def kind_of(mapping, stacks, folder):
    start, end, path, _ = mapping
    if any(start <= sp < end for sp in stacks):
        return "thread stacks"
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
    kinds = {}
    for mapping in mappings(pid):
        if mapping[3]:
            kind = kind_of(mapping, stacks, folder)
            kinds[kind] = kinds.get(kind, 0) + mapping[3]
    for kind, kb in sorted(kinds.items(), key=lambda item: -item[1]):
        mb = kb / 1024
        if kind == "thread stacks":
            kind = f"thread stacks ({len(stacks)} threads)"
        elif kind.startswith("Windows heaps") and named:
            kind, mb = "Windows heaps apart from the parts above", mb - named
        print(f"private memory: {kind}, MB\t{mb:.1f}\tMB\t-\t-\t-\t-")


if __name__ == "__main__":
    main()
