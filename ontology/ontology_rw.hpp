// COntology_RW: the Gene Ontology with its annotation counts.
// (Filled in by the function mode; the sequence mode keeps it empty.)
#pragma once

class COntology_RW {
 public:
  COntology_RW() = default;
  COntology_RW(const COntology_RW&) = delete;
  COntology_RW& operator=(const COntology_RW&) = delete;
};
