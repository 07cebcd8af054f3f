// SPDX-License-Identifier: Apache-2.0
#include "site/NeighbourTable.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <memory>
#include <sys/socket.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the object's bytes as they lie in memory, so multi-byte fields come out in host byte
// order, the order netlink messages are read in.
template <typename T> void Append(Bytes& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Writes one route attribute: rta_len is RTA_LENGTH of the payload, the 4-byte header plus the
// data with no padding, and the whole buffer is then padded to the 4-byte netlink alignment. A
// 4-byte IPv4 address gives rta_len 8 and no padding; a 3-byte MAC gives rta_len 7 and one padding
// byte. Because the padding is applied to the buffer's total size, it lands right after this
// attribute only when the buffer was aligned before it.
void Attribute(Bytes& out, uint16_t type, const Bytes& data)
{
    const rtattr header{static_cast<unsigned short>(RTA_LENGTH(data.size())), type};
    Append(out, header);
    out.insert(out.end(), data.begin(), data.end());
    out.resize(NLMSG_ALIGN(out.size()));
}

// One RTM_NEWNEIGH message: the neighbour ip in state, with mac when given.
Bytes Message(const Bytes& ip, uint16_t state, const Bytes& mac, uint8_t family = AF_INET)
{
    Bytes body;
    ndmsg nd{};
    nd.ndm_family = family;
    // The first test reads this interface index back as 3.
    nd.ndm_ifindex = 3;
    nd.ndm_state = state;
    Append(body, nd);
    Attribute(body, NDA_DST, ip);
    // No link-layer attribute at all when mac is empty, as for the incomplete and failed entries
    // below.
    if (!mac.empty())
        Attribute(body, NDA_LLADDR, mac);
    Bytes out;
    // nlmsg_len covers the 16-byte header plus the body; NLM_F_MULTI marks the message as one part
    // of a multi-part dump, with sequence 1 and port 0.
    const nlmsghdr header{static_cast<uint32_t>(NLMSG_LENGTH(body.size())), RTM_NEWNEIGH, NLM_F_MULTI, 1, 0};
    Append(out, header);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Done()
{
    Bytes out;
    // Ends the dump; its payload is one int, so nlmsg_len is NLMSG_LENGTH(4), which is 20.
    const nlmsghdr header{NLMSG_LENGTH(sizeof(int)), NLMSG_DONE, NLM_F_MULTI, 1, 0};
    Append(out, header);
    Append(out, 0);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kIp{198, 18, 0, 9};
const Bytes kMac{2, 0, 0x5e, 0, 0, 1};

TEST(NeighbourTable, ReadsEachStateOfADump)
{
    // NUD_STALE with a MAC is expected to read as Resolved, just like NUD_REACHABLE, while the
    // incomplete and failed entries carry no MAC.
    const Bytes dump =
        Join({Message(kIp, NUD_REACHABLE, kMac), Message({198, 18, 0, 10}, NUD_INCOMPLETE, {}),
              Message({198, 18, 0, 11}, NUD_FAILED, {}), Message({198, 18, 0, 12}, NUD_STALE, kMac),
              Message({0xfe, 0x80, 0, 0}, NUD_REACHABLE, kMac, AF_INET6), Done()});
    bool done = false;
    const std::vector<Neighbour> table = ParseNeighbourMessages(dump, done);
    // Only this dump ends with NLMSG_DONE, and only here is done expected to be true.
    EXPECT_TRUE(done);
    ASSERT_EQ(table.size(), 4u); // the IPv6 neighbour is left out
    EXPECT_EQ(table[0].ip, (Ipv4Bytes{198, 18, 0, 9}));
    EXPECT_EQ(table[0].mac, (MacBytes{2, 0, 0x5e, 0, 0, 1}));
    EXPECT_EQ(table[0].state, NeighbourState::Resolved);
    EXPECT_EQ(table[0].interfaceIndex, 3);
    EXPECT_EQ(table[1].state, NeighbourState::Resolving);
    EXPECT_EQ(table[2].state, NeighbourState::Failed);
    EXPECT_EQ(table[3].state, NeighbourState::Resolved);
}

// Lengths that lie: nothing is read beyond the buffer (asan would say), and what came before a
// broken message is kept.
TEST(NeighbourTable, HostileLengthsEndTheParse)
{
    const Bytes good = Message(kIp, NUD_REACHABLE, kMac);
    // Overwrites nlmsg_len, the first four bytes of the message header, in host order.
    auto withLength = [](Bytes message, uint32_t length) {
        std::memcpy(message.data(), &length, sizeof(length));
        return message;
    };
    // The attribute length sits right after the message header and the ndmsg.
    auto withAttributeLength = [&](uint16_t length) {
        Bytes message = good;
        // The offset is 16 + 12 = 28 bytes, where the first attribute's rta_len sits; that
        // attribute is NDA_DST.
        std::memcpy(message.data() + NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(ndmsg)), &length, sizeof(length));
        return message;
    };
    struct Case
    {
        const char* what;
        Bytes buffer;
        size_t neighbours;
        bool done;
    };
    // No buffer here ends with NLMSG_DONE, so done stays false in each case. A lying length stops
    // the parse, which is why a good message followed by a broken one yields exactly one
    // neighbour. The header cut short holds 10 of its 16 bytes, and the message too short for its
    // ndmsg holds 4 of the 12 ndmsg bytes.
    const Case cases[] = {
        {"empty", {}, 0, false},
        {"a header cut short", Bytes(good.begin(), good.begin() + 10), 0, false},
        {"a message cut short", Bytes(good.begin(), good.end() - 3), 0, false},
        {"a message length of zero", withLength(good, 0), 0, false},
        {"a message length below its header", withLength(good, 8), 0, false},
        {"a message length past the buffer", withLength(good, 4096), 0, false},
        {"the largest message length", withLength(good, 0xffffffffu), 0, false},
        {"an attribute length of zero", withAttributeLength(0), 0, false},
        {"an attribute length past its message", withAttributeLength(200), 0, false},
        {"the largest attribute length", withAttributeLength(0xffff), 0, false},
        {"a message too short for its ndmsg",
         withLength(Bytes(good.begin(), good.begin() + NLMSG_HDRLEN + 4), NLMSG_HDRLEN + 4), 0, false},
        {"a good message before a broken one", Join({good, withLength(good, 4096)}), 1, false},
        {"an address of the wrong length", Message({198, 18, 0}, NUD_REACHABLE, kMac), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of just the right size, so that any read past it is one past the allocation.
        const auto copy = std::make_unique<uint8_t[]>(c.buffer.size());
        std::copy(c.buffer.begin(), c.buffer.end(), copy.get());
        bool done = false;
        // The parser is given the raw pointer and size, so it sees exactly the allocation and none
        // of the vector's spare capacity.
        EXPECT_EQ(ParseNeighbourMessages({copy.get(), c.buffer.size()}, done).size(), c.neighbours);
        EXPECT_EQ(done, c.done);
    }
}

TEST(NeighbourTable, AMacOfTheWrongLengthIsNoAnswer)
{
    bool done = false;
    // NUD_REACHABLE with a 3-byte link address is kept but reported as Resolving, not Resolved: a
    // MAC must be six bytes to count as an answer.
    const auto table = ParseNeighbourMessages(Message(kIp, NUD_REACHABLE, {1, 2, 3}), done);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].state, NeighbourState::Resolving);
}

} // namespace
