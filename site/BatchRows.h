// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/AddressChecks.h"
#include "site/BatchSelection.h"
#include "site/PlanFile.h"

#include <optional>
#include <string>
#include <vector>

// What the batch page's choices send to each camera: one plan row per camera, in the cameras'
// order, for the batch apply. Shared settings are checked as the network page checks them; static
// addresses come from NextFreeAddresses, skipping every address that another camera found, this
// PC (pcAddresses), the gateway or a DNS server holds.
struct BatchRows
{
    std::vector<PlanRow> rows; // empty when a choice cannot be used
    // The skin message that says why not: 54 to 58 a shared address (field names it), 72 the
    // subnet has too few free addresses, 73 no usable plan is open.
    int message = 0;
    std::optional<AddressField> field;
};

BatchRows MakeBatchRows(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses,
                        const PlanFile& plan);

// A camera's row when the plan has none for it: refused, so nothing is sent to it.
inline constexpr const char* kNotInThePlan = "not in the plan";
