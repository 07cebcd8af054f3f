// SPDX-License-Identifier: Apache-2.0
#include "site/BatchRows.h"

#include "device/MacText.h"
#include "device/SkinMessages.h"
#include "platform/Utf8.h"
#include "site/AddressSeries.h"
#include "site/PlanAddressChecks.h"
#include "site/RecordColumns.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Number 0 marks a camera with no plan row; generated rows count from 1. An empty newPassword
// leaves the row without one.
PlanRow RowFor(const CameraInfo& camera, int number, const std::u16string& newPassword)
{
    PlanRow row;
    row.row = number;
    row.mac = ToUtf8(camera.macText);
    if (!newPassword.empty())
        row.newPassword = newPassword;
    return row;
}

// The batch's cameras may move; every other camera found keeps its address.
PlanAddressContext PlanContext(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses)
{
    // kept starts as every found address; each batch camera's current address is erased once, so
    // only another holder of the same address still blocks it.
    PlanAddressContext context{batch.cameras, batch.takenAddresses, pcAddresses};
    for (const CameraInfo& camera : batch.cameras) {
        const auto mine = std::find(context.kept.begin(), context.kept.end(), camera.ipCopy);
        if (mine != context.kept.end())
            context.kept.erase(mine);
    }
    return context;
}

BatchRows StaticRows(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses,
                     const AddressProber& probe)
{
    BatchRows result;
    // A failed shared check returns its message and field with no rows.
    const StaticAddressCheck check = CheckStaticAddress(batch.shared);
    if (check.failed) {
        result.message = check.MessageNumber();
        result.field = check.failed;
        return result;
    }
    const StaticAddress& shared = check.normalised;
    std::vector<std::u16string> taken = batch.takenAddresses;
    taken.insert(taken.end(), pcAddresses.begin(), pcAddresses.end());
    // Empty gateway and DNS values are not added as taken addresses.
    for (const std::u16string* address : {&shared.gateway, &shared.dns1, &shared.dns2}) {
        if (!address->empty())
            taken.push_back(*address);
    }
    std::vector<std::u16string> own;
    // own follows camera order, so series.addresses[i] belongs to batch.cameras[i].
    for (const CameraInfo& camera : batch.cameras)
        own.push_back(camera.ipCopy);
    const AddressSeries series = NextUnusedAddresses(shared.ip, shared.mask, own, taken, probe);
    // The notChecked texts are built before the completeness check, so they are reported even when
    // the series ran out.
    for (const std::u16string& address : series.notChecked)
        result.notChecked.push_back(AddressUseText(address, {AddressUse::NotChecked, {}}));
    // Any camera without an address gives kNoRoom on the Ip field and no rows at all.
    if (!series.complete) {
        result.message = SkinMessage::kNoRoom;
        result.field = AddressField::Ip;
        return result;
    }
    for (size_t i = 0; i < batch.cameras.size(); ++i) {
        PlanRow row = RowFor(batch.cameras[i], int(i) + 1, batch.newPassword);
        row.dhcp = false;
        row.ip = series.addresses[i];
        // Empty shared values mean none, not the camera's own.
        row.mask = shared.mask;
        row.gateway = shared.gateway;
        row.dns1 = shared.dns1;
        row.dns2 = shared.dns2;
        result.rows.push_back(std::move(row));
    }
    return result;
}

BatchRows PlanRows(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses,
                   const PlanFile& plan, const AddressProber& probe)
{
    BatchRows result;
    // A plan with an error or no rows gives kNoPlan and no rows.
    if (!plan.error.empty() || plan.rows.empty()) {
        result.message = SkinMessage::kNoPlan;
        return result;
    }
    std::unordered_map<std::string, const PlanRow*> byMac;
    for (const PlanRow& row : plan.rows)
        byMac.emplace(MacKey(row.mac), &row); // a repeated MAC's later rows are refused anyway
    for (size_t i = 0; i < batch.cameras.size(); ++i) {
        const CameraInfo& camera = batch.cameras[i];
        const auto found = byMac.find(MacKey(ToUtf8(camera.macText)));
        if (found == byMac.end()) {
            // A camera missing from the plan still gets a row, refused, so its outcome is
            // reported.
            PlanRow row = RowFor(camera, 0, {});
            row.refused = kNotInThePlan;
            result.rows.push_back(std::move(row));
            continue;
        }
        PlanRow row = *found->second;
        if (!row.newPassword && !batch.newPassword.empty()) {
            // A record's row refused for the new password it cannot hold goes on with the page's.
            const bool awaitsPassword = !row.refused.empty() && row.refused == CheckRecordedRow(row);
            row.newPassword = batch.newPassword;
            if (awaitsPassword)
                row.refused = CheckPlanRow(row);
        }
        result.rows.push_back(std::move(row));
    }
    // The address checks run over all rows together, against the addresses the other found cameras
    // keep.
    result.notChecked = CheckPlanAddresses(result.rows, PlanContext(batch, pcAddresses), probe);
    return result;
}

} // namespace

BatchRows MakeBatchRows(const BatchSelection& batch, const std::vector<std::u16string>& pcAddresses,
                        const PlanFile& plan, const AddressProber& probe)
{
    // Static and Plan return here; Dhcp, and any other value, falls through to rows that take
    // their address by DHCP.
    switch (batch.network) {
    case BatchNetwork::Static:
        return StaticRows(batch, pcAddresses, probe);
    case BatchNetwork::Plan:
        return PlanRows(batch, pcAddresses, plan, probe);
    case BatchNetwork::Dhcp:
        break;
    }
    BatchRows result;
    // DHCP rows carry no addresses, so nothing is probed for them.
    for (size_t i = 0; i < batch.cameras.size(); ++i) {
        PlanRow row = RowFor(batch.cameras[i], int(i) + 1, batch.newPassword);
        row.dhcp = true;
        result.rows.push_back(std::move(row));
    }
    return result;
}
