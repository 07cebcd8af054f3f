// SPDX-License-Identifier: Apache-2.0
#include "tests/net/NetLab.h"

#include "engine/CredentialCipher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <net/if.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Builds a throw-away test network with the ip tool and tears it down again, and reads the JSON
// state that the camera simulator writes. SkipReason decides whether a lab may be built at all.
// The constructor makes the "pc" namespace, AddLink makes a bridge namespace per link, and the
// Add*Host and AddPcAdapter calls plug veth pairs into that bridge. The tests build links and
// hosts, start simulators, and only then call EnterPc. Every namespace name carries the process id
// prefix. Clear undoes everything in reverse: it leaves the pc namespace, stops the simulators,
// deletes the namespaces and removes the state directory. The free functions below parse the state
// file on each call and yield 0 or a "<...>" marker when something is absent.
std::string Link(const std::string& path)
{
    // Holds at most 255 characters, because readlink does not terminate the string and one byte is
    // kept back.
    char target[256] = {};
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    // A failed or empty readlink gives an empty string, which SkipReason treats as unreadable.
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// An unshared namespace starts with nothing but its loopback adapter.
bool OnlyLoopback()
{
    struct if_nameindex* names = if_nameindex();
    if (names == nullptr)
        return false;
    bool only = true;
    // if_nameindex ends its array with an entry whose index is 0.
    for (const struct if_nameindex* n = names; n->if_index != 0; ++n)
        only = only && std::strcmp(n->if_name, "lo") == 0;
    if_freenameindex(names);
    return only;
}

} // namespace

std::string NetLab::SkipReason()
{
    const char* isolated = std::getenv("QUILLANE_ISOLATED_NETNS");
    if (isolated == nullptr || std::string(isolated) != "1")
        return "network tests run only inside scripts/in-test-netns.sh (QUILLANE_ISOLATED_NETNS=1 is not "
               "set)";
    // Two processes in the same network namespace read the same link text, so equal text means no
    // isolation.
    const std::string self = Link("/proc/self/ns/net");
    const std::string init = Link("/proc/1/ns/net");
    if (self.empty())
        return "cannot read /proc/self/ns/net";
    if (self == init)
        return "this process shares the network namespace of PID 1; refusing to build a test network";
    // Where PID 1's namespace cannot be read, an untouched fresh namespace is the proof.
    if (init.empty() && !OnlyLoopback())
        return "cannot prove isolation: /proc/1/ns/net is unreadable and this namespace has adapters besides "
               "lo";
    // Proves the rights by creating a throw-away named namespace, suffixed with the pid so that
    // parallel runs don't collide, and deleting it again.
    const std::string probe = "qprobe" + std::to_string(getpid());
    if (std::system(("ip netns add " + probe + " 2>/dev/null").c_str()) != 0)
        return "no rights to create network namespaces (needs root or CAP_SYS_ADMIN and CAP_NET_ADMIN)";
    std::system(("ip netns del " + probe).c_str());
    return {};
}

NetLab::NetLab() : m_prefix("q" + std::to_string(getpid()) + "-")
{
    // Keeps a handle on the starting namespace of this thread; LeavePc returns to it with setns.
    m_home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    m_stateDir = std::filesystem::temp_directory_path() / ("quillane-netlab-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_stateDir);
    // The name is recorded before the namespace is created, so Clear deletes it even when a later
    // command fails.
    m_namespaces.push_back(Namespace("pc"));
    try {
        Run("ip netns add " + Namespace("pc"));
        Run("ip -n " + Namespace("pc") + " link set lo up");
    } catch (...) {
        // A constructor that throws never runs the destructor, so the cleanup is done here before
        // rethrowing.
        Clear();
        throw;
    }
}

NetLab::~NetLab()
{
    Clear();
}

void NetLab::Clear()
{
    // Must run before m_home is closed below, because LeavePc needs that handle.
    LeavePc();
    for (pid_t pid : m_simulators) {
        // SIGTERM followed by waitpid reaps each simulator, so none is left as a zombie.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    // Deleting a namespace deletes its veth ends and so their peers.
    for (const std::string& ns : m_namespaces)
        std::system(("ip netns del " + ns + " 2>/dev/null").c_str());
    // With the lists emptied and m_home at -1, a second Clear finds nothing left to undo.
    m_simulators.clear();
    m_namespaces.clear();
    if (m_home >= 0)
        close(m_home);
    m_home = -1;
    std::error_code ignored;
    std::filesystem::remove_all(m_stateDir, ignored);
}

void NetLab::Run(const std::string& command)
{
    // Any nonzero status from std::system counts as a failure, including a shell that could not
    // start.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("netlab: command failed: " + command);
}

void NetLab::AddLink(const std::string& link)
{
    const std::string ns = Namespace(link);
    // The name is recorded before creation, for the same reason as in the constructor.
    m_namespaces.push_back(ns);
    Run("ip netns add " + ns);
    Run("ip -n " + ns + " link add br0 type bridge");
    Run("ip -n " + ns + " link set br0 up");
}

void NetLab::AddPcAdapter(const std::string& link, const std::string& ifname,
                          const std::vector<std::string>& addresses)
{
    const std::string pc = Namespace("pc");
    const std::string lan = Namespace(link);
    const std::string port = "p-" + ifname;
    // One end of the veth pair goes into pc under ifname, and its peer "p-"+ifname goes into the
    // link namespace. The link must already exist, because the peer is enslaved to that link's
    // br0. The pair is not recorded, since deleting either namespace removes both ends.
    Run("ip link add " + ifname + " netns " + pc + " type veth peer name " + port + " netns " + lan);
    Run("ip -n " + lan + " link set " + port + " master br0");
    Run("ip -n " + lan + " link set " + port + " up");
    // An empty address list leaves the adapter up with no address.
    for (const std::string& address : addresses)
        Run("ip -n " + pc + " addr add " + address + " dev " + ifname);
    Run("ip -n " + pc + " link set " + ifname + " up");
}

std::string NetLab::AddCameraHost(const std::string& name, const std::string& link,
                                  const std::string& address)
{
    const std::string ns = Namespace(name);
    const std::string lan = Namespace(link);
    // Port names are "c-"+name, so two hosts with one name on the same link would clash.
    const std::string port = "c-" + name;
    m_namespaces.push_back(ns);
    Run("ip netns add " + ns);
    Run("ip link add eth0 netns " + ns + " type veth peer name " + port + " netns " + lan);
    Run("ip -n " + lan + " link set " + port + " master br0");
    Run("ip -n " + lan + " link set " + port + " up");
    Run("ip -n " + ns + " addr add " + address + " dev eth0");
    Run("ip -n " + ns + " link set eth0 up");
    return ns;
}

std::string NetLab::AddPlainHost(const std::string& name, const std::string& link, const std::string& address,
                                 const std::string& mac)
{
    const std::string ns = AddCameraHost(name, link, address);
    // The MAC is set after AddCameraHost has already brought eth0 up.
    Run("ip -n " + ns + " link set eth0 address " + mac);
    return ns;
}

std::filesystem::path NetLab::StartSimulator(const std::string& cameraHost,
                                             const std::vector<std::string>& args)
{
    const std::filesystem::path state = m_stateDir / (cameraHost + ".json");
    std::vector<std::string> argv = {
        "ip",          "netns", "exec",        Namespace(cameraHost), QUILLANE_CAMSIM_PATH,
        "--interface", "eth0",  "--templates", QUILLANE_TEMPLATE_DIR, "--state-file",
        state.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // The char pointers stay valid until execvp, because argv is not changed after this loop.
    for (std::string& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(raw[0], raw.data());
        // _exit keeps a child whose exec failed from running the parent's destructors and atexit
        // handlers; 127 marks the exec failure.
        _exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("netlab: cannot start the simulator");
    // The pid is recorded before the wait, so Clear stops the simulator even if the readiness
    // checks below throw.
    m_simulators.push_back(pid);
    // The simulator writes its state once its socket is bound.
    for (int i = 0; i < 500 && !std::filesystem::exists(state); ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            throw std::runtime_error("netlab: the simulator ended at start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!std::filesystem::exists(state))
        throw std::runtime_error("netlab: the simulator did not become ready");
    return state;
}

bool NetLab::PcFirewall(const std::string& rules)
{
    FILE* nft = popen(("ip netns exec " + Namespace("pc") + " nft -f - 2>/dev/null").c_str(), "w");
    if (nft == nullptr)
        return false;
    // Both the write and nft's exit status must succeed; pclose waits for nft to finish reading
    // the rules.
    const bool written = std::fwrite(rules.data(), 1, rules.size(), nft) == rules.size();
    return pclose(nft) == 0 && written;
}

std::string NetLab::ReadState(const std::filesystem::path& stateFile)
{
    std::ifstream file(stateFile);
    std::stringstream text;
    // A file that cannot be opened yields empty text, which ParseState turns into a discarded
    // value.
    text << file.rdbuf();
    return text.str();
}

void NetLab::EnterPc()
{
    const std::string path = "/run/netns/" + Namespace("pc");
    // ip netns keeps each named namespace as a file under /run/netns. setns moves only the calling
    // thread.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || setns(fd, CLONE_NEWNET) != 0)
        throw std::runtime_error("netlab: cannot enter " + path + ": " + std::strerror(errno));
    close(fd);
    m_inPc = true;
}

void NetLab::LeavePc()
{
    // Does nothing unless EnterPc succeeded, so calling it twice or without entering is harmless.
    if (m_inPc && m_home >= 0)
        setns(m_home, CLONE_NEWNET);
    m_inPc = false;
}

namespace {

using Json = nlohmann::ordered_json;

// The state, or a discarded value when it is not JSON (yet): the readers then find nothing.
Json ParseState(const std::string& state)
{
    // With exceptions off, bad or partial text gives a discarded value, so is_object() is false
    // and every reader returns its default.
    return Json::parse(state, nullptr, false);
}

int CountIn(const Json& state, const std::string& object, const std::string& key)
{
    // Yields 0 unless state[object][key] is an integer. For example, {"requests": {"163": 2}}
    // gives 2 for key "163".
    if (!state.is_object() || !state.contains(object))
        return 0;
    const Json& counts = state[object];
    if (!counts.is_object() || !counts.contains(key) || !counts[key].is_number_integer())
        return 0;
    return counts[key].get<int>();
}

// The first scalar value of key in value, in the order the state lists them (depth first).
const Json* FirstScalar(const Json& value, const std::string& key)
{
    // ordered_json keeps the file's order, so "first" means first in the text, searched depth
    // first. A matching key whose value is an object, an array or null is searched into, not
    // returned.
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (name == key && member.is_primitive() && !member.is_null())
                return &member;
            if (const Json* found = FirstScalar(member, key))
                return found;
        }
    } else if (value.is_array()) {
        for (const Json& member : value) {
            if (const Json* found = FirstScalar(member, key))
                return found;
        }
    }
    return nullptr;
}

} // namespace

int RequestCount(const std::string& state, int opcode)
{
    // The opcode becomes a decimal key, so 0xA3 is looked up as "163".
    return CountIn(ParseState(state), "requests", std::to_string(opcode));
}

int CounterValue(const std::string& state, const std::string& name)
{
    return CountIn(ParseState(state), "counters", name);
}

std::string CameraValue(const std::string& state, const std::string& key, const std::string& mac)
{
    const Json parsed = ParseState(state);
    const Json* cameras = parsed.is_object() && parsed.contains("cameras") ? &parsed["cameras"] : nullptr;
    if (cameras == nullptr || !cameras->is_array() || cameras->empty())
        return mac.empty() ? "<missing " + key + ">" : "<no camera " + mac + ">";
    const Json* camera = &cameras->front();
    if (!mac.empty()) {
        // The state names cameras by their MAC text, with dots.
        std::string dotted = mac;
        // For example, "02:00:5e:00:00:01" is looked up as "02.00.5e.00.00.01".
        std::replace(dotted.begin(), dotted.end(), ':', '.');
        const auto named = std::find_if(cameras->begin(), cameras->end(), [&](const Json& c) {
            return c.is_object() && c.contains("mac") && c["mac"] == dotted;
        });
        if (named == cameras->end())
            return "<no camera " + mac + ">";
        camera = &*named;
    }
    const Json* value = FirstScalar(*camera, key);
    if (value == nullptr)
        return "<missing " + key + ">";
    // A string comes back without its JSON quotes; a number or boolean comes back as dump() writes
    // it, such as 8081 or true.
    return value->is_string() ? value->get<std::string>() : value->dump();
}

std::string CipherHex(const std::string& text)
{
    std::string padded = text;
    // resize also cuts text longer than 64 bytes, so the cipher always gets exactly 64 bytes.
    padded.resize(64, '\0');
    uint8_t out[64];
    CredentialCipher(reinterpret_cast<const uint8_t*>(padded.data()), padded.size(), out);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two lowercase hex digits, high nibble first, so the result is always 128
    // characters.
    for (uint8_t b : out) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}
