/*
 * Supplies the small parts a vessel is fitted with: low-polygon meshes, cargo item dimensions and
 * stack counts, and the set of materials for a class code. Each mesh function passes a key and a
 * build function to one cache helper, so geometry is made on the first request and the same
 * pointer is returned afterwards. Materials take the other path: every palette call creates new
 * ones, so two palettes can differ while drawing the same meshes. The two halves meet in the slot
 * number, the first argument of each shape call, which follows the order of the palette's material
 * lists. Changing a slot here therefore means changing the matching list in the palette.
 */
#include "content/vessels/pecas_embarcacao.h"

#include <cmath>
#include <map>

#include "content/vessels/construtor_malha.h"

using engine::Color;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vec3;

// The captain's seat has no tag of its own and leaves the switch to get "Untagged". The results
// are string literals, so callers may keep the pointer.
const char* etiquetaAssento(TipoAssento tipo) {
    switch (tipo) {
        case TipoAssento::Poltrona: return "Poltrona";
        case TipoAssento::Cadeira: return "Cadeira";
        case TipoAssento::Rede: return "Rede";
        case TipoAssento::Comandante: break;
    }
    return "Untagged";
}

namespace {

// Meshes are shared by every vessel: built once, drawn many times.
template <class F>
MeshPtr guardada(const std::string& chave, F fazer) {
    // A static inside a template exists once per instantiation, and each lambda has its own type,
    // so every mesh function below gets a separate map. The key must name everything the lambda's
    // result depends on, because a hit returns the old mesh without running it. The map has no
    // lock, so calls must not overlap between threads.
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(chave);
    if (it != cache.end()) return it->second;
    // Build before storing: if the builder throws, no empty entry is left behind to be returned as
    // a hit next time.
    MeshPtr m = fazer();
    cache[chave] = m;
    return m;
}

// Makes a new material on every call, so two calls with the same name are still independent;
// sharing happens only where a palette reuses the pointer.
MaterialPtr mat(const std::string& nome, Color c, float brilho = 0.2f) {
    auto m = std::make_shared<engine::Material>(nome, c);
    m->smoothness = brilho;
    return m;
}

// A lamp's lens: it holds a little of its colour; lit, the renderer draws its glow over it,
// so a lamp turned off (intensity 0) shows as off.
MaterialPtr luz(const std::string& nome, Color c) {
    auto m = mat(nome, c, 0.6f);
    // A fifth of the base colour: the red lamp {1.0, 0.1, 0.1} emits {0.2, 0.02, 0.02}.
    m->emission = {c.r * 0.2f, c.g * 0.2f, c.b * 0.2f, 1};
    return m;
}

}  // namespace

MeshPtr malhaAssento(TipoAssento tipo) {
    // The trailing "C" keeps the captain's key, "assentoUntaggedC", apart from any seat type added
    // later that also falls back to "Untagged".
    return guardada(std::string("assento") + etiquetaAssento(tipo) + (tipo == TipoAssento::Comandante ? "C" : ""), [tipo] {
        ConstrutorMalha c(2);
        switch (tipo) {
            case TipoAssento::Comandante:
            // Both types share this shape but are cached under different keys, so they are
            // separate meshes and can take different materials.
            case TipoAssento::Poltrona:
                c.caixa(0, {0, 0.45f, 0.02f}, {0.5f, 0.12f, 0.48f});
                c.tronco(0, {0, 0.8f, -0.21f}, {0.5f, 0.62f, 0.12f}, 0.03f, 0.0f);
                c.caixa(1, {0, 0.2f, 0}, {0.42f, 0.38f, 0.4f});
                c.caixa(1, {-0.27f, 0.55f, 0}, {0.05f, 0.08f, 0.45f});
                c.caixa(1, {0.27f, 0.55f, 0}, {0.05f, 0.08f, 0.45f});
                break;
            case TipoAssento::Cadeira:
                c.caixa(0, {0, 0.44f, 0}, {0.44f, 0.05f, 0.42f});
                c.caixa(0, {0, 0.72f, -0.2f}, {0.44f, 0.42f, 0.04f});
                // Boxes are given by centre and full size, so a leg centred at 0.21 and 0.42 tall
                // stands on y 0 and ends just inside the seat slab, whose underside is at 0.415.
                for (float x : {-0.19f, 0.19f})
                    for (float z : {-0.18f, 0.18f}) c.caixa(1, {x, 0.21f, z}, {0.04f, 0.42f, 0.04f});
                break;
            case TipoAssento::Rede: {
                // Cloth sagging in three panels between two hooks 2.4 m apart.
                const float y0 = 1.4f, y1 = 0.95f, y2 = 0.8f, meia = 0.38f;
                Vec3 pts[4] = {{0, y0, -1.2f}, {0, y1, -0.6f}, {0, y2, 0.0f}, {0, y1, 0.6f}};
                for (int i = 0; i < 3; ++i) {
                    // Half-widths: the cloth starts 0.05 either side of the hook and is at its
                    // full 0.38 from the next point on.
                    float w0 = i == 0 ? 0.05f : meia, w1 = meia;
                    Vec3 a = pts[i], b = pts[i + 1];
                    c.quadDuplo(0, a + Vec3{-w0, 0, 0}, a + Vec3{w0, 0, 0}, b + Vec3{w1, 0.05f, 0}, b + Vec3{-w1, 0.05f, 0});
                }
                Vec3 e{0, y1, 0.6f}, f{0, y0, 1.2f};
                // Closes the stretch from z 0.6 to the second hook at 1.2. The 0.05 lift on the
                // near edge puts it at y 1.0, the same as the far edge of the loop's last panel,
                // so the cloth joins there.
                c.quadDuplo(0, e + Vec3{-meia, 0.05f, 0}, e + Vec3{meia, 0.05f, 0}, f + Vec3{0.05f, 0, 0}, f + Vec3{-0.05f, 0, 0});
                // Ropes up to hooks under a deck head of 1.8 m or more.
                c.caixa(1, {0, y0 + 0.2f, -1.2f}, {0.03f, 0.4f, 0.03f});
                c.caixa(1, {0, y0 + 0.2f, 1.2f}, {0.03f, 0.4f, 0.03f});
                break;
            }
        }
        return c.malha(std::string("Assento ") + etiquetaAssento(tipo));
    });
}

MeshPtr malhaCordaDefensa() {
    return guardada("corda", [] {
        ConstrutorMalha c(1);
        // Spans y 0 to 0.5, so the origin is the rope's lower end.
        c.caixa(0, {0, 0.25f, 0}, {0.03f, 0.5f, 0.03f});
        return c.malha("Corda da defensa");
    });
}

MeshPtr malhaPneu() {
    return guardada("pneu", [] {
        ConstrutorMalha c(2);
        c.anel(0, {0, 0, 0}, 0.26f, 0.1f, 12, true);
        c.cilindroX(1, {0, 0, 0}, 0.17f, 0.1f, 10);
        return c.malha("Pneu");
    });
}

// Modelled lying flat, with its spokes in the XZ plane and Y as the turning axis; any tilt has to
// come from where it is placed.
MeshPtr malhaVolante() {
    return guardada("volante", [] {
        ConstrutorMalha c(1);
        c.anel(0, {0, 0.06f, 0}, 0.24f, 0.025f, 14, false);
        c.cilindro(0, {0, 0, 0}, 0.05f, 0.1f, 8);
        for (int i = 0; i < 3; ++i) {
            // Radians, about a third of a turn: 0, 120 and 240 degrees. Each spoke runs from 0.04,
            // inside the 0.05 hub, to 0.23, just short of the 0.24 rim radius, so both ends are
            // buried.
            float a = static_cast<float>(i) * 2.094f;
            Vec3 d{std::cos(a), 0, std::sin(a)};
            c.viga(0, Vec3{0, 0.06f, 0} + d * 0.04f, Vec3{0, 0.06f, 0} + d * 0.23f, 0.022f);
        }
        // Spokes sticking out past the rim: the riverboat helm's handles.
        for (int i = 0; i < 8; ++i) {
            // About an eighth of a turn, 45 degrees. Only the position goes round; the little
            // boxes stay aligned with the axes.
            float a = static_cast<float>(i) * 0.785f;
            c.caixa(0, Vec3{std::cos(a) * 0.3f, 0.06f, std::sin(a) * 0.3f}, {0.03f, 0.03f, 0.03f});
        }
        return c.malha("Volante");
    });
}

MeshPtr malhaMostrador() {
    return guardada("mostrador", [] {
        ConstrutorMalha c(1);
        c.cilindro(0, {0, 0, 0}, 0.09f, 0.02f, 12);
        return c.malha("Mostrador");
    });
}

MeshPtr malhaPonteiro() {
    return guardada("ponteiro", [] {
        ConstrutorMalha c(1);
        // Runs from z -0.005 to 0.075, so it pivots near its tail at the origin and stays within
        // the dial's 0.09 radius when turned about Y. Its underside at y 0.025 clears the 0.02
        // thick dial.
        c.caixa(0, {0, 0.03f, 0.035f}, {0.012f, 0.01f, 0.08f});
        return c.malha("Ponteiro");
    });
}

MeshPtr malhaConsole() {
    return guardada("console", [] {
        ConstrutorMalha c(1);
        // The top face lies at y -0.01, so instruments placed at y 0 sit just above the panel.
        c.caixa(0, {0, -0.05f, 0.02f}, {0.95f, 0.08f, 0.32f});
        return c.malha("Console");
    });
}

MeshPtr malhaQuadrante() {
    return guardada("quadrante", [] {
        ConstrutorMalha c(1);
        c.caixa(0, {0, 0.03f, 0}, {0.1f, 0.06f, 0.18f});
        return c.malha("Quadrante");
    });
}

MeshPtr malhaAlavanca() {
    return guardada("alavanca", [] {
        ConstrutorMalha c(1);
        c.caixa(0, {0, 0.09f, 0}, {0.025f, 0.18f, 0.025f});
        // The grip spans y 0.17 to 0.21 and overlaps the 0.18 stem. The stem's foot is at the
        // origin, so rotating the object swings the lever from its base.
        c.caixa(0, {0, 0.19f, 0}, {0.06f, 0.04f, 0.04f});
        return c.malha("Alavanca");
    });
}

MeshPtr malhaLâmpada() {
    return guardada("lampada", [] {
        ConstrutorMalha c(1);
        c.caixa(0, {0, 0, 0}, {0.14f, 0.1f, 0.14f});
        return c.malha("Lâmpada");
    });
}

MeshPtr malhaHolofote() {
    return guardada("holofote", [] {
        ConstrutorMalha c(2);
        c.cilindroZ(0, {0, 0, 0}, 0.14f, 0.3f, 10);
        // The lens sits on the +Z end of the barrel, which makes +Z the direction the searchlight
        // faces.
        c.cilindroZ(1, {0, 0, 0.16f}, 0.12f, 0.02f, 10);
        c.caixa(0, {0, -0.17f, 0}, {0.06f, 0.18f, 0.06f});
        return c.malha("Holofote");
    });
}

// Width, height and length by layer number. The meshes for layers 14, 15 and 17 use their own
// fixed numbers, so a new size here must be matched there by hand; the others scale with it.
engine::Vec3 tamanhoItem(int layer) {
    switch (layer) {
        case 12: return {0.55f, 0.45f, 0.55f};  // crate or sack
        case 13: return {0.7f, 0.42f, 0.45f};   // fish box on ice
        case 14: return {2.5f, 3.4f, 9.5f};     // truck with container
        case 15: return {0.75f, 1.45f, 2.1f};   // head of cattle
        case 16: return {0.62f, 0.92f, 0.62f};  // fuel drum
        case 17: return {1.8f, 1.5f, 4.3f};     // car or pick-up
    }
    return {0.5f, 0.5f, 0.5f};
}

// Items per stack; three crates of 0.45 make a pile 1.35 high. Layers not listed are not stacked.
int pilhaItem(int layer) {
    switch (layer) {
        case 12: return 3;
        case 13: return 3;
        case 16: return 2;
    }
    return 1;
}

MeshPtr malhaItem(int layer) {
    return guardada("item" + std::to_string(layer), [layer] {
        // Three slots for every layer, even where only one or two are drawn, to agree with the
        // three materials each cargo entry has in the palette.
        ConstrutorMalha c(3);
        Vec3 t = tamanhoItem(layer);
        switch (layer) {
            case 12:
                c.caixa(0, {0, t.y / 2, 0}, t);
                // The strap is 0.02 larger than the crate in width and length, so it stands out
                // 0.01 on each side instead of sharing the crate's faces.
                c.caixa(1, {0, t.y / 2, 0}, {t.x + 0.02f, 0.06f, t.z + 0.02f});
                break;
            case 13:
                c.caixa(0, {0, t.y / 2, 0}, t);
                // The ice starts exactly at the box's top, y 0.42, and rises to 0.44, inset 0.03
                // from each edge so a rim stays visible.
                c.caixa(1, {0, t.y + 0.01f, 0}, {t.x - 0.06f, 0.02f, t.z - 0.06f});
                break;
            case 14: {
                // Slot 0 is the container: the game paints it at random per truck.
                c.caixa(0, {0, 2.0f, -0.9f}, {2.4f, 2.5f, 7.0f});
                c.tronco(1, {0, 1.6f, 3.5f}, {2.3f, 2.1f, 1.9f}, 0.05f, 0.2f);
                c.caixa(2, {0, 0.55f, 0.2f}, {2.0f, 0.35f, 9.2f});
                for (float z : {-3.5f, -2.4f, 0.8f, 3.6f})
                    for (float x : {-1.05f, 1.05f}) c.cilindroX(2, {x, 0.5f, z}, 0.5f, 0.35f, 10);
                break;
            }
            case 15: {
                c.caixa(0, {0, 0.95f, 0}, {0.7f, 0.7f, 1.5f});
                c.caixa(0, {0, 1.15f, 0.95f}, {0.36f, 0.4f, 0.5f});
                c.caixa(1, {0, 1.38f, 0.85f}, {0.6f, 0.06f, 0.06f});
                for (float x : {-0.25f, 0.25f})
                    for (float z : {-0.55f, 0.55f}) c.caixa(1, {x, 0.3f, z}, {0.12f, 0.6f, 0.12f});
                c.caixa(1, {0, 0.95f, -0.8f}, {0.05f, 0.5f, 0.05f});
                break;
            }
            case 16:
                c.cilindro(0, {0, 0, 0}, t.x / 2, t.y, 12);
                // Bands at a third and two thirds of the height, about 0.30 and 0.61, slightly
                // wider than the drum so they show.
                c.cilindro(1, {0, t.y * 0.33f, 0}, t.x / 2 + 0.015f, 0.04f, 12);
                c.cilindro(1, {0, t.y * 0.66f, 0}, t.x / 2 + 0.015f, 0.04f, 12);
                break;
            case 17: {
                c.caixa(0, {0, 0.6f, 0}, {1.75f, 0.6f, 4.2f});
                c.tronco(0, {0, 1.15f, -0.2f}, {1.6f, 0.5f, 2.2f}, 0.12f, 0.35f);
                c.tronco(1, {0, 1.16f, -0.2f}, {1.62f, 0.4f, 2.0f}, 0.14f, 0.4f);
                for (float z : {-1.35f, 1.35f})
                    for (float x : {-0.8f, 0.8f}) c.cilindroX(2, {x, 0.33f, z}, 0.33f, 0.22f, 10);
                break;
            }
            default:
                c.caixa(0, {0, t.y / 2, 0}, t);
        }
        return c.malha("Carga " + std::to_string(layer));
    });
}

// An unlisted class code is not an error: it keeps the default colours set in the initialiser.
PaletaModelo paletaDe(const std::string& classe) {
    struct Cores {
        // Filled by position in the lists below, so reordering these members would silently swap
        // colours in every class.
        Color fundo, costado, faixa, convés, cabine, teto, detalhe;
    };
    Cores k{{0.62f, 0.12f, 0.1f}, {0.95f, 0.95f, 0.93f}, {0.1f, 0.33f, 0.72f}, {0.58f, 0.44f, 0.3f},
            {0.96f, 0.96f, 0.94f}, {0.16f, 0.42f, 0.72f}, {0.2f, 0.35f, 0.7f}};
    if (classe == "LAN") k = {{0.75f, 0.12f, 0.12f}, {0.97f, 0.97f, 0.97f}, {0.05f, 0.3f, 0.65f}, {0.78f, 0.66f, 0.48f}, {0.95f, 0.95f, 0.95f}, {0.95f, 0.95f, 0.95f}, {0.75f, 0.77f, 0.8f}};
    else if (classe == "AJT") k = {{0.55f, 0.08f, 0.08f}, {0.97f, 0.97f, 0.97f}, {0.85f, 0.15f, 0.12f}, {0.5f, 0.5f, 0.52f}, {0.96f, 0.96f, 0.96f}, {0.1f, 0.25f, 0.55f}, {0.7f, 0.72f, 0.75f}};
    else if (classe == "NAV") k = {{0.6f, 0.1f, 0.1f}, {0.96f, 0.96f, 0.94f}, {0.1f, 0.52f, 0.3f}, {0.55f, 0.42f, 0.28f}, {0.97f, 0.97f, 0.95f}, {0.95f, 0.95f, 0.93f}, {0.1f, 0.5f, 0.3f}};
    else if (classe == "FRY") k = {{0.15f, 0.15f, 0.17f}, {0.18f, 0.33f, 0.6f}, {0.95f, 0.78f, 0.1f}, {0.42f, 0.43f, 0.45f}, {0.96f, 0.96f, 0.96f}, {0.75f, 0.15f, 0.12f}, {0.95f, 0.78f, 0.1f}};
    else if (classe == "PSC") k = {{0.65f, 0.14f, 0.1f}, {0.3f, 0.62f, 0.85f}, {0.98f, 0.8f, 0.15f}, {0.6f, 0.46f, 0.3f}, {0.97f, 0.97f, 0.95f}, {0.78f, 0.18f, 0.14f}, {0.97f, 0.97f, 0.95f}};
    else if (classe == "EXP") k = {{0.5f, 0.1f, 0.1f}, {0.97f, 0.97f, 0.97f}, {0.95f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.5f}, {0.96f, 0.96f, 0.96f}, {0.2f, 0.55f, 0.35f}, {0.95f, 0.5f, 0.1f}};
    else if (classe == "BOI") k = {{0.55f, 0.12f, 0.1f}, {0.8f, 0.76f, 0.62f}, {0.7f, 0.15f, 0.12f}, {0.5f, 0.38f, 0.25f}, {0.95f, 0.95f, 0.92f}, {0.2f, 0.45f, 0.25f}, {0.45f, 0.32f, 0.2f}};
    else if (classe == "RBC") k = {{0.1f, 0.1f, 0.12f}, {0.6f, 0.1f, 0.08f}, {0.97f, 0.97f, 0.97f}, {0.4f, 0.4f, 0.42f}, {0.96f, 0.96f, 0.96f}, {0.2f, 0.2f, 0.22f}, {0.98f, 0.75f, 0.1f}};
    else if (classe == "CLS") k = {{0.5f, 0.08f, 0.1f}, {0.08f, 0.14f, 0.32f}, {0.85f, 0.68f, 0.25f}, {0.7f, 0.52f, 0.32f}, {0.98f, 0.98f, 0.98f}, {0.98f, 0.98f, 0.98f}, {0.8f, 0.8f, 0.83f}};
    else if (classe == "TNQ") k = {{0.55f, 0.1f, 0.1f}, {0.22f, 0.27f, 0.33f}, {0.92f, 0.45f, 0.1f}, {0.5f, 0.22f, 0.16f}, {0.96f, 0.96f, 0.96f}, {0.96f, 0.96f, 0.96f}, {0.92f, 0.45f, 0.1f}};

    PaletaModelo p;
    p.casco = {mat("Fundo", k.fundo), mat("Costado", k.costado, 0.4f), mat("Faixa", k.faixa, 0.4f),
               mat("Convés", k.convés, 0.1f), mat("Cabine", k.cabine, 0.3f), mat("Teto", k.teto, 0.3f),
               mat("Detalhes", k.detalhe, 0.5f)};
    // One glass material is shared by the windows and, for two classes, the doors; altering it
    // changes both.
    auto vidro = mat("Vidro", Color{0.35f, 0.55f, 0.65f, 0.45f}, 0.9f);
    vidro->blendMode = engine::BlendMode::Transparent;
    vidro->doubleSided = true;
    p.vidro = {vidro, mat("Caixilho", {0.25f, 0.25f, 0.27f}, 0.5f)};
    bool vidroNaPorta = classe == "LAN" || classe == "AJT";
    p.porta = {vidroNaPorta ? vidro : mat("Porta", {0.55f, 0.35f, 0.2f}), mat("Batente", k.detalhe, 0.4f),
               mat("Prancha", {0.5f, 0.38f, 0.25f})};
    p.forro = mat("Forro", {0.86f, 0.78f, 0.64f}, 0.15f);
    p.forro->doubleSided = true;
    p.poltrona = {mat("Estofado", {0.12f, 0.28f, 0.6f}, 0.3f), mat("Estrutura", {0.35f, 0.35f, 0.38f}, 0.5f)};
    p.cadeira = {mat("Plástico", {0.95f, 0.95f, 0.92f}, 0.3f), mat("Pés", {0.9f, 0.9f, 0.88f})};
    p.comandante = {mat("Couro", {0.25f, 0.15f, 0.1f}, 0.4f), mat("Estrutura", {0.3f, 0.3f, 0.32f}, 0.5f)};
    const Color redes[] = {{0.9f, 0.2f, 0.2f}, {0.15f, 0.6f, 0.3f}, {0.95f, 0.75f, 0.1f},
                           {0.2f, 0.4f, 0.85f}, {0.85f, 0.35f, 0.7f}, {0.95f, 0.5f, 0.1f}};
    // One entry per cloth colour, each a complete pair of cloth and cord materials in the hammock
    // mesh's slot order.
    for (const Color& c : redes) {
        auto pano = mat("Rede", c, 0.05f);
        pano->doubleSided = true;
        p.redes.push_back({pano, mat("Punho", {0.9f, 0.88f, 0.8f})});
    }
    p.pneu = {mat("Borracha", {0.08f, 0.08f, 0.09f}, 0.2f), mat("Aro", {0.3f, 0.3f, 0.32f})};
    p.corda = mat("Corda", {0.78f, 0.7f, 0.5f});
    p.metal = mat("Metal", {0.7f, 0.72f, 0.75f}, 0.7f);
    // Must be set before the cargo list below, which copies this pointer into the third slot of
    // each entry.
    p.preto = mat("Preto", {0.08f, 0.08f, 0.09f}, 0.3f);
    p.branco = mat("Branco", {0.96f, 0.96f, 0.96f}, 0.3f);
    p.madeira = mat("Madeira", {0.55f, 0.38f, 0.22f});
    p.ponteiro = mat("Ponteiro", {1.0f, 0.1f, 0.1f}, 0.6f);
    // The full colour, unlike the lamps' fifth.
    p.ponteiro->emission = p.ponteiro->color;  // read at night in a dark wheelhouse
    p.luzVermelha = luz("Luz vermelha", {1.0f, 0.1f, 0.1f});
    p.luzVerde = luz("Luz verde", {0.1f, 1.0f, 0.2f});
    p.luzBranca = luz("Luz branca", {1.0f, 1.0f, 0.95f});
    p.luzQuente = luz("Lâmpada", {1.0f, 0.85f, 0.55f});
    // Ordered by layer starting at 12, so the index is the layer minus 12: layer 14, the truck, is
    // entry 2.
    p.itens = {
        {mat("Caixa", {0.7f, 0.52f, 0.3f}), mat("Cinta", {0.3f, 0.25f, 0.2f}), p.preto},
        {mat("Caixa térmica", {0.2f, 0.5f, 0.8f}, 0.4f), mat("Gelo", {0.9f, 0.95f, 1.0f}, 0.8f), p.preto},
        {mat("Contêiner", {0.75f, 0.2f, 0.15f}), mat("Cabine do caminhão", {0.95f, 0.95f, 0.95f}, 0.5f), p.preto},
        {mat("Couro do boi", {0.92f, 0.9f, 0.85f}), mat("Chifres e patas", {0.25f, 0.2f, 0.18f}), p.preto},
        {mat("Tambor", {0.1f, 0.35f, 0.7f}, 0.5f), mat("Aro do tambor", {0.6f, 0.6f, 0.62f}, 0.6f), p.preto},
        {mat("Carroceria", {0.8f, 0.8f, 0.82f}, 0.6f), mat("Vidro do carro", {0.15f, 0.2f, 0.25f}, 0.8f), p.preto},
    };
    return p;
}
