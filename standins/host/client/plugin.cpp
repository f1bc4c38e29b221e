// Finding, loading and registering a plug-in, and its information queries.
#include "standins/host/client/plugin.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host/text.h"

namespace corvax {
namespace {

#ifdef _WIN32
constexpr const char* kPluginSuffix = ".dll";
std::filesystem::path ProgramFile() { return _pgmptr; }
#else
constexpr const char* kPluginSuffix = ".so";
std::filesystem::path ProgramFile() { return std::filesystem::read_symlink("/proc/self/exe"); }
#endif

/// The array is host memory, and so may be any of its strings.
void Release(const acq::Hcpar* records, const Values& copies) {
    for (std::size_t index = 0; index < copies.size(); ++index) {
        if (copies[index].IsText()) ReleaseAnswer(records[index].par.s);
    }
    ReleaseAnswer(records);
}

}  // namespace

const char* NameOf(Edition edition) { return edition == Edition::Tolvane ? "tolvane" : "brisolt"; }

std::string ProgramFolder() { return ProgramFile().parent_path().string(); }

std::string PathOf(Edition edition) {
    return ProgramFile().replace_filename(NameOf(edition)).concat(kPluginSuffix).string();
}

Plugin::Plugin(const std::string& path)
    : record_(std::make_unique<acq::AcqClass>()), library_(acq::platform::Library::Load(path.c_str())) {
    if (!library_) throw std::runtime_error("cannot load " + path + " or a library that it needs");
    entry_ = reinterpret_cast<Entry>(library_.Find("FGInit"));
    if (!entry_) throw std::runtime_error(path + " does not export FGInit");

    acq::StoreText(record_->name, std::filesystem::path(path).stem().string());
    Operator call;
    const HostCode code = entry_(call.id(), record_.get());
    if (code != acq::ACQ_OK) throw std::runtime_error("FGInit failed with " + Describe(code));
}

Information Plugin::Ask(Query query) const {
    Operator call;
    const char* description = nullptr;
    acq::Hcpar* records = nullptr;
    int count = kUnwrittenCount;
    const HostCode code = record_->info(call.id(), static_cast<int>(query), &description, &records, &count);

    Information information{Reply::From(code, code == acq::ACQ_OK ? records : nullptr, count)};
    if (description) information.description = description;
    information.hasArray = records != nullptr;
    if (code == acq::ACQ_OK) {
        Release(records, information.values);
    } else {
        information.abandonedBlocks = call.ReclaimAllocations();
    }
    return information;
}

}  // namespace corvax
