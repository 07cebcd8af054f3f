// SPDX-License-Identifier: Apache-2.0
// The camera operations the simulator plays, each as a real camera would answer it.
#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "device/NetworkFields.h"
#include "device/StatusBlock.h"
#include "engine/DecimalText.h"
#include "engine/KeyExchange.h"
#include "engine/SecretTransform.h"
#include "engine/TemplateEngine.h"
#include "platform/AnsiCodePage.h"
#include "platform/Utf8.h"
#include "tools/camsim/CameraSimulator.h"

#include <algorithm>

using namespace DeviceProtocol;

namespace {

// The 128 bytes that follow the header in every request; request fields are read starting just
// past them, at kHeaderSize + 128.
constexpr size_t kCredentialsSize = 128;
constexpr int kBodyMode = 0xA3; // any mode that decodes from byte 6
// The number of zero bytes put in front of the body, so that the decoder of kBodyMode finds the
// first field where it expects it.
constexpr size_t kHeaderSlot = 6;

// Failures of the simulated cameras beside the shared statuses; the wizard shows them as the
// failure's detail.
namespace SimStatus {
constexpr uint16_t kUnsupported = 4;
constexpr uint16_t kOutOfOrder = 5;
constexpr uint16_t kKeyMismatch = 6;
constexpr uint16_t kWpsRefused = 7;
} // namespace SimStatus

// A WPS step the camera's scenario refuses: answered with a failure, nothing changes.
bool RefusesWpsStep(const SimCamera& camera, std::string_view step)
{
    return camera.wpsRefuse == step;
}

// Whether a poll of this phase answers "pending"; counts the pending answers down.
bool StaysPending(const SimCamera& camera, std::string_view phase, int& pendingLeft)
{
    // A stalled phase answers pending without spending the count. Otherwise pendingLeft is spent
    // one poll at a time: with pendingLeft 2, the first two polls are pending and the third goes
    // on.
    if (camera.wpsStall == phase)
        return true;
    if (pendingLeft <= 0)
        return false;
    --pendingLeft;
    return true;
}

std::u16string Wide(const std::string& text)
{
    return FromUtf8(text);
}

std::u16string Number(int value)
{
    return IntToText(value);
}

// Where the body that the request's header claims ends, within the request.
size_t ClaimedEnd(std::span<const uint8_t> request)
{
    const std::optional<DatagramHeader> header = DatagramHeader::Unpack(request);
    // A header that does not unpack counts as claiming no body, and a claim longer than the
    // datagram is cut to the datagram's size. For example, a 300-byte request whose header claims
    // a 1000-byte body ends at 300.
    return std::min(request.size(), kHeaderSize + (header ? header->bodyLength : 0));
}

// Puts one network setting (a key of --ignore-setting) back to what it was.
void KeepSetting(const CameraInfo& before, CameraInfo& network, const std::string& key)
{
    // Only these six text fields and dhcp are restored. Any other key, such as "essid", is ignored
    // here because SetWLan checks essid itself.
    static const std::map<std::string, std::u16string CameraInfo::*> texts = {
        {"name", &CameraInfo::name},       {"ip", &CameraInfo::ip},     {"mask", &CameraInfo::mask},
        {"gateway", &CameraInfo::gateway}, {"dns1", &CameraInfo::dns1}, {"dns2", &CameraInfo::dns2},
    };
    if (key == "dhcp")
        network.dhcp = before.dhcp;
    else if (const auto text = texts.find(key); text != texts.end())
        network.*text->second = before.*text->second;
}

} // namespace

bool CameraSimulator::DecodeRequest(const char* name, std::span<const uint8_t> request)
{
    TemplateEngine& engine = *m_engine;
    // On a missing template this returns false, and every caller then returns without setting a
    // reply.
    if (!engine.LoadTemplateFile(m_options.templates, name))
        return false;
    engine.ClearFields();
    engine.ResetFields();
    engine.ParseTemplate(u"\r\n");
    // Only the body the header claims counts; whatever it leaves out decodes as zero.
    const size_t end = ClaimedEnd(request);
    const size_t start = kHeaderSize + kCredentialsSize;
    // The slot is kHeaderSlot zero bytes followed by the body bytes after the credentials, up to
    // the claimed end. When nothing lies past the credentials, the slot is just the zero bytes, so
    // every field decodes as zero.
    std::vector<uint8_t> slot(kHeaderSlot, 0);
    if (end > start)
        slot.insert(slot.end(), request.begin() + static_cast<ptrdiff_t>(start),
                    request.begin() + static_cast<ptrdiff_t>(end));
    engine.LoadReply(slot);
    engine.DecodeReply(kBodyMode);
    return true;
}

std::string CameraSimulator::RequestValue(std::u16string_view field) const
{
    return ToUtf8(m_engine->GetField(field));
}

std::vector<uint8_t> CameraSimulator::RawField(std::span<const uint8_t> request,
                                               std::u16string_view field) const
{
    // Walks the loaded template's fields in order and sums their lengths from the start of the
    // body, so this only gives the right bytes after DecodeRequest has loaded the same template.
    // With a first field of 64 bytes, the second is read from kHeaderSize + 128 + 64.
    const PacketTemplate& table = m_engine->Fields();
    const size_t end = ClaimedEnd(request);
    size_t offset = kHeaderSize + kCredentialsSize;
    for (int32_t i = 0; i < table.count; ++i) {
        const FieldEntry& entry = table.entries[i];
        // Negative lengths count as zero so they cannot move the offset backwards.
        const size_t length = static_cast<size_t>(std::max(entry.length, 0));
        if (entry.name == field) {
            std::vector<uint8_t> bytes(length, 0);
            // Bytes past the claimed end stay zero, so a found field always comes back at its full
            // template length. An unknown name gives an empty vector.
            for (size_t k = 0; k < length && offset + k < end; ++k)
                bytes[k] = request[offset + k];
            return bytes;
        }
        offset += length;
    }
    return {};
}

void CameraSimulator::WriteAccepted(const SimCamera& camera, std::span<const uint8_t> request,
                                    Datagram& reply, bool reportAction)
{
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    StatusBlock block{.bodyLength = kWriteReplyBodySize};
    // The status block always carries kWriteReplyBodySize. The --write-action and --write-wait
    // knobs fill in action and wait only when reportAction is set, so InitWPS and SendWPS, which
    // pass false, report neither.
    if (reportAction) {
        block.action = static_cast<uint32_t>(m_options.faults.writeAction);
        block.waitMs = static_cast<uint32_t>(m_options.faults.writeWaitMs);
    }
    SetBody(reply, block.PackBody());
}

void CameraSimulator::Verification(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    // With --empty-reads the accepted header goes out without any body.
    if (!m_options.faults.emptyReads)
        SetBody(reply, EncodeTemplate("Verification_temp", {{u"Power", Number(camera.power)}}));
}

void CameraSimulator::QueryOpcodes(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    if (m_options.faults.emptyReads)
        return;
    // Two bytes per opcode, written with PutLe16 after a cast to 16 bits; the eight default
    // opcodes make a 16-byte body.
    std::vector<uint8_t> body(camera.opcodes.size() * 2);
    for (size_t i = 0; i < camera.opcodes.size(); ++i)
        PutLe16(&body[2 * i], static_cast<uint16_t>(camera.opcodes[i]));
    SetBody(reply, body);
}

void CameraSimulator::GetWLan(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    if (m_options.faults.emptyReads)
        return;
    const SimWireless& w = camera.wireless;
    // The field names must match the template's names exactly as spelt there, including
    // "WirlessCh".
    SetBody(reply, EncodeTemplate("GetWLan_temp", {{u"ESSID", Wide(w.essid)},
                                                   {u"WEPKey1", Wide(w.wepKeys[0])},
                                                   {u"WEPKey2", Wide(w.wepKeys[1])},
                                                   {u"WEPKey3", Wide(w.wepKeys[2])},
                                                   {u"WEPKey4", Wide(w.wepKeys[3])},
                                                   {u"WEPKey", Wide(w.wepKey)},
                                                   {u"WirelessEnable", Number(w.enable)},
                                                   {u"WirlessCh", Number(w.channel)},
                                                   {u"Encryption_Mode_bit0", Wide(w.encryptionModeBits)},
                                                   {u"KeyLen_Auth_bit0", Wide(w.keyLenAuthBits)},
                                                   {u"DKey_&_Format_bit0", Wide(w.keyFormatBits)},
                                                   {u"TXRate_bit0", Wide(w.txRateBits)},
                                                   {u"ChannelRange", Wide(w.channelRange)},
                                                   {u"WireMode", Number(w.wireMode)},
                                                   {u"Encryption", Wide(w.encryptionCaps)},
                                                   {u"Authentication", Wide(w.authenticationCaps)},
                                                   {u"WEPKeyLen", Wide(w.wepKeyLenCaps)},
                                                   {u"WEPKeyFormat", Wide(w.wepKeyFormatCaps)},
                                                   {u"WEPdefaultKey", Wide(w.wepDefaultKeyCaps)},
                                                   {u"TXRate", Number(w.txRate)}}));
}

void CameraSimulator::SetBasic(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    if (!DecodeRequest("SetBasic_temp", request))
        return;
    // The settings are copied before the request overwrites them, so each key of --ignore-setting
    // can be put back. The reply reports acceptance either way.
    const CameraInfo before = camera.network;
    ReadNetworkFields(*m_engine, camera.network, NetworkFieldScope::SetBasic);
    for (const std::string& key : m_options.faults.ignoredSettings)
        KeepSetting(before, camera.network, key);
    WriteAccepted(camera, request, reply);
    // The answer still leaves: the camera goes only once it has said yes.
    camera.gone = m_options.faults.goneAfterWrite;
}

void CameraSimulator::ChangeIDPWD(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    if (!DecodeRequest("ChangeIDPWD_temp", request))
        return;
    // The cipher cannot always be undone: keep the enciphered bytes as they came.
    const std::vector<uint8_t> id = RawField(request, u"EncryptedID");
    const std::vector<uint8_t> password = RawField(request, u"EncryptedPassword");
    // The raw field bytes, trailing zero padding included, become the stored user and password.
    // The enciphered flags record that these no longer hold plain text.
    camera.user.assign(id.begin(), id.end());
    camera.userEnciphered = true;
    camera.password.assign(password.begin(), password.end());
    camera.passwordEnciphered = true;
    WriteAccepted(camera, request, reply);
}

void CameraSimulator::SetWLan(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    if (!DecodeRequest("SetWLan_temp", request))
        return;
    SimWireless& w = camera.wireless;
    // Only the fields below are overwritten; the channel range, wire mode, transmit rate and
    // capability strings keep their values. Numeric fields go through DecimalTextToInt.
    if (!m_options.faults.ignoredSettings.count("essid"))
        w.essid = RequestValue(u"ESSID");
    for (int i = 0; i < 4; ++i)
        w.wepKeys[i] = RequestValue(u"WEPKey" + Number(i + 1));
    w.wepKey = RequestValue(u"WEPKey");
    w.enable = DecimalTextToInt(m_engine->GetField(u"WirelessEnable"));
    w.channel = DecimalTextToInt(m_engine->GetField(u"WirlessCh"));
    w.encryptionModeBits = RequestValue(u"Encryption_Mode_bit0");
    w.keyLenAuthBits = RequestValue(u"KeyLen_Auth_bit0");
    w.keyFormatBits = RequestValue(u"DKey_&_Format_bit0");
    w.txRateBits = RequestValue(u"TXRate_bit0");
    WriteAccepted(camera, request, reply);
}

void CameraSimulator::Reset(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    ++camera.resets;
    camera.restartedAt = std::chrono::steady_clock::now();
    // A reset drops any WPS run back to idle, so a PollWPSInf or SendWPS that follows gets
    // kOutOfOrder until a new InitWPS.
    camera.wps = SimWpsRun{};
    WriteAccepted(camera, request, reply);
}

void CameraSimulator::QueryWPS(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    // Every QueryWPS discards the current run, so the sequence starts over from idle.
    camera.wps = SimWpsRun{};
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    SetBody(reply, EncodeTemplate("QueryWPS_temp", {{u"WPS_PBC", Number(camera.wpsPbc)},
                                                    {u"WPS_PIN", Number(camera.wpsPin)}}));
}

void CameraSimulator::InitWPS(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    if (!DecodeRequest("InitWPS_temp", request))
        return;
    SimWpsRun run;
    run.mode = FromWire<WpsMethod>(DecimalTextToInt(m_engine->GetField(u"Mode")));
    run.pin = RequestValue(u"PINCODE");
    const bool supported =
        (run.mode == WpsMethod::PushButton && camera.wpsPbc) || (run.mode == WpsMethod::Pin && camera.wpsPin);
    if (!supported) {
        // An unsupported mode still records the mode and pin in an idle run, so the state shows
        // what was asked; no keys are made.
        camera.wps = run;
        reply = ReplyHeader(camera, request, SimStatus::kUnsupported);
        return;
    }
    // The camera's own pair; the secret comes from the wizard's public value, read big-endian.
    const std::vector<uint8_t> peer = RawField(request, u"PCPublicKey");
    KeyExchange dh;
    uint8_t own[512] = {};
    int ownLength = 0;
    dh.GenerateDHPublicKey(own, &ownLength);
    // The camera's public value is copied right-aligned into the 192-byte field so that it reads
    // as a big-endian number. A 190-byte value lands at bytes 2 to 191 behind two zeros; a value
    // longer than 192 bytes keeps only its first 192.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(ownLength, 0)), run.publicValue.size());
    std::copy_n(own, n, run.publicValue.end() - static_cast<ptrdiff_t>(n));
    uint8_t secret[512] = {};
    int secretLength = 0;
    dh.GenerateDHSecreteKey(peer.data(), static_cast<int>(peer.size()), secret, &secretLength);
    // The secret is instead copied left-aligned and zero-filled. agreed records whether any secret
    // came out, and SendWPS rejects every secret while it is false.
    run.agreed = secretLength > 0;
    std::copy_n(secret, std::min<size_t>(static_cast<size_t>(std::max(secretLength, 0)), run.secret.size()),
                run.secret.begin());
    // The keys are made before this check, but a refused init keeps only mode and pin in an idle
    // run, so later steps get kOutOfOrder.
    if (RefusesWpsStep(camera, "init")) {
        camera.wps = SimWpsRun{};
        camera.wps.mode = run.mode;
        camera.wps.pin = run.pin;
        reply = ReplyHeader(camera, request, SimStatus::kWpsRefused);
        return;
    }
    run.phase = SimWpsRun::kStarted;
    // This fills the pending count for the PollWPSInf phase.
    run.pendingLeft = PendingPolls(camera);
    camera.wps = run;
    WriteAccepted(camera, request, reply, false);
}

int CameraSimulator::PendingPolls(const SimCamera& camera) const
{
    // A camera's own wpspending of 0 or more takes precedence; its default of -1 falls back to
    // --wps-pending.
    return camera.wpsPending >= 0 ? camera.wpsPending : m_options.faults.wpsPending;
}

void CameraSimulator::PollWPSInf(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    SimWpsRun& run = camera.wps;
    // Polls are valid after InitWPS and again after the key has gone out. Once in kKeySent,
    // refusal and pending are no longer checked, and the same key is sent again.
    if (run.phase != SimWpsRun::kStarted && run.phase != SimWpsRun::kKeySent) {
        reply = ReplyHeader(camera, request, SimStatus::kOutOfOrder);
        return;
    }
    if (run.phase == SimWpsRun::kStarted && RefusesWpsStep(camera, "inf")) {
        reply = ReplyHeader(camera, request, SimStatus::kWpsRefused);
        return;
    }
    if (run.phase == SimWpsRun::kStarted && StaysPending(camera, "inf", run.pendingLeft)) {
        reply = ReplyHeader(camera, request, ReplyStatus::kPending);
        return;
    }
    std::vector<uint8_t> body = EncodeTemplate("PollWPSInf_temp", {{u"WPSState", u"1"}});
    // The whole 192-byte public value, leading zeros included, is transformed and then cut to
    // whatever room the body has after the state.
    std::vector<uint8_t> key(run.publicValue.begin(), run.publicValue.end());
    SecretTransform(key.data(), key.size());
    // The key field follows the 4-byte state.
    std::copy_n(key.begin(), std::min(key.size(), body.size() - std::min<size_t>(body.size(), 4)),
                body.begin() + 4);
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    SetBody(reply, body);
    if (run.phase == SimWpsRun::kStarted) {
        run.phase = SimWpsRun::kKeySent;
        // This refills the pending count for the status phase. SendWPS leaves the count alone, so
        // PollWPSStatus spends this one.
        run.pendingLeft = PendingPolls(camera);
    }
}

void CameraSimulator::SendWPS(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    SimWpsRun& run = camera.wps;
    // DecodeRequest runs only in kKeySent, because the || short-circuits; a missing template there
    // also answers kOutOfOrder.
    if (run.phase != SimWpsRun::kKeySent || !DecodeRequest("SendWPS_temp", request)) {
        reply = ReplyHeader(camera, request, SimStatus::kOutOfOrder);
        return;
    }
    std::vector<uint8_t> expected(run.secret.begin(), run.secret.end());
    // The expected bytes are the full 192-byte secret, transformed, and vector equality requires
    // the SharedSecret field to match in length as well as content.
    SecretTransform(expected.data(), expected.size());
    if (RefusesWpsStep(camera, "send")) {
        reply = ReplyHeader(camera, request, SimStatus::kWpsRefused);
        return;
    }
    if (!run.agreed || RawField(request, u"SharedSecret") != expected) {
        ++run.sendsRejected;
        reply = ReplyHeader(camera, request, SimStatus::kKeyMismatch);
        return;
    }
    ++run.sendsAccepted;
    // After one accepted send, a further SendWPS is out of order, since the phase is no longer
    // kKeySent.
    run.phase = SimWpsRun::kSecretAccepted;
    WriteAccepted(camera, request, reply, false);
}

void CameraSimulator::PollWPSStatus(SimCamera& camera, std::span<const uint8_t> request, Datagram& reply)
{
    SimWpsRun& run = camera.wps;
    if (run.phase != SimWpsRun::kSecretAccepted && run.phase != SimWpsRun::kJoined) {
        reply = ReplyHeader(camera, request, SimStatus::kOutOfOrder);
        return;
    }
    if (run.phase == SimWpsRun::kSecretAccepted && RefusesWpsStep(camera, "status")) {
        reply = ReplyHeader(camera, request, SimStatus::kWpsRefused);
        return;
    }
    if (run.phase == SimWpsRun::kSecretAccepted && StaysPending(camera, "status", run.pendingLeft)) {
        reply = ReplyHeader(camera, request, ReplyStatus::kPending);
        return;
    }
    // Every poll that reaches or repeats kJoined sets the camera's essid to wpsSsid, turns
    // wireless on and reports the result again.
    run.phase = SimWpsRun::kJoined;
    camera.wireless.essid = camera.wpsSsid;
    camera.wireless.enable = 1;
    reply = ReplyHeader(camera, request, ReplyStatus::kAccepted);
    SetBody(reply, EncodeTemplate("PollWPSStatus_temp", {{u"WPSResult", u"1"}}));
}
