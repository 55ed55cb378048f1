"""Protein sequences that evolve along the benchmark's evolutionary tree.

The tree is the one the benchmark's scores are drawn from: each gene family
of the ancestor has a founder, every other member sits at its own distance
(`Ancestor.depth`) from it, and each descendant protein follows a path of tree
segments from its ancestral protein, shared with the proteins it split from
(`Lineage.path`). A distance is read as substitutions per site: a segment of
length d hits each residue d times on average, each time with a residue drawn
from the background frequencies (a site may be hit more than once), and adds
insertions and deletions at a rate proportional to d. A sequence search over
the written proteomes then finds roughly what the generated scores describe: close relatives score high,
remote paralogs low or not at all.

All draws come from the generator handed in, in a fixed order, so the same
seed gives the same sequences.
"""

import math

# Background amino-acid frequencies, in percent, of the residues drawn for a
# new sequence, a substitution or an insertion.
RESIDUES = "ARNDCQEGHILKMFPSTWYV"
FREQUENCIES = [8.25, 5.53, 4.06, 5.45, 1.37, 3.93, 6.75, 7.07, 2.27, 5.96,
               9.66, 5.84, 2.42, 3.86, 4.70, 6.56, 5.34, 1.08, 2.92, 6.87]

INDEL_RATE = 0.05       # insertions and deletions per site and unit of distance
INDEL_EXTEND = 0.6      # chance that an indel grows by one more residue (mean length 2.5)
MIN_LENGTH = 30         # deletions never make a protein shorter than this
LINE_WIDTH = 60         # residues per FASTA line


def poisson(rng, mean):
    """A Poisson-distributed count; the normal approximation for large means."""
    if mean <= 0.0:
        return 0
    if mean > 50.0:
        return max(0, int(round(rng.gauss(mean, math.sqrt(mean)))))
    limit, k, product = math.exp(-mean), 0, rng.random()
    while product > limit:
        k += 1
        product *= rng.random()
    return k


def residue_table():
    """256 residues, each as often as its frequency gives (largest remainders
    round), so that a random byte translated through it is a random residue."""
    shares = [f * 256 / sum(FREQUENCIES) for f in FREQUENCIES]
    counts = [int(x) for x in shares]
    by_remainder = sorted(range(len(shares)), key=lambda k: (counts[k] - shares[k], k))
    for k in by_remainder[:256 - sum(counts)]:
        counts[k] += 1
    return "".join(r * n for r, n in zip(RESIDUES, counts)).encode()


class SequenceEvolver:
    """Draws random sequences and evolves them over a tree distance."""

    def __init__(self, rng):
        self.rng = rng
        self.byte_to_residue = residue_table()

    def residues(self, n):
        """`n` residues drawn from the background frequencies."""
        return bytearray(self.rng.randbytes(n).translate(self.byte_to_residue))

    def random_sequence(self, length):
        return self.residues(length)

    def fit(self, seq, length):
        """`seq` cut or extended with random residues to `length` residues."""
        return seq[:length] if len(seq) >= length else seq + self.residues(length - len(seq))

    def evolve(self, seq, distance):
        """A copy of `seq` after `distance` substitutions per site, with indels."""
        rng = self.rng
        out = bytearray(seq)
        for _ in range(poisson(rng, INDEL_RATE * distance * len(out))):
            size = 1
            while rng.random() < INDEL_EXTEND:
                size += 1
            at = rng.randrange(len(out))
            if rng.random() < 0.5:
                out[at:at] = self.residues(size)
            elif len(out) - size >= MIN_LENGTH:
                del out[at:at + size]
        hits = poisson(rng, len(out) * distance)
        for at, residue in zip(rng.choices(range(len(out)), k=hits), self.residues(hits)):
            out[at] = residue
        return out


def ancestral_sequences(evolver, anc):
    """Sequence of every ancestral protein: family founders are random, every
    other member is its founder's sequence evolved over its depth and fitted to
    its own length."""
    seqs = [None] * len(anc.adj)
    for v in range(len(anc.adj)):
        if anc.family[v] == v:
            seqs[v] = evolver.random_sequence(anc.length[v])
    for v in range(len(anc.adj)):
        if anc.family[v] != v:
            founder = seqs[anc.family[v]]
            seqs[v] = evolver.fit(evolver.evolve(founder, anc.depth[v]), anc.length[v])
    return seqs


def lineage_sequences(evolver, lineage, anc_seqs, proteins):
    """Sequence of each protein of `proteins` (ids of `lineage`), evolved along
    its path; a segment shared by several proteins is evolved once."""
    at_end = {}   # tree segment -> sequence at its far end
    seqs = {}
    for v in sorted(proteins):
        seq = anc_seqs[lineage.anc[v]]
        for segment, length in lineage.path[v]:
            if segment not in at_end:
                at_end[segment] = evolver.evolve(seq, length)
            seq = at_end[segment]
        seqs[v] = seq
    return seqs


def write_fasta(path, seqs, names):
    """One record per protein, in name order: ">NAME" and 60 residues a line."""
    with open(path, "w") as f:
        for v in sorted(seqs, key=lambda v: names[v]):
            f.write(">%s\n" % names[v])
            text = seqs[v].decode()
            for k in range(0, len(text), LINE_WIDTH):
                f.write(text[k:k + LINE_WIDTH] + "\n")
