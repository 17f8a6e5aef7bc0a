// The generator scheduler of the plug-in run.
#pragma once

#include "base/error.h"
#include "gen/outputs.h"
#include "plugin/output.h"
#include "view/generator.h"

namespace apikit {

// Runs the generators of kOutputs that are enabled for g side by side, each
// on a thread of its own, with the prefix kOutputPrefix, then appends their
// files to gen in the table's order. The first error in that order is the
// answer.
Status runGenerators(const Generator& g, Plugin& gen);

}  // namespace apikit
