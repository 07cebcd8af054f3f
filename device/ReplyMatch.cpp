// SPDX-License-Identifier: Apache-2.0
#include "device/ReplyMatch.h"

#include "device/DatagramHeader.h"

#include <algorithm>

using namespace DeviceProtocol;

ReplyMatch MatchReply(std::span<const uint8_t> request, std::span<const uint8_t> datagram)
{
    const std::optional<DatagramHeader> sent = DatagramHeader::Unpack(request);
    const std::optional<DatagramHeader> heard = DatagramHeader::Unpack(datagram);
    // The sequence number is checked before MAC and opcode, so a datagram with another sequence is
    // a stray even from the chosen camera. A request too short to unpack makes every datagram a
    // stray.
    if (!sent || !heard || heard->magic != kReplyMagic || heard->sequence != sent->sequence)
        return ReplyMatch::kStray;
    if (heard->mac == sent->mac && heard->opcode == sent->opcode)
        return ReplyMatch::kAnswer;
    return ReplyMatch::kOtherCamera;
}

std::span<const uint8_t> StatusArea(std::span<const uint8_t> answer)
{
    const std::optional<DatagramHeader> header = DatagramHeader::Unpack(answer);
    if (!header)
        return {};
    const size_t claimedEnd = kHeaderSize + header->bodyLength;
    // The area ends at the claimed body end or at the datagram's end, whichever comes first.
    return answer.subspan(kReplyStatusOffset, std::min(claimedEnd, answer.size()) - kReplyStatusOffset);
}
