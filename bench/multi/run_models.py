#!/usr/bin/env python3
"""meridox-multi on species grown by several evolution models, with known groups.

Models: dmc, dmr and cg (generate_models.py: five species of 1,500 to 3,000
proteins along a species tree) and today's generator (generate_benchmark.py
--species 5 --proteins 2000, levels mid and high). For every model and seed,
the dataset is generated once and meridox aligns its ten pairs once (the
folder WORK/MODEL-SEED/work is reused); the alignments meridox-multi refines
are written once too (bench_multi_refined), and every setting measured after
that starts from them with --refine-moves 0, which gives the classes the
whole run gives.

  table        each model and seed at the defaults (and with --former PROGRAM,
               a meridox-multi of former defaults, beside them)
  sensitivity  each main knob at half and twice its default, mean over seeds

Figures: those of meridox-eval --classes, and "reach": the share of the
proteins whose true group has proteins in two species or more that are in a
class spanning two species or more.
"""

import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
QUALITY = os.path.join(HERE, "..", "quality")
TAGS = "abcde"
MODELS = ("dmc", "dmr", "cg", "today-mid", "today-high")

# The main knobs of the class building, with their defaults (see docs/multi.md).
KNOBS = {
    "ratio": 0.5, "aligned-bonus": 1.0, "topology-weight": 0.25, "triangle-weight": 1.0,
    "class-support": 0.5, "member-support": 0.2, "min-class-share": 0.15, "anchor-weight": 3.0,
    "ambiguity": 0.5, "paralog-support": 0.25,
}


def generate(folder, model, seed):
    if not os.path.exists(os.path.join(folder, "groups.txt")):
        if model.startswith("today-"):
            cmd = [os.path.join(QUALITY, "generate_benchmark.py"), "--proteins", "2000",
                   "--species", "5", "--divergence", model.split("-")[1]]
        else:
            cmd = [os.path.join(QUALITY, "generate_models.py"), "--model", model]
        subprocess.run([sys.executable] + cmd + ["--seed", str(seed), "--out", folder],
                       check=True, stdout=subprocess.DEVNULL)
    lines = ["network %s network_%s.txt" % (s, s) for s in TAGS]
    for j in range(len(TAGS)):
        for i in range(j):
            x, y = TAGS[i], TAGS[j]
            name = "scores.txt" if (x, y) == ("a", "b") else "scores_%s_%s.txt" % (x, y)
            lines.append("scores %s %s %s" % (x, y, name))
    write(os.path.join(folder, "manifest.txt"), "\n".join(lines) + "\n")
    return lines


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def pairs_manifest(folder, lines, template, name):
    """A manifest naming each pair's alignment, template % (x, y)."""
    extra = ["alignment %s %s %s" % (TAGS[i], TAGS[j], template % (TAGS[i], TAGS[j]))
             for j in range(len(TAGS)) for i in range(j)]
    path = os.path.join(folder, name)
    write(path, "\n".join(lines + extra) + "\n")
    return path


def prepare(build, work, model, seed):
    """The dataset's folder and its manifest of refined alignments."""
    folder = os.path.join(work, "%s-%d" % (model, seed))
    lines = generate(folder, model, seed)
    refined = os.path.join(folder, "refined")
    if not os.path.exists(os.path.join(refined, "d-e.refined.txt")):
        multi(build, folder, os.path.join(folder, "manifest.txt"), "first.txt",
              ["--refine-moves=0"])
        aligned = pairs_manifest(folder, lines, "work/%s-%s/net1_net2.meridox.nodes_algn.txt",
                                 "manifest.aligned.txt")
        os.makedirs(refined, exist_ok=True)
        subprocess.run([os.path.join(build, "bench_multi_refined"), aligned, refined], check=True)
    return folder, pairs_manifest(folder, lines, "refined/%s-%s.refined.txt",
                                  "manifest.refined.txt")


def multi(build, folder, manifest, out, options, program=None):
    start = time.monotonic()
    subprocess.run([program or os.path.join(build, "meridox-multi"), "-q", manifest, "-o",
                    os.path.join(folder, out), "--work", os.path.join(folder, "work")] + options,
                   check=True)
    return time.monotonic() - start


def reach(classes_path, groups_path):
    """Share of the proteins whose group spans two species or more that are in
    a class spanning two species or more."""
    group = {}
    with open(groups_path) as f:
        for line in f:
            token, g = line.split()
            group[token] = g
    species_of_group = {}
    for token, g in group.items():
        species_of_group.setdefault(g, set()).add(token.split(":")[0])
    wanted = {t for t, g in group.items() if len(species_of_group[g]) >= 2}
    placed = set()
    with open(classes_path) as f:
        for line in f:
            tokens = line.split("\t")[:-1]
            if len({t.split(":")[0] for t in tokens}) >= 2:
                placed.update(tokens)
    return len(wanted & placed) / len(wanted)


def measure(build, folder, classes):
    path = os.path.join(folder, classes)
    out = subprocess.run([os.path.join(build, "meridox-eval"), "--json", "--classes", path,
                          "--groups", os.path.join(folder, "groups.txt")],
                         check=True, capture_output=True, text=True).stdout
    m = json.loads(out)
    entropy = m["mean_normalised_entropy"]
    return {"spec": 100 * m["specificity"], "correct": 100 * m["correct_node_share"],
            "entropy": None if entropy is None else 100 * entropy,
            "coverage": 100 * m["coverage"], "reach": 100 * reach(path, os.path.join(
                folder, "groups.txt")),
            "allk": m["all_species_classes"],
            "allk_spec": None if m["all_species_specificity"] is None
            else 100 * m["all_species_specificity"]}


def run_setting(build, folder, manifest, options, name, program=None):
    multi(build, folder, manifest, name, ["--refine-moves=0"] + options, program)
    return measure(build, folder, name)


def fmt(v):
    return "n/a" if v is None else "%.1f" % v


def mean(values):
    values = [v for v in values if v is not None]
    return sum(values) / len(values) if values else None


def table(build, work, models, seeds, before):
    print("| model | seed | defaults | specificity % | correct nodes % | entropy x100 | "
          "coverage % | reach % | all-K classes | all-K specificity % |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    settings = ([("former", before)] if before else []) + [("new", None)]
    results = {}
    for model in models:
        for seed in seeds:
            folder, manifest = prepare(build, work, model, seed)
            for label, program in settings:
                m = run_setting(build, folder, manifest, [], "classes.%s.txt" % label, program)
                results.setdefault((model, label), []).append(m)
                print("| %s | %d | %s | %s | %s | %s | %s | %s | %d | %s |" % (
                    model, seed, label, fmt(m["spec"]), fmt(m["correct"]), fmt(m["entropy"]),
                    fmt(m["coverage"]), fmt(m["reach"]), m["allk"], fmt(m["allk_spec"])))
                sys.stdout.flush()
    # The means over the seeds, former -> new where both were run.
    keys = ("spec", "reach", "entropy", "allk_spec", "correct")
    print()
    print("| model | seeds | specificity % | reach % | entropy x100 | all-K specificity % | "
          "correct nodes % |")
    print("|---|---|---|---|---|---|---|")
    for model in models:
        cells = []
        for k in keys:
            values = [fmt(mean([m[k] for m in results[(model, label)]])) for label, _ in settings]
            cells.append(" → ".join(values))
        print("| %s | %s | %s |" % (model, ",".join(str(s) for s in seeds), " | ".join(cells)))


def sensitivity(build, work, models, seeds):
    """Each knob at half and twice its default: specificity / coverage, mean
    over the seeds, and the largest move from the defaults on any model."""
    print("| knob | value | " + " | ".join("%s spec / cov" % m for m in models) +
          " | largest move |")
    print("|---|---|" + "---|" * (len(models) + 1))
    rows = [("defaults", None, [])]
    for knob, value in KNOBS.items():
        for factor in (0.5, 2.0):
            v = value * factor
            if knob in ("ratio", "class-support", "member-support", "min-class-share",
                        "paralog-support", "ambiguity"):
                v = min(v, 1.0)
            rows.append((knob, v, ["--%s=%g" % (knob, v)]))
    prepared = {(m, s): prepare(build, work, m, s) for m in models for s in seeds}
    base = None
    for knob, v, options in rows:
        figures = []
        for model in models:
            ms = [run_setting(build, *prepared[(model, s)], options, "sweep.txt") for s in seeds]
            figures.append((mean([m["spec"] for m in ms]), mean([m["coverage"] for m in ms])))
        base = base or figures
        move = max(max(abs(f[0] - b[0]), abs(f[1] - b[1])) for f, b in zip(figures, base))
        print("| %s | %s | %s | %.1f |" % (knob, "" if v is None else "%g" % v,
                                           " | ".join("%.1f / %.1f" % f for f in figures), move))
        sys.stdout.flush()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--models", default=",".join(MODELS))
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--former", default="", help="a meridox-multi of former defaults to compare")
    p.add_argument("--sensitivity", action="store_true")
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    models = args.models.split(",")
    seeds = [int(s) for s in args.seeds.split(",")]
    if args.sensitivity:
        sensitivity(args.build, args.work, models, seeds)
    else:
        table(args.build, args.work, models, seeds, args.former)


if __name__ == "__main__":
    main()
