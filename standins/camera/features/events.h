// The camera's events, each signalled through the one system event that is registered for it.
#pragma once

#include <map>

#include "camera/feature.h"

namespace sim {

class Events : public Feature {
public:
    explicit Events(Camera& owner);

    /// False when nobody listens.
    bool Raise(CameraEvent event) const;

    void OnExit() override { registrations_.clear(); }
    void Account(Resources& resources) const override;

private:
    struct Registration {
        void* handle;
        bool enabled = false;
    };

    Status Enable(CameraEvent event, bool on);

    std::map<CameraEvent, Registration> registrations_;
};

}  // namespace sim
