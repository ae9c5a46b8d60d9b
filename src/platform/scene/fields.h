#pragma once
// The fields a component lets a scene file set. A component lists them in fields(); the scene
// loader walks that list with the values the file gives. Lists are JSON lists; an enum is written
// as the name of its value, and the component declares those names where it declares the field:
//     v.field("LevelType", LevelType, {{"Dubleside", LevelTypes::Dubleside}, {"Singleside", ...}});
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/object_id.h"

namespace platform {

class Prefab;
// A template that can be cloned into the scene; empty when unset.
using TemplateRef = std::shared_ptr<const Prefab>;

// The name a scene file gives one value of an enum field.
template <typename E>
struct Named {
    std::string_view name;
    E value;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, glm::vec3& value) = 0;
    virtual void field(std::string_view name, std::vector<float>& value) = 0;
    // A scene object of the same file, given by its name.
    virtual void field(std::string_view name, ObjectId& value) = 0;
    // Scene objects of the same file, a list of their names.
    virtual void field(std::string_view name, std::vector<ObjectId>& value) = 0;
    // A template, given by its resource path.
    virtual void field(std::string_view name, TemplateRef& value) = 0;

    // An enum, given by one of `names`; a name outside them is a fault and leaves the value.
    template <typename E>
        requires std::is_enum_v<E>
    void field(std::string_view name, E& value, std::initializer_list<Named<E>> names) {
        std::vector<std::string_view> words;
        for (const Named<E>& n : names) words.push_back(n.name);
        std::size_t chosen = 0;
        if (namedField(name, words, chosen)) value = std::data(names)[chosen].value;
    }

protected:
    // A field given as one of `names`: true, with the index of the name the file gives in
    // `chosen`, when the file sets it to one of them.
    virtual bool namedField(std::string_view name, std::span<const std::string_view> names, std::size_t& chosen) = 0;
};

}  // namespace platform
