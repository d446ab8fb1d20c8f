/*
 * Connects the game to its three save files, its scenes and the player's notices. The load and
 * save pairs delegate to the persistence templates, each with a descriptor that carries the file
 * name and the wording for failures. Those templates call back into CaminhoArquivo and
 * AvisarJogador, so the two units depend on each other. A notice waits in the live Sistema until a
 * screen takes it.
 */
#include "records/sistema.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"
#include "records/persistencia.h"

namespace {

// The second text completes "Não foi possível ler/salvar ..." and the third follows "e" in the
// notice, so both must stay lower-case fragments without a full stop.
const DescricaoArquivo kArquivoDados{Sistema::ArquivoDados, "o seu progresso",
                                     "o jogo recomeçou do início"};
const DescricaoArquivo kArquivoConfiguracoes{Sistema::ArquivoConfiguracoes, "as suas configurações",
                                             "as configurações voltaram ao padrão"};
const DescricaoArquivo kArquivoViagem{Sistema::ArquivoViagem, "a sua viagem",
                                      "a viagem em andamento foi descartada"};

}  // namespace

// --- scene changes ---------------------------------------------------------

void Sistema::Inicializar() {
    engine::World& w = engine::World::current();
    w.loadScene("Iniciando");
    w.setTimeScale(1.0f);
}

// This method hides the record class of the same name inside Sistema, which is why the record is
// written ::Partida here.
void Sistema::Partida() { engine::World::current().loadScene("Background"); }

void Sistema::MenuPrincipal() { engine::World::current().loadScene("MenudeJogo"); }

// Both files are overwritten before the boot scene loads, because that scene fills the live state
// from them; the other order could bring the old progress back.
void Sistema::ApagarTodosDados() {
    SalvarDados(DadosGerais());
    SalvarViagem(::Partida());
    Inicializar();
}

// --- records ---------------------------------------------------------------

std::string Sistema::CaminhoArquivo(const char* nomeArquivo) {
    engine::World* w = engine::World::currentPtr();
    // Without a world there is no storage to ask, so callers get an empty path.
    if (!w) {
        engine::log::error(std::string("no world running; cannot locate ") + nomeArquivo);
        return std::string();
    }
    // Plain concatenation works because the file names bring their own leading slash.
    return w->storage().dataDirectory() + nomeArquivo;
}

bool Sistema::SalvarDados(const DadosGerais& Dados) { return SalvarRegistro(kArquivoDados, Dados); }
DadosGerais Sistema::CarregarDados() { return CarregarRegistro<DadosGerais>(kArquivoDados); }

bool Sistema::SalvarConfiguracoes(const Configuracoes& Config) {
    return SalvarRegistro(kArquivoConfiguracoes, Config);
}
Configuracoes Sistema::CarregarConfiguracoes() {
    return CarregarRegistro<Configuracoes>(kArquivoConfiguracoes);
}

bool Sistema::SalvarViagem(const ::Partida& Jogo) { return SalvarRegistro(kArquivoViagem, Jogo); }
::Partida Sistema::CarregarViagem() { return CarregarRegistro<::Partida>(kArquivoViagem); }

// --- conversions -----------------------------------------------------------

std::vector<int> Sistema::StringParaVetorInt(const std::string& Pinturas) {
    std::vector<int> out;
    // The empty text is the form of the empty list, not one empty piece.
    if (Pinturas.empty()) return out;
    // Each pass handles the piece from `inicio` to the next comma or the end. "3,x,7" gives 3, 0,
    // 7, and "5," gives 5, 0, since a trailing comma leaves one empty piece. Positions are kept
    // even for bad pieces.
    std::size_t inicio = 0;
    while (true) {
        std::size_t fim = Pinturas.find(',', inicio);
        const char* a = Pinturas.data() + inicio;
        const char* b = Pinturas.data() + (fim == std::string::npos ? Pinturas.size() : fim);
        int v = 0;
        auto [resto, erro] = std::from_chars(a, b, v);
        // The whole piece must be consumed: "12a" parses as 12 but stops before `b`. from_chars
        // skips no spaces, so " 4" is rejected too.
        if (erro != std::errc() || resto != b) {
            engine::log::warning("colour list \"" + Pinturas + "\": piece \"" + std::string(a, b) +
                                 "\" is not an integer; read as 0");
            // A partial parse such as "12a" has already stored 12 in `v`.
            v = 0;
        }
        out.push_back(v);
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return out;
}

std::string Sistema::VetorIntParaString(const std::vector<int>& Cor) {
    std::string out;
    for (std::size_t i = 0; i < Cor.size(); ++i) {
        // The comma goes before every element but the first, so {3, 0, 7} gives "3,0,7" and an
        // empty list gives "", which StringParaVetorInt reads back as empty.
        if (i) out += ',';
        out += std::to_string(Cor[i]);
    }
    return out;
}

float Sistema::AproximaçãoDecimal(float refer) {
    const float centesimos = refer * 100.0f;
    // Beyond the int range (and for NaN or infinity) a float has no decimals left to
    // drop, so the value is already its own truncation; converting would be undefined.
    if (!(std::fabs(centesimos) < 2147483648.0f)) return refer;
    // The int cast cuts toward zero: 0.999 becomes 99.9, then 99, then about 0.99.
    return static_cast<float>(static_cast<int>(centesimos)) * 0.01f;
}

void Sistema::AcessarPaginaInternet(const std::string& Link) {
    // The address comes from a widget binding; openAddress refuses anything but
    // http(s) and mailto and starts the opener without a shell.
    if (!engine::openAddress(Link)) engine::log::warning("could not open the address \"" + Link + "\"");
}

// --- notices ---------------------------------------------------------------

Sistema* Sistema::Atual() {
    engine::World* w = engine::World::currentPtr();
    if (!w) return nullptr;
    auto todos = w->findComponents<Sistema>(true);
    // The persistent instance wins over one belonging to a scene, because a notice must survive
    // scene changes. The first one found is only a fallback.
    for (Sistema* s : todos)
        if (s->object().zone() == engine::Zone::Persistent) return s;
    return todos.empty() ? nullptr : todos.front();
}

void Sistema::AvisarJogador(const std::string& texto) {
    engine::log::info("notice for the player: " + texto);
    Sistema* s = Atual();
    if (!s) {
        engine::log::warning("no Sistema to hold the notice; it was only logged");
        return;
    }
    // Text already waiting is not added twice, so repeated failed saves show one line. Once the
    // notice has been taken, the same text can be queued again.
    if (s->avisoPendente_.find(texto) != std::string::npos) return;
    if (!s->avisoPendente_.empty()) s->avisoPendente_ += '\n';
    s->avisoPendente_ += texto;
}

std::string Sistema::TomarAvisoPendente() {
    std::string out;
    // Swapping with an empty string hands over the text and clears the member in one step.
    out.swap(avisoPendente_);
    return out;
}
