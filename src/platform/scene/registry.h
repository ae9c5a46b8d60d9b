#pragma once
// Components by name, so that scene files can attach the game's behaviours.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers T under `name`.
    template <typename T>
    void add(const std::string& name) {
        factories_[name] = [] { return std::make_unique<T>(); };
    }
    // A new component of that name, or nullptr when none is registered.
    std::unique_ptr<Component> make(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace platform
