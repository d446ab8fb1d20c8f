// Competitor and chartered vessels: departure, starting loads, power near a target,
// the contacts' speed gate, arrival, the voyage record's lists and the name plates.
#include <gtest/gtest.h>

#include <algorithm>

#include "barco_de_teste.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/embarcaveis.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/text3d.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "voyage/enemy.h"
#include "world/terreno.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

/// A voyage scene with competitors; `mar` puts a navigation surface of open water under them.
struct Rivais {
    // Declared before the world so that it exists when the configuration reads its path and is
    // removed only after the world is gone.
    teste::DiretorioTemporario dir;
    engine::World w;
    Sistema* sistema = nullptr;
    Biblioteca* biblioteca = nullptr;
    Terreno* terreno = nullptr;
    ConfBarco* modelo = nullptr;
    ConfMotor* motor = nullptr;
    ConfReves* reves = nullptr;

    explicit Rivais(int sentido = -1, bool emViagem = false, bool mar = false, std::uint64_t seed = 3,
                    const teste::Forma& forma = {})
        : w([&] {
              // The seed has to be in the configuration before the world is built, because the
              // starting loads are drawn from it.
              auto c = teste::Configuracao(dir.str());
              c.seed = seed;
              return c;
          }()) {
        engine::log::setEcho(false);
        sistema = w.createPersistent("Sistema")->addComponent<Sistema>();
        sistema->Sentido = sentido;
        sistema->EmViagem = emViagem;
        // The vessels' PortoFinal markers need a trigger box of their own, since the arrival test
        // passes that box to onTriggerStay.
        SceneObject* marca = w.createTemplate("Localizador");
        auto* gatilho = marca->addComponent<engine::BoxVolume>();
        gatilho->setTrigger(true);
        gatilho->setSize({10, 4, 10});
        sistema->Localizador = marca;
        biblioteca = teste::CriarBiblioteca(w);
        terreno = w.createObject("Terreno")->addComponent<Terreno>();
        // Inactive: the tests hand it over as data or call ConfigurarCena themselves.
        terreno->object().setActive(false);
        auto* sentada = w.createTemplate("Figura sentada");
        sentada->addComponent<engine::MeshRenderer>()->materials.resize(3);
        auto* rede = w.createTemplate("Figura na rede");
        rede->addComponent<engine::MeshRenderer>()->materials.resize(3);
        terreno->Embarcavel.resize(8);
        terreno->Embarcavel[2] = sentada;
        terreno->Embarcavel[3] = rede;
        terreno->PassageirosBase = teste::ListaMateriais("Comandante", 3);
        terreno->BlusaMaterials = teste::ListaMateriais("Blusa", 2);
        terreno->PelesMaterials = teste::ListaMateriais("Pele", 2);
        modelo = teste::CriarBarco(w, forma);
        motor = w.createTemplate("Motor")->addComponent<ConfMotor>();
        motor->Potencia = 200;
        motor->PesoBruto = 300;
        auto ronco = std::make_shared<engine::AudioClip>();
        ronco->samples.assign(4410, 0.0f);
        motor->Ronco = ronco;
        reves = w.createTemplate("Reves")->addComponent<ConfReves>();
        reves->Reversão = 2;
        reves->PesoBruto = 100;
        // 161 cells of 5 units starting at -400 reach 405 on both axes, all walkable. Without this
        // surface the agent has nothing to sail on, so vessels stay put and the distance to a
        // target holds.
        if (mar) {
            engine::NavGridField f;
            f.originX = -400;
            f.originZ = -400;
            f.cellSize = 5;
            f.columns = f.rows = 161;
            f.walkable.assign(static_cast<std::size_t>(f.columns) * f.rows, 1);
            auto* s = w.createObject("Trecho")->addComponent<engine::NavMeshSurface>();
            s->setMesh(engine::NavMesh::build(f));
        }
    }

    // Builds a vessel that still has to go through Preparar. posicao2 holds x, a heading in y, and
    // z: {100, 90, 200} is the point (100, 200) facing 90 degrees. hora is the delay before
    // departure in game hours.
    Enemy* Concorrente(const std::string& nome, Vec3 pos, float rumo, Vec3 posicao2, int hora = 0,
                       const std::string& tag = "Porto A") {
        SceneObject* o = w.createObject(nome);
        o->setPosition(pos);
        o->setEulerAngles({0, rumo, 0});
        auto* agente = o->addComponent<engine::NavMeshAgent>();
        agente->acceleration = 4;
        o->addComponent<engine::AudioSource>();
        o->addComponent<engine::BoxVolume>()->setTrigger(true);
        o->addComponent<engine::Body>();
        auto* e = o->addComponent<Enemy>();
        // Each vessel gets its own copy of the hull, so its cargo groups can be changed alone; the
        // engine and reves templates are shared.
        SceneObject* casco = w.instantiate(modelo->object(), o);
        e->DadosVessel = casco->getComponent<ConfBarco>();
        e->MotorVessel = motor;
        e->RevesVessel = reves;
        e->sistema = sistema;
        e->HoraDiferenca = hora;
        e->TagEmbarque = tag;
        e->Posição2 = posicao2;
        return e;
    }
    // Call DefCarregamento first if the vessel is to be restored. Loads set by hand before this
    // may be replaced: a fresh inbound leg sets them to 0.
    void Preparar(Enemy* e) {
        Configuracoes c;
        c.LuzConc = 4;
        e->PrepararEmbarcação(*terreno, *biblioteca, c);
    }
    /// A waiting port item of a cargo layer with the tag, its trigger box around it.
    SceneObject* Item(Vec3 pos, int camada, const std::string& tag = "Porto A") {
        SceneObject* o = w.createObject("Item");
        o->setPosition(pos);
        o->setLayer(camada);
        o->setTag(tag);
        auto* v = o->addComponent<engine::BoxVolume>();
        v->setTrigger(true);
        v->setSize({2, 2, 2});
        return o;
    }
    void Passar(float segundos, float passo = 0.1f) {
        // A step of 0.25 adds up exactly in binary while 0.1 does not, so with the default step
        // the run may be one step longer than asked.
        for (float t = 0; t < segundos; t += passo) w.step(passo);
    }
    static Embarcaveis& Grupo(Enemy* e, int camada) {
        for (auto& g : e->DadosVessel->Embarcados)
            if (g && g->LayerEmbarcavel == camada) return *g;
        throw std::runtime_error("no group");
    }
};

/// A voyage record holding one competitor at (x, z), heading 0, empty.
Partida Salva(float x, float z) {
    Partida p;
    p.ConPosX = {x};
    p.ConPosZ = {z};
    p.ConRotY = {0};
    // Each list gets one entry, because a competitor is read from the same index in all of them.
    p.Passageiros = p.Mercadorias = p.Pescados = p.Carretas = p.Animais = p.Galoes = p.Veiculos = {0};
    return p;
}

// One hour is 480 s of scaled time, so two hours give 960. The wait applies to a fresh outbound
// leg and to a vessel without an entry in a continued outbound voyage; a restored or an inbound
// one sails at once.
TEST(Enemy, DepartsAfterItsHoursOnlyOnAFreshOutboundLeg) {
    struct Case {
        const char* leg;
        int sentido;
        bool emViagem;
        float partida;  ///< seconds of scaled time until it sails
        bool naGravação = true;  ///< the saved voyage holds its entry
    } cases[] = {
        {"fresh outbound, two hours", -1, false, 960},
        {"continued outbound", -1, true, 0},
        {"continued, but switched on after the save", -1, true, 960, false},
        {"fresh inbound", 1, false, 0},
        {"continued inbound", 1, true, 0},
    };
    for (const Case& c : cases) {
        Rivais r(c.sentido, c.emViagem);
        Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {100, 90, 100}, 2);
        if (c.emViagem && c.naGravação) e->DefCarregamento(Salva(-50, -50), 0);
        r.Preparar(e);
        // Preparation leaves the component disabled even when there is no wait; it is switched on
        // during the steps that follow.
        EXPECT_FALSE(e->enabled()) << c.leg;
        if (c.partida > 0) {
            // Stops at 959 s; the 1.5 s below carry the clock to 960.5, just past the hour.
            r.Passar(c.partida - 1, 0.25f);
            EXPECT_FALSE(e->enabled()) << c.leg << ": still waiting a second before its hour";
        }
        r.Passar(1.5f, 0.25f);
        EXPECT_TRUE(e->enabled()) << c.leg;
        EXPECT_TRUE(e->object().getComponent<engine::NavMeshAgent>()->enabled()) << c.leg;
        EXPECT_TRUE(e->object().getComponent<engine::AudioSource>()->isPlaying()) << c.leg;
    }
}

// The draw runs from capacity / 2 in whole numbers to capacity - 1: 10 gives 5 to 9, 3 gives 1 to
// 2, and 1 gives just 0. A capacity of 0 must stay at 0 and not go to -1.
TEST(Enemy, AFreshOutboundLegStartsHalfToNearlyFullAndInboundEmpty) {
    struct Case {
        int capacidade;
        int minimo, maximo;
    } cases[] = {{10, 5, 9}, {1, 0, 0}, {2, 1, 1}, {3, 1, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        teste::Forma forma;
        forma.carga = {{11, 0}, {12, c.capacidade}};
        int menor = 1000, maior = -1;
        // Both ends of the range have to turn up within 24 draws; the seeds are fixed, so the
        // result is the same on each run.
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            Rivais r(-1, false, false, seed, forma);
            Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {100, 90, 100});
            r.Preparar(e);
            const int q = Rivais::Grupo(e, 12).Quantidade;
            menor = std::min(menor, q);
            maior = std::max(maior, q);
        }
        EXPECT_EQ(menor, c.minimo) << "capacity " << c.capacidade;
        EXPECT_EQ(maior, c.maximo) << "capacity " << c.capacidade;
    }
    Rivais r(1, false);
    Enemy* e = r.Concorrente("Rival", {5, 0, 7}, 0, {100, 90, 200});
    Rivais::Grupo(e, 12).Quantidade = 6;
    r.Preparar(e);
    EXPECT_EQ(Rivais::Grupo(e, 12).Quantidade, 0);
    // Inbound it starts at its end point and the marker stands where the scene had it.
    EXPECT_NEAR(e->object().position().x, 100, 1e-3);
    EXPECT_NEAR(e->object().position().z, 200, 1e-3);
    EXPECT_NEAR(e->object().eulerAngles().y, 90, 1e-2);
    ASSERT_TRUE(e->PortoFinal);
    EXPECT_NEAR(e->PortoFinal->position().x, 5, 1e-3);
    // The marker is shifted by the hull's AguaRefer, which at heading 0 lies along z.
    EXPECT_NEAR(e->PortoFinal->position().z, 7 + r.modelo->AguaRefer, 1e-3);
}

// Within 20 units the distance caps the power, as 20 × 0.05 = 1 is full power. At 50 units the
// factor would be 2.5, so the engine's 200 is the limit.
TEST(Enemy, PowerClimbsByOneAFrameAndIsCutNearTheTarget) {
    struct Case {
        float distancia;
        int frames;
        int esperado;
    } cases[] = {
        {50, 10, 10},     // climbs one a frame
        {50, 400, 200},   // up to the engine's power
        {10, 400, 100},   // 10 units away: trunc(10 × 0.05 × 200)
        {0, 400, 0},      // at the target: stopped
    };
    for (const Case& c : cases) {
        Rivais r(1, false);  // inbound: it sails at once
        Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 0});
        r.Preparar(e);
        r.w.step(0.02f);
        ASSERT_TRUE(e->enabled());
        SceneObject* alvo = r.w.createObject("Alvo");
        alvo->setPosition(e->object().position() + Vec3{0, 0, c.distancia});
        // Set after the first step, so that it replaces whatever target the vessel chose when it
        // sailed.
        e->DestinoEnemy = alvo;
        for (int i = 0; i < c.frames; ++i) r.w.step(0.02f);
        EXPECT_EQ(e->PotenciaAtual(), c.esperado) << c.distancia << " units, " << c.frames << " frames";
        const float velocidade = e->object().getComponent<engine::NavMeshAgent>()->speed();
        // The product is cut to a whole number before the division by the weight; cutting after it
        // would give a different speed.
        EXPECT_FLOAT_EQ(velocidade, static_cast<float>(static_cast<int>(c.esperado * 55.0f)) / e->PesoBrutoAtual());
    }
}

// A contact moves one unit: inbound loads it, 0 to 1, and outbound unloads it, 4 to 3. A speed of
// exactly 1 still counts. With nothing left to unload, the item stays in the port.
TEST(Enemy, PortItemsCountOnlyOnceTheAgentSpeedIsOneOrLess) {
    struct Case {
        const char* what;
        int sentido;
        float velocidade;
        int antes, depois;
        bool itemRemovido;
    } cases[] = {
        {"inbound, still fast", 1, 1.5f, 0, 0, false},
        {"inbound, slowed", 1, 1.0f, 0, 1, true},
        {"outbound, still fast", -1, 3.0f, 4, 4, false},
        {"outbound, slowed", -1, 0.5f, 4, 3, true},
        {"outbound, nothing left", -1, 0.0f, 0, 0, false},
    };
    for (const Case& c : cases) {
        Rivais r(c.sentido, true);
        Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 0});
        r.Preparar(e);
        r.w.step(0.02f);
        Embarcaveis& g = Rivais::Grupo(e, 12);
        // Set after preparation and the first step, so that neither can alter the count.
        g.Quantidade = c.antes;
        // The vessel's own frame sets the agent's speed from its power, so there must be no step
        // between this line and the contact.
        e->object().getComponent<engine::NavMeshAgent>()->setSpeed(c.velocidade);
        SceneObject* item = r.Item({0, 0, 1}, 12);
        e->DestinoEnemy = item;
        const float peso = e->PesoBrutoAtual();
        e->onTriggerStay(*item->getComponent<engine::BoxVolume>());
        EXPECT_EQ(g.Quantidade, c.depois) << c.what;
        EXPECT_EQ(item->destroyRequested(), c.itemRemovido) << c.what;
        if (c.itemRemovido) {
            EXPECT_FALSE(e->DestinoEnemy) << c.what << ": the next frame picks the target again";
            EXPECT_NE(e->PesoBrutoAtual(), peso) << c.what;
        }
    }
}

// Contact alone is not enough: the marker has to be the vessel's own and its present target. That
// keeps a vessel from ending at a neighbour's marker, or at its own while it still heads for
// cargo.
TEST(Enemy, ArrivesOnlyAtItsOwnCurrentMarkerAndKeepsItsEmptyGroups) {
    struct Case {
        const char* what;
        bool marcaPropria;
        bool alvoEhMarca;
        bool chega;
    } cases[] = {
        {"own marker, its target", true, true, true},
        {"own marker, another target", true, false, false},
        {"another vessel's marker", false, true, false},
    };
    for (const Case& c : cases) {
        Rivais r(-1, true);
        Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 30});
        Enemy* outro = r.Concorrente("Outro", {50, 0, 0}, 0, {50, 0, 30});
        r.Preparar(e);
        r.Preparar(outro);
        r.w.step(0.02f);
        Rivais::Grupo(e, 12).Quantidade = 3;
        // Builds the models for the three units, so that the later childCount of 0 shows they were
        // removed.
        Rivais::Grupo(e, 12).CarregarEmbarcavel(std::vector<engine::MaterialPtr>{});
        SceneObject* marca = c.marcaPropria ? e->PortoFinal.get() : outro->PortoFinal.get();
        e->DestinoEnemy = c.alvoEhMarca ? marca : r.Item({0, 0, 200}, 12);
        e->object().getComponent<engine::NavMeshAgent>()->setSpeed(0.5f);
        e->onTriggerStay(*marca->getComponent<engine::BoxVolume>());
        // Destruction is only requested during the contact; this step carries it out before the
        // children are counted.
        r.w.step(0.02f);
        EXPECT_EQ(e->Chegou(), c.chega) << c.what;
        EXPECT_EQ(!e->enabled(), c.chega) << c.what;
        Embarcaveis& g = Rivais::Grupo(e, 12);
        // The group object has to survive with 0 aboard, since Embarcados still refers to it.
        ASSERT_FALSE(g.object().destroyRequested()) << c.what << ": the group stays";
        if (c.chega) {
            EXPECT_EQ(g.Quantidade, 0) << c.what;
            EXPECT_EQ(g.object().childCount(), 0u) << c.what << ": its models went";
            EXPECT_FALSE(e->object().getComponent<engine::NavMeshAgent>()->enabled());
            EXPECT_FALSE(e->object().getComponent<engine::AudioSource>()->isPlaying());
        } else {
            EXPECT_EQ(g.Quantidade, 3) << c.what;
        }
    }
}

TEST(Enemy, TwoCompetitorsSavedAndTheSecondRestored) {
    Rivais r(-1, true);
    Enemy* a = r.Concorrente("A", {10, 0, 20}, 30, {0, 0, 300});
    Enemy* b = r.Concorrente("B", {-40, 0, 60}, 270, {0, 0, 300});
    Rivais::Grupo(a, 12).Quantidade = 2;
    Rivais::Grupo(b, 12).Quantidade = 7;
    Rivais::Grupo(b, 11).Quantidade = 0;
    // Each DefSalvamento call appends one entry to all ten lists, zeros included, so A is index 0
    // and B is index 1 in each.
    Partida p;
    a->DefSalvamento(p);
    b->DefSalvamento(p);
    for (std::size_t n : {p.ConPosX.size(), p.ConPosZ.size(), p.ConRotY.size(), p.Passageiros.size(), p.Mercadorias.size(),
                          p.Pescados.size(), p.Carretas.size(), p.Animais.size(), p.Galoes.size(), p.Veiculos.size()})
        EXPECT_EQ(n, 2u);
    EXPECT_EQ(p.Mercadorias[1], 7);
    EXPECT_EQ(p.Pescados[1], 0) << "a kind it does not carry";

    // A continued outbound voyage: it sails on from where it was saved, with its load,
    // toward the marker at its authored end point.
    Enemy* c = r.Concorrente("C", {500, 0, 500}, 0, {0, 0, 300});
    c->DefCarregamento(p, 1);
    r.Preparar(c);
    EXPECT_NEAR(c->object().position().x, -40, 1e-3);
    EXPECT_NEAR(c->object().position().z, 60, 1e-3);
    EXPECT_NEAR(c->object().eulerAngles().y, 270, 1e-2);
    EXPECT_EQ(Rivais::Grupo(c, 12).Quantidade, 7);
    ASSERT_TRUE(c->PortoFinal);
    EXPECT_NEAR(c->PortoFinal->position().x, 0, 1e-3);
    EXPECT_NEAR(c->PortoFinal->position().z, 300, 1e-3);
}

// The counterpart of the fresh inbound leg: the load of 6 stays, and the vessel starts at (70, 80)
// from the record, not at its end point (300, 300).
TEST(Enemy, AContinuedInboundLegKeepsTheRestoredLoad) {
    Rivais r(1, true);
    Partida p;
    p.ConPosX = {70};
    p.ConPosZ = {80};
    p.ConRotY = {180};
    p.Passageiros = {2};
    p.Mercadorias = {6};
    p.Pescados = p.Carretas = p.Animais = p.Galoes = p.Veiculos = {0};
    Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {300, 0, 300});
    e->DefCarregamento(p, 0);
    r.Preparar(e);
    EXPECT_EQ(Rivais::Grupo(e, 12).Quantidade, 6);
    EXPECT_NEAR(e->object().position().x, 70, 1e-3);
    EXPECT_NEAR(e->object().position().z, 80, 1e-3);
}

TEST(Enemy, OnlyChartersKeepTheirNamePlates) {
    for (bool fretado : {false, true}) {
        Rivais r(-1, false);
        Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 300});
        e->Fretado = fretado;
        ConfBarco* barco = e->DadosVessel.get();
        r.Preparar(e);
        // The removed parts are gone only after a step; the handles on barco then read as null.
        r.w.step(0.02f);
        EXPECT_EQ(static_cast<bool>(barco->Bombordo), fretado);
        EXPECT_EQ(static_cast<bool>(barco->Boreste), fretado);
        EXPECT_FALSE(barco->Painel) << "the dashboard goes either way";
    }
}

TEST(Enemy, SailsToATaggedItemUnloadsAndEndsAtItsMarker) {
    Rivais r(-1, true, true);
    Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 150});
    SceneObject* outro = r.Item({120, 0, 60}, 12, "Porto B");
    r.Item({-80, 0, 60}, 12);
    r.Preparar(e);
    // One unit, so a single call empties the vessel and the next target is its own marker.
    Rivais::Grupo(e, 12).Quantidade = 1;
    Rivais::Grupo(e, 11).Quantidade = 0;
    r.Passar(200);
    EXPECT_EQ(Rivais::Grupo(e, 12).Quantidade, 0) << "it called at its own port item";
    EXPECT_FALSE(outro->destroyRequested()) << "not at another line's";
    EXPECT_TRUE(e->Chegou());
    // It stops when the boxes touch, short of the marker's centre, so the check allows some
    // distance.
    EXPECT_LT(engine::distance(e->object().position(), e->PortoFinal->position()), 8.0f);
}

TEST(Enemy, EngineSoundIsHeardFromTheVesselAtTheSettingsVolumeAndRisesWithPower) {
    Rivais r(1, false);  // inbound: it sails at once
    Enemy* e = r.Concorrente("Rival", {0, 0, 0}, 0, {0, 0, 0});
    Configuracoes c;
    c.Volume = 0.6f;
    e->PrepararEmbarcação(*r.terreno, *r.biblioteca, c);
    auto* som = e->object().getComponent<engine::AudioSource>();
    EXPECT_EQ(som->clip, r.motor->Ronco) << "the vessel's own engine";
    EXPECT_FLOAT_EQ(som->volume, 0.6f) << "the settings' volume; the distance is the device's to fade";
    EXPECT_TRUE(som->spatial);
    EXPECT_FLOAT_EQ(som->referenceDistance, Enemy::kRoncoPerto);
    EXPECT_FLOAT_EQ(som->maxDistance, Enemy::kRoncoLonge);
    EXPECT_TRUE(som->loop);
    EXPECT_FLOAT_EQ(som->pitch, 0.4f);
    r.w.step(0.02f);
    ASSERT_TRUE(som->isPlaying());
    SceneObject* alvo = r.w.createObject("Alvo");
    // At 500 units the nearness cap has no effect and the power can climb to 200.
    alvo->setPosition({0, 0, 500});
    e->DestinoEnemy = alvo;
    // About half power: 100 / 200 * 1.5 + 0.4 = 1.15.
    for (int i = 0; i < 100; ++i) r.w.step(0.02f);
    EXPECT_NEAR(som->pitch, static_cast<float>(e->PotenciaAtual()) / 200.0f * 1.5f + 0.4f, 1e-5);
    // With these the climb has had 300 frames, more than the 200 it needs: 1 * 1.5 + 0.4 = 1.9.
    for (int i = 0; i < 200; ++i) r.w.step(0.02f);
    EXPECT_NEAR(som->pitch, 1.9f, 1e-5) << "full power";
    EXPECT_FLOAT_EQ(som->volume, 0.6f) << "power changes the pitch, never the volume";
}


}  // namespace

namespace {

// Record entries are matched to the children of Inimigos by order, so A takes entry 0 and B, with
// none left, is treated as on a fresh leg.
TEST(Enemy, AContinuedVoyageRestoresOnlyTheCompetitorsItsRecordHolds) {
    Rivais r(-1, true);
    engine::SceneObject* grupo = r.w.createObject("Inimigos");
    r.terreno->Inimigos = grupo;
    Enemy* a = r.Concorrente("A", {0, 0, 0}, 0, {0, 0, 300}, 1);
    Enemy* b = r.Concorrente("B", {40, 0, 0}, 0, {40, 0, 300}, 1);
    a->object().setParent(grupo, true);
    b->object().setParent(grupo, true);
    Partida p = Salva(-50, 120);  // saved before B was in the scene
    p.EmViagem = true;
    r.terreno->ConfigurarCena(nullptr, *r.biblioteca, p);
    EXPECT_NEAR(a->object().position().x, -50, 1e-3);
    EXPECT_NEAR(a->object().position().z, 120, 1e-3);
    EXPECT_NEAR(b->object().position().x, 40, 1e-3) << "B starts where the scene put it";
    EXPECT_NEAR(b->object().position().z, r.modelo->AguaRefer, 1e-3);
    // Both have a delay of one hour, 480 s; two seconds are enough for the restored A alone.
    r.Passar(2, 0.25f);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled()) << "B waits for its hour as on a fresh leg";
}

}  // namespace
