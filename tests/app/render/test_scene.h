// A small river scene for the renderer's tests: a hull, water, sun, spray, a name plate and widgets.
#pragma once

#include "platform/core/math.h"

namespace engine {
class World;
class SceneObject;
class Camera;
}  // namespace engine

namespace test_support {

/// Objects of the scene the tests look at.
struct TestScene {
    engine::SceneObject* camera = nullptr;  ///< at (-6, 3.2, -7.5), looking at the hull
    engine::Camera* cameraComponent = nullptr;
    engine::SceneObject* hull = nullptr;    ///< at the origin; slot 0 = kHullColour
    engine::SceneObject* marker = nullptr;  ///< unlit kMarkerColour quad, facing the camera
    engine::SceneObject* plate = nullptr;   ///< 3D text "TUCUNAVI" above the hull
    engine::SceneObject* panel = nullptr;   ///< widget panel with "Embarcação à venda"
    engine::Vec3 markerPosition;            ///< world centre of the marker
    engine::Vec3 hullSidePoint;             ///< a world point on the hull's port side, facing the camera
};

inline const engine::Color kHullColour{0.80f, 0.10f, 0.08f, 1};
inline const engine::Color kMarkerColour{0.0f, 1.0f, 0.0f, 1};
inline const engine::Color kPanelColour{0.08f, 0.30f, 0.45f, 1};

/// Builds the scene in the world's current scene.
TestScene buildTestScene(engine::World& world);

/// Pixel (x right, y down) where a world point appears through `camera` on a w × h screen.
engine::Vec2 project(const engine::SceneObject& camera, float fieldOfView, const engine::Vec3& point, int w, int h);

}  // namespace test_support
