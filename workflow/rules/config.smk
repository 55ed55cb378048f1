# The workflow's config: checked, completed with defaults, and turned into the
# lists of species, pairs and runs that the rules are written over, with the
# helpers that give each rule its inputs and command-line words.

import itertools
import re
import shlex

# Defaults of every setting but the species; a config file overrides them key
# by key (one level deep for the dictionaries).
DEFAULTS = {
    "bin_dir": "",            # folder of the meridox programs; "" = found on PATH
    "ontology": "",           # GO in OBO form (go-basic.obo); needed for the function mode
    "refine": "auto",         # auto: run meridox-refine when installed; yes; no
    "report": "auto",         # auto: report.html when the browser libraries are installed; yes; no
    "diamond_options": ["--sensitive", "--max-target-seqs", "50", "--evalue", "1e-5"],
    "scores_options": [],     # extra options of meridox-prep scores
    "refine_options": [],     # extra options of meridox-refine
    "truth": [],              # optional true pairs: [{a: SPECIES, b: SPECIES, file: PATH}]
    "groups": "",             # optional true groups: SPECIES:protein, tab, group a line
    "multi_options": [],      # extra options of meridox-multi
    "threads": {"diamond": 4, "meridox": 2, "refine": 2, "multi": 2},
    "memory_mb": {"diamond_db": 2000, "diamond_search": 8000, "prep": 2000,
                  "meridox": 8000, "refine": 4000, "evaluate": 2000, "multi": 8000},
}

NETWORK_FORMATS = ("plain", "biogrid", "mitab", "string")
NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.]*$")


def complete_config(given):
    merged = {}
    for key, value in DEFAULTS.items():
        if isinstance(value, dict):
            merged[key] = dict(value, **given.get(key, {}))
        else:
            merged[key] = given.get(key, value)
    unknown = set(given) - set(DEFAULTS) - {"species"}
    if unknown:
        raise ValueError("unknown config keys: " + ", ".join(sorted(unknown)))
    for key in ("refine", "report"):
        if merged[key] not in ("auto", "yes", "no"):
            raise ValueError(key + " must be auto, yes or no")
    return merged


def check_species(entries):
    """Species by name, in the order of the config."""
    if not isinstance(entries, list) or len(entries) < 2:
        raise ValueError("the config must list at least two species")
    species = {}
    for entry in entries:
        name = str(entry.get("name", ""))
        if not NAME.match(name):
            raise ValueError("species name %r: letters, digits, '_' and '.' only" % name)
        if name in species:
            raise ValueError("species %s is listed twice" % name)
        for key in ("proteome", "network"):
            if not entry.get(key):
                raise ValueError("species %s lacks its %s" % (name, key))
        fmt = entry.get("format", "plain")
        if fmt not in NETWORK_FORMATS:
            raise ValueError("species %s: network format %s is not one of %s"
                             % (name, fmt, ", ".join(NETWORK_FORMATS)))
        species[name] = {
            "proteome": entry["proteome"],
            "network": entry["network"],
            "format": fmt,
            "network_options": [str(o) for o in entry.get("network_options", [])],
            "gaf": entry.get("gaf", ""),
        }
    return species


CONFIG = complete_config(config)
SPECIES = check_species(config.get("species"))
NAMES = list(SPECIES)
# Every pair of species once, A before B in the order of the config.
PAIRS = list(itertools.combinations(NAMES, 2))
TRUTH = {}
for entry in CONFIG["truth"]:
    if (entry["a"], entry["b"]) not in PAIRS:
        raise ValueError("truth for %s and %s: not a pair of listed species in this order"
                         % (entry["a"], entry["b"]))
    TRUTH[(entry["a"], entry["b"])] = entry["file"]


def program(name):
    """The command that starts one of the meridox programs."""
    return os.path.join(CONFIG["bin_dir"], name) if CONFIG["bin_dir"] else name


def refine_wanted():
    if CONFIG["refine"] == "auto":
        return shutil.which(program("meridox-refine")) is not None
    return CONFIG["refine"] == "yes"


def report_wanted():
    """report: auto writes the pages when the browser libraries (make
    report-libs) lie beside the programs or in their installation's share/."""
    if CONFIG["report"] != "auto":
        return CONFIG["report"] == "yes"
    found = shutil.which(program("meridox-eval"))
    if found is None:
        return False
    folder = os.path.dirname(os.path.realpath(found))
    return any(os.path.isfile(os.path.join(folder, *parts, "libraries.txt"))
               for parts in (("report-libs",), ("..", "share", "meridox", "report-libs")))


def function_mode(a, b):
    return bool(CONFIG["ontology"] and SPECIES[a]["gaf"] and SPECIES[b]["gaf"])


def modes(a, b):
    return ["sequence", "function"] if function_mode(a, b) else ["sequence"]


METHODS = ["meridox", "refined"] if refine_wanted() else ["meridox"]
REPORT = report_wanted()
# (A, B, mode, method) of every alignment that is evaluated.
RUNS = [(a, b, mode, method) for a, b in PAIRS for mode in modes(a, b) for method in METHODS]

wildcard_constraints:
    species="|".join(map(re.escape, NAMES)),
    query="|".join(map(re.escape, NAMES)),
    target="|".join(map(re.escape, NAMES)),
    a="|".join(map(re.escape, NAMES)),
    b="|".join(map(re.escape, NAMES)),
    mode="sequence|function",
    method="meridox|refined",


def quoted(words):
    return " ".join(shlex.quote(str(w)) for w in words)


def network_command(species, path):
    """The command that writes one species' network in meridox's format."""
    entry = SPECIES[species]
    if entry["format"] == "plain":
        return quoted(["zcat", "-f", path])
    return quoted([program("meridox-prep"), "network", "--format", entry["format"]]
                  + entry["network_options"] + [path])


def pair_gafs(a, b):
    """The annotation files of a pair, each once (species may share one)."""
    files = []
    for name in (a, b):
        if SPECIES[name]["gaf"] and SPECIES[name]["gaf"] not in files:
            files.append(SPECIES[name]["gaf"])
    return files


def align_inputs(w):
    inputs = {
        "network_a": "networks/%s.txt.gz" % w.a,
        "network_b": "networks/%s.txt.gz" % w.b,
        "scores": "pairs/%s/%s/scores.txt.gz" % (w.a, w.b),
    }
    if w.mode == "function":
        inputs["annotations"] = "pairs/%s/%s/annotations.gaf.gz" % (w.a, w.b)
        inputs["ontology"] = CONFIG["ontology"]
    return inputs


def align_arguments(mode, input):
    """meridox's options and files for one run."""
    words = []
    if mode == "function":
        words += ["--ontology", input.ontology, "--associations", input.annotations]
    words += [input.network_a, input.network_b, input.scores]
    if mode == "function":
        words.append(input.annotations)
    return quoted(words)


def evaluate_inputs(w):
    inputs = {
        "network_a": "networks/%s.txt.gz" % w.a,
        "network_b": "networks/%s.txt.gz" % w.b,
        "pairs": "pairs/%s/%s/%s/%s.pairs.txt" % (w.a, w.b, w.mode, w.method),
    }
    if (w.a, w.b) in TRUTH:
        inputs["truth"] = TRUTH[(w.a, w.b)]
    if pair_gafs(w.a, w.b):
        inputs["annotations"] = "pairs/%s/%s/annotations.gaf.gz" % (w.a, w.b)
    return inputs


def evaluate_options(input):
    words = []
    if "truth" in input.keys():
        words += ["--truth", input.truth]
    if "annotations" in input.keys():
        words += ["--go", input.annotations]
    return quoted(words)


def evaluation_file(a, b, mode, method):
    return "pairs/%s/%s/%s/%s.eval.json" % (a, b, mode, method)
