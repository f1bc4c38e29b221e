// An extension parameter: a name, and components that each hold one piece of it.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/camera.h"

namespace acq {

using FeatureCallback = GetHandler;
using FeatureSetCallback = SetHandler;

class Component {
public:
    virtual int GetTypeId() const = 0;
    virtual ~Component() = default;
};

inline std::atomic<int> nextComponentTypeId{0};

/// `Role` tells apart components that hold the same kind of content.
template <class Role, class Content>
class ComponentFor final : public Component {
public:
    explicit ComponentFor(Content held) : content(std::move(held)) {}

    static int TypeId() {
        static const int id = nextComponentTypeId++;
        return id;
    }
    int GetTypeId() const override { return TypeId(); }

    const Content content;
};

using DescriptionComponent = ComponentFor<struct Describing, std::string>;
using GetComponent = ComponentFor<struct Getting, FeatureCallback>;
using SetComponent = ComponentFor<struct Setting, FeatureSetCallback>;
using RangeComponent = ComponentFor<struct GivingRange, FeatureCallback>;
using ValuesComponent = ComponentFor<struct ListingValues, FeatureCallback>;

/// Holds at most one component of each class.
class Feature {
public:
    explicit Feature(std::string featureName) : name(std::move(featureName)) {}

    template <class T>
    const T* FindComponent() const {
        const auto found = PlaceOf<T>();
        return found == components.end() ? nullptr : static_cast<const T*>(found->get());
    }

    template <class T>
    bool HasComponent() const {
        return FindComponent<T>() != nullptr;
    }

    template <class T, class Content>
    void AddComponent(Content content) {
        if (!HasComponent<T>()) components.push_back(std::make_unique<T>(content));
    }

    template <class T>
    void RemoveComponent() {
        if (HasComponent<T>()) components.erase(PlaceOf<T>());
    }

    /// Marks the feature as one that is set for its effect, whatever the value.
    void SetActionValues() {
        RemoveComponent<ValuesComponent>();
        AddComponent<ValuesComponent>(ValuesAction);
    }

    const std::string name;
    bool hidden = false;  ///< From user interfaces only; the feature works all the same.

private:
    template <class T>
    auto PlaceOf() const {
        return std::find_if(components.begin(), components.end(),
                            [](const auto& component) { return component->GetTypeId() == T::TypeId(); });
    }

    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace acq
