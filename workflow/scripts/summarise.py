"""summary.tsv of the workflow: one row per pair of species and alignment.

Run by Snakemake's script directive (the `snakemake` object holds the inputs,
the output and params.runs, "A B MODE METHOD" for each input in order), or by
hand: summarise.py OUT.tsv "A B MODE METHOD" EVAL.json ... (pairs of a run
and its meridox-eval --json file).
"""

import json
import sys

# Columns after species_a, species_b, mode and method: (header, path of the
# figure in meridox-eval's JSON).
FIGURES = [
    ("pairs", ("pairs",)),
    ("proteins_a", ("proteins_a",)),
    ("aligned_a", ("aligned_a",)),
    ("proteins_b", ("proteins_b",)),
    ("aligned_b", ("aligned_b",)),
    ("conserved_interactions", ("conserved_interactions",)),
    ("ec", ("ec",)),
    ("ics", ("ics",)),
    ("s3", ("s3",)),
    ("lccs_nodes", ("lccs_nodes",)),
    ("lccs_interactions", ("lccs_interactions",)),
    ("node_correctness", ("truth", "node_correctness")),
    ("true_pair_recall", ("truth", "true_pair_recall")),
    ("go_sharing_share", ("go", "sharing_share")),
    ("mean_go_jaccard", ("go", "mean_jaccard")),
]


def figure(evaluation, path):
    """The figure at `path`, as text; NA where the evaluation has none."""
    value = evaluation
    for key in path:
        if not isinstance(value, dict) or key not in value:
            return "NA"
        value = value[key]
    return "NA" if value is None else str(value)


def summarise(out_path, runs, eval_paths):
    rows = ["\t".join(["species_a", "species_b", "mode", "method"] + [h for h, _ in FIGURES])]
    for run, path in zip(runs, eval_paths):
        with open(path) as f:
            evaluation = json.load(f)
        rows.append("\t".join(run.split() + [figure(evaluation, p) for _, p in FIGURES]))
    with open(out_path, "w") as f:
        f.write("\n".join(rows) + "\n")


if "snakemake" in globals():
    summarise(snakemake.output[0], snakemake.params.runs, list(snakemake.input))
elif __name__ == "__main__":
    summarise(sys.argv[1], sys.argv[2::2], sys.argv[3::2])
