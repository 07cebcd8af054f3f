// SPDX-License-Identifier: Apache-2.0
#include "device/WirelessFields.h"

#include "engine/BitsText.h"
#include "engine/DecimalText.h"
#include "engine/TemplateEngine.h"

namespace {

using B = WirelessFieldBinding;
using W = WirelessSettings;

// clang-format off
constexpr WirelessFieldBinding kBindings[] = {
    {u"ESSID",                B::Text,    [](WirelessSettings& w) -> auto& { return w.ssid; }},
    {u"WEPKey1",              B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeys[0]; }},
    {u"WEPKey2",              B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeys[1]; }},
    {u"WEPKey3",              B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeys[2]; }},
    {u"WEPKey4",              B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeys[3]; }},
    {u"WEPKey",               B::Text,    [](WirelessSettings& w) -> auto& { return w.passphrase; }},
    {u"WirelessEnable",       B::Text,    [](WirelessSettings& w) -> auto& { return w.wirelessEnable; }},
    {u"WirlessCh",            B::Number,  [](WirelessSettings& w) -> auto& { return w.channelText; },
                                          Wire<&W::channel>()},
    {u"Encryption_Mode_bit0", B::BitPair, [](WirelessSettings& w) -> auto& { return w.encryptionModeBits; },
                                          Wire<&W::encryption>(),
                                          Wire<&W::adHoc>()},
    {u"KeyLen_Auth_bit0",     B::BitPair, [](WirelessSettings& w) -> auto& { return w.keyLengthAuthBits; },
                                          Wire<&W::wepKeyLength>(),
                                          Wire<&W::authentication>()},
    {u"DKey_&_Format_bit0",   B::BitPair, [](WirelessSettings& w) -> auto& { return w.defaultKeyFormatBits; },
                                          Wire<&W::wepDefaultKey>(),
                                          Wire<&W::wepKeyFormat>()},
    {u"TXRate_bit0",          B::Bits8,   [](WirelessSettings& w) -> auto& { return w.txRateBits; },
                                          Wire<&W::txRate>()},
    {u"ChannelRange",         B::Text,    [](WirelessSettings& w) -> auto& { return w.channelRange; },    {}, {}, false},
    {u"WireMode",             B::Text,    [](WirelessSettings& w) -> auto& { return w.wireMode; },        {}, {}, false},
    {u"Encryption",           B::Text,    [](WirelessSettings& w) -> auto& { return w.encryptionCaps; },  {}, {}, false},
    {u"Authentication",       B::Text,    [](WirelessSettings& w) -> auto& { return w.authenticationCaps; }, {}, {}, false},
    {u"WEPKeyLen",            B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeyLengthCaps; }, {}, {}, false},
    {u"WEPKeyFormat",         B::Text,    [](WirelessSettings& w) -> auto& { return w.wepKeyFormatCaps; }, {}, {}, false},
    {u"WEPdefaultKey",        B::Text,    [](WirelessSettings& w) -> auto& { return w.wepDefaultKeyCaps; }, {}, {}, false},
    {u"TXRate",               B::Text,    [](WirelessSettings& w) -> auto& { return w.txRateText; },      {}, {}, false},
};
// clang-format on

// Two 4-bit values from an 8-character bit text: characters 1-4, then 5-8.
std::pair<int32_t, int32_t> SplitBits(std::u16string_view text)
{
    // For "00100001", the first value comes from "0010" and the second from "0001". A text of four
    // characters or fewer gives the second value from empty text.
    return {BitsTextToInt(text.substr(0, std::min<size_t>(4, text.size())), 4),
            BitsTextToInt(text.size() > 4 ? text.substr(4) : std::u16string_view(), 4)};
}

} // namespace

// Returns the same table that the read and the write walk, so callers see the same field names in
// the same order.
std::span<const WirelessFieldBinding> WirelessFieldBindings()
{
    return kBindings;
}

// Walks the bindings in table order and reads the read-only ones too, so the camera's capability
// strings and TXRate text are filled in for the option lists.
void ReadWirelessFields(const TemplateEngine& engine, WirelessSettings& w)
{
    for (const B& b : kBindings) {
        // The raw text is kept for every kind; a Number binding therefore keeps channelText next
        // to the decoded channel, and the bit kinds keep their bit strings.
        const std::u16string& text = b.text(w) = engine.GetField(b.field);
        switch (b.kind) {
        case B::Text:
            break;
        case B::Number:
            // For example, a WirlessCh field of "6" sets channel to 6 through the wire accessor.
            b.first.set(w, DecimalTextToInt(text));
            break;
        case B::BitPair: {
            // Encryption_Mode_bit0, for example, puts its first four characters into encryption
            // and its last four into adHoc.
            const auto [first, second] = SplitBits(text);
            b.first.set(w, first);
            b.second.set(w, second);
            break;
        }
        case B::Bits8:
            // The whole 8-character text becomes one value; txRate takes it.
            b.first.set(w, BitsTextToInt(text, 8));
            break;
        }
    }
}

// Skips every binding whose written flag is false: the capability strings and TXRate are only
// read, never sent back.
void WriteWirelessFields(TemplateEngine& engine, const WirelessSettings& settings)
{
    // The accessors hand out references; nothing below writes through them.
    auto& w = const_cast<WirelessSettings&>(settings);
    for (const B& b : kBindings) {
        if (!b.written)
            continue;
        switch (b.kind) {
        case B::Text:
            // A text is sent back exactly as it is held.
            engine.SetFieldText(b.field, b.text(w));
            break;
        case B::Number:
            // Sends the number rather than channelText, so a channel changed through the accessor
            // is what gets written.
            engine.SetFieldInt(b.field, b.first.get(w));
            break;
        case B::BitPair:
            // Puts first's bit text before second's, which is the order SplitBits reads back.
            engine.SetFieldText(b.field, BitsText4(b.first.get(w)) + BitsText4(b.second.get(w)));
            break;
        case B::Bits8:
            // Puts the value shifted right by four before the value itself, mirroring the
            // 8-character read of BitsTextToInt(text, 8).
            engine.SetFieldText(b.field, BitsText4(b.first.get(w) >> 4) + BitsText4(b.first.get(w)));
            break;
        }
    }
}
