// SPDX-License-Identifier: Apache-2.0
#include "site/AddressProbe.h"

#include "platform/Utf8.h"
#include "site/AddressSeries.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace std::chrono_literals;

// The hardware address that answers for addresses held by a device other than a camera.
const MacBytes kPrinter{2, 0, 0x5e, 0, 0, 9};

// A link as the neighbour table shows it: who answers for which address, after how many polls.
struct FakeLink
{
    std::map<Ipv4Bytes, MacBytes> answers;
    // An address resolves only once polls exceeds this value. For example, 2 means it resolves at
    // the third table read.
    std::map<Ipv4Bytes, int> answerAfterPolls; // default 0: at the first poll
    std::vector<Ipv4Bytes> failed;             // asked before and given up by the kernel
    // Every address handed to send, in order. readTable lists only these, so an address never sent
    // never appears in the table.
    std::vector<Ipv4Bytes> sent;
    int polls = 0;
    // Fake time, moved forward only by sleep, so the probe's waiting costs no real time.
    std::chrono::steady_clock::time_point clock{};

    AddressProbeSettings Settings()
    {
        AddressProbeSettings s;
        s.subnets = {{{198, 18, 0, 1}, {255, 255, 255, 0}}};
        // A camera already known at .20, with the hardware address that the test's .21 entry
        // answers with.
        s.cameras = {{u"198.18.0.20", "02:00:00:00:a0:01"}};
        s.send = [this](const Ipv4Bytes& ip) {
            sent.push_back(ip);
            return true;
        };
        // Counts each read. Each sent address is reported resolved once its threshold has passed,
        // failed if it is listed as failed, and otherwise is left in the Neighbour default state.
        s.readTable = [this] {
            ++polls;
            std::vector<Neighbour> table;
            for (const Ipv4Bytes& ip : sent) {
                Neighbour n;
                n.ip = ip;
                const auto answer = answers.find(ip);
                if (answer != answers.end() && polls > answerAfterPolls[ip]) {
                    n.state = NeighbourState::Resolved;
                    n.mac = answer->second;
                } else if (std::find(failed.begin(), failed.end(), ip) != failed.end()) {
                    n.state = NeighbourState::Failed;
                }
                table.push_back(n);
            }
            return std::optional(table);
        };
        s.now = [this] { return clock; };
        // Sleeping only advances the fake clock.
        s.sleep = [this](std::chrono::milliseconds d) { clock += d; };
        return s;
    }
};

std::vector<AddressUse> Uses(const std::vector<AddressUseResult>& results)
{
    std::vector<AddressUse> uses;
    for (const AddressUseResult& r : results)
        uses.push_back(r.use);
    return uses;
}

TEST(AddressProbe, TellsEachCandidateWhoHoldsIt)
{
    FakeLink link;
    link.answers[{198, 18, 0, 9}] = kPrinter;
    link.answers[{198, 18, 0, 21}] = {2, 0, 0, 0, 0xa0, 1}; // the found camera, at a second address
    link.failed = {{198, 18, 0, 11}};
    const auto results = ProbeAddresses({u"198.18.0.9", u"198.18.0.10", u"198.18.0.11", u"198.18.0.20",
                                         u"198.18.0.21", u"198.18.0.1", u"10.1.2.3"},
                                        link.Settings());
    EXPECT_EQ(Uses(results),
              (std::vector<AddressUse>{AddressUse::OtherDevice, AddressUse::Free, AddressUse::Free,
                                       AddressUse::Camera, AddressUse::Camera, AddressUse::ThisPc,
                                       AddressUse::NotChecked}));
    EXPECT_EQ(results[0].mac, "02:00:5e:00:00:09");
    EXPECT_EQ(results[3].mac, "02:00:00:00:a0:01");
    EXPECT_EQ(AddressUseText(u"198.18.0.9", results[0]),
              "198.18.0.9 is in use by another device (02:00:5e:00:00:09)");
    // Nothing is sent where no adapter reaches, to this PC or to a camera known already.
    EXPECT_EQ(link.sent.size(), 4u);
}

TEST(AddressProbe, WaitsForALateAnswerButNoLongerThanTheWait)
{
    FakeLink link;
    link.answers[{198, 18, 0, 9}] = kPrinter;
    link.answerAfterPolls[{198, 18, 0, 9}] = 30; // 300 ms in
    AddressProbeSettings settings = link.Settings();
    EXPECT_EQ(ProbeAddresses({u"198.18.0.9", u"198.18.0.10"}, settings)[0].use, AddressUse::OtherDevice);
    // .10 stays undecided, so the probe waits out the whole settings.wait before returning.
    EXPECT_EQ(link.clock.time_since_epoch(), settings.wait); // .10 never answered

    FakeLink slow;
    slow.answers[{198, 18, 0, 9}] = kPrinter;
    // The answer comes only after the wait has ended, so .9 is reported Free.
    slow.answerAfterPolls[{198, 18, 0, 9}] = 1000;
    EXPECT_EQ(ProbeAddresses({u"198.18.0.9"}, slow.Settings())[0].use, AddressUse::Free);
}

TEST(AddressProbe, EndsAsSoonAsEveryCandidateIsDecided)
{
    FakeLink link;
    link.answers[{198, 18, 0, 9}] = kPrinter;
    link.answerAfterPolls[{198, 18, 0, 9}] = 2;
    link.failed = {{198, 18, 0, 10}};
    ProbeAddresses({u"198.18.0.9", u"198.18.0.10"}, link.Settings());
    // .10 fails at the first read and .9 resolves at the third (polls > 2), so the probe stops
    // after 3 reads instead of waiting.
    EXPECT_EQ(link.polls, 3);
}

TEST(AddressProbe, NeverFreeWhatCouldNotBeAsked)
{
    FakeLink unreadable;
    AddressProbeSettings settings = unreadable.Settings();
    // An unreadable table and a refused send each leave the candidate NotChecked, never Free.
    settings.readTable = [] { return std::optional<std::vector<Neighbour>>(); };
    EXPECT_EQ(ProbeAddresses({u"198.18.0.9"}, settings)[0].use, AddressUse::NotChecked);

    FakeLink unsendable;
    settings = unsendable.Settings();
    settings.send = [](const Ipv4Bytes&) { return false; };
    EXPECT_EQ(ProbeAddresses({u"198.18.0.9"}, settings)[0].use, AddressUse::NotChecked);
}

std::vector<std::u16string> U16(std::initializer_list<const char*> texts)
{
    std::vector<std::u16string> out;
    for (const char* t : texts)
        out.push_back(FromUtf8(t));
    return out;
}

TEST(AddressSeriesProbe, SkipsAddressesInUseAndAsksThemAllAtOnce)
{
    FakeLink link;
    link.answers[{198, 18, 0, 11}] = kPrinter;
    link.answers[{198, 18, 0, 13}] = kPrinter;
    AddressProbeSettings settings = link.Settings();
    int probes = 0;
    // Counts how many rounds of candidates NextUnusedAddresses asks for.
    const AddressProber probe = [&](const std::vector<std::u16string>& candidates) {
        ++probes;
        return ProbeAddresses(candidates, settings);
    };
    // The series starts at .10. .11 and .13 answer with the printer's MAC and are skipped, giving
    // .10, .12, .14 and .15.
    const AddressSeries series = NextUnusedAddresses(u"198.18.0.10", u"255.255.255.0",
                                                     U16({"198.18.0.20", "0.0.0.0", "0.0.0.0", "0.0.0.0"}),
                                                     U16({"198.18.0.20"}), probe);
    EXPECT_TRUE(series.complete);
    EXPECT_EQ(series.addresses, U16({"198.18.0.10", "198.18.0.12", "198.18.0.14", "198.18.0.15"}));
    EXPECT_EQ(probes, 1); // the spare addresses asked along were enough
    EXPECT_TRUE(series.notChecked.empty());
}

TEST(AddressSeriesProbe, AsksAgainWhenTooManyAreInUse)
{
    FakeLink link;
    // .10 through .29 are all in use, so the first candidates asked are not enough. The two free
    // addresses are only found at .30 and .31.
    for (uint8_t last = 10; last < 30; ++last)
        link.answers[{198, 18, 0, last}] = kPrinter;
    AddressProbeSettings settings = link.Settings();
    const AddressSeries series = NextUnusedAddresses(
        u"198.18.0.10", u"255.255.255.0", U16({"0.0.0.0", "0.0.0.0"}), {},
        [&](const std::vector<std::u16string>& c) { return ProbeAddresses(c, settings); });
    EXPECT_EQ(series.addresses, U16({"198.18.0.30", "198.18.0.31"}));
}

TEST(AddressSeriesProbe, AddressesOutsideThisPcsSubnetsAreNotChecked)
{
    FakeLink link;
    AddressProbeSettings settings = link.Settings();
    const AddressSeries series = NextUnusedAddresses(
        u"10.0.0.10", u"255.255.255.0", U16({"0.0.0.0"}), {},
        [&](const std::vector<std::u16string>& c) { return ProbeAddresses(c, settings); });
    EXPECT_EQ(series.addresses, U16({"10.0.0.10"}));
    EXPECT_EQ(series.notChecked, U16({"10.0.0.10"}));
}

} // namespace
