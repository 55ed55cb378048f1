/*
 * Puts the global run state back to its starting values and fills it for a test. Networks or
 * labels register the proteins and set the sizes, while the score helpers replace the table AB as
 * a whole.
 */
#include "support/run_state_fixture.hpp"

#include <new>

void reset_run_state() {
  AB.clear();
  AA.clear();
  BB.clear();
  MaxScore = 0.0;
  theta = 0.0;
  for (IdList* list : {&mark1, &mark2, &gg1, &gg2, &core_g1, &core_g2, &gr1, &gr2, &aln1, &aln2}) {
    list->clear();
  }
  grs1.clear();
  grs2.clear();
  score.clear();
  scores.clear();
  done1 = done2 = 0;
  percentile = 0.85;
  communities_fn1[0] = communities_fn2[0] = '\0';
  // Rebuilding in place keeps the address of A. The registry pointers are fetched again below,
  // since the old ones belonged to the destroyed networks.
  A.~CGraph();
  new (&A) CGraph();
  B.~CGraph();
  new (&B) CGraph();
  nodesA = A.get_cnodes();
  nodesB = B.get_cnodes();
  sizeA = sizeB = 0;
}

void RunStateTest::set_networks(const std::string& a, const std::string& b) {
  read_network_text(A, a);
  read_network_text(B, b);
  sizeA = A.get_num_nodes();
  sizeB = B.get_num_nodes();
}

void RunStateTest::set_labels(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (const std::string& label : a) nodesA->Add(label.c_str());
  for (const std::string& label : b) nodesB->Add(label.c_str());
  sizeA = nodesA->GetNumNodes();
  sizeB = nodesB->GetNumNodes();
  AA.assign(sizeA, 0.0);
  BB.assign(sizeB, 0.0);
  AB = PairScores::sparse(sizeA, sizeB, {}, {}, {});
  MaxScore = 0;
}

void RunStateTest::set_ab(const std::vector<std::vector<double>>& cells, bool dense) {
  sizeA = static_cast<int32_t>(cells.size());
  sizeB = cells.empty() ? 0 : static_cast<int32_t>(cells[0].size());
  ab_cells = cells;
  ab_dense = dense;
  AB = table_of(cells, dense);
}

void RunStateTest::fill_ab(double value) {
  // set_ab takes the sizes from the cells, and a table without rows cannot tell its width: 0 x 5
  // would become 0 x 0. The saved sizes put that right.
  const int32_t a = sizeA, b = sizeB;
  set_ab(std::vector<std::vector<double>>(a, std::vector<double>(b, value)));
  sizeA = a;
  sizeB = b;
}

void RunStateTest::set_cell(int32_t i, int32_t j, double value) {
  // The table is rebuilt from ab_cells, so set_ab or fill_ab has to come first.
  ab_cells[i][j] = value;
  AB = table_of(ab_cells, ab_dense);
}

void RunStateTest::set_cross(std::vector<ScoredCell> cells) {
  AB = largest_scores_table(sizeA, sizeB, cells);
}
