#!/usr/bin/env python3
"""meridox alone against meridox followed by meridox-refine, side by side.

Data: the generated benchmark with known answers at 5,000 ancestral proteins,
mid and high divergence (seed 1), and, when the shared data folder is present,
the yeast network against its noisier copy and yeast against human. For each,
meridox runs in the sequence mode, meridox-refine refines its alignment with
the default settings (and, for comparison, searches from a random start), and
meridox-eval scores every result. On yeast against human the refinement runs
with --complete over a range of weights --beta, which traces S3 against the
number of aligned pairs that have a sequence score.

Prints one Markdown table (also written to WORK/refine.md): pairs, S3, node
correctness (where the true pairs are known), pairs with a sequence score,
the refinement's processor seconds (user + system, both threads) and wall
seconds, moves a second, and whether the objective ended at or above its start.
"""

import argparse
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
RESULT = "net1_net2.meridox.nodes_algn.txt"


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default=os.path.join(TOP, "build"))
    p.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "meridox-refine-bench"))
    p.add_argument("--data", default=os.path.join(os.path.dirname(TOP), "shared", "data"))
    p.add_argument("--betas", default="0,0.1,0.2,0.3,0.5,1",
                   help="weights for the yeast-human curve")
    p.add_argument("--skip-curve", action="store_true", help="no yeast-human weight curve")
    return p.parse_args(argv)


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_meridox(build, folder, net_a, net_b, scores):
    run = os.path.join(folder, "meridox")
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    shutil.copy2(os.path.join(build, "CFinder_commandline"), run)
    cpu, wall = children_cpu(), time.monotonic()
    subprocess.run([os.path.join(build, "meridox"), net_a, net_b, scores], cwd=run,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return os.path.join(run, RESULT), children_cpu() - cpu, time.monotonic() - wall


def run_refine(build, out, net_a, net_b, scores, start, extra):
    cmd = [os.path.join(build, "meridox-refine"), net_a, net_b, scores]
    cmd += [start] if start else ["--start", "random"]
    cmd += ["-o", out] + extra
    cpu, wall = children_cpu(), time.monotonic()
    proc = subprocess.run(cmd, capture_output=True, text=True, check=True)
    figures = {"cpu": children_cpu() - cpu, "wall": time.monotonic() - wall}
    objective = re.findall(r"objective ([0-9.]+)", proc.stderr)
    figures["kept_start"] = float(objective[-1]) >= float(objective[0])
    moves = re.search(r"(\d+) moves in", proc.stderr)
    figures["rate"] = int(moves.group(1)) / max(figures["wall"], 1e-9)
    return figures


def evaluate(build, net_a, net_b, pairs, truth):
    cmd = [os.path.join(build, "meridox-eval"), net_a, net_b, pairs, "--json"]
    if truth:
        cmd += ["--truth", truth]
    figures = json.loads(subprocess.run(cmd, capture_output=True, text=True,
                                        check=True).stdout)
    with open(pairs) as f:
        scored = sum(1 for line in f if float(line.split()[2]) > 0)
    nc = figures.get("truth", {}).get("true_pair_recall") if truth else None
    return figures["pairs"], figures["s3"], nc, scored


def row(name, method, evaluated, run=None):
    pairs, s3, nc, scored = evaluated
    cells = [name, method, str(pairs), "%.3f" % s3, "n/a" if nc is None else "%.3f" % nc,
             str(scored)]
    if run:
        cells += ["%.1f" % run["cpu"], "%.1f" % run["wall"], "%.2f M" % (run["rate"] / 1e6),
                  "yes" if run["kept_start"] else "NO"]
    else:
        cells += ["", "", "", ""]
    return "| " + " | ".join(cells) + " |"


def datasets(args, work):
    out = []
    for level in ("mid", "high"):
        folder = os.path.join(work, "synthetic-" + level)
        subprocess.run([sys.executable, os.path.join(TOP, "bench", "quality",
                                                     "generate_benchmark.py"),
                        "--proteins", "5000", "--divergence", level, "--seed", "1",
                        "--out", folder], check=True, stdout=subprocess.DEVNULL)
        f = lambda n, d=folder: os.path.join(d, n)
        out.append(("synthetic 5000, " + level, folder, f("network_a.txt"), f("network_b.txt"),
                    f("scores.txt"), f("truth.txt")))
    yeast = os.path.join(args.data, "yeast-noise")
    if os.path.isdir(yeast):
        f = lambda n: os.path.join(yeast, n)
        out.append(("yeast-noise", os.path.join(work, "yeast-noise"), f("syeast0.net"),
                    f("syeast25.net"), f("scores.txt"), f("truth.txt")))
    return out


def sc_hs(args, work):
    src = os.path.join(args.data, "sc-hs")
    if not os.path.isdir(src):
        return None
    folder = os.path.join(work, "sc-hs")
    os.makedirs(folder, exist_ok=True)
    scores = os.path.join(folder, "scores.txt")
    with open(scores, "wb") as out:
        subprocess.run(["gzip", "-dc", os.path.join(src, "scores.txt.gz")], stdout=out,
                       check=True)
    return folder, os.path.join(src, "sc.net"), os.path.join(src, "hs.net"), scores


def main(argv):
    args = parse_args(argv)
    args.build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(args.build, "meridox-refine")):
        sys.stderr.write("run_refine: %s/meridox-refine not found; run `make`\n" % args.build)
        return 1
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    lines = ["| data | method | pairs | S3 | recall of true pairs | pairs with a sequence score "
             "| refine CPU s | refine wall s | moves/s | objective >= start |",
             "|---|---|---:|---:|---:|---:|---:|---:|---:|:-:|"]

    def emit(line):
        lines.append(line)
        sys.stderr.write(line + "\n")

    for name, folder, net_a, net_b, scores, truth in datasets(args, work):
        os.makedirs(folder, exist_ok=True)
        start, cpu, wall = run_meridox(args.build, folder, net_a, net_b, scores)
        emit(row(name, "meridox (%.1f s)" % wall, evaluate(args.build, net_a, net_b, start, truth)))
        for label, begin in (("meridox + refine", start), ("refine, random start", None)):
            out = os.path.join(folder, "refined-%s.txt" % ("random" if begin is None else "start"))
            run = run_refine(args.build, out, net_a, net_b, scores, begin, [])
            emit(row(name, label, evaluate(args.build, net_a, net_b, out, truth), run))

    pair = None if args.skip_curve else sc_hs(args, work)
    if pair:
        folder, net_a, net_b, scores = pair
        start, cpu, wall = run_meridox(args.build, folder, net_a, net_b, scores)
        emit(row("yeast-human", "meridox (%.1f s)" % wall,
                 evaluate(args.build, net_a, net_b, start, None)))
        for beta in [b for b in args.betas.split(",") if b]:
            out = os.path.join(folder, "refined-%s.txt" % beta)
            run = run_refine(args.build, out, net_a, net_b, scores, start,
                             ["--complete", "--beta", beta])
            emit(row("yeast-human", "refine --complete --beta " + beta,
                     evaluate(args.build, net_a, net_b, out, None), run))

    table = "\n".join(lines) + "\n"
    with open(os.path.join(work, "refine.md"), "w") as f:
        f.write(table)
    sys.stdout.write(table)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
