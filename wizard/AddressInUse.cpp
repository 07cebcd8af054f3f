// SPDX-License-Identifier: Apache-2.0
#include "wizard/AddressInUse.h"

#include "device/CDeviceManager.h"
#include "device/MacText.h"
#include "platform/Utf8.h"
#include "skin/MessageBox.h"

// Returns an empty list for a null manager; otherwise one entry per camera in Cameras(), each
// pairing its formatted address with its MAC in colon form.
std::vector<FoundAddress> FoundAddressesOf(const CDeviceManager* manager)
{
    std::vector<FoundAddress> found;
    if (!manager)
        return found;
    for (const TemplateCameraRecord& camera : manager->Cameras())
        found.push_back({FormatAddress(camera.Ip()), MacColonText(camera.Mac())});
    return found;
}

QString AddressInUseQuestion(const std::vector<FoundAddress>& cameras, const std::u16string& ip,
                             const std::u16string& mac)
{
    // The probe is built over the found cameras and asked about a one-element list holding only
    // ip, so at(0) is its single answer.
    const AddressUseResult use = ProbeFromThisPc(cameras)({ip}).at(0);
    // Both MACs pass through MacKey before comparing, so the camera's own address is not reported
    // as taken by someone else.
    const bool own = use.use == AddressUse::Camera && MacKey(use.mac) == MacKey(ToUtf8(mac));
    if (use.use == AddressUse::Free || use.use == AddressUse::NotChecked || own)
        return {};
    return QString::fromStdString(AddressUseText(ip, use)) + QStringLiteral(".\nUse it anyway?");
}

bool UseAnyway(QWidget* parent, const QString& question)
{
    // Only IdYes counts as consent; any other result returns false.
    return MessageBox::show(parent, question,
                            MessageBox::YesNo | MessageBox::IconWarning | MessageBox::DefaultButton2) ==
           MessageBox::IdYes;
}
