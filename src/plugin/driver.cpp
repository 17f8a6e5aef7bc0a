#include "plugin/driver.h"

namespace apikit {

int runPlugin(int, char**) { return 1; }

}  // namespace apikit
