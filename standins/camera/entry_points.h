// The SDK's entry points as values, so that a feature can name the ones it serves: entry::vx_SetGamma.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sdk/commands.h"
#include "sdk/records.h"
#include "sdk/status.h"

namespace sim {

using namespace acq;  // The SDK's public records and numbers.

enum class Function : std::size_t {
#define CAMERA(name, ...) name,
#define DEVICE CAMERA
#define NAMELESS CAMERA
#define SDK CAMERA
#define CUSTOM(name) name,
#define ROUTE(...)
#define NEWER(...) __VA_ARGS__
#include "camera/entry_points.inc"
    Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Function::Count)> kFunctionNames{
#define CAMERA(name, ...) #name,
#define DEVICE CAMERA
#define NAMELESS CAMERA
#define SDK CAMERA
#define CUSTOM(name) #name,
#define ROUTE(...)
#define NEWER(...) __VA_ARGS__
#include "camera/entry_points.inc"
};

constexpr std::string_view NameOf(Function function) {
    return kFunctionNames[static_cast<std::size_t>(function)];
}

/// `Signature` has the parameters that follow the camera handle.
template <class Signature>
struct Entry {
    Function function;
};

namespace entry {

// Of(command) is the entry point that takes the command.
#define CAMERA(name, parameters, passed) inline constexpr Entry<Status parameters> name{Function::name};
#define DEVICE CAMERA
#define NAMELESS CAMERA
#define SDK CAMERA
#define CUSTOM(name)
#define ROUTE(name, Commands) \
    constexpr auto Of(Commands) { return name; }
#define NEWER(...) __VA_ARGS__
#include "camera/entry_points.inc"

}  // namespace entry
}  // namespace sim
