// The driver's location, as the generic value list finds it in the registry. Windows only.
#include "tests/support/fixture.h"

// Its macros must not reach the headers above.
#include <windows.h>

namespace acq::test {
namespace {

using namespace std::string_literals;

constexpr const char* kUninstall =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" DRIVER_PRODUCT_CODE;
constexpr const char* kOtherBuild =
    "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" DRIVER_PRODUCT_CODE_WOW6432;
constexpr const char* kService = "System\\CurrentControlSet\\services\\vexo";
constexpr const char* kServiceParameters = "System\\CurrentControlSet\\services\\vexo\\parameters";

class DriverLocationTest : public PluginTest {
protected:
    /// The keys are the real driver's, so a machine that has one must be left alone.
    void SetUp() override {
        PluginTest::SetUp();
        for (const char* path : kPaths) ASSERT_FALSE(platform::RegistryKey::Open(path)) << path << " exists";
        ownsKeys_ = true;
    }

    ~DriverLocationTest() override {
        if (!ownsKeys_) return;
        for (const char* path : kPaths) RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
    }

    /// As binary data, to which the registry adds no terminator of its own.
    std::string LocationAfterStoring(const char* path, const char* name, const std::string& bytes) {
        const auto size = static_cast<DWORD>(bytes.size());
        EXPECT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, path, name, REG_BINARY, bytes.data(), size),
                  ERROR_SUCCESS);
        return plugin().Ask(Query::Generic).Text(2);
    }

private:
    static constexpr const char* kPaths[] = {kUninstall, kOtherBuild, kServiceParameters, kService};
    bool ownsKeys_ = false;
};

BOTH_EDITIONS_SUITE(DriverLocation, DriverLocationTest);

TEST_P(DriverLocation, ComesFromTheInstallerOrElseFromTheFirmwarePath) {
    EXPECT_EQ(plugin().Ask(Query::Generic).Text(2), "");
    const auto firmware = [this](const std::string& path) {
        return LocationAfterStoring(kServiceParameters, "Usb3FirmwarePath", path);
    };
    EXPECT_EQ(firmware("short\0"s), "");
    EXPECT_EQ(firmware("\\??\\\\firmware\\usb3\\\0"s), "");
    EXPECT_EQ(firmware("\\??\\C:\\Vexo\\firmware\\usb3\\\0"s), "C:\\Vexo");
    EXPECT_EQ(firmware("\\??\\D:\\Vexo\\firmware\\usb3\\"), "D:\\Vexo");

    EXPECT_EQ(LocationAfterStoring(kOtherBuild, "InstallLocation", "E:\\Other\0"s), "E:\\Other");
    EXPECT_EQ(LocationAfterStoring(kUninstall, "DisplayName", "Vexo\0"s), "D:\\Vexo");
    EXPECT_EQ(LocationAfterStoring(kUninstall, "InstallLocation", "F:\\Own\0"s), "F:\\Own");

    const std::string unterminated(512, 'x');
    EXPECT_EQ(LocationAfterStoring(kUninstall, "InstallLocation", unterminated), unterminated);
    EXPECT_EQ(LocationAfterStoring(kUninstall, "InstallLocation", unterminated + '\0'), "D:\\Vexo");
}

}  // namespace
}  // namespace acq::test
