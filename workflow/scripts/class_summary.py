"""classes.tsv of the workflow: one row of figures of meridox-multi's classes.

The counts come from the classes file; the measures against the true groups
(specificity, correct nodes, ...) from meridox-eval --classes --json when the
config gives the groups, NA otherwise. Run by Snakemake's script directive,
or by hand: class_summary.py OUT.tsv CLASSES.txt K [EVAL.json].
"""

import json
import sys

# Columns from meridox-eval's JSON: (header, key).
MEASURES = [
    ("specificity", "specificity"),
    ("correct_node_share", "correct_node_share"),
    ("mean_normalised_entropy", "mean_normalised_entropy"),
    ("coverage", "coverage"),
    ("all_species_specificity", "all_species_specificity"),
]


def summarise(out_path, classes_path, species, eval_path):
    classes = proteins = all_species = 0
    with open(classes_path) as f:
        for line in f:
            tokens = line.rstrip("\n").split("\t")[:-1]
            classes += 1
            proteins += len(tokens)
            all_species += len({t.split(":", 1)[0] for t in tokens}) == species
    evaluation = {}
    if eval_path:
        with open(eval_path) as f:
            evaluation = json.load(f)
    header = ["species", "classes", "proteins_in_classes", "all_species_classes"]
    row = [species, classes, proteins, all_species]
    for name, key in MEASURES:
        header.append(name)
        value = evaluation.get(key)
        row.append("NA" if value is None else value)
    with open(out_path, "w") as f:
        f.write("\t".join(header) + "\n" + "\t".join(str(v) for v in row) + "\n")


if "snakemake" in globals():
    measures = snakemake.input.measures
    if not isinstance(measures, str):
        measures = measures[0] if measures else None
    summarise(snakemake.output[0], snakemake.input.classes, len(snakemake.params.species),
              measures)
elif __name__ == "__main__":
    summarise(sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else None)
