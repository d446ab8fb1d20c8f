// MenuJogo: creation, windows and the message panel with its confirmation codes.
#include "menu/menu_jogo.h"

#include "catalog/biblioteca.h"
#include "menu/comprar_moedas.h"
#include "menu/tutorial.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

#include "menu/customizacao.h"

namespace {

constexpr int kJanelaMensagem = 6;

}  // namespace

void MenuJogo::start() {
    const Configuracoes config = Sistema::CarregarConfiguracoes();
    if (auto* som = object().getComponent<engine::AudioSource>()) {
        som->volume = config.Volume;
        if (som->clip && !som->isPlaying()) som->play();
    }
    if (ObjtoVazio) VesselCena = world().instantiate(*ObjtoVazio);

    // A notice left by the boot (a damaged save) is taken now and shown before whatever
    // the creation puts on screen; that comes back when the notice is closed.
    const std::string aviso = sistema ? sistema->TomarAvisoPendente() : std::string();

    if (!sistema || !biblioteca) {
        AbrirJanelaJogo(1);
    } else if (sistema->EmViagem) {
        // No level rise while a voyage waits; the status line still shows where the player is.
        MostrarNivel();
        MostrarBarcoDef();
        AbrirJanelaJogo(3);
    } else if (VerificarNivel() || VerificarFretes()) {
        // the level-rise window or the charter offer is on screen
    } else if (MostrarBarcoDef()) {
        PrintarMensagemTela("Olá senhor comandante! Pronto para mais uma viagem? Vamos zarpar!", 1);
    } else {
        ModificarLoja("LAN", 1);
        PrintarMensagemTela("Você é novo por aqui? Quer ver um tutorial para conhecimentos básicos?", 1, 8);
    }

    if (!aviso.empty()) MostrarAviso(aviso);
}

void MenuJogo::MostrarAviso(const std::string& aviso) {
    const int janela = JanelaAtiva();
    if (janela == kJanelaMensagem) {
        // A notice covering another notice keeps the first one's return; only a real
        // message is brought back.
        if (!adiada_.existe)
            adiada_ = {true, Textos.size() > 2 && Textos[2] ? Textos[2]->text : std::string(), JanelaRecente,
                       Confirmação};
        PrintarMensagemTela(aviso, JanelaRecente);
    } else {
        PrintarMensagemTela(aviso, janela < 0 ? 1 : janela);
    }
}

void MenuJogo::update() {
    if (!sistema) return;
    // A save that failed while the player was in the menu (a purchase, a sale, the
    // options) is told now, not at the next start, so a player who quits still knows.
    if (sistema->TemAvisoPendente()) MostrarAviso(sistema->TomarAvisoPendente());
    if (GemaStatus) GemaStatus->text = std::to_string(sistema->Gemas);
    if (MoedStatus) MoedStatus->text = "R$ " + std::to_string(sistema->Moedas);
}

int MenuJogo::JanelaAtiva() const {
    for (std::size_t i = 0; i < Janelas.size(); ++i)
        if (Janelas[i] && Janelas[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void MenuJogo::AbrirJanelaJogo(int Janela) {
    for (std::size_t i = 0; i < Janelas.size(); ++i)
        if (Janelas[i]) Janelas[i]->setActive(static_cast<int>(i) == Janela);
    if (Janela == 0) return;  // the customization window manages its own camera
    if (CamMenu) CamMenu->setActive(true);
    // Back from the customization window: its camera off, the shop's view again. Showing
    // a message from inside the refresh must not come back here.
    if (reabrindo_ || Janelas.empty() || !Janelas[0]) return;
    Customização* c = Janelas[0]->getComponent<Customização>();
    if (!c || !c->BarcoPintar) return;
    if (engine::SceneObject* cams = c->BarcoPintar->Cameras.get())
        if (engine::SceneObject* cam = cams->child(static_cast<std::size_t>(c->CameraValor < 0 ? 0 : c->CameraValor)))
            cam->setActive(false);
    reabrindo_ = true;
    AtualizarInterface();
    reabrindo_ = false;
}

void MenuJogo::AbrirFecharDetalhes() {
    if (!PnDetal) return;
    PnDetal->setActive(!PnDetal->activeSelf());
    // The vessel takes the room the panel leaves, or gives it back.
    if (engine::SceneObject* c = CópiaAtual())
        if (Barco) EnquadrarCópia(*c, *Barco);
}

// --- message panel -------------------------------------------------------------------------

void MenuJogo::PrintarMensagemTela(const std::string& Mensagem, int Janela) {
    PrintarMensagemTela(Mensagem, Janela, -1);
    if (CnBotão) CnBotão->setActive(false);
}

void MenuJogo::PrintarMensagemTela(const std::string& Mensagem, int Janela, int Confirm) {
    AbrirJanelaJogo(kJanelaMensagem);
    if (Textos.size() > 2 && Textos[2]) Textos[2]->text = Mensagem;
    JanelaRecente = Janela;
    Confirmação = Confirm;
    if (CnBotão) CnBotão->setActive(true);
}

void MenuJogo::FecharMesnagemtela() {
    if (adiada_.existe) {
        // The message the boot notice covered.
        Adiada m = adiada_;
        adiada_ = {};
        if (m.confirmação == -1)
            PrintarMensagemTela(m.texto, m.janela);
        else
            PrintarMensagemTela(m.texto, m.janela, m.confirmação);
        return;
    }
    Confirmação = -1;
    AbrirJanelaJogo(JanelaRecente);
}

void MenuJogo::ConfirmarMensagem() {
    adiada_ = {};
    const int código = Confirmação;
    Confirmação = -1;  // a question is answered once
    switch (código) {
        case 0: {
            if (!Janelas.empty() && Janelas[0])
                if (Customização* c = Janelas[0]->getComponent<Customização>()) c->Concluir();
            break;
        }
        case 2:
            ConcluirNegócio();
            break;
        case 3:
            Sistema::ApagarTodosDados();
            return;
        case 4:
            if (Janelas.size() > 4 && Janelas[4])
                if (auto* loja = Janelas[4]->getComponent<ComprarMoedas>()) loja->ConcluirCompra();
            break;
        case 5:
            AceitarFrete();
            break;
        case 8:
            AbrirJanelaJogo(8);
            if (Janelas.size() > 8 && Janelas[8])
                if (auto* t = Janelas[8]->getComponent<Tutorial>()) t->ConfigurarPaginas();
            return;
        case 7:
            IniciarUmaPartida();
            return;
        default:
            break;
    }
    SalvarProgresso();
    AbrirJanelaJogo(JanelaRecente);
}

void MenuJogo::SalvarProgresso() {
    if (sistema && biblioteca) Sistema::SalvarDados(DadosGerais(*biblioteca, *sistema));
}
