// Calls that reach an older SDK through the functions it had instead.
#include "sdk/fallbacks.h"

#include <cstdlib>
#include <initializer_list>

#include "sdk/binding.h"

namespace acq {
namespace {

// Tries the newer SDK call first and turns to the older ones when the answer is
// RESULT_NOT_SUPPORTED. Other failures go back to the caller unchanged, since they come from a
// call that exists. AOI commands are translated into vx_SetAOI, vx_SetImagePos and
// vx_SetImageSize, which split the same work differently. Parameter files go to the older
// functions under their original narrow name.
Status ExchangeRectangle(CameraHandle camera, LegacyAoi what, int* values) {
    return vx_SetAOI(camera, what, &values[0], &values[1], &values[2], &values[3]);
}

// Adds the older flag to each flagged coordinate, in the caller's own array, and leaves the newer
// flag set: 0x10000064 becomes 0x10008064.
void MarkAbsolutePosition(int* position) {
    for (int* coordinate : {&position[0], &position[1]}) {
        if (*coordinate & VX_AOI_ABSOLUTE) *coordinate |= VX_LEGACY_AOI_ABSOLUTE;
    }
}

/// Reads the pair of the image's rectangle that starts at `first`.
Status ReadPair(CameraHandle camera, int first, int* pair) {
    // Read into a local first, so that a failure leaves the caller's pair, and with it the preset
    // of a Reply, as it was.
    int rectangle[4] = {};
    const Status status = ExchangeRectangle(camera, LegacyAoi::GetImage, rectangle);
    if (status != RESULT_SUCCESS) return status;
    pair[0] = rectangle[first];
    pair[1] = rectangle[first + 1];
    return status;
}

constexpr int kPositionPair = 0;
constexpr int kSizePair = 2;

// The older call sets position and size together. The current size is therefore read first and
// written back, and if that read fails nothing is moved.
Status MoveImage(CameraHandle camera, int* position) {
    MarkAbsolutePosition(position);
    int rectangle[4] = {position[0], position[1]};
    const Status status = ReadPair(camera, kSizePair, &rectangle[kSizePair]);
    return status == RESULT_SUCCESS ? ExchangeRectangle(camera, LegacyAoi::SetImage, rectangle) : status;
}

// These older calls answer the value itself, so only their absence can be told from an answer.
Status QueryPosition(CameraHandle camera, std::initializer_list<PositionQuery> queries, int* values) {
    if (!vexoDll.Offers(EntryPoint::vx_SetImagePos)) return RESULT_NOT_SUPPORTED;
    // Writes one int per query, so `values` needs room for two with a pair and for one with
    // GetAbsoluteX.
    for (const int query : queries) *values++ = vx_SetImagePos(camera, query, 0);
    return RESULT_SUCCESS;
}

Status QuerySize(CameraHandle camera, std::initializer_list<SizeQuery> queries, int* values) {
    if (!vexoDll.Offers(EntryPoint::vx_SetImageSize)) return RESULT_NOT_SUPPORTED;
    for (const int query : queries) *values++ = vx_SetImageSize(camera, query, 0);
    return RESULT_SUCCESS;
}

Status LegacyAoiCommand(CameraHandle camera, Aoi command, int* values) {
    using enum Aoi;
    // The values are taken as ints without a look at the size: four for a rectangle, two for a
    // pair, one for an absolute flag.
    switch (command) {
        case SetRectangle:
            MarkAbsolutePosition(values);
            return ExchangeRectangle(camera, LegacyAoi::SetImage, values);
        case GetRectangle: return ExchangeRectangle(camera, LegacyAoi::GetImage, values);
        case SetPosition: return MoveImage(camera, values);
        case GetPosition: return ReadPair(camera, kPositionPair, values);
        case GetSize: return ReadPair(camera, kSizePair, values);
        case GetMinimumPosition: return QueryPosition(camera, {VX_GET_MINIMUM_X, VX_GET_MINIMUM_Y}, values);
        case GetMinimumSize: return QuerySize(camera, {VX_GET_MINIMUM_WIDTH, VX_GET_MINIMUM_HEIGHT}, values);
        case GetMaximumPosition: return QueryPosition(camera, {VX_GET_MAXIMUM_X, VX_GET_MAXIMUM_Y}, values);
        case GetMaximumSize: return QuerySize(camera, {VX_GET_MAXIMUM_WIDTH, VX_GET_MAXIMUM_HEIGHT}, values);
        case GetPositionIncrement:
            return QueryPosition(camera, {VX_GET_X_INCREMENT, VX_GET_Y_INCREMENT}, values);
        case GetSizeIncrement:
            return QuerySize(camera, {VX_GET_WIDTH_INCREMENT, VX_GET_HEIGHT_INCREMENT}, values);
        case GetAbsoluteX: return QueryPosition(camera, {VX_GET_X_ABSOLUTE}, values);
        case GetAbsoluteY: return QueryPosition(camera, {VX_GET_Y_ABSOLUTE}, values);
        case SetAutoBrightness: return ExchangeRectangle(camera, LegacyAoi::SetAutoBrightness, values);
        case GetAutoBrightness: return ExchangeRectangle(camera, LegacyAoi::GetAutoBrightness, values);
        case SetAutoWhiteBalance: return ExchangeRectangle(camera, LegacyAoi::SetAutoWhiteBalance, values);
        case GetAutoWhiteBalance: return ExchangeRectangle(camera, LegacyAoi::GetAutoWhiteBalance, values);
        // Keeps the status that led here, so Reply::missing() still holds for commands without an
        // older form.
        default: return RESULT_NOT_SUPPORTED;
    }
}

Status ExchangeParameterFile(CameraHandle camera, ParameterSet command, const char* file,
                             Status (*older)(CameraHandle, const char*)) {
    constexpr std::size_t kMaxLength = 255;
    auto wide = Widened(file);
    // A name of 255 wide characters passes and one of 256 does not. This comes before both calls,
    // so the older function is not tried with such a name either.
    if (!wide || wide->size() > kMaxLength) return RESULT_INVALID_PARAMETER;
    // Pads with null characters. With the terminator of c_str(), 256 wide characters are readable
    // however short the name is.
    wide->resize(kMaxLength);  // The call names no size, so the SDK may read the whole field.
    const Status status = vx_ParameterSet(camera, command, wide->c_str());
    return status == RESULT_NOT_SUPPORTED ? older(camera, file) : status;
}

}  // namespace

// Device sends each Aoi command through here, so its callers need not know which generation of the
// SDK answers.
Status AOIWithLegacyFallback(CameraHandle camera, Aoi command, void* values, int size) {
    const Status status = vx_AOI(camera, command, values, size);
    return status == RESULT_NOT_SUPPORTED ? LegacyAoiCommand(camera, command, static_cast<int*>(values))
                                          : status;
}

Status LoadParameterFile(CameraHandle camera, const char* file) {
    return ExchangeParameterFile(camera, ParameterSet::LoadFile, file, vx_LoadParameters);
}

Status SaveParameterFile(CameraHandle camera, const char* file) {
    return ExchangeParameterFile(camera, ParameterSet::SaveFile, file, vx_SaveParameters);
}

// Converts by the current C locale and gives nullopt for bytes that are invalid in it. `text` must
// not be null.
std::optional<std::wstring> Widened(const char* text) {
    // One element per byte plus the terminator is enough, as a wide character comes from at least
    // one byte. In a UTF-8 locale, a two-byte letter gets three elements and is cut to one below.
    std::wstring wide(std::char_traits<char>::length(text) + 1, L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), text, wide.size());
    if (length == static_cast<std::size_t>(-1)) return std::nullopt;
    wide.resize(length);
    return wide;
}

}  // namespace acq
