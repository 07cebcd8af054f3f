// SPDX-License-Identifier: Apache-2.0
#include "device/OperationResult.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, OperationResult result)
{
    // Writes the bare number: kSuccess shows as -1 and kStopped as 31, never as the enumerator's
    // name.
    return out << ResultNumber(result);
}
