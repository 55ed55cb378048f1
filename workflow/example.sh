#!/bin/sh
# make workflow-example: four generated species through the whole workflow,
# with nothing downloaded. Network C is written as STRING links and network D
# as PSI-MI TAB, so that both converters of meridox-prep run; every species
# is annotated (function mode) and the true groups give classes.tsv its
# measures. Everything lands in workflow-example/.
# Usage: sh workflow/example.sh BUILD_DIR (needs snakemake and diamond)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-build}" && pwd)
out=$top/workflow-example
for tool in snakemake diamond python3; do
  command -v $tool >/dev/null 2>&1 || { echo "workflow-example: $tool is not installed" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
data=$out/data
python3 "$top/bench/quality/generate_benchmark.py" --proteins 60 --divergence low --species 4 \
  --seed 11 --out "$data"
# STRING protein.links: taxon prefix, combined score, a header line.
awk 'BEGIN { print "protein1 protein2 combined_score" } { print "9999." $1 " 9999." $2 " 900" }' \
  "$data/network_c.txt" > "$data/network_c.links.txt"
# PSI-MI TAB 2.5: 15 columns, uniprotkb ids, a physical association.
awk 'BEGIN { OFS = "\t"; print "#ID(s) interactor A\tID(s) interactor B\tAlt. ID(s) interactor A\tAlt. ID(s) interactor B\tAlias(es) interactor A\tAlias(es) interactor B\tInteraction detection method(s)\tPublication 1st author(s)\tPublication Identifier(s)\tTaxid interactor A\tTaxid interactor B\tInteraction type(s)\tSource database(s)\tInteraction identifier(s)\tConfidence value(s)" }
     { print "uniprotkb:" $1, "uniprotkb:" $2, "-", "-", "-", "-", "psi-mi:\"MI:0018\"(two hybrid)", "-", "-",
             "taxid:9999", "taxid:9999", "psi-mi:\"MI:0915\"(physical association)", "psi-mi:\"MI:0469\"(IntAct)",
             "intact:EBI-" NR, "-" }' "$data/network_d.txt" > "$data/network_d.mitab.txt"
cat > "$out/config.yaml" <<CONFIG
# Written by workflow/example.sh; workflow/config.example.yaml is the
# annotated template for real data.
species:
  - {name: a, proteome: $data/proteome_a.fasta, network: $data/network_a.txt, gaf: $data/annotations.gaf}
  - {name: b, proteome: $data/proteome_b.fasta, network: $data/network_b.txt, gaf: $data/annotations.gaf}
  - {name: c, proteome: $data/proteome_c.fasta, network: $data/network_c.links.txt, format: string, gaf: $data/annotations.gaf}
  - {name: d, proteome: $data/proteome_d.fasta, network: $data/network_d.mitab.txt, format: mitab, gaf: $data/annotations.gaf}
ontology: $data/gene_ontology.1_2.obo
bin_dir: $bin
truth:
  - {a: a, b: b, file: $data/truth.txt}
  - {a: a, b: c, file: $data/truth_a_c.txt}
  - {a: a, b: d, file: $data/truth_a_d.txt}
  - {a: b, b: c, file: $data/truth_b_c.txt}
  - {a: b, b: d, file: $data/truth_b_d.txt}
  - {a: c, b: d, file: $data/truth_c_d.txt}
groups: $data/groups.txt
threads: {diamond: 2, meridox: 2, refine: 2, multi: 2}
CONFIG
snakemake -s "$top/workflow/Snakefile" --configfile "$out/config.yaml" --cores 2 \
  --directory "$out/run" --quiet
echo "== $out/run/summary.tsv"
cat "$out/run/summary.tsv"
echo "== $out/run/classes.tsv"
cat "$out/run/classes.tsv"
