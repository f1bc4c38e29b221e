// The camera's non-volatile memory, read and written as a text. Which part of it the next transfer concerns
// is the instance's own setting.
#include "sdk/persistent_memory.h"

#include "features/CIOVexo_Features.h"
#include "features/conventions.h"
#include "host/numbers.h"
#include "host/services.h"
#include "sdk/quirks.h"

namespace acq {
namespace {

/// Offsets and sizes have 32 bits. They are added and compared in 64, where nothing wraps.
using ByteCount = std::int64_t;

PersistentMemoryConfig& ConfigOf(Camera camera) { return camera.currInst.persistentMemory; }
const MemoryAreaCommands& CommandsOf(Camera camera) { return kMemoryAreaCommands[ConfigOf(camera).area]; }

Result<ByteCount> GetPersistentMemoryAreaSize(Camera camera) {
    const auto size = camera.Read<std::uint32_t>(CommandsOf(camera).getSize);
    if (!size) return TranslateSdkError(size.status);
    return ByteCount{*size};
}

/// From the offset to the end of the area. A failed change of area can leave the offset beyond that end.
Result<ByteCount> RestOfArea(Camera camera) {
    const auto areaSize = GetPersistentMemoryAreaSize(camera);
    if (!areaSize) return areaSize;
    return Result(*areaSize - ConfigOf(camera).offset).AtLeast(0);
}

/// Zeros, which the host releases once it has taken the answer.
Result<char*> TemporaryBlock(Camera camera, ByteCount size, int line = __builtin_LINE()) {
    if (!Fits(size, kIntMax)) return ACQ_ERR_UNSPECIFIED;
    void* block = nullptr;
    RETURN_IF_FAILED(
        HXAllocLocal(camera.proc_id, static_cast<std::size_t>(size), kFeaturesUnitName, line, &block));
    std::fill_n(static_cast<char*>(block), size, '\0');
    return static_cast<char*>(block);
}

HostCode TransferBlock(Camera camera, PersistentMemory command, char* block, ByteCount count) {
    const PersistentMemoryConfig& config = ConfigOf(camera);
    const MemoryTransfer transfer{config.offset, static_cast<std::uint32_t>(count), config.option, block};
    return TranslateSdkError(camera.Write(command, transfer));
}

}  // namespace

// The data

HostCode GetPersistentMemory(Camera camera, Answer& answer) {
    const ByteCount size = ConfigOf(camera).size;
    const Result<ByteCount> count = size != 0 ? size : RestOfArea(camera);
    if (!count) return count.error();
    const auto text = TemporaryBlock(camera, *count + 1);
    if (!text) return text.error();
    RETURN_IF_FAILED(TransferBlock(camera, CommandsOf(camera).read, *text, *count));
    return answer.Give(*text);
}

HostCode SetPersistentMemory(Camera camera, Arguments values) {
    const auto given = Sole(values).Text(0);
    if (!given) return given.error();
    const auto areaSize = GetPersistentMemoryAreaSize(camera);
    if (!areaSize) return areaSize.error();

    // Only a text that fills the whole area goes without its terminator. One that merely reaches the end
    // from an offset is refused.
    const PersistentMemoryConfig& config = ConfigOf(camera);
    const std::string_view text = *given;
    const auto length = static_cast<ByteCount>(text.size());
    const ByteCount count = config.termination && length < *areaSize ? length + 1 : length;
    if (config.offset + count > *areaSize) return ACQ_ERR_WRONG_VALUE;

    const auto block = TemporaryBlock(camera, count);
    if (!block) return block.error();
    std::copy(text.begin(), text.end(), *block);
    return TransferBlock(camera, CommandsOf(camera).write, *block, count);
}

// The area

HostCode GetPersistentMemoryConfigType(Camera camera, Answer& answer) {
    return answer.Give(FindNameByKey(ConfigOf(camera).area, memoryAreaNames, "user"));
}

/// The new area stays selected even when its size cannot be read.
HostCode SetPersistentMemoryConfigType(Camera camera, Arguments values) {
    const auto area = Sole(values).Keyword(0, memoryAreaNames, Case::Exact);
    if (!area) return area.error();
    PersistentMemoryConfig& config = ConfigOf(camera);
    config.area = *area;

    const auto areaSize = GetPersistentMemoryAreaSize(camera);
    if (!areaSize) return areaSize.error();
    if (ByteCount{config.offset} + config.size <= *areaSize) return ACQ_OK;
    if (config.offset > *areaSize) config.offset = 0;
    if (config.size != 0) config.size = static_cast<std::uint32_t>(*areaSize - config.offset);
    return ACQ_OK;
}

/// The protected area can be selected, but is never offered.
HostCode ValuesPersistentMemoryConfigType(Camera camera, Answer& answer) {
    const auto board = camera.Ask(vx_GetCameraInfo);
    if (!board) return TranslateSdkError(board.status);
    if (HasUserMemory(*board)) answer.Add("user");
    if (HasExtendedMemory(*board)) answer.Add("extended");
    return ACQ_OK;
}

// Offset and size

HostCode GetPersistentMemoryConfigOffset(Camera camera, Answer& answer) {
    return answer.Give(ConfigOf(camera).offset);
}

HostCode SetPersistentMemoryConfigOffset(Camera camera, Arguments values) {
    const auto offset = Sole(values).Integer(0);
    if (!offset) return offset.error();
    const auto areaSize = GetPersistentMemoryAreaSize(camera);
    if (!areaSize) return areaSize.error();
    if (*offset < 0 || *offset >= *areaSize) return ACQ_ERR_WRONG_VALUE;

    PersistentMemoryConfig& config = ConfigOf(camera);
    config.offset = *offset;
    config.size = std::min(config.size, static_cast<std::uint32_t>(*areaSize - *offset));
    return ACQ_OK;
}

HostCode RangePersistentMemoryConfigOffset(Camera camera, Answer& answer) {
    const auto areaSize = GetPersistentMemoryAreaSize(camera);
    return areaSize ? answer.Give(0, Saturated(*areaSize - 1), 1) : areaSize.error();
}

HostCode GetPersistentMemoryConfigSize(Camera camera, Answer& answer) {
    return answer.Give(ConfigOf(camera).size);
}

HostCode SetPersistentMemoryConfigSize(Camera camera, Arguments values) {
    const auto size = Sole(values).Integer(0);
    if (!size) return size.error();
    const auto rest = RestOfArea(camera);
    if (!rest) return rest.error();
    if (!Fits(*size, *rest)) return ACQ_ERR_WRONG_VALUE;
    ConfigOf(camera).size = *size;
    return ACQ_OK;
}

HostCode RangePersistentMemoryConfigSize(Camera camera, Answer& answer) {
    const auto rest = RestOfArea(camera);
    return rest ? answer.Give(0, Saturated(*rest), 1) : rest.error();
}

// The other settings

HostCode GetPersistentMemoryConfigOption(Camera camera, Answer& answer) {
    return answer.Give(ConfigOf(camera).option);
}

HostCode SetPersistentMemoryConfigOption(Camera camera, Arguments values) {
    const auto option = Sole(values).Integer(0);
    if (!option) return option.error();
    ConfigOf(camera).option = *option;
    return ACQ_OK;
}

HostCode SetPersistentMemoryConfigDoReset(Camera camera, Arguments) {
    ConfigOf(camera) = {};
    return ACQ_OK;
}

HostCode GetPersistentMemoryConfigTermination(Camera camera, Answer& answer) {
    return answer.Give(EnableOrDisable(ConfigOf(camera).termination));
}

HostCode SetPersistentMemoryConfigTermination(Camera camera, Arguments values) {
    const auto state = Sole(values).Keyword(0, kEnableDisable, Case::Exact);
    if (!state) return state.error();
    ConfigOf(camera).termination = *state == kOn;
    return ACQ_OK;
}

HostCode ValuesPersistentMemoryConfigTermination(Camera, Answer& answer) {
    return answer.GiveAll(kEnableDisable);
}

}  // namespace acq
