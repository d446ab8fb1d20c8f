// MenuJogo: levels, charter offers, the voyage start and the cancelling of a saved voyage.
#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "catalog/truncar.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "records/sistema.h"

namespace {

/// Total experience needed to rise from level N: (N + 1)² × 100 in single precision, truncated.
int ExperienciaNecessária(int N) {
    // Level 0 needs 100 points, level 1 needs 400 and level 4 needs 2500. The result is a running
    // total, since no rise subtracts experience.
    const float n = static_cast<float>(N) + 1.0f;
    return Truncar(n * n * 100.0f);
}

// Skips a label that is absent or not set, so a shorter list loses text but never causes an index
// error.
void Escrever(const std::vector<engine::Ref<engine::Label>>& rótulos, std::size_t i, const std::string& texto) {
    if (i < rótulos.size() && rótulos[i]) rótulos[i]->text = texto;
}

}  // namespace

// Uses the same threshold test as VerificarNivel, so "Novo nível!" here means a rise is due but
// its reward has not been paid.
void MenuJogo::MostrarNivel() {
    if (!sistema) return;
    const Sistema& s = *sistema;
    if (NiveStatus) NiveStatus->text = std::to_string(s.Nivel);
    if (ExpeStatus) ExpeStatus->text = std::to_string(s.Experiencia) + " XPs";
    const int need = ExperienciaNecessária(s.Nivel);
    if (ConqStatus)
        ConqStatus->text = s.Experiencia < need ? "Próximo nível: " + std::to_string(need) + " Xps necessários"
                                                : std::string("Novo nível!");
}

// Applies one rise per call, so several due rises come one after another through SubirNivel. With
// 900 points at level 0 the calls reach levels 1, 2 and 3, then stop because level 3 needs 1600.
bool MenuJogo::VerificarNivel() {
    if (!sistema) return false;
    Sistema& s = *sistema;
    if (NiveStatus) NiveStatus->text = std::to_string(s.Nivel);
    if (ExpeStatus) ExpeStatus->text = std::to_string(s.Experiencia) + " XPs";
    const int need = ExperienciaNecessária(s.Nivel);
    if (s.Experiencia < need) {
        if (ConqStatus) ConqStatus->text = "Próximo nível: " + std::to_string(need) + " Xps necessários";
        return false;
    }
    // The reward grows with the level reached, not the one left: rising from 2 to 3 pays 7500
    // coins and 3 gems.
    const int L = s.Nivel + 1;
    s.Moedas += 2500 * L;
    s.Gemas += L;
    Escrever(Textos, 4, "Gemas: " + std::to_string(L));
    Escrever(Textos, 5, "Moedas: R$" + std::to_string(2500 * L));
    if (ConqStatus) ConqStatus->text = "Novo nível!";
    s.Nivel = L;
    Escrever(Textos, 6,
             "PARABÉNS COMANDANTE!\n\nVocê subiu para o nível " + std::to_string(L) + "! e isso é fantástico!" +
                 " Você ultrapassou a marca de " + std::to_string(need) +
                 " XPs e receberá prêmios com base no seu novo nível.\nAproveite!");
    AbrirJanelaJogo(5);
    return true;
}

// Window 1 replaces the level window first; if another rise is due, VerificarNivel opens window 5
// again and the greeting waits for the next press.
void MenuJogo::SubirNivel() {
    AbrirJanelaJogo(1);
    if (VerificarNivel()) return;
    if (MostrarBarcoDef()) {
        PrintarMensagemTela("E então comandante, você está pronto para mais uma viagem?", 1);
    } else {
        // With no chosen vessel the shop shows a list to pick from, and code 8 makes the confirm
        // button open the tutorial.
        ModificarLoja("LAN", 1);
        PrintarMensagemTela("Pronto para viajar? Escolha sua embarcação e vamos la!", 1, 8);
    }
}

// Draws one slot and one vessel and never redraws, so an unsuitable pair simply means no offer
// this time.
bool MenuJogo::VerificarFretes() {
    if (!biblioteca) return false;
    Biblioteca& bib = *biblioteca;
    if (bib.Frota.size() < 2 || bib.Fretados.empty()) return false;
    IndexVagaFrete = world().random().range(0, static_cast<int>(bib.Fretados.size()));
    IndexBarcoFrota = world().random().range(0, static_cast<int>(bib.Frota.size()));
    ConfBarco* V = bib.Frota[static_cast<std::size_t>(IndexBarcoFrota)].get();
    if (!V || bib.Fretados[0] || V->Fretante != 0 || V->Classe == "RBC") return false;
    const Embarcaveis* E = V->Embarcados.empty() ? nullptr : V->Embarcados[0].get();
    // Slot 0 refuses a vessel whose first cargo entry is layer 11 with capacity 31 to 59
    // inclusive; 30 or 60 passes, and other slots skip this test.
    if (IndexVagaFrete == 0 && E && E->LayerEmbarcavel == 11 && E->Capacidade >= 31 && E->Capacidade <= 59)
        return false;
    // A chartered vessel sails as a competitor, which needs an engine and a reverser; its
    // charter value is only defined with both. Without them no offer is made.
    if (V->IndexMotor == 0 || V->IndexReves == 0) return false;
    // List positions start at 1, so fleet index 0 is shown at position 1. This comes after the
    // checks so that a refused draw leaves the shop as it was.
    ModificarLoja("FRT", IndexBarcoFrota + 1);
    const int s = bib.ValorFretDeEmbarcação(*V);
    PrintarMensagemTela("Comandante, deseja fretar a sua embarcação " + V->Nomeclatura + " (ID: " + V->Código() +
                            ") pelo valor de R$ " + std::to_string(s) + " para cada viagem?",
                        1, 5);
    return true;
}

void MenuJogo::AceitarFrete() {
    if (!biblioteca) return;
    Biblioteca& bib = *biblioteca;
    // The indices were stored when the offer was made, so they are checked against the lists again
    // before use.
    if (IndexBarcoFrota < 0 || static_cast<std::size_t>(IndexBarcoFrota) >= bib.Frota.size()) return;
    if (IndexVagaFrete < 0 || static_cast<std::size_t>(IndexVagaFrete) >= bib.Fretados.size()) return;
    ConfBarco* V = bib.Frota[static_cast<std::size_t>(IndexBarcoFrota)].get();
    if (!V) return;
    // Stored as slot plus one because 0 means not chartered: slot 0 gives 1. The slot must point
    // back to the vessel, so change both together.
    V->Fretante = IndexVagaFrete + 1;
    bib.Fretados[static_cast<std::size_t>(IndexVagaFrete)] = V;
    AtualizarInterface();
}

// The first failed check picks the message. Engine and reverser are confirmed before the support
// calculation, where zero still passes and only a negative result is refused.
void MenuJogo::IniciarUmaPartida() {
    ConfBarco* b = Barco.get();
    if (!b || !biblioteca || !sistema) return;
    const char* falha = nullptr;
    if (!b->Título)
        falha = "Você não comprou essa embarcação fazer uma viagem. Deve comprar e organizar antes de começar a jogar!.";
    else if (b->IndexMotor == 0)
        falha = "É necessário ter um motor equipado na sua embarcação, vá no gerencimento compre e equipe um motor.";
    else if (b->IndexReves == 0)
        falha = "É necessário ter um reversor equipado na sua embarcação, vá no gerencimento compre e equipe um "
                "reversor.";
    else if (b->Fretante > 0)
        falha = "Essa embarcação não pode ser utilizada, pois esta alugada. Tente utilizar outra embarcação que esteja "
                "disponível.";
    else if (biblioteca->SuporteEmbarcação(*b) < 0)
        falha = "Seu conjunto de motor e reversor está muito pesado para esta embarcação, é necessário equipamentos "
                "menos pesados.";
    if (falha) {
        PrintarMensagemTela(falha, 1);
        return;
    }
    PrintarMensagemTela("Boa viagem comandante!\nInicializando partida, aguarde enquanto estamos carregando o cenário "
                        "e salvando os dados.",
                        1);
    // The chosen vessel is set before saving so the snapshot is taken with it, and the save comes
    // before the voyage starts.
    biblioteca->BarcoDef = b;
    SalvarProgresso();
    Sistema::Partida();
}

void MenuJogo::CancelarViagem() {
    // The flag is cleared in the live state, which start() reads to open window 3, and in the
    // saved voyage.
    if (sistema) sistema->EmViagem = false;
    ::Partida jogo = Sistema::CarregarViagem();
    // Only the flag changes in the loaded record; its other fields are written back as they were
    // read.
    jogo.EmViagem = false;
    Sistema::SalvarViagem(jogo);
    PrintarMensagemTela("Atencão: Sua viagem que estava em andamento foi cancalada!", 1);
}
