#!/usr/bin/env python3
"""Trivial alignments that give the quality table its scale.

  mutual-best   pairs (a, b) where b is a's best-scoring protein of B and a is
                b's best-scoring protein of A, by raw sequence score (the first
                best in file order wins a tie)
  random        a one-to-one pairing of shuffled proteins of A and of B, as many
                pairs as the smaller network has proteins, from a fixed seed

Both write the aligned pairs format of meridox: label of A, tab, label of B,
tab, score with six decimals.

usage: baselines.py mutual-best NETWORK_A NETWORK_B SCORES OUT
       baselines.py random NETWORK_A NETWORK_B SEED OUT
"""

import random
import sys


def network_proteins(path):
    """Protein names of a network file, in order of first appearance."""
    seen = {}
    with open(path) as f:
        for line in f:
            tokens = line.split()
            if len(tokens) >= 2:
                seen.setdefault(tokens[0], None)
                seen.setdefault(tokens[1], None)
    return list(seen)


def mutual_best(net_a, net_b, scores_path):
    in_a = set(network_proteins(net_a))
    in_b = set(network_proteins(net_b))
    best_a, best_b = {}, {}   # protein -> (score, partner), first maximum kept
    with open(scores_path) as f:
        tokens = f.read().split()
    for k in range(0, len(tokens) - 2, 3):
        x, y, s = tokens[k], tokens[k + 1], float(tokens[k + 2])
        if x in in_b and y in in_a:
            x, y = y, x
        if x not in in_a or y not in in_b:
            continue
        if x not in best_a or s > best_a[x][0]:
            best_a[x] = (s, y)
        if y not in best_b or s > best_b[y][0]:
            best_b[y] = (s, x)
    return [(a, b, s) for a, (s, b) in best_a.items() if best_b.get(b, (0, None))[1] == a]


def random_pairs(net_a, net_b, seed):
    rng = random.Random(seed)
    a = network_proteins(net_a)
    b = network_proteins(net_b)
    rng.shuffle(a)
    rng.shuffle(b)
    return [(x, y, 0.0) for x, y in zip(a, b)]


def write_pairs(path, pairs):
    with open(path, "w") as f:
        for a, b, s in pairs:
            f.write("%s\t%s\t%f\n" % (a, b, s))


def main(argv):
    if len(argv) != 5 or argv[0] not in ("mutual-best", "random"):
        sys.stderr.write(__doc__)
        return 2
    kind, net_a, net_b, extra, out = argv
    if kind == "mutual-best":
        pairs = mutual_best(net_a, net_b, extra)
    else:
        pairs = random_pairs(net_a, net_b, int(extra))
    write_pairs(out, pairs)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
