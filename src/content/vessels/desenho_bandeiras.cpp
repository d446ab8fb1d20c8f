/*
 * Paints four state flags pixel by pixel into an RGBA buffer and turns them into engine textures
 * and materials. desenharBandeira makes a Tela, hands it to one painter function and then takes
 * the finished image out of it; texturaBandeira wraps that image, and the two material functions
 * build on the texture. The painters work in fractions of the flag and have no depth, so later
 * shapes cover earlier ones and the order of their calls is the layering. Nothing is cached: each
 * request draws again.
 */
#include "content/vessels/desenho_bandeiras.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalogo_dados.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace {

struct Cor {
    std::uint8_t r, g, b;
};

constexpr Cor kBranco{250, 250, 250};
constexpr Cor kVermelhoAM{200, 16, 46};
constexpr Cor kAzulAM{0, 56, 147};
constexpr Cor kVermelhoPA{209, 16, 36};
constexpr Cor kAzulPA{16, 52, 166};
constexpr Cor kAzulAP{0, 82, 180};
constexpr Cor kVerde{0, 150, 64};
constexpr Cor kAmarelo{255, 205, 0};
constexpr Cor kPreto{20, 20, 20};
constexpr Cor kAzulRO{0, 80, 170};

// A canvas with (0, 0) at the top left. Shapes come in as fractions of its size, so the same
// painter works at different resolutions.
class Tela {
public:
    // Filling the buffer with 255 makes an untouched pixel opaque white.
    Tela(int w, int h) : img_{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)} {}
    // Writes outside the image are dropped, so shapes may run over the border.
    void ponto(int x, int y, Cor c) {
        if (x < 0 || y < 0 || x >= img_.largura || y >= img_.altura) return;
        // Rows are packed with four bytes per pixel: in a 200-wide image, pixel (3, 2) starts at
        // byte (2 × 200 + 3) × 4 = 1612.
        auto i = static_cast<std::size_t>((y * img_.largura + x) * 4);
        img_.pixels[i] = c.r;
        img_.pixels[i + 1] = c.g;
        img_.pixels[i + 2] = c.b;
        img_.pixels[i + 3] = 255;
    }
    /// Rectangle in fractions of the flag (u across, v down).
    void retângulo(float u0, float v0, float u1, float v1, Cor c) {
        // The end row and column are excluded, so rectangles sharing an edge fraction meet without
        // gap or overlap. At height 140, 0.375 to 0.625 becomes 53 to 88 and fills rows 53 to 87.
        for (int y = py(v0); y < py(v1); ++y)
            for (int x = px(u0); x < px(u1); ++x) ponto(x, y, c);
    }
    /// Every pixel whose centre (in fractions) passes the test.
    template <class F>
    void onde(F dentro, Cor c) {
        for (int y = 0; y < img_.altura; ++y)
            for (int x = 0; x < img_.largura; ++x) {
                // The half pixel samples the centre: column 0 of 200 is tested at 0.0025, not at
                // the border itself.
                float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img_.largura);
                float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(img_.altura);
                if (dentro(u, v)) ponto(x, y, c);
            }
    }
    /// Five-pointed star centred at (u, v), outer radius r as a fraction of the height.
    void estrela(float u, float v, float r, Cor c) {
        float aspecto = static_cast<float>(img_.largura) / static_cast<float>(img_.altura);
        float pts[10][2];
        for (int i = 0; i < 10; ++i) {
            // Points are 36° apart starting at -90°, which is upward because v grows down the
            // image.
            float a = -engine_pi() / 2 + static_cast<float>(i) * engine_pi() / 5;
            // Even points are the tips; odd ones are the notches, at 40% of the radius.
            float rr = (i % 2 == 0) ? r : r * 0.4f;
            // Dividing by the aspect keeps the star from stretching: at 200×140 a radius of 0.10
            // is 14 pixels down and 0.07 × 200 = 14 across.
            pts[i][0] = u + std::cos(a) * rr / aspecto;
            pts[i][1] = v + std::sin(a) * rr;
        }
        onde(
            [&](float x, float y) {
                // Even-odd test against the star outline.
                bool in = false;
                // j trails i by one and starts at 9, which closes the outline. The straddle test
                // comes first, so the division is reached only when the two ends differ in height.
                for (int i = 0, j = 9; i < 10; j = i++) {
                    if ((pts[i][1] > y) != (pts[j][1] > y) &&
                        x < (pts[j][0] - pts[i][0]) * (y - pts[i][1]) / (pts[j][1] - pts[i][1]) + pts[i][0])
                        in = !in;
                }
                return in;
            },
            c);
    }
    // Call this last: it moves the pixel buffer out, and the canvas must not be drawn on
    // afterwards.
    ImagemRGBA tomar() { return std::move(img_); }

private:
    static float engine_pi() { return 3.14159265f; }
    // The result may equal the full width, because retângulo uses it as an excluded end.
    int px(float u) const { return std::clamp(static_cast<int>(std::lround(u * static_cast<float>(img_.largura))), 0, img_.largura); }
    int py(float v) const { return std::clamp(static_cast<int>(std::lround(v * static_cast<float>(img_.altura))), 0, img_.altura); }
    ImagemRGBA img_;
};

void amazonas(Tela& t) {
    // White, red, white bands; a blue canton over the upper hoist with the state's stars.
    t.retângulo(0, 0, 1, 1, kBranco);
    t.retângulo(0, 0.375f, 1, 0.625f, kVermelhoAM);
    // Drawn after the red band so that it hides the band's upper half, from 0.375 to 0.5, over the
    // first 42% of the width.
    t.retângulo(0, 0, 0.42f, 0.5f, kAzulAM);
    t.estrela(0.21f, 0.25f, 0.10f, kBranco);
    const float anel[][2] = {{0.07f, 0.09f}, {0.21f, 0.06f}, {0.35f, 0.09f}, {0.07f, 0.41f}, {0.21f, 0.44f},
                             {0.35f, 0.41f}, {0.05f, 0.25f}, {0.37f, 0.25f}};
    for (auto& p : anel) t.estrela(p[0], p[1], 0.035f, kBranco);
}

void amapá(Tela& t) {
    // Blue sky over green forest, parted by white and black lines; the fortress emblem at the hoist.
    t.retângulo(0, 0, 1, 0.5f, kAzulAP);
    t.retângulo(0, 0.5f, 1, 0.56f, kBranco);
    t.retângulo(0, 0.56f, 1, 0.6f, kPreto);
    t.retângulo(0, 0.6f, 1, 0.66f, kBranco);
    t.retângulo(0, 0.66f, 1, 1, kVerde);
    // Star-shaped bastion outline of the Macapá fortress: a yellow rhombus rimmed in black and white.
    auto losango = [](float u, float v, float r) {
        // The factor 1.43 is about 10/7 and brings u to the scale of v. With r = 0.19 at 200×140
        // the rhombus reaches about 26.6 pixels both sideways and vertically.
        return [=](float x, float y) { return std::fabs((x - u) * 1.43f) + std::fabs(y - v) < r; };
    };
    // The three rhombi go from largest to smallest; each smaller one leaves a rim of the one
    // beneath. Reversing them would leave only the black one.
    t.onde(losango(0.17f, 0.25f, 0.19f), kPreto);
    t.onde(losango(0.17f, 0.25f, 0.165f), kBranco);
    t.onde(losango(0.17f, 0.25f, 0.13f), kAmarelo);
    t.retângulo(0.14f, 0.2f, 0.2f, 0.3f, kPreto);
}

void pará(Tela& t) {
    // Red field, a white band falling from the upper hoist to the lower fly, a blue star in its middle.
    t.retângulo(0, 0, 1, 1, kVermelhoPA);
    // The band follows v = u with a vertical half-height of 0.192, so at u = 0.5 it covers v from
    // about 0.31 to 0.69.
    t.onde([](float u, float v) { return std::fabs(v - (0.0f + u)) < 0.16f * 1.2f; }, kBranco);
    t.estrela(0.5f, 0.5f, 0.14f, kAzulPA);
}

void rondônia(Tela& t) {
    // Blue over green, a yellow triangle standing on the lower edge, a white star in the triangle.
    t.retângulo(0, 0, 1, 0.5f, kAzulRO);
    t.retângulo(0, 0.5f, 1, 1, kVerde);
    // The half-width grows with v: the apex is at the top centre, and at the bottom edge the
    // triangle spans u from 0.08 to 0.92.
    t.onde([](float u, float v) { return v > 0.0f && std::fabs(u - 0.5f) < 0.42f * v; }, kAmarelo);
    t.estrela(0.5f, 0.6f, 0.13f, kBranco);
}

}  // namespace

std::uint32_t ImagemRGBA::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= largura || y >= altura) return 0;
    // Red ends up in the highest byte: the flags' black {20, 20, 20} reads as 0x141414FF.
    auto i = static_cast<std::size_t>((y * largura + x) * 4);
    return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
           (std::uint32_t{pixels[i + 2]} << 8) | std::uint32_t{pixels[i + 3]};
}

ImagemRGBA desenharBandeira(EstadoBandeira estado, int largura, int altura) {
    // Sizes under 2 are raised to 2, so callers should read the real size from the returned image.
    Tela t(std::max(2, largura), std::max(2, altura));
    // A value outside the enum matches no case and yields the plain white canvas.
    switch (estado) {
        case EstadoBandeira::Amazonas: amazonas(t); break;
        case EstadoBandeira::Amapá: amapá(t); break;
        case EstadoBandeira::Pará: pará(t); break;
        case EstadoBandeira::Rondônia: rondônia(t); break;
    }
    return t.tomar();
}

std::string nomeBandeira(EstadoBandeira estado) {
    switch (estado) {
        case EstadoBandeira::Amazonas: return "Bandeira do Amazonas";
        case EstadoBandeira::Amapá: return "Bandeira do Amapá";
        case EstadoBandeira::Pará: return "Bandeira do Pará";
        case EstadoBandeira::Rondônia: return "Bandeira de Rondônia";
    }
    return "";
}

std::shared_ptr<engine::Texture> texturaBandeira(EstadoBandeira estado) {
    ImagemRGBA img = desenharBandeira(estado, 200, 140);
    auto tex = std::make_shared<engine::Texture>(nomeBandeira(estado), img.largura, img.altura);
    // The buffer replaces the texture's pixels whole, so its length must fit the size given above:
    // 200 × 140 × 4 = 112000 bytes.
    tex->editPixels() = std::move(img.pixels);
    // A flag is seen at a distance and drawn on a waving cloth: keep the edges clean.
    tex->wrap = engine::Texture::Wrap::Clamp;
    return tex;
}

// Each call draws all the flags and creates fresh materials, so changing a returned material does
// not affect those from another call.
std::vector<std::shared_ptr<engine::Material>> materiaisBandeiras() {
    std::vector<std::shared_ptr<engine::Material>> lista;
    for (EstadoBandeira e : {EstadoBandeira::Amazonas, EstadoBandeira::Amapá, EstadoBandeira::Pará,
                             EstadoBandeira::Rondônia}) {
        auto m = std::make_shared<engine::Material>(nomeBandeira(e), engine::Color::white());
        m->mainTexture = texturaBandeira(e);
        m->doubleSided = true;
        m->smoothness = 0.05f;
        lista.push_back(std::move(m));
    }
    return lista;
}

std::shared_ptr<engine::Material> materialBandeira(const DadosBandeira& dados, std::size_t indice) {
    static const std::pair<const char*, EstadoBandeira> estados[] = {{"Amazonas", EstadoBandeira::Amazonas},
                                                                     {"Amapá", EstadoBandeira::Amapá},
                                                                     {"Pará", EstadoBandeira::Pará},
                                                                     {"Rondônia", EstadoBandeira::Rondônia}};
    int escolhido = -1;
    for (auto& [nome, e] : estados)
        if (dados.Estado == nome) escolhido = static_cast<int>(e);
    // The position counts only when the name matched nothing; an unknown state at index 2 gets
    // Pará.
    if (escolhido < 0 && indice < 4) escolhido = static_cast<int>(indice);
    if (escolhido < 0) return nullptr;
    // The enum value doubles as the list index, so the enum and the loop in materiaisBandeiras
    // must keep the same order.
    return materiaisBandeiras()[static_cast<std::size_t>(escolhido)];
}
