/*
 * Gathers short texts about the app and the machine: version and identifier come from build-time
 * macros, the model from the firmware's DMI files, the system from os-release and uname. Texts
 * read from files or uname pass through Clean, and a missing source gives a fixed word instead.
 * The wish to keep the screen awake is a process-wide flag, separate from what SDL is told.
 */
#include "engine/services/DeviceInfo.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>

namespace engine {
namespace {

constexpr std::size_t kMaxFieldLength = 128;

bool g_keepScreenAwake = false;

// One printable line of at most kMaxFieldLength characters; firmware strings are untrusted.
std::string Clean(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            break;
        }
        // Bytes from 0x80 up are kept so that UTF-8 text survives; without the cast they would be
        // negative where char is signed, and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    while (!out.empty() && out.front() == ' ') {
        out.erase(out.begin());
    }
    if (out.size() > kMaxFieldLength) {
        out.resize(kMaxFieldLength);
    }
    return out;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) {
        std::getline(in, line);
    }
    return Clean(line);
}

// An empty text also stands for a file that could not be read, so both cases take the same
// fallback.
bool IsPlaceholder(const std::string& text) {
    return text.empty() || text == "To Be Filled By O.E.M." || text == "System Product Name" ||
           text == "Default string";
}

} // namespace

std::string DeviceInfo::AppVersion() {
    return PEMLO_APP_VERSION;
}

std::string DeviceInfo::AppIdentifier() {
    return PEMLO_APP_IDENTIFIER;
}

std::string DeviceInfo::DeviceModel() {
    return ReadDeviceModel("/sys/devices/virtual/dmi/id");
}

std::string DeviceInfo::ReadDeviceModel(const std::filesystem::path& dmiFolder) {
    std::string vendor = ReadFirstLine(dmiFolder / "sys_vendor");
    std::string product = ReadFirstLine(dmiFolder / "product_name");
    if (IsPlaceholder(product)) {
        return "Desktop";
    }
    // Avoids naming the vendor twice: "Acme" with "Acme Book 5" gives "Acme Book 5", and "Acme"
    // with "Book 5" gives the same text through the last line.
    if (IsPlaceholder(vendor) || product.rfind(vendor, 0) == 0) {
        return product;
    }
    return vendor + " " + product;
}

std::string DeviceInfo::ReadDistributionName(const std::filesystem::path& osReleaseFile) {
    std::ifstream in(osReleaseFile);
    std::string line;
    while (in && std::getline(in, line)) {
        constexpr std::string_view kKey = "PRETTY_NAME=";
        if (line.rfind(kKey, 0) != 0) {
            continue;
        }
        std::string value = line.substr(kKey.size());
        // The size test keeps a lone quote from being taken as its own partner.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return Clean(value);
    }
    return "Linux";
}

std::string DeviceInfo::OperatingSystem() {
    std::string name = ReadDistributionName("/etc/os-release");
    utsname system{};
    if (uname(&system) == 0) {
        return name + ", " + Clean(system.sysname) + " " + Clean(system.release);
    }
    return name;
}

void DeviceInfo::SetKeepScreenAwake(bool awake) {
    g_keepScreenAwake = awake;
    // Without a running video subsystem the call only records the wish, which KeepScreenAwake then
    // reports.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (awake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    Log::InfoF("Keep screen awake: {}", awake ? "on" : "off");
}

bool DeviceInfo::KeepScreenAwake() {
    return g_keepScreenAwake;
}

} // namespace engine
