#!/usr/bin/env python3
"""meridox-multi on generated species with known groups, beside two simple merges.

For each seed (1 and 2) and divergence level (mid and high, the level's
duplication rates included): five species of about 2,000 proteins from one
ancestor (generate_benchmark.py --species 5), their sequence scores for every
pair, and groups.txt, the ancestral protein of every protein. meridox-multi
runs from the manifest alone (meridox aligns the ten pairs in its working
folder); then, from the same pairwise alignments:

  naive        the union of meridox's pairwise pairs, split where a class would
               hold two proteins of one species (baselines.py)
  sequence     the same merge over reciprocal best sequence hits (baselines.py)
  multi        meridox-multi at its defaults
  multi -ref   meridox-multi --refine-moves 0 (meridox's alignments as they are:
               what meridox-refine's search gives)
  multi -seq   meridox-multi --sequence-only (no pairwise alignments)
  multi -par   meridox-multi --no-paralogs (what the paralog rule gains)

Every class file is measured by meridox-eval --classes against groups.txt.
With --big, one run of eight species of 5,000 proteins gives the whole
run's wall time and peak memory, and K = 3, 5, 8 the scaling line.
"""

import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import baselines  # noqa: E402

GENERATOR = os.path.join(HERE, "..", "quality", "generate_benchmark.py")
TAGS = "abcdefgh"


def generate(folder, proteins, species, level, seed=1):
    if not os.path.exists(os.path.join(folder, "groups.txt")):
        subprocess.run([sys.executable, GENERATOR, "--proteins", str(proteins), "--species",
                        str(species), "--divergence", level, "--seed", str(seed), "--out",
                        folder], check=True, stdout=subprocess.DEVNULL)
    names = TAGS[:species]
    lines = ["network %s network_%s.txt" % (s, s) for s in names]
    for j in range(species):
        for i in range(j):
            x, y = names[i], names[j]
            lines.append("scores %s %s %s" % (x, y, "scores.txt" if (x, y) == ("a", "b")
                                              else "scores_%s_%s.txt" % (x, y)))
    with open(os.path.join(folder, "manifest.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return names


def with_alignments(folder, names):
    """manifest.aligned.txt: the manifest with the pairwise alignments of the first run."""
    with open(os.path.join(folder, "manifest.txt")) as f:
        text = f.read()
    for j in range(len(names)):
        for i in range(j):
            x, y = names[i], names[j]
            text += "alignment %s %s work/%s-%s/net1_net2.meridox.nodes_algn.txt\n" % (x, y, x, y)
    path = os.path.join(folder, "manifest.aligned.txt")
    with open(path, "w") as f:
        f.write(text)
    return path


def run_multi(build, folder, manifest, out, options=()):
    """Runs meridox-multi; (wall seconds, peak resident memory in MB of it or of
    the largest of the meridox runs it waited for, as /usr/bin/time gives it)."""
    memory = os.path.join(folder, "peak_kb.txt")
    start = time.monotonic()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", memory,
                    os.path.join(build, "meridox-multi"), "-q", manifest, "-o", out,
                    "--work", os.path.join(folder, "work")] + list(options), check=True)
    seconds = time.monotonic() - start
    with open(memory) as f:
        peak = float(f.read().split()[-1]) / 1024.0
    return seconds, peak


def measure(build, classes, groups):
    out = subprocess.run([os.path.join(build, "meridox-eval"), "--json", "--classes", classes,
                          "--groups", groups], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def pct(v):
    return "n/a" if v is None else "%.1f" % (100.0 * v)


def row(level, method, m, seconds):
    ncs = [p["node_correctness"] for p in m["pairs"].values() if p["node_correctness"] is not None]
    return ("| %s | %s | %d | %s | %s | %s | %s | %d | %s | %s | %s |" %
            (level, method, m["classes"], pct(m["specificity"]),
             "n/a" if m["mean_normalised_entropy"] is None else "%.1f" % (100 * m["mean_normalised_entropy"]),
             pct(m["correct_node_share"]), pct(m["coverage"]), m["all_species_classes"],
             pct(m["all_species_specificity"]), pct(sum(ncs) / len(ncs) if ncs else None),
             "%.1f" % seconds if seconds is not None else ""))


def quality(build, work, seeds):
    print("== meridox-multi: 5 species x 2,000 ancestral proteins "
          "(specificity, entropy x100, correct nodes: targets >= 94, <= 5, >= 60)")
    print("| seed | level | method | classes | specificity % | entropy x100 | correct nodes % | "
          "coverage % | all-K classes | all-K specificity % | mean pair NC % | seconds |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for seed in seeds:
        for level in ("mid", "high"):
            folder = os.path.join(work, "k5-2000-" + level + ("" if seed == 1 else "-seed%d" % seed))
            names = generate(folder, 2000, 5, level, seed)
            groups = os.path.join(folder, "groups.txt")
            out = lambda name: os.path.join(folder, name)
            show = lambda method, classes, seconds: print(
                "| %d %s" % (seed, row(level, method, measure(build, classes, groups), seconds)))
            seconds, _ = run_multi(build, folder, out("manifest.txt"), out("multi.txt"))
            aligned = with_alignments(folder, names)
            baselines.naive(aligned, out("naive.txt"))
            baselines.sequence(aligned, out("sequence.txt"))
            show("naive merge of meridox pairs", out("naive.txt"), None)
            show("reciprocal best hits merge", out("sequence.txt"), None)
            show("meridox-multi", out("multi.txt"), seconds)
            for label, option in (("meridox-multi --refine-moves 0", "--refine-moves=0"),
                                  ("meridox-multi --sequence-only", "--sequence-only"),
                                  ("meridox-multi --no-paralogs", "--no-paralogs")):
                s, _ = run_multi(build, folder, aligned, out("variant.txt"), [option])
                show(label, out("variant.txt"), s)
            sys.stdout.flush()


def big(build, work):
    print("== meridox-multi: K species x 5,000 ancestral proteins, mid, the whole run "
          "(pairwise alignments included)")
    print("| K | proteins | pairs | wall s | peak MB | specificity % | correct nodes % |")
    print("|---|---|---|---|---|---|---|")
    for k in (3, 5, 8):
        folder = os.path.join(work, "k%d-5000-mid" % k)
        generate(folder, 5000, k, "mid")
        seconds, peak = run_multi(build, folder, os.path.join(folder, "manifest.txt"),
                                  os.path.join(folder, "multi.txt"))
        m = measure(build, os.path.join(folder, "multi.txt"), os.path.join(folder, "groups.txt"))
        print("| %d | %d | %d | %.1f | %.0f | %s | %s |" %
              (k, m["proteins"], k * (k - 1) // 2, seconds, peak, pct(m["specificity"]),
               pct(m["correct_node_share"])))
        sys.stdout.flush()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--big", action="store_true")
    p.add_argument("--seeds", default="1,2", help="generator seeds, comma-separated")
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    quality(args.build, args.work, [int(s) for s in args.seeds.split(",")])
    if args.big:
        big(args.build, args.work)


if __name__ == "__main__":
    main()
