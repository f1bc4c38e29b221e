// The registers that the camera's maker keeps for special uses. They hold what is written, and do nothing.
#include "camera/feature.h"

namespace sim {
namespace {

class ExtendedRegisters : public Feature {
public:
    explicit ExtendedRegisters(Camera& owner) : Feature(owner) {
        Setting("extended_register", registers_);

        LeavesSettingsAlone();
        On(entry::vx_SetExtendedRegister, [this](int address, std::uint16_t value) {
            if (address < 0 || address >= std::ssize(registers_)) return RESULT_INVALID_PARAMETER;
            registers_[address] = value;
            return RESULT_SUCCESS;
        });
    }

private:
    std::array<std::uint16_t, 8> registers_{};
};

const Fitted<ExtendedRegisters> fitted;

}  // namespace
}  // namespace sim
