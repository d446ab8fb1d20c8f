// Small helpers that append flat-shaded, vertex-coloured shapes to one mesh (buildings, piers).
#pragma once

#include "platform/core/math.h"
#include "platform/render/mesh.h"

/// Appends shapes to a single-sub-mesh mesh in a local frame where a heading turns
/// about y (0 = +z, 90 = +x). Every face has its own vertices, so shading stays flat.
class MalhaColorida {
public:
    explicit MalhaColorida(engine::Mesh& malha);

    /// A box standing on `base` (the centre of its bottom face), turned by `rumo` degrees.
    void caixa(const engine::Vec3& base, const engine::Vec3& tamanho, float rumo, const engine::Color& cor,
               bool comFundo = false);
    /// A gable roof over a w x d footprint at height `base.y`, ridge along the local z, `altura` tall.
    void telhado(const engine::Vec3& base, float largura, float profundidade, float altura, float rumo,
                 const engine::Color& cor);
    /// An upright cylinder standing on `base`.
    void cilindro(const engine::Vec3& base, float raio, float altura, int lados, const engine::Color& cor);
    /// A dome (half sphere) sitting on `base`; `faixas` colours alternate by ring.
    void cúpula(const engine::Vec3& base, float raio, const engine::Color& a, const engine::Color& b);
    /// A quad facing `normal`, centred on `centro`, with sides along `u` and `v` (half lengths).
    void quad(const engine::Vec3& centro, const engine::Vec3& u, const engine::Vec3& v, const engine::Color& cor);

private:
    void triângulo(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Color& cor,
                   const engine::Vec3& fora);
    engine::Mesh& m_;
};
