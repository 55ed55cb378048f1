/*
 * Renders the aligned network as one GraphML string and, as a separate step, writes such a string
 * to a file. A node's id is the position of its pair in the list, and edges name their ends by the
 * same positions, so pairs and edges must belong together. Labels are escaped before they are
 * joined into the document.
 */
#include "eval/graphml_output.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/result_file.hpp"

namespace meridox::eval {

namespace {

const char* kind_name(EdgeKind kind) {
  switch (kind) {
    case EdgeKind::kConserved: return "conserved";
    case EdgeKind::kOnlyA: return "only A";
    case EdgeKind::kOnlyB: return "only B";
  }
  return "";
}

// `value` goes in as it stands, so a caller passing free text must escape it first.
std::string data(const char* key, const std::string& value) {
  return std::string("<data key=\"") + key + "\">" + value + "</data>";
}

// The score in the fewest digits that read back as the same number.
std::string score_text(double score) {
  // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so
  // the buffer is large enough.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score);
  return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // The test uses the unsigned value because plain char may be signed: the bytes of a UTF-8
        // letter, 0x80 and up, would then be negative and count as control characters. The
        // replacement is U+FFFD in its three UTF-8 bytes.
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f) {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string graphml_text(const std::vector<IdPair>& pairs, const std::vector<double>& scores,
                         const std::vector<PairEdge>& edges, const CNodes& nodes_a,
                         const CNodes& nodes_b) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
      "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
      "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
      "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
      "  <key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
      "  <key id=\"a\" for=\"node\" attr.name=\"protein_a\" attr.type=\"string\"/>\n"
      "  <key id=\"b\" for=\"node\" attr.name=\"protein_b\" attr.type=\"string\"/>\n"
      "  <key id=\"score\" for=\"node\" attr.name=\"score\" attr.type=\"double\"/>\n"
      "  <key id=\"kind\" for=\"edge\" attr.name=\"interaction\" attr.type=\"string\"/>\n"
      "  <graph id=\"alignment\" edgedefault=\"undirected\">\n";
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const std::string a = xml_escaped(nodes_a.GetLabel(pairs[k].first));
    const std::string b = xml_escaped(nodes_b.GetLabel(pairs[k].second));
    out += "    <node id=\"p" + std::to_string(k) + "\">" + data("name", a + "/" + b) +
           data("a", a) + data("b", b);
    // `scores` may be shorter than `pairs` or hold NaN; such a node gets no score element.
    if (k < scores.size() && !std::isnan(scores[k])) out += data("score", score_text(scores[k]));
    out += "</node>\n";
  }
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // Edges from pair_graph_edges have j < i, so the earlier pair is the source: i = 5, j = 2 runs
    // from p2 to p5.
    out += "    <edge id=\"e" + std::to_string(k) + "\" source=\"p" + std::to_string(edges[k].j) +
           "\" target=\"p" + std::to_string(edges[k].i) + "\">" +
           data("kind", kind_name(edges[k].kind)) + "</edge>\n";
  }
  return out + "  </graph>\n</graphml>\n";
}

void write_graphml(const std::string& path, const std::string& text) {
  ResultFile file(path.c_str());
  file.check(std::fputs(text.c_str(), file.stream()) == EOF ? -1 : 0);
  file.commit();
}

}  // namespace meridox::eval
