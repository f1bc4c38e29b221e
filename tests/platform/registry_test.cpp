// Reading the registry. Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/platform.h"

namespace acq::platform {
namespace {

using namespace std::string_literals;

// Writes values into the real registry and reads them back through RegistryKey, which gives either
// all the bytes or nothing. The fixture deletes the key after each test, so no values carry over;
// the process needs the right to write below HKEY_LOCAL_MACHINE.
constexpr const char* kPath = "SOFTWARE\\CIOVexoPlatformTest";

class Registry : public testing::Test {
protected:
    ~Registry() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kPath); }

    static void Store(const char* name, const std::string& bytes) {
        const auto size = static_cast<DWORD>(bytes.size());
        ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPath, name, REG_SZ, bytes.data(), size),
                  ERROR_SUCCESS);
    }
};

TEST_F(Registry, ReadsAValueWholeOrNotAtAll) {
    // Exactly kMaxValueBytes long, counting the final zero. One more "x" in front makes the value
    // too long, and it must then be missing, not cut short.
    const std::string longest = std::string(RegistryKey::kMaxValueBytes - 1, 'x') + '\0';
    Store("Short", "C:\\Vexo\0"s);
    Store("Longest", longest);
    Store("TooLong", 'x' + longest);

    const RegistryKey key = RegistryKey::Open(kPath);
    ASSERT_TRUE(key);
    EXPECT_EQ(key.Read("Short"), "C:\\Vexo\0"s);
    EXPECT_EQ(key.Read("Longest"), longest);
    EXPECT_EQ(key.Read("TooLong"), std::nullopt);
    EXPECT_EQ(key.Read("Missing"), std::nullopt);
}

TEST_F(Registry, AMissingKeyHasNoValues) {
    const RegistryKey key = RegistryKey::Open("SOFTWARE\\CIOVexoNoSuchKey");
    EXPECT_FALSE(key);
    EXPECT_EQ(key.Read("Short"), std::nullopt);
}

}  // namespace
}  // namespace acq::platform
