// The municipalities' lookups, the lines' city ports and the running of a municipality's spawners.
#include <gtest/gtest.h>

#include "catalog/conf_barco.h"
#include "cena_viagem_de_teste.h"
#include "world/geradores.h"
#include "world/linhas.h"
#include "world/municipio.h"
#include "world/pontao.h"
#include "world/portos.h"
#include "platform/physics/volume.h"

using teste::CenaViagem;

// The match is exact in case and accents. Index 0 is both the real answer for the capital and the
// fallback for an unknown name, so the log count is what tells the two apart: "Manaus" gives 0 in
// silence, "parintins" gives 0 with one line.
TEST(Municipio, IndexByExactNameAndTheCapitalForAnythingElse) {
    struct Caso {
        const char* nome;
        int index;
        bool registra;
    } casos[] = {
        {"Manaus", 0, false},      {"Careiro da Várzea", 0, false}, {"Itacoatiara", 1, false},
        {"Urucurituba", 2, false}, {"Parintins", 3, false},         {"parintins", 0, true},
        {"Careiro da Varzea", 0, true}, {"", 0, true},
    };
    for (const Caso& c : casos) {
        // A new capture for each case starts the count from zero. It has to exist before the
        // lookup runs, or the line would be missed.
        teste::LogCapturado log;
        EXPECT_EQ(Municipio::IndexMunicipio(c.nome), c.index) << c.nome;
        EXPECT_EQ(log.size(), c.registra ? 1u : 0u) << c.nome;
    }
}

// The direction picks the end of the list where a new voyage starts: -1 takes the first stage, and
// another value takes the last, index 3 of four here.
TEST(Municipio, StagesOfANewAndOfAContinuedVoyage) {
    CenaViagem cena;
    auto* m = cena.world().createTemplate("Parintins")->addComponent<Municipio>();
    m->Estagios = {"Parintins", "Urucurituba", "Itacoatiara", "Manaus"};
    EXPECT_EQ(m->EstagioIncial(-1), 0);
    EXPECT_EQ(m->EstagioIncial(1), 3);
    EXPECT_EQ(m->EstagioIncial(0), 3) << "anything but -1 is inbound";
    // A continued voyage mirrors the saved stage: with four entries, stage i becomes 3 - i, so 0
    // gives 3 and 3 gives 0. By the same sum 4 and -1 would land on -1 and 4, both outside the
    // list, which is why they need the fallback.
    const int interm[] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->EstagioInterm(i), interm[i]);

    // A saved stage outside the list, or an empty list, falls back to the capital with a log line.
    const std::size_t antes = cena.log.size();
    EXPECT_EQ(m->EstagioInterm(4), 0);
    EXPECT_EQ(m->EstagioInterm(-1), 0);
    m->Estagios.clear();
    EXPECT_EQ(m->EstagioIncial(-1), 0);
    // Three calls fell back since the count was taken: stage 4, stage -1 and the empty list. Each
    // adds its own line.
    EXPECT_EQ(cena.log.size(), antes + 3);
}

TEST(Municipio, OutboundRunsTheSpawnersInReverseChildOrder) {
    CenaViagem cena;
    auto* m = cena.world().createObject("Itacoatiara")->addComponent<Municipio>();
    m->Geradores = cena.world().createObject("Geradores", &m->object());
    // Child order is creation order, so G0 has index 0 and G4 has index 4. The expectations below
    // depend on that.
    for (int i = 0; i < 5; ++i) cena.world().createObject("G" + std::to_string(i), m->Geradores.get());
    // With five children the outbound step i maps to 4 - i, so step 0 takes the last child.
    // Inbound leaves the step as it is.
    EXPECT_EQ(m->GeradorReferencia(-1, 0), 4);
    EXPECT_EQ(m->GeradorReferencia(-1, 4), 0);
    EXPECT_EQ(m->GeradorReferencia(1, 0), 0);
    EXPECT_EQ(m->GeradorReferencia(1, 3), 3);
}

TEST(Municipio, FloatingPierCountsAndTemplatesPerKind) {
    struct Caso {
        // The two lookups are independent. Layers 14 and 16 have a count of 0 and still name
        // templates 6 and 7, while layer 12 has a count of 12 with template 0. A template of 0
        // therefore can't be read as "nothing to spawn".
        int layer, maximo, modelo;
    } casos[] = {{11, 2, 1}, {12, 12, 0}, {13, 12, 4}, {14, 0, 6}, {15, 50, 5},
                 {16, 0, 7}, {17, 0, 0},  {10, 0, 0},  {18, 0, 0}, {0, 0, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(Municipio::MaximoEmbarcaveisFlutuante(c.layer), c.maximo) << c.layer;
        EXPECT_EQ(Municipio::IndexEmbarcaveisInstaciar(c.layer), c.modelo) << c.layer;
    }
}

TEST(Municipio, StartPositionsAtTheCapitalByClass) {
    struct Caso {
        const char* mun;
        const char* cls;
        engine::Vec3 pos;
        // The zero vector is the fallback, and it comes with one log line. An unlisted class at
        // the capital, another municipality and "manaus" in lower case all end there.
        bool registra;
    } casos[] = {
        {"Manaus", "LAN", {-3042.7f, -90, -90.5f}, false}, {"Manaus", "AJT", {-3042.7f, -90, -95}, false},
        {"Manaus", "EXP", {-3045.3f, 90, -90.5f}, false},  {"Manaus", "PSC", {-2792, 90, -90}, false},
        {"Manaus", "NAV", {-3072, 180, -128.2f}, false},   {"Manaus", "CLS", {-3072, 180, -128.2f}, false},
        {"Manaus", "BAR", {-3063, 180, -128.2f}, false},   {"Manaus", "FRY", {-3107, 0, -135.9f}, false},
        {"Manaus", "RBC", {-2714, 0, -88.8f}, false},      {"Manaus", "BOI", {-2436.8f, 180, 753.8f}, false},
        {"Manaus", "TNQ", {-2436, 180, 57}, false},        {"Manaus", "FRT", {0, 0, 0}, true},
        {"Manaus", "", {0, 0, 0}, true},                   {"Itacoatiara", "LAN", {0, 0, 0}, true},
        {"manaus", "LAN", {0, 0, 0}, true},
    };
    for (const Caso& c : casos) {
        teste::LogCapturado log;
        // The comparison is exact, with no tolerance, so changing a coordinate in the lookup means
        // changing the same literal in this table.
        EXPECT_EQ(Municipio::PosiçãoInicialPolo(c.mun, c.cls), c.pos) << c.mun << " " << c.cls;
        EXPECT_EQ(log.size(), c.registra ? 1u : 0u) << c.mun << " " << c.cls;
    }
}

TEST(Linhas, CityPortByClassGroupAndPortZeroForOthers) {
    CenaViagem cena;
    auto* linha = cena.world().createTemplate("Linha")->addComponent<Linhas>();
    EXPECT_EQ(linha->PortosPolo.size(), 6u);
    // The values are distinct and none is 0, so a result names the slot it was read from and can't
    // be mistaken for the fallback. LAN reads slot 0 and gives 10; TNQ reads slot 5 and gives 15.
    linha->PortosPolo = {10, 11, 12, 13, 14, 15};
    auto* barco = cena.world().createTemplate("Barco")->addComponent<ConfBarco>();
    struct Caso {
        const char* classe;
        int porto;
    } casos[] = {{"LAN", 10}, {"AJT", 10}, {"EXP", 10}, {"FRY", 11}, {"CLS", 11}, {"NAV", 11}, {"BAR", 11},
                 {"PSC", 12}, {"BOI", 13}, {"RBC", 14}, {"TNQ", 15}, {"FRT", 0},  {"", 0},    {"lan", 0}};
    for (const Caso& c : casos) {
        barco->Classe = c.classe;
        EXPECT_EQ(linha->IndexPortoDestino(barco), c.porto) << c.classe;
    }
    // A missing vessel is accepted and gets the same port 0 as an unknown class.
    EXPECT_EQ(linha->IndexPortoDestino(nullptr), 0);
    // An authored list too short for the class: city port 0 and a log line.
    linha->PortosPolo = {10, 11};
    // TNQ needs slot 5, but the list now ends at slot 1, so the lookup must check the length
    // before it reads.
    barco->Classe = "TNQ";
    // The scene's log has been open through all the cases above, so only the growth from here on
    // is compared.
    const std::size_t antes = cena.log.size();
    EXPECT_EQ(linha->IndexPortoDestino(barco), 0);
    EXPECT_EQ(cena.log.size(), antes + 1);
}

TEST(Municipio, SpawnersRunInProcessingOrderThenEveryChildJoinsEdificiosInThatOrder) {
    // Each direction gets its own scene, because a run empties the spawner group and leaves its
    // items in the world.
    for (int sentido : {-1, 1}) {
        CenaViagem cena;
        auto* m = cena.world().createObject("Itacoatiara")->addComponent<Municipio>();
        m->Geradores = cena.world().createObject("Geradores", &m->object());
        engine::SceneObject* porto = cena.world().createObject("Porto", m->Geradores.get());
        porto->setLayer(9);
        auto* portos = porto->addComponent<Portos>();
        portos->MaxPassageiros = 1;
        // An object that spawns nothing still has to be handed over with the others, in its place
        // in the order.
        cena.world().createObject("Casa", m->Geradores.get());  // layer 0: spawns nothing
        engine::SceneObject* pontao = cena.world().createObject("Pontao", m->Geradores.get());
        pontao->setLayer(8);
        pontao->addComponent<engine::BoxVolume>();
        pontao->addComponent<Pontao>()->Quantidade = 1;
        engine::SceneObject* semComportamento = cena.world().createObject("Pier", m->Geradores.get());
        semComportamento->setLayer(7);
        // This building is in the group before the run. It must stay first in both directions,
        // which shows that the handed-over children are appended.
        cena.world().createObject("Edificio da cena", cena.terreno->Edificios.get());

        Sistema* sistema = cena.world().createObject("Sistema")->addComponent<Sistema>();
        // The direction is set before the call because it decides the processing order, and
        // through it the order in the group.
        sistema->Sentido = sentido;
        const std::size_t antes = cena.log.size();
        m->CarregarEmbarcaveisMuncipio(*sistema, *cena.terreno);

        EXPECT_EQ(m->Geradores->childCount(), 0u);
        std::vector<std::string> nomes;
        for (auto& f : cena.terreno->Edificios->children()) nomes.push_back(f->name());
        // The spawners were created as Porto, Casa, Pontao, Pier. Outbound reverses them to Pier,
        // Pontao, Casa, Porto; inbound keeps them as created.
        const std::vector<std::string> esperado =
            sentido == -1 ? std::vector<std::string>{"Edificio da cena", "Pier", "Pontao", "Casa", "Porto"}
                          : std::vector<std::string>{"Edificio da cena", "Porto", "Casa", "Pontao", "Pier"};
        EXPECT_EQ(nomes, esperado) << "Sentido " << sentido;
        EXPECT_EQ(cena.log.size(), antes + 1) << "the layer-7 child without its spawner is logged";
        // The items are scene roots, not members of the streamed group.
        int itens = 0;
        // Only scene roots are looked at, so an item placed under the building group would not be
        // counted. With both limits set to 1, the port and the pontoon account for the two items
        // on layers 11 and 16.
        for (auto& r : cena.world().roots(engine::Zone::Scene)) itens += (r->layer() == 11 || r->layer() == 16);
        EXPECT_EQ(itens, 2);
    }
}

TEST(Municipio, WithoutEdificiosTheChildrenStayAndOneLineIsLogged) {
    CenaViagem cena;
    auto* m = cena.world().createObject("Itacoatiara")->addComponent<Municipio>();
    m->Geradores = cena.world().createObject("Geradores", &m->object());
    cena.world().createObject("Casa", m->Geradores.get());
    // The group is taken away after the scene is built, so the handover has no destination. The
    // child must then keep its old parent, and since it is on layer 0 it adds no spawner line to
    // the log.
    cena.terreno->Edificios = nullptr;
    Sistema* sistema = cena.world().createObject("Sistema")->addComponent<Sistema>();
    const std::size_t antes = cena.log.size();
    m->CarregarEmbarcaveisMuncipio(*sistema, *cena.terreno);
    EXPECT_EQ(m->Geradores->childCount(), 1u);
    EXPECT_EQ(cena.log.size(), antes + 1);
}
