#include "platform/Files.h"

namespace lapinor::platform {

// A file written and synced is on the disk already.
void KeepWrittenFiles() {}

}  // namespace lapinor::platform
