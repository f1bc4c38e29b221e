// Where the camera driver is installed: its installer knows, or else the path of its firmware tells.
#include "parameters/driver_location.h"

#include <optional>

#include "host/text.h"
#include "platform/platform.h"

namespace acq {
namespace {

using platform::RegistryKey;

constexpr const char* kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" DRIVER_PRODUCT_CODE;
constexpr const char* kOtherBuildsUninstallKey =
    "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" DRIVER_PRODUCT_CODE_WOW6432;
constexpr const char* kServiceKey = "System\\CurrentControlSet\\services\\vexo\\parameters";

/// The registry does not promise a terminator.
std::optional<std::string> ReadText(const RegistryKey& key, const char* name) {
    const auto bytes = key.Read(name);
    if (!bytes) return std::nullopt;
    return std::string(TextOf(*bytes));
}

RegistryKey OpenUninstallKey() {
    if (RegistryKey key = RegistryKey::Open(kUninstallKey)) return key;
    return RegistryKey::Open(kOtherBuildsUninstallKey);
}

/// The service spells the path for the kernel, with a prefix, and down to the firmware's own folder.
std::string LocationOfFirmware() {
    constexpr std::size_t kPrefixLength = 4;
    constexpr std::size_t kTailLength = 15;
    const std::string path = ReadText(RegistryKey::Open(kServiceKey), "Usb3FirmwarePath").value_or("");
    if (path.size() <= kPrefixLength + kTailLength) return {};
    return path.substr(kPrefixLength, path.size() - kPrefixLength - kTailLength);
}

}  // namespace

std::string FindDriverLocation() {
    const auto location = ReadText(OpenUninstallKey(), "InstallLocation");
    return location ? *location : LocationOfFirmware();
}

}  // namespace acq
