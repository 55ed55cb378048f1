"""report.html of the workflow: the classes' page that meridox-multi wrote
(classes.html), with a part added above the classes: every species pair's
figures side by side (S3, NC where known, EC, conserved interactions, the
seconds its alignment took), each row linking to the alignment's own page.

The pages keep their data as one JSON object in the element
<script type="application/json" id="meridox-data">; the page's script draws
a "runs" part when the object holds one. Run by Snakemake's script
directive, or by hand:
report.py OUT.html CLASSES.html SUMMARY.tsv [BENCHMARK.tsv ...] (one
benchmark file per row of the summary, in its order).
"""

import json
import os
import sys

START = '<script type="application/json" id="meridox-data">'
END = "</script>"

# Columns of the part: (title, summary.tsv column); the seconds come from
# Snakemake's benchmark file of the step that made the alignment.
FIGURES = [
    ("S3", "s3"),
    ("NC", "node_correctness"),
    ("EC", "ec"),
    ("conserved interactions", "conserved_interactions"),
    ("pairs", "pairs"),
]


def number_or_na(text):
    try:
        return float(text) if "." in text or "e" in text else int(text)
    except ValueError:
        return "NA"


def seconds(path):
    """The wall-clock seconds of a Snakemake benchmark file (its column s)."""
    with open(path) as f:
        header, row = f.readline().split("\t"), f.readline().split("\t")
    return round(float(row[header.index("s")]), 1)


def runs_part(summary_path, benchmark_paths):
    with open(summary_path) as f:
        header = f.readline().rstrip("\n").split("\t")
        rows = [dict(zip(header, line.rstrip("\n").split("\t"))) for line in f if line.strip()]
    columns = [{"title": "pair"}, {"title": "mode"}, {"title": "method"}]
    columns += [{"title": title, "number": True} for title, _ in FIGURES]
    columns.append({"title": "seconds", "number": True})
    cells, links = [], []
    for row, benchmark in zip(rows, benchmark_paths):
        a, b, mode, method = row["species_a"], row["species_b"], row["mode"], row["method"]
        cells.append([a + "-" + b, mode, method] +
                     [number_or_na(row[column]) for _, column in FIGURES] + [seconds(benchmark)])
        links.append("pairs/%s/%s/%s/%s.html" % (a, b, mode, method))
    return {"columns": columns, "rows": cells, "links": links}


def write_report(out_path, classes_page, summary_path, benchmark_paths):
    with open(classes_page, encoding="utf-8") as f:
        page = f.read()
    start = page.index(START) + len(START)
    end = page.index(END, start)
    data = json.loads(page[start:end])
    data["runs"] = runs_part(summary_path, benchmark_paths)
    data["title"] = "MERIDOX workflow: species pairs and classes"
    data["files"] = []
    # "</" cannot close the script element early when written "<\/".
    text = json.dumps(data, separators=(",", ":"), ensure_ascii=False).replace("</", "<\\/")
    page = page[:start] + text + page[end:]
    with open(out_path + ".tmp", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(out_path + ".tmp", out_path)


if "snakemake" in globals():
    write_report(snakemake.output[0], snakemake.input.classes, snakemake.input.summary,
                 list(snakemake.input.times))
elif __name__ == "__main__":
    write_report(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
