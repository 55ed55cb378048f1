// meridox-eval: quality measures of an alignment of two interaction networks.
#include "eval/eval_command_line.hpp"

int main(int argc, char** argv) { return meridox::eval::run_eval(argc, argv); }
