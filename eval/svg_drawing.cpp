#include "eval/svg_drawing.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/child_process.hpp"
#include "common/staged_file.hpp"
#include "common/diagnostics.hpp"
#include "eval/graphml_output.hpp"

namespace meridox::eval {

namespace {

// Stops of the colour scale (dark violet for the lowest scores to yellow for
// the highest), evenly spaced.
constexpr std::array<std::array<int, 3>, 5> kScale = {{
    {0x44, 0x01, 0x54}, {0x3b, 0x52, 0x8b}, {0x21, 0x91, 0x8c}, {0x5e, 0xc9, 0x62},
    {0xfd, 0xe7, 0x25}}};
constexpr const char* kNoScoreColour = "#d9d9d9";

// Range of scores that the colour scale spans.
struct ScoreRange {
  double low = 0.0;
  double high = 1.0;
};

// [0, 1] when every shown score lies in it (meridox's normalised scores);
// otherwise the lowest to the highest shown score. Nullopt without scores.
std::optional<ScoreRange> score_range(const std::vector<int64_t>& nodes,
                                      const std::vector<double>& scores) {
  std::optional<ScoreRange> range;
  for (int64_t p : nodes) {
    const double s = static_cast<std::size_t>(p) < scores.size()
                         ? scores[static_cast<std::size_t>(p)] : std::nan("");
    if (std::isnan(s)) continue;
    if (!range) range = ScoreRange{s, s};
    range->low = std::min(range->low, s);
    range->high = std::max(range->high, s);
  }
  if (range && range->low >= 0.0 && range->high <= 1.0) range = ScoreRange{0.0, 1.0};
  return range;
}

// A DOT string literal holding `text`.
std::string dot_quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// The picture's title and colour legend, as a Graphviz HTML-like label.
std::string legend(const PairSubgraph& whole, const PairSubgraph& shown,
                   const std::optional<ScoreRange>& range) {
  std::string title;
  if (whole.nodes.empty()) {
    title = "No interaction is conserved: there is no subgraph to draw";
  } else {
    title = "Largest conserved connected subgraph: " + std::to_string(whole.nodes.size()) +
            " aligned pairs, " + std::to_string(whole.edges.size()) + " conserved interactions";
  }
  std::string rows = "<tr><td><b>" + xml_escaped(title) + "</b></td></tr>";
  if (shown.nodes.size() < whole.nodes.size()) {
    rows += "<tr><td>Too large to read: shown is its densest part, " +
            std::to_string(shown.nodes.size()) + " pairs and " +
            std::to_string(shown.edges.size()) + " interactions</td></tr>";
  }
  if (range) {
    // A table of fixed size, so that the scale keeps its own width under a
    // wider title.
    std::string scale = "<td fixedsize=\"true\" width=\"120\" height=\"16\">pair score " +
                        fixed(range->low, 2) + "</td>";
    for (std::size_t k = 0; k < kScale.size(); ++k) {
      scale += "<td fixedsize=\"true\" width=\"24\" height=\"12\" bgcolor=\"" +
               score_colour(static_cast<double>(k) / (kScale.size() - 1)) + "\"></td>";
    }
    scale += "<td fixedsize=\"true\" width=\"40\" height=\"16\">" + fixed(range->high, 2) + "</td>";
    rows += "<tr><td><table border=\"0\" cellspacing=\"1\" cellpadding=\"0\" fixedsize=\"true\" width=\"300\" "
            "height=\"20\"><tr>" + scale + "</tr></table></td></tr>";
  } else if (!whole.nodes.empty()) {
    rows += "<tr><td>the pairs file gives no scores</td></tr>";
  }
  return "<<table border=\"0\" cellspacing=\"2\">" + rows + "</table>>";
}

// Full path of `program` on PATH; empty when it is not there.
std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + program;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}

// `path` made safe to pass as a program argument: never read as an option.
std::string as_argument(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

}  // namespace

std::string score_colour(double share) {
  share = std::clamp(share, 0.0, 1.0);
  const double at = share * static_cast<double>(kScale.size() - 1);
  const std::size_t k = std::min(static_cast<std::size_t>(at), kScale.size() - 2);
  const double t = at - static_cast<double>(k);
  char buf[8];
  int rgb[3];
  for (int c = 0; c < 3; ++c) {
    rgb[c] = static_cast<int>(std::lround(kScale[k][static_cast<std::size_t>(c)] * (1.0 - t) +
                                          kScale[k + 1][static_cast<std::size_t>(c)] * t));
  }
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return buf;
}

std::string dot_text(const PairSubgraph& whole, const PairSubgraph& shown,
                     const std::vector<IdPair>& pairs, const std::vector<double>& scores,
                     const CNodes& nodes_a, const CNodes& nodes_b) {
  const std::optional<ScoreRange> range = score_range(shown.nodes, scores);
  std::string out =
      "graph alignment {\n"
      "  graph [overlap=prism, overlap_scaling=-2, sep=\"+8\", splines=false,\n"
      "         outputorder=edgesfirst, bgcolor=white, pad=0.3, fontname=\"Helvetica\",\n"
      "         fontsize=12, labelloc=t,\n"
      "         label=" + legend(whole, shown, range) + "];\n"
      "  node [shape=box, style=\"rounded,filled\", fontname=\"Helvetica\", fontsize=9,\n"
      "        margin=\"0.06,0.03\", penwidth=0.6, color=\"#333333\"];\n"
      "  edge [color=\"#4d4d4d\", penwidth=0.9];\n";
  for (int64_t p : shown.nodes) {
    const auto k = static_cast<std::size_t>(p);
    const std::string a = nodes_a.GetLabel(pairs[k].first);
    const std::string b = nodes_b.GetLabel(pairs[k].second);
    const double s = k < scores.size() ? scores[k] : std::nan("");
    std::string fill = kNoScoreColour, font = "black", tip = a + " / " + b;
    if (range && !std::isnan(s)) {
      const double span = range->high - range->low;
      const double share = span > 0.0 ? (s - range->low) / span : 0.5;
      fill = score_colour(share);
      font = share < 0.5 ? "white" : "black";
      tip += ", score " + fixed(s, 4);
    }
    // Graphviz reads "\n" inside a label as a line break; the names' own
    // backslashes are doubled by dot_quoted first.
    std::string label = dot_quoted(a + "\n" + b);
    label.replace(label.find('\n'), 1, "\\n");
    out += "  p" + std::to_string(p) + " [label=" + label + ", fillcolor=\"" + fill +
           "\", fontcolor=" + font + ", tooltip=" + dot_quoted(tip) + "];\n";
  }
  for (const PairEdge& e : shown.edges) {
    out += "  p" + std::to_string(e.j) + " -- p" + std::to_string(e.i) + ";\n";
  }
  return out + "}\n";
}

void draw_svg(const std::string& path, const std::string& dot) {
  const std::string sfdp = find_on_path("sfdp");
  if (sfdp.empty()) {
    fail("cannot draw " + path + ": the Graphviz program sfdp is not on PATH "
         "(Debian's package graphviz)");
  }
  // The graph for sfdp and the picture sfdp writes, both as hidden staged
  // files beside the picture, named in no message (the messages name the
  // picture). fail() ends the process at once, so each is removed before.
  StagedFile graph, picture;
  auto stop = [&](const std::string& what) {
    graph.discard();
    picture.discard();
    fail(what);
  };
  if (!graph.open(path + ".dot", true) || !graph.write(dot) || !graph.finish()) {
    stop("cannot write " + path + ": " + graph.error());
  }
  if (!picture.open(path, true) || !picture.finish()) stop("cannot write " + path + ": " + picture.error());
  const ChildOutcome run =
      run_child(sfdp, {"-Tsvg", "-o", as_argument(picture.temporary()), as_argument(graph.temporary())});
  graph.discard();
  if (!run.started || run.status != 0) {
    stop("cannot draw " + path + ": " +
         (run.started ? "sfdp ended with status " + std::to_string(run.status)
                      : "cannot start " + sfdp + ": " + run.error));
  }
  if (!picture.commit()) stop("cannot write " + path + ": " + picture.error());
}

}  // namespace meridox::eval
