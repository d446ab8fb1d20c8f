// Base of collision volumes (box, sphere).
// (Placeholder contract; the physics work fills it in.)
#pragma once

#include "platform/core/component.h"

namespace engine {

class Volume : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t) { trigger_ = t; }

private:
    bool trigger_ = false;
};

}  // namespace engine
