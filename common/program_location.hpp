// Where this program's executable lies, to find the programs installed beside it.
#pragma once

#include <filesystem>

namespace meridox {

// The folder that holds this program's executable; empty when unknown.
std::filesystem::path own_folder();

}  // namespace meridox
