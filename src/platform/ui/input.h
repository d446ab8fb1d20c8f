// Input state: keys by name, the smoothed horizontal axis, the pointer.
// (Placeholder contract; the input/widgets work fills it in.)
#pragma once

namespace engine {

class Input {
public:
    /// Start of a frame, before widgets: advances smoothed axes by the real frame time.
    void update(float unscaledDeltaTime);
    /// End of a frame: clears the "this frame" flags (down/up/movement/text).
    void endFrame();
};

}  // namespace engine
