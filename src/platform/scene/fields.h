#pragma once
// The fields a component lets a scene file set. A component lists them in fields(); the scene
// loader walks that list with the values the file gives.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {

class Prefab;
// A template that can be cloned into the scene; empty when unset.
using TemplateRef = std::shared_ptr<const Prefab>;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, glm::vec3& value) = 0;
    // A scene object of the same file, given by its name.
    virtual void field(std::string_view name, ObjectId& value) = 0;
    // A template, given by its resource path.
    virtual void field(std::string_view name, TemplateRef& value) = 0;
};

}  // namespace platform
