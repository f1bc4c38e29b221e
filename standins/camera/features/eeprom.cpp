// The user's part of the camera's EEPROM. It keeps its bytes when the camera is closed.
#include "camera/feature.h"

namespace sim {
namespace {

class Eeprom : public Feature {
public:
    explicit Eeprom(Camera& owner) : Feature(owner) {
        LeavesSettingsAlone();
        On(entry::vx_ReadEEPROM, [this](int address, char* bytes, int count) {
            if (Holds(address, count)) std::copy_n(cells_.begin() + address, count, bytes);
            return SuccessIf(Holds(address, count));
        });
        On(entry::vx_WriteEEPROM, [this](int address, const char* bytes, int count) {
            if (Holds(address, count)) std::copy_n(bytes, count, cells_.begin() + address);
            return SuccessIf(Holds(address, count));
        });
    }

private:
    static bool Holds(int address, int count) { return address >= 0 && count <= kEepromSize - address; }

    std::array<char, kEepromSize> cells_{};
};

const Fitted<Eeprom> fitted;

}  // namespace
}  // namespace sim
