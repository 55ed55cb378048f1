#!/usr/bin/env python3
"""Compares the finder's output folder with networkx_communities.py's.

usage: compare_communities.py FINDER_OUTDIR NETWORKX_OUTDIR
Prints "same" when every k has the same communities (as sets of names) in
both, else the first difference, and exits non-zero.
"""
import os
import sys


def finder_levels(folder):
    levels = {}
    for entry in os.listdir(folder):
        if entry.startswith("k="):
            with open(os.path.join(folder, entry, "communities")) as f:
                levels[entry] = sorted(" ".join(sorted(l.split()[1:])) for l in f
                                       if l.strip() and not l.startswith("#"))
    return levels


def reference_levels(folder):
    levels = {}
    for entry in os.listdir(folder):
        with open(os.path.join(folder, entry)) as f:
            lines = sorted(l.strip() for l in f if l.strip())
        if lines:
            levels[entry] = lines
    return levels


def main():
    ours, theirs = finder_levels(sys.argv[1]), reference_levels(sys.argv[2])
    if ours.keys() != theirs.keys():
        print("different k: %s against %s" % (sorted(ours), sorted(theirs)))
        sys.exit(1)
    for k in sorted(ours):
        if ours[k] != theirs[k]:
            print("%s differs: %d against %d communities" % (k, len(ours[k]), len(theirs[k])))
            sys.exit(1)
    print("same")


if __name__ == "__main__":
    main()
