// The whole game, headless, as a player plays it: a new player's riverboat sailed by the
// autopilot from Manaus to the first save point with the competitors on, "Concluir", the
// game closed; started again, "Continuar viagem" brings the voyage back and every
// competitor where the save point left it, with its load, sailing on. And a voyage saved
// with the competitors off, continued after they were switched on: set out as on a fresh
// leg, no crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../platform/core/test_world.h"
#include "automation/command_registry.h"
#include "automation/headless_play.h"
#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "content/comandos_jogo.h"
#include "content/scenes.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "records/configuracoes.h"
#include "records/partida.h"
#include "records/sistema.h"
#include "voyage/enemy.h"
#include "world/terreno.h"

namespace {

using automation::AutomationRunner;

std::string Substituir(std::string texto, const std::string& de, const std::string& para) {
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

/// The autopilot's end-to-end script to PS-01, the report's "Concluir" instead of its end;
/// `depoisDosControles` goes into the options after the keyboard is chosen.
std::string RoteiroAtéPS01(const std::string& depoisDosControles) {
    std::ifstream in(TUCUNAVI_PILOT_SCRIPT);
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    t = Substituir(t, "SHOTS", "/nonexistent");
    t = Substituir(t, "TARGET", "PS-01");
    t = Substituir(t, "EXPECT", "expect-text \"Status: Viagem Salva\"");
    t = Substituir(t, "expect-text \"Teclado\"\n", "expect-text \"Teclado\"\n" + depoisDosControles);
    const std::size_t fim = t.rfind("quit");
    if (fim != std::string::npos) t.erase(fim);
    return t + "click Concluir\nwait 30\nexpect-scene MenudeJogo\nquit\n";
}

/// One run of the game on the data directory, as the program starts it.
struct Jogo {
    std::unique_ptr<engine::World> w;
    automation::CommandRegistry comandos;
    std::vector<std::string> avisos;

    explicit Jogo(const std::string& dados) {
        engine::WorldConfig c;
        c.dataDirectory = dados;
        c.picturesDirectory = dados + "/fotos";
        c.seed = 11;
        w = std::make_unique<engine::World>(c);
        registerGameScenes(*w);
        RegistrarComandosDoJogo(comandos);
        engine::log::setSink([this](engine::LogLevel nível, const std::string& m) {
            if (nível != engine::LogLevel::Info) avisos.push_back(m);
        });
    }
    ~Jogo() { engine::log::setSink(nullptr); }
    void Iniciar() { w->loadSceneNow("Iniciando"); }
    automation::HeadlessResult Jogar(const std::string& roteiro, std::int64_t quadros) {
        return automation::playHeadless(*w, roteiro, quadros, &comandos);
    }
    void Passar(float segundos) {
        for (float t = 0; t < segundos; t += automation::kHeadlessFrameSeconds) w->step(automation::kHeadlessFrameSeconds);
    }
    Terreno* Cena() const {
        auto t = w->findComponents<Terreno>();
        return t.empty() ? nullptr : t[0];
    }
    /// The competitor group's children that carry a vessel, by their index in the group.
    std::vector<std::pair<std::size_t, Enemy*>> Concorrentes() const {
        std::vector<std::pair<std::size_t, Enemy*>> out;
        Terreno* t = Cena();
        if (!t || !t->Inimigos) return out;
        for (std::size_t i = 0; i < t->Inimigos->childCount(); ++i)
            if (Enemy* e = t->Inimigos->child(i)->getComponent<Enemy>())
                if (e->DadosVessel) out.emplace_back(i, e);
        return out;
    }
    int Contar(const std::string& trecho) const {
        int n = 0;
        for (const auto& a : avisos)
            if (a.find(trecho) != std::string::npos) ++n;
        return n;
    }
    std::string Avisos() const {
        std::ostringstream o;
        for (const auto& a : avisos) o << a << "\n";
        return o.str();
    }
};

constexpr const char* kContinuar =
    "wait 300\nexpect-scene MenudeJogo\nwait 2\nexpect-text \"Viagem em andamento\"\nclick ContinuarViagem\n"
    "wait 3\nexpect-scene Background\nwait 2\n";

int Carga(const Partida& p, int camada, std::size_t i) {
    const std::vector<int>* listas[] = {&p.Passageiros, &p.Mercadorias, &p.Pescados, &p.Carretas,
                                        &p.Animais,     &p.Galoes,      &p.Veiculos};
    const std::vector<int>& l = *listas[camada - 11];
    return i < l.size() ? l[i] : -1;
}

}  // namespace

TEST(ConcorrentesSalvos, AContinuedVoyagePutsEachCompetitorBackWhereTheSavePointLeftItAndItSailsOn) {
    enginetest::TempDir pasta;
    const std::string dados = pasta / "dados";
    Partida salva;
    {
        Jogo j(dados);
        j.Iniciar();
        const auto r = j.Jogar(RoteiroAtéPS01(""), 200000);
        ASSERT_EQ(r.status, AutomationRunner::Status::Quit) << r.error << "\n" << j.Avisos();
        salva = Sistema::CarregarViagem();
    }
    // The record: one entry per child of the competitor group, in every list.
    ASSERT_TRUE(salva.EmViagem);
    EXPECT_EQ(salva.UltimoPS.value_or(""), "PS-01");
    ASSERT_GE(salva.ConPosX.size(), 2u) << "the two Manaus competitors at least";
    for (const std::vector<int>* l : {&salva.Passageiros, &salva.Mercadorias, &salva.Pescados, &salva.Carretas,
                                      &salva.Animais, &salva.Galoes, &salva.Veiculos})
        EXPECT_EQ(l->size(), salva.ConPosX.size());
    EXPECT_EQ(salva.ConPosZ.size(), salva.ConPosX.size());
    EXPECT_EQ(salva.ConRotY.size(), salva.ConPosX.size());

    Jogo j(dados);
    j.Iniciar();
    const auto r = j.Jogar(kContinuar, 2000);
    ASSERT_EQ(r.status, AutomationRunner::Status::Finished) << r.error << "\n" << j.Avisos();
    Terreno* cena = j.Cena();
    ASSERT_NE(cena, nullptr);
    ASSERT_TRUE(cena->Inimigos);
    EXPECT_EQ(cena->Inimigos->childCount(), salva.ConPosX.size()) << "the same group, the same order";
    const auto rivais = j.Concorrentes();
    ASSERT_GE(rivais.size(), 2u);
    std::vector<engine::Vec3> restaurados;
    for (const auto& [i, e] : rivais) {
        SCOPED_TRACE(e->object().name());
        const engine::Vec3 p = e->object().position();
        // Two frames after the scene's set-up it has sailed a few hundredths of a unit.
        EXPECT_NEAR(p.x, salva.ConPosX[i], 0.5f);
        EXPECT_NEAR(p.z, salva.ConPosZ[i], 0.5f);
        EXPECT_NEAR(std::fabs(engine::wrapDegrees180(e->object().eulerAngles().y - salva.ConRotY[i])), 0, 2.0f);
        for (const auto& g : e->DadosVessel->Embarcados)
            if (g) {
                EXPECT_EQ(g->Quantidade, Carga(salva, g->LayerEmbarcavel, i)) << "layer " << g->LayerEmbarcavel;
            }
        ASSERT_TRUE(e->PortoFinal);
        // Its marker stands at its authored end: one saved short of it sails on, one saved
        // there had arrived and stops on it again, its load gone.
        const float aoFim = std::hypot(e->PortoFinal->position().x - p.x, e->PortoFinal->position().z - p.z);
        if (aoFim > 20.0f) {
            EXPECT_TRUE(e->enabled()) << "a restored competitor sets out at once";
        } else {
            for (const auto& g : e->DadosVessel->Embarcados) {
                if (!g) continue;
                EXPECT_EQ(g->Quantidade, 0) << "it arrived before the save";
            }
        }
        std::printf("%s: saved (%.1f, %.1f) heading %.1f, restored (%.1f, %.1f), %.1f units from its marker\n",
                    e->object().name().c_str(), salva.ConPosX[i], salva.ConPosZ[i], salva.ConRotY[i], p.x, p.z, aoFim);
        restaurados.push_back(p);
    }

    j.Passar(60);
    for (std::size_t k = 0; k < rivais.size(); ++k) {
        Enemy* e = rivais[k].second;
        const engine::Vec3 p = e->object().position();
        const float andou = std::hypot(p.x - restaurados[k].x, p.z - restaurados[k].z);
        std::printf("%s: %.1f units on a minute later%s\n", e->object().name().c_str(), andou, e->Chegou() ? ", arrived" : "");
        EXPECT_TRUE(e->Chegou() || andou > 20.0f) << e->object().name() << " sails on from where it was, or has arrived";
    }
    EXPECT_EQ(j.Contar("não tem a entrada") + j.Contar("sem dados do concorrente"), 0) << j.Avisos();
}

TEST(ConcorrentesSalvos, CompetitorsSwitchedOnAfterTheSaveSetOutAsOnAFreshLeg) {
    enginetest::TempDir pasta;
    const std::string dados = pasta / "dados";
    {
        Jogo j(dados);
        j.Iniciar();
        const auto r = j.Jogar(RoteiroAtéPS01("select Concorr 0\n"), 200000);
        ASSERT_EQ(r.status, AutomationRunner::Status::Quit) << r.error << "\n" << j.Avisos();
        const Partida salva = Sistema::CarregarViagem();
        ASSERT_TRUE(salva.EmViagem);
        EXPECT_TRUE(salva.ConPosX.empty()) << "no competitors sailed";
        EXPECT_TRUE(salva.Passageiros.empty());
        EXPECT_NE(Sistema::CarregarConfiguracoes().Inimigo, 1);
    }

    // Switched on in the options while the voyage waits at the menu; the options restart
    // the game, and the voyage is continued.
    Jogo j(dados);
    j.Iniciar();
    const auto r = j.Jogar(std::string("wait 300\nexpect-scene MenudeJogo\nwait 2\nexpect-text \"Viagem em andamento\"\n"
                                       "click AbrirOpcoes\nselect Concorr 1\nclick SalvarOpcoes\nexpect-scene Iniciando\n") +
                               kContinuar,
                           3000);
    ASSERT_EQ(r.status, AutomationRunner::Status::Finished) << r.error << "\n" << j.Avisos();
    EXPECT_EQ(Sistema::CarregarConfiguracoes().Inimigo, 1);
    const auto rivais = j.Concorrentes();
    ASSERT_GE(rivais.size(), 2u);
    EXPECT_EQ(j.Contar("sem dados do concorrente"), static_cast<int>(rivais.size()))
        << "one line per competitor the record lacks\n" << j.Avisos();
    EXPECT_EQ(j.Contar("não tem a entrada"), 0) << "nothing asks the record for an entry it lacks\n" << j.Avisos();
    for (const auto& [i, e] : rivais) {
        SCOPED_TRACE(e->object().name());
        ASSERT_TRUE(e->PortoFinal) << "prepared";
        // A fresh outbound leg: it waits its hours, or sails at once without any.
        EXPECT_EQ(e->enabled(), e->HoraDiferenca == 0);
        for (const auto& g : e->DadosVessel->Embarcados)
            if (g && g->Capacidade > 1) {
                EXPECT_GE(g->Quantidade, g->Capacidade / 2);
                EXPECT_LT(g->Quantidade, g->Capacidade);
            }
    }
    j.Passar(30);
    EXPECT_EQ(j.w->sceneName(), "Background") << "still sailing";
}
