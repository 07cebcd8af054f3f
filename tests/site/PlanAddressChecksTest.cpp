// SPDX-License-Identifier: Apache-2.0
#include "site/PlanAddressChecks.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

// A row as the case writes it: the MAC's last byte, the address, and what else it gives.
struct Row
{
    // Only a single digit gives a well-formed MAC, since Mac appends it after a0:0. Values 1 to 3
    // are the cameras in Context, and 7 is one it does not have.
    int camera;
    const char* ip;        // "" none, "dhcp" for DHCP
    const char* mask = ""; // "" the camera's
    const char* gateway = "";
    const char* refused = ""; // refused before these checks
};

struct Case
{
    const char* what;
    std::vector<Row> rows;
    std::vector<std::string> expected; // a part of each row's refusal; "" the row goes on
};

std::string Mac(int camera)
{
    // For example, Mac(2) is 02:00:00:00:a0:02, the MAC that the clash messages name.
    return "02:00:00:00:a0:0" + std::to_string(camera);
}

// Three cameras found at 198.18.0.21-23/24, gateway .254; this PC at .1; a camera that the run
// leaves alone at .50.
PlanAddressContext Context()
{
    PlanAddressContext context;
    for (int i = 1; i <= 3; ++i) {
        CameraInfo camera;
        camera.macText = FromUtf8(Mac(i));
        camera.ip = camera.ipCopy = FromUtf8("198.18.0.2" + std::to_string(i));
        camera.mask = u"255.255.255.0";
        camera.gateway = u"198.18.0.254";
        context.cameras.push_back(camera);
    }
    context.kept = {u"198.18.0.50"};
    context.pcAddresses = {u"198.18.0.1"};
    return context;
}

std::vector<PlanRow> Rows(const std::vector<Row>& rows)
{
    std::vector<PlanRow> out;
    for (const Row& r : rows) {
        PlanRow row;
        row.row = int(out.size()) + 2;
        row.mac = Mac(r.camera);
        // "dhcp" sets only the flag, and an empty ip leaves it unset; neither kind of row is
        // compared for clashes.
        if (std::string(r.ip) == "dhcp")
            row.dhcp = true;
        else if (*r.ip)
            row.ip = FromUtf8(r.ip);
        if (*r.mask)
            row.mask = FromUtf8(r.mask);
        if (*r.gateway)
            row.gateway = FromUtf8(r.gateway);
        // A reason given here stands for a check that ran earlier; RefuseAddressClashes keeps it,
        // as the "bad mask" case shows.
        row.refused = r.refused;
        out.push_back(row);
    }
    return out;
}

TEST(PlanAddressChecks, RefusesRowsWhoseAddressAnotherDeviceHoldsOrWouldHold)
{
    const Case cases[] = {
        {"two rows giving one address",
         {{1, "198.18.0.30"}, {2, "198.18.0.30"}, {3, "198.18.0.31"}},
         {"198.18.0.30 is given by line 3 too", "198.18.0.30 is given by line 2 too", ""}},
        {"the network address", {{1, "198.18.0.0"}}, {"198.18.0.0 is the network address"}},
        {"the broadcast address of the camera's own mask", {{1, "198.18.0.255"}}, {"broadcast address"}},
        {"the broadcast address of the row's mask",
         {{1, "198.18.1.255", "255.255.254.0"}},
         {"broadcast address"}},
        {"a wider mask makes .255 an address like any other", {{1, "198.18.0.255", "255.255.254.0"}}, {""}},
        {"the camera's own gateway", {{1, "198.18.0.254"}}, {"198.18.0.254 is the row's own gateway"}},
        {"the gateway the row gives", {{1, "198.18.0.40", "", "198.18.0.40"}}, {"own gateway"}},
        {"this PC's address", {{1, "198.18.0.1"}}, {"198.18.0.1 is held by this PC"}},
        {"a camera the run leaves alone", {{1, "198.18.0.50"}}, {"kept by another camera"}},
        {"a camera without a row", {{1, "198.18.0.22"}}, {"198.18.0.22 is kept by camera 02:00:00:00:a0:02"}},
        {"a camera whose row leaves its address", {{1, "198.18.0.22"}, {2, ""}}, {"kept by camera", ""}},
        {"a camera moved away", {{1, "198.18.0.22"}, {2, "198.18.0.32"}}, {"", ""}},
        {"a camera moved to DHCP", {{1, "198.18.0.22"}, {2, "dhcp"}}, {"", ""}},
        {"two cameras swapping", {{1, "198.18.0.22"}, {2, "198.18.0.21"}}, {"", ""}},
        {"a camera whose move is refused stays",
         {{1, "198.18.0.22"}, {2, "198.18.0.0"}},
         {"kept by camera 02:00:00:00:a0:02", "network address"}},
        {"a refusal that keeps a camera passes down a chain",
         {{1, "198.18.0.22"}, {2, "198.18.0.23"}, {3, "198.18.0.255"}},
         {"kept by camera 02:00:00:00:a0:02", "kept by camera 02:00:00:00:a0:03", "broadcast"}},
        {"a row refused before keeps its reason", {{1, "198.18.0.1", "", "", "bad mask"}}, {"bad mask"}},
        {"its own address", {{1, "198.18.0.21"}}, {""}},
        {"rows without an address are not compared", {{1, "dhcp"}, {2, ""}}, {"", ""}},
        {"a camera not found, mask from the row", {{7, "198.18.0.127", "255.255.255.128"}}, {"broadcast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PlanRow> rows = Rows(c.rows);
        // Context() is rebuilt for each case, and the rows are changed in place.
        RefuseAddressClashes(rows, Context());
        ASSERT_EQ(rows.size(), c.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // An empty expectation demands no refusal at all; any other is matched as a substring
            // of the refusal.
            if (c.expected[i].empty())
                EXPECT_EQ(rows[i].refused, "") << "row " << i;
            else
                EXPECT_NE(rows[i].refused.find(c.expected[i]), std::string::npos)
                    << "row " << i << ": " << rows[i].refused;
        }
    }
}

TEST(PlanAddressChecks, AsksTheNetworkOnlyAboutRowsStillGoingOn)
{
    // Camera 7 has no found camera and asks for this PC's address, so it is refused before any
    // probing.
    std::vector<PlanRow> rows =
        Rows({{1, "198.18.0.40"}, {2, "198.18.0.41"}, {3, "10.9.9.9"}, {7, "198.18.0.1"}});
    std::vector<std::u16string> asked;
    // The probe's results are matched to candidates by position, so the three results go to the
    // three addresses in the order asked. The first result, OtherDevice with a MAC, lands on
    // 198.18.0.40.
    const AddressProber probe = [&](const std::vector<std::u16string>& candidates) {
        asked = candidates;
        return std::vector<AddressUseResult>{{AddressUse::OtherDevice, "02:00:5e:00:00:09"},
                                             {AddressUse::Free, {}},
                                             {AddressUse::NotChecked, {}}};
    };
    // The row already refused for holding this PC's address is not sent to the probe, which is why
    // only three addresses are asked.
    const std::vector<std::string> notes = CheckPlanAddresses(rows, Context(), probe);
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"198.18.0.40", u"198.18.0.41", u"10.9.9.9"}));
    EXPECT_EQ(rows[0].refused, "198.18.0.40 is in use by another device (02:00:5e:00:00:09)");
    EXPECT_EQ(rows[1].refused, "");
    EXPECT_EQ(rows[2].refused, ""); // not checked is no refusal, but it is said
    // The note names the row by its line, index 2 plus 2, and comes back in the returned list
    // rather than as a refusal.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "line 4: 10.9.9.9 not checked: outside every subnet of this PC's adapters"}));
    EXPECT_EQ(rows[3].refused, "198.18.0.1 is held by this PC");
}

} // namespace
