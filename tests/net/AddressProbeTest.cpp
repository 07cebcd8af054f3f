// SPDX-License-Identifier: Apache-2.0
// The address probe on a real link: a device that is no camera holds an address in the range and
// answers ARP. The probe names it with its MAC, the batch's series passes over it, and a plan row
// that gives its address is refused.
#include "site/AddressProbe.h"

#include "site/BatchRows.h"
#include "tests/net/NetFixture.h"

namespace {

// The probe must report this MAC for the printer, and the plan refusal text must contain it.
const char* const kPrinterMac = "02:00:5e:00:00:99";

class AddressProbeNet : public NetFixture
{
protected:
    // Builds one link with this PC at .1 and, at .11, a plain host that is no camera.
    void SetUp() override
    {
        NetFixture::SetUp();
        // When NetFixture has skipped the test, the lab is not built.
        if (IsSkipped())
            return;
        lab->AddLink("lanA");
        lab->AddPcAdapter("lanA", "eth0", {"198.18.0.1/24"});
        lab->AddPlainHost("printer", "lanA", "198.18.0.11/24", kPrinterMac);
        lab->EnterPc();
    }

    void TearDown() override
    {
        // The lab is checked before LeavePc, so TearDown also works when SetUp skipped.
        if (lab)
            lab->LeavePc();
        NetFixture::TearDown();
    }

    // Builds a camera record with ip and ipCopy set to the same address on a /24 mask.
    static CameraInfo Camera(const std::u16string& ip, const std::u16string& mac)
    {
        CameraInfo camera;
        camera.ip = camera.ipCopy = ip;
        camera.mask = u"255.255.255.0";
        camera.macText = mac;
        return camera;
    }
};

TEST_F(AddressProbeNet, NamesTheDeviceThatAnswers)
{
    const auto started = std::chrono::steady_clock::now();
    const std::vector<AddressUseResult> uses =
        ProbeFromThisPc({})({u"198.18.0.11", u"198.18.0.12", u"198.18.0.1", u"10.7.7.7"});
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].use, AddressUse::OtherDevice);
    EXPECT_EQ(uses[0].mac, kPrinterMac);
    EXPECT_EQ(uses[1].use, AddressUse::Free);
    EXPECT_EQ(uses[2].use, AddressUse::ThisPc);
    EXPECT_EQ(uses[3].use, AddressUse::NotChecked);
    // All four answers must arrive within 1.5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
}

TEST_F(AddressProbeNet, TheSeriesPassesOverTheDevice)
{
    BatchSelection batch;
    batch.network = BatchNetwork::Static;
    batch.shared.ip = u"198.18.0.10";
    batch.shared.mask = u"255.255.255.0";
    batch.cameras = {Camera(u"198.18.0.50", u"02:00:00:00:a0:01"),
                     Camera(u"198.18.0.51", u"02:00:00:00:a0:02"),
                     Camera(u"198.18.0.52", u"02:00:00:00:a0:03")};
    // The series starts at .10: .10 is free, .11 belongs to the printer and is passed over, so the
    // next two cameras get .12 and .13.
    batch.takenAddresses = {u"198.18.0.50", u"198.18.0.51", u"198.18.0.52"};
    const BatchRows rows = MakeBatchRows(batch, ThisPcAddresses(), {}, ProbeFromThisPc({}));
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].ip, u"198.18.0.10");
    EXPECT_EQ(rows.rows[1].ip, u"198.18.0.12");
    EXPECT_EQ(rows.rows[2].ip, u"198.18.0.13");
    // Every address in the series lay on the probed link, so none went unchecked.
    EXPECT_TRUE(rows.notChecked.empty());
}

TEST_F(AddressProbeNet, APlanRowGivingTheDevicesAddressIsRefused)
{
    BatchSelection batch;
    batch.network = BatchNetwork::Plan;
    batch.cameras = {Camera(u"198.18.0.50", u"02:00:00:00:a0:01"),
                     Camera(u"198.18.0.51", u"02:00:00:00:a0:02")};
    batch.takenAddresses = {u"198.18.0.50", u"198.18.0.51"};
    const PlanFile plan = ParsePlan("mac,ip,mask\n"
                                    "02:00:00:00:a0:01,198.18.0.11,255.255.255.0\n"
                                    "02:00:00:00:a0:02,198.18.0.12,255.255.255.0\n");
    const BatchRows rows = MakeBatchRows(batch, ThisPcAddresses(), plan, ProbeFromThisPc({}));
    ASSERT_EQ(rows.rows.size(), 2u);
    // The first plan row asks for the printer's .11 and is refused with its MAC; the second asks
    // for the free .12 and passes with an empty refusal.
    EXPECT_EQ(rows.rows[0].refused, "198.18.0.11 is in use by another device (02:00:5e:00:00:99)");
    EXPECT_EQ(rows.rows[1].refused, "");
}

} // namespace
