#!/usr/bin/env python3
"""Species grown by a published network-evolution model along a species tree.

A sibling of generate_benchmark.py, with its file formats, sequence scores and
true groups, for networks grown another way:

* the root network grows, from two linked proteins, by one of three models:
    dmc  duplication-mutation-complementation: a random protein u is copied
         to v with all its interactions; for each neighbour w of the pair, with
         probability Q_MOD one of u-w and v-w (either, at random) is lost; u-v
         is linked with probability Q_CON;
    dmr  duplication with random mutation: u is copied to v; each interaction
         v inherits is kept with probability DMR_KEEP; then v gains a link to
         each other protein with probability DMR_NEW / N;
    cg   crystal growth: a new protein v attaches to a random protein u and to
         each neighbour of u with probability CG_ATTACH (v is read as a copy of
         u for its sequence and group);
  a copy that ends with no interaction is undone and drawn again; root
  proteins form gene families (remote paralogs) as generate_benchmark.py's
  ancestor does;
* a species tree (the species split in halves, recursively) carries the
  network from the root to K species of the given sizes: along each branch the
  same model adds copies and proteins are lost, until the branch's end has its
  size, and then interactions turn over (loss and gain, each EDGE_TURNOVER of
  the interactions);
* sequences drift along the tree: each protein has its own rate (log-normal,
  inherited by its copies), each branch adds a segment of BRANCH_LENGTH times
  the rate (times a uniform 0.5-1.5) to every protein, and a copy adds one of
  its own (DUP_DIVERGENCE times the rate) while its template drifts a little.
  Scores are drawn as generate_benchmark.py draws them (bit-score-like,
  falling exponentially with the tree distance, log-normal noise, a floor,
  self-scores and weak spurious hits), so that a close paralog often scores
  like an ortholog.

Each root protein is one group: groups.txt gives every protein the root
protein it descends from, so a protein and its copies share one group.

Files written to --out, as generate_benchmark.py writes them for --species K:
network_a.txt, network_b.txt, ...; scores.txt (a-b) and scores_x_y.txt (every
other pair), each with the self-scores of both species; groups.txt;
summary.json. Everything is drawn from generators seeded by --seed and the
model, so the same arguments always write the same files.
"""

import argparse
import json
import math
import os
import random
import sys

import generate_benchmark as gb

MODELS = ("dmc", "dmr", "cg")
Q_MOD = 0.5            # dmc: chance that a neighbour of the pair loses one of its two links
Q_CON = 0.1            # dmc: chance that the copy and its template interact
DMR_KEEP = 0.4         # dmr: chance that the copy keeps an inherited interaction
DMR_NEW = 1.0          # dmr: expected new random interactions of a copy
CG_ATTACH = 0.35       # cg: chance that the new protein links to each neighbour of its template
NODE_LOSS = 0.05       # proteins lost along a branch, as a share of the branch's start
EDGE_TURNOVER = 0.05   # interactions lost, and as many gained, along a branch
BRANCH_LENGTH = 0.15   # mean sequence distance a branch adds
DUP_DIVERGENCE = (0.05, 0.6)   # range of a copy's own sequence segment
RATE_SPREAD = 0.4      # standard deviation of the log of a protein's rate
ROOT_PROTEINS = 1400
SIZES = (1500, 2000, 2500, 3000, 3000)


class Tree:
    """Global ids of sequence segments, shared by every species of the tree."""

    def __init__(self):
        self.segments = 0

    def segment(self, length):
        self.segments += 1
        return (("T", self.segments), length)


class Network(gb.Lineage):
    """One network on the tree: per protein its root protein (`anc`), path of
    sequence segments, length, rate and interactions; dead proteins stay as
    ids with alive False."""

    def __init__(self, rng, model, tag):
        self.rng = rng
        self.model = model
        self.tag = tag
        self.anc, self.path, self.original, self.length = [], [], [], []
        self.alive, self.adj, self.rate = [], [], []
        self.living = []                    # alive proteins, in no particular order
        self.where = {}                     # protein -> index in living

    def split(self, tag):
        """A copy of this network that evolves on as species `tag`."""
        other = Network(self.rng, self.model, tag)
        other.anc, other.original = list(self.anc), list(self.original)
        other.path, other.length = [list(p) for p in self.path], list(self.length)
        other.alive, other.rate = list(self.alive), list(self.rate)
        other.adj = [set(a) for a in self.adj]
        other.living, other.where = list(self.living), dict(self.where)
        return other

    def add(self, anc, path, length, rate):
        v = len(self.anc)
        self.anc.append(anc)
        self.path.append(path)
        self.original.append(True)
        self.length.append(length)
        self.alive.append(True)
        self.adj.append(set())
        self.rate.append(rate)
        self.where[v] = len(self.living)
        self.living.append(v)
        return v

    def remove(self, v):
        self.alive[v] = False
        for w in self.adj[v]:
            if w != v:
                self.adj[w].discard(v)
        self.adj[v].clear()
        k = self.where.pop(v)
        last = self.living.pop()
        if last != v:
            self.living[k] = last
            self.where[last] = k

    def unlink(self, u, v):
        self.adj[u].discard(v)
        self.adj[v].discard(u)

    def random_protein(self):
        return self.living[self.rng.randrange(len(self.living))]

    def grow_once(self):
        """One step of the model: a new protein v, the copy of a random u.
        A draw that would leave v with no interaction is made again.
        Returns (u, v)."""
        while True:
            u = self.random_protein()
            gained, lost = getattr(self, "_" + self.model)(u)
            if gained:
                break
        v = self.add(self.anc[u], list(self.path[u]), self.length[u], self.rate[u])
        self.original[v] = False
        for w in gained:
            self.link(v, u if w is None else w)
        for w in lost:
            self.unlink(u, w)
        return u, v

    # Each model step, drawn for template u: the partners of the copy (None
    # for u itself) and the partners u loses.

    def _dmc(self, u):
        rng = self.rng
        gained, lost = [], []
        for w in sorted(self.adj[u]):
            if w == u:
                continue
            if rng.random() >= Q_MOD:
                gained.append(w)             # both keep w
            elif rng.random() < 0.5:
                gained.append(w)             # u loses w, the copy keeps it
                lost.append(w)
        if rng.random() < Q_CON:
            gained.append(None)
        return gained, lost

    def _dmr(self, u):
        rng = self.rng
        gained = [w for w in sorted(self.adj[u]) if w != u and rng.random() < DMR_KEEP]
        for _ in range(poisson(rng, DMR_NEW)):
            w = self.random_protein()
            if w not in gained:
                gained.append(w)
        return gained, []

    def _cg(self, u):
        rng = self.rng
        gained = [w for w in sorted(self.adj[u]) if w != u and rng.random() < CG_ATTACH]
        return gained + [None], []


def poisson(rng, mean):
    limit, k, product = math.exp(-mean), 0, rng.random()
    while product > limit:
        k += 1
        product *= rng.random()
    return k


def root_network(rng, model, n, tree):
    """The root: two linked proteins grown by `model` to n, with gene families
    as generate_benchmark.Ancestor has them. Returns (network, ancestor view)."""
    net = Network(rng, model, "root")
    family, depth = [], []
    family_size = {}
    for v in range(2):
        net.add(v, [], 0, 1.0)
        family.append(v)
        depth.append(0.0)
        family_size[v] = 1
    net.link(0, 1)
    while len(net.anc) < n:
        u, v = net.grow_once()
        net.anc[v] = v
        net.original[v] = True
        fam = family[u]
        if rng.random() < gb.FAMILY_JOIN and family_size[fam] < gb.FAMILY_MAX:
            family.append(fam)
            depth.append(rng.uniform(0.02, 0.5))
            family_size[fam] += 1
        else:
            family.append(v)
            depth.append(0.0)
            family_size[v] = 1
    for v in range(n):
        net.length[v] = int(math.exp(rng.uniform(math.log(80), math.log(1200))))
        net.rate[v] = math.exp(rng.gauss(0.0, RATE_SPREAD))
    anc = gb.Ancestor.__new__(gb.Ancestor)
    anc.adj, anc.family, anc.depth, anc.length = net.adj, family, depth, list(net.length)
    return net, anc


def evolve_branch(net, target, tree):
    """Grows `net` along one branch to `target` alive proteins, with losses,
    sequence drift and interaction turnover."""
    rng = net.rng
    for v in net.living:
        net.path[v].append(tree.segment(BRANCH_LENGTH * net.rate[v] * rng.uniform(0.5, 1.5)))
    losses = int(round(NODE_LOSS * len(net.living)))
    copies = max(0, target - len(net.living) + losses)
    events = [True] * copies + [False] * losses
    rng.shuffle(events)
    for copy in events:
        if not copy:
            if len(net.living) > 2:
                net.remove(net.random_protein())
            continue
        u, v = net.grow_once()
        net.path[u].append(tree.segment(net.rate[u] * rng.uniform(0.0, 0.05)))
        net.path[v].append(tree.segment(net.rate[v] * rng.uniform(*DUP_DIVERGENCE)))
        net.length[v] = max(30, int(net.length[u] * rng.uniform(0.9, 1.1)))
        net.rate[v] = net.rate[u] * math.exp(rng.gauss(0.0, 0.1))
    turnover = {"loss": EDGE_TURNOVER, "gain": EDGE_TURNOVER}
    net.lose_interactions(turnover)
    net.gain_interactions(turnover)


def species_tree(sizes, root):
    """Nested lists of leaf indices: the species split in halves, recursively;
    the sizes at the ends of internal branches lie halfway between their
    parent's and their smallest leaf's."""
    def build(leaves, parent):
        if len(leaves) == 1:
            return (sizes[leaves[0]], leaves[0], [])
        size = (parent + min(sizes[k] for k in leaves)) // 2
        half = len(leaves) // 2
        return (size, None, [build(leaves[:half], size), build(leaves[half:], size)])
    half = len(sizes) // 2
    ks = list(range(len(sizes)))
    return [build(ks[:half], root), build(ks[half:], root)]


def grow_species(rng, net, tree, node, leaves):
    size, leaf, children = node
    evolve_branch(net, size, tree)
    if leaf is not None:
        leaves[leaf] = net
        return
    for child in children:
        grow_species(rng, net.split(net.tag), tree, child, leaves)


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--model", choices=MODELS, required=True)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--out", required=True, help="output folder (created if missing)")
    p.add_argument("--root", type=int, default=ROOT_PROTEINS, help="proteins of the root network")
    p.add_argument("--sizes", default=",".join(str(s) for s in SIZES),
                   help="proteins of each species, comma-separated (2 to 8 species)")
    args = p.parse_args(argv)
    args.sizes = [int(s) for s in args.sizes.split(",")]
    if not 2 <= len(args.sizes) <= len(gb.SPECIES_TAGS):
        p.error("--sizes must name 2 to %d species" % len(gb.SPECIES_TAGS))
    if args.root < 8 or min(args.sizes) < 8:
        p.error("--root and every size must be at least 8")
    return args


def generate(args):
    rng = random.Random("%s:%d" % (args.model, args.seed))
    os.makedirs(args.out, exist_ok=True)
    out = lambda name: os.path.join(args.out, name)
    tree = Tree()
    root, anc = root_network(rng, args.model, args.root, tree)
    leaves = [None] * len(args.sizes)
    for node in species_tree(args.sizes, args.root):
        grow_species(rng, root.split("root"), tree, node, leaves)
    species = []
    for k, net in enumerate(leaves):
        net.tag = gb.SPECIES_TAGS[k]
        prefix = "P" + gb.SPECIES_TAGS[k]
        names = gb.names_for(rng, net.present(), prefix)
        gb.write_network(rng, out("network_%s.txt" % net.tag.lower()), net, names)
        species.append((net, names))
    score_lines = {}
    for y in range(1, len(species)):
        for x in range(y):
            key = "%s_%s" % (gb.SPECIES_TAGS[x].lower(), gb.SPECIES_TAGS[y].lower())
            name = "scores.txt" if (x, y) == (0, 1) else "scores_%s.txt" % key
            score_lines[key] = gb.write_scores(rng, out(name), anc, species[x][0], species[y][0],
                                               species[x][1], species[y][1])
    gb.write_groups(out("groups.txt"), species)
    summary = {
        "model": args.model, "seed": args.seed, "root_proteins": args.root,
        "species": {gb.SPECIES_TAGS[k].lower(): {
            "proteins": len(names), "interactions": len(net.interactions()),
            "groups": len({net.anc[v] for v in names})}
            for k, (net, names) in enumerate(species)},
        "score_lines": score_lines,
    }
    with open(out("summary.json"), "w") as f:
        json.dump(summary, f, indent=2, sort_keys=True)
        f.write("\n")
    return summary


def main(argv):
    args = parse_args(argv)
    summary = generate(args)
    print("%s: %s, %s" % (args.out, args.model, ", ".join(
        "%s %d proteins %d interactions" % (s, c["proteins"], c["interactions"])
        for s, c in sorted(summary["species"].items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
