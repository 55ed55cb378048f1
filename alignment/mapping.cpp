#include "alignment/mapping.hpp"

#include "alignment/core_mapping.hpp"
#include "alignment/extension.hpp"
#include "common/stage_clock.hpp"

namespace {

// The similarity a pair proposed during extension must exceed to be accepted.
constexpr double kExtensionThreshold = 0.01;

}  // namespace

void mapping(StageClock* clock) {
  core_mapping();
  if (clock != nullptr) clock->mark("core mapping");
  extension(kExtensionThreshold);
  if (clock != nullptr) clock->mark("extension");
}
