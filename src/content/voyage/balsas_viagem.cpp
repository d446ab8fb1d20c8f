#include "content/voyage/balsas_viagem.h"

#include <algorithm>
#include <cmath>

#include "catalog/embarcaveis.h"
#include "content/vessels/construtor_malha.h"
#include "content/vessels/efeitos_agua.h"
#include "content/vessels/pecas_embarcacao.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text3d.h"
#include "voyage/reboque.h"
#include "world/geo/lugar_margem.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kConvés = 2.2f;     ///< deck height above the empty waterline, metres
constexpr float kFundo = -0.8f;     ///< bottom below the empty waterline
constexpr float kRampaProa = 3.5f;  ///< length of the raked bow

engine::MaterialPtr mat(const std::string& nome, Color cor, float brilho = 0.25f) {
    auto m = std::make_shared<engine::Material>(nome, cor);
    m->smoothness = brilho;
    return m;
}

// Flat-decked steel barge: antifouling red below, black topsides with a yellow stripe,
// a raked bow, low coamings along the sides, bollards at the corners and a push plate
// at the stern where the tug's knees bear.
engine::MeshPtr malhaCasco(float L, float W) {
    ConstrutorMalha c(4);
    const float h = W / 2, zr = L - kRampaProa;
    c.caixa(0, {0, (kFundo - 0.2f) / 2 + 0.0f, zr / 2}, {W, -kFundo + 0.2f, zr});
    c.caixa(1, {0, (kConvés - 0.2f) / 2, zr / 2}, {W, kConvés + 0.2f, zr});
    // The rake: bottom rising to the bow's deck edge.
    const Vec3 a{-h, kFundo, zr}, b{h, kFundo, zr}, cc{h, kConvés, L}, d{-h, kConvés, L};
    c.quad(0, a, b, cc, d, {0, -1, 1});
    c.quad(2, {-h, kConvés, zr}, {h, kConvés, zr}, cc, d, {0, 1, 0});
    c.triângulo(1, {h, kFundo, zr}, {h, kConvés, zr}, cc, {1, 0, 0});
    c.triângulo(1, {-h, kFundo, zr}, {-h, kConvés, zr}, d, {-1, 0, 0});
    c.caixa(2, {0, kConvés - 0.02f, zr / 2}, {W - 0.2f, 0.04f, zr - 0.2f});
    // Yellow sheer stripe and coamings.
    for (float s : {-1.0f, 1.0f}) {
        c.caixa(3, {s * (h + 0.01f), kConvés - 0.15f, zr / 2}, {0.04f, 0.25f, zr});
        c.caixa(1, {s * (h - 0.15f), kConvés + 0.2f, L / 2 - 0.5f}, {0.3f, 0.4f, L - 2});
        for (float z : {1.0f, L * 0.5f, L - kRampaProa - 0.5f})
            c.cilindro(3, {s * (h - 0.6f), kConvés, z}, 0.22f, 0.55f, 8);
    }
    c.caixa(3, {0, 0.2f, -0.1f}, {W * 0.7f, 1.2f, 0.2f});
    return c.malha("Casco da balsa");
}

// One cargo group's items in rows across the deck, from `z0` toward the stern; stacked
// kinds (containers, drums) pile up. Returns the z where the next group starts.
float carregarGrupo(engine::World& w, SceneObject& grupo, int layer, int capacidade, float W, float z0,
                    const std::vector<engine::MaterialPtr>& mats) {
    const Vec3 t = tamanhoItem(layer);
    const int pilha = std::max(1, pilhaItem(layer));
    const float passoX = t.x + 0.4f, passoZ = t.z + 0.5f;
    const int porFila = std::max(1, static_cast<int>((W - 1.2f) / passoX));
    const auto malha = malhaItem(layer);
    int fila = 0;
    for (int i = 0; i < capacidade; ++i) {
        const int nível = i % pilha, resto = i / pilha;
        const int col = resto % porFila;
        fila = resto / porFila;
        SceneObject* item = w.createObject("Item " + std::to_string(i + 1), &grupo);
        const float x = (static_cast<float>(col) - static_cast<float>(porFila - 1) / 2.0f) * passoX;
        item->setLocalPosition({x, kConvés + static_cast<float>(nível) * t.y, z0 - t.z / 2 - static_cast<float>(fila) * passoZ});
        item->addComponent<engine::MeshRenderer>(malha, mats);
        item->setActive(false);
    }
    return z0 - static_cast<float>(fila + 1) * passoZ - 0.5f;
}

// A sign board on two posts, its text toward the river (+z of the parent): dark letters
// `letra` units high on a white board with a dark frame, its middle `altura` units up, so
// that it reads from a tug's bridge some fifty units off (letters half a unit high were a
// smudge from there).
struct Placa {
    float largura;  ///< board width, units
    float alto;     ///< board height
    float altura;   ///< board middle above the sign's origin
    float letra;    ///< height of one line of text
    bool dosDoisLados = false;  ///< lettered on the back too (a marker in open water is come at from anywhere)
};

void placa(engine::World& w, SceneObject& pai, const Vec3& onde, const std::string& texto, const Placa& p) {
    ConstrutorMalha c(3);
    for (float s : {-1.0f, 1.0f}) c.caixa(1, {s * p.largura * 0.42f, p.altura / 2, -0.12f}, {0.2f, p.altura, 0.2f});
    c.caixa(0, {0, p.altura, 0}, {p.largura, p.alto, 0.12f});
    c.caixa(2, {0, p.altura, -0.05f}, {p.largura + 0.4f, p.alto + 0.4f, 0.1f});
    // Lettered on the back too: a white board on the frame's back.
    if (p.dosDoisLados) c.caixa(0, {0, p.altura, -0.16f}, {p.largura, p.alto, 0.02f});
    SceneObject* o = w.createObject("Placa", &pai);
    o->setLocalPosition(onde);
    o->addComponent<engine::MeshRenderer>(c.malha("Placa"),
                                          std::vector<engine::MaterialPtr>{mat("Placa", {0.97f, 0.97f, 0.93f}),
                                                                           mat("Poste", {0.35f, 0.3f, 0.25f}),
                                                                           mat("Moldura", {0.05f, 0.15f, 0.4f})});
    auto letreiro = [&](const char* nome, float z, float rumo) {
        SceneObject* l = w.createObject(nome, o);
        l->setLocalPosition({0, p.altura, z});
        l->setLocalEulerAngles({0, rumo, 0});
        auto* t = l->addComponent<engine::Text3D>();
        t->text = texto;
        t->characterSize = p.letra;
        t->bold = true;
        t->setGradient(Color{0.05f, 0.2f, 0.55f}, Color{0.02f, 0.1f, 0.3f});
    };
    // Text3D reads from its local -z: turned round, it reads from the river.
    letreiro("Letreiro", 0.08f, 180);
    if (p.dosDoisLados) letreiro("Letreiro de trás", -0.2f, 0);
}

// Where a tug leaves a barge: a floating landing along the bank side of the volume, two
// pile dolphins, bollards and a catwalk to the bank.
void amarração(engine::World& w, SceneObject& pai, float largura, float recuo, const std::string& texto) {
    ConstrutorMalha c(3);
    const float h = largura / 2;
    c.caixa(0, {0, 0.2f, -recuo}, {largura, 0.8f, 3.0f});
    for (float s : {-1.0f, 1.0f}) {
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f}) c.cilindro(1, {s * (h + 1.2f) + dx, -2, -recuo + dz}, 0.3f, 6.5f, 8);
        c.caixa(1, {s * (h + 1.2f), 4.0f, -recuo}, {1.6f, 0.3f, 1.6f});
        c.cilindro(2, {s * (h - 1.5f), 0.6f, -recuo + 0.8f}, 0.25f, 0.6f, 8);
    }
    c.caixa(1, {0, 0.9f, -recuo - 12}, {1.4f, 0.15f, 21});
    SceneObject* o = w.createObject("Amarração", &pai);
    o->addComponent<engine::MeshRenderer>(c.malha("Amarração"),
                                          std::vector<engine::MaterialPtr>{mat("Flutuante", {0.55f, 0.55f, 0.52f}),
                                                                           mat("Madeira", {0.42f, 0.3f, 0.18f}),
                                                                           mat("Cabeço", {0.95f, 0.75f, 0.1f}, 0.5f)});
    placa(w, *o, {0, 0.6f, -recuo - 0.6f}, texto, Placa{15.0f, 3.6f, 5.0f, 1.4f});
}

}  // namespace

SceneObject* MontarBalsa(engine::World& w, const DadosBalsa& b, const LugarResolvido& lugar) {
    const float L = b.Comprimento, W = b.Largura;
    const float r = lugar.rumo * 3.1415927f / 180.0f;
    SceneObject* o = w.createObject(b.Nome);
    o->setPosition(lugar.posição - Vec3(std::sin(r), 0, std::cos(r)) * (L / 2));
    o->setEulerAngles({0, lugar.rumo, 0});
    auto* caixa = o->addComponent<engine::BoxVolume>();
    caixa->setSize({W, kConvés - kFundo, L});
    caixa->setCenter({0, (kConvés + kFundo) / 2, L / 2});

    SceneObject* casco = w.createObject("Casco", o);
    casco->addComponent<engine::MeshRenderer>(
        malhaCasco(L, W), std::vector<engine::MaterialPtr>{mat("Fundo", {0.5f, 0.14f, 0.1f}),
                                                           mat("Costado", {0.1f, 0.1f, 0.12f}),
                                                           mat("Convés", {0.42f, 0.36f, 0.3f}),
                                                           mat("Faixa", {0.95f, 0.75f, 0.1f}, 0.5f)});

    auto* reboque = o->addComponent<Reboque>();
    reboque->Comprimento = L;
    reboque->Largura = W;
    reboque->AguaRefer = b.AguaRefer;
    reboque->Empuxo = b.Empuxo;
    reboque->AguaAjust = 0.08f;
    reboque->AguaComps = 0.5f;
    reboque->AguaPosiX = W / 2;
    reboque->AguaDelta = L * 0.25f;
    reboque->AguaPopaR = -0.3f;
    reboque->AguaPopaC = 0.3f;
    reboque->AguasObj = criarTemplateAguas(w, b.Nome + " Aguas", L, W);

    const PaletaModelo paleta = paletaDe("CLS");
    float z = L - kRampaProa - 0.8f;
    for (const auto& [layer, capacidade] : b.Carga) {
        SceneObject* grupo = w.createObject("Carga " + Embarcaveis::NomeEmbarcavel(layer), casco);
        auto* e = grupo->addComponent<Embarcaveis>();
        e->LayerEmbarcavel = layer;
        e->Capacidade = capacidade;
        const auto& mats = layer >= 12 && layer <= 17 ? paleta.itens[static_cast<std::size_t>(layer - 12)]
                                                      : std::vector<engine::MaterialPtr>{};
        z = carregarGrupo(w, *grupo, layer, capacidade, W, z, mats);
        // A barge waits for its tug loaded.
        e->Quantidade = capacidade;
        for (std::size_t i = 0; i < grupo->childCount(); ++i) grupo->child(i)->setActive(true);
        reboque->Embarcados.emplace_back(e);
    }
    reboque->EmpuxoEmbarcação();

    SceneObject* acopl = w.createObject("Acoplamento " + b.Nome, o);
    acopl->setLayer(19);
    acopl->setLocalPosition(b.Acoplamento + Vec3(0, 0, L / 2));
    auto* gatilho = acopl->addComponent<engine::BoxVolume>();
    gatilho->setTrigger(true);
    gatilho->setSize(b.CaixaAcoplamento);
    return o;
}

void MontarDesacoplamento(engine::World& w, SceneObject& ponto, const DadosDesacoplamento& d) {
    ponto.setLayer(20);
    auto* v = ponto.addComponent<engine::BoxVolume>();
    v->setTrigger(true);
    v->setSize(d.Caixa);
    amarração(w, ponto, std::min(24.0f, d.Caixa.x * 0.8f), d.Caixa.z * 0.5f, "DESACOPLAMENTO\nDE BALSAS");
}

SceneObject* MontarMarcaAcoplamento(engine::World& w) {
    SceneObject* t = w.createTemplate("Retorno da balsa");
    t->setLayer(20);
    auto* v = t->addComponent<engine::BoxVolume>();
    v->setTrigger(true);
    v->setSize({30, 6, 30});
    // A tall orange buoy where the barge stood, with its sign.
    ConstrutorMalha c(2);
    c.cilindro(0, {0, -1, 0}, 1.6f, 3.0f, 12);
    c.cilindro(1, {0, 2.0f, 0}, 0.25f, 4.0f, 6);
    c.caixa(0, {0, 6.2f, 0}, {1.2f, 0.8f, 0.2f});
    SceneObject* bóia = w.createObject("Boia", t);
    bóia->setLocalPosition({-12, 0, 0});
    bóia->addComponent<engine::MeshRenderer>(c.malha("Boia de retorno"),
                                             std::vector<engine::MaterialPtr>{mat("Laranja", {1.0f, 0.45f, 0.05f}, 0.5f),
                                                                              mat("Mastro", {0.9f, 0.9f, 0.9f})});
    placa(w, *bóia, {0, 1.5f, 0}, "RETORNO\nDA BALSA", Placa{8.0f, 2.8f, 4.5f, 1.1f, true});
    return t;
}
