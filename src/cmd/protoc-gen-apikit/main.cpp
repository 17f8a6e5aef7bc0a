/*
 * Passes the arguments to runPlugin, whose result, 0 or 1, becomes the exit status.
 */
#include "cmd/protoc-gen-apikit/driver.h"

int main(int argc, char** argv) { return apikit::runPlugin(argc, argv); }
