// SPDX-License-Identifier: Apache-2.0
#include "tools/camsim/CameraSimulator.h"

#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "device/NetworkFields.h"
#include "device/StatusBlock.h"
#include "engine/Base64.h"
#include "engine/CredentialCipher.h"
#include "engine/TemplateEngine.h"
#include "platform/AnsiCodePage.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace DeviceProtocol;

namespace {

// Width of each NUL-padded credential field in a request body: the id comes first, then the
// password. It is also the width of an enciphered credential.
constexpr size_t kCredentialSize = 64;

// The system's monotonic clock, which every process of the machine shares: tests compare the
// times with their own.
int64_t SteadyMs()
{
    // Log entries and search times in the state file are these milliseconds, not wall-clock time.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::u16string Wide(const std::string& utf8)
{
    return FromUtf8(utf8);
}

std::string Json(const std::string& text)
{
    return JsonString(text);
}

// The text passes through UTF-8 first, so an unpaired surrogate ends up as U+FFFD in the JSON.
std::string Json(const std::u16string& text)
{
    return JsonString(ToUtf8(text));
}

std::string MacText(const MacBytes& mac)
{
    return ToUtf8(FormatMac(mac));
}

// Changes header fields of a datagram in place; one too short for a header stays as it is.
template <typename Change> void RewriteHeader(std::vector<uint8_t>& datagram, Change change)
{
    // Unpacking first means the datagram holds at least a header. The packed header then
    // overwrites only its start, and the body bytes after it stay as they were.
    std::optional<DatagramHeader> header = DatagramHeader::Unpack(datagram);
    if (!header)
        return;
    change(*header);
    std::ranges::copy(header->Pack(), datagram.begin());
}

// The text of a NUL-padded credential field.
std::string FieldText(std::span<const uint8_t> field)
{
    // Stops at the first NUL; a field with no NUL gives all of its bytes.
    const auto end = std::find(field.begin(), field.end(), 0);
    return std::string(field.begin(), end);
}

// Fields passed through Json become escaped JSON strings; the others are streamed as their plain
// values.
std::string WirelessJson(const SimWireless& w)
{
    std::ostringstream out;
    out << "{\"essid\": " << Json(w.essid) << ", \"wepKeys\": [" << Json(w.wepKeys[0]) << ", "
        << Json(w.wepKeys[1]) << ", " << Json(w.wepKeys[2]) << ", " << Json(w.wepKeys[3])
        << "], \"wepKey\": " << Json(w.wepKey) << ", \"enable\": " << w.enable
        << ", \"channel\": " << w.channel << ", \"encryptionModeBits\": " << Json(w.encryptionModeBits)
        << ", \"keyLenAuthBits\": " << Json(w.keyLenAuthBits)
        << ", \"keyFormatBits\": " << Json(w.keyFormatBits) << ", \"txRateBits\": " << Json(w.txRateBits)
        << ", \"channelRange\": " << Json(w.channelRange) << ", \"wireMode\": " << w.wireMode
        << ", \"encryptionCaps\": " << Json(w.encryptionCaps)
        << ", \"authenticationCaps\": " << Json(w.authenticationCaps)
        << ", \"wepKeyLenCaps\": " << Json(w.wepKeyLenCaps)
        << ", \"wepKeyFormatCaps\": " << Json(w.wepKeyFormatCaps)
        << ", \"wepDefaultKeyCaps\": " << Json(w.wepDefaultKeyCaps) << ", \"txRate\": " << w.txRate << "}";
    return out.str();
}

// JSON needs the words true and false, but streaming a bool would print 1 or 0.
const char* Bool(bool value)
{
    return value ? "true" : "false";
}

// For example, {3, 7} gives "[3, 7]" and an empty list gives "[]".
std::string OpcodesJson(const std::vector<int>& opcodes)
{
    std::string out = "[";
    for (size_t i = 0; i < opcodes.size(); ++i)
        out += (i ? ", " : "") + std::to_string(opcodes[i]);
    return out + "]";
}

std::string WpsJson(const SimWpsRun& wps)
{
    // wps.phase indexes this array directly, so it must stay within 0..4, and the names follow the
    // order of its values.
    static const char* const phases[] = {"idle", "started", "keySent", "secretAccepted", "joined"};
    std::ostringstream out;
    out << "{\"phase\": \"" << phases[wps.phase] << "\", \"mode\": " << WireValue(wps.mode)
        << ", \"pin\": " << Json(wps.pin) << ", \"agreed\": " << Bool(wps.agreed)
        << ", \"sendsAccepted\": " << wps.sendsAccepted << ", \"sendsRejected\": " << wps.sendsRejected
        << "}";
    return out.str();
}

} // namespace

// m_options is declared before m_random, so the seed has already been moved in when the engine is
// seeded. The same seed and the same request stream give the same drops.
CameraSimulator::CameraSimulator(SimOptions options)
    : m_options(std::move(options)), m_engine(std::make_unique<TemplateEngine>()), m_random(m_options.seed)
{
}

CameraSimulator::~CameraSimulator()
{
    // Only a socket that Open obtained is closed.
    if (m_socket >= 0)
        ::close(m_socket);
}

bool CameraSimulator::Open()
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const std::string& name = m_options.interfaceName;
    const int on = 1;
    const int bufferBytes = 4 * 1024 * 1024;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    // Short-circuit order means a failed socket() skips every setsockopt. SO_BINDTODEVICE takes
    // the name with its terminating NUL, hence size + 1. SO_BROADCAST is needed because replies go
    // to the limited broadcast address. The zeroed address binds to any local address on the
    // configured port.
    if (m_socket < 0 ||
        setsockopt(m_socket, SOL_SOCKET, SO_BINDTODEVICE, name.c_str(),
                   static_cast<socklen_t>(name.size() + 1)) ||
        setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) ||
        setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) ||
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address)) {
        std::fprintf(stderr, "quillane-camsim: cannot listen on %s port %u: %s\n", name.c_str(),
                     m_options.port, std::strerror(errno));
        return false;
    }
    // The FORCE variants can fail without the needed privilege. Their results are ignored, so the
    // socket then works with its default buffer sizes.
    setsockopt(m_socket, SOL_SOCKET, SO_SNDBUFFORCE, &bufferBytes, sizeof bufferBytes);
    setsockopt(m_socket, SOL_SOCKET, SO_RCVBUFFORCE, &bufferBytes, sizeof bufferBytes);
    // Only the address is fixed here. Process copies the port from each request; until then the
    // port is 0, which holds back the stray flood in SendDue.
    m_replyTo.sin_family = AF_INET;
    m_replyTo.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    return true;
}

void CameraSimulator::Run(const volatile bool& stop)
{
    // 65536 bytes hold any UDP payload, so no request is cut short.
    std::vector<uint8_t> buffer(65536);
    while (!stop) {
        pollfd fd{m_socket, POLLIN, 0};
        // SendDue first sends what is due and returns the wait until the next item. The 200 ms cap
        // bounds how long a stop request goes unnoticed. A poll timeout or error just starts the
        // next turn.
        const auto wait = std::min(SendDue(), std::chrono::milliseconds(200));
        if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // MSG_DONTWAIT stops a readiness report without a datagram from blocking the loop.
        const ssize_t got = ::recvfrom(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &length);
        if (got <= 0)
            continue;
        Handle(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got)), from);
        // The state is rewritten after every datagram, ignored ones included, so the counters on
        // disk keep up.
        UpdateState();
    }
}

std::chrono::milliseconds CameraSimulator::SendDue()
{
    using namespace std::chrono;
    auto next = steady_clock::now() + milliseconds(200);
    // Every delayed request waits the same replyDelayMs and is appended on arrival, so the front
    // is the earliest. Popping until the front is not due handles exactly the requests that are
    // ready.
    while (!m_delayed.empty() && m_delayed.front().due <= steady_clock::now()) {
        const Delayed request = std::move(m_delayed.front());
        m_delayed.erase(m_delayed.begin());
        Process(request.datagram, request.to);
        UpdateState();
    }
    if (!m_delayed.empty())
        next = std::min(next, m_delayed.front().due);
    // now is read after the delayed requests have run, so late answers they queued with no delay
    // are caught in this pass.
    const auto now = steady_clock::now();
    // This list is scanned in full rather than by its front, and each answer still waiting pulls
    // next toward its due time.
    for (auto it = m_late.begin(); it != m_late.end();) {
        if (it->due > now) {
            next = std::min(next, it->due);
            ++it;
            continue;
        }
        // Send writes to m_replyTo, so it is swapped for the target stored with the late answer
        // and restored afterwards.
        const sockaddr_in asker = m_replyTo;
        m_replyTo = it->to;
        Send(it->datagram);
        m_replyTo = asker;
        it = m_late.erase(it);
    }
    // Stray flood: every strayFloodMs one header-only datagram with a wrong magic and the last
    // sequence. It starts only once a request has set the reply port.
    const int flood = m_options.faults.strayFloodMs;
    if (flood > 0 && m_replyTo.sin_port != 0) {
        if (now >= m_nextStray) {
            const auto stray = DatagramHeader{.magic = 0xFEEF, .sequence = m_lastSequence}.Pack();
            ++m_counters["strays"];
            // Sent as a non-answer, so neither oversize padding nor a false length is applied.
            Send(Datagram(stray.begin(), stray.end()), false);
            m_nextStray = now + milliseconds(flood);
        }
        next = std::min(next, m_nextStray);
    }
    // A due time already past gives 0 rather than a negative wait. With the next item 150 ms
    // ahead, Run polls for 150 ms.
    return std::max(duration_cast<milliseconds>(next - now), milliseconds(0));
}

void CameraSimulator::Answer(const Datagram& reply)
{
    // While Process handles the first copy of a duplicated request, its answers are kept back and
    // replayed after the second copy.
    if (m_holdAnswers) {
        m_held.push_back(reply);
        return;
    }
    const int late = m_options.faults.lateReplyMs;
    if (late <= 0) {
        Send(reply);
        return;
    }
    // The current reply target is stored with the answer, so a later request from another port
    // does not redirect it.
    m_late.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(late), reply, m_replyTo});
}

void CameraSimulator::Handle(std::span<const uint8_t> request, const sockaddr_in& from)
{
    // Every received datagram is counted here, even one that is then ignored.
    ++m_counters["datagrams"];
    // Answers of other cameras on the link arrive here too; only requests count.
    const std::optional<DatagramHeader> header = DatagramHeader::Unpack(request);
    if (!header || header->magic != kRequestMagic) {
        ++m_counters["ignored"];
        return;
    }
    // A random number is drawn only when the rate is above zero, so a zero rate leaves Dropped's
    // random sequence unchanged.
    if (m_options.faults.requestDropRate > 0.0 &&
        std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_options.faults.requestDropRate) {
        ++m_counters["requestsDropped"];
        return;
    }
    // A slow camera takes its time over each request, but not one after the other.
    if (m_options.faults.replyDelayMs > 0) {
        // The request is copied because Run reuses its buffer for the next datagram. The sender is
        // kept so the answer goes to its port.
        m_delayed.push_back(
            {std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.faults.replyDelayMs),
             Datagram(request.begin(), request.end()), from});
        return;
    }
    Process(request, from);
}

void CameraSimulator::Process(std::span<const uint8_t> request, const sockaddr_in& from)
{
    // Handle let only whole headers through.
    const std::optional<DatagramHeader> header = DatagramHeader::Unpack(request);
    if (!header)
        return;
    // Only the port is taken from the sender; the address stays the broadcast one set in Open.
    m_replyTo.sin_port = from.sin_port;
    m_lastSequence = header->sequence;
    const int opcode = header->opcode;
    ++m_opcodes[opcode];
    // Only the first kLoggedRequests search times are kept, which bounds the list.
    if (opcode == Opcode::kSearch && m_searchTimes.size() < kLoggedRequests)
        m_searchTimes.push_back(SteadyMs());
    const bool twice = m_options.faults.duplicateRequests;
    // The first copy's answer is held back, so the second copy's answer arrives first.
    m_holdAnswers = twice;
    // With duplicates the body runs twice, and holding is on only during the first pass. The held
    // answers then go through Answer again with holding off, so a late-reply delay still applies
    // to them.
    for (int copy = twice ? 2 : 1; copy > 0; --copy) {
        if (opcode == Opcode::kSearch)
            HandleSearch(*header);
        else
            HandleOperation(*header, request);
        m_holdAnswers = false;
    }
    for (const Datagram& held : m_held)
        Answer(held);
    m_held.clear();
}

bool CameraSimulator::Dropped()
{
    if (m_options.faults.dropRate <= 0.0)
        return false;
    // Each call draws once; a rate of 0.25 drops about one call in four.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_options.faults.dropRate;
}

void CameraSimulator::HandleSearch(const DatagramHeader& request)
{
    const uint16_t sequence = request.sequence;
    std::vector<SimCamera>& cameras = m_options.cameras;
    if (!cameras.empty())
        SendStrays(SearchReply(cameras.front(), sequence));
    // spreadMs is divided evenly over the cameras. For example, 300 ms and 3 cameras sleep 100 ms
    // before each answer, and the serving loop blocks during the sleep.
    const auto pause = cameras.empty() ? std::chrono::microseconds(0)
                                       : std::chrono::microseconds(m_options.faults.spreadMs * 1000LL) /
                                             static_cast<int64_t>(cameras.size());
    for (SimCamera& camera : cameras) {
        if (Restarting(camera))
            continue;
        // The search is counted for the camera before the drop check, so a dropped reply still
        // shows as received.
        ++camera.requests[Opcode::kSearch];
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
        if (Dropped()) {
            ++m_counters["dropped"];
            continue;
        }
        const Datagram reply = SearchReply(camera, sequence);
        Send(reply);
        if (m_options.faults.duplicate)
            Send(reply);
    }
}

CameraSimulator::Datagram CameraSimulator::SearchReply(const SimCamera& camera, uint16_t sequence)
{
    const std::vector<uint8_t> body = EncodeTemplate("Discovery_temp", [&](TemplateEngine& engine) {
        WriteNetworkFields(engine, camera.network, NetworkFieldScope::SearchRecord);
        engine.SetFieldText(u"FirmwareVersion", Wide(camera.firmware));
        engine.SetFieldText(u"Model", Wide(camera.model));
    });
    // A search header is built so that ReplyHeader copies this sequence and the search opcode.
    const auto request = DatagramHeader{.sequence = sequence, .opcode = Opcode::kSearch}.Pack();
    Datagram reply = ReplyHeader(camera, request, 0);
    SetBody(reply, body);
    return reply;
}

CameraSimulator::Datagram CameraSimulator::ReplyHeader(const SimCamera& camera,
                                                       std::span<const uint8_t> request, uint16_t status)
{
    // A request too short to unpack yields a reply with default sequence and opcode.
    const DatagramHeader asked = DatagramHeader::Unpack(request).value_or(DatagramHeader{});
    const auto reply = DatagramHeader{.magic = kReplyMagic,
                                      .sequence = asked.sequence,
                                      .opcode = asked.opcode,
                                      .mac = camera.mac,
                                      .checkOrStatus = status,
                                      .word = kProtocolWord}
                           .Pack();
    return Datagram(reply.begin(), reply.end());
}

void CameraSimulator::SetBody(Datagram& reply, std::span<const uint8_t> body) const
{
    // Whatever followed the header is replaced by the body, and bodyLength is rewritten to the new
    // size.
    reply.resize(kHeaderSize);
    reply.insert(reply.end(), body.begin(), body.end());
    RewriteHeader(reply, [&](DatagramHeader& h) { h.bodyLength = static_cast<uint16_t>(body.size()); });
}

std::vector<uint8_t> CameraSimulator::EncodeTemplate(const char* name,
                                                     const std::map<std::u16string, std::u16string>& values)
{
    // Wraps the field map into a setter, so both overloads share one encoding path.
    return EncodeTemplate(name, [&](TemplateEngine& engine) {
        for (const auto& [field, value] : values)
            engine.SetFieldText(field, value);
    });
}

std::vector<uint8_t> CameraSimulator::EncodeTemplate(const char* name, const FieldSetter& setFields)
{
    TemplateEngine& engine = *m_engine;
    // Each call reloads the template into the one shared engine and clears the previous call's
    // fields before setting new ones. An empty result marks a missing template, which
    // HandleOperation counts.
    if (!engine.LoadTemplateFile(m_options.templates, name)) {
        std::fprintf(stderr, "quillane-camsim: template %s missing in %s\n", name,
                     m_options.templates.c_str());
        return {};
    }
    engine.ClearFields();
    engine.ResetFields();
    engine.ParseTemplate(u"\r\n");
    setFields(engine);
    engine.EncodeRequest();
    const auto body = engine.EncodedBody();
    return std::vector<uint8_t>(body.begin(), body.end());
}

void CameraSimulator::SendStrays(const Datagram& answer)
{
    const std::set<std::string>& kinds = m_options.faults.strays;
    // Each enabled kind sends one altered copy of the answer, counted as a stray and sent without
    // answer padding.
    auto variant = [&](const std::string& kind, auto change) {
        if (!kinds.count(kind))
            return;
        Datagram stray = answer;
        change(stray);
        ++m_counters["strays"];
        Send(stray, false);
    };
    // Turns a header change into a whole-datagram change through RewriteHeader.
    auto header = [](auto change) { return [change](Datagram& d) { RewriteHeader(d, change); }; };
    variant("wrong-magic", header([](DatagramHeader& h) { h.magic = 0xFEEF; }));
    variant("old-seq", header([](DatagramHeader& h) { --h.sequence; }));
    // Flipping one bit makes the opcode differ from the one asked for.
    variant("other-opcode", header([](DatagramHeader& h) { h.opcode ^= 0x10; }));
    variant("bad-code", header([](DatagramHeader& h) { h.checkOrStatus = 1; }));
    // One byte short of a header, so it cannot be unpacked as a reply.
    variant("short", [](Datagram& d) { d.resize(kHeaderSize - 1); });
    // Flips the top bit of the last MAC byte, so the reply names a different camera.
    variant("other-mac", header([](DatagramHeader& h) { h.mac[5] ^= 0x80; }));
}

void CameraSimulator::Send(const Datagram& datagram, bool answer)
{
    Datagram out = datagram;
    // Strays keep their own size: a padded short one would be a well-formed answer.
    if (answer) {
        // oversize appends that many 0xAB bytes after the body. lieLength then overwrites
        // bodyLength, so the stated length no longer matches the bytes.
        out.resize(out.size() + static_cast<size_t>(m_options.faults.oversize), 0xAB);
        if (const std::optional<int> lie = m_options.faults.lieLength)
            RewriteHeader(out, [&](DatagramHeader& h) { h.bodyLength = static_cast<uint16_t>(*lie); });
    }
    // Retries every 200 µs while the kernel reports ENOBUFS or EAGAIN, blocking the loop
    // meanwhile. Any other error is counted and the datagram is lost.
    for (;;) {
        const ssize_t sent = ::sendto(m_socket, out.data(), out.size(), 0,
                                      reinterpret_cast<const sockaddr*>(&m_replyTo), sizeof m_replyTo);
        if (sent >= 0) {
            ++m_counters["sent"];
            return;
        }
        // A full send queue is waited out rather than losing the answer.
        if (errno != ENOBUFS && errno != EAGAIN) {
            ++m_counters["sendErrors"];
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool CameraSimulator::Restarting(const SimCamera& camera) const
{
    if (camera.gone)
        return true;
    // A camera that was never reset has resets 0 and answers. After a reset it stays silent until
    // restartMs have passed since restartedAt.
    return camera.resets > 0 && std::chrono::steady_clock::now() - camera.restartedAt <
                                    std::chrono::milliseconds(m_options.faults.restartMs);
}

// What the wizard must get right in every request: the check word, and zero filler after the body.
void CameraSimulator::CheckFraming(const DatagramHeader& header, std::span<const uint8_t> request)
{
    // Only the latest length per opcode is kept.
    m_requestLengths[header.opcode] = request.size();
    if (header.checkOrStatus != kCheckWord)
        ++m_counters["badCheckWord"];
    // For example, with bodyLength 10, every byte from kHeaderSize + 10 to the end must be zero.
    // When the stated body reaches the end or beyond, nothing is checked.
    const size_t end = kHeaderSize + header.bodyLength;
    if (end < request.size() && std::any_of(request.begin() + static_cast<ptrdiff_t>(end), request.end(),
                                            [](uint8_t b) { return b != 0; }))
        ++m_counters["fillerNotZero"];
}

void CameraSimulator::HandleOperation(const DatagramHeader& header, std::span<const uint8_t> request)
{
    // The target is the first camera whose MAC matches the header.
    auto camera = std::find_if(m_options.cameras.begin(), m_options.cameras.end(),
                               [&](const SimCamera& c) { return c.mac == header.mac; });
    if (camera == m_options.cameras.end()) {
        ++m_counters["otherTargets"];
        return;
    }
    if (Restarting(*camera)) {
        ++m_counters["restarting"];
        return;
    }
    const int opcode = header.opcode;
    ++camera->requests[opcode];
    // The per-camera log is capped at kLoggedRequests entries.
    if (camera->log.size() < kLoggedRequests)
        camera->log.emplace_back(SteadyMs(), opcode);
    CheckFraming(header, request);
    // Built once on first use; the entries are member pointers, called on this object below.
    static const std::map<int, Handler> handlers = {
        {Opcode::kVerification, &CameraSimulator::Verification},
        {Opcode::kQueryOpcodes, &CameraSimulator::QueryOpcodes},
        {Opcode::kGetWLan, &CameraSimulator::GetWLan},
        {Opcode::kSetBasic, &CameraSimulator::SetBasic},
        {Opcode::kChangeIdPwd, &CameraSimulator::ChangeIDPWD},
        {Opcode::kSetWLan, &CameraSimulator::SetWLan},
        {Opcode::kReset, &CameraSimulator::Reset},
        {Opcode::kQueryWps, &CameraSimulator::QueryWPS},
        {Opcode::kInitWps, &CameraSimulator::InitWPS},
        {Opcode::kPollWpsInf, &CameraSimulator::PollWPSInf},
        {Opcode::kSendWps, &CameraSimulator::SendWPS},
        {Opcode::kPollWpsStatus, &CameraSimulator::PollWPSStatus},
    };
    const auto handler = handlers.find(opcode);
    if (handler == handlers.end()) {
        ++m_counters["unhandled"];
        return;
    }
    Datagram reply;
    const SimFaults& faults = m_options.faults;
    // A configured status fault answers every operation with that status and a detail block,
    // before credentials are even checked.
    if (faults.status) {
        reply = ReplyHeader(*camera, request, static_cast<uint16_t>(*faults.status));
        const StatusBlock block{.bodyLength = kDetailBodySize,
                                .detail = static_cast<uint32_t>(faults.detail)};
        SetBody(reply, block.PackBody());
    } else if (!CheckCredentials(*camera, request)) {
        // A refusal is a bare header, not empty, so it is not counted as a missing template.
        reply = ReplyHeader(*camera, request, ReplyStatus::kRefused);
    } else if (!RepeatedWpsStep(*camera, header, reply)) {
        (this->*handler->second)(*camera, request, reply);
        // The answer to each opcode in this numeric range is kept with its sequence. A dropped
        // answer is kept too, so a retry of that step gets the same answer.
        if (opcode >= Opcode::kInitWps && opcode <= Opcode::kPollWpsStatus)
            camera->wps.answers[opcode] = {header.sequence, reply};
    }
    // An empty reply comes from an encoding whose template is missing.
    if (reply.empty()) {
        ++m_counters["templateMissing"];
        return;
    }
    // Strays go out even when the real answer is dropped below.
    SendStrays(reply);
    // The state is on disk before the answer leaves, so a test that got the answer reads it.
    UpdateState();
    if (Dropped() || m_options.faults.dropAnswers.count(opcode)) {
        ++m_counters["dropped"];
        return;
    }
    Answer(reply);
}

bool CameraSimulator::RepeatedWpsStep(SimCamera& camera, const DatagramHeader& request, Datagram& reply)
{
    const auto last = camera.wps.answers.find(request.opcode);
    // Only the same opcode with the same sequence counts as a repeat. Only WPS answers are stored,
    // so other opcodes never match.
    if (last == camera.wps.answers.end() || last->second.first != request.sequence)
        return false;
    reply = last->second.second;
    ++m_counters["wpsRepeats"];
    return true;
}

namespace {

// Only the enciphered form may be known: encipher what was presented the same way.
bool SameCredential(const std::string& presented, const std::string& kept, bool enciphered)
{
    if (!enciphered)
        return presented == kept;
    // The presented value is padded with NULs, or cut, to kCredentialSize before enciphering, so
    // kept must hold exactly that many cipher bytes.
    std::string padded = presented;
    padded.resize(kCredentialSize, '\0');
    std::string cipher(kCredentialSize, '\0');
    CredentialCipher(reinterpret_cast<const uint8_t*>(padded.data()), kCredentialSize,
                     reinterpret_cast<uint8_t*>(cipher.data()));
    return cipher == kept;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Two lowercase digits per byte, high nibble first; for example, bytes 0x0F 0xA0 give "0fa0".
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

} // namespace

bool CameraSimulator::CheckCredentials(const SimCamera& camera, std::span<const uint8_t> request) const
{
    // A request too short to hold both credential fields is refused.
    if (request.size() < kHeaderSize + 2 * kCredentialSize)
        return false;
    const auto body = request.subspan(kHeaderSize);
    // Each field is cut at its first NUL, read in the ANSI code page and Base64-decoded, then
    // turned back to ANSI for the comparison.
    const std::u16string id = Base64Decode(AnsiToUtf16(FieldText(body.subspan(0, kCredentialSize))));
    const std::u16string password =
        Base64Decode(AnsiToUtf16(FieldText(body.subspan(kCredentialSize, kCredentialSize))));
    return SameCredential(Utf16ToAnsi(id), camera.user, camera.userEnciphered) &&
           SameCredential(Utf16ToAnsi(password), camera.password, camera.passwordEnciphered);
}

void CameraSimulator::UpdateState() const
{
    if (!m_options.stateOnlyAtStart)
        WriteState();
}

void CameraSimulator::WriteState() const
{
    // An empty path means no state file is written.
    if (m_options.stateFile.empty())
        return;
    std::ostringstream out;
    out << "{\n  \"interface\": " << Json(m_options.interfaceName)
        << ",\n  \"lastSequence\": " << m_lastSequence << ",\n  \"counters\": {";
    const char* comma = "";
    for (const auto& [name, count] : m_counters) {
        out << comma << Json(name) << ": " << count;
        comma = ", ";
    }
    out << "},\n  \"requests\": {";
    comma = "";
    for (const auto& [opcode, count] : m_opcodes) {
        // Opcodes are quoted because JSON object keys must be strings.
        out << comma << "\"" << opcode << "\": " << count;
        comma = ", ";
    }
    out << "},\n  \"requestLengths\": {";
    comma = "";
    for (const auto& [opcode, length] : m_requestLengths) {
        out << comma << "\"" << opcode << "\": " << length;
        comma = ", ";
    }
    out << "},\n  \"searchTimes\": [";
    comma = "";
    for (const int64_t at : m_searchTimes) {
        out << comma << at;
        comma = ", ";
    }
    out << "],\n  \"cameras\": [";
    comma = "\n";
    for (const SimCamera& c : m_options.cameras) {
        const CameraInfo& n = c.network;
        out << comma << "    {\"mac\": " << Json(MacText(c.mac)) << ", \"model\": " << Json(c.model)
            << ", \"name\": " << Json(n.name) << ", \"ip\": " << Json(n.ip) << ", \"mask\": " << Json(n.mask)
            << ", \"gateway\": " << Json(n.gateway) << ", \"dns1\": " << Json(n.dns1)
            << ", \"dns2\": " << Json(n.dns2) << ", \"dhcp\": " << WireValue(n.dhcp)
            << ", \"webPort\": " << n.webPort << ", \"reserved\": " << n.reserved
            << ", \"dnsSpec\": " << n.dnsSpec << ", \"prodType\": " << Json(n.prodType)
            << ", \"prodHwSpec\": " << Json(n.prodHwSpec)
            << ", \"user\": " << Json(c.userEnciphered ? "" : c.user)
            << ", \"userEnciphered\": " << Bool(c.userEnciphered)
            << ", \"userCipher\": " << Json(c.userEnciphered ? Hex(c.user) : "")
            << ", \"passwordEnciphered\": " << Bool(c.passwordEnciphered)
            << ", \"passwordCipher\": " << Json(c.passwordEnciphered ? Hex(c.password) : "")
            << ", \"power\": " << c.power << ", \"opcodes\": " << OpcodesJson(c.opcodes)
            << ", \"resets\": " << c.resets << ", \"wireless\": " << WirelessJson(c.wireless)
            << ", \"wps\": " << WpsJson(c.wps) << ", \"requests\": {";
        const char* inner = "";
        for (const auto& [opcode, count] : c.requests) {
            out << inner << "\"" << opcode << "\": " << count;
            inner = ", ";
        }
        out << "}, \"log\": [";
        inner = "";
        for (const auto& [at, opcode] : c.log) {
            out << inner << "[" << at << ", " << opcode << "]";
            inner = ", ";
        }
        out << "]}";
        comma = ",\n";
    }
    out << "\n  ]\n}\n";
    // Readers see the old state or the new one, never a half-written file.
    const std::filesystem::path temporary = m_options.stateFile.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << out.str();
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, m_options.stateFile, ignored);
}
