// The simulated SDK, loaded ahead of the plug-in that is to use it.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "standins/camera/control.h"
#include "standins/host/client/plugin.h"

namespace acq::test {

/// A plug-in asks for the SDK by its bare name, and gets whichever library of that name is loaded.
class LoadedSdk {
public:
    /// `folder` is relative to the running program's.
    explicit LoadedSdk(corvax::Edition edition, const std::string& folder = ".") {
        const std::string name = FileName(edition);
        const std::string path = corvax::ProgramFolder() + "/" + folder + "/" + name;
        library_ = platform::Library::Load(path.c_str());
        if (!library_ || !library_.Find(sim::kControlEntry)) throw std::runtime_error("cannot load " + path);
        if (platform::Library::Load(name.c_str()).get() != library_.get()) {
            throw std::runtime_error("another " + name + " is loaded already");
        }
        control_ = Find<sim::Control*()>(sim::kControlEntry)();
    }

    sim::Control& control() const { return *control_; }

    /// One of its functions, to be called past the plug-in.
    template <class Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(library_.Find(name));
    }

private:
    static std::string FileName(corvax::Edition edition) {
        const std::string base = edition == corvax::Edition::Tolvane ? "vexo_api" : "vexo_api_64";
#ifdef _WIN32
        return base + ".dll";
#else
        return "lib" + base + ".so";
#endif
    }

    platform::Library library_;
    sim::Control* control_ = nullptr;
};

}  // namespace acq::test
