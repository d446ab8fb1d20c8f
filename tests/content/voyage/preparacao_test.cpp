// The preparation screen on the voyage scene: the new and continued branches from the
// voyage record, and the charter slots.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "voyage/player.h"
#include "world/linhas.h"
#include "world/municipio.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/trecho_terreno.h"
#include "world/terreno.h"

using engine::SceneObject;

namespace {

// The voyage scene with a speedboat fitted out as BarcoDef and `registro` as the saved voyage;
// `escolher` sets the dropdowns (the player's choice) before the start button is pressed.
struct Preparada : CenaDeTeste {
    engine::Ref<Preparação> prep;  ///< empty once the screen removed itself
    std::vector<engine::Ref<SceneObject>> fretes;  ///< the charter slots as built
    ConfBarco* barco = nullptr;

    explicit Preparada(const Partida& registro, int fretados = 0,
                       const std::function<void(Biblioteca&)>& antes = {}) {
        Biblioteca& b = *partilhado.biblioteca;
        for (auto& e : b.Embarcações)
            if (e && e->Classe == "LAN" && !barco) barco = e.get();
        barco->IndexMotor = 1;
        barco->IndexReves = 1;
        b.BarcoDef = barco;
        b.Fretados.assign(static_cast<std::size_t>(fretados), nullptr);
        if (antes) antes(b);
        Sistema::SalvarViagem(registro);
        prep = MontarTelaPreparacao(*w, cena, partilhado);
        fretes = prep->Fretes;
        w->step(0.02f);  // the screen's start-up
    }
    Player* iniciar(int municipio, int linha, int horaA, int horaB) {
        prep->DefMunicípio->setValue(municipio);
        prep->DefinirLinha->setValue(linha);
        prep->Embarque->setValue(horaA);
        prep->Desembarque->setValue(horaB);
        prep->IniciarPartida();
        Player* p = prep->ObjetoPlayer.get();
        w->step(0.02f);
        return p;
    }
    Terreno& terreno() { return *cena.terreno; }
    int carga() const {
        int n = 0;
        for (auto& g : barco->Embarcados) n += g ? g->Quantidade : 0;
        return n;
    }
    int capacidade() const {
        int n = 0;
        for (auto& g : barco->Embarcados) n += g ? g->Capacidade : 0;
        return n;
    }
};

Partida registro(int municipio, int linha, int sentido) {
    Partida p;
    p.Municipio = municipio;
    p.Linha = linha;
    p.Sentido = sentido;
    p.JogPosX = -1200;
    p.JogPosZ = 260;
    p.JogRotY = 75;
    return p;
}

}  // namespace

TEST(Preparacao, StartUpFillsTheDropdownsWithTheirTexts) {
    Preparada t(registro(0, 0, -1));
    EXPECT_EQ(t.prep->Console->text, "Escolha o município e a localidade para jogar!");
    ASSERT_EQ(t.prep->DefMunicípio->options.size(), 4u);
    EXPECT_EQ(t.prep->DefMunicípio->options[3], "Município: Parintins");
    ASSERT_EQ(t.prep->Embarque->options.size(), 24u);
    EXPECT_EQ(t.prep->Embarque->options[4], "Saída do Interior:\n4:00");
    EXPECT_EQ(t.prep->Desembarque->options[23], "Saída para o Interior:\n23:00");
    EXPECT_EQ(t.prep->DefinirLinha->options.at(0), "Linha: Manaus - Careiro da Várzea - Manaus");
    EXPECT_EQ(t.prep->Embarque->value(), 4);
    EXPECT_EQ(t.prep->Desembarque->value(), 11);
    // Another municipality lists its own lines and shows its own stretch.
    t.prep->DefMunicípio->setValue(2);
    EXPECT_EQ(t.prep->DefinirLinha->options.at(1), "Linha: Manaus - Itapiranga - Manaus");
    EXPECT_EQ(t.prep->Imagem->texture, t.cena.municípios[2]->getComponent<Municipio>()->Ilustracao);
}

TEST(Preparacao, NewVoyageBranchesOnTheRecordedLineAndDirection) {
    struct Caso {
        const char* nome;
        Partida antes;
        int municipio, linha;
        int sentido;     // the leg that follows
        int estagio;
        bool cheia;
        bool noPolo;     // starts at the capital's start position, else at the stored arrival
    };
    const Caso casos[] = {
        {"same line after an outbound arrival: inbound, empty, from the arrival", registro(1, 1, 1), 1, 1, 1, 0, false, false},
        {"same line outbound: keeps outbound", registro(1, 1, -1), 1, 1, -1, 1, true, true},
        {"another line of the same municipality resets to outbound", registro(1, 1, 1), 1, 0, -1, 1, true, true},
        {"another municipality resets to outbound", registro(1, 1, 1), 3, 0, -1, 3, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Preparada t(c.antes);
        Player* p = t.iniciar(c.municipio, c.linha, 6, 15);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(t.partilhado.sistema->Sentido, c.sentido);
        EXPECT_EQ(Sistema::CarregarViagem().Sentido, c.sentido) << "the record goes out with the leg's direction";
        EXPECT_EQ(t.terreno().Estagio, c.estagio);
        EXPECT_EQ(t.terreno().Hora, c.sentido == 1 ? 6 : 15);
        EXPECT_EQ(t.terreno().Minuto, 0);
        EXPECT_EQ(t.carga(), c.cheia ? t.capacidade() : 0);
        const engine::Vec3 polo = Municipio::PosiçãoInicialPolo("Manaus", "LAN");
        const engine::Vec3 esperado = c.noPolo ? engine::Vec3{polo.x, 0, polo.z} : engine::Vec3{-1200, 0, 260};
        // The vessel's set-up moves its pivot astern of the place given for the bow.
        EXPECT_LT((p->PosiçãoSegura() - esperado).length(), 15.0f);
        ASSERT_TRUE(p->Destino);
        // The vessel's set-up made the arrival trigger from the port's box.
        bool gatilho = false;
        for (auto* v : p->Destino->getComponents<engine::BoxVolume>()) gatilho = gatilho || v->isTrigger();
        EXPECT_TRUE(gatilho);
        if (c.sentido == 1) {
            EXPECT_EQ(p->Destino.get(), t.terreno().PortosCidade[0].get());
        } else {
            const auto& linha = t.geo->dados.municípios[static_cast<std::size_t>(c.municipio)].Linhas[static_cast<std::size_t>(c.linha)];
            EXPECT_EQ(p->Destino->name(), linha.PortoFinal);
        }
        EXPECT_TRUE(t.terreno().object().activeSelf());
        // The loaded stretch's ports and piers are filled; outbound every item is to be set down.
        int itens = 0, marcados = 0;
        for (auto& r : t.w->roots(engine::Zone::Scene)) {
            if (r->layer() < 11 || r->layer() > 17) continue;
            ++itens;
            auto* mr = r->getComponent<engine::MeshRenderer>();
            marcados += mr && !mr->materials.empty() &&
                        mr->materials[0] == t.terreno().Desembarque[static_cast<std::size_t>(r->layer() - 11)];
        }
        EXPECT_GT(itens, 50);
        EXPECT_EQ(marcados, c.sentido == 1 ? 0 : itens);
        EXPECT_EQ(t.terreno().EstagiosReference, t.geo->dados.municípios[static_cast<std::size_t>(c.municipio)].Estagios);
        EXPECT_FALSE(t.prep) << "the screen removed itself";
        const Partida salvo = Sistema::CarregarViagem();
        EXPECT_EQ(salvo.Municipio, c.municipio);
        EXPECT_EQ(salvo.Linha, c.linha);
        EXPECT_EQ(salvo.HoraA, 6);
        EXPECT_EQ(salvo.HoraB, 15);
        EXPECT_EQ(salvo.Estagio, c.estagio);
    }
}

TEST(Preparacao, ASavedVoyageContinuesAtOnceWithItsLineHourMinuteAndStage) {
    Partida r = registro(2, 1, -1);
    r.EmViagem = true;
    r.Estagio = 1;
    r.HoraSalva = 14;
    r.MinSalvo = 37;
    Preparada t(r);
    // No press of the start button: the start-up continued the voyage.
    EXPECT_FALSE(t.prep);
    EXPECT_EQ(t.terreno().Hora, 14);
    EXPECT_EQ(t.terreno().Minuto, 37);
    EXPECT_EQ(t.terreno().Estagio, 1);
    EXPECT_TRUE(t.terreno().object().activeSelf());
    // The saved line is the second of Urucurituba, not the first (restored after its municipality).
    const Partida salvo = Sistema::CarregarViagem();
    EXPECT_EQ(salvo.Municipio, 2);
    EXPECT_EQ(salvo.Linha, 1);
    EXPECT_EQ(salvo.Estagio, 1);
    SceneObject* jogador = t.w->findObject("Player");
    ASSERT_NE(jogador, nullptr);
    ASSERT_TRUE(jogador->getComponent<Player>()->Destino);
    EXPECT_EQ(jogador->getComponent<Player>()->Destino->name(), "Porto de Itapiranga");
}

TEST(Preparacao, AnIndexTheListsDoNotHaveFallsBackToTheFirst) {
    Partida r = registro(9, 7, -1);
    r.HoraA = 40;
    Preparada t(r);
    EXPECT_EQ(t.prep->DefMunicípio->value(), 0);
    EXPECT_EQ(t.prep->DefinirLinha->value(), 0);
    EXPECT_EQ(t.prep->Embarque->value(), 0);
    Player* p = t.iniciar(0, 0, 4, 11);
    EXPECT_NE(p, nullptr);
}

TEST(Preparacao, CharterSlotsFollowTheCatalogsChartered) {
    struct Caso {
        bool emViagem;
    };
    for (Caso c : {Caso{false}, Caso{true}}) {
        SCOPED_TRACE(c.emViagem);
        Partida r = registro(0, 0, -1);
        r.EmViagem = c.emViagem;
        // Slot 1 holds a chartered vessel; slot 0 is empty.
        ConfBarco* fretado = nullptr;
        Preparada t(r, 2, [&](Biblioteca& b) {
            for (auto& e : b.Embarcações)
                if (e && e->Classe == "BAR" && !fretado) fretado = e.get();
            fretado->IndexMotor = 1;
            fretado->IndexReves = 1;
            b.Fretados[1] = fretado;
        });
        ASSERT_NE(fretado, nullptr);
        engine::Ref<SceneObject> vazia = t.fretes.at(0), cheia = t.fretes.at(1);
        // A continued voyage handled the slots at the start-up already.
        Player* p = nullptr;
        if (!c.emViagem) p = t.iniciar(0, 0, 4, 11);
        else if (SceneObject* o = t.w->findObject("Player")) p = o->getComponent<Player>();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(vazia) << "an empty slot is removed";
        ASSERT_TRUE(cheia);
        EXPECT_EQ(cheia->parent(), t.terreno().Inimigos.get());
        ASSERT_EQ(cheia->childCount(), 1u);
        EXPECT_NE(cheia->child(0)->getComponent<ConfBarco>(), nullptr);
        // The charter income goes to the vessel of a new voyage only.
        EXPECT_EQ(p->EmbAluguel, c.emViagem ? 0 : t.partilhado.biblioteca->ValorFretDeEmbarcação(*fretado));
        EXPECT_GT(t.partilhado.biblioteca->ValorFretDeEmbarcação(*fretado), 0);
    }
}

TEST(Preparacao, TheMinimapDrawsTheCoarseGroundTheWaterAndMarkersAndNoOtherCameraTheCoarseGround) {
    Preparada t(registro(0, 0, -1));
    // The view behind the preparation screen looks at copies of the chunks.
    ASSERT_NE(t.cena.câmera, nullptr);
    EXPECT_FALSE(t.cena.câmera->getComponent<engine::Camera>()->drawsLayer(kCamadaChãoMapa));
    Player* p = t.iniciar(0, 0, 4, 11);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 200; ++i) t.w->step(0.02f);  // the streaming brings the chunks around the vessel
    int minimapas = 0, outras = 0;
    // The scene's cameras (the catalog's own vessels wait in the persistent zone, switched off).
    std::vector<engine::Camera*> câmeras;
    for (auto& r : t.w->roots(engine::Zone::Scene))
        for (engine::Camera* c : r->getComponentsInChildren<engine::Camera>(true)) câmeras.push_back(c);
    for (engine::Camera* c : câmeras) {
        const std::string nome = c->object().name();
        // The competitors' copies of catalog vessels keep their rigs switched off; the vessel's
        // own rigs are set up by their Câmera (tests/screen/camera_test.cpp), which this
        // catalog leaves out.
        if (t.terreno().Inimigos && c->object().isDescendantOf(t.terreno().Inimigos.get())) continue;
        if (c->object().isDescendantOf(&p->object()) && !c->targetTexture) continue;
        if (c->targetTexture) {
            ++minimapas;
            for (int camada : {kCamadaChãoMapa, kCamadaÁgua, kCamadaMarcadores}) EXPECT_TRUE(c->drawsLayer(camada)) << camada;
            // The full ground, structures, buildings, canopy and embarkables cost it more than the player's view.
            for (int camada : {0, 2, kCamadaCopa, kCamadaPrédios, 9, 11}) EXPECT_FALSE(c->drawsLayer(camada)) << camada;
        } else {
            ++outras;
            // It would lie on the full ground, a second picture of it fighting the first.
            EXPECT_FALSE(c->drawsLayer(kCamadaChãoMapa)) << nome;
            EXPECT_TRUE(c->drawsLayer(0) && c->drawsLayer(kCamadaÁgua)) << nome;
        }
    }
    EXPECT_EQ(minimapas, 1);
    EXPECT_GE(outras, 1) << "the pause map";
    int trechos = 0;
    for (auto& r : t.terreno().TerrenosNaCena) {
        if (!r) continue;
        ++trechos;
        SceneObject* mapa = r->find("Mapa");
        ASSERT_NE(mapa, nullptr) << r->name();
        EXPECT_EQ(mapa->layer(), kCamadaChãoMapa);
        auto* malha = mapa->getComponent<engine::MeshRenderer>();
        ASSERT_NE(malha, nullptr);
        ASSERT_TRUE(malha->mesh);
        EXPECT_LT(malha->mesh->triangleCount() * 3, r->getComponent<engine::MeshRenderer>()->mesh->triangleCount());
    }
    EXPECT_GT(trechos, 0);
    ASSERT_TRUE(t.terreno().Aguas);
    for (auto& a : t.terreno().Aguas->children()) EXPECT_EQ(a->layer(), kCamadaÁgua) << a->name();
}
