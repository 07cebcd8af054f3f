// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/AddressChecks.h"
#include "site/AddressProbe.h"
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
    // Where a row's address could not be checked on the network: what to tell the person.
    std::vector<std::string> notChecked;
};

// probe, when given, checks the static addresses on the network: the series skips those in use,
// and a plan's row giving one is refused. Without it only what is known is checked.
BatchRows MakeBatchRows(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses,
                        const PlanFile& plan, const AddressProber& probe = {});

// A camera's row when the plan has none for it: refused, so nothing is sent to it.
inline constexpr const char* kNotInThePlan = "not in the plan";
