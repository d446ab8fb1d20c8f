// Low-poly mesh building: flat-shaded faces gathered per material slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Mesh;
}

/// Geometry gathered by ConstrutorMalha, before it becomes an engine mesh.
struct GeometriaMalha {
    std::vector<engine::Vec3> posições;                ///< metres, model frame
    std::vector<engine::Vec3> normais;                 ///< unit, one per vertex
    std::vector<engine::Vec2> uvs;                     ///< texture coordinates 0..1
    std::vector<std::vector<std::uint32_t>> slots;     ///< triangle indices per material slot

    std::size_t triângulos() const;
};

/// Builds flat-shaded low-poly meshes face by face; every face is wound so its
/// front looks along the outward direction the caller gives.
class ConstrutorMalha {
public:
    /// A builder for a mesh with `númeroSlots` material slots (at least 1).
    explicit ConstrutorMalha(int númeroSlots);

    /// Placement applied to every point given from now on (model frame).
    void definirTransformação(const engine::Mat4& m) { transformação_ = m; }
    void limparTransformação() { transformação_ = engine::Mat4{}; }

    /// One triangle; flipped when its normal faces away from `fora`.
    void triângulo(int slot, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 fora);
    /// One planar quad a-b-c-d (in order around its edge).
    void quad(int slot, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 fora);
    /// Quad with its own texture coordinates (flags, name boards).
    void quadUV(int slot, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec2 ua,
                engine::Vec2 ub, engine::Vec2 uc, engine::Vec2 ud, engine::Vec3 fora);
    /// A quad seen from both sides (cloth, thin boards).
    void quadDuplo(int slot, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d);
    /// Axis-aligned box by centre and full size, metres.
    void caixa(int slot, engine::Vec3 centro, engine::Vec3 tamanho);
    /// Box whose top face is smaller by `recuo` (metres) on x and z: roofs, hoods.
    void tronco(int slot, engine::Vec3 centro, engine::Vec3 tamanho, float recuoX, float recuoZ);
    /// Square beam of `espessura` metres from a to b (booms, stays, braces).
    void viga(int slot, engine::Vec3 a, engine::Vec3 b, float espessura);
    /// Cylinder along the local y axis from `base`, `lados` sides (3..32), capped.
    void cilindro(int slot, engine::Vec3 base, float raio, float altura, int lados);
    /// Cylinder along the z axis, centred at `centro` (drums lying down, pipes).
    void cilindroZ(int slot, engine::Vec3 centro, float raio, float comprimento, int lados);
    /// Cylinder along the x axis, centred at `centro`.
    void cilindroX(int slot, engine::Vec3 centro, float raio, float comprimento, int lados);
    /// Ring of `lados` segments lying in the xz plane (tyre fenders, life rings).
    void anel(int slot, engine::Vec3 centro, float raioMaior, float raioMenor, int lados, bool vertical);

    const GeometriaMalha& geometria() const { return g_; }
    int númeroSlots() const { return static_cast<int>(g_.slots.size()); }
    /// The engine mesh of what was built so far.
    std::shared_ptr<engine::Mesh> malha(const std::string& nome) const;

private:
    engine::Vec3 aplicar(engine::Vec3 p) const { return transformação_.transformPoint(p); }
    engine::Vec3 aplicarDireção(engine::Vec3 d) const { return transformação_.transformVector(d); }
    int slotVálido(int slot) const;
    void emitir(int slot, const engine::Vec3* p, const engine::Vec2* uv, int n, engine::Vec3 fora);

    GeometriaMalha g_;
    engine::Mat4 transformação_;
};
