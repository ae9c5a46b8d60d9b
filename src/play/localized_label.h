#pragma once
// Fills its object's text label from the localisation tables when the scene starts: captions,
// button texts and hints that no controller writes.
#include <string>

#include "platform/scene/component.h"

namespace play {

class localizedLabel : public platform::Component {
public:
    std::string key;

    void fields(platform::FieldVisitor& v) override { v.field("key", key); }
    void start() override;
};

}  // namespace play
