// Test support: gzip-compressed copies of fixture text.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// `text` as one gzip member, as `gzip -c` writes it.
std::string gzip(std::string_view text);

}  // namespace testing_support
