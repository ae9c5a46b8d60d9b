#pragma once
// A handle to a scene object that may outlive it. The slot index finds the object; the
// generation tells a handle to a destroyed object (whose slot may hold a new one) from a live one.
#include <cstdint>
#include <functional>

namespace platform {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names an object

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectId> {
    std::size_t operator()(const platform::ObjectId& id) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id.generation) << 32) ^ id.index);
    }
};
