// World streaming: one member of each group per frame, the boundary distances, night-only objects.
#include <gtest/gtest.h>

#include "cena_viagem_de_teste.h"

using teste::CenaViagem;

namespace {

/// A scene set up at `hora` with the vessel at the origin and a radius of 250.
struct Streaming : CenaViagem {
    // Tests move the vessel through this pointer to change the distances between frames.
    teste::JogadorFalso* jogador = nullptr;
    Streaming() {
        configuracoes(0, 1, 250);
        jogador = criarJogador();
    }
    // Set-up is a separate call so that a test can place its objects and choose their starting
    // state first. The default hour is noon, which is outside the night hours.
    void iniciar(int hora = 12) { configurar(jogador, hora); }
    /// One frame of streaming (and a clock that does not reach a minute).
    void quadro() { world().step(0.02f); }
    // The house joins the end of the building group, so the order of calls is the order in which
    // the frames visit them. Layer 2 makes it a night-only object; layer 0 is an ordinary
    // building.
    engine::SceneObject* casa(const std::string& nome, engine::Vec3 pos, int layer = 0) {
        engine::SceneObject* o = world().createObject(nome, terreno->Edificios.get());
        o->setPosition(pos);
        o->setLayer(layer);
        return o;
    }
};

}  // namespace

// At exactly 250 both starting states end shown, and at 250.5 both end hidden, so the result
// depends on distance alone and not on what was shown before.
TEST(Streaming, ACompetitorIsHiddenBeyondTheRadiusAndShownAtItOrInside) {
    struct Caso {
        float distancia;
        bool visivelAntes;
        bool visivelDepois;
    } casos[] = {
        {250, true, true},  {250, false, true},   // hide is strictly beyond, show at or inside
        {250.5f, true, false}, {250.5f, false, false}, {10, false, true},
    };
    for (const Caso& c : casos) {
        // With a single competitor in a new scene, the first frame is certain to visit it.
        Streaming cena;
        auto* concorrente = cena.criarConcorrente("Concorrente", {c.distancia, 0, 0});
        concorrente->ModeloEmbarcação()->setActive(c.visivelAntes);
        cena.iniciar();
        cena.quadro();
        EXPECT_EQ(concorrente->ModeloEmbarcação()->activeSelf(), c.visivelDepois)
            << c.distancia << (c.visivelAntes ? " shown" : " hidden");
        EXPECT_TRUE(concorrente->object().activeSelf()) << "the competitor itself keeps sailing";
    }
}

TEST(Streaming, ACompetitorsLightsFollowTheNightOnlyWhileItsModelIsShown) {
    struct Caso {
        int hora;
        bool modelo;
        bool luzesAntes;
        bool luzesDepois;
    } casos[] = {
        {19, true, false, true}, {4, true, false, true}, {5, true, true, false}, {18, true, true, false},
        {12, true, true, false}, {22, false, false, false},  // a hidden model's lights are left alone
    };
    for (const Caso& c : casos) {
        Streaming cena;
        // At 500 the competitor is beyond the radius, so a shown model is due to be hidden in this
        // same frame. The expected light changes therefore require the lights to be handled by the
        // model's state on arrival, before it is hidden. In the hour 22 case the model is already
        // hidden and the lights stay off.
        auto* concorrente = cena.criarConcorrente("Concorrente", {500, 0, 0});
        concorrente->LuzesEmbarcação()->setActive(c.luzesAntes);
        concorrente->ModeloEmbarcação()->setActive(c.modelo);
        cena.iniciar(c.hora);
        cena.quadro();
        EXPECT_EQ(concorrente->LuzesEmbarcação()->activeSelf(), c.luzesDepois) << "hora " << c.hora;
    }
}

// The group holds A, Boia and B at indexes 0, 1 and 2, all out of range and shown at first. Each
// frame switches off just one, so those still shown after a frame prove they have not been visited
// yet.
TEST(Streaming, OneCompetitorPerFrameAndAPlainChildIsSwitchedItself) {
    Streaming cena;
    auto* a = cena.criarConcorrente("A", {1000, 0, 0});
    // This child has no competitor behaviour and so no model of its own to hide; the object itself
    // is switched.
    engine::SceneObject* boia = cena.world().createObject("Boia", cena.terreno->Inimigos.get());
    boia->setPosition({0, 0, 2000});
    auto* b = cena.criarConcorrente("B", {0, 0, 900});
    cena.iniciar();
    cena.quadro();
    EXPECT_FALSE(a->ModeloEmbarcação()->activeSelf());
    EXPECT_TRUE(boia->activeSelf());
    EXPECT_TRUE(b->ModeloEmbarcação()->activeSelf());
    cena.quadro();
    EXPECT_FALSE(boia->activeSelf());
    EXPECT_TRUE(b->ModeloEmbarcação()->activeSelf());
    cena.quadro();
    EXPECT_FALSE(b->ModeloEmbarcação()->activeSelf());
    // The cursor wraps in the same frame that visits the last member, so three frames over three
    // members leave it at 0 and not at 3.
    EXPECT_EQ(cena.terreno->CursorInimigo(), 0);
}

// The edge differs from the competitors' one: at exactly 250 a building is off, while a competitor
// is shown.
TEST(Streaming, ABuildingIsOnOnlyStrictlyInsideTheRadius) {
    struct Caso {
        float distancia;
        bool ativo;
    } casos[] = {{249.9f, true}, {250, false}, {600, false}, {0, true}};
    for (const Caso& c : casos) {
        Streaming cena;
        engine::SceneObject* casa = cena.casa("Casa", {0, 0, c.distancia});
        // Starting from the opposite state means the frame has to do the switching; an object left
        // untouched would fail.
        casa->setActive(!c.ativo);
        cena.iniciar();
        cena.quadro();
        EXPECT_EQ(casa->activeSelf(), c.ativo) << c.distancia;
    }
}

// Both conditions must hold. The hours step at 4 to 5 and at 18 to 19, and the last case is at
// night but at exactly the radius, so it stays off.
TEST(Streaming, NightOnlyBuildingsShineFromNineteenToFourFiftyNine) {
    struct Caso {
        int hora;
        float distancia;
        bool ativo;
    } casos[] = {{5, 1, false}, {18, 1, false}, {19, 1, true}, {4, 1, true}, {0, 1, true},
                 {12, 1, false}, {22, 250, false}};
    for (const Caso& c : casos) {
        Streaming cena;
        engine::SceneObject* janelas = cena.casa("Janelas", {c.distancia, 0, 0}, 2);
        janelas->setActive(!c.ativo);
        cena.iniciar(c.hora);
        cena.quadro();
        EXPECT_EQ(janelas->activeSelf(), c.ativo) << "hora " << c.hora << " at " << c.distancia;
    }
}

TEST(Streaming, AGrowingOrShrinkingGroupKeepsItsRotation) {
    Streaming cena;
    for (int i = 0; i < 3; ++i) cena.casa("Casa " + std::to_string(i), {0, 0, 1000});
    cena.iniciar();
    cena.quadro();
    cena.quadro();
    EXPECT_EQ(cena.terreno->CursorCasa(), 2);
    // A spawner object handed over mid-voyage joins the rotation.
    engine::SceneObject* nova = cena.casa("Porto", {0, 0, 1000});
    // The cursor stands at 2 with four members now, so these two frames visit indexes 2 and 3. The
    // second one reaches the new object and wraps the cursor to 0.
    cena.quadro();
    cena.quadro();
    EXPECT_FALSE(nova->activeSelf());
    EXPECT_EQ(cena.terreno->CursorCasa(), 0);
    // Members removed behind the cursor: it starts again from the first, no member is skipped twice.
    cena.quadro();
    cena.quadro();
    EXPECT_EQ(cena.terreno->CursorCasa(), 2);
    // Removal waits for the next step, so the second call can still use index 3 although child 2
    // has just been destroyed.
    cena.world().destroy(cena.terreno->Edificios->child(2));
    cena.world().destroy(cena.terreno->Edificios->child(3));
    cena.quadro();
    ASSERT_EQ(cena.terreno->Edificios->childCount(), 2u);
    // The frame still saw four members and moved the cursor from 2 to 3, and only then did the
    // group shrink to two. The cursor is now past the end, so the next frame must check it against
    // the count: it restarts at 0, visits that member and leaves 1.
    EXPECT_EQ(cena.terreno->CursorCasa(), 3);
    cena.quadro();
    EXPECT_EQ(cena.terreno->CursorCasa(), 1);
}

TEST(Streaming, WaterTilesAreDrawnInsideTheRadiusPlusTwoHundredFifty) {
    Streaming cena;
    std::vector<engine::MeshRenderer*> tiles;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject* o = cena.world().createObject("Agua " + std::to_string(i), cena.terreno->Aguas.get());
        o->setPosition({static_cast<float>(i) * 100, 0, 0});
        tiles.push_back(o->addComponent<engine::MeshRenderer>());
    }
    cena.iniciar();
    // Ten tiles at one per frame need ten frames for a full turn.
    for (int i = 0; i < 10; ++i) cena.quadro();
    // The limit is 250 + 250 = 500 and is strict: the tile at 400 is drawn and the one at 500 is
    // not. The renderer is switched here, not the object.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->enabled(), i * 100 < 500) << i;
    // Moving away: every tile is revisited within ten frames.
    cena.jogador->object().setPosition({5000, 0, 0});
    for (int i = 0; i < 10; ++i) cena.quadro();
    for (auto* t : tiles) EXPECT_FALSE(t->enabled());
}

TEST(Streaming, ChunksAreCreatedInsideTheRadiusPlusTwoHundredFiftyAndRemovedAtIt) {
    Streaming cena;
    // Chunk centres are template position + (250, 0, 250): at 499, 500 and 2000 from the vessel.
    engine::SceneObject* perto = cena.world().createTemplate("Perto");
    perto->setPosition({249, 0, -250});
    engine::SceneObject* limite = cena.world().createTemplate("Limite");
    limite->setPosition({-250, 0, 250});
    engine::SceneObject* longe = cena.world().createTemplate("Longe");
    longe->setPosition({1750, 0, -250});
    cena.terreno->TerrenosPrefab = {perto, limite, longe};
    cena.iniciar();

    // The roots are counted after the set-up, so only what streaming adds is measured.
    const std::size_t raizes = cena.world().roots(engine::Zone::Scene).size();
    cena.quadro();
    ASSERT_TRUE(cena.terreno->TerrenosNaCena[0]);
    EXPECT_EQ(cena.terreno->TerrenosNaCena[0]->position(), perto->position()) << "at the template's placement";
    EXPECT_EQ(cena.world().roots(engine::Zone::Scene).size(), raizes + 1) << "one chunk per frame";
    cena.quadro();
    cena.quadro();
    EXPECT_FALSE(cena.terreno->TerrenosNaCena[1]) << "a centre at exactly the radius is out";
    EXPECT_FALSE(cena.terreno->TerrenosNaCena[2]);

    // Stay in range: the same instance is kept, not rebuilt.
    engine::SceneObject* instancia = cena.terreno->TerrenosNaCena[0].get();
    // Six frames are two more turns over the three templates, so the slot of the near chunk comes
    // up again while it is already filled.
    for (int i = 0; i < 6; ++i) cena.quadro();
    EXPECT_EQ(cena.terreno->TerrenosNaCena[0].get(), instancia);

    // Leave: the instance goes when its turn comes.
    cena.jogador->object().setPosition({-5000, 0, 0});
    // The slot's turn comes within these two steps, and the handle must read as empty afterwards.
    cena.quadro();
    cena.quadro();
    EXPECT_FALSE(cena.terreno->TerrenosNaCena[0]);
}

TEST(Streaming, NothingIsStreamedBeforeTheSetUpOrWithoutACentre) {
    Streaming cena;
    // At 1000 the house would be switched off by any visit, so finding it active proves that no
    // visit took place.
    engine::SceneObject* casa = cena.casa("Casa", {0, 0, 1000});
    for (int i = 0; i < 5; ++i) cena.quadro();
    EXPECT_TRUE(casa->activeSelf()) << "the manager is inactive until set up";
    cena.configurar(nullptr);
    for (int i = 0; i < 5; ++i) cena.quadro();
    EXPECT_TRUE(casa->activeSelf()) << "no vessel, no map camera: nothing to measure from";
    // The centre is read while running and not fixed at set-up, so giving it later is enough for
    // the next frame to stream.
    cena.terreno->Jogador = &cena.jogador->object();
    cena.quadro();
    EXPECT_FALSE(casa->activeSelf());
}

TEST(Streaming, AVesselThatTakesAnotherOnesPlaceInTheGroupIsSwitchedByItsOwnModel) {
    Streaming cena;
    auto* a = cena.criarConcorrente("A", {1000, 0, 0});
    cena.iniciar();
    cena.quadro();
    EXPECT_FALSE(a->ModeloEmbarcação()->activeSelf());
    cena.world().destroy(&a->object());
    // This frame completes the removal, so the next vessel created really takes index 0.
    cena.quadro();
    // A charter joins where A was: child 0 again, its model hidden and in range.
    auto* b = cena.criarConcorrente("B", {10, 0, 0});
    // The model starts hidden at a distance of 10, so it can only appear if the visit looks up B's
    // own model. A behaviour remembered for index 0 from A would be stale.
    b->ModeloEmbarcação()->setActive(false);
    cena.quadro();
    EXPECT_TRUE(b->ModeloEmbarcação()->activeSelf());
    // Its competitor behaviour removed, it is streamed as a plain object.
    cena.world().destroy(b);
    cena.quadro();
    // The behaviour is gone after that frame, so the pointer is cleared and the object is fetched
    // again through the group.
    b = nullptr;
    engine::SceneObject* objeto = cena.terreno->Inimigos->child(0);
    objeto->setPosition({1000, 0, 0});
    cena.quadro();
    EXPECT_FALSE(objeto->activeSelf());
}
