// SPDX-License-Identifier: Apache-2.0
#include "site/PlanAddressChecks.h"

#include "device/MacText.h"
#include "platform/Utf8.h"
#include "site/FoundCameras.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

uint32_t Number(const std::u16string& text)
{
    const Ipv4Bytes b = ParseAddress(text);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// The static address a row gives a camera, or nullopt when it gives none (DHCP, or none at all:
// the camera keeps its own).
std::optional<std::u16string> NewAddress(const PlanRow& row)
{
    // Comparing the optional with true is false when dhcp is unset, so only an explicit DHCP row
    // gives no static address.
    if (row.dhcp == true || !row.ip || row.ip->empty())
        return std::nullopt;
    return row.ip;
}

const CameraInfo* CameraOf(const PlanRow& row, const PlanAddressContext& context)
{
    // Matched by MacKey, so the row's MAC and the camera's are compared in one form; the first
    // match wins, and null means the row names no found camera.
    const std::string key = MacKey(row.mac);
    for (const CameraInfo& camera : context.cameras) {
        if (MacKey(ToUtf8(camera.macText)) == key)
            return &camera;
    }
    return nullptr;
}

std::u16string Either(const std::optional<std::u16string>& given, const CameraInfo* camera,
                      std::u16string CameraInfo::*member)
{
    // The row's own value when it gives one that is not empty; otherwise the camera's, and an
    // empty string with no camera.
    if (given && !given->empty())
        return *given;
    return camera ? camera->*member : std::u16string();
}

// The row's address against its own subnet: network, broadcast, gateway.
std::string SubnetClash(const PlanRow& row, const std::u16string& ip, const CameraInfo* camera)
{
    const std::string text = ToUtf8(ip);
    const std::u16string mask = Either(row.mask, camera, &CameraInfo::mask);
    if (!mask.empty() && mask != u"0.0.0.0") {
        const uint32_t bits = Number(mask);
        const uint32_t n = Number(ip);
        if (bits != 0xffffffffu && (n & ~bits) == 0)
            return text + " is the network address of its subnet";
        if (bits != 0xffffffffu && (n | bits) == 0xffffffffu)
            return text + " is the broadcast address of its subnet";
    }
    if (Number(Either(row.gateway, camera, &CameraInfo::gateway)) == Number(ip))
        return text + " is the row's own gateway";
    return {};
}

bool Holds(const std::vector<std::u16string>& addresses, const std::u16string& ip)
{
    // Empty entries never match.
    return std::any_of(addresses.begin(), addresses.end(),
                       [&](const std::u16string& a) { return !a.empty() && Number(a) == Number(ip); });
}

void RefuseShared(std::vector<PlanRow>& rows)
{
    std::map<uint32_t, std::vector<size_t>> byAddress;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only rows still unrefused that give a static address are grouped, by numeric address.
        if (const auto ip = NewAddress(rows[i]); ip && rows[i].refused.empty())
            byAddress[Number(*ip)].push_back(i);
    }
    for (const auto& [number, sharing] : byAddress) {
        if (sharing.size() < 2)
            continue;
        // Neither row can be trusted with it: both are refused.
        for (size_t i : sharing) {
            const size_t other = sharing[i == sharing[0] ? 1 : 0];
            rows[i].refused =
                ToUtf8(*rows[i].ip) + " is given by line " + std::to_string(rows[other].row) + " too";
        }
    }
}

// Whether the camera keeps its address through the plan: no row, a refused one, or one that
// leaves the address as it is.
bool KeepsAddress(const CameraInfo& camera, const std::vector<PlanRow>& rows)
{
    const std::string key = MacKey(ToUtf8(camera.macText));
    for (const PlanRow& row : rows) {
        // Only the first unrefused row with this camera's MAC decides.
        if (MacKey(row.mac) != key || !row.refused.empty())
            continue;
        if (row.dhcp == true)
            return false;
        const auto ip = NewAddress(row);
        // A row with no static address, or one giving the camera's present address, keeps it where
        // it is.
        return !ip || Number(*ip) == Number(camera.ip);
    }
    return true;
}

// One pass; true when it refused a row (which may keep another camera where it is).
bool RefuseKeptByCameras(std::vector<PlanRow>& rows, const PlanAddressContext& context)
{
    bool refusedAny = false;
    for (PlanRow& row : rows) {
        const auto ip = NewAddress(row);
        if (!ip || !row.refused.empty())
            continue;
        for (const CameraInfo& camera : context.cameras) {
            // Skipped: the row's own camera, cameras at other addresses, and cameras the plan
            // moves away.
            if (MacKey(ToUtf8(camera.macText)) == MacKey(row.mac) || Number(camera.ip) != Number(*ip) ||
                !KeepsAddress(camera, rows))
                continue;
            row.refused = ToUtf8(*ip) + " is kept by camera " + ToUtf8(camera.macText);
            refusedAny = true;
            break;
        }
    }
    return refusedAny;
}

} // namespace

void RefuseAddressClashes(std::vector<PlanRow>& rows, const PlanAddressContext& context)
{
    // Each row is first checked alone, and only the first clash found becomes its reason.
    for (PlanRow& row : rows) {
        const auto ip = NewAddress(row);
        if (!ip || !row.refused.empty())
            continue;
        if (std::string clash = SubnetClash(row, *ip, CameraOf(row, context)); !clash.empty())
            row.refused = std::move(clash);
        else if (Holds(context.pcAddresses, *ip))
            row.refused = ToUtf8(*ip) + " is held by this PC";
        else if (Holds(context.kept, *ip))
            row.refused = ToUtf8(*ip) + " is kept by another camera";
    }
    // Shared addresses are refused after the single checks, so a row already refused above never
    // makes another row look shared.
    RefuseShared(rows);
    // A refused row keeps its camera where it is, which may be the address another row gives.
    while (RefuseKeptByCameras(rows, context)) {
    }
}

std::vector<std::string> CheckPlanAddresses(std::vector<PlanRow>& rows, const PlanAddressContext& context,
                                            const AddressProber& probe)
{
    // Only rows still unrefused after the checks that need no network are sent to the probe.
    RefuseAddressClashes(rows, context);
    std::vector<std::string> notes;
    if (!probe)
        return notes;
    std::vector<size_t> asked;
    std::vector<std::u16string> candidates;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (const auto ip = NewAddress(rows[i]); ip && rows[i].refused.empty()) {
            asked.push_back(i);
            candidates.push_back(*ip);
        }
    }
    if (candidates.empty())
        return notes;
    const std::vector<AddressUseResult> uses = probe(candidates);
    // Results are matched to rows by position; any extra on either side is ignored.
    for (size_t k = 0; k < asked.size() && k < uses.size(); ++k) {
        PlanRow& row = rows[asked[k]];
        switch (uses[k].use) {
        case AddressUse::OtherDevice:
        case AddressUse::ThisPc:
            row.refused = AddressUseText(candidates[k], uses[k]);
            break;
        case AddressUse::NotChecked:
            // An address that could not be checked is not refused: it only gives a note naming the
            // row's line.
            notes.push_back("line " + std::to_string(row.row) + ": " +
                            AddressUseText(candidates[k], uses[k]));
            break;
        case AddressUse::Free:
        case AddressUse::Camera: // its own, or one that the plan moves away: checked above
            break;
        }
    }
    return notes;
}

std::vector<std::string> CheckPlanAddressesOnThisPc(CDeviceManager& manager, std::vector<PlanRow>& rows)
{
    // The kept list stays empty here: found cameras, this PC's addresses and the probe are what
    // the rows are checked against.
    PlanAddressContext context;
    context.cameras = FoundCameras(manager);
    context.pcAddresses = ThisPcAddresses();
    return CheckPlanAddresses(rows, context, ProbeFromThisPc(FoundAddresses(context.cameras)));
}
