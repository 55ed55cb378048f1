#!/usr/bin/env python3
"""Writes a synthetic protein interaction network for timing the community finder.

Background interactions follow power-law degrees (expected degree of protein i
proportional to (i + 1) ** -0.6, so a few hubs meet thousands of partners).
On top of them sit planted complexes of 3 to 40 proteins, many of them sharing
a few proteins with an earlier complex; every pair inside a complex interacts,
except for the fraction --missing of them, dropped at random to mimic an
incompletely observed complex. Output: "name name" lines on standard output.
"""
import argparse
import itertools
import random
import sys


def complex_sizes(rng, count):
    # Mostly small complexes, a tail up to 40, and a few of exactly 40.
    sizes = [3 + int(37 * rng.random() ** 3) for _ in range(count)]
    for i in range(max(1, count // 40)):
        sizes[rng.randrange(count)] = 40
    return sizes


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--proteins", type=int, required=True)
    ap.add_argument("--degree", type=float, default=15.0, help="average interactions a protein")
    ap.add_argument("--missing", type=float, default=0.0, help="fraction of complex pairs dropped")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    n = args.proteins
    names = ["P%06d" % i for i in range(n)]
    edges = set()

    def add(a, b):
        if a != b:
            edges.add((a, b) if a < b else (b, a))

    complexes = []
    for size in complex_sizes(rng, max(1, n // 25)):
        members = set()
        if complexes and rng.random() < 0.6:
            earlier = rng.choice(complexes)
            members.update(rng.sample(earlier, min(len(earlier), rng.randint(1, 3))))
        while len(members) < size:
            members.add(rng.randrange(n))
        members = sorted(members)
        complexes.append(members)
        for a, b in itertools.combinations(members, 2):
            if rng.random() >= args.missing:
                add(a, b)

    target = int(n * args.degree / 2)
    weights = [(i + 1) ** -0.6 for i in range(n)]
    cumulative = list(itertools.accumulate(weights))
    order = list(range(n))
    rng.shuffle(order)  # hubs at random names, not at the first ones
    while len(edges) < target:
        need = target - len(edges)
        a = rng.choices(order, cum_weights=cumulative, k=need)
        b = rng.choices(order, cum_weights=cumulative, k=need)
        for x, y in zip(a, b):
            add(x, y)

    lines = ["%s\t%s\n" % (names[a], names[b]) for a, b in edges]
    rng.shuffle(lines)
    sys.stdout.writelines(lines)


if __name__ == "__main__":
    main()
