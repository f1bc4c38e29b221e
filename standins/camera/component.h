// The vocabulary in which a part of the SDK declares, in its constructor, its state and the calls it serves.
//
// Where a declaration takes a `source` or what is `allowed`, it takes a member (looked at anew for every
// call), a temporary (copied) or a function without parameters that yields one.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>

#include "camera/arguments.h"
#include "camera/unit.h"

namespace sim {

// What a value may be: within a Range, OneOf some values, one of the Bits of a mask, or what a predicate
// says.

struct OneOf {
    template <class... T>
    explicit OneOf(T... allowed) : values{static_cast<int>(allowed)...} {}

    std::vector<int> values;
};

/// Any combination of the mask's bits, also none.
struct Bits {
    int mask;
};

/// Exactly one of the mask's bits.
struct OneBitOf {
    int mask;
};

inline constexpr Range<int> kSwitch{0, 1, 1};

/// Whole numbers must also lie on the range's grid.
template <class T>
bool Allows(const Range<T>& range, std::type_identity_t<T> value) {
    if (!(value >= range.minimum && value <= range.maximum)) return false;
    if constexpr (std::is_integral_v<T>) {
        return range.increment <= 1 || (std::int64_t{value} - range.minimum) % range.increment == 0;
    }
    return true;
}

template <Numeric T>
bool Allows(const OneOf& set, T value) {
    return std::find(set.values.begin(), set.values.end(), static_cast<int>(value)) != set.values.end();
}

inline bool Allows(Bits bits, int value) { return (value & ~bits.mask) == 0; }

inline bool Allows(OneBitOf bits, int value) {
    return std::has_single_bit(static_cast<unsigned>(value)) && (value & bits.mask) != 0;
}

template <class T, std::predicate<T> Predicate>
bool Allows(const Predicate& predicate, const T& value) {
    return predicate(value);
}

constexpr Status SuccessIf(bool valid) { return valid ? RESULT_SUCCESS : RESULT_INVALID_PARAMETER; }

/// Stores `value` if it is allowed.
template <class Member, class T, class Allowed>
Status Assign(Member& member, const T& value, const Allowed& allowed) {
    if (!Allows(allowed, value)) return RESULT_INVALID_PARAMETER;
    member = static_cast<Member>(value);
    return RESULT_SUCCESS;
}

class Component {
public:
    Component(const Component&) = delete;
    virtual ~Component() = default;

protected:
    explicit Component(Unit& unit) : unit_(unit) {}

    // State. A member may be a number, a bool, an enumeration or a std::string, or else a Point, Size,
    // Rectangle, Range or std::array, which gives a property per field: "aoi.width", "gains.0".

    /// Lasts when the camera is closed: what the device is and can do, and what it stores for good.
    template <class T>
    void Trait(const std::string& name, T& member) {
        Show(name, member, Life::Lasting);
    }

    /// Every initialisation of the camera restores the value that the member has now.
    template <class T>
    void Setting(const std::string& name, T& member) {
        Show(name, member, Life::UntilInitialised);
    }

    /// A Setting that also goes into parameter files.
    template <class T>
    void Saved(const std::string& name, T& member) {
        Show(name, member, Life::Saved);
    }

    /// A number that is worked out, and cannot be written.
    template <class Source>
    void Reading(const std::string& name, Source source) {
        unit_.Add(name, {.read = [source] { return Value(static_cast<double>(source())); },
                         .write = [](const Value&) { return false; }});
    }

    // These two apply to the calls that the component declares after them.

    /// The calls answer RESULT_NOT_SUPPORTED unless `source` is true, or not 0.
    template <class Source>
    void OfferedWhile(Source&& source) {
        offered_ = [get = Live(std::forward<Source>(source))] { return static_cast<bool>(get()); };
    }

    /// The calls change no setting, so the picture need not be drawn again after them.
    void LeavesSettingsAlone() { changesSettings_ = false; }

    // Commands of the command-style functions. Data of the wrong size is refused before it gets here.

    /// Answers `source`. A bool travels as a 32-bit word.
    template <class Command, class Source>
    void Reads(Command command, Source&& source) {
        auto get = Live(std::forward<Source>(source));
        using T = Wire<std::remove_cvref_t<decltype(get())>>;
        Fills<T>(command, [get](T& value) {
            value = get();
            return RESULT_SUCCESS;
        });
    }

    /// Answers the elements of a vector or array, for which the caller must have made exactly enough room.
    template <class Command, class Source>
    void ReadsList(Command command, Source&& source) {
        AddCommand(command, false, [get = Live(std::forward<Source>(source))](std::span<std::byte> data) {
            const auto& list = get();
            const auto bytes = std::as_bytes(std::span(list));
            if (bytes.size() != data.size()) return RESULT_INVALID_PARAMETER;
            std::copy(bytes.begin(), bytes.end(), data.begin());
            return RESULT_SUCCESS;
        });
    }

    template <class Command, class T, class Allowed>
    void Writes(Command command, T& member, Allowed&& allowed) {
        Takes<Wire<T>>(command, [&member, get = Live(std::forward<Allowed>(allowed))](const Wire<T>& value) {
            return Assign(member, value, get());
        });
    }

    /// A query: `serve(T&)` finds what the caller sent, and completes it.
    template <class T, class Command, class Serve>
    void Fills(Command command, Serve serve) {
        AddCommand(command, false, WithRecord<T, true>(serve));
    }

    /// `serve(const T&)`
    template <class T, class Command, class Serve>
    void Takes(Command command, Serve serve) {
        AddCommand(command, changesSettings_, WithRecord<T, false>(serve));
    }

    /// A command without data: `serve()`.
    template <class Command, class Serve>
    void Does(Command command, Serve serve) {
        Exchanges(command, [serve](std::span<std::byte> data) -> Status {
            if (!data.empty()) return RESULT_INVALID_PARAMETER;
            return serve();
        });
    }

    /// Data of any size: `serve(std::span<std::byte>)`.
    template <class Command, class Serve>
    void Exchanges(Command command, Serve serve) {
        AddCommand(command, changesSettings_, serve);
    }

    // The plain entry points. `serve` takes the parameters that follow the camera handle.

    template <class Signature, class Serve>
    void On(Entry<Signature> entry, Serve serve) {
        AddHandler(entry, std::nullopt, changesSettings_, serve);
    }

    /// Only the calls with this first argument. They do not reach the entry point's general handler.
    template <class Signature, class First, class Serve>
    void On(Entry<Signature> entry, First first, Serve serve) {
        AddHandler(entry, static_cast<int>(first), changesSettings_, serve);
    }

    /// A query form: given this first argument, the call returns `source` in place of a status.
    template <class Signature, class First, class Source>
    void Returns(Entry<Signature> entry, First first, Source&& source) {
        AddHandler(entry, static_cast<int>(first), false,
                   [get = Live(std::forward<Source>(source))](auto...) { return static_cast<int>(get()); });
    }

    /// A call that only fills one value or record with `source`.
    template <class T, class Source>
    void Reports(Entry<Status(T*)> entry, Source&& source) {
        AddHandler(entry, std::nullopt, false, [get = Live(std::forward<Source>(source))](T* value) {
            *value = get();
            return RESULT_SUCCESS;
        });
    }

    /// The common older setting call: it stores its one argument, and returns it for VX_GET_CURRENT.
    template <class T, class Allowed>
    void Keeps(Entry<Status(int)> entry, T& member, Allowed&& allowed) {
        Returns(entry, VX_GET_CURRENT, member);
        On(entry, [&member, get = Live(std::forward<Allowed>(allowed))](int value) {
            return Assign(member, value, get());
        });
    }

private:
    enum class Life { Lasting, UntilInitialised, Saved };

    template <class T>
    using Wire = std::conditional_t<std::is_same_v<T, bool>, int, T>;

    template <class Source>
    static auto Live(Source&& source) {
        if constexpr (std::is_invocable_v<Source>) {
            return source;
        } else if constexpr (std::is_lvalue_reference_v<Source>) {
            return [pointer = &source]() -> const auto& { return *pointer; };
        } else {
            return [copy = std::forward<Source>(source)]() -> const auto& { return copy; };
        }
    }

    /// Works on a copy, since the caller's data need not be aligned.
    template <class T, bool Answers, class Serve>
    static auto WithRecord(Serve serve) {
        return [serve](std::span<std::byte> data) -> Status {
            if (data.size() != sizeof(T)) return RESULT_INVALID_PARAMETER;
            T record;
            std::memcpy(&record, data.data(), sizeof(T));
            const Status status = serve(record);
            if (Answers && status == RESULT_SUCCESS) std::memcpy(data.data(), &record, sizeof(T));
            return status;
        };
    }

    template <class... Parameters, class Serve>
    void AddHandler(Entry<Status(Parameters...)> entry, std::optional<int> first, bool changes, Serve serve) {
        const auto unpack = [serve](const void* arguments) -> Status {
            return std::apply(serve, *static_cast<const std::tuple<Parameters...>*>(arguments));
        };
        unit_.Add(entry.function, {first, offered_, unpack, changes});
    }

    template <class Command>
    void AddCommand(Command command, bool changes, std::function<Status(std::span<std::byte>)> serve) {
        AddHandler(entry::Of(command), static_cast<int>(command), changes,
                   [serve](Command, void* data, int size) {
                       return serve({static_cast<std::byte*>(data), static_cast<std::size_t>(size)});
                   });
    }

    template <class T>
    static bool Store(T& member, const Value& value) {
        const auto* given = std::get_if<std::conditional_t<Numeric<T>, double, std::string>>(&value);
        if (!given) return false;
        if constexpr (std::is_floating_point_v<T> || !Numeric<T>) {
            member = *given;
        } else {
            constexpr double kLimit = 0x1p63;
            if (!(*given >= -kLimit && *given < kLimit)) return false;
            member = static_cast<T>(static_cast<std::int64_t>(*given));
        }
        return true;
    }

    template <class T>
    void Show(const std::string& name, T& member, Life life) {
        Property property{.write = [&member](const Value& value) { return Store(member, value); },
                          .saved = life == Life::Saved};
        if constexpr (Numeric<T>) {
            property.read = [&member] { return Value(static_cast<double>(member)); };
        } else {
            property.read = [&member] { return Value(member); };
        }
        if (life != Life::Lasting) property.initial = property.read();
        unit_.Add(name, std::move(property));
    }

    void Show(const std::string& name, Point& point, Life life) {
        Show(name + ".x", point.x, life);
        Show(name + ".y", point.y, life);
    }

    void Show(const std::string& name, Size& size, Life life) {
        Show(name + ".width", size.width, life);
        Show(name + ".height", size.height, life);
    }

    void Show(const std::string& name, Rectangle& rectangle, Life life) {
        Show(name + ".x", rectangle.x, life);
        Show(name + ".y", rectangle.y, life);
        Show(name + ".width", rectangle.width, life);
        Show(name + ".height", rectangle.height, life);
    }

    template <class T>
    void Show(const std::string& name, Range<T>& range, Life life) {
        Show(name + ".minimum", range.minimum, life);
        Show(name + ".maximum", range.maximum, life);
        Show(name + ".increment", range.increment, life);
    }

    template <class T, std::size_t Count>
    void Show(const std::string& name, std::array<T, Count>& members, Life life) {
        for (std::size_t i = 0; i < Count; ++i) Show(name + "." + std::to_string(i), members[i], life);
    }

    Unit& unit_;
    std::function<bool()> offered_;
    bool changesSettings_ = true;
};

}  // namespace sim
