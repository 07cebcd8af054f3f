// SPDX-License-Identifier: Apache-2.0
// Any bytes as the kernel's answer to a neighbour dump: the neighbours read without a crash or a
// read past the buffer, whatever the message and attribute lengths claim.
#include "site/NeighbourTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool done = false;
    ParseNeighbourMessages({data, size}, done);
    return 0;
}
