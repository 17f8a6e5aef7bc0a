/*
 * Hands the command line to runPlugin and exits with its result.
 */
#include "plugin/driver.h"

int main(int argc, char** argv) { return apikit::runPlugin(argc, argv); }
