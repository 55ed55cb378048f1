// What the inputs of a run cover: the checks that refuse a run whose result
// could mean nothing, the warnings about labels that miss the networks' names
// narrowly, and the coverage report (--report).
//
// Every check reads figures the stages left behind and changes nothing; the
// surveys that look at a file's labels a second time run only when the report
// is wanted, the run is refused, or the figures leave room for a warning (a
// tenth of a network's proteins without what the file should give them), so a
// valid run costs nothing more. A refusal ends the run with status 1 before
// any result file is written, after the report (when wanted) and after one
// line for each likely cause found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/coverage_report.hpp"
#include "network/id_list.hpp"

class CNodes;
class COntology_RW;
class PairScores;

// What the score stage left: the raw self-scores and cross scores.
struct ScoreFigures {
  std::string path;                   // the score file
  const CNodes& nodes_a;              // proteins of network A
  const CNodes& nodes_b;              // proteins of network B
  const std::vector<double>& self_a;  // self-score per protein of A (0: none)
  const std::vector<double>& self_b;  // self-score per protein of B
  const PairScores& cross;            // raw cross scores
};

// Refuses the run when no pair of a protein of A and one of B has a positive
// score (every aligned pair would score 0), naming how many proteins the
// file's labels name and the likely cause; warns when labels that name no
// protein would name one once a common difference is undone, and a tenth of a
// network's proteins or more are named only so. Both networks non-empty.
void check_score_coverage(const ScoreFigures& scores, CoverageReport& report);

// The function mode's files and whether the command line named them (else
// they are the default names in the working folder).
struct FunctionFiles {
  std::string ontology;
  bool ontology_named;
  std::string associations;
  bool associations_named;
  std::string annotations;  // the fourth file argument
};

// Refuses the run when the ontology holds no term.
void check_ontology(const FunctionFiles& files, const COntology_RW& ontology,
                    CoverageReport& report);

// Refuses the run when the association file counted no protein of the
// networks for any term (every term's information would be undefined).
void check_associations(const FunctionFiles& files, const CNodes& nodes_a, const CNodes& nodes_b,
                        const COntology_RW& ontology, CoverageReport& report);

// What the annotation stage left: the proteins' GO lists in `all`, reached
// through gg1 and gg2.
struct AnnotationFigures {
  const CNodes& all;
  const IdList& gg1;
  const IdList& gg2;
  const CNodes& nodes_a;
  const CNodes& nodes_b;
  const COntology_RW& ontology;
};

// Refuses the run when network A or network B has no annotated protein (the
// functional similarity of every pair would be 0); warns, as for the score
// file, about identifiers that miss the proteins' names narrowly.
void check_annotations(const FunctionFiles& files, const AnnotationFigures& figures,
                       CoverageReport& report);
