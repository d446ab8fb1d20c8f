// Simple meshes that content and tests build from.
#pragma once

#include "platform/render/mesh.h"

namespace engine {

/// Axis-aligned box centred on the origin, one sub-mesh, flat normals, uvs per face.
MeshPtr makeBox(const Vec3& size);
/// Flat rectangle in the x-z plane facing +y, centred on the origin, `segments` quads per side (>= 1).
MeshPtr makePlane(float width, float depth, int segments = 1);
/// Rectangle in the x-y plane facing -z (seen by a camera looking along +z), centred on the origin.
MeshPtr makeQuad(float width, float height);
/// Upright cylinder (axis y) centred on the origin, capped; `sides` >= 3.
MeshPtr makeCylinder(float radius, float height, int sides = 16);
/// UV sphere centred on the origin; `rings` >= 2, `sectors` >= 3.
MeshPtr makeSphere(float radius, int rings = 8, int sectors = 16);

}  // namespace engine
