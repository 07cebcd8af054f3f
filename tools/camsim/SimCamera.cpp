// SPDX-License-Identifier: Apache-2.0
#include "tools/camsim/SimCamera.h"

#include "platform/Utf8.h"

#include <cstdlib>
#include <sstream>

namespace {

// Reads the whole text as one number with strtol in base 0, so "0xA2", "162" and "0242" all give
// 162. Empty text or any trailing character fails and leaves out unchanged.
bool ToInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0')
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ToMac(const std::string& text, MacBytes& mac)
{
    // Only the length of 17 characters is checked here. The bytes are widened one by one, without
    // UTF-8 decoding, before ParseMac reads them.
    if (text.size() != 17)
        return false;
    std::u16string wide(text.begin(), text.end());
    mac = ParseMac(wide);
    return true;
}

// Opcodes separated by ":" ("0xA2:0xA3" or "162:163"); an empty list is allowed.
bool ToOpcodes(const std::string& text, std::vector<int>& opcodes)
{
    // Parsing goes into a local list, so a bad item leaves the camera's opcodes as they were. An
    // empty text yields no items and clears the list, while an empty item, as in "0xA2::0xA3",
    // fails in ToInt.
    std::vector<int> list;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ':');) {
        int opcode = 0;
        if (!ToInt(item, opcode))
            return false;
        list.push_back(opcode);
    }
    opcodes = list;
    return true;
}

} // namespace

CameraInfo DefaultSimNetwork()
{
    CameraInfo network;
    network.name = u"Camera";
    network.ip = u"198.18.0.100";
    network.mask = u"255.255.255.0";
    network.gateway = u"0.0.0.0";
    network.dns1 = u"0.0.0.0";
    network.dns2 = u"0.0.0.0";
    network.webPort = 80;
    network.prodType = u"IPCAM";
    network.prodHwSpec = std::u16string(32, u'0');
    return network;
}

bool SetCameraKey(SimCamera& camera, const std::string& key, const std::string& value)
{
    SimWireless& w = camera.wireless;
    CameraInfo& n = camera.network;
    // The three tables are rebuilt on each call as pointers into this camera. Their keys are
    // disjoint from one another and from the special keys below, so at most one branch matches.
    const std::map<std::string, std::u16string*> networkTexts = {
        {"name", &n.name}, {"ip", &n.ip},     {"mask", &n.mask},         {"gateway", &n.gateway},
        {"dns1", &n.dns1}, {"dns2", &n.dns2}, {"prodtype", &n.prodType}, {"hwspec", &n.prodHwSpec},
    };
    const std::map<std::string, std::string*> texts = {
        {"model", &camera.model},
        {"firmware", &camera.firmware},
        {"user", &camera.user},
        {"password", &camera.password},
        {"wpsssid", &camera.wpsSsid},
        {"wpsstall", &camera.wpsStall},
        {"wpsrefuse", &camera.wpsRefuse},
        {"essid", &w.essid},
        {"wepkey1", &w.wepKeys[0]},
        {"wepkey2", &w.wepKeys[1]},
        {"wepkey3", &w.wepKeys[2]},
        {"wepkey4", &w.wepKeys[3]},
        {"wepkey", &w.wepKey},
        {"encbits", &w.encryptionModeBits},
        {"authbits", &w.keyLenAuthBits},
        {"keybits", &w.keyFormatBits},
        {"ratebits", &w.txRateBits},
        {"channelrange", &w.channelRange},
        {"enccaps", &w.encryptionCaps},
        {"authcaps", &w.authenticationCaps},
        {"keylencaps", &w.wepKeyLenCaps},
        {"keyformatcaps", &w.wepKeyFormatCaps},
        {"defkeycaps", &w.wepDefaultKeyCaps},
    };
    const std::map<std::string, int*> numbers = {
        {"webport", &n.webPort},    {"reserved", &n.reserved}, {"dnsspec", &n.dnsSpec},
        {"channel", &w.channel},    {"power", &camera.power},  {"wpspbc", &camera.wpsPbc},
        {"wpspin", &camera.wpsPin}, {"wlanenable", &w.enable}, {"wpspending", &camera.wpsPending},
        {"wiremode", &w.wireMode},  {"txrate", &w.txRate},
    };
    // Plain text keys take the value's bytes as they stand, and network texts are converted from
    // UTF-8. Numeric keys go through ToInt, which on a bad value returns false and leaves the
    // field unchanged.
    if (auto it = texts.find(key); it != texts.end()) {
        *it->second = value;
        return true;
    }
    if (auto it = networkTexts.find(key); it != networkTexts.end()) {
        *it->second = FromUtf8(value);
        return true;
    }
    if (auto it = numbers.find(key); it != numbers.end())
        return ToInt(value, *it->second);
    if (key == "dhcp") {
        int dhcp = 0;
        if (!ToInt(value, dhcp))
            return false;
        n.dhcp = FromWire<AddressSource>(dhcp);
        return true;
    }
    if (key == "mac")
        return ToMac(value, camera.mac);
    if (key == "opcodes")
        return ToOpcodes(value, camera.opcodes);
    if (key == "wireless") {
        int on = 0;
        if (!ToInt(value, on))
            return false;
        // Pads a shorter prodHwSpec with '0', or cuts a longer one, to exactly 32 characters so
        // that index 31, the 32nd flag, exists. Any nonzero number sets that flag to '1'.
        n.prodHwSpec.resize(32, u'0');
        n.prodHwSpec[31] = on ? u'1' : u'0';
        return true;
    }
    // An unknown key returns false, which ParseCamera reports as a bad camera setting quoting the
    // pair.
    return false;
}
