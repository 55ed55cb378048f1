"""Two simple ways of making classes from pairwise answers, for comparison.

naive: the union of meridox's pairwise alignments, split where a class would
  hold two proteins of one species: pairs are merged in descending order of
  their score, and a merge that would put two proteins of one species in one
  class is refused.
sequence: the same merge over the reciprocal best sequence hits of every two
  species, by descending normalised score (score over the geometric mean of
  the two self-scores).
Classes of one protein are not written. Ties go by the tokens, so the output
is the same on every run.
"""

import collections
import math
import os


def read_manifest(path):
    """(species -> network file, {(x, y): scores file}, {(x, y): alignment file})."""
    folder = os.path.dirname(path)
    networks, scores, alignments = {}, {}, {}
    for line in open(path):
        words = line.split("#")[0].split()
        if not words:
            continue
        full = os.path.join(folder, words[-1])
        if words[0] == "network":
            networks[words[1]] = full
        elif words[0] == "scores":
            scores[(words[1], words[2])] = full
        elif words[0] == "alignment":
            alignments[(words[1], words[2])] = full
    return networks, scores, alignments


def network_proteins(path):
    names = set()
    for line in open(path):
        words = line.split()
        if len(words) >= 2:
            names.update(words[:2])
    return names


class Classes:
    def __init__(self):
        self.parent = {}
        self.species = {}

    def find(self, p):
        self.parent.setdefault(p, p)
        self.species.setdefault(p, {p.split(":", 1)[0]})
        while self.parent[p] != p:
            self.parent[p] = self.parent[self.parent[p]]
            p = self.parent[p]
        return p

    def merge(self, p, q):
        r, s = self.find(p), self.find(q)
        if r == s or self.species[r] & self.species[s]:
            return
        self.parent[s] = r
        self.species[r] |= self.species.pop(s)

    def write(self, path):
        groups = collections.defaultdict(list)
        for p in self.parent:
            groups[self.find(p)].append(p)
        classes = sorted((sorted(g) for g in groups.values() if len(g) > 1),
                         key=lambda g: (-len(g), g))
        with open(path, "w") as f:
            for g in classes:
                f.write("\t".join(g) + "\n")


def naive(manifest, out):
    _, _, alignments = read_manifest(manifest)
    pairs = []
    for (x, y), path in sorted(alignments.items()):
        for line in open(path):
            w = line.split()
            if len(w) >= 2:
                pairs.append((-float(w[2]) if len(w) > 2 else 0.0, x + ":" + w[0], y + ":" + w[1]))
    classes = Classes()
    for _, p, q in sorted(pairs):
        classes.merge(p, q)
    classes.write(out)


def reciprocal_best(networks, x, y, path):
    """(normalised score, token of x, token of y) of the reciprocal best hits."""
    in_x, in_y = network_proteins(networks[x]), network_proteins(networks[y])
    self_score, cross = {}, {}
    for line in open(path):
        a, b, s = line.split()[:3]
        s = float(s)
        if a == b:
            self_score[a] = max(s, self_score.get(a, 0.0))
        elif a in in_x and b in in_y:
            cross[(a, b)] = max(s, cross.get((a, b), 0.0))
        elif b in in_x and a in in_y:
            cross[(b, a)] = max(s, cross.get((b, a), 0.0))
    best_x, best_y = {}, {}
    for (a, b), s in cross.items():
        n = s / math.sqrt(self_score.get(a, s) * self_score.get(b, s))
        if n > best_x.get(a, (0.0, ""))[0] or (n == best_x[a][0] and b < best_x[a][1]):
            best_x[a] = (n, b)
        if n > best_y.get(b, (0.0, ""))[0] or (n == best_y[b][0] and a < best_y[b][1]):
            best_y[b] = (n, a)
    return [(n, x + ":" + a, y + ":" + b) for a, (n, b) in best_x.items() if best_y[b][1] == a]


def sequence(manifest, out):
    networks, scores, _ = read_manifest(manifest)
    pairs = []
    for (x, y), path in sorted(scores.items()):
        pairs += [(-n, p, q) for n, p, q in reciprocal_best(networks, x, y, path)]
    classes = Classes()
    for _, p, q in sorted(pairs):
        classes.merge(p, q)
    classes.write(out)
