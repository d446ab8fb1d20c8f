/*
 * Places settlements on the river bank and builds their houses, town blocks, churches and
 * landmarks as coloured meshes. PosicionarPovoados goes first and fixes each waterfront and its
 * levelled area. ConstruirPovoados then fills a pair of meshes per block, community or landmark
 * group and hands it to publicar, which makes the scene objects and derives the water reflections
 * from the window mesh. Geometry is written relative to an origin that becomes the object's
 * position, so the two must agree. Sizes, colours and lit windows come from position-based noise
 * plus a seed, with no random generator involved.
 */
#include "content/world/construtor_povoado.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/world/malha_colorida.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kAndar = 3.2f;  // scene units per storey

// A repeatable draw taken from a position and a seed. Callers scale the result straight to array
// indexes and storey counts, so they rely on it staying within 0 to 1.
float sorteio(float x, float z, float semente) { return RelevoTerreno::ruído(x * 1.7f + semente * 13.0f, z * 1.3f - semente * 7.0f, 1.0f); }

// The palettes are indexed by a draw times just under their size: 8 colours here use 7.999, so a
// draw of 1 still gives index 7. Adding or removing a colour means changing that factor where the
// palette is used.
const Color kFachadas[] = {{0.93f, 0.91f, 0.85f}, {0.95f, 0.86f, 0.55f}, {0.55f, 0.75f, 0.85f}, {0.62f, 0.82f, 0.62f},
                           {0.92f, 0.66f, 0.62f}, {0.85f, 0.85f, 0.88f}, {0.98f, 0.78f, 0.45f}, {0.72f, 0.62f, 0.82f}};
const Color kTábuas[] = {{0.20f, 0.45f, 0.70f}, {0.25f, 0.60f, 0.40f}, {0.10f, 0.60f, 0.62f}, {0.90f, 0.78f, 0.30f},
                         {0.85f, 0.45f, 0.55f}, {0.92f, 0.92f, 0.88f}, {0.60f, 0.42f, 0.28f}};
const Color kTelhas[] = {{0.62f, 0.28f, 0.18f}, {0.55f, 0.57f, 0.60f}, {0.70f, 0.36f, 0.22f}, {0.42f, 0.44f, 0.47f}};
const Color kJanela{1.0f, 0.82f, 0.45f};

// Built on the first call and then shared by all building objects, so a change to it shows on
// every one of them. It gets no colour here, since the colours are passed along with the geometry.
engine::MaterialPtr materialPrédios() {
    static auto m = [] {
        auto p = std::make_shared<engine::Material>("Edificações");
        p->smoothness = 0.15f;
        return p;
    }();
    return m;
}

// Unlit and emissive, so the windows keep their colour whatever the scene's light. Double-sided,
// so a window quad shows whichever way its two axes wind it.
engine::MaterialPtr materialJanelas() {
    static auto m = [] {
        auto p = std::make_shared<engine::Material>("Janelas acesas", kJanela);
        p->emission = kJanela;
        p->unlit = true;
        p->doubleSided = true;
        return p;
    }();
    return m;
}

// The walls and the lit windows of one place, kept apart because they go on different layers with
// different materials. Both meshes use the same local frame.
struct Par {
    engine::MeshPtr prédios, janelas;
};

Par novoPar(const std::string& nome) {
    return {std::make_shared<engine::Mesh>(nome), std::make_shared<engine::Mesh>(nome + " janelas")};
}

// Adds the building object and its window object under the group, at `origem`.
int publicar(SceneObject& grupo, const std::string& nome, const Vec3& origem, const Par& par, const MapaRio& mapa) {
    int feitos = 0;
    engine::World& w = grupo.world();
    // An empty mesh makes no object, so a builder may leave either half of the pair unfilled.
    if (!par.prédios->vertices.empty()) {
        SceneObject* o = w.createObject(nome, &grupo);
        o->setLayer(kCamadaPrédios);
        o->setPosition(origem);
        auto* r = o->addComponent<engine::MeshRenderer>(par.prédios, std::vector<engine::MaterialPtr>{materialPrédios()});
        r->castShadows = true;
        ++feitos;
    }
    if (!par.janelas->vertices.empty()) {
        SceneObject* j = w.createObject(nome + " janelas", &grupo);
        j->setLayer(2);
        j->setPosition(origem);
        auto* r = j->addComponent<engine::MeshRenderer>(par.janelas, std::vector<engine::MaterialPtr>{materialJanelas()});
        r->castShadows = false;
        r->receiveShadows = false;
        ++feitos;
        // A child of the windows, so it shows exactly when they do.
        if (engine::MeshPtr reflexos = ReflexosDasJanelas(*par.janelas, origem, mapa)) {
            // No position is set: the reflection vertices are already relative to `origem`, which
            // is where the parent window object stands.
            SceneObject* o = w.createObject(nome + " reflexos", j);
            o->setLayer(2);
            auto* rr = o->addComponent<engine::MeshRenderer>(reflexos, std::vector<engine::MaterialPtr>{MaterialReflexos()});
            rr->castShadows = false;
            rr->receiveShadows = false;
        }
    }
    return feitos;
}

// Windows on the four faces of a w x d block of `andares` storeys, turned by `rumo`.
void janelas(MalhaColorida& m, const Vec3& base, float w, float d, int andares, float rumo, float acesas, float semente) {
    // `rumo` is in degrees. ex and ez are the block's own width and depth axes: at 0 they are +x
    // and +z, at 90 they become -z and +x.
    const float r = rumo * engine::kDeg2Rad;
    const Vec3 ex{std::cos(r), 0, -std::sin(r)}, ez{std::sin(r), 0, std::cos(r)};
    for (int f = 0; f < 4; ++f) {
        // Faces 0 and 1 look along the depth axis and are `w` wide; faces 2 and 3 look along the
        // width axis and are `d` wide. `meio` is the distance from the centre to the wall.
        const Vec3 normal = f == 0 ? ez : f == 1 ? -ez : f == 2 ? ex : -ex;
        const Vec3 lado = f < 2 ? ex : ez;
        const float meio = f < 2 ? d * 0.5f : w * 0.5f, largura = f < 2 ? w : d;
        // One column per full 3.5 units, but at least one on a narrow wall. A wall 10 wide gets 2
        // columns, centred at -2.5 and +2.5.
        const int colunas = std::max(1, static_cast<int>(largura / 3.5f));
        for (int a = 0; a < andares; ++a)
            for (int c = 0; c < colunas; ++c) {
                // Each window has its own draw and is lit when it does not exceed `acesas`, so a
                // higher value lights more of them without promising an exact share.
                if (sorteio(base.x + c * 3.1f + f, base.z + a * 2.3f, semente) > acesas) continue;
                const float off = (c + 0.5f) / colunas * largura - largura * 0.5f;
                // The 0.08 keeps the pane in front of the wall, where it would otherwise flicker
                // against it. Its centre is 1.7 above the storey's floor, so the third storey's
                // windows sit at 8.1.
                const Vec3 centro = base + normal * (meio + 0.08f) + lado * off + Vec3{0, a * kAndar + 1.7f, 0};
                m.quad(centro, lado * 0.8f, Vec3{0, 0.8f, 0}, kJanela);
            }
    }
}

// A town block: four lots of houses or buildings around the block's centre.
// `lugar` is the block's world position: it seeds the lots, so no two blocks look alike.
void quadra(Par& par, const Vec3& centro, const Vec3& lugar, float rumo, bool capital, float distânciaInterior, float semente) {
    MalhaColorida m(*par.prédios), jm(*par.janelas);
    const float r = rumo * engine::kDeg2Rad;
    const Vec3 ex{std::cos(r), 0, -std::sin(r)}, ez{std::sin(r), 0, std::cos(r)};
    for (int lote = 0; lote < 4; ++lote) {
        // A 2 x 2 grid with centres 13 apart. The widest house is 11.5, or 12.3 with its roof
        // overhang, so neighbouring lots do not touch; larger buildings need a wider spacing.
        const Vec3 c = centro + ex * ((lote % 2) ? 6.5f : -6.5f) + ez * ((lote / 2) ? 6.5f : -6.5f);
        const Vec3 w = lugar + c;
        const float s = sorteio(w.x, w.z, semente);
        // Swapping the coordinates and shifting the seed gives a second draw, so the tower choice
        // and facade colour do not simply follow the storey count.
        const float s2 = sorteio(w.z, w.x, semente + 3);
        int andares = 1 + static_cast<int>(s * 2.2f);
        bool torre = false;
        if (capital) {
            // The capital rises away from its old waterfront.
            // Towers gather in clusters away from the old waterfront, as the city grew.
            const float bairro = RelevoTerreno::ruído(w.x, w.z, 260.0f);
            // No towers within 90 units of the waterfront, then a chance rising to 0.6 from 390
            // units on. At 290 it is 0.4 inside a cluster and 0.06 outside one.
            const float chance = std::clamp((distânciaInterior - 90.0f) / 500.0f, 0.0f, 0.6f) * (bairro > 0.5f ? 1.0f : 0.15f);
            if (s2 < chance) {
                torre = true;
                // Squaring the draw makes tall towers rare: 0.5 gives 8 storeys, while 0.95 gives
                // 17 plus the extra 10, so 27.
                andares = 5 + static_cast<int>(s * s * 14.0f) + (s > 0.93f ? 10 : 0);
            } else {
                andares = 2 + static_cast<int>(s * 3.0f);
            }
        }
        const float largura = torre ? 9.0f + 2 * s2 : 10.0f + 1.5f * s2, fundo = torre ? 9.0f + 2 * s : 10.0f + 1.5f * s;
        static const Color kTorres[] = {{0.62f, 0.72f, 0.80f}, {0.90f, 0.90f, 0.88f}, {0.85f, 0.78f, 0.66f}, {0.45f, 0.55f, 0.62f}};
        // A tower's s2 is below 0.6, so scaling it by 3.999 would never reach the fourth colour.
        // Times 11 it runs from 0 to 6, and the remainder brings it back to the four entries.
        const Color fach = torre ? kTorres[static_cast<int>(s2 * 11.0f) % 4] : kFachadas[static_cast<int>(s2 * 7.999f)];
        const float altura = andares * kAndar;
        m.caixa(c, {largura, altura, fundo}, rumo, fach);
        if (!torre) m.telhado(c + Vec3{0, altura, 0}, largura + 0.8f, fundo + 0.8f, 2.2f, rumo, kTelhas[static_cast<int>(s * 3.999f)]);
        // Blocks are built around a local zero, so their lots have the same local positions in
        // every block. Mixing the world position into the seed keeps the lit windows from
        // repeating.
        janelas(jm, c, largura, fundo, andares, rumo, torre ? 0.55f : 0.5f, semente + w.x * 0.37f + w.z * 0.71f);
    }
}

// A stilt house (palafita) half over the water: floor on posts, plank walls, tin or thatch roof.
void palafita(Par& par, const Vec3& c, float rumo, float semente) {
    MalhaColorida m(*par.prédios), jm(*par.janelas);
    const float s = sorteio(c.x, c.z, semente);
    const float piso = 2.6f;
    const float r = rumo * engine::kDeg2Rad;
    const Vec3 ex{std::cos(r), 0, -std::sin(r)}, ez{std::sin(r), 0, std::cos(r)};
    const Color madeira{0.42f, 0.30f, 0.20f};
    for (int i = 0; i < 4; ++i) {
        // The posts start 4 units below the house's reference level and end at the floor's top,
        // 2.6 above it, so they still reach down where the bed drops away from the bank.
        const Vec3 p = c + ex * ((i % 2) ? 3.0f : -3.0f) + ez * ((i / 2) ? 4.0f : -4.0f) - Vec3{0, 4, 0};
        m.caixa(p, {0.45f, piso + 4.0f, 0.45f}, rumo, madeira);
    }
    m.caixa(c + Vec3{0, piso - 0.3f, 0}, {7.2f, 0.3f, 10.0f}, rumo, {0.55f, 0.42f, 0.28f});
    const Color tábua = kTábuas[static_cast<int>(s * 6.999f)];
    // The walls sit 0.8 back from the middle of the deck. Their front is at 2.7 while the deck
    // runs to 5, which leaves a veranda 2.3 deep on the water side.
    m.caixa(c + Vec3{0, piso, 0} - ez * 0.8f, {6.0f, 2.8f, 7.0f}, rumo, tábua);
    m.telhado(c + Vec3{0, piso + 2.8f, 0} - ez * 0.8f, 6.8f, 8.0f, 2.0f, rumo, s > 0.5f ? kTelhas[1] : Color{0.62f, 0.52f, 0.30f});
    // The veranda faces the water, the window beside the door.
    jm.quad(c + Vec3{0, piso + 1.5f, 0} + ez * 2.8f + ex * 1.5f, ex * 0.6f, Vec3{0, 0.55f, 0}, kJanela);
    if (s > 0.4f) jm.quad(c + Vec3{0, piso + 1.5f, 0} - ex * 3.08f - ez * 0.8f, ez * 0.6f, Vec3{0, 0.55f, 0}, kJanela);
}

// `chão` is added to the height of `c`, and the whole church stands on the sum. The tower
// straddles the nave's front wall: it runs from 5.75 to 9.25 along the facing direction, with the
// nave ending at 6.5, and its window sits just ahead at 9.3.
void igreja(Par& par, const Vec3& c, float rumo, float chão) {
    MalhaColorida m(*par.prédios), jm(*par.janelas);
    const float r = rumo * engine::kDeg2Rad;
    const Vec3 ez{std::sin(r), 0, std::cos(r)};
    const Color branco{0.95f, 0.95f, 0.92f}, azul{0.35f, 0.55f, 0.80f};
    const Vec3 b = c + Vec3{0, chão, 0};
    m.caixa(b, {8, 6, 13}, rumo, branco);
    m.telhado(b + Vec3{0, 6, 0}, 8.6f, 13.6f, 3, rumo, azul);
    m.caixa(b + ez * 7.5f, {3.5f, 12, 3.5f}, rumo, branco);
    m.telhado(b + ez * 7.5f + Vec3{0, 12, 0}, 3.8f, 3.8f, 2.5f, rumo, azul);
    jm.quad(b + ez * 9.3f + Vec3{0, 9, 0}, Vec3{std::cos(r), 0, -std::sin(r)} * 0.7f, Vec3{0, 1.0f, 0}, kJanela);
}

// The parts are stacked by height: walls to 14, drum to 17, dome of radius 9 to 26, then the
// lantern. Changing one height means moving everything above it. The theatre keeps to the scene
// axes instead of turning with the street.
void teatroAmazonas(Par& par, const Vec3& b) {
    MalhaColorida m(*par.prédios), jm(*par.janelas);
    const Color rosa{0.93f, 0.62f, 0.62f}, branco{0.96f, 0.95f, 0.92f};
    m.caixa(b, {34, 14, 50}, 0, rosa);
    m.caixa(b + Vec3{0, 0, -28}, {22, 10, 8}, 0, branco);
    m.cilindro(b + Vec3{0, 14, 6}, 9, 3, 16, branco);
    // The dome's glazed tiles in the colours of the flag.
    m.cúpula(b + Vec3{0, 17, 6}, 9, {0.95f, 0.80f, 0.20f}, {0.20f, 0.55f, 0.30f});
    m.cilindro(b + Vec3{0, 26, 6}, 1.2f, 3, 8, branco);
    // Four storeys of windows end with a row centred at 11.3, below the wall top at 14.
    janelas(jm, b, 34, 50, 4, 0, 0.8f, 5);
}

void bumbódromo(Par& par, const Vec3& b) {
    MalhaColorida m(*par.prédios);
    const Color vermelho{0.85f, 0.12f, 0.12f}, azul{0.12f, 0.25f, 0.80f}, cinza{0.75f, 0.75f, 0.72f};
    // The arena of the two bulls: Garantido red on one side, Caprichoso blue on the other.
    for (int i = 0; i < 24; ++i) {
        // One stand every 15 degrees on an ellipse of 30 by 22, each turned with its angle to
        // follow the ring. The sign of the cosine splits the colours along the x axis.
        const float a = i * 6.2831853f / 24;
        const Vec3 p = b + Vec3{std::cos(a) * 30, 0, std::sin(a) * 22};
        m.caixa(p, {9, 9, 7}, a * engine::kRad2Deg + 90, std::cos(a) > 0 ? vermelho : azul);
    }
    m.caixa(b, {40, 0.4f, 26}, 0, cinza);
}

void silos(Par& par, const Vec3& b, float rumo) {
    MalhaColorida m(*par.prédios);
    const float r = rumo * engine::kDeg2Rad;
    const Vec3 ex{std::cos(r), 0, -std::sin(r)};
    // Five silos at -18, -9, 0, 9 and 18 along the width axis; with a radius of 4 there is 1 unit
    // between neighbours. The 46-long gallery on top overhangs the outer ones by 1 at each end.
    for (int i = 0; i < 5; ++i) m.cilindro(b + ex * (i * 9.0f - 18.0f), 4, 22, 14, {0.80f, 0.80f, 0.78f});
    m.caixa(b + Vec3{0, 22, 0}, {46, 3, 4}, rumo, {0.6f, 0.6f, 0.6f});
}

}  // namespace

engine::MaterialPtr MaterialReflexos() {
    static auto m = [] {
        // Across the streak a soft profile, along it broken bands (the ripples break the
        // light up) fading out away from the bank.
        auto t = std::make_shared<engine::Texture>("Reflexo", 16, 64);
        auto& px = t->editPixels();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 16; ++x) {
                // Texel centres: u runs from -1 to 1 across the streak, v from 0 at the bank to 1
                // at the far end, matching the uvs that ReflexosDasJanelas writes.
                const float u = (x + 0.5f) / 16 * 2 - 1, v = (y + 0.5f) / 64;
                const float perfil = std::max(0.0f, 1 - u * u);
                // The bands never fall below 0.35, so the streak dims between them without
                // breaking off. The inner sine shifts their spacing so they do not look evenly
                // ruled.
                const float faixa = 0.35f + 0.65f * std::pow(std::fabs(std::sin(v * 37.0f + std::sin(v * 11.0f) * 2.0f)), 3.0f);
                const float a = perfil * faixa * (1 - v) * (1 - v);
                std::uint8_t* q = &px[(static_cast<std::size_t>(y) * 16 + x) * 4];
                q[0] = q[1] = q[2] = 255;
                q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
            }
        // With repeat, filtering at the edges would blend the bright bank end into the faded far
        // end.
        t->wrap = engine::Texture::Wrap::Clamp;
        auto p = std::make_shared<engine::Material>("Reflexos das janelas", Color{kJanela.r, kJanela.g, kJanela.b, 0.5f});
        p->mainTexture = t;
        p->blendMode = engine::BlendMode::Additive;
        p->unlit = true;
        return p;
    }();
    return m;
}

engine::MeshPtr ReflexosDasJanelas(const engine::Mesh& janelas, const Vec3& origem, const MapaRio& mapa) {
    struct Traço {
        Vec3 início, paraÁgua;
        float comprimento;
    };
    // Windows stacked on one facade column would lay their streaks on top of each other:
    // per 1.5-unit cell of the water one streak, the longest (the highest window's).
    std::map<std::pair<int, int>, Traço> traços;
    // Each lit window is two triangles of three vertices of their own (MalhaColorida::quad).
    for (std::size_t k = 0; k + 6 <= janelas.vertices.size(); k += 6) {
        // The two corners on the shared diagonal count twice in this mean, but they lie opposite
        // each other, so it is still the window's centre.
        Vec3 centro{0, 0, 0};
        for (std::size_t i = 0; i < 6; ++i) centro = centro + janelas.vertices[k + i];
        centro = centro * (1.0f / 6);
        const Vec3 p = centro + origem;
        const float F = mapa.distânciaMargem(p.x, p.z);
        // Keeps windows from the bank line to 60 units inland; a negative distance lies on the
        // water side.
        if (F > 60.0f || F < 0.0f) continue;
        const Vec3 margem = mapa.margemMaisPróxima(p);
        const Vec3 paraÁgua = -mapa.paraTerra(margem.x, margem.z);
        // A mesh without normals has every window treated as facing the river.
        const Vec3 n = janelas.normals.empty() ? paraÁgua : janelas.normals[k];
        if (n.x * paraÁgua.x + n.z * paraÁgua.z < 0.3f) continue;  // faces away from the river
        // Higher lights reflect farther out; the streak starts a little off the bank.
        const float comprimento = 8.0f + std::max(0.0f, p.y) * 1.6f + F * 0.3f;
        const Vec3 início = margem + paraÁgua * 1.5f;
        if (!mapa.éÁgua(início.x, início.z)) continue;
        // Floor and not a plain cast: a cast rounds towards zero and would merge the cells on both
        // sides of each axis into one of double width.
        const std::pair<int, int> célula{static_cast<int>(std::floor(início.x / 1.5f)), static_cast<int>(std::floor(início.z / 1.5f))};
        auto [it, novo] = traços.try_emplace(célula, Traço{início, paraÁgua, comprimento});
        // try_emplace leaves an existing streak alone, so the longer one has to replace it here.
        // On equal length the first stays.
        if (!novo && it->second.comprimento < comprimento) it->second = {início, paraÁgua, comprimento};
    }
    if (traços.empty()) return nullptr;
    auto m = std::make_shared<engine::Mesh>(janelas.name + " reflexos");
    auto& t = m->subMeshes.emplace_back();
    for (const auto& [célula, tr] : traços) {
        const Vec3 fim = tr.início + tr.paraÁgua * tr.comprimento;
        // Perpendicular to the streak on the water plane, giving a width of 1.4, a little under
        // the 1.5 cell. The small lift below keeps it from flickering against the water.
        const Vec3 lado = Vec3{tr.paraÁgua.z, 0, -tr.paraÁgua.x} * 0.7f;
        const Vec3 sobe{0, 0.06f, 0};
        // Must be read before the four corners are added, since the triangles index from it.
        const auto i = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vec3& q : {tr.início - lado, tr.início + lado, fim + lado, fim - lado}) {
            // Back from world to the window mesh's frame, undoing the `origem` added when the
            // window was located.
            m->vertices.push_back(q + sobe - origem);
            m->normals.push_back(Vec3::up());
        }
        m->uvs.insert(m->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Front face up: the winding whose cross product points up, as the water's grid.
        const Vec3 a = m->vertices[i], b = m->vertices[i + 1], c = m->vertices[i + 2];
        if (engine::cross(b - a, c - a).y > 0) t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        else t.insert(t.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
    }
    return m;
}

std::vector<PovoadoPosto> PosicionarPovoados(const MapaRio& mapa, const std::vector<DadosPovoado>& povoados) {
    std::vector<PovoadoPosto> saída;
    for (const DadosPovoado& p : povoados) {
        PovoadoPosto posto;
        // Points into the caller's list, so `povoados` must outlive the result and must not be
        // resized while it is in use.
        posto.dados = &p;
        posto.margem = resolverLugar(mapa, p.lugar);
        const float interior = p.tipo == DadosPovoado::Tipo::Comunidade ? 0.3f : 0.6f;
        // The levelled circle is pushed inland but still reaches over the bank. A community of
        // radius 60 has its centre 18 units inland, a town of radius 100 has it 60 inland.
        posto.área.centro = posto.margem.posição - posto.margem.paraÁgua * (p.raio * interior);
        posto.área.raio = p.raio;
        posto.área.nível = p.tipo == DadosPovoado::Tipo::Comunidade ? 3.5f : 5.0f;
        saída.push_back(posto);
    }
    return saída;
}

int ConstruirPovoados(SceneObject& edifícios, const MundoRio& mundo, const std::vector<PovoadoPosto>& povoados) {
    const MapaRio& mapa = mundo.mapa();
    const RelevoTerreno& relevo = mundo.relevo();
    int feitos = 0;
    float semente = 0;
    for (const PovoadoPosto& p : povoados) {
        // The seed follows the order of the list, so inserting or moving a settlement changes the
        // look of those after it.
        semente += 1;
        const DadosPovoado& d = *p.dados;
        const Vec3 água = p.margem.paraÁgua, interior = -água;
        const Vec3 longo{água.z, 0, -água.x};  // along the bank
        const float rumoRua = rumoDe(água);
        if (d.tipo == DadosPovoado::Tipo::Comunidade) {
            Par par = novoPar(d.Nome);
            const Vec3 origem = p.margem.posição;
            int casas = 0;
            for (int k = 0; casas < d.tamanho && k < d.tamanho * 3; ++k) {
                // Tries places alternately on both sides of the waterfront: 0, +13, -13, +26, -26
                // and so on. The loop allows three tries per house, so an awkward bank may end up
                // with fewer than `tamanho`.
                const float off = ((k % 2) ? 1.0f : -1.0f) * ((k + 1) / 2) * 13.0f;
                const Vec3 alvo = origem + longo * off;
                const Vec3 margem = mapa.margemMaisPróxima(alvo + interior * 4.0f);
                // Where the bank bends away, the nearest point lies far from the intended one, and
                // that place is skipped.
                if (distance(margem, alvo) > 25.0f) continue;
                const Vec3 para = -mapa.paraTerra(margem.x, margem.z);
                const Vec3 casa = margem + para * 1.5f;
                palafita(par, casa - origem, rumoDe(para), semente);
                ++casas;
            }
            const Vec3 lugarIgreja = origem + interior * 24.0f;
            igreja(par, lugarIgreja - origem, rumoRua, relevo.altura(lugarIgreja.x, lugarIgreja.z));
            feitos += publicar(edifícios, d.Nome, origem, par, mapa);
            continue;
        }
        const bool capital = d.tipo == DadosPovoado::Tipo::Capital;
        // Blocks on a grid squared to the waterfront, nearest to the water first.
        struct Lote {
            Vec3 centro;
            float distância;
        };
        // Landmarks that make each town itself, and the ground they keep free of blocks.
        Vec3 marcoLugar = p.margem.posição + interior * 60.0f;
        float marcoRaio = 0;
        // Landmarks are matched by exact name, so renaming the town in the data drops its
        // landmark. This one has a fixed scene position, while the other two move with their
        // waterfront.
        if (d.Nome == "Manaus") {
            marcoLugar = {-2990, 0, 190};
            marcoRaio = 40;
        } else if (d.Nome == "Parintins") {
            marcoLugar = p.margem.posição + interior * 110.0f + longo * 60.0f;
            marcoRaio = 50;
        } else if (d.Nome == "Itacoatiara") {
            marcoLugar = p.margem.posição + interior * 22.0f - longo * 150.0f;
            marcoRaio = 38;
        }
        const Vec3 lugarIgreja = p.margem.posição + interior * 40.0f + longo * 40.0f;
        std::vector<Lote> lotes;
        // Enough rows of 34 to cover the circle's diameter: radius 100 gives 6 rows inland and 6
        // columns to each side. The tests below discard what falls outside.
        const int alcance = static_cast<int>(d.raio * 2 / 34.0f) + 1;
        for (int k = 0; k < alcance; ++k)
            for (int j = -alcance; j <= alcance; ++j) {
                const Vec3 c = p.margem.posição + interior * (22.0f + 34.0f * k) + longo * (34.0f * j);
                if (distance(c, p.área.centro) > d.raio * 0.95f) continue;
                if (mapa.distânciaMargem(c.x, c.z) < 16.0f) continue;
                // The added 20 leaves room for the block's own half width, since the distance is
                // measured to its centre.
                if (distance(c, marcoLugar) < marcoRaio + 20.0f || distance(c, lugarIgreja) < 26.0f) continue;
                // Sideways distance counts half, so the town spreads along the water before it
                // grows inland: one block aside scores 39, one block back 56.
                lotes.push_back({c, 22.0f + 34.0f * k + std::fabs(34.0f * j) * 0.5f});
            }
        std::sort(lotes.begin(), lotes.end(), [](const Lote& a, const Lote& b) { return a.distância < b.distância; });
        // Only after sorting, so the cut removes the blocks farthest from the water. Lots that
        // score the same, such as one step left and right, have no guaranteed order.
        if (static_cast<int>(lotes.size()) > d.tamanho) lotes.resize(static_cast<std::size_t>(d.tamanho));
        int n = 0;
        for (const Lote& l : lotes) {
            const Vec3 base{l.centro.x, relevo.altura(l.centro.x, l.centro.z), l.centro.z};
            Par par = novoPar(d.Nome + " quadra " + std::to_string(n));
            // The block is built around zero because the object itself is placed at `base`; the
            // world centre is passed along only to seed the lots.
            quadra(par, Vec3{0, 0, 0}, l.centro, rumoRua, capital, distance(l.centro, p.margem.posição), semente);
            feitos += publicar(edifícios, d.Nome + " quadra " + std::to_string(n), base, par, mapa);
            ++n;
        }
        Par marco = novoPar(d.Nome + " marcos");
        Vec3 origem = p.margem.posição + interior * 60.0f;
        origem.y = relevo.altura(origem.x, origem.z);
        // The landmark's ground point in the frame of the shared origin, which has its own ground
        // height already in it.
        const Vec3 chãoMarco = marcoLugar + Vec3{0, relevo.altura(marcoLugar.x, marcoLugar.z), 0} - origem;
        if (d.Nome == "Manaus") teatroAmazonas(marco, chãoMarco);
        else if (d.Nome == "Parintins") bumbódromo(marco, chãoMarco);
        else if (d.Nome == "Itacoatiara") silos(marco, chãoMarco, rumoRua);
        igreja(marco, lugarIgreja - origem, rumoRua, relevo.altura(lugarIgreja.x, lugarIgreja.z) - origem.y);
        feitos += publicar(edifícios, d.Nome + " marcos", origem, marco, mapa);
    }
    return feitos;
}
