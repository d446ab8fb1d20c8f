// Sliders.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace engine {

/// A value in [min, max] set by dragging along a track.
class Slider : public ComponentOf<Slider, Widget> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Color backgroundColor = Color(0.2f, 0.24f, 0.28f, 0.9f);
    Color fillColor = Color(0.18f, 0.62f, 0.86f, 1);
    Color handleColor = Color::white();
    Event<float> onValueChanged;  ///< only when the value really changes

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return whole_; }
    /// Sets the range end; the value is clamped again (notifying when that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    /// Rounds the value when turned on (notifying when that changes it).
    void setWholeNumbers(bool whole);
    /// Clamps to the range, rounds with whole numbers, notifies only when the value changes.
    /// A NaN is ignored.
    void setValue(float v);
    /// The same, without notifying.
    void setValueWithoutNotify(float v);
    /// The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    WidgetKind kind() const override { return WidgetKind::Slider; }
    bool isDragging() const { return dragging_; }

    bool handlesPointer() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool acceptsInput() const override { return interactable; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel() override { dragging_ = false; }

private:
    float clampAndRound(float v) const;
    void set(float v, bool notify);
    void setFromPointer(const Vec2& p);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool whole_ = false;
    FreshFlag dragging_;
};

}  // namespace engine
