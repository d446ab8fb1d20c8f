#include "content/voyage/embarcaveis_viagem.h"

#include <string>

#include "content/vessels/construtor_malha.h"
#include "content/vessels/pecas_embarcacao.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/mesh_renderer.h"

using engine::Color;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vec3;

namespace {

MaterialPtr mat(const std::string& nome, Color cor, float brilho = 0.2f) {
    auto m = std::make_shared<engine::Material>(nome, cor);
    m->smoothness = brilho;
    return m;
}

// One body part: a box turned about x (pitch, degrees) around its own centre.
void parte(ConstrutorMalha& c, int slot, Vec3 centro, Vec3 tamanho, float inclinação = 0) {
    c.definirTransformação(engine::Mat4::trs(centro, engine::Quat::euler(inclinação, 0, 0), Vec3::one()));
    c.caixa(slot, {0, 0, 0}, tamanho);
    c.limparTransformação();
}

// Head, hair and neck with the head's centre at `cabeça`, tilted back by `inclinação`.
void cabeça(ConstrutorMalha& c, Vec3 cabeça, float inclinação) {
    c.definirTransformação(engine::Mat4::trs(cabeça, engine::Quat::euler(inclinação, 0, 0), Vec3::one()));
    c.caixa(2, {0, 0, 0}, {0.19f, 0.23f, 0.21f});
    c.caixa(2, {0, -0.02f, 0.115f}, {0.04f, 0.05f, 0.03f});  // nose
    c.caixa(0, {0, 0.13f, -0.01f}, {0.205f, 0.05f, 0.23f});   // hair on top
    c.caixa(0, {0, 0.04f, -0.11f}, {0.205f, 0.16f, 0.03f});   // and at the back
    c.caixa(2, {0, -0.15f, -0.01f}, {0.09f, 0.08f, 0.09f});   // neck
    c.limparTransformação();
}

}  // namespace

MeshPtr malhaFiguraEmPé() {
    ConstrutorMalha c(kSlotsFigura);
    for (float x : {-0.1f, 0.1f}) {
        parte(c, 0, {x, 0.035f, 0.03f}, {0.11f, 0.07f, 0.25f});   // shoes
        parte(c, 0, {x, 0.47f, 0}, {0.14f, 0.8f, 0.16f});         // legs
    }
    parte(c, 0, {0, 0.9f, 0}, {0.36f, 0.12f, 0.2f});              // belt and hips
    parte(c, 1, {0, 1.2f, 0}, {0.4f, 0.56f, 0.22f});              // shirt
    for (float s : {-1.0f, 1.0f}) {
        parte(c, 1, {s * 0.25f, 1.36f, 0}, {0.11f, 0.24f, 0.12f});         // sleeve
        parte(c, 2, {s * 0.26f, 1.09f, 0.03f}, {0.09f, 0.3f, 0.09f}, -8);  // forearm
        parte(c, 2, {s * 0.265f, 0.91f, 0.05f}, {0.07f, 0.1f, 0.09f});     // hand
    }
    cabeça(c, {0, 1.66f, 0}, 0);
    return c.malha("Passageiro em pé");
}

MeshPtr malhaFiguraSentada() {
    ConstrutorMalha c(kSlotsFigura);
    // Sits on a seat 0.45-0.5 m high, feet on the floor at the origin.
    for (float x : {-0.1f, 0.1f}) {
        parte(c, 0, {x, 0.035f, 0.26f}, {0.11f, 0.07f, 0.25f});          // shoes
        parte(c, 0, {x, 0.29f, 0.2f}, {0.13f, 0.46f, 0.14f}, -6);        // shins
        parte(c, 0, {x, 0.54f, 0.0f}, {0.15f, 0.15f, 0.44f});            // thighs
    }
    parte(c, 0, {0, 0.56f, -0.2f}, {0.36f, 0.16f, 0.2f});                // hips
    parte(c, 1, {0, 0.92f, -0.22f}, {0.4f, 0.56f, 0.22f}, -5);           // shirt
    for (float s : {-1.0f, 1.0f}) {
        parte(c, 1, {s * 0.25f, 1.07f, -0.2f}, {0.11f, 0.24f, 0.12f});   // sleeve
        parte(c, 2, {s * 0.24f, 0.82f, -0.06f}, {0.09f, 0.3f, 0.09f}, 55);  // forearm toward the knees
        parte(c, 2, {s * 0.22f, 0.68f, 0.08f}, {0.08f, 0.08f, 0.1f});    // hand on the thigh
    }
    cabeça(c, {0, 1.37f, -0.2f}, -4);
    return c.malha("Passageiro sentado");
}

MeshPtr malhaFiguraNaRede() {
    ConstrutorMalha c(kSlotsFigura);
    // Lies on the cloth that sags to 0.8 m under the middle: head toward -z, feet toward +z.
    parte(c, 0, {0, 0.9f, 0.05f}, {0.36f, 0.16f, 0.22f}, 90);            // hips
    parte(c, 1, {0, 0.97f, -0.32f}, {0.4f, 0.52f, 0.22f}, 78);            // shirt, chest up
    for (float x : {-0.09f, 0.09f}) {
        parte(c, 0, {x, 0.93f, 0.4f}, {0.14f, 0.15f, 0.5f}, -8);          // thighs
        parte(c, 0, {x, 1.0f, 0.82f}, {0.12f, 0.13f, 0.4f}, -10);         // shins
        parte(c, 0, {x, 1.1f, 1.04f}, {0.1f, 0.22f, 0.08f});              // feet up
    }
    for (float s : {-1.0f, 1.0f}) {
        parte(c, 1, {s * 0.24f, 1.0f, -0.43f}, {0.11f, 0.12f, 0.24f}, -10);  // sleeve
        parte(c, 2, {s * 0.2f, 1.06f, -0.18f}, {0.09f, 0.09f, 0.3f}, 15);    // forearm over the belly
    }
    cabeça(c, {0, 1.14f, -0.72f}, -62);
    return c.malha("Passageiro na rede");
}

namespace {

// A sack of flour, flat enough that a second one lies on it 0.157 m higher. One material
// slot: a stacked item takes the drop-off mark on its single material.
MeshPtr malhaMercadoria() {
    ConstrutorMalha c(1);
    c.tronco(0, {0, 0.075f, 0}, {0.58f, 0.15f, 0.42f}, 0.05f, 0.05f);
    c.caixa(0, {0, 0.078f, 0}, {0.6f, 0.03f, 0.06f});        // twine
    c.caixa(0, {0, 0.12f, 0.16f}, {0.2f, 0.04f, 0.06f});      // tied mouth
    return c.malha("Saca de mercadoria");
}

// A flat styrofoam fish crate with the catch on top, stackable like the sacks (one slot too).
MeshPtr malhaPeixe() {
    ConstrutorMalha c(1);
    c.caixa(0, {0, 0.06f, 0}, {0.62f, 0.12f, 0.42f});
    for (float z : {-0.1f, 0.1f}) {
        c.caixa(0, {-0.03f, 0.14f, z}, {0.4f, 0.04f, 0.11f});                                  // tambaqui
        c.triângulo(0, {0.17f, 0.14f, z}, {0.27f, 0.14f, z + 0.07f}, {0.27f, 0.14f, z - 0.07f}, {0, 1, 0});  // tail
    }
    return c.malha("Caixa de peixe");
}

engine::SceneObject* modelo(engine::World& w, const std::string& nome, int layer, MeshPtr malha,
                            std::vector<MaterialPtr> mats, Vec3 gatilho, float altura) {
    engine::SceneObject* t = w.createTemplate(nome);
    t->setLayer(layer);
    // Dozens wait at a quay: a shadow volume each (rebuilt on the CPU every frame, drawn in
    // the stencil pass) would cost more than the items, for a shadow a hand's width across.
    t->addComponent<engine::MeshRenderer>(std::move(malha), std::move(mats))->castShadows = false;
    if (gatilho.x > 0) {
        // What a vessel alongside touches to take the item on board or set it down. It hangs
        // down over the quay's edge to below the waterline, so a low speedboat reaches an item
        // on a high quay as well as a riverboat does, and reaches a little past the item's own
        // footprint, over the water, so a hull laid against the edge touches it.
        constexpr float kAbaixo = 3;
        const float topo = altura + gatilho.y / 2;
        auto* v = t->addComponent<engine::BoxVolume>();
        v->setTrigger(true);
        v->setSize({gatilho.x, topo + kAbaixo, gatilho.z});
        v->setCenter({0, (topo - kAbaixo) / 2, 0});
    }
    return t;
}

}  // namespace

EmbarcaveisViagem ConstruirEmbarcaveis(engine::World& w) {
    EmbarcaveisViagem e;
    const PaletaModelo p = paletaDe("BAR");

    const Color peles[] = {{0.93f, 0.78f, 0.65f}, {0.82f, 0.62f, 0.46f}, {0.68f, 0.48f, 0.33f},
                           {0.55f, 0.37f, 0.25f}, {0.42f, 0.28f, 0.19f}, {0.3f, 0.2f, 0.14f}};
    for (int i = 0; i < 6; ++i) e.PelesMaterials.push_back(mat("Pele " + std::to_string(i + 1), peles[i], 0.25f));
    const std::pair<const char*, Color> blusas[] = {
        {"Camisa vermelha", {0.82f, 0.1f, 0.12f}}, {"Camisa azul", {0.1f, 0.32f, 0.75f}},
        {"Camisa amarela", {0.98f, 0.82f, 0.12f}}, {"Camisa branca", {0.95f, 0.95f, 0.93f}},
        {"Camisa verde", {0.1f, 0.55f, 0.28f}},    {"Camisa rosa", {0.95f, 0.45f, 0.65f}},
        {"Camisa laranja", {0.98f, 0.5f, 0.1f}},   {"Camisa listrada", {0.15f, 0.15f, 0.18f}},
        {"Camisa lilás", {0.6f, 0.4f, 0.8f}},      {"Camisa celeste", {0.45f, 0.75f, 0.95f}}};
    for (const auto& [nome, cor] : blusas) e.BlusaMaterials.push_back(mat(nome, cor));
    const std::pair<const char*, Color> couros[] = {
        {"Nelore", {0.93f, 0.91f, 0.86f}}, {"Gir malhado", {0.62f, 0.36f, 0.2f}},
        {"Búfalo", {0.2f, 0.19f, 0.2f}},   {"Mestiço", {0.45f, 0.3f, 0.2f}}, {"Caracu", {0.78f, 0.55f, 0.3f}}};
    for (const auto& [nome, cor] : couros) e.PelesAnimais.push_back(mat(std::string("Couro ") + nome, cor, 0.15f));
    const Color contêineres[] = {{0.75f, 0.2f, 0.15f}, {0.15f, 0.35f, 0.7f}, {0.2f, 0.55f, 0.3f},
                                 {0.9f, 0.6f, 0.12f}, {0.85f, 0.85f, 0.85f}, {0.45f, 0.2f, 0.45f},
                                 {0.2f, 0.6f, 0.65f}, {0.55f, 0.3f, 0.15f}};
    for (int i = 0; i < 8; ++i) e.ConteinerMats.push_back(mat("Contêiner " + std::to_string(i + 1), contêineres[i], 0.35f));
    auto calça = mat("Calça", {0.14f, 0.15f, 0.2f});
    e.PassageirosBase = {mat("Calça do comandante", {0.1f, 0.12f, 0.2f}), mat("Farda branca", {0.97f, 0.97f, 0.95f}, 0.3f),
                         e.PelesMaterials[2]};

    // The drop-off mark: one fluorescent signal colour a player learns at once, glowing enough
    // to be read at dusk, a little different per kind so the kinds stay apart.
    const std::pair<const char*, Color> marcas[] = {
        {"Passageiros", {1.0f, 0.42f, 0.0f}}, {"Mercadorias", {1.0f, 0.55f, 0.0f}}, {"Pescados", {1.0f, 0.35f, 0.05f}},
        {"Carretas", {1.0f, 0.48f, 0.0f}},    {"Animais", {1.0f, 0.38f, 0.0f}},     {"Galões", {1.0f, 0.5f, 0.05f}},
        {"Veículos", {1.0f, 0.45f, 0.0f}}};
    for (const auto& [nome, cor] : marcas) {
        auto m = mat(std::string("Desembarque ") + nome, cor, 0.5f);
        m->emission = Color{cor.r * 0.55f, cor.g * 0.55f, cor.b * 0.55f};
        e.Desembarque.push_back(m);
    }

    const std::vector<MaterialPtr> figura = {calça, e.BlusaMaterials[0], e.PelesMaterials[1]};
    const auto& it = p.itens;  // per layer 12..17
    e.Embarcavel = {
        modelo(w, "Embarcavel 0 Mercadoria", 12, malhaMercadoria(), {mat("Saca", {0.86f, 0.8f, 0.66f})},
               {1.4f, 0.6f, 1.4f}, 0.1f),
        modelo(w, "Embarcavel 1 Passageiro", 11, malhaFiguraEmPé(), figura, {1.6f, 1.9f, 1.6f}, 0.9f),
        modelo(w, "Embarcavel 2 Sentado", 11, malhaFiguraSentada(), figura, {}, 0),
        modelo(w, "Embarcavel 3 Na rede", 11, malhaFiguraNaRede(), figura, {}, 0),
        modelo(w, "Embarcavel 4 Peixe", 13, malhaPeixe(), {mat("Isopor", {0.95f, 0.96f, 0.97f}, 0.3f)}, {1.4f, 0.6f, 1.4f}, 0.1f),
        // Hides come from the pool; the spawner gives each head its own sphere to be touched.
        modelo(w, "Embarcavel 5 Animal", 15, malhaItem(15), it[3], {}, 0),
        modelo(w, "Embarcavel 6 Carreta", 14, malhaItem(14), it[2], {3.0f, 4.0f, 10.0f}, 2.0f),
        modelo(w, "Embarcavel 7 Galão", 16, malhaItem(16), it[4], {1.4f, 1.2f, 1.4f}, 0.45f),
    };
    return e;
}
