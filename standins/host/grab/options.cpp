// One table of options serves both the parser and the help text.
#include "standins/host/grab/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace corvax {
namespace {

constexpr int kDefaultFrames = 3;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

UsageError Expected(const char* what, std::string_view got) {
    return UsageError(std::string("expected ") + what + ", not '" + std::string(got) + "'");
}

int ParseInteger(std::string_view text) {
    if (const auto integer = Parse<int>(text)) return *integer;
    throw Expected("an integer", text);
}

Value ParseValue(std::string_view text) {
    if (const auto integer = Parse<acq::HostInteger>(text)) return *integer;
    if (const auto real = Parse<double>(text)) return *real;
    return std::string(text);
}

/// Takes the next value off the front of a list, up to its comma.
Value TakeValue(std::string_view& list) {
    if (!list.starts_with('"')) {
        const std::string_view text = list.substr(0, list.find(','));
        list.remove_prefix(text.size());
        return ParseValue(text);
    }
    const std::size_t quote = list.find('"', 1);
    if (quote == std::string_view::npos) throw Expected("a closing quote", list);
    const std::string text(list.substr(1, quote - 1));
    list.remove_prefix(quote + 1);
    return text;
}

Values ParseValues(std::string_view list) {
    Values values{TakeValue(list)};
    while (!list.empty()) {
        if (!list.starts_with(',')) throw Expected("a comma", list);
        list.remove_prefix(1);
        values.push_back(TakeValue(list));
    }
    return values;
}

void ChooseEdition(Options& options, std::string_view name) {
    for (const Edition edition : {Edition::Tolvane, Edition::Brisolt}) {
        options.edition = edition;
        if (name == NameOf(edition)) return;
    }
    throw Expected("tolvane or brisolt", name);
}

void AddSetting(Options& options, std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals == std::string_view::npos) throw Expected("NAME=VALUE", text);
    options.settings.push_back({std::string(text.substr(0, equals)), ParseValues(text.substr(equals + 1))});
}

void CountFrames(Options& options, std::string_view text) {
    options.frames = ParseInteger(text);
    if (*options.frames < 0) throw Expected("0 or more", text);
}

void ChooseFolder(Options& options, std::string_view text) {
    if (text.empty()) throw Expected("a folder", text);
    options.folder = text;
}

void AddGet(Options& options, std::string_view name) { options.gets.emplace_back(name); }
void SetGeneric(Options& options, std::string_view list) { options.open.generic = ParseValues(list); }
void UseExternalTrigger(Options& options, std::string_view) { options.open.externalTrigger = true; }

template <bool Options::*Member>
void Flag(Options& options, std::string_view) {
    options.*Member = true;
}

template <std::optional<int> OpenArguments::*Member>
void OpenInteger(Options& options, std::string_view text) {
    options.open.*Member = ParseInteger(text);
}

template <std::optional<std::string> OpenArguments::*Member>
void OpenText(Options& options, std::string_view text) {
    if (text.size() >= acq::kHostTextSize) throw UsageError("the text is too long");
    options.open.*Member = text;
}

struct Option {
    std::string_view name;
    std::string_view argument;  ///< Empty for a flag.
    std::string_view help;
    void (*apply)(Options&, std::string_view);
    std::string_view heading;  ///< Begins a section of the help text.
};

using Open = OpenArguments;

constexpr Option kOptions[] = {
    {"--edition", "NAME", "tolvane (default) or brisolt", ChooseEdition, "General"},
    {"--list", "", "list the connected cameras", Flag<&Options::listCameras>},
    {"--help", "", "print this text", Flag<&Options::help>},

    {"--device", "ID", "which camera; 0 is the first free one", OpenText<&Open::device>,
     "Opening (the plug-in supplies the defaults)"},
    {"--camera-type", "TEXT", "camera type or parameter file", OpenText<&Open::cameraType>},
    {"--color-space", "NAME", "gray, raw, rgb, ...", OpenText<&Open::colorSpace>},
    {"--bits", "N", "bits per channel", OpenInteger<&Open::bitsPerChannel>},
    {"--width", "N", "image width; 0 is the full width", OpenInteger<&Open::imageWidth>},
    {"--height", "N", "image height; 0 is the full height", OpenInteger<&Open::imageHeight>},
    {"--start-row", "N", "first row of the image", OpenInteger<&Open::startRow>},
    {"--start-column", "N", "first column of the image", OpenInteger<&Open::startColumn>},
    {"--horizontal-resolution", "N", "1 is full, 2 is half, ...", OpenInteger<&Open::horizontalResolution>},
    {"--vertical-resolution", "N", "likewise", OpenInteger<&Open::verticalResolution>},
    {"--external-trigger", "", "wait for a trigger before each frame", UseExternalTrigger},
    {"--generic", "VALUE[,VALUE...]", "for example num_buffers=5", SetGeneric},
    {"--field", "N", "video field", OpenInteger<&Open::field>},
    {"--port", "N", "port", OpenInteger<&Open::port>},
    {"--line-in", "N", "input line", OpenInteger<&Open::inputLine>},

    {"--frames", "N", "how many (default 3; 0 with --list, --get or --parameters)", CountFrames, "Grabbing"},
    {"--async", "", "grab asynchronously", Flag<&Options::asynchronous>},
    {"--output", "FOLDER", "where the files go (default ./frames)", ChooseFolder},

    {"--set", "NAME=VALUE[,VALUE...]", "set a parameter before grabbing; may be repeated", AddSetting,
     "Parameters"},
    {"--get", "NAME", "print a parameter after grabbing; may be repeated", AddGet},
    {"--parameters", "", "print all parameters, their limits and descriptions",
     Flag<&Options::listParameters>},
};

const Option& FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) return option;
    }
    throw UsageError("unknown option '" + std::string(name) + "'");
}

void Apply(const Option& option, std::optional<std::string_view> value, Options& options) {
    try {
        if (option.argument.empty() && value) throw UsageError("takes no value");
        if (!option.argument.empty() && !value) throw UsageError("needs " + std::string(option.argument));
        option.apply(options, value.value_or(""));
    } catch (const UsageError& error) {
        throw UsageError(std::string(option.name) + ": " + error.what());
    }
}

}  // namespace

int Options::FramesToGrab() const {
    return frames.value_or(listCameras || listParameters || !gets.empty() ? 0 : kDefaultFrames);
}

bool Options::NeedsCamera() const {
    return !listCameras || FramesToGrab() > 0 || listParameters || !gets.empty() || !settings.empty();
}

Options ParseOptions(std::span<const char* const> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view word = *next++;
        const std::size_t equals = word.find('=');
        const Option& option = FindOption(word.substr(0, equals));

        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            value = word.substr(equals + 1);
        } else if (!option.argument.empty() && next != arguments.end()) {
            value = *next++;
        }
        Apply(option, value, options);
    }
    return options;
}

std::string HelpText() {
    constexpr std::size_t kHelpColumn = 32;
    std::string text =
        "Usage: corvax-grab [OPTION...]\n"
        "Opens a camera through an acquisition plug-in and writes its frames as PGM or PPM files.\n";
    for (const Option& option : kOptions) {
        if (!option.heading.empty()) text.append("\n").append(option.heading).append(":\n");
        std::string usage = std::string("  ").append(option.name).append(" ").append(option.argument);
        usage.resize(std::max(kHelpColumn, usage.size() + 1), ' ');
        text.append(usage).append(option.help).append("\n");
    }
    return text + "\nA VALUE is an integer (5), a real (5.0) or else a text. Double quotes make it a text.\n";
}

}  // namespace corvax
