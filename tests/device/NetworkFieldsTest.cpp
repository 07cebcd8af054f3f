// SPDX-License-Identifier: Apache-2.0
// The network field table against the shipped templates: what one side writes, the other side
// reads back, field by field; SetBasic leaves the camera's description alone.
#include "device/NetworkFields.h"

#include "engine/Opcodes.h"
#include "engine/TemplateEngine.h"
#include "platform/Utf8.h"
#include "tests/device/CameraInfoChecks.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct ScopeCase
{
    const char* templateName;
    NetworkFieldScope scope;
};

// Failure output names the parameter by its template.
void PrintTo(const ScopeCase& c, std::ostream* out)
{
    *out << c.templateName;
}

class NetworkFieldsTest : public testing::TestWithParam<ScopeCase>
{
protected:
    // Load runs before writing and again before reading, so the read side starts from a freshly
    // parsed table and sees only what came over in the bytes.
    void Load()
    {
        ASSERT_TRUE(engine->LoadTemplateFile(QUILLANE_TEMPLATE_DIR, GetParam().templateName));
        engine->ClearFields();
        engine->ResetFields();
        engine->ParseTemplate(u"\r\n");
    }

    std::unique_ptr<TemplateEngine> engine = std::make_unique<TemplateEngine>();
};

TEST_P(NetworkFieldsTest, WhatOneSideWritesTheOtherReads)
{
    const ScopeCase& c = GetParam();
    const CameraInfo written = BackDoorCamera(0);
    Load();
    WriteNetworkFields(*engine, written, c.scope);
    engine->EncodeRequest();
    // The decoder reads the body after a header slot, so the encoded body is placed behind
    // kHeaderSlot zero bytes to form a reply.
    std::vector<uint8_t> reply(TemplateEngine::kHeaderSlot, 0);
    const auto body = engine->EncodedBody();
    reply.insert(reply.end(), body.begin(), body.end());

    Load();
    engine->LoadReply(reply);
    engine->DecodeReply(ParseMode::kBodyModes[0]);
    CameraInfo read;
    ReadNetworkFields(*engine, read, c.scope);

    for (const NetworkFieldBinding& b : NetworkFieldBindings()) {
        // SetBasic carries only the bindings marked written, so the others must read back empty or
        // zero; the Discovery record carries every binding.
        const bool carried = b.written || c.scope == NetworkFieldScope::SearchRecord;
        SCOPED_TRACE(ToUtf8(b.field));
        if (b.kind == NetworkFieldBinding::Text)
            EXPECT_EQ(ToUtf8(read.*b.text), carried ? ToUtf8(written.*b.text) : "");
        else
            EXPECT_EQ(b.number.get(read), carried ? b.number.get(written) : 0);
    }
}

// Each instance is named after its template, for example …/SetBasic_temp.
INSTANTIATE_TEST_SUITE_P(Templates, NetworkFieldsTest,
                         testing::Values(ScopeCase{"SetBasic_temp", NetworkFieldScope::SetBasic},
                                         ScopeCase{"Discovery_temp", NetworkFieldScope::SearchRecord}),
                         [](const auto& info) { return std::string(info.param.templateName); });

} // namespace
