/*
 * Builds the complete template of one vessel from its catalog data and records the parts in a
 * ConfBarco component. ConstruirModeloEmbarcação first derives the arrangement, hull shape and
 * palette, lets hull and superstructure fill shared mesh builders, and then passes a Montagem to
 * the montar functions, which add flag, helm, cameras, seats, fenders, lights, accessories and
 * cargo. Coordinates start at the stern on the centreline: x grows to starboard, y up from the
 * keel and z toward the bow. Some steps need earlier ones: the superstructure's reference points
 * place many parts, and the cargo step counts the seats already built.
 */
#include "content/vessels/modelo_embarcacao.h"

#include <algorithm>
#include <cmath>

#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "content/vessels/arranjo_classe.h"
#include "content/vessels/construtor_malha.h"
#include "content/vessels/desenho_bandeiras.h"
#include "content/vessels/efeitos_agua.h"
#include "content/vessels/forma_casco.h"
#include "content/vessels/pecas_embarcacao.h"
#include "content/vessels/posicionamento.h"
#include "content/vessels/superestrutura.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/text3d.h"

using engine::Color;
using engine::MaterialPtr;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Everything the parts need while one model is put together.
struct Montagem {
    // The references borrow locals of ConstruirModeloEmbarcação, so a Montagem must not be kept
    // after that function returns.
    engine::World& world;
    const DadosEmbarcação& d;
    const Arranjo& a;
    const FormaCasco& casco;
    const PaletaModelo& cores;
    const PontosSuperestrutura& pontos;
    SceneObject* raiz;
    float L, W, H;

    // A null parent means the vessel's root. Position and angles are relative to the chosen
    // parent.
    SceneObject* filho(const std::string& nome, SceneObject* pai, Vec3 pos = {}, Vec3 euler = {}) const {
        SceneObject* o = world.createObject(nome, pai ? pai : raiz);
        o->setLocalPosition(pos);
        o->setLocalEulerAngles(euler);
        return o;
    }
    engine::MeshRenderer* malha(SceneObject* o, engine::MeshPtr m, std::vector<MaterialPtr> mats) const {
        return o->addComponent<engine::MeshRenderer>(std::move(m), std::move(mats));
    }
    // Level 0 and below follow the deck's sheer at z; higher floors are level, so z does not
    // matter there.
    float piso(int nível, float z) const {
        return nível <= 0 ? casco.alturaConvés(z) : a.alturaPiso(H, nível);
    }
};

Vec3 posiçãoComandante(const Montagem& m) {
    float y = m.piso(m.a.helmNível, m.a.helmZ);
    // Behind a windshield the seat stands at hull height H, whatever level the arrangement gives
    // the helm.
    if (m.a.paraBrisa) y = m.H;
    return {m.a.helmX, y, m.a.helmZ};
}

// The commander's eye: standing (seated in a cabin with low windows) a little way behind the
// wall ahead of the helm, under its window's header, so that the view centre (10° down) runs
// through the middle of the window to the river ahead and the wheel stays at the bottom.
Vec3 olhoComandante(const Montagem& m) {
    Vec3 assento = posiçãoComandante(m);
    if (m.a.paraBrisa) return assento + Vec3{0, 1.6f, 0.0f};
    // The eye stays 15 cm under the window header, but between 1.2 and 1.65 m above the floor: a
    // header at 1.7 m gives 1.55 m.
    float altura = std::clamp(m.pontos.vergaComando - 0.15f, 1.2f, 1.65f);
    // A front position of zero or less counts as having no wall ahead, and the eye then stays over
    // the seat.
    float z = m.pontos.frenteComando > 0 ? m.pontos.frenteComando - 0.6f : assento.z;
    return {assento.x, assento.y + altura, z};
}

void montarPainel(Montagem& m, ConfBarco& conf) {
    Vec3 assento = posiçãoComandante(m);
    Vec3 pos = assento + Vec3{0, 0.92f, 0.66f};
    // In a cabin the panel follows the eye instead of the seat, so it stays in reach when the eye
    // moves up to the front wall: 0.6 m behind the wall less 0.42 m leaves it 0.18 m short of it.
    if (!m.a.paraBrisa) pos.z = olhoComandante(m).z + 0.42f;
    // The helm leans toward the commander; its own y is the wheel's axle.
    SceneObject* painel = m.filho("Painel", nullptr, pos, {-55, 0, 0});
    conf.Painel = painel;
    // This and the following instruments are children of the tilted panel, so their offsets lean
    // with it; moving the panel moves the whole helm.
    SceneObject* volante = m.filho("Volante", painel, {0, 0.04f, 0});
    m.malha(volante, malhaVolante(), {m.cores.madeira});
    SceneObject* velocímetro = m.filho("Velocimetro", painel, {-0.36f, 0.0f, 0.06f});
    m.malha(m.filho("Mostrador", velocímetro), malhaMostrador(), {m.cores.branco});
    m.malha(m.filho("Ponteiro", velocímetro, {0, 0.02f, 0}, {0, -90, 0}), malhaPonteiro(), {m.cores.ponteiro});
    m.malha(m.filho("Console", painel, {0, 0, 0.04f}), malhaConsole(), {m.cores.preto});
    SceneObject* manete = m.filho("Manete", painel, {0.38f, 0.0f, 0.0f});
    m.malha(m.filho("Quadrante", manete), malhaQuadrante(), {m.cores.metal});
    m.malha(m.filho("Alavanca", manete, {0, 0.05f, 0}, {-60, 0, 0}), malhaAlavanca(), {m.cores.preto});
}

void montarCâmeras(Montagem& m, ConfBarco& conf, const OpçõesModelo& op) {
    // The group is raised above the deck, while the rigs' positions are worked out in vessel
    // coordinates. rigComCâmera subtracts this height again, so both places must use the same
    // value.
    const float yGrupo = m.H + 1.2f;
    SceneObject* grupo = m.filho("Cameras", nullptr, {0, yGrupo, 0});
    conf.Cameras = grupo;
    // At least two rigs exist, the commander's and the external one. A count of 5 gives commander,
    // bow, stern, bow and external.
    int n = std::max(2, m.d.Cameras);
    Vec3 olho = olhoComandante(m);
    auto rigComCâmera = [&](const std::string& nome, Vec3 posMundo, Vec3 euler, float fov) {
        SceneObject* rig = m.filho(nome, grupo, posMundo - Vec3{0, yGrupo, 0}, euler);
        auto* cam = rig->addComponent<engine::Camera>();
        cam->fieldOfView = fov;
        cam->nearClip = 0.1f;
        // Rigs start switched off, so a newly built vessel does not bring several active cameras
        // with it.
        rig->setActive(false);
        return rig;
    };
    std::vector<SceneObject*> rigs;
    rigs.push_back(rigComCâmera("Camera Comandante", olho, {10, 0, 0}, 70));
    float yTopo = m.pontos.alturaTopo;
    for (int i = 1; i < n - 1; ++i) {
        if (i % 2 == 1)
            rigs.push_back(rigComCâmera("Camera Proa", {0, m.casco.alturaConvés(m.L * 0.9f) + 1.7f, m.L * 0.9f}, {8, 0, 0}, 70));
        else
        {
            // Over the top roof, a little forward of the ensign and to starboard of it, looking
            // back down over the after decks to the wake.
            const Vec3 bandeira = m.pontos.popa;
            rigs.push_back(rigComCâmera("Camera Popa", {m.W * 0.3f, yTopo + 1.0f, bandeira.z + 1.5f}, {18, 180, 0}, 70));
        }
    }
    // The external rig turns about midships; its camera sits on its first child, pulled back.
    // Turned to the port quarter, so that even the customization's close pull-back (a quarter
    // of the length) leaves the camera outside the hull; a vessel leaves port with its
    // starboard side to the quay, so pulled far back it looks from over the river, not the town.
    SceneObject* externa = m.filho("Camera Externa", grupo, {0.1f, 0, m.L / 2}, {15, 70, 0});
    // The offset is in the turned rig's frame, so the camera swings around midships with it. A 20
    // m vessel gets it 4 m back.
    SceneObject* lente = m.filho("Camera", externa, {0, 0.8f, -0.2f * m.L});
    auto* cam = lente->addComponent<engine::Camera>();
    cam->fieldOfView = 60;
    externa->setActive(false);
    rigs.push_back(externa);
    // The callback runs once the rigs are complete. For the external rig it receives the parent,
    // whose camera sits on the child and not on the object passed.
    if (op.equiparCâmera)
        for (SceneObject* r : rigs) op.equiparCâmera(*r);
}

void montarAssentos(Montagem& m, ConfBarco& conf) {
    SceneObject* grupo = m.filho("Assentos", nullptr);
    conf.Cadeira = grupo;
    // The commander's seat must be the first child of the group and the only one that is not a
    // passenger place: montarCarga takes the child count less one as passenger capacity.
    SceneObject* cmd = m.filho("Assento Comandante", grupo, posiçãoComandante(m));
    m.malha(cmd, malhaAssento(TipoAssento::Comandante), m.cores.comandante);

    auto colocar = [&](TipoAssento tipo, int quantos, std::vector<ÁreaArranjo> áreas, Vec3 passo) {
        if (quantos <= 0) return;
        // A seat type without areas of its own borrows the armchair areas, then the chair areas,
        // then the hammock areas.
        if (áreas.empty()) áreas = !m.a.assentosPoltrona.empty() ? m.a.assentosPoltrona
                                  : !m.a.assentosCadeira.empty() ? m.a.assentosCadeira
                                                                  : m.a.redes;
        // With no area at all, seats go in a centred strip half the beam wide, from 20% to 60% of
        // the length.
        if (áreas.empty()) áreas = {ÁreaArranjo{0, -m.W / 4, m.W / 4, m.L * 0.2f, m.L * 0.6f}};
        auto lugares = distribuirEmÁreas(áreas, quantos, passo.x, passo.z, tipo != TipoAssento::Rede);
        int i = 0;
        for (const Lugar& l : lugares) {
            // The floor height is looked up at each seat's own z, so seats on the main deck follow
            // its sheer.
            Vec3 pos{l.x, m.piso(l.nível, l.z), l.z};
            SceneObject* s = m.filho(std::string(etiquetaAssento(tipo)) + " " + std::to_string(++i), grupo, pos);
            s->setTag(etiquetaAssento(tipo));
            // Hammocks take their colours in rotation. The counter was already raised for the
            // name, so the first one uses entry 1, and the palette needs at least one hammock
            // entry.
            std::vector<MaterialPtr> mats = tipo == TipoAssento::Poltrona ? m.cores.poltrona
                                            : tipo == TipoAssento::Cadeira ? m.cores.cadeira
                                                                           : m.cores.redes[static_cast<std::size_t>(i) % m.cores.redes.size()];
            m.malha(s, malhaAssento(tipo), mats);
        }
    };
    // The order of these calls fixes the order of the seats under the group: armchairs, hammocks,
    // chairs.
    colocar(TipoAssento::Poltrona, m.d.Poltronas, m.a.assentosPoltrona, {0.62f, 0, 0.9f});
    colocar(TipoAssento::Rede, m.d.Redes, m.a.redes, {0.8f, 0, 2.6f});
    colocar(TipoAssento::Cadeira, m.d.Cadeiras, m.a.assentosCadeira, {0.6f, 0, 0.7f});
}

void montarDefensas(Montagem& m, ConfBarco& conf) {
    SceneObject* grupo = m.filho("Defensas", nullptr);
    conf.Defensas = grupo;
    int n = std::max(0, m.d.Defensas);
    // Rounded up because starboard gets the odd one: five fenders make three to starboard and two
    // to port.
    int porLado = (n + 1) / 2;
    // Along the parallel body, where the hull is widest: the side spray is placed by fender 0.
    float z0 = m.L * std::min(0.52f, m.a.inícioProa), z1 = m.L * 0.1f;
    const float escala = std::clamp(m.W / 6.0f, 0.55f, 1.3f);
    for (int i = 0; i < n; ++i) {
        float lado = i % 2 == 0 ? 1.0f : -1.0f;
        int j = i / 2;
        // Spreads the pairs evenly from forward to aft. With L = 20, six fenders and a bow
        // starting at 0.6, they sit at 10.4, 6.2 and 2 m. A single pair goes amidships, which also
        // avoids dividing by porLado - 1 = 0.
        float z = porLado <= 1 ? m.L * 0.5f : z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(porLado - 1);
        float x = lado * (m.casco.meiaLargura(z) + 0.12f);
        // The drop below the deck edge grows with the fender's scale, so small and large fenders
        // hang alike.
        float y = m.casco.alturaConvés(z) - 0.38f * escala;
        SceneObject* f = m.filho("Defensa " + std::to_string(i + 1), grupo, {x, y, z});
        f->setLocalScale({escala, escala, escala});
        m.malha(m.filho("Corda", f, {0, 0.1f, 0}), malhaCordaDefensa(), {m.cores.corda});
        m.malha(m.filho("Pneu", f), malhaPneu(), m.cores.pneu);
    }
}

void montarLuzes(Montagem& m, ConfBarco& conf) {
    SceneObject* grupo = m.filho("Iluminacao", nullptr);
    conf.Iluminação = grupo;
    // Each lamp's glow (its radius at intensity 1) and the sector it is seen from: the
    // sidelights from ahead to a little abaft the beam on their own side (112.5°, their object
    // turned to the middle of it), the deck floodlight high forward as a masthead light
    // (225°), the after one as a stern light (135°); the lamps inside from everywhere, through
    // the windows. The outside lamps mirror on the water.
    auto luz = [&](const std::string& nome, Vec3 pos, Vec3 euler, engine::LightType tipo, Color cor, float alcance,
                   float intensidade, MaterialPtr lâmpada, float brilho, float arco, bool sobreÁgua) {
        SceneObject* o = m.filho(nome, grupo, pos, euler);
        auto* l = o->addComponent<engine::Light>();
        l->type = tipo;
        l->color = cor;
        l->range = alcance;
        l->intensity = intensidade;
        l->spotAngle = 70;
        l->glow = brilho;
        l->glowArc = arco;
        l->overWater = sobreÁgua;
        m.malha(o, malhaLâmpada(), {lâmpada});
        return o;
    };
    Vec3 t = m.pontos.topoCasa;
    // The sidelights go at the sides of the deckhouse. Without a deckhouse that has some length,
    // they stay within the hull and no more than 1 m from the centreline.
    float meia = m.a.nívelCasa >= 0 && m.a.casa.z1 > m.a.casa.z0 ? m.a.casa.meiaLargura : std::min(m.W / 2 - 0.2f, 1.0f);
    float xc = m.a.nívelCasa >= 0 ? m.a.casa.xCentro : 0;
    float zf = m.pontos.frenteCasa.z - 0.3f;
    // Turning each sidelight by half its arc, 56.25°, makes the sector start dead ahead and end
    // 112.5° round on its own side.
    const float lateral = 112.5f / 2;
    luz("Luz de bombordo", {xc - meia - 0.08f, t.y - 0.3f, zf}, {0, -lateral, 0}, engine::LightType::Point, {1, 0.1f, 0.1f}, 4, 1,
        m.cores.luzVermelha, 0.3f, 112.5f, true);
    luz("Luz de boreste", {xc + meia + 0.08f, t.y - 0.3f, zf}, {0, lateral, 0}, engine::LightType::Point, {0.1f, 1, 0.2f}, 4, 1,
        m.cores.luzVerde, 0.3f, 112.5f, true);
    // The reach is 1.2 times the length but at least 25, so the minimum applies up to a length of
    // about 20.8 m.
    luz("Farol de convés", m.pontos.mastro + Vec3{0, -0.15f, 0.1f}, {30, 0, 0}, engine::LightType::Spot, {1, 0.97f, 0.9f},
        std::max(25.0f, m.L * 1.2f), 2.5f, m.cores.luzBranca, 0.35f, 225, true);
    luz("Farol de popa", {0, m.pontos.alturaTopo - 0.25f, 0.4f}, {35, 180, 0}, engine::LightType::Spot, {1, 0.97f, 0.9f},
        std::max(18.0f, m.L * 0.6f), 2.0f, m.cores.luzBranca, 0.3f, 135, true);
    // Interior lamps under the ceilings, a few per deck.
    int nInternas = 0;
    auto lâmpadasEm = [&](float x, float z0, float z1, float yTeto) {
        // One lamp for each full 5 m, from one to four per deck: a 12 m deck gets two.
        int n = std::clamp(static_cast<int>((z1 - z0) / 5.0f), 1, 4);
        // The counter is shared by the decks, so after the tenth lamp the remaining decks stay
        // without.
        for (int i = 0; i < n && nInternas < 10; ++i, ++nInternas) {
            // Lamps sit in the middle of equal shares: two on a 12 m deck hang 3 m and 9 m from
            // its after end.
            float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            luz("Lâmpada " + std::to_string(nInternas + 1), {x, yTeto - 0.2f, z}, {}, engine::LightType::Point,
                {1, 0.85f, 0.55f}, 4, 1, m.cores.luzQuente, 0.22f, 360, false);
        }
    };
    for (std::size_t k = 0; k < m.a.níveis.size(); ++k) {
        const NívelArranjo& n = m.a.níveis[k];
        // The ceiling is taken from the height of the next floor up, less 14 cm; the lamp then
        // hangs another 20 cm below that.
        lâmpadasEm(n.xCentro, n.z0, n.z1, m.a.alturaPiso(m.H, m.a.pisoDe(k) + 1) - 0.14f);
    }
    // The deck loop gives each level at least one lamp until the limit, so the count is still zero
    // only for a vessel without levels.
    if (nInternas == 0) lâmpadasEm(0, m.L * 0.15f, m.L * 0.5f, m.pontos.alturaTopo);
}

void montarAcessórios(Montagem& m, ConfBarco& conf) {
    SceneObject* grupo = m.filho("Acessorios", nullptr);
    conf.Acessorio = grupo;
    // The life-saving equipment is accessory 0 whatever the data's order: its price and the
    // customization screen count on it.
    std::vector<std::string> lista = m.d.Acessorios;
    // A stable partition keeps the rest in the data's order: Radar, Salvatagem, Bote becomes
    // Salvatagem, Radar, Bote.
    std::stable_partition(lista.begin(), lista.end(), [](const std::string& n) { return n == "Salvatagem"; });
    int usados = 0;
    for (const std::string& nome : lista) {
        // Only the first four accessories are built, counted after the reordering, so life-saving
        // equipment is not the one dropped.
        if (usados++ >= 4) break;
        // Each accessory has its own object directly under the group, which makes its child index
        // equal to its place in the reordered list.
        SceneObject* a = m.filho(nome, grupo);
        if (nome == "Salvatagem") {
            // Life rings along the rails and a box of life jackets per deck.
            auto laranja = std::make_shared<engine::Material>("Boia", Color{1.0f, 0.42f, 0.05f});
            ConstrutorMalha c(1);
            c.anel(0, {0, 0, 0}, 0.3f, 0.07f, 12, true);
            // One mesh and one material are shared by the rings, so editing either changes them
            // all.
            auto boia = c.malha("Boia salva-vidas");
            int n = std::clamp(static_cast<int>(m.L / 5.0f), 2, 8);
            for (int i = 0; i < n; ++i) {
                float lado = i % 2 == 0 ? 1.0f : -1.0f;
                // Rings go in pairs, one per side, at the middle of equal shares: four rings give
                // 0.25, 0.25, 0.75 and 0.75.
                float f = (static_cast<float>(i / 2) + 0.5f) / static_cast<float>((n + 1) / 2);
                Vec3 pos;
                // Rings hang outside the walls of the lowest level. With no level, or one of the
                // Curral kind, they go along the hull's edge instead.
                if (!m.a.níveis.empty() && m.a.níveis[0].lado != LadoNível::Curral) {
                    const NívelArranjo& base = m.a.níveis[0];
                    // The 0.8 m margin at both ends keeps the rings away from the corners of the
                    // level.
                    float z = base.z0 + 0.8f + (base.z1 - base.z0 - 1.6f) * f;
                    pos = {base.xCentro + lado * (base.meiaLargura + 0.08f), m.H + 1.45f, z};
                } else {
                    float z = m.L * (0.15f + 0.45f * f);
                    pos = {lado * (m.casco.meiaLargura(z) - 0.05f), m.casco.alturaConvés(z) + 0.5f, z};
                }
                SceneObject* b = m.filho("Boia " + std::to_string(i + 1), a, pos);
                m.malha(b, boia, {laranja});
            }
            auto colete = std::make_shared<engine::Material>("Colete", Color{1.0f, 0.55f, 0.0f});
            ConstrutorMalha cx(1);
            cx.caixa(0, {0, 0.25f, 0}, {0.9f, 0.5f, 0.5f});
            auto caixa = cx.malha("Caixa de coletes");
            m.malha(m.filho("Coletes", a, {0, m.H, m.L * 0.08f}), caixa, {colete});
        } else if (nome == "Rampa") {
            a->setTag("Rampa");
            float comp = std::clamp(m.W * 0.35f, 2.5f, 5.0f);
            float larg = std::min(m.W * 0.7f, 8.0f);
            // The ramp's origin is its hinge at the deck edge of the stem, so turning this object
            // swings the ramp about that edge.
            a->setLocalPosition({0, m.casco.alturaConvés(m.L), m.L});
            a->setLocalEulerAngles({12, 0, 0});
            ConstrutorMalha c(2);
            // Centred 8 cm down with a thickness of 16 cm, the plate has its upper face exactly at
            // the hinge height. A 10 m beam gives a ramp 3.5 m long and 7 m wide.
            c.caixa(0, {0, -0.08f, comp / 2}, {larg, 0.16f, comp});
            for (float x : {-larg / 2, larg / 2}) c.caixa(1, {x, 0.25f, comp / 2}, {0.12f, 0.5f, comp});
            for (int i = 1; i < 6; ++i) c.caixa(1, {0, 0.01f, comp * static_cast<float>(i) / 6}, {larg - 0.2f, 0.04f, 0.06f});
            m.malha(a, c.malha("Rampa"), {m.cores.casco[SlotDetalhe], m.cores.preto});
            // The volume sits on the ramp's own object and so tilts and moves with it.
            auto* v = a->addComponent<engine::BoxVolume>();
            v->setSize({larg, 0.3f, comp});
            v->setCenter({0, 0, comp / 2});
        } else if (nome == "Toldo") {
            // Over open deck only: the foredeck ahead of the decks, else the stern behind them.
            float zFim = 0, zIni = m.L;
            for (const NívelArranjo& n : m.a.níveis) {
                // Finds the span covered by the levels. With no levels the starting values remain,
                // 0 and L, and the whole deck counts as open.
                zFim = std::max(zFim, n.z1);
                zIni = std::min(zIni, n.z0);
            }
            ÁreaArranjo ar;
            if (m.a.paraBrisa) {
                ar = ÁreaArranjo{0, -m.W / 2 + 0.3f, m.W / 2 - 0.3f, m.L * 0.06f, m.L * 0.4f};
            } else if (m.L * 0.95f - zFim > 2.0f) {
                // Used when more than 2 m are free ahead of the levels. With L = 30 and levels
                // ending at 24, 4.5 m are free and the awning runs from 24.4 to 27.9 m.
                float z0 = zFim + 0.4f, z1 = std::min(m.L * 0.93f, zFim + 0.4f + m.L * 0.14f);
                // The width is measured at the forward end, where the hull is narrower, so the
                // rectangular awning does not overhang the sides there.
                float meia = std::max(0.6f, m.casco.meiaLargura(z1) - 0.35f);
                ar = ÁreaArranjo{0, -meia, meia, z0, z1};
            } else {
                // The stern awning ends just behind the first level, but never closer than 1 m to
                // the transom, so it keeps some length.
                float z1 = std::max(1.0f, zIni - 0.2f);
                float meia = m.casco.meiaLargura(z1) - 0.4f;
                ar = ÁreaArranjo{0, -meia, meia, 0.2f, z1};
            }
            float y = m.piso(ar.nível, (ar.z0 + ar.z1) / 2) + 2.0f;
            auto lona = std::make_shared<engine::Material>("Lona", Color{0.1f, 0.45f, 0.75f});
            lona->doubleSided = true;
            ConstrutorMalha c(2);
            float xm = (ar.x0 + ar.x1) / 2;
            // Two slopes meet at a ridge 35 cm above the outer edges; both must use the same ridge
            // points or a slit would open.
            c.quadDuplo(0, {ar.x0, y - 0.15f, ar.z0}, {xm, y + 0.2f, ar.z0}, {xm, y + 0.2f, ar.z1}, {ar.x0, y - 0.15f, ar.z1});
            c.quadDuplo(0, {xm, y + 0.2f, ar.z0}, {ar.x1, y - 0.15f, ar.z0}, {ar.x1, y - 0.15f, ar.z1}, {xm, y + 0.2f, ar.z1});
            for (float x : {ar.x0, ar.x1})
                for (float z : {ar.z0, ar.z1}) {
                    // Each post starts from the floor at its own z, so on a rising deck the
                    // forward posts are shorter and the cloth stays level.
                    float yb = m.piso(ar.nível, z);
                    c.caixa(1, {x, (yb + y - 0.15f) / 2, z}, {0.05f, y - 0.15f - yb, 0.05f});
                }
            m.malha(a, c.malha("Toldo"), {lona, m.cores.metal});
        } else if (nome == "Radar") {
            ConstrutorMalha c(2);
            Vec3 b = m.pontos.topoCasa + Vec3{0, 0, -0.4f};
            c.cilindro(1, b, 0.1f, 0.35f, 8);
            c.caixa(0, b + Vec3{0, 0.42f, 0}, {1.4f, 0.12f, 0.2f});
            m.malha(a, c.malha("Radar"), {m.cores.branco, m.cores.preto});
        } else if (nome == "Antena") {
            ConstrutorMalha c(1);
            Vec3 b = m.pontos.topoCasa + Vec3{0.5f, 0, -0.3f};
            c.cilindro(0, b, 0.025f, 2.4f, 5);
            c.cilindro(0, b + Vec3{-1.0f, 0, 0}, 0.02f, 1.4f, 5);
            c.caixa(0, b + Vec3{-0.5f, 0.15f, 0}, {0.3f, 0.3f, 0.3f});
            m.malha(a, c.malha("Antena"), {m.cores.branco});
        } else if (nome == "Bote") {
            // The boat's dinghy, upside down on the top roof aft.
            ConstrutorMalha c(2);
            float comp = std::clamp(m.L * 0.14f, 2.5f, 4.5f), larg = comp * 0.36f;
            float y = m.pontos.alturaTopo;
            // Half the dinghy's length plus 30 cm is added to the after end of the topmost listed
            // level, which keeps the dinghy from sticking out over that end.
            float z = m.a.níveis.empty() ? m.L * 0.15f : m.a.níveis.back().z0 + comp / 2 + 0.3f;
            c.tronco(0, {0, y + 0.25f, z}, {larg, 0.4f, comp}, larg * 0.3f, comp * 0.12f);
            c.caixa(1, {0, y + 0.04f, z}, {larg + 0.06f, 0.08f, comp + 0.06f});
            auto alumínio = std::make_shared<engine::Material>("Alumínio", Color{0.75f, 0.77f, 0.8f});
            alumínio->smoothness = 0.6f;
            m.malha(a, c.malha("Bote"), {alumínio, m.cores.casco[SlotFaixa]});
        } else {
            // A winch ("Guincho") or anything else: a drum on the foredeck.
            ConstrutorMalha c(2);
            float z = m.L * 0.9f;
            float y = m.casco.alturaConvés(z);
            c.cilindroX(0, {0, y + 0.35f, z}, 0.25f, 0.8f, 10);
            c.caixa(1, {0, y + 0.2f, z}, {1.1f, 0.4f, 0.5f});
            m.malha(a, c.malha("Guincho"), {m.cores.casco[SlotFaixa], m.cores.preto});
        }
    }
}

void montarCarga(Montagem& m, ConfBarco& conf) {
    std::vector<const GrupoCarga*> bens;
    // Layer 11 is passengers, who use the seats and take no part in sharing the cargo floor.
    for (const GrupoCarga& g : m.d.Carga)
        if (g.Layer != 11) bens.push_back(&g);
    std::vector<float> pesos;
    for (const GrupoCarga* g : bens) {
        Vec3 t = tamanhoItem(g->Layer);
        // The weight is the floor area a good needs: its count times its footprint with a 10 cm
        // gap, divided by the stacking height. Forty items of 1 × 1 m stacked four high weigh 40 ×
        // 1.21 / 4 = 12.1. A capacity below 1 counts as 1, so a good without one still has a
        // weight.
        pesos.push_back(static_cast<float>(std::max(1, g->Capacidade)) * (t.x + 0.1f) * (t.z + 0.1f) /
                        static_cast<float>(pilhaItem(g->Layer)));
    }
    std::vector<ÁreaArranjo> áreas = dividirÁreas(m.a.carga, pesos);
    int iBem = 0;
    for (const GrupoCarga& g : m.d.Carga) {
        std::string nome = Embarcaveis::NomeEmbarcavel(g.Layer);
        SceneObject* o = m.filho("Carga " + (nome.empty() ? std::to_string(g.Layer) : nome), nullptr);
        auto* e = o->addComponent<Embarcaveis>();
        e->LayerEmbarcavel = g.Layer;
        // Starts at zero to agree with the item models below, which are created switched off.
        e->Quantidade = 0;
        // Passengers fit the places built (the import sets the same from the seats).
        e->Capacidade = g.Layer == 11 ? static_cast<int>(conf.Cadeira->childCount()) - 1 : std::max(0, g.Capacidade);
        // Registered before the layer check, so each cargo group in the data gets an entry in data
        // order, even when no items are drawn for it.
        conf.Embarcados.push_back(e);
        // Item models exist for layers 12 to 17 only; the palette lookup below subtracts 12 and
        // relies on this check for its range.
        if (g.Layer == 11 || g.Layer < 12 || g.Layer > 17) continue;
        // The modulo starts over when there are fewer areas than goods. With no areas, the load
        // goes in a centred strip amidships.
        const ÁreaArranjo ar = áreas.empty() ? ÁreaArranjo{0, -m.W / 4, m.W / 4, m.L * 0.3f, m.L * 0.7f}
                                             : áreas[static_cast<std::size_t>(iBem) % áreas.size()];
        ++iBem;
        Vec3 t = tamanhoItem(g.Layer);
        // Layers 14 and 17 get half a metre between items, the others only 6 cm.
        float folga = g.Layer == 14 || g.Layer == 17 ? 0.5f : 0.06f;
        auto lugares = empilhar(ar, e->Capacidade, t.x + folga, t.z + folga, pilhaItem(g.Layer), t.y);
        const auto& mats = m.cores.itens[static_cast<std::size_t>(g.Layer - 12)];
        // The index drives both name and turn, so the disorder is the same at each build. Layer 15
        // turns between -10° and 10°, the others between -3° and 3°; the first item, at index 0,
        // gets the lower limit.
        int i = 0;
        for (const Lugar& l : lugares) {
            // A little disorder makes a load look stowed by hand.
            float giro = g.Layer == 15 ? static_cast<float>((i * 37) % 21 - 10) : static_cast<float>((i * 13) % 7 - 3);
            SceneObject* item = m.filho(nome + " " + std::to_string(++i), o, {l.x, m.piso(l.nível, l.z) + l.y, l.z}, {0, giro, 0});
            m.malha(item, malhaItem(g.Layer), mats);
            // Items are built up to full capacity but hidden, so showing a load needs no new
            // objects.
            item->setActive(false);
        }
    }
}

void montarBandeira(Montagem& m, ConfBarco& conf) {
    Vec3 base = m.pontos.popa;
    // A 20 m vessel gets a 2.4 m staff; from about 29 m upward the height stays at 3.5 m.
    float alt = std::clamp(m.L * 0.12f, 1.4f, 3.5f);
    if (m.a.paraBrisa) {
        // Speedboats fly it from a staff on the bow, clear of the canopy.
        float z = m.L * 0.94f;
        base = {0, m.casco.alturaConvés(z), z};
        alt = 1.1f;
    }
    SceneObject* mastro = m.filho("Mastro da bandeira", nullptr, base);
    ConstrutorMalha c(1);
    c.cilindro(0, {0, 0, 0}, 0.03f, alt, 6);
    m.malha(mastro, c.malha("Mastro"), {m.cores.metal});
    // The cloth flies astern in a slight wave; uv spans it once.
    float w = std::clamp(alt * 0.5f, 0.6f, 1.5f), h = w * 0.7f;
    ConstrutorMalha pano(1);
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // Each strip ends at the u where the next begins, so the six strips join without gaps.
        float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        // The wave is multiplied by u: the cloth does not move off the staff at u = 0, and the
        // sideways swing can reach at most 6 cm at the free end.
        float x0 = std::sin(u0 * 6.0f) * 0.06f * u0, x1 = std::sin(u1 * 6.0f) * 0.06f * u1;
        Vec3 a{x0, alt - h, -u0 * w}, b{x1, alt - h, -u1 * w}, cc{x1, alt, -u1 * w}, d{x0, alt, -u0 * w};
        // The lower corners take v = 1 because the image's first row is the top of the flag.
        // Swapping them would hang it upside down.
        pano.quadUV(0, a, b, cc, d, {u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}, {1, 0, 0});
    }
    SceneObject* bandeira = m.filho("Bandeira", mastro);
    // The cloth starts with the Amazonas flag; the renderer is kept in conf so that the material
    // can be changed afterwards.
    auto flags = materiaisBandeiras();
    conf.Bandeira = m.malha(bandeira, pano.malha("Bandeira"), {flags[0]});
}

void montarPlacas(Montagem& m, ConfBarco& conf) {
    // Puts the name near the start of the bow, between 58% and 68% of the length: a bow starting
    // at 0.6 gives 0.62.
    float z = m.L * std::clamp(m.a.inícioProa + 0.02f, 0.58f, 0.68f);
    float yDeck = m.casco.alturaConvés(z);
    float wl = std::min(m.a.linhaDÁgua, yDeck * 0.8f);
    float y = (wl + yDeck) / 2 + 0.05f;
    // The letters take half the height between waterline and deck, within 0.12 to 0.7.
    float tamanho = std::clamp((yDeck - wl) * 0.5f, 0.12f, 0.7f);
    std::size_t letras = std::max<std::size_t>(8, m.d.Modelo.size());
    // Estimates each letter as 0.6 of its size wide and keeps the name within 30% of the length:
    // 20 letters on a 20 m hull allow 6 / 12 = 0.5. Names under 8 letters count as 8, so a short
    // name does not grow larger.
    tamanho = std::min(tamanho, m.L * 0.3f / (0.6f * static_cast<float>(letras)));
    float x = m.casco.meiaLargura(z) + 0.03f;
    auto placa = [&](const char* nome, float lado) {
        // Text reads from its local -z: turn that side outboard.
        SceneObject* o = m.filho(nome, nullptr, {lado * x, y, z}, {0, -lado * 90.0f, 0});
        auto* t = o->addComponent<engine::Text3D>();
        t->text = m.d.Modelo;
        t->characterSize = tamanho;
        t->bold = true;
        t->setGradient(Color{0.1f, 0.15f, 0.35f}, Color{0.05f, 0.05f, 0.15f});
        return t;
    };
    conf.Bombordo = placa("Bombordo", -1);
    conf.Boreste = placa("Boreste", 1);
}

}  // namespace

ConfBarco* ConstruirModeloEmbarcação(engine::World& world, const DadosEmbarcação& d, const OpçõesModelo& op) {
    // The minimum sizes serve the geometry only; conf below keeps the dimensions exactly as the
    // data gives them.
    const float L = std::max(2.0f, d.Comprimento), W = std::max(1.0f, d.Largura);
    const float H = alturaCascoDe(d);
    SceneObject* raiz = world.createTemplate(d.Modelo.empty() ? d.Classe : d.Modelo);
    auto* conf = raiz->addComponent<ConfBarco>();
    conf->Classe = d.Classe;
    conf->Comprimento = d.Comprimento;
    conf->Largura = d.Largura;
    conf->Empuxo = d.Empuxo;
    conf->AngleCfc = d.AngleCfc;
    conf->AguaRefer = d.AguaRefer;
    conf->AguaAjust = d.AguaAjust;
    conf->AguaComps = d.AguaComps;
    conf->AguaDelta = d.AguaDelta;
    conf->AguaPopaR = d.AguaPopaR;
    conf->AguaPopaC = d.AguaPopaC;
    // The template gets its final name here because Código is asked of conf once its fields are
    // filled; the name used at creation is provisional.
    raiz->setName(conf->Código());

    const Arranjo a = arranjoDe(d);
    // The hull keeps a reference to the arrangement, so a must be declared first and live as long
    // as forma.
    const FormaCasco forma(a, L, W, H);
    const PaletaModelo cores = paletaDe(d.Classe);
    // The number is each builder's count of material slots; the hull's 7 matches the values of
    // SlotCasco and must grow with them.
    ConstrutorMalha casco(7), vidro(2), forro(1), porta(3);
    forma.construir(casco);
    const bool portaDeVidro = d.Classe == "LAN" || d.Classe == "AJT";
    // The superstructure adds to the same builders as the hull, so the meshes can only be taken
    // from them after this call.
    const PontosSuperestrutura pontos = construirSuperestrutura({casco, vidro, forro, porta}, a, forma, portaDeVidro);

    Montagem m{world, d, a, forma, cores, pontos, raiz, L, W, H};
    conf->VesselMalha = m.malha(m.filho("Casco", nullptr), casco.malha("Casco " + conf->Código()), cores.casco);
    conf->Vidro = m.malha(m.filho("Vidro", nullptr), vidro.malha("Vidro " + conf->Código()), cores.vidro);
    SceneObject* portas = m.filho("PortaSist", nullptr);
    m.malha(portas, porta.malha("Portas " + conf->Código()), cores.porta);
    conf->PortaSist = portas;
    conf->Forro = m.malha(m.filho("Forro", nullptr), forro.malha("Forro " + conf->Código()), {cores.forro});

    montarBandeira(m, *conf);
    montarPlacas(m, *conf);

    // Searchlight on the wheelhouse roof, housing and beam turning together.
    SceneObject* holofote = m.filho("Holofote", nullptr, pontos.frenteCasa + Vec3{0, 0.3f, -0.25f});
    auto* luz = holofote->addComponent<engine::Light>();
    luz->type = engine::LightType::Spot;
    luz->range = 100;
    luz->intensity = 3;
    luz->spotAngle = 28;
    luz->color = Color{1.0f, 0.97f, 0.88f};
    luz->glow = 0.45f;     // dazzling from within its beam only
    luz->glowArc = 40;
    luz->overWater = true;  // and a pool where the beam meets the river
    m.malha(holofote, malhaHolofote(), {cores.metal, cores.luzBranca});
    conf->Holofote = holofote;

    Vec3 escape = pontos.chaminé;
    // A chimney point at the origin means the vessel has none, and the smoke then leaves through
    // the transom at 70% of the hull height.
    if (escape == Vec3{}) escape = {0, H * 0.7f, 0.05f};
    SceneObject* fumaça = m.filho("Fumaca", nullptr, escape, {-90, 0, 0});
    auto* emissor = fumaça->addComponent<engine::ParticleEmitter>();
    // Vessels longer than 15 m get the strong exhaust.
    configurarFumaça(*emissor, L > 15);
    fumaça->setActive(false);
    conf->Fumaça = emissor;

    // Seats must come before cargo, because montarCarga reads the seat group from conf to set the
    // passenger capacity.
    montarPainel(m, *conf);
    montarCâmeras(m, *conf, op);
    montarAssentos(m, *conf);
    montarDefensas(m, *conf);
    montarLuzes(m, *conf);
    montarAcessórios(m, *conf);
    montarCarga(m, *conf);

    // The water effects are a template of their own, not a child of this one; conf only points to
    // it.
    conf->AguasObj = criarTemplateAguas(world, conf->Código() + " Aguas", L, W);

    auto* caixa = raiz->addComponent<engine::BoxVolume>();
    caixa->setSize({W, pontos.alturaTopo, L});
    // The box is centred on its own middle while the model starts at stern and keel, so half the
    // height and half the length are added to cover the vessel from keel to top.
    caixa->setCenter({0, pontos.alturaTopo / 2, L / 2});
    return conf;
}
