// SPDX-License-Identifier: Apache-2.0
// Any bytes as a reply: decoded with each template of the catalogue (or one that holds every
// opcode) and each parsing mode, without a crash or an out-of-bounds access.
#include "engine/TemplateEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

const char* const kTemplates[] = {
    "Discovery_temp",   "Verification_temp", "GetWLan_temp", "SetBasic_temp",
    "ChangeIDPWD_temp", "Reset_temp",        "SetWLan_temp", "QueryWPS_temp",
    "InitWPS_temp",     "PollWPSInf_temp",   "SendWPS_temp", "PollWPSStatus_temp",
};

constexpr const char* kEveryOpcode =
    "W;2;a;b=c;0;1;TW2S\r\nB;1;a;b=c;0;1;TB2S\r\nC;9;a;b=c;9;x;TC2S\r\n"
    "I;4;a;b=c;0;1.2.3.4;TIP2S\r\nF;3;a;b=c;0;1;Tb2S0\r\n"
    "S;12;a;b=c;0;x;TS2BASE64\r\nD;8;a;b=c;0;x;TS2CVDecode\r\n"
    "P;7;a;b=c;0;0;pad\r\nBig;259;a;b=c;300;x;TC2S\r\nK;192;a;b=c;0;0;TGDHSKey\r\n";

constexpr std::array<int, 7> kModes = {0xA1, 0xA3, 0xA5, 0xA8, 0xB4, 0xA2, 0};

// Each template read and parsed once: the parse is the template target's to fuzz, and doing it
// again on every input took most of this target's time. Entry 12 holds every opcode.
struct Parsed
{
    std::unique_ptr<TemplateEngine> engine = std::make_unique<TemplateEngine>();
    std::vector<PacketTemplate> tables;
};

const Parsed& ParsedTemplates()
{
    static const Parsed parsed = [] {
        Parsed made;
        for (const char* name : kTemplates) {
            made.engine->ClearFields();
            made.engine->ResetFields();
            if (made.engine->LoadTemplateFile(QUILLANE_TEMPLATE_DIR, name))
                made.engine->ParseTemplate(u"\r\n");
            made.tables.push_back(made.engine->Fields());
        }
        made.engine->ClearFields();
        made.engine->ResetFields();
        made.engine->LoadTemplateText(kEveryOpcode);
        made.engine->ParseTemplate(u"\r\n");
        made.tables.push_back(made.engine->Fields());
        return made;
    }();
    return parsed;
}

// Puts the parsed table back as a fresh parse leaves it. Only the entries in use on either side
// are copied; a free entry is never read.
void Restore(PacketTemplate& live, const PacketTemplate& parsed)
{
    for (size_t i = 0; i < live.entries.size(); ++i) {
        if (live.entries[i].kind != FieldKind::Free || parsed.entries[i].kind != FieldKind::Free)
            live.entries[i] = parsed.entries[i];
    }
    live.count = parsed.count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Parsed& parsed = ParsedTemplates();
    TemplateEngine& engine = *parsed.engine;
    Restore(engine.Fields(), parsed.tables[data[0] % parsed.tables.size()]);
    engine.LoadReply(std::span<const uint8_t>(data + 2, size - 2));
    engine.DecodeReply(kModes[data[1] % kModes.size()]);
    engine.DumpFields(u"\r\n");
    return 0;
}
