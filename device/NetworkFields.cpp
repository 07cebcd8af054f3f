// SPDX-License-Identifier: Apache-2.0
#include "device/NetworkFields.h"

#include "engine/DecimalText.h"
#include "engine/TemplateEngine.h"

namespace {

using B = NetworkFieldBinding;
using C = CameraInfo;

// clang-format off
constexpr NetworkFieldBinding kBindings[] = {
    {u"CameraName", B::Text,   &C::name},
    {u"CameraIP",   B::Text,   &C::ip},
    {u"Webport",    B::Number, nullptr,      Wire<&C::webPort>()},
    {u"SubNetMask", B::Text,   &C::mask},
    {u"Gateway",    B::Text,   &C::gateway},
    {u"Reserved",   B::Number, nullptr,      Wire<&C::reserved>()},
    {u"DNSSpec",    B::Number, nullptr,      Wire<&C::dnsSpec>()},
    {u"PriDNS",     B::Text,   &C::dns1},
    {u"SecDNS",     B::Text,   &C::dns2},
    {u"DHCP",       B::Number, nullptr,      Wire<&C::dhcp>()},
    {u"ProdType",   B::Text,   &C::prodType,   {}, C::kProdTypeWidth,   false},
    {u"ProdHWSpec", B::Text,   &C::prodHwSpec, {}, C::kProdHwSpecWidth, false},
};
// clang-format on

bool InScope(const B& binding, NetworkFieldScope scope)
{
    // Description bindings (written false) are read only from search records. Every written
    // binding is in both scopes.
    return binding.written || scope == NetworkFieldScope::SearchRecord;
}

} // namespace

std::span<const NetworkFieldBinding> NetworkFieldBindings()
{
    // The span views the static table in its listed order and stays valid for the whole run.
    return kBindings;
}

void ReadNetworkFields(const TemplateEngine& engine, CameraInfo& camera, NetworkFieldScope scope)
{
    for (const B& b : kBindings) {
        if (!InScope(b, scope))
            continue;
        // Fields are looked up by name in the engine's decoded fields.
        const std::u16string text = engine.GetField(b.field);
        if (b.kind == B::Text)
            camera.*b.text = CutToWidth(text, b.width);
        else
            b.number.set(camera, DecimalTextToInt(text));
    }
}

void WriteNetworkFields(TemplateEngine& engine, const CameraInfo& camera, NetworkFieldScope scope)
{
    for (const B& b : kBindings) {
        if (!InScope(b, scope))
            continue;
        // Text goes out as the camera holds it, without the width cut that the read applies.
        // Numbers come through the binding's getter.
        if (b.kind == B::Text)
            engine.SetFieldText(b.field, camera.*b.text);
        else
            engine.SetFieldInt(b.field, b.number.get(camera));
    }
}
