// SPDX-License-Identifier: Apache-2.0
// The network field table against the shipped templates: what one side writes, the other side
// reads back, field by field; SetBasic leaves the camera's description alone.
#include "device/NetworkFields.h"

#include "engine/Opcodes.h"
#include "engine/TemplateEngine.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

CameraInfo Settings()
{
    CameraInfo camera;
    camera.name = u"Back door";
    camera.ip = u"198.19.3.4";
    camera.mask = u"255.255.0.0";
    camera.gateway = u"198.19.0.1";
    camera.dns1 = u"198.19.0.2";
    camera.dns2 = u"198.19.0.3";
    camera.dhcp = AddressSource::Dhcp;
    camera.webPort = 8080;
    camera.reserved = 7;
    camera.dnsSpec = 2;
    camera.prodType = u"QC220W-EU";
    camera.prodHwSpec = u"10000000000000000000000000000001";
    return camera;
}

struct ScopeCase
{
    const char* templateName;
    NetworkFieldScope scope;
};

void PrintTo(const ScopeCase& c, std::ostream* out)
{
    *out << c.templateName;
}

class NetworkFieldsTest : public testing::TestWithParam<ScopeCase>
{
protected:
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
    const CameraInfo written = Settings();
    Load();
    WriteNetworkFields(*engine, written, c.scope);
    engine->EncodeRequest();
    std::vector<uint8_t> reply(TemplateEngine::kHeaderSlot, 0);
    const auto body = engine->EncodedBody();
    reply.insert(reply.end(), body.begin(), body.end());

    Load();
    engine->LoadReply(reply);
    engine->DecodeReply(ParseMode::kBodyModes[0]);
    CameraInfo read;
    ReadNetworkFields(*engine, read, c.scope);

    for (const NetworkFieldBinding& b : NetworkFieldBindings()) {
        const bool carried = b.written || c.scope == NetworkFieldScope::SearchRecord;
        SCOPED_TRACE(ToUtf8(b.field));
        if (b.kind == NetworkFieldBinding::Text)
            EXPECT_EQ(ToUtf8(read.*b.text), carried ? ToUtf8(written.*b.text) : "");
        else
            EXPECT_EQ(b.number.get(read), carried ? b.number.get(written) : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, NetworkFieldsTest,
                         testing::Values(ScopeCase{"SetBasic_temp", NetworkFieldScope::SetBasic},
                                         ScopeCase{"Discovery_temp", NetworkFieldScope::SearchRecord}),
                         [](const auto& info) { return std::string(info.param.templateName); });

} // namespace
