#pragma once
// The old home of quoted(), kept for the callers not yet moved to "platform/quoted.h".
#include "platform/quoted.h"

namespace platform::nrbf {
using platform::quoted;
}  // namespace platform::nrbf
