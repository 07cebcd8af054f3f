// SPDX-License-Identifier: Apache-2.0
#include "device/CDeviceManager.h"

#include "device/AdapterTable.h"
#include "device/CUT_WSClient.h"
#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "device/NetworkFields.h"
#include "device/SearchRepeats.h"
#include "engine/Opcodes.h"
#include "engine/TemplateEngine.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

using namespace DeviceProtocol;

namespace {

// Default m_threadStarter; std::thread's constructor throws std::system_error when no thread can
// start, which StartSearch and RunSearch catch.
std::thread StartThread(std::function<void()> body)
{
    return std::thread(std::move(body));
}

// The all-ones MAC addresses the request to every camera; AcceptReply drops answers whose sequence
// differs from the one packed here.
std::array<uint8_t, kHeaderSize> SearchRequest(uint16_t sequence)
{
    return DatagramHeader{.magic = kRequestMagic,
                          .sequence = sequence,
                          .opcode = Opcode::kSearch,
                          .mac = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                          .word = kProtocolWord}
        .Pack();
}

} // namespace

CDeviceManager::CDeviceManager() : CDeviceManager(DeviceTimeouts{}) {}

CDeviceManager::CDeviceManager(const DeviceTimeouts& timeouts)
    : m_timeouts(timeouts), m_engine(std::make_unique<TemplateEngine>()),
      m_templateFolder(ProgramFolder() / "tQuillane"), m_threadStarter(StartThread),
      m_adapterSource(ListAdapterAddresses)
{
}

// Stops and joins the search first, since its threads call back into this object.
CDeviceManager::~CDeviceManager()
{
    StopSearch();
}

// SearchAdapter checks m_stop between receive slices of at most 100 ms, so the join waits about
// that long; RunSearch joins its pass threads before returning. Clearing m_stop afterwards lets
// the next search run.
void CDeviceManager::StopSearch()
{
    m_stop = true;
    if (m_searchThread.joinable())
        m_searchThread.join();
    m_stop = false;
}

// The old search is joined before the shared list and figures are cleared, so no earlier pass can
// add to the new list.
void CDeviceManager::StartSearch()
{
    StopSearch();
    {
        std::lock_guard guard(m_lock);
        m_cameras.clear();
        m_figures.clear();
        m_searchDone = false;
    }
    m_foundCount = 0;
    m_searching = true;
    try {
        m_searchThread = m_threadStarter([this] { RunSearch(); });
    } catch (const std::exception&) {
        // Nothing would ever report the end of the search: end it now, with nothing found.
        std::lock_guard guard(m_lock);
        m_searchDone = true;
    }
}

// Meant to be polled; RunSearch sets m_searchDone as its last step, so the join here returns at
// once or nearly so.
bool CDeviceManager::SearchFinished()
{
    bool done;
    {
        std::lock_guard guard(m_lock);
        done = m_searchDone;
    }
    // The thread has nothing left to do but return.
    if (done && m_searchThread.joinable())
        m_searchThread.join();
    return done;
}

// Each reader takes m_lock, so it sees the list between two merges, never during one.
int CDeviceManager::CameraCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_cameras.size());
}

std::vector<TemplateCameraRecord> CDeviceManager::Cameras() const
{
    std::lock_guard guard(m_lock);
    return m_cameras;
}

void CDeviceManager::SetCameras(std::vector<TemplateCameraRecord> cameras)
{
    std::lock_guard guard(m_lock);
    m_cameras = std::move(cameras);
}

// The adapter source is queried outside the lock; the kept entries and the left-out ones then
// replace the previous sets together under it.
int CDeviceManager::RefreshAdapters()
{
    AdapterChoice choice = ChooseAdapterEntries(m_adapterSource());
    std::lock_guard guard(m_lock);
    m_adapters = std::move(choice.entries);
    m_leftOut = std::move(choice.leftOut);
    return static_cast<int>(m_adapters.size());
}

std::vector<AdapterSearchFigures> CDeviceManager::SearchFigures() const
{
    std::lock_guard guard(m_lock);
    return m_figures;
}

std::vector<AdapterAddress> CDeviceManager::LeftOutAdapters() const
{
    std::lock_guard guard(m_lock);
    return m_leftOut;
}

std::vector<AdapterAddress> CDeviceManager::Adapters() const
{
    std::lock_guard guard(m_lock);
    return m_adapters;
}

void CDeviceManager::RunSearch()
{
    RefreshAdapters();
    const std::vector<AdapterAddress> adapters = Adapters();
    // Only the first address of each adapter is searched.
    std::vector<size_t> entries;
    int32_t lastOrdinal = -1;
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (adapters[i].adapterOrdinal <= lastOrdinal || adapters[i].ipText == u"0.0.0.0")
            continue;
        lastOrdinal = adapters[i].adapterOrdinal;
        entries.push_back(i);
    }
    {
        // Figures are pushed in pass order, so m_figures[pass] is that pass's row and its
        // adapterEntry indexes adapters; the merge learns the pass count before any pass can
        // report.
        std::lock_guard guard(m_lock);
        for (size_t entry : entries)
            m_figures.push_back(
                {adapters[entry].interfaceName, adapters[entry].ipText, static_cast<int32_t>(entry)});
        m_merge.Start(entries.size());
    }
    // A thread per pass rather than one poll() over every socket: each pass keeps its plain
    // send, repeat and listen loop with its own socket, repeats and quiet clock, and the passes
    // share nothing but the guarded list and figures. At most eight short-lived threads.
    std::vector<OperationResult> results(entries.size(), OperationResult::kSearchEnded);
    std::vector<std::thread> threads;
    threads.reserve(entries.size());
    for (size_t pass = 0; pass < entries.size(); ++pass) {
        // Handed out in adapter order, as when the passes ran one after the other.
        const uint16_t sequence = NextSequence();
        const AdapterAddress& adapter = adapters[entries[pass]];
        // A pass that never runs leaves the others to list its cameras.
        try {
            // adapter and results are captured by reference and outlive the threads, since every
            // thread is joined below; each pass writes only its own results slot. EndPass runs
            // after SearchAdapter even on failure, so the merge hears Finished for every pass.
            threads.push_back(m_threadStarter([this, pass, &adapter, sequence, &results] {
                const auto start = std::chrono::steady_clock::now();
                results[pass] = SearchAdapter(pass, adapter, sequence);
                EndPass(pass, std::chrono::steady_clock::now() - start);
            }));
        } catch (const std::system_error& error) {
            // A pass that could not start still ends, with no listening time, so the merge does
            // not wait on it.
            results[pass] = PassFailed(pass, OperationResult::kOpenFailed, error.code().value());
            EndPass(pass, {});
        } catch (const std::exception&) {
            results[pass] = PassFailed(pass, OperationResult::kOpenFailed, EAGAIN);
            EndPass(pass, {});
        }
    }
    for (std::thread& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
    // A failed adapter is reported even when the others found cameras.
    const auto failed = std::find_if(results.begin(), results.end(), [](OperationResult code) {
        return code != OperationResult::kSearchEnded;
    });
    // The first failure in pass order is kept: kSearchEnded then kSendFailed give
    // ResultNumber(kSendFailed); with no adapter searched m_lastError keeps its old value.
    if (!results.empty())
        m_lastError = ResultNumber(failed != results.end() ? *failed : OperationResult::kSearchEnded);
    std::lock_guard guard(m_lock);
    m_searchDone = true;
}

// One pass: a request now, then planned repeats, listening until a quiet period passes with no
// datagram, the pass limit is reached, m_stop is set, a receive fails, or no send ever succeeded
// and no repeat is left.
OperationResult CDeviceManager::SearchAdapter(size_t pass, const AdapterAddress& adapter, uint16_t sequence)
{
    CUT_WSClient client;
    if (client.OpenDatagram(kBroadcastHost, kPort, &adapter) != CUT_WSClient::kOk)
        return PassFailed(pass, OperationResult::kOpenFailed, client.SystemError());
    if (!client.EnableBroadcast())
        return PassFailed(pass, OperationResult::kBroadcastFailed, client.SystemError());
    const std::array<uint8_t, kHeaderSize> request = SearchRequest(sequence);
    // A send the system refuses (a host firewall that drops or rejects output gives EPERM) loses
    // that one request: the planned repeats still go out, as after a broadcast lost on the wire.
    auto send = [&] {
        size_t length = request.size();
        const bool sent = client.Send(request.data(), length) == CUT_WSClient::kOk;
        CountRequest(pass, sent, client.SystemError());
        return sent;
    };
    bool anySent = send();

    using Clock = std::chrono::steady_clock;
    // Slices keep a destroyed manager from waiting out a whole quiet period.
    constexpr auto kSlice = std::chrono::milliseconds(100);
    const auto start = Clock::now();
    // The limit is never under two quiet periods: searchQuiet 500 ms with searchPassLimit 800 ms
    // gives 1000 ms.
    const auto passEnd = start + std::max(m_timeouts.searchPassLimit, 2 * m_timeouts.searchQuiet);
    SearchRepeats repeats(start, m_timeouts.searchQuiet, m_timeouts.searchRepeats);
    std::array<uint8_t, kSearchReplyMax> datagram;
    auto quietUntil = start + m_timeouts.searchQuiet;
    while (!m_stop) {
        const auto now = Clock::now();
        // When nothing went out and no repeat is left, no camera can answer this pass.
        if (now >= quietUntil || now >= passEnd || (!anySent && repeats.Done()))
            break;
        if (repeats.Due(now)) {
            anySent = send() || anySent;
            continue;
        }
        // Waits until the nearest deadline in slices of at most 100 ms; the millisecond cast
        // truncates, so 0.4 ms left becomes 0 and the clamp raises it to 1 ms rather than a zero
        // wait.
        const auto until = std::min({quietUntil, passEnd, repeats.Next()});
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        size_t size = datagram.size();
        const int code =
            client.Receive(datagram.data(), size, std::clamp(left, std::chrono::milliseconds(1), kSlice));
        if (code == CUT_WSClient::kTimedOut)
            continue;
        if (code != CUT_WSClient::kOk)
            break;
        // Any datagram received restarts the quiet period, including one that AcceptReply then
        // drops as a stray.
        quietUntil = Clock::now() + m_timeouts.searchQuiet;
        AcceptReply(datagram.data(), size, sequence, pass);
    }
    // Only a pass that never got a request out reports kSendFailed; after one send, even a receive
    // error ends as kSearchEnded.
    return anySent ? OperationResult::kSearchEnded : OperationResult::kSendFailed;
}

// Records the system error in the pass's figures and hands back code, so callers can return in one
// statement.
OperationResult CDeviceManager::PassFailed(size_t pass, OperationResult code, int systemError)
{
    std::lock_guard guard(m_lock);
    m_figures[pass].systemError = systemError;
    return code;
}

// Finished may release answers the merge held for this pass into m_cameras, so the size before and
// after counts them as found.
void CDeviceManager::EndPass(size_t pass, std::chrono::steady_clock::duration listened)
{
    std::lock_guard guard(m_lock);
    m_figures[pass].listened = std::chrono::duration_cast<std::chrono::milliseconds>(listened);
    const size_t before = m_cameras.size();
    m_merge.Finished(pass);
    CountFound(before);
}

void CDeviceManager::CountRequest(size_t pass, bool sent, int systemError)
{
    std::lock_guard guard(m_lock);
    AdapterSearchFigures& figures = m_figures[pass];
    if (sent) {
        ++figures.requestsSent;
        return;
    }
    ++figures.sendsFailed;
    figures.systemError = systemError;
}

// The caller holds m_lock and reads before just ahead of one merge call, so the difference is what
// that call listed.
void CDeviceManager::CountFound(size_t before)
{
    m_foundCount += static_cast<int32_t>(m_cameras.size() - before);
}

// The header is checked before the lock is taken. A datagram too short to unpack, or with another
// magic, sequence or opcode, or a nonzero status, is counted as heard and as a stray; a candidate
// goes to the merge tagged with the adapter entry that heard it.
void CDeviceManager::AcceptReply(const uint8_t* data, size_t size, uint16_t sequence, size_t pass)
{
    const std::optional<DatagramHeader> header = DatagramHeader::Unpack({data, size});
    const bool candidate = header && header->magic == kReplyMagic && header->sequence == sequence &&
                           header->opcode == Opcode::kSearch && header->checkOrStatus == 0;
    std::lock_guard guard(m_lock);
    AdapterSearchFigures& figures = m_figures[pass];
    ++figures.datagramsHeard;
    if (!candidate) {
        ++figures.straysDropped;
        return;
    }
    const size_t before = m_cameras.size();
    m_merge.Heard(
        pass, TemplateCameraRecord::FromReply(std::span<const uint8_t>(data, size), figures.adapterEntry));
    CountFound(before);
}

// Callers hold m_lock; -1 or any index past the list gives null.
const TemplateCameraRecord* CDeviceManager::Current() const
{
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= m_cameras.size())
        return nullptr;
    return &m_cameras[static_cast<size_t>(currentIndex)];
}

std::u16string CDeviceManager::GetModel() const
{
    std::lock_guard guard(m_lock);
    const TemplateCameraRecord* record = Current();
    return record ? record->Model() : std::u16string();
}

std::u16string CDeviceManager::GetName() const
{
    std::lock_guard guard(m_lock);
    const TemplateCameraRecord* record = Current();
    return record ? record->Name() : std::u16string();
}

std::u16string CDeviceManager::GetIpText() const
{
    std::lock_guard guard(m_lock);
    const TemplateCameraRecord* record = Current();
    return record ? FormatAddress(record->Ip()) : std::u16string();
}

std::u16string CDeviceManager::GetMaskText() const
{
    // A list entry carries no mask; the discovery decode supplies it.
    return std::u16string();
}

std::u16string CDeviceManager::GetMacText() const
{
    std::lock_guard guard(m_lock);
    const TemplateCameraRecord* record = Current();
    return record ? FormatMac(record->Mac()) : std::u16string();
}

int32_t CDeviceManager::GetAdapterEntry() const
{
    std::lock_guard guard(m_lock);
    const TemplateCameraRecord* record = Current();
    return record ? record->AdapterEntry() : -1;
}

// With no camera chosen the engine's packet buffer is copied; otherwise out is zero-filled first,
// so a short record or an out-of-range index leaves zeros after or instead of its bytes.
void CDeviceManager::CopyLastReply(std::array<uint8_t, kLastReplySize>& out) const
{
    out.fill(0);
    if (currentIndex == -1) {
        std::copy_n(m_engine->PacketBuffer().begin(), out.size(), out.begin());
        return;
    }
    std::lock_guard guard(m_lock);
    if (const TemplateCameraRecord* record = Current())
        std::copy(record->bytes.begin(), record->bytes.end(), out.begin());
}

// currentIndex is set first because GetModel and GetAdapterEntry read it through Current. The
// address and web port come from the row, not the record; a false return leaves info partly
// filled.
bool CDeviceManager::SelectCamera(int index, std::u16string_view rowIp, int32_t rowWebPort, CameraInfo& info)
{
    currentIndex = index;
    info.webPort = rowWebPort;
    info.ip = CutToWidth(std::u16string(rowIp), CameraInfo::kTextWidth);
    info.ipCopy = info.ip;
    info.model = CutToWidth(GetModel(), CameraInfo::kTextWidth);
    info.mask = GetMaskText();
    info.adapterEntry = GetAdapterEntry();
    return DecodeDiscovery(index, info);
}

// The record is copied under the lock so the decode runs without holding it; false means the index
// lies outside the list.
bool CDeviceManager::DecodeDiscovery(int index, CameraInfo& info)
{
    TemplateCameraRecord record;
    {
        std::lock_guard guard(m_lock);
        if (index < 0 || static_cast<size_t>(index) >= m_cameras.size())
            return false;
        record = m_cameras[static_cast<size_t>(index)];
    }
    info.macText = FormatMac(record.Mac());

    TemplateEngine& engine = *m_engine;
    // Without the file the table already loaded stays in use.
    if (engine.LoadTemplateFile(m_templateFolder, "Discovery_temp")) {
        engine.ClearFields();
        engine.ResetFields();
        engine.ParseTemplate(u"\r\n");
    }
    // The body is copied into a zeroed buffer of the reply size, so bytes past a short body read
    // as zero.
    std::array<uint8_t, kLastReplySize> reply{};
    const auto body = record.Body();
    std::copy(body.begin(), body.end(), reply.begin());
    engine.LoadReply(reply);
    engine.DecodeReply(ParseMode::kStoredSearchReply);
    ReadNetworkFields(engine, info, NetworkFieldScope::SearchRecord);
    // The 32nd character of prodHwSpec marks wireless: a spec of 31 characters, or one with '0'
    // there, gives 0.
    info.hasWireless = info.prodHwSpec.size() >= 32 && info.prodHwSpec[31] == u'1' ? 1 : 0;
    return true;
}
