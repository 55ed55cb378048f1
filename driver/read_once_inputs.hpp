// Inputs that can be read only once: a network or an ontology given as a
// pipe or a process substitution (`<(zcat a.txt.gz)`), which the run needs
// to read a second time.
#pragma once

#include <string>

class COntology_RW;

// A copy of an input, made in the working folder under a fixed name so that
// a child program can read what the run read; removed when the object goes
// away, when the run ends through a failure, or on SIGINT or SIGTERM.
class InputCopy {
 public:
  InputCopy() = default;
  InputCopy(const InputCopy&) = delete;
  InputCopy& operator=(const InputCopy&) = delete;
  ~InputCopy() { remove(); }

  // Copies every byte of `path` into `name`; ends the run (status 1) when
  // either file fails.
  void make(const std::string& path, const std::string& name);
  // The copy's name; empty when none was made.
  const std::string& name() const { return name_; }
  // Removes the copy now.
  void remove();

 private:
  std::string name_;
  int signal_slot_ = -1;
};

// Reads the ontology of `path` into `ontology`: its term identifiers, then
// its relations, each a reading of its own; an ontology that is not a
// regular file is read once into memory and both readings are made there.
void read_ontology(COntology_RW& ontology, const std::string& path);
