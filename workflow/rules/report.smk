# report.html: every species pair's figures side by side, each row linking to
# its alignment's own page (meridox-eval --html), and meridox-multi's classes
# (classes.html). Written when the browser libraries are installed
# (report: auto), as meridox-eval and meridox-multi need them.


rule pair_page:
    """meridox-eval --html: the report page of one alignment."""
    input:
        unpack(evaluate_inputs),
    output:
        "pairs/{a}/{b}/{mode}/{method}.html",
    params:
        evaluate=program("meridox-eval"),
        extra=lambda w, input: evaluate_options(input),
    threads: 1
    resources:
        mem_mb=CONFIG["memory_mb"]["evaluate"],
    log:
        "logs/pair_page/{a}/{b}/{mode}.{method}.log",
    shell:
        "{params.evaluate:q} {input.network_a:q} {input.network_b:q} {input.pairs:q} "
        "{params.extra} --html {output:q} > {log:q} 2>&1"


rule report:
    """report.html: the pairs' figures and pages, and the classes."""
    input:
        summary="summary.tsv",
        classes="classes.html",
        pages=["pairs/%s/%s/%s/%s.html" % run for run in RUNS],
        times=["benchmarks/%s/%s/%s/%s.tsv" % run for run in RUNS],
    output:
        "report.html",
    script:
        "../scripts/report.py"
