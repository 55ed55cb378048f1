#!/usr/bin/env python3
"""Generates proteome-size inputs for meridox benchmarks (Python stdlib only).

Writes into OUT_DIR:
  net_a.txt, net_b.txt        two interaction networks with heavy-tailed degrees
  scores.txt                  self-scores of every protein, cross scores between
                              related proteins (with noise) and a few paralogs
  Communities_net1.txt, Communities_net2.txt
                              a few hundred overlapping communities a side, in the
                              finder's format, so that no finder needs to run

Network B holds a perturbed copy of network A (each protein of A has a related
protein in B) plus proteins of its own, so an alignment has something to find.

Usage: gen_inputs.py OUT_DIR [--size-a N] [--size-b N] [--seed S]
"""

import argparse
import bisect
import itertools
import os
import random


def heavy_tailed_weights(rng, n, exponent=2.5):
    """Chung-Lu weights: Pareto-distributed, so degrees follow a power law."""
    return [rng.paretovariate(exponent - 1.0) for _ in range(n)]


def chung_lu_edges(rng, nodes, weights, mean_degree):
    """About len(nodes) * mean_degree / 2 distinct edges, endpoints drawn by weight."""
    cumulative = list(itertools.accumulate(weights))
    total = cumulative[-1]
    target = int(len(nodes) * mean_degree / 2)
    edges = set()
    attempts = 0
    while len(edges) < target and attempts < target * 20:
        attempts += 1
        u = nodes[bisect.bisect_left(cumulative, rng.random() * total)]
        v = nodes[bisect.bisect_left(cumulative, rng.random() * total)]
        if u != v:
            edges.add((min(u, v), max(u, v)))
    return edges


def adjacency(edges):
    adj = {}
    for u, v in edges:
        adj.setdefault(u, []).append(v)
        adj.setdefault(v, []).append(u)
    return adj


def community_size(rng):
    """Mostly small communities (3 to 20), now and then a large one (up to 150)."""
    if rng.random() < 0.05:
        return rng.randint(40, 150)
    return min(150, 3 + int(rng.expovariate(1 / 6.0)))


def grow_community(rng, adj, seed, size):
    """A connected group around `seed`, grown by random neighbours."""
    members = [seed]
    seen = {seed}
    frontier = list(adj.get(seed, []))
    while frontier and len(members) < size:
        k = rng.randrange(len(frontier))
        frontier[k], frontier[-1] = frontier[-1], frontier[k]
        p = frontier.pop()
        if p in seen:
            continue
        seen.add(p)
        members.append(p)
        frontier.extend(q for q in adj.get(p, []) if q not in seen)
    return members


def write_network(path, edges, names):
    with open(path, "w") as f:
        for u, v in sorted(edges):
            f.write(f"{names[u]}\t{names[v]}\n")


def write_communities(path, communities, names):
    with open(path, "w") as f:
        for k, members in enumerate(communities):
            f.write(f"{k}:" + " " + "".join(names[p] + " " for p in members) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--size-a", type=int, default=6000)
    parser.add_argument("--size-b", type=int, default=15000)
    parser.add_argument("--communities-a", type=int, default=300)
    parser.add_argument("--communities-b", type=int, default=400)
    parser.add_argument("--seed", type=int, default=20261216)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out_dir, exist_ok=True)
    na = args.size_a
    nb = args.size_b

    names_a = [f"PA{i:05d}" for i in range(na)]
    names_b = [f"PB{j:05d}" for j in range(nb)]
    # Protein i of A is related to protein partner[i] of B.
    partner = rng.sample(range(nb), min(na, nb))

    edges_a = chung_lu_edges(rng, list(range(na)), heavy_tailed_weights(rng, na), 9.0)
    # B: the image of A's edges, 70 % kept, plus edges of its own.
    edges_b = set()
    for u, v in edges_a:
        if u < len(partner) and v < len(partner) and rng.random() < 0.7:
            x, y = partner[u], partner[v]
            edges_b.add((min(x, y), max(x, y)))
    edges_b |= chung_lu_edges(rng, list(range(nb)), heavy_tailed_weights(rng, nb), 4.0)

    # Every protein must stand in an interaction to be in its network.
    def connect_all(edges, n):
        touched = set(itertools.chain.from_iterable(edges))
        for p in range(n):
            if p not in touched:
                q = rng.randrange(n - 1)
                q = q + 1 if q >= p else q
                edges.add((min(p, q), max(p, q)))
    connect_all(edges_a, na)
    connect_all(edges_b, nb)

    write_network(os.path.join(args.out_dir, "net_a.txt"), edges_a, names_a)
    write_network(os.path.join(args.out_dir, "net_b.txt"), edges_b, names_b)

    self_a = [rng.uniform(80, 2000) for _ in range(na)]
    self_b = [rng.uniform(80, 2000) for _ in range(nb)]
    with open(os.path.join(args.out_dir, "scores.txt"), "w") as f:
        for i in range(na):
            f.write(f"{names_a[i]}\t{names_a[i]}\t{self_a[i]:.1f}\n")
        for j in range(nb):
            f.write(f"{names_b[j]}\t{names_b[j]}\t{self_b[j]:.1f}\n")
        for i in range(na):
            # Related pairs: 80 % have a hit, with a noisy share of the self-score.
            if i < len(partner) and rng.random() < 0.8:
                j = partner[i]
                share = min(1.0, max(0.05, rng.gauss(0.45, 0.2)))
                f.write(f"{names_a[i]}\t{names_b[j]}\t{share * min(self_a[i], self_b[j]):.1f}\n")
            # Noise: weaker hits against random proteins of B.
            for _ in range(int(rng.expovariate(1 / 3.0))):
                j = rng.randrange(nb)
                f.write(f"{names_a[i]}\t{names_b[j]}\t{rng.uniform(20, 0.3 * self_a[i]):.1f}\n")
            # A few paralogs within A.
            if rng.random() < 0.1:
                k = rng.randrange(na)
                if k != i:
                    f.write(f"{names_a[i]}\t{names_a[k]}\t{rng.uniform(30, 300):.1f}\n")

    adj_a, adj_b = adjacency(edges_a), adjacency(edges_b)
    communities_a = [grow_community(rng, adj_a, rng.randrange(na), community_size(rng))
                     for _ in range(args.communities_a)]
    # Half of B's communities are noisy images of communities of A; the rest are its own.
    communities_b = []
    for members in communities_a[: args.communities_b // 2]:
        image = [partner[p] for p in members if p < len(partner) and rng.random() < 0.8]
        if image:
            communities_b.append(image)
    while len(communities_b) < args.communities_b:
        communities_b.append(grow_community(rng, adj_b, rng.randrange(nb), community_size(rng)))
    write_communities(os.path.join(args.out_dir, "Communities_net1.txt"), communities_a, names_a)
    write_communities(os.path.join(args.out_dir, "Communities_net2.txt"), communities_b, names_b)


if __name__ == "__main__":
    main()
