#!/usr/bin/env python3
"""Writes proteome-size inputs of the function mode into a directory.

usage: generate.py OUT_DIR OBO SIZE_A SIZE_B [SEED]

Two random networks (about five interactions per protein), sequence scores
(self-scores for every protein, three cross hits per protein of A and a few
within each network) and GO annotations: one to five terms per protein, drawn
from the non-obsolete terms of the ontology file OBO. The annotations serve as
both the association file and the annotation file.
"""
import os
import random
import sys


def ontology_terms(path):
    terms, current, obsolete = [], None, False
    with open(path) as f:
        for line in f:
            if line.startswith("[Term]"):
                if current and not obsolete:
                    terms.append(current)
                current, obsolete = None, False
            elif line.startswith("id: GO:") and current is None:
                current = line.split()[1]
            elif line.startswith("is_obsolete:"):
                obsolete = True
    if current and not obsolete:
        terms.append(current)
    return terms


def main():
    out, obo, size_a, size_b = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 1)
    terms = ontology_terms(obo)
    names_a = ["GA%05d" % i for i in range(size_a)]
    names_b = ["GB%05d" % j for j in range(size_b)]
    os.makedirs(out, exist_ok=True)
    for path, names in (("net_a.txt", names_a), ("net_b.txt", names_b)):
        with open(os.path.join(out, path), "w") as f:
            for k, name in enumerate(names):
                for _ in range(5):
                    f.write("%s\t%s\n" % (name, names[rng.randrange(len(names))]))
    with open(os.path.join(out, "scores.txt"), "w") as f:
        for name in names_a + names_b:
            f.write("%s\t%s\t%d\n" % (name, name, rng.randint(200, 2000)))
        for name in names_a:
            for _ in range(3):
                f.write("%s\t%s\t%d\n" % (name, rng.choice(names_b), rng.randint(20, 800)))
            f.write("%s\t%s\t%d\n" % (name, rng.choice(names_a), rng.randint(20, 800)))
        for name in names_b:
            f.write("%s\t%s\t%d\n" % (name, rng.choice(names_b), rng.randint(20, 800)))
    with open(os.path.join(out, "annotations.gaf"), "w") as f:
        f.write("!gaf-version: 2.2\n")
        for name in names_a + names_b:
            for term in rng.sample(terms, rng.randint(1, 5)):
                f.write("GEN\t%s\t%s\t\t%s\tREF:0\tIEA\t\tX\n" % (name, name, term))


if __name__ == "__main__":
    main()
