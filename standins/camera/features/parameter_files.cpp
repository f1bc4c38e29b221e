// Parameter files: the camera's saved settings as ini text, on disk or in one of two sets in the camera.
//
//     [VX124x-M]
//     aoi.width=320
//     color_mode=6
//
// The section names the model. A file may leave settings out; they stay as they are.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "camera/feature.h"
#include "camera/features/identity.h"

namespace sim {
namespace {

using Settings = std::vector<std::pair<const Property*, Value>>;

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::optional<std::string> ReadFile(const std::string& name) {
    // At most 262144 bytes are read; the rest of a longer file is ignored.
    constexpr std::size_t kMaxSize = 1 << 18;
    const File file(std::fopen(name.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string text(kMaxSize, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    // A short read is normal at the end of the file, so only ferror tells a real failure apart.
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

bool WriteFile(const std::string& name, const std::string& text) {
    const File file(std::fopen(name.c_str(), "wb"));
    // Buffered data may fail to reach the disk as late as the flush. The closing in CloseFile
    // cannot report that, so the flush belongs to the result.
    return file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
           std::fflush(file.get()) == 0;
}

std::string Format(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    std::array<char, 32> digits;
    // to_chars gives the shortest text that reads back as the same double, whatever the locale:
    // 320.0 becomes 320. The longest such text fits well within 32 characters.
    return {digits.data(),
            std::to_chars(digits.data(), digits.data() + digits.size(), std::get<double>(value)).ptr};
}

std::optional<Value> Parse(std::string_view text, const Property& property) {
    // The type of the property's present value decides how the text is read. A text property takes
    // anything, even nothing.
    if (std::holds_alternative<std::string>(property.read())) return std::string(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number, so 12x and an empty value are refused. from_chars accepts
    // inf and nan, hence the test for finite values.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

/// Without the empty ones and the comments.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        if (!line.empty() && line.front() != ';') lines.push_back(line);
        // Skips the line and its separator; the minimum covers a last line without one. A CR LF
        // pair yields an empty line in between, which is dropped above.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return lines;
}

class ParameterFiles : public Feature {
public:
    explicit ParameterFiles(Camera& owner) : Feature(owner) {
        for (auto& [name, text] : sets_) Trait(name, text);

        On(entry::vx_LoadParameters, [this](const char* file) { return Load(file); });
        On(entry::vx_SaveParameters, [this](const char* file) { return Save(file); });
        On(entry::vx_ParameterSet, ParameterSet::LoadFile,
           [this](ParameterSet, const wchar_t* file, int) { return Load(Narrowed(file)); });
        On(entry::vx_ParameterSet, ParameterSet::SaveFile,
           [this](ParameterSet, const wchar_t* file, int) { return Save(Narrowed(file)); });
    }

private:
    std::string Section() const { return "[" + camera.Get<Identity>().modelName + "]"; }

    Status Save(const std::string& file) {
        std::string text = Section() + "\n";
        for (const auto& [name, property] : camera.properties()) {
            if (property.saved) text += name + "=" + Format(property.read()) + "\n";
        }
        // The names of the two sets are matched exactly and before the disk is tried, so saving to
        // one of them never creates a file.
        const auto set = sets_.find(file);
        if (set == sets_.end()) return WriteFile(file, text) ? RESULT_SUCCESS : RESULT_FAILURE;
        set->second = text;
        return RESULT_SUCCESS;
    }

    Status Load(const std::string& file) {
        const auto set = sets_.find(file);
        // A set that was never saved is a failure to load, as a missing file is, and not a
        // rejected file.
        if (set != sets_.end() && set->second.empty()) return RESULT_FAILURE;
        const auto text = set != sets_.end() ? set->second : ReadFile(file);
        if (!text) return RESULT_FAILURE;
        // The whole text is interpreted before the first write, so a bad line changes no setting.
        const auto settings = Interpret(*text);
        if (!settings) return RESULT_FILE_REJECTED;

        // Apply() may have written some settings before one is refused, so all saved settings are
        // noted first and written back on failure.
        const Settings before = Current();
        if (Apply(*settings)) return RESULT_SUCCESS;
        Apply(before);
        return RESULT_FILE_REJECTED;
    }

    std::optional<Settings> Interpret(std::string_view text) const {
        const auto lines = Lines(text);
        // The section must be the first line that is neither empty nor a comment, and must match
        // this camera's model exactly.
        if (lines.empty() || lines.front() != Section()) return std::nullopt;
        Settings settings;
        for (const std::string_view line : std::span(lines).subspan(1)) {
            const std::size_t equals = line.find('=');
            // The line is split at the first equals sign, so a text value may contain others.
            // Without one, the whole line is looked up, and the test below refuses it in any case.
            const auto found = camera.properties().find(line.substr(0, equals));
            if (equals == line.npos || found == camera.properties().end() || !found->second.saved) {
                return std::nullopt;
            }
            const auto value = Parse(line.substr(equals + 1), found->second);
            if (!value) return std::nullopt;
            // The pointer leads into the camera's own properties. If a name occurs twice, both
            // values are kept and the later one is written last.
            settings.emplace_back(&found->second, *value);
        }
        return settings;
    }

    Settings Current() const {
        Settings settings;
        for (const auto& [name, property] : camera.properties()) {
            if (property.saved) settings.emplace_back(&property, property.read());
        }
        return settings;
    }

    bool Apply(const Settings& settings) {
        bool accepted = true;
        // Uses &= and not &&, so a refusal does not stop the remaining writes. Restoring depends
        // on this, as it should bring back as many settings as possible.
        for (const auto& [property, value] : settings) accepted &= property->write(value);
        // The features check themselves only after all values are in, because a value may be valid
        // only together with others.
        for (Feature* feature : camera.features()) accepted &= feature->OnLoad();
        return accepted;
    }

    // An empty text means that nothing has been saved in the set yet.
    std::map<std::string, std::string> sets_{{"/cam/set1", ""}, {"/cam/set2", ""}};
};

const Fitted<ParameterFiles> fitted;

}  // namespace
}  // namespace sim
