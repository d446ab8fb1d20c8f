/*
 * Draws the HUD's pictures from plain geometry, without image files. A shape is a yes-or-no test
 * on a point in the unit square, and Pintar turns it into soft-edged pixels by counting how many
 * samples pass, then blends the colour over what the texture already holds. A picture is therefore
 * a series of Pintar calls in which later shapes cover earlier ones. Parts of one symbol are
 * joined with "or", and details such as windows are cut out so that the layer below shows through.
 */
#include "content/voyage/tela_jogo_icones.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using Forma = std::function<bool(float u, float v)>;  // u right, v down, both 0..1

bool Disco(float u, float v, float cu, float cv, float r) { return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r; }
bool Elipse(float u, float v, float cu, float cv, float ru, float rv) {
    // Dividing by the radii turns the ellipse into a unit circle; neither radius may be 0.
    const float a = (u - cu) / ru, b = (v - cv) / rv;
    return a * a + b * b <= 1;
}
bool Ret(float u, float v, float u0, float v0, float u1, float v1) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; }
// A rectangle with rounded corners of radius r.
bool RetArred(float u, float v, float u0, float v0, float u1, float v1, float r) {
    if (!Ret(u, v, u0, v0, u1, v1)) return false;
    // The point is pulled into the rectangle shrunk by r and must lie within r of where it lands,
    // which trims only the corners. With the icons' tile, (0.5, 0.03) lands 0.19 away and is
    // inside, while (0.03, 0.03) lands about 0.27 away and is outside. Keep r to half the shorter
    // side at most.
    const float cu = std::fmin(std::fmax(u, u0 + r), u1 - r);
    const float cv = std::fmin(std::fmax(v, v0 + r), v1 - r);
    return Disco(u, v, cu, cv, r);
}
// Distance from (u, v) to the segment a-b is at most half the width.
bool Traço(float u, float v, float au, float av, float bu, float bv, float largura) {
    const float du = bu - au, dv = bv - av;
    // Position of the nearest point along the segment, 0 at a and 1 at b. Clamping it makes the
    // distance beyond an end count from that end, so strokes have round tips.
    const float t = std::fmax(0.0f, std::fmin(1.0f, ((u - au) * du + (v - av) * dv) / (du * du + dv * dv)));
    const float pu = au + du * t - u, pv = av + dv * t - v;
    // Compares squares: a width of 0.04 gives 0.0004, the square of the 0.02 allowed on each side.
    return pu * pu + pv * pv <= largura * largura * 0.25f;
}

// Paints with 4 × 4 samples per pixel, so the edges are smooth at the HUD's sizes.
void Pintar(engine::Texture& t, const Forma& forma, const engine::Color& cor) {
    const int w = t.width(), h = t.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dentro = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (forma((x + (sx + 0.5f) / 4) / w, (y + (sy + 0.5f) / 4) / h)) ++dentro;
            // Needed for more than speed: on a clear pixel with nothing inside, alfa would be 0
            // and the divisions below would fail.
            if (dentro == 0) continue;
            // Coverage scales the alpha: 8 of 16 samples with the tile's 0.92 give 0.46.
            const float a = cor.a * dentro / 16.0f;
            const engine::Color base = t.pixel(x, y);
            // The usual "over" blend for colours not multiplied by their alpha, hence the division
            // by alfa. A half-covered white pixel over the 0.92 tile keeps 0.46 of the tile and
            // ends at alpha 0.96.
            const float fora = base.a * (1 - a);
            const float alfa = a + fora;
            t.setPixel(x, y, {(cor.r * a + base.r * fora) / alfa, (cor.g * a + base.g * fora) / alfa,
                              (cor.b * a + base.b * fora) / alfa, alfa});
        }
}

const engine::Color kLadrilho{0.07f, 0.16f, 0.21f, 0.92f};
const engine::Color kSimbolo{0.96f, 0.97f, 0.98f, 1};

std::shared_ptr<engine::Texture> Icone(const std::string& nome, const Forma& símbolo) {
    auto t = std::make_shared<engine::Texture>(nome, 64, 64, engine::Color::clear());
    t->wrap = engine::Texture::Wrap::Clamp;
    // Tile before symbol, so the symbol's soft edges blend into the tile and not into the clear
    // background.
    Pintar(*t, [](float u, float v) { return RetArred(u, v, 0.02f, 0.02f, 0.98f, 0.98f, 0.2f); }, kLadrilho);
    Pintar(*t, símbolo, kSimbolo);
    return t;
}

}  // namespace

std::vector<std::shared_ptr<engine::Texture>> IconesEmbarcaveis() {
    // The position in this list is the cargo kind, so a new icon belongs at the end; inserting one
    // would shift all that follow.
    std::vector<std::shared_ptr<engine::Texture>> icones;
    // 11 passenger: head and shoulders.
    icones.push_back(Icone("IconePassageiro", [](float u, float v) {
        // The shoulders are an ellipse from v 0.48 cut flat at 0.84; the head ends at 0.44, which
        // leaves a thin gap as the neck.
        return Disco(u, v, 0.5f, 0.3f, 0.14f) || (Elipse(u, v, 0.5f, 0.78f, 0.28f, 0.3f) && v <= 0.84f);
    }));
    // 12 merchandise: a box with its lid seam and tape.
    icones.push_back(Icone("IconeMercadoria", [](float u, float v) {
        if (!RetArred(u, v, 0.18f, 0.22f, 0.82f, 0.82f, 0.04f)) return false;
        if (Ret(u, v, 0.18f, 0.39f, 0.82f, 0.44f)) return false;
        return !Ret(u, v, 0.45f, 0.22f, 0.55f, 0.39f);
    }));
    // 13 fish: body, tail and eye.
    icones.push_back(Icone("IconePescado", [](float u, float v) {
        const bool corpo = Elipse(u, v, 0.44f, 0.5f, 0.3f, 0.17f);
        // A wedge opening to the right: half its height is 0.02 at u 0.68 and 0.24 at u 0.88. The
        // body reaches u 0.74, so the two overlap.
        const bool cauda = u >= 0.68f && u <= 0.88f && std::fabs(v - 0.5f) <= (u - 0.68f) * 1.1f + 0.02f;
        return (corpo || cauda) && !Disco(u, v, 0.27f, 0.46f, 0.035f);
    }));
    // 14 truck: trailer, cab with its window, wheels.
    icones.push_back(Icone("IconeCarreta", [](float u, float v) {
        const bool carreta = Ret(u, v, 0.1f, 0.3f, 0.6f, 0.64f);
        const bool cabine = RetArred(u, v, 0.63f, 0.4f, 0.9f, 0.64f, 0.04f) && !Ret(u, v, 0.72f, 0.45f, 0.85f, 0.53f);
        // The wheels' tops, at v 0.625, reach into the bodies that end at 0.64, so they join
        // without a seam.
        const bool rodas = Disco(u, v, 0.24f, 0.7f, 0.075f) || Disco(u, v, 0.46f, 0.7f, 0.075f) ||
                           Disco(u, v, 0.78f, 0.7f, 0.075f);
        return carreta || cabine || rodas;
    }));
    // 15 animal: an ox with horns.
    icones.push_back(Icone("IconeAnimal", [](float u, float v) {
        const bool corpo = RetArred(u, v, 0.16f, 0.38f, 0.72f, 0.62f, 0.08f);
        const bool cabeça = RetArred(u, v, 0.68f, 0.3f, 0.88f, 0.5f, 0.05f);
        const bool chifres = Traço(u, v, 0.72f, 0.3f, 0.68f, 0.2f, 0.04f) || Traço(u, v, 0.84f, 0.3f, 0.88f, 0.2f, 0.04f);
        // The legs start at v 0.58, inside the body that ends at 0.62, to leave no gap.
        const bool pernas = Ret(u, v, 0.2f, 0.58f, 0.27f, 0.82f) || Ret(u, v, 0.32f, 0.58f, 0.39f, 0.82f) ||
                            Ret(u, v, 0.5f, 0.58f, 0.57f, 0.82f) || Ret(u, v, 0.62f, 0.58f, 0.69f, 0.82f);
        const bool rabo = Traço(u, v, 0.16f, 0.42f, 0.1f, 0.62f, 0.035f);
        return corpo || cabeça || chifres || pernas || rabo;
    }));
    // 16 fuel drum: a barrel with two hoops.
    icones.push_back(Icone("IconeGalao", [](float u, float v) {
        const bool tambor = Ret(u, v, 0.28f, 0.22f, 0.72f, 0.8f) || Elipse(u, v, 0.5f, 0.22f, 0.22f, 0.06f) ||
                            Elipse(u, v, 0.5f, 0.8f, 0.22f, 0.06f);
        const bool aros = Ret(u, v, 0.28f, 0.4f, 0.72f, 0.44f) || Ret(u, v, 0.28f, 0.6f, 0.72f, 0.64f);
        return tambor && !aros;
    }));
    // 17 vehicle: a car with windows and wheels.
    icones.push_back(Icone("IconeVeiculo", [](float u, float v) {
        const bool base = RetArred(u, v, 0.1f, 0.48f, 0.9f, 0.68f, 0.06f);
        // The sides slope outwards going down: u 0.28 to 0.7 at the top, 0.16 to 0.86 at v 0.5,
        // just inside the base.
        const bool teto = v >= 0.3f && v <= 0.5f && u >= 0.28f - (v - 0.3f) * 0.6f && u <= 0.7f + (v - 0.3f) * 0.8f;
        const bool janelas = v >= 0.35f && v <= 0.47f &&
                             ((u >= 0.33f && u <= 0.48f) || (u >= 0.52f && u <= 0.7f));
        const bool rodas = Disco(u, v, 0.28f, 0.7f, 0.09f) || Disco(u, v, 0.72f, 0.7f, 0.09f);
        return ((base || teto) && !janelas) || rodas;
    }));
    return icones;
}

std::shared_ptr<engine::Texture> TexturaVolante() {
    auto t = std::make_shared<engine::Texture>("Volante", 160, 160, engine::Color::clear());
    t->wrap = engine::Texture::Wrap::Clamp;
    const engine::Color madeira{0.47f, 0.29f, 0.15f, 1};
    const engine::Color metal{0.78f, 0.8f, 0.82f, 1};
    // Handles around the rim, as on a boat's wheel.
    Pintar(*t, [](float u, float v) {
        for (int i = 0; i < 8; ++i) {
            // Eight handles 45 degrees apart, clockwise from the top. The cosine is subtracted
            // because v grows downwards: i = 0 points up, i = 2 to the right.
            const float a = i * 3.1415927f / 4;
            if (Traço(u, v, 0.5f + 0.34f * std::sin(a), 0.5f - 0.34f * std::cos(a), 0.5f + 0.48f * std::sin(a),
                      0.5f - 0.48f * std::cos(a), 0.07f))
                return true;
        }
        return false;
    }, madeira);
    // The rim is a disc of radius 0.4 with one of 0.32 taken out. Handles and spokes both meet the
    // circle of 0.34, inside the rim, so neither leaves a gap.
    Pintar(*t, [](float u, float v) { return Disco(u, v, 0.5f, 0.5f, 0.4f) && !Disco(u, v, 0.5f, 0.5f, 0.32f); },
           madeira);
    Pintar(*t, [](float u, float v) {
        // Three spokes a third of a turn apart, in radians, the first pointing up.
        for (float a : {0.0f, 2.0944f, 4.1888f})
            if (Traço(u, v, 0.5f, 0.5f, 0.5f + 0.34f * std::sin(a), 0.5f - 0.34f * std::cos(a), 0.05f)) return true;
        return Disco(u, v, 0.5f, 0.5f, 0.1f);
    }, metal);
    // Painted last to stay visible: it spans v 0.08 to 0.19, a little more than the rim's 0.1 to
    // 0.18 at the top, and shows how far the wheel is turned.
    Pintar(*t, [](float u, float v) { return RetArred(u, v, 0.46f, 0.08f, 0.54f, 0.19f, 0.02f); },
           engine::Color{1.0f, 0.8f, 0.2f, 1});
    return t;
}
