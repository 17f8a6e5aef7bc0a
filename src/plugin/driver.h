#pragma once

namespace apikit {

// The whole plug-in run on stdin/stdout; returns the exit status.
int runPlugin(int argc, char** argv);

}  // namespace apikit
