// SPDX-License-Identifier: Apache-2.0
#include "site/NeighbourTable.h"

#include <cerrno>
#include <cstring>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Copies a T out of the buffer at offset, or false when it does not fit. The buffer's bytes may
// not be aligned for T, so nothing is read in place.
template <typename T> bool ReadAt(std::span<const uint8_t> buffer, size_t offset, T& value)
{
    // The offset is checked first so that the subtraction cannot wrap.
    if (offset > buffer.size() || buffer.size() - offset < sizeof(T))
        return false;
    std::memcpy(&value, buffer.data() + offset, sizeof(T));
    return true;
}

NeighbourState StateOf(uint16_t nud, bool hasMac)
{
    // FAILED wins over every other bit. An answered state counts as Resolved only when a MAC came
    // with it; anything else, such as NUD_INCOMPLETE, stays Resolving.
    if (nud & NUD_FAILED)
        return NeighbourState::Failed;
    constexpr uint16_t answered = NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE | NUD_PERMANENT;
    return (nud & answered) && hasMac ? NeighbourState::Resolved : NeighbourState::Resolving;
}

// One RTM_NEWNEIGH payload (after the message header); false when it is no IPv4 neighbour.
bool ParseNeighbour(std::span<const uint8_t> payload, Neighbour& neighbour)
{
    ndmsg header{};
    // Only AF_INET entries are read; any other family ends the parse of this payload.
    if (!ReadAt(payload, 0, header) || header.ndm_family != AF_INET)
        return false;
    bool hasIp = false;
    bool hasMac = false;
    // The attributes start after the ndmsg header rounded up to netlink's 4-byte alignment.
    size_t offset = NLMSG_ALIGN(sizeof(ndmsg));
    rtattr attribute{};
    while (ReadAt(payload, offset, attribute)) {
        const size_t length = attribute.rta_len;
        // An attribute shorter than its own header or running past the payload ends the walk;
        // whatever was read before it is kept.
        if (length < sizeof(rtattr) || length > payload.size() - offset)
            break;
        const std::span<const uint8_t> data = payload.subspan(offset + RTA_LENGTH(0), length - RTA_LENGTH(0));
        // Only attributes of exactly the expected size are taken: a 4-byte destination and a
        // 6-byte link-layer address. Any other size or type is skipped.
        if (attribute.rta_type == NDA_DST && data.size() == neighbour.ip.size()) {
            std::memcpy(neighbour.ip.data(), data.data(), data.size());
            hasIp = true;
        } else if (attribute.rta_type == NDA_LLADDR && data.size() == neighbour.mac.size()) {
            std::memcpy(neighbour.mac.data(), data.data(), data.size());
            hasMac = true;
        }
        // Padding can take the offset past the end; the next ReadAt then fails and the loop stops.
        offset += RTA_ALIGN(length);
    }
    neighbour.state = StateOf(header.ndm_state, hasMac);
    neighbour.interfaceIndex = header.ndm_ifindex;
    // An entry without a destination address is not returned, even when it has a MAC.
    return hasIp;
}

} // namespace

std::vector<Neighbour> ParseNeighbourMessages(std::span<const uint8_t> buffer, bool& done)
{
    std::vector<Neighbour> neighbours;
    size_t offset = 0;
    nlmsghdr header{};
    while (ReadAt(buffer, offset, header)) {
        const size_t length = header.nlmsg_len;
        if (length < sizeof(nlmsghdr) || length > buffer.size() - offset)
            break;
        // An error message also ends the dump, so the reader stops instead of waiting for more.
        if (header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR) {
            done = true;
            break;
        }
        Neighbour neighbour;
        if (header.nlmsg_type == RTM_NEWNEIGH &&
            ParseNeighbour(buffer.subspan(offset + NLMSG_HDRLEN, length - NLMSG_HDRLEN), neighbour))
            neighbours.push_back(neighbour);
        // Messages follow each other at 4-byte aligned offsets; a message running past the buffer
        // stops the walk at the length check above.
        offset += NLMSG_ALIGN(length);
    }
    return neighbours;
}

std::optional<std::vector<Neighbour>> ReadNeighbourTable()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return std::nullopt;
    struct
    {
        nlmsghdr header;
        ndmsg body;
    } request{};
    // NLM_F_DUMP asks for the whole table rather than one entry; ndm_family restricts it to IPv4.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ndmsg));
    request.header.nlmsg_type = RTM_GETNEIGH;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.body.ndm_family = AF_INET;
    // The kernel always ends a dump; the limit only keeps a broken one from hanging the caller.
    const timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    // A zeroed address with nl_pid 0 sends the request to the kernel.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<std::vector<Neighbour>> table;
    if (::sendto(fd, &request, sizeof(request), 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof(kernel)) == ssize_t(sizeof(request))) {
        // The table is engaged only once the request went out whole, so a failed send gives
        // nullopt.
        table.emplace();
        // A dump can come in several datagrams, so replies are read and appended until the done
        // message.
        std::vector<uint8_t> buffer(64 * 1024);
        bool done = false;
        while (!done) {
            const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (got < 0 && errno == EINTR)
                continue;
            // A timeout, an error or a zero-length read drops everything read so far: a partial
            // table is never returned.
            if (got <= 0) {
                table.reset();
                break;
            }
            const std::vector<Neighbour> part = ParseNeighbourMessages({buffer.data(), size_t(got)}, done);
            table->insert(table->end(), part.begin(), part.end());
        }
    }
    ::close(fd);
    return table;
}
