#!/usr/bin/env python3
"""Alignment quality of meridox against two baselines, as a Markdown table.

For every generated benchmark (sizes x divergence levels, see
generate_benchmark.py) and for the real yeast network against its noisier
copy (skipped when the shared data folder is absent), this script runs

  meridox, sequence mode            NETWORK_A NETWORK_B SCORES
  meridox, sequence+function mode   ... ANNOTATIONS, with the ontology and the
                                    association file in the run's folder
  meridox + meridox-refine          the sequence-mode alignment refined with
                                    the default settings, and the same search
                                    from a random start (--start random)
  mutual best hits                  baselines.py mutual-best
  random one-to-one pairing         baselines.py random, seed 1

in a fresh working folder each, scores every alignment with
`meridox-eval --json --truth`, and prints the table of EC, S3, LCCS and the
recall of the true pairs (also written to WORK/results.md). With --update-docs the table
replaces the one between the quality-table markers of docs/quality.md.

A meridox run that fails or writes no result is shown as such in the table;
the script itself only fails when meridox-eval is missing.
"""

import argparse
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import baselines  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
RESULT = "net1_net2.meridox.nodes_algn.txt"
ONTOLOGY = "gene_ontology.1_2.obo"
ASSOCIATIONS = "intact.gene_assocs.txt"
BEGIN = "<!-- quality-table:begin -->"
END = "<!-- quality-table:end -->"


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default=os.path.join(TOP, "build"),
                   help="folder holding meridox, meridox-eval and CFinder_commandline")
    p.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "meridox-quality"),
                   help="folder for generated data and runs (emptied first)")
    p.add_argument("--sizes", default="100,1000,5000", help="ancestral proteins, comma-separated")
    p.add_argument("--levels", default="low,mid,high", help="divergence levels, comma-separated")
    p.add_argument("--seed", type=int, default=1, help="generator seed")
    p.add_argument("--modes", default="sequence,function",
                   help="meridox modes to run: sequence, function, or both")
    p.add_argument("--data", default=os.path.join(os.path.dirname(TOP), "shared", "data"),
                   help="shared real-data folder (yeast-noise/ and go/); skipped when absent")
    p.add_argument("--no-real", action="store_true", help="skip the real yeast data")
    p.add_argument("--timeout", type=float, default=3600.0, help="seconds allowed per meridox run")
    p.add_argument("--update-docs", action="store_true",
                   help="write the table into docs/quality.md between the quality-table markers")
    return p.parse_args(argv)


class Dataset:
    def __init__(self, name, folder, net_a, net_b, scores, truth, annotations, ontology):
        self.name = name
        self.folder = folder
        self.net_a, self.net_b, self.scores = net_a, net_b, scores
        self.truth, self.annotations = truth, annotations
        self.ontology = ontology      # callable writing the OBO file into a folder, or None


def generated_datasets(args, work):
    out = []
    for size in [int(s) for s in args.sizes.split(",") if s]:
        for level in [l for l in args.levels.split(",") if l]:
            folder = os.path.join(work, "gen-%d-%s" % (size, level))
            subprocess.run([sys.executable, os.path.join(HERE, "generate_benchmark.py"),
                            "--proteins", str(size), "--divergence", level,
                            "--seed", str(args.seed), "--out", folder],
                           check=True, stdout=subprocess.DEVNULL)
            with open(os.path.join(folder, "summary.json")) as f:
                summary = json.load(f)
            f = lambda n, d=folder: os.path.join(d, n)
            obo = f(ONTOLOGY)
            out.append(Dataset(
                "synthetic %d/%d, %s" % (summary["proteins_a"], summary["proteins_b"], level),
                folder, f("network_a.txt"), f("network_b.txt"), f("scores.txt"),
                f("truth.txt"), f("annotations.gaf"),
                lambda dest, obo=obo: shutil.copyfile(obo, dest)))
    return out


def real_dataset(args, work):
    yeast = os.path.join(args.data, "yeast-noise")
    go = os.path.join(args.data, "go", "go-basic-2022-07-01.obo.gz")
    if args.no_real or not os.path.isdir(yeast):
        return None
    f = lambda n: os.path.join(yeast, n)

    def ontology(dest):
        with gzip.open(go, "rb") as src, open(dest, "wb") as out:
            shutil.copyfileobj(src, out)

    sizes = tuple(len(baselines.network_proteins(f(n))) for n in ("syeast0.net", "syeast25.net"))
    return Dataset("yeast syeast0/syeast25, %d/%d" % sizes, os.path.join(work, "yeast-noise"),
                   f("syeast0.net"), f("syeast25.net"), f("scores.txt"), f("truth.txt"),
                   f("annotations.gaf"), ontology if os.path.exists(go) else None)


def run_meridox(args, data, mode, run_dir):
    """Runs meridox in a fresh folder; (pairs file or None, note, seconds)."""
    os.makedirs(run_dir)
    finder = os.path.join(args.build, "CFinder_commandline")
    if os.path.exists(finder):
        shutil.copy2(finder, run_dir)
    cmd = [os.path.join(args.build, "meridox"), data.net_a, data.net_b, data.scores]
    if mode == "function":
        if data.ontology is None:
            return None, "no ontology", 0.0
        data.ontology(os.path.join(run_dir, ONTOLOGY))
        shutil.copyfile(data.annotations, os.path.join(run_dir, ASSOCIATIONS))
        cmd.append(data.annotations)
    start = time.monotonic()
    try:
        with open(os.path.join(run_dir, "meridox.log"), "w") as log:
            status = subprocess.run(cmd, cwd=run_dir, stdout=log, stderr=subprocess.STDOUT,
                                    timeout=args.timeout).returncode
    except subprocess.TimeoutExpired:
        return None, "timed out", time.monotonic() - start
    seconds = time.monotonic() - start
    result = os.path.join(run_dir, RESULT)
    if status != 0:
        return None, "failed (status %d)" % status, seconds
    if not os.path.exists(result):
        return None, "no result file", seconds
    return result, "", seconds


def run_refine(args, data, start, run_dir):
    """Refines `start` (a pairs file, or None for a random start); (pairs, note, seconds)."""
    os.makedirs(run_dir)
    out = os.path.join(run_dir, "refined.txt")
    cmd = [os.path.join(args.build, "meridox-refine"), data.net_a, data.net_b, data.scores]
    cmd += [start] if start else ["--start", "random"]
    cmd += ["-o", out]
    begin = time.monotonic()
    with open(os.path.join(run_dir, "refine.log"), "w") as log:
        status = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=log).returncode
    seconds = time.monotonic() - begin
    if status != 0:
        return None, "failed (status %d)" % status, seconds
    return out, "", seconds


def baseline(data, kind, run_dir):
    os.makedirs(run_dir)
    out = os.path.join(run_dir, "pairs.txt")
    extra = data.scores if kind == "mutual-best" else "1"
    start = time.monotonic()
    subprocess.run([sys.executable, os.path.join(HERE, "baselines.py"), kind, data.net_a,
                    data.net_b, extra, out], check=True)
    return out, "", time.monotonic() - start


def evaluate(args, data, pairs):
    proc = subprocess.run([os.path.join(args.build, "meridox-eval"), data.net_a, data.net_b,
                           pairs, "--truth", data.truth, "--json"],
                          capture_output=True, text=True)
    if proc.returncode != 0:
        return None, proc.stderr.strip()
    return json.loads(proc.stdout), ""


def share(value):
    return "n/a" if value is None else "%.3f" % value


def row(data, method, figures, note, seconds):
    if figures is None:
        return "| %s | %s | %s | | | | | |" % (data.name, method, note or "failed")
    return "| %s | %s | %d | %s | %s | %d (%d) | %s | %.1f |" % (
        data.name, method, figures["pairs"], share(figures["ec"]), share(figures["s3"]),
        figures["lccs_nodes"], figures["lccs_interactions"],
        share(figures["truth"]["true_pair_recall"]), seconds)


def update_docs(table):
    path = os.path.join(TOP, "docs", "quality.md")
    with open(path) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.stderr.write("run_quality: docs/quality.md has no quality-table markers; not updated\n")
        return
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(head + BEGIN + "\n" + table + END + tail)


def main(argv):
    args = parse_args(argv)
    args.build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(args.build, "meridox-eval")):
        sys.stderr.write("run_quality: %s/meridox-eval not found; run `make` first\n" % args.build)
        return 1
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    datasets = generated_datasets(args, work)
    real = real_dataset(args, work)
    if real is not None:
        datasets.append(real)
    else:
        sys.stderr.write("run_quality: real data not found under %s; skipped\n" % args.data)
    modes = [m for m in args.modes.split(",") if m]

    lines = ["| data (proteins A/B) | method | pairs | EC | S3 | LCCS nodes (interactions) "
             "| recall of true pairs | seconds |",
             "|---|---|---:|---:|---:|---:|---:|---:|"]
    for data in datasets:
        os.makedirs(data.folder, exist_ok=True)
        runs = []
        for mode in modes:
            runs.append(("meridox, %s" % ("sequence" if mode == "sequence" else
                                          "sequence+function"),
                         lambda d, mode=mode: run_meridox(args, data, mode, d), "run-" + mode))
        if "sequence" in modes and os.path.exists(os.path.join(args.build, "meridox-refine")):
            seq_result = os.path.join(data.folder, "run-sequence", RESULT)
            runs.append(("meridox, sequence + refine",
                         lambda d: run_refine(args, data, seq_result, d)
                         if os.path.exists(seq_result) else (None, "no meridox result", 0.0),
                         "refine"))
            runs.append(("refine from a random start",
                         lambda d: run_refine(args, data, None, d), "refine-random"))
        runs.append(("mutual best hits", lambda d: baseline(data, "mutual-best", d),
                     "mutual-best"))
        runs.append(("random one-to-one", lambda d: baseline(data, "random", d), "random"))
        for method, runner, sub in runs:
            run_dir = os.path.join(data.folder, sub)
            shutil.rmtree(run_dir, ignore_errors=True)
            pairs, note, seconds = runner(run_dir)
            figures = None
            if pairs is not None:
                figures, note = evaluate(args, data, pairs)
            lines.append(row(data, method, figures, note, seconds))
            sys.stderr.write("run_quality: %s, %s: %s\n" % (data.name, method,
                                                             note or "done"))
    table = "\n".join(lines) + "\n"
    with open(os.path.join(work, "results.md"), "w") as f:
        f.write(table)
    sys.stdout.write(table)
    if args.update_docs:
        update_docs(table)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
