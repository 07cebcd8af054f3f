// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/AddressProbe.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Static addresses for several cameras: from a start address on, in list order, each camera the
// next address of the start's subnet that nothing else holds. Skipped are the addresses in taken
// (other cameras found, this PC's adapters, the gateway and DNS servers), those already given to
// an earlier camera, and the subnet's network and broadcast addresses. A camera's own address,
// in own, is not taken from it: it may keep it.
struct AddressSeries
{
    // One per camera in order; fewer when the subnet ran out of free addresses.
    std::vector<std::u16string> addresses;
    bool complete = false;
    // Addresses given that could not be checked on the network (outside this PC's subnets).
    std::vector<std::u16string> notChecked;
};

// start and mask must have passed CheckAddress and CheckMask. own[i] is camera i's address now.
AddressSeries NextFreeAddresses(const std::u16string& start, const std::u16string& mask,
                                const std::vector<std::u16string>& own,
                                const std::vector<std::u16string>& taken);

// NextFreeAddresses that also skips every address probe finds in use (a camera's own excepted). All the
// series' addresses, and a few beyond them in case some are in use, are asked at once; more only when that
// was not enough.
AddressSeries NextUnusedAddresses(const std::u16string& start, const std::u16string& mask,
                                  const std::vector<std::u16string>& own,
                                  const std::vector<std::u16string>& taken, const AddressProber& probe);
