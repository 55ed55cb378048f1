# Classes of proteins across all species: meridox-multi over the networks,
# the score files and the sequence-mode alignments of every pair, then one
# row of figures in classes.tsv (meridox-eval --classes when the config gives
# the true groups).


rule classes_manifest:
    """meridox-multi's manifest of the workflow's own files."""
    input:
        networks=expand("networks/{species}.txt.gz", species=NAMES),
        scores=["pairs/%s/%s/scores.txt.gz" % pair for pair in PAIRS],
        alignments=["pairs/%s/%s/sequence/meridox.pairs.txt" % pair for pair in PAIRS],
    output:
        "classes.manifest.txt",
    run:
        lines = ["network %s networks/%s.txt.gz" % (s, s) for s in NAMES]
        for a, b in PAIRS:
            lines.append("scores %s %s pairs/%s/%s/scores.txt.gz" % (a, b, a, b))
            lines.append("alignment %s %s pairs/%s/%s/sequence/meridox.pairs.txt" % (a, b, a, b))
        with open(output[0], "w") as f:
            f.write("\n".join(lines) + "\n")


rule classes:
    """meridox-multi: the classes and the interactions they conserve."""
    input:
        manifest="classes.manifest.txt",
        networks=expand("networks/{species}.txt.gz", species=NAMES),
        scores=["pairs/%s/%s/scores.txt.gz" % pair for pair in PAIRS],
        alignments=["pairs/%s/%s/sequence/meridox.pairs.txt" % pair for pair in PAIRS],
    output:
        classes="classes.txt",
        edges="classes.edges.txt",
        # The classes' part of report.html, written by meridox-multi itself.
        **({"html": "classes.html"} if REPORT else {}),
    params:
        multi=program("meridox-multi"),
        options=CONFIG["multi_options"],
        html=["--html", "classes.html"] if REPORT else [],
    threads: CONFIG["threads"]["multi"]
    resources:
        mem_mb=CONFIG["memory_mb"]["multi"],
    log:
        "logs/classes.log",
    shell:
        "{params.multi:q} -q {input.manifest:q} -o {output.classes:q} --edges {output.edges:q} "
        "--threads {threads} --work classes.pairs {params.html:q} {params.options:q} 2> {log:q}"


rule class_measures:
    """meridox-eval --classes against the true groups."""
    input:
        classes="classes.txt",
        groups=CONFIG["groups"] or [],
    output:
        "classes.eval.json",
    params:
        evaluate=program("meridox-eval"),
    threads: 1
    resources:
        mem_mb=CONFIG["memory_mb"]["evaluate"],
    log:
        "logs/class_measures.log",
    shell:
        "{params.evaluate:q} --json --classes {input.classes:q} --groups {input.groups:q} "
        "> {output:q} 2> {log:q}"


rule class_summary:
    """classes.tsv: one row of figures of the classes."""
    input:
        classes="classes.txt",
        measures="classes.eval.json" if CONFIG["groups"] else [],
    output:
        "classes.tsv",
    params:
        species=NAMES,
    script:
        "../scripts/class_summary.py"
