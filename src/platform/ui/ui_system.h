// Widget layout and routing of pointer and keyboard input to widgets.
// (Placeholder contract; the input/widgets work fills it in.)
#pragma once

namespace engine {

class World;
class Input;

class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    /// Frame phase 1: routes this frame's pointer and keyboard events to widgets.
    void processInput(Input& input);
    void setScreenSize(int width, int height);

private:
    World& world_;
};

}  // namespace engine
