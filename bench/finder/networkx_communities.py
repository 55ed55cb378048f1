#!/usr/bin/python3
"""Reference timing and results: networkx's k_clique_communities on a network file.

usage: networkx_communities.py NETWORK [OUTDIR]

Times networkx.algorithms.community.k_clique_communities for every k from 3 to
the largest clique size, each call as a user would make it (networkx finds the
cliques itself), and prints the total seconds. With OUTDIR, writes the
communities of each k as sorted lines of sorted names to OUTDIR/k=K, for
comparison with the finder (see compare_communities.py).
"""
import os
import sys
import time

import networkx as nx
from networkx.algorithms.community import k_clique_communities


def main():
    graph = nx.Graph()
    with open(sys.argv[1]) as f:
        for line in f:
            t = line.split()
            if len(t) >= 2 and t[0] != t[1]:
                graph.add_edge(t[0], t[1])
    largest = max((len(c) for c in nx.find_cliques(graph)), default=0)
    outdir = sys.argv[2] if len(sys.argv) > 2 else None
    if outdir:
        os.makedirs(outdir, exist_ok=True)
    total = 0.0
    for k in range(3, largest + 1):
        start = time.perf_counter()
        communities = list(k_clique_communities(graph, k))
        seconds = time.perf_counter() - start
        total += seconds
        print("k=%d: %d communities, %.2f s" % (k, len(communities), seconds), file=sys.stderr)
        if outdir:
            lines = sorted(" ".join(sorted(c)) for c in communities)
            with open(os.path.join(outdir, "k=%d" % k), "w") as f:
                f.writelines(l + "\n" for l in lines)
    print("%.2f" % total)


if __name__ == "__main__":
    main()
