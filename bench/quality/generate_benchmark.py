#!/usr/bin/env python3
"""Synthetic network-alignment benchmark with a known answer.

Two protein interaction networks, A and B, descend from one ancestral network:

* the ancestor grows by duplication and divergence (a copied protein keeps
  each interaction of its template with a fixed probability), with gene
  families whose members are remote paralogs;
* each lineage then evolves on its own: protein duplication (the copy takes
  part of the template's interactions and diverges fast in sequence), protein
  loss, interaction loss and interaction gain at the given rates.

The true correspondence is the pair of descendants of one ancestral protein
that kept its lineage (not a duplicate's copy) in both networks. Sequence
scores are bit-score-like numbers that fall exponentially with the sequence
distance along the evolutionary tree, with multiplicative noise: true pairs
usually, not always, score best; paralogs score too; every protein has a
self-score. A small Gene Ontology (in the OBO subset that meridox reads) and
annotations that follow the true correspondence with noise complete the set.

Protein sequences evolve along the same tree (protein_sequences.py), so that
a real sequence search can stand in for the generated scores. With --species
K above 2, further descendant networks C, D, ... split from the same ancestor
(a star-shaped species tree); networks A and B, and every file that describes
them alone, do not depend on K.

Everything is drawn from random generators seeded by --seed, so the same
arguments always write the same files. The sequences and the further species
have generators of their own, so adding them left the other files as they were.

Files written to --out:
  network_a.txt, network_b.txt   two protein names a line
  scores.txt                     name name score triples (A-A, B-B, A-B, self)
  truth.txt                      true pairs: name of A, tab, name of B
  gene_ontology.1_2.obo          the ontology
  annotations.gaf                protein-to-GO annotations (meridox's 4th argument)
  intact.gene_assocs.txt         the same annotations, as the association file
  summary.json                   the parameters and the counts of what was written
  proteome_a.fasta, ...          protein sequences of each network's proteins
  groups.txt                     the true group of every protein of every network:
                                 SPECIES:name, tab, group, where SPECIES is the
                                 network's letter (a, b, ...) and the group names
                                 the ancestral protein it descends from (gN), so
                                 a protein and its duplicates share one group
With --species K > 2, also:
  network_c.txt, ...             the further networks
  truth_a_c.txt, truth_b_c.txt, ...  true pairs of every other pair of networks
  scores_a_c.txt, scores_b_c.txt, ...  sequence scores of every other pair of
                                 networks, as scores.txt is for A and B
and annotations.gaf (and intact.gene_assocs.txt) cover every network.
"""

import argparse
import json
import math
import os
import random
import sys

import protein_sequences

# Rates of each divergence level: interaction loss and gain per interaction,
# duplications and losses per protein, mean sequence branch length of a
# lineage (substitutions per site, roughly), and annotation noise.
LEVELS = {
    "low": dict(loss=0.05, gain=0.05, dup=0.03, node_loss=0.02, seq=0.15, go_noise=0.10),
    "mid": dict(loss=0.15, gain=0.15, dup=0.08, node_loss=0.05, seq=0.30, go_noise=0.20),
    "high": dict(loss=0.30, gain=0.30, dup=0.15, node_loss=0.10, seq=0.50, go_noise=0.30),
}

ANC_KEEP = 0.4          # chance that an ancestral copy keeps each template interaction
ANC_LINK = 0.35         # chance that an ancestral copy interacts with its template
ANC_RANDOM = 0.5        # chance of one extra random interaction per ancestral protein
ANC_SELF = 0.01         # share of ancestral proteins that interact with themselves
FAMILY_JOIN = 0.5       # chance that an ancestral copy stays in its template's family
FAMILY_MAX = 30         # largest gene family of the ancestor
DUP_KEEP = 0.5          # chance that a lineage duplicate keeps each template interaction
DUP_LINK = 0.1          # chance that a lineage duplicate interacts with its template
TRIADIC = 0.5           # share of gained interactions that close a triangle
SCORE_DECAY = 2.0       # score ~ exp(-SCORE_DECAY * distance)
SCORE_NOISE = 0.5       # standard deviation of the log-normal score noise
SCORE_FLOOR = 25.0      # scores below this are not reported (no hit)
BITS_PER_SITE = 2.0     # self-score per residue
SPURIOUS = 0.3          # random weak cross-network hits per protein
UNANNOTATED = 0.15      # share of proteins without any GO annotation
SPECIES_TAGS = "ABCDEFGH"   # tags of the descendant networks, in order


def species_prefixes(args):
    """Name prefix of each descendant network's proteins, in order."""
    return [args.prefix_a, args.prefix_b] + ["P" + t for t in SPECIES_TAGS[2:args.species]]


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--proteins", type=int, required=True, help="proteins of the ancestor (>= 8)")
    p.add_argument("--divergence", choices=sorted(LEVELS), default="mid")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--out", required=True, help="output folder (created if missing)")
    p.add_argument("--prefix-a", default="PA", help="name prefix of network A's proteins")
    p.add_argument("--prefix-b", default="PB", help="name prefix of network B's proteins")
    p.add_argument("--species", type=int, default=2,
                   help="descendant networks, 2 to %d (further ones are named PC..., PD..., ...)"
                   % len(SPECIES_TAGS))
    for key in ("loss", "gain", "dup", "node_loss", "seq", "go_noise"):
        p.add_argument("--" + key.replace("_", "-"), type=float, default=None,
                       help="override the level's %s rate" % key)
    args = p.parse_args(argv)
    if args.proteins < 8:
        p.error("--proteins must be at least 8")
    if not 2 <= args.species <= len(SPECIES_TAGS):
        p.error("--species must be from 2 to %d" % len(SPECIES_TAGS))
    if len(set(species_prefixes(args))) != args.species:
        p.error("the name prefixes of the networks must differ")
    rates = dict(LEVELS[args.divergence])
    for key in rates:
        if getattr(args, key) is not None:
            rates[key] = getattr(args, key)
    return args, rates


# ---------------------------------------------------------------- ancestor

class Ancestor:
    """The ancestral network with its gene families and protein lengths."""

    def __init__(self, rng, n):
        self.adj = [set() for _ in range(n)]   # interactions
        self.family = [0] * n                  # gene family of each protein
        self.depth = [0.0] * n                 # sequence distance to the family founder
        self.length = [0] * n                  # residues
        family_size = {}
        seed = min(5, n)
        for v in range(seed):
            self.family[v] = v
            family_size[v] = 1
            for u in range(v):
                self.link(u, v)
        for v in range(seed, n):
            u = rng.randrange(v)
            for w in sorted(self.adj[u]):
                if w != u and rng.random() < ANC_KEEP:
                    self.link(v, w)
            if rng.random() < ANC_LINK:
                self.link(u, v)
            if rng.random() < ANC_RANDOM:
                w = rng.randrange(v)
                self.link(v, w)
            if not self.adj[v]:
                self.link(u, v)
            fam = self.family[u]
            if rng.random() < FAMILY_JOIN and family_size[fam] < FAMILY_MAX:
                self.family[v] = fam
                self.depth[v] = rng.uniform(0.02, 0.5)
                family_size[fam] += 1
            else:
                self.family[v] = v
                family_size[v] = 1
        for v in range(n):
            if rng.random() < ANC_SELF:
                self.adj[v].add(v)
            self.length[v] = int(math.exp(rng.uniform(math.log(80), math.log(1200))))

    def link(self, u, v):
        self.adj[u].add(v)
        self.adj[v].add(u)

    def distance(self, x, y):
        """Sequence distance of two ancestral proteins of one family."""
        return 0.0 if x == y else self.depth[x] + self.depth[y]


# ---------------------------------------------------------------- lineages

class Lineage:
    """One descendant network: its proteins, their histories and interactions."""

    def __init__(self, rng, anc, rates, tag):
        self.rng = rng
        self.tag = tag                         # "A" or "B", keeps tree segments apart
        self.anc = []                          # ancestral protein of each protein
        self.path = []                         # tree segments from the ancestor: [(id, length)]
        self.original = []                     # True for the lineage's copy of its ancestral protein
        self.length = []                       # residues
        self.alive = []
        self.adj = []
        self.segments = 0
        n = len(anc.adj)
        for i in range(n):
            self.new_protein(i, [self.segment(rates["seq"] * rng.uniform(0.3, 2.0))], True,
                             anc.length[i])
        for i in range(n):
            self.adj[i] = set(anc.adj[i])
        self.duplicate(rates)
        self.lose_proteins(rates)
        self.lose_interactions(rates)
        self.gain_interactions(rates)

    def segment(self, length):
        self.segments += 1
        return ((self.tag, self.segments), length)

    def new_protein(self, anc_id, path, original, anc_length):
        self.anc.append(anc_id)
        self.path.append(path)
        self.original.append(original)
        self.length.append(max(30, int(anc_length * self.rng.uniform(0.9, 1.1))))
        self.alive.append(True)
        self.adj.append(set())
        return len(self.anc) - 1

    def duplicate(self, rates):
        rng = self.rng
        for _ in range(int(round(rates["dup"] * len(self.anc)))):
            p = rng.randrange(len(self.anc))
            base = self.path[p]
            self.path[p] = base + [self.segment(rates["seq"] * rng.uniform(0.0, 0.1))]
            q = self.new_protein(self.anc[p], base + [self.segment(
                0.2 + rates["seq"] * rng.uniform(0.5, 2.0))], False, self.length[p])
            for w in sorted(self.adj[p]):
                if w != p and rng.random() < DUP_KEEP:
                    self.link(q, w)
            if rng.random() < DUP_LINK or not self.adj[q]:
                self.link(p, q)

    def lose_proteins(self, rates):
        for v in range(len(self.anc)):
            if self.rng.random() < rates["node_loss"]:
                self.alive[v] = False
                for w in list(self.adj[v]):
                    self.adj[w].discard(v)
                self.adj[v].clear()

    def lose_interactions(self, rates):
        for u, v in self.interactions():
            if self.rng.random() < rates["loss"]:
                self.adj[u].discard(v)
                self.adj[v].discard(u)

    def gain_interactions(self, rates):
        rng = self.rng
        alive = [v for v in range(len(self.anc)) if self.alive[v]]
        target = int(round(rates["gain"] * len(self.interactions())))
        added = 0
        tries = 0
        while added < target and tries < 20 * target + 100:
            tries += 1
            u = alive[rng.randrange(len(alive))]
            if rng.random() < TRIADIC and self.adj[u]:
                mid = rng.choice(sorted(self.adj[u]))
                if not self.adj[mid]:
                    continue
                v = rng.choice(sorted(self.adj[mid]))
            else:
                v = alive[rng.randrange(len(alive))]
            if u == v or v in self.adj[u]:
                continue
            self.link(u, v)
            added += 1

    def link(self, u, v):
        self.adj[u].add(v)
        self.adj[v].add(u)

    def interactions(self):
        return [(u, v) for u in range(len(self.adj)) for v in sorted(self.adj[u]) if v >= u]

    def present(self):
        """Proteins that take part in at least one interaction (the network file's)."""
        return [v for v in range(len(self.anc)) if self.alive[v] and self.adj[v]]


def path_distance(path_x, path_y):
    """Total length of the tree segments on one path and not the other."""
    ids_x = {s for s, _ in path_x}
    ids_y = {s for s, _ in path_y}
    return (sum(l for s, l in path_x if s not in ids_y) +
            sum(l for s, l in path_y if s not in ids_x))


# ---------------------------------------------------------------- ontology

NAMESPACES = [("biological_process", "GO:0008150", "P", 0.5),
              ("molecular_function", "GO:0003674", "F", 0.3),
              ("cellular_component", "GO:0005575", "C", 0.2)]


class Ontology:
    """A small GO-like DAG: three roots, terms with is_a and part_of parents."""

    def __init__(self, rng, n_terms):
        self.ids, self.names, self.ns, self.is_a, self.part_of = [], [], [], [], []
        for k, (ns, root, _, _) in enumerate(NAMESPACES):
            self.add(root, ns.replace("_", " "), k, None, None)
        weights = [w for _, _, _, w in NAMESPACES]
        for k in range(n_terms):
            ns = rng.choices(range(3), weights)[0]
            same = [t for t in range(len(self.ids)) if self.ns[t] == ns]
            parent = rng.choice(same)
            other = None
            if len(same) > 2 and rng.random() < 0.3:
                other = rng.choice(same)
                if other == parent:
                    other = None
            self.add("GO:%07d" % (1000001 + k), "synthetic term %d" % (k + 1), ns, parent, other)
        self.leaves = [t for t in range(3, len(self.ids))]

    def add(self, goid, name, ns, parent, other):
        self.ids.append(goid)
        self.names.append(name)
        self.ns.append(ns)
        self.is_a.append(parent)
        self.part_of.append(other)

    def write(self, path):
        with open(path, "w") as f:
            f.write("format-version: 1.2\ndata-version: synthetic\n"
                    "default-namespace: gene_ontology\n\n")
            for t, goid in enumerate(self.ids):
                f.write("[Term]\nid: %s\nname: %s\nnamespace: %s\n" %
                        (goid, self.names[t], NAMESPACES[self.ns[t]][0]))
                f.write('def: "A synthetic term." [SYN:0]\n')
                if self.is_a[t] is not None:
                    p = self.is_a[t]
                    f.write("is_a: %s ! %s\n" % (self.ids[p], self.names[p]))
                if self.part_of[t] is not None:
                    p = self.part_of[t]
                    f.write("relationship: part_of %s ! %s\n" % (self.ids[p], self.names[p]))
                f.write("\n")
            f.write("[Term]\nid: GO:0999999\nname: retired synthetic term\n"
                    "namespace: biological_process\nis_obsolete: true\n\n")
            f.write("[Typedef]\nid: part_of\nname: part of\n")


def ancestral_functions(rng, anc, onto):
    """GO terms of each ancestral protein; family members share some."""
    funcs = []
    founder_terms = {}
    for v in range(len(anc.adj)):
        terms = rng.sample(onto.leaves, min(len(onto.leaves), rng.randint(1, 4)))
        fam = anc.family[v]
        if fam in founder_terms and rng.random() < 0.5:
            terms[0] = rng.choice(founder_terms[fam])
        founder_terms.setdefault(fam, terms)
        funcs.append(sorted(set(terms)))
    return funcs


def noisy_terms(rng, terms, noise, onto):
    out = set()
    for t in terms:
        r = rng.random()
        if r < noise / 2:
            out.add(rng.choice(onto.leaves))      # replaced by an unrelated term
        elif r < noise:
            continue                              # lost
        else:
            out.add(t)
    if not out:
        out.add(terms[0] if terms else rng.choice(onto.leaves))
    return sorted(out)


# ---------------------------------------------------------------- writing

def names_for(rng, proteins, prefix):
    order = list(proteins)
    rng.shuffle(order)
    width = max(4, len(str(len(order))))
    return {v: "%s%0*d" % (prefix, width, k + 1) for k, v in enumerate(order)}


def write_network(rng, path, lineage, names):
    lines = []
    for u, v in lineage.interactions():
        if rng.random() < 0.5:
            u, v = v, u
        lines.append("%s\t%s\n" % (names[u], names[v]))
    rng.shuffle(lines)
    with open(path, "w") as f:
        f.writelines(lines)
    return len(lines)


def hit_score(rng, len_x, len_y, distance):
    raw = BITS_PER_SITE * min(len_x, len_y) * math.exp(-SCORE_DECAY * distance)
    return raw * math.exp(rng.gauss(0.0, SCORE_NOISE))


def write_scores(rng, path, anc, lin_a, lin_b, names_a, names_b):
    """Self-scores, then every detectable hit within each family, shuffled."""
    members = {}   # family -> [(lineage, protein)]
    for lin, names in ((lin_a, names_a), (lin_b, names_b)):
        for v in sorted(names):
            members.setdefault(anc.family[lin.anc[v]], []).append((lin, v))
    self_score = {}
    lines = []
    for lin, names in ((lin_a, names_a), (lin_b, names_b)):
        for v in sorted(names):
            s = BITS_PER_SITE * lin.length[v] * rng.uniform(0.97, 1.03)
            self_score[(lin.tag, v)] = s
            lines.append((names[v], names[v], s))
    for fam in sorted(members):
        group = members[fam]
        for i in range(len(group)):
            lx, x = group[i]
            for j in range(i):
                ly, y = group[j]
                d = anc.distance(lx.anc[x], ly.anc[y]) + path_distance(lx.path[x], ly.path[y])
                s = hit_score(rng, lx.length[x], ly.length[y], d)
                cap = 0.98 * min(self_score[(lx.tag, x)], self_score[(ly.tag, y)])
                s = min(s, cap)
                if s >= SCORE_FLOOR:
                    nx = (names_a if lx is lin_a else names_b)[x]
                    ny = (names_a if ly is lin_a else names_b)[y]
                    lines.append((nx, ny, s) if rng.random() < 0.5 else (ny, nx, s))
    prot_a, prot_b = sorted(names_a), sorted(names_b)
    for _ in range(int(SPURIOUS * (len(prot_a) + len(prot_b)) / 2)):
        x, y = rng.choice(prot_a), rng.choice(prot_b)
        lines.append((names_a[x], names_b[y], rng.uniform(SCORE_FLOOR, 1.6 * SCORE_FLOOR)))
    rng.shuffle(lines)
    with open(path, "w") as f:
        for x, y, s in lines:
            f.write("%s\t%s\t%.1f\n" % (x, y, s))
    return len(lines)


def annotation_lines(rng, onto, anc_funcs, lineages, noise):
    """GAF lines of the proteins of `lineages`, and how many proteins they annotate."""
    lines = []
    annotated = 0
    for lin, names in lineages:
        for v in sorted(names, key=lambda v: names[v]):
            if rng.random() < UNANNOTATED:
                continue
            terms = noisy_terms(rng, anc_funcs[lin.anc[v]], noise, onto)
            if not lin.original[v]:
                terms = noisy_terms(rng, terms, noise, onto)
            annotated += 1
            for t in terms:
                lines.append("SYN\t%s\t%s\t\t%s\tSYN_REF:0\tIEA\t\t%s\n" %
                             (names[v], names[v], onto.ids[t], NAMESPACES[onto.ns[t]][2]))
    return annotated, lines


def write_annotations(paths, lines):
    for path in paths:
        with open(path, "w") as f:
            f.write("!gaf-version: 2.2\n")
            f.writelines(lines)


def true_pairs(lin_x, names_x, lin_y, names_y):
    """Descendants of one ancestral protein that kept its lineage in both networks."""
    originals_y = {lin_y.anc[v]: v for v in names_y if lin_y.original[v]}
    return sorted((names_x[v], names_y[originals_y[lin_x.anc[v]]])
                  for v in names_x if lin_x.original[v] and lin_x.anc[v] in originals_y)


def write_pairs(path, pairs):
    with open(path, "w") as f:
        f.writelines("%s\t%s\n" % pair for pair in pairs)


def further_species(args, rates, anc, onto, funcs, species, out):
    """Networks C, D, ... with their true pairs against every other network
    and their annotation lines, from a generator of their own. Appends each
    (lineage, names) to `species`; returns the annotated proteins, the
    annotation lines and the counts for the summary."""
    rng = random.Random("%d:species" % args.seed)
    prefixes = species_prefixes(args)
    counts = {"species": args.species, "further_networks": {}, "further_true_pairs": {}}
    first_new = len(species)
    for k in range(first_new, args.species):
        tag = SPECIES_TAGS[k]
        lin = Lineage(rng, anc, rates, tag)
        names = names_for(rng, lin.present(), prefixes[k])
        edges = write_network(rng, out("network_%s.txt" % tag.lower()), lin, names)
        species.append((lin, names))
        counts["further_networks"][tag.lower()] = {"proteins": len(names), "interactions": edges}
    for y in range(first_new, len(species)):
        for x in range(y):
            key = "%s_%s" % (SPECIES_TAGS[x].lower(), SPECIES_TAGS[y].lower())
            pairs = true_pairs(*species[x], *species[y])
            write_pairs(out("truth_%s.txt" % key), pairs)
            counts["further_true_pairs"][key] = len(pairs)
    annotated, lines = annotation_lines(rng, onto, funcs, species[first_new:], rates["go_noise"])
    return annotated, lines, counts


def further_scores(seed, anc, species, out):
    """scores_x_y.txt for every pair of networks but A and B, from a generator
    of their own (scores.txt stays the file of A and B)."""
    rng = random.Random("%d:pair_scores" % seed)
    lines = {}
    for y in range(2, len(species)):
        for x in range(y):
            key = "%s_%s" % (SPECIES_TAGS[x].lower(), SPECIES_TAGS[y].lower())
            lines[key] = write_scores(rng, out("scores_%s.txt" % key), anc, species[x][0],
                                      species[y][0], species[x][1], species[y][1])
    return lines


def write_groups(path, species):
    """groups.txt: SPECIES:name, tab, the ancestral protein's group, by species and name."""
    with open(path, "w") as f:
        for k, (lin, names) in enumerate(species):
            tag = SPECIES_TAGS[k].lower()
            for v in sorted(names, key=lambda v: names[v]):
                f.write("%s:%s\tg%d\n" % (tag, names[v], lin.anc[v] + 1))


def write_proteomes(seed, anc, species, out):
    """proteome_a.fasta, ...: the sequences of every network's proteins."""
    evolver = protein_sequences.SequenceEvolver(random.Random("%d:sequences" % seed))
    anc_seqs = protein_sequences.ancestral_sequences(evolver, anc)
    for k, (lin, names) in enumerate(species):
        seqs = protein_sequences.lineage_sequences(evolver, lin, anc_seqs, names)
        protein_sequences.write_fasta(out("proteome_%s.fasta" % SPECIES_TAGS[k].lower()),
                                      seqs, names)


def generate(args, rates):
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    anc = Ancestor(rng, args.proteins)
    lin_a = Lineage(rng, anc, rates, "A")
    lin_b = Lineage(rng, anc, rates, "B")
    names_a = names_for(rng, lin_a.present(), args.prefix_a)
    names_b = names_for(rng, lin_b.present(), args.prefix_b)
    out = lambda name: os.path.join(args.out, name)

    edges_a = write_network(rng, out("network_a.txt"), lin_a, names_a)
    edges_b = write_network(rng, out("network_b.txt"), lin_b, names_b)

    truth = true_pairs(lin_a, names_a, lin_b, names_b)
    write_pairs(out("truth.txt"), truth)

    score_lines = write_scores(rng, out("scores.txt"), anc, lin_a, lin_b, names_a, names_b)

    onto = Ontology(rng, max(30, min(600, args.proteins // 10)))
    onto.write(out("gene_ontology.1_2.obo"))
    funcs = ancestral_functions(rng, anc, onto)
    species = [(lin_a, names_a), (lin_b, names_b)]
    annotated, lines = annotation_lines(rng, onto, funcs, species, rates["go_noise"])
    further = None
    if args.species > 2:
        more_annotated, more_lines, further = further_species(args, rates, anc, onto, funcs,
                                                              species, out)
        annotated += more_annotated
        lines += more_lines
    write_annotations([out("annotations.gaf"), out("intact.gene_assocs.txt")], lines)
    write_proteomes(args.seed, anc, species, out)
    write_groups(out("groups.txt"), species)
    if further:
        further["further_score_lines"] = further_scores(args.seed, anc, species, out)

    summary = {
        "seed": args.seed, "ancestral_proteins": args.proteins, "divergence": args.divergence,
        "rates": rates, "proteins_a": len(names_a), "proteins_b": len(names_b),
        "interactions_a": edges_a, "interactions_b": edges_b, "true_pairs": len(truth),
        "score_lines": score_lines, "go_terms": len(onto.ids),
        "annotated_proteins": annotated, "annotation_lines": len(lines),
    }
    if further:
        summary.update(further)
    with open(out("summary.json"), "w") as f:
        json.dump(summary, f, indent=2, sort_keys=True)
        f.write("\n")
    return summary


def main(argv):
    args, rates = parse_args(argv)
    summary = generate(args, rates)
    print("%s: A %d proteins %d interactions, B %d proteins %d interactions, %d true pairs" %
          (args.out, summary["proteins_a"], summary["interactions_a"], summary["proteins_b"],
           summary["interactions_b"], summary["true_pairs"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
