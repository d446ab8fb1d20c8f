// Levels, charter offers, the voyage start and the cancelling of a saved voyage.
#include "menu_de_teste.h"

namespace {

using CarreiraTest = MenuDeTeste;

TEST_F(CarreiraTest, NoExperienceShowsTheFirstThreshold) {
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.NiveStatus->text, "0");
    EXPECT_EQ(m.ExpeStatus->text, "0 XPs");
    // The threshold shown belongs to the next level and follows 100 x (level + 1)²: 100 from level
    // 0 here, 1600 from level 3 and 3600 from level 5 in the tests below.
    EXPECT_EQ(m.ConqStatus->text, "Próximo nível: 100 Xps necessários");
}

TEST_F(CarreiraTest, ExactlyTheThresholdRises) {
    // The comparison includes the threshold itself: at exactly 100 XPs the menu opens on window 5
    // with the level already raised.
    sistema->Experiencia = 100;
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.JanelaAtiva(), 5);
    EXPECT_EQ(sistema->Nivel, 1);
}

TEST_F(CarreiraTest, From950ExperienceOneLevelPerConfirmation) {
    // 950 lies between the third mark, 900, and the fourth, 1600, so three rises are due. They are
    // not taken in one go: opening the menu applies the first, and the two SubirNivel calls in the
    // loop apply one each.
    sistema->Experiencia = 950;
    const int moedas = sistema->Moedas;
    MenuJogo& m = AbrirMenu();
    struct Subida {
        int nivel, moedas, gemas, marca;
    };
    // Level n pays 2500 x n coins and n gems for passing 100 x n² XPs. The balances therefore grow
    // to 2500, 7500 and 15000 coins above the starting ones, and to 1, 3 and 6 gems.
    const Subida subidas[] = {{1, 2500, 1, 100}, {2, 5000, 2, 400}, {3, 7500, 3, 900}};
    int total = 0, gemas = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Subida& s = subidas[i];
        SCOPED_TRACE(s.nivel);
        if (i > 0) m.SubirNivel();
        total += s.moedas;
        gemas += s.gemas;
        EXPECT_EQ(m.JanelaAtiva(), 5);
        EXPECT_EQ(sistema->Nivel, s.nivel);
        EXPECT_EQ(sistema->Moedas, moedas + total);
        EXPECT_EQ(sistema->Gemas, gemas);
        // The labels carry the prize of this rise, not the balance: at level 3 they read 3 gems
        // while the player already holds 6.
        EXPECT_EQ(Texto(m, 4), "Gemas: " + std::to_string(s.nivel));
        EXPECT_EQ(Texto(m, 5), "Moedas: R$" + std::to_string(s.moedas));
        EXPECT_EQ(m.ConqStatus->text, "Novo nível!");
        EXPECT_EQ(m.NiveStatus->text, std::to_string(s.nivel - 1));  // the level before the rise
        EXPECT_EQ(Texto(m, 6), "PARABÉNS COMANDANTE!\n\nVocê subiu para o nível " + std::to_string(s.nivel) +
                                   "! e isso é fantástico! Você ultrapassou a marca de " + std::to_string(s.marca) +
                                   " XPs e receberá prêmios com base no seu novo nível.\nAproveite!");
    }
    m.SubirNivel();  // need(3) = 1600 > 950
    EXPECT_EQ(sistema->Nivel, 3);
    EXPECT_EQ(m.ConqStatus->text, "Próximo nível: 1600 Xps necessários");
    EXPECT_EQ(Mensagem(m), "Pronto para viajar? Escolha sua embarcação e vamos la!");
    EXPECT_EQ(m.ConfirmaçãoAtual(), 8);
    EXPECT_EQ(m.ClasseRef, "LAN");
    // A rise reaches the file only with the next snapshot.
    EXPECT_FALSE(pasta.existe(Sistema::ArquivoDados));
}

TEST_F(CarreiraTest, AfterTheLastRiseAReturningPlayerIsGreeted) {
    ConfBarco* b = Possuir(3, "Volta", 1, 1);
    biblioteca->BarcoDef = b;
    sistema->Experiencia = 100;
    MenuJogo& m = AbrirMenu();
    // Opening already took the rise to level 1. 100 XPs fall short of the 400 for level 2, so this
    // call ends the rises and leads on to the greeting.
    m.SubirNivel();
    EXPECT_EQ(Mensagem(m), "E então comandante, você está pronto para mais uma viagem?");
    EXPECT_EQ(m.ClasseRef, "FRT");
    EXPECT_EQ(m.Barco.get(), b);
}

// --- charter offers ---------------------------------------------------------------------

class FreteTest : public MenuDeTeste {
public:
    /// Fleet: vessels 0, 1, 3 and 5 owned with engine and reverser, in that order.
    void Frota() {
        // The order fixes the fleet indices: Frota[0] to Frota[3] hold catalog vessels 0, 1, 3 and
        // 5. BarcoFrotaOferecido is an index into this list, not into the catalog.
        for (std::size_t i : {0u, 1u, 3u, 5u}) Possuir(i, "Frota " + std::to_string(i), 1, 1);
    }
    /// Draws offers on many menu creations; returns how many were made.
    int Ofertas(int vezes, std::vector<std::pair<int, int>>* feitas = nullptr) {
        int n = 0;
        for (int i = 0; i < vezes; ++i) {
            // Seeding before the menu is created makes the draw repeatable, and a different seed
            // per pass varies it. The offers are left unanswered, so no pass charters a vessel and
            // changes the conditions for the next.
            mundo->random().setSeed(static_cast<std::uint64_t>(1000 + i));
            MenuJogo& m = AbrirMenu();
            if (m.ConfirmaçãoAtual() == 5) {
                ++n;
                if (feitas) feitas->push_back({m.VagaFreteOferecida(), m.BarcoFrotaOferecido()});
            }
        }
        return n;
    }
};

TEST_F(FreteTest, OffersNameTheVesselAndItsValue) {
    Frota();
    for (int i = 0; i < 40; ++i) {
        mundo->random().setSeed(static_cast<std::uint64_t>(i));
        MenuJogo& m = AbrirMenu();
        // Whether a seed yields an offer is up to chance, so the loop skips to the first that
        // does, checks it and returns. FAIL is reached when none of the 40 gives one.
        if (m.ConfirmaçãoAtual() != 5) continue;
        ConfBarco* v = biblioteca->Frota[static_cast<std::size_t>(m.BarcoFrotaOferecido())].get();
        EXPECT_EQ(Mensagem(m), "Comandante, deseja fretar a sua embarcação " + v->Nomeclatura + " (ID: " + v->Código() +
                                   ") pelo valor de R$ " + std::to_string(biblioteca->ValorFretDeEmbarcação(*v)) +
                                   " para cada viagem?");
        EXPECT_EQ(m.ClasseRef, "FRT");
        EXPECT_EQ(m.Barco.get(), v);
        const int vaga = m.VagaFreteOferecida();
        m.ConfirmarMensagem();
        // Fretante holds the slot number plus one, which leaves 0 for a vessel that is not
        // chartered: slot 0 is stored as 1. Vessel and slot refer to each other, so both sides are
        // checked.
        EXPECT_EQ(v->Fretante, vaga + 1);
        EXPECT_EQ(biblioteca->Fretados[static_cast<std::size_t>(vaga)].get(), v);
        EXPECT_EQ(Dado(m, 5), "Fretado");
        EXPECT_EQ(m.JanelaAtiva(), 1);
        // The mark is saved with the vessel.
        const DadosGerais d = Sistema::CarregarDados();
        // The saved lists run in parallel, so the index found through the code also gives the
        // mark. The flag stays false when the code is not in the file, which fails the test.
        bool salvo = false;
        for (std::size_t k = 0; k < d.Codigos.size(); ++k)
            if (d.Codigos[k] == v->Código()) salvo = d.Fretante[k] == vaga + 1;
        EXPECT_TRUE(salvo);
        return;
    }
    FAIL() << "no offer in 40 draws";
}

TEST_F(FreteTest, ConditionsThatPreventAnOffer) {
    struct Caso {
        const char* nome;
        std::function<void(FreteTest&)> preparar;
    };
    const Caso casos[] = {
        {"one vessel", [](FreteTest& t) { t.Possuir(0, "Só", 1, 1); }},
        {"no charter slots", [](FreteTest& t) { t.Frota(); t.biblioteca->Fretados.clear(); }},
        {"slot 0 filled", [](FreteTest& t) {
             t.Frota();
             // Vessel 2 and slot 0 are linked on both sides, as an accepted offer leaves them. The
             // four vessels of Frota remain free and equipped, yet a filled slot 0 stops offers
             // for the other slots too.
             t.Possuir(2, "Ocupa", 1, 1)->Fretante = 1;
             t.biblioteca->Fretados[0] = t.Modelo(2);
         }},
        {"every vessel chartered", [](FreteTest& t) {
             t.Frota();
             // No slot is filled here; the mark on the vessels is enough to rule them out.
             for (auto& b : t.biblioteca->Frota) b->Fretante = 3;
         }},
        {"tugs only", [](FreteTest& t) {
             t.Possuir(4, "Reboque", 1, 1);
             // A second tug: the small catalog has one, so the speedboat is made one.
             t.Possuir(0, "Reboque 2", 1, 1)->Classe = "RBC";
         }},
        {"no engines or reversers", [](FreteTest& t) {
             // Three vessels lack the engine and the fourth lacks the reverser, so either missing
             // piece has to exclude a vessel.
             for (std::size_t i : {0u, 1u, 3u}) t.Possuir(i, "Sem", 0, 1);
             t.Possuir(5, "Sem", 1, 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // gtest runs SetUp once per test, so it is called by hand for each case; fleets and filled
        // slots would otherwise carry over to the next one.
        SetUp();
        c.preparar(*this);
        EXPECT_EQ(Ofertas(30), 0);
    }
}

TEST_F(FreteTest, APassengerVesselOf31To59SeatsIsNeverOfferedForSlot0) {
    // Fleet: the 60-seat launch (never excluded) and the 40-seat riverboat.
    Possuir(3, "Sessenta", 1, 1);
    ConfBarco* quarenta = Possuir(5, "Quarenta", 1, 1);
    std::vector<std::pair<int, int>> feitas;
    // Without an offer the loop below would have nothing to check. The outraVaga flag guards the
    // riverboat in the same way: it must turn up at least once, or the slot check would pass
    // untested.
    EXPECT_GT(Ofertas(80, &feitas), 0);
    bool outraVaga = false;
    for (auto [vaga, barco] : feitas) {
        if (biblioteca->Frota[static_cast<std::size_t>(barco)].get() != quarenta) continue;
        EXPECT_NE(vaga, 0);
        outraVaga = true;
    }
    EXPECT_TRUE(outraVaga) << "the riverboat was never offered for another slot";
}

TEST_F(FreteTest, NoOfferAfterALevelRiseOrWithASavedVoyage) {
    Frota();
    sistema->Experiencia = 100;
    // One opening is enough, and the limit: it takes the rise to level 1, after which 100 XPs fall
    // short of 400 and a second opening could draw an offer.
    EXPECT_EQ(Ofertas(1), 0);
    // The next rise from level 5 needs 3600 XPs, so the 100 held cause none and cannot hide the
    // effect of the saved voyage.
    sistema->Nivel = 5;
    sistema->EmViagem = true;
    biblioteca->BarcoDef = biblioteca->Frota[1];
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.JanelaAtiva(), 3);
    EXPECT_EQ(m.ClasseRef, "FRT");
    // Posição counts from 1, so Frota[1] stands at position 2.
    EXPECT_EQ(m.Posição, 2);
    EXPECT_EQ(m.NiveStatus->text, "5");
    EXPECT_EQ(m.ConqStatus->text, "Próximo nível: 3600 Xps necessários");
}

// --- voyage start -------------------------------------------------------------------------

TEST_F(CarreiraTest, VoyageStartChecksInOrder) {
    struct Caso {
        const char* nome;
        bool possuido;
        int motor, reves, fretante;
        const char* mensagem;
    };
    // The first four cases break later rules as well, so the message reveals the order of the
    // checks: ownership, engine, reverser, charter, weight. The second case, for example, is also
    // chartered and has no reverser, but hears about the engine.
    const Caso casos[] = {
        {"not owned, no engine", false, 0, 0, 0,
         "Você não comprou essa embarcação fazer uma viagem. Deve comprar e organizar antes de começar a jogar!."},
        {"no engine, chartered", true, 0, 0, 1,
         "É necessário ter um motor equipado na sua embarcação, vá no gerencimento compre e equipe um motor."},
        {"no reverser", true, 1, 0, 1,
         "É necessário ter um reversor equipado na sua embarcação, vá no gerencimento compre e equipe um reversor."},
        {"chartered", true, 1, 1, 1,
         "Essa embarcação não pode ser utilizada, pois esta alugada. Tente utilizar outra embarcação que esteja "
         "disponível."},
        {"too heavy", true, 2, 1, 0,
         "Seu conjunto de motor e reversor está muito pesado para esta embarcação, é necessário equipamentos menos "
         "pesados."},
    };
    MenuJogo& m = AbrirMenu();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The catalog vessel is altered in place instead of bought, so a data file found at the
        // end could not come from a purchase. One vessel serves every case, hence all four fields
        // are set each time.
        ConfBarco* b = Modelo(0);
        b->Título = c.possuido;
        b->IndexMotor = c.motor;
        b->IndexReves = c.reves;
        b->Fretante = c.fretante;
        m.AtualizarInterface();
        m.IniciarUmaPartida();
        EXPECT_EQ(Mensagem(m), c.mensagem);
        EXPECT_EQ(m.ConfirmaçãoAtual(), -1);
        EXPECT_EQ(m.JanelaRecenteAtual(), 1);
        EXPECT_FALSE(biblioteca->BarcoDef);
        EXPECT_EQ(mundo->pendingScene(), "");
    }
    EXPECT_FALSE(pasta.existe(Sistema::ArquivoDados));
}

TEST_F(CarreiraTest, VoyageStartSavesAndLoadsTheVoyageScene) {
    Possuir(0, "Primeiro", 1, 1);
    // The vessel to sail is the second of the fleet, so the test depends on Próximo moving the
    // selection away from the first.
    ConfBarco* b = Possuir(1, "Zarpa", 1, 1);
    std::filesystem::remove(pasta.caminho() + Sistema::ArquivoDados);
    biblioteca->Fretados.clear();  // no charter offer on opening
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    m.Próximo();
    // The coins change just before the start, so reading 31415 back from the file proves that the
    // start itself saved.
    sistema->Moedas = 31415;
    m.IniciarUmaPartida();
    EXPECT_EQ(Mensagem(m), "Boa viagem comandante!\nInicializando partida, aguarde enquanto estamos carregando o "
                           "cenário e salvando os dados.");
    EXPECT_EQ(biblioteca->BarcoDef.get(), b);
    const DadosGerais d = Sistema::CarregarDados();
    EXPECT_EQ(d.EmbJogador.value_or(""), b->Código());
    EXPECT_EQ(d.Moedas, 31415);
    // The scene is merely queued at this point; the step that follows makes the change.
    EXPECT_EQ(mundo->pendingScene(), "Background");
    Passo();
    EXPECT_EQ(mundo->sceneName(), "Background");
}

TEST_F(CarreiraTest, AfterReturnAVesselCanSailAgain) {
    ConfBarco* b = Possuir(0, "Volta", 1, 1);
    b->Fretante = 1;
    biblioteca->Fretados[0] = b;
    MenuJogo& m = AbrirMenu();
    m.DefinirNovaLoja("FRT");
    // Negotiating a chartered vessel raises the question of its return, and the confirmation
    // carries it out. Were the mark still 1, the voyage start would refuse the vessel as
    // chartered.
    m.NegociarEmbarcação();
    m.ConfirmarMensagem();
    m.IniciarUmaPartida();
    EXPECT_EQ(mundo->pendingScene(), "Background");
}

TEST_F(CarreiraTest, CancellingASavedVoyage) {
    ConfBarco* b = Possuir(0, "Salvo", 1, 1);
    biblioteca->BarcoDef = b;
    ::Partida jogo;
    jogo.EmViagem = true;
    jogo.Municipio = 2;
    jogo.ValorGanho = 1234;
    ASSERT_TRUE(Sistema::SalvarViagem(jogo));
    // The flag in memory is separate from the voyage file written above, and cancelling has to
    // clear both.
    sistema->EmViagem = true;
    MenuJogo& m = AbrirMenu();
    EXPECT_EQ(m.JanelaAtiva(), 3);
    m.CancelarViagem();
    EXPECT_FALSE(sistema->EmViagem);
    // Cancelling turns off the flag in the file but keeps the rest of the record, so the
    // municipality and the earnings read back unchanged.
    const ::Partida lido = Sistema::CarregarViagem();
    EXPECT_FALSE(lido.EmViagem);
    EXPECT_EQ(lido.Municipio, 2);
    EXPECT_EQ(lido.ValorGanho, 1234);
    EXPECT_EQ(Mensagem(m), "Atencão: Sua viagem que estava em andamento foi cancalada!");
    m.FecharMesnagemtela();
    EXPECT_EQ(m.JanelaAtiva(), 1);
}

}  // namespace
