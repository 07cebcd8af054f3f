// SPDX-License-Identifier: Apache-2.0
#include "device/TemplateCameraRecord.h"

#include "device/DatagramHeader.h"
#include "platform/AnsiCodePage.h"

#include <algorithm>
#include <cstring>

using namespace DeviceProtocol;

namespace {

// Stops at the first zero byte or after max bytes, whichever comes first, then converts from the
// ANSI code page; a field with no zero uses all max bytes.
std::u16string TextAt(const uint8_t* p, size_t max)
{
    const size_t n = strnlen(reinterpret_cast<const char*>(p), max);
    return AnsiToUtf16(std::string_view(reinterpret_cast<const char*>(p), n));
}

} // namespace

TemplateCameraRecord TemplateCameraRecord::FromReply(std::span<const uint8_t> reply, int32_t adapterEntry)
{
    TemplateCameraRecord record;
    // Copies no more than kSearchReplyMax bytes, leaving the rest of the record as it was; the
    // adapter entry is written after the copy, so reply bytes cannot overwrite it.
    std::copy_n(reply.begin(), std::min(reply.size(), kSearchReplyMax), record.bytes.begin());
    PutLe32(&record.bytes[kRecordAdapterEntry], static_cast<uint32_t>(adapterEntry));
    return record;
}

MacBytes TemplateCameraRecord::Mac() const
{
    static_assert(kRecordSize >= kHeaderSize);
    // The MAC comes from the datagram header at the very start of the record; the assertion
    // ensures the record can hold a whole header.
    return DatagramHeader::Unpack(bytes)->mac;
}

Ipv4Bytes TemplateCameraRecord::Ip() const
{
    Ipv4Bytes ip;
    std::copy_n(&bytes[kRecordIp], ip.size(), ip.begin());
    return ip;
}

std::u16string TemplateCameraRecord::Model() const
{
    return TextAt(&bytes[kRecordModel], kRecordModelMax);
}

std::u16string TemplateCameraRecord::Name() const
{
    return TextAt(&bytes[kRecordName], kRecordNameMax);
}

int32_t TemplateCameraRecord::AdapterEntry() const
{
    // The entry is stored as a little-endian 32-bit word and cast back to signed, so a negative
    // entry such as -1 comes back unchanged.
    return static_cast<int32_t>(GetLe32(&bytes[kRecordAdapterEntry]));
}

std::span<const uint8_t> TemplateCameraRecord::Body() const
{
    // The search body is the kSearchBodySize bytes that follow the header.
    return std::span<const uint8_t>(bytes).subspan(kHeaderSize, kSearchBodySize);
}
