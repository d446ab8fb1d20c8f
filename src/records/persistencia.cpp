/*
 * Moves one record between its save file and memory, and turns a failure into a log line plus a
 * notice for the player. The header's templates convert typed records and call the read and write
 * functions here. Both take their path from Sistema::CaminhoArquivo and queue their notice through
 * Sistema::AvisarJogador, so no screen has to be open when a file fails.
 */
#include "records/persistencia.h"

#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "records/sistema.h"

namespace {

// Drops one leading slash for display: "/Config.save" becomes "Config.save". The empty test must
// come before n[0] is compared.
std::string semBarra(const char* nomeArquivo) {
    std::string n = nomeArquivo;
    return !n.empty() && n[0] == '/' ? n.substr(1) : n;
}

std::string nomeBase(const std::string& caminho) {
    auto p = caminho.find_last_of('/');
    return p == std::string::npos ? caminho : caminho.substr(p + 1);
}

}  // namespace

bool LerArquivoRegistro(const DescricaoArquivo& arquivo, const std::string& nomeClasse,
                        engine::SerialRecord& registro) {
    const std::string caminho = Sistema::CaminhoArquivo(arquivo.nomeArquivo);
    engine::SerialReadResult r = engine::readRecordFile(caminho, nomeClasse);
    if (r.ok()) {
        // `registro` is assigned only on success, so after a false return CarregarRegistro skips
        // the conversion and its defaults stand.
        registro = std::move(r.record);
        return true;
    }
    if (r.error == engine::SerialError::Missing) return false;

    // The file is there but useless (damaged, foreign, from an incompatible build, or
    // not readable). Keep it beside the original so the player's data is not lost to
    // the next save, start from the defaults, and say so once.
    engine::log::warning("save file " + caminho + " cannot be read: " + r.message);
    // A successful rename leaves nothing under the original name, so the next load takes the
    // silent Missing path. An empty result means the file is still in place, and the notice must
    // not promise a copy.
    const std::string aparte = engine::renameAside(caminho, "danificado");
    std::string aviso = std::string("Não foi possível ler ") + arquivo.oQue + " (" +
                        MotivoLeitura(r.error, semBarra(arquivo.nomeArquivo)) + "). ";
    if (!aparte.empty()) {
        engine::log::warning("kept the unreadable file as " + aparte);
        aviso += "Uma cópia foi guardada como " + nomeBase(aparte) + ", e " + arquivo.padrao + ".";
    } else {
        engine::log::error("could not move the unreadable file " + caminho + " aside");
        aviso += std::string("Não foi possível guardar uma cópia dele, e ") + arquivo.padrao + ".";
    }
    Sistema::AvisarJogador(aviso);
    return false;
}

std::string MotivoLeitura(engine::SerialError erro, const std::string& nomeArquivo) {
    switch (erro) {
        case engine::SerialError::NoPermission:
            return "o jogo não tem permissão para ler o arquivo " + nomeArquivo;
        case engine::SerialError::Unreadable:
            return "o arquivo " + nomeArquivo + " não pôde ser lido do disco";
        // Damaged, foreign and incompatible files share this wording; only the two access failures
        // above are told apart.
        default:
            return "o arquivo " + nomeArquivo + " está danificado";
    }
}

std::string AvisoFalhaGravacao(engine::FileWriteError erro, const std::string& oQue, const std::string& pasta) {
    const std::string inicio = "Não foi possível salvar " + oQue;
    switch (erro) {
        case engine::FileWriteError::NoPermission:
            return inicio + ": o jogo não tem permissão para gravar na pasta " + pasta +
                   ". O arquivo anterior foi mantido.";
        case engine::FileWriteError::NoSpace:
            return inicio + ": o disco está cheio. O arquivo anterior foi mantido; libere espaço e tente de novo.";
        default:
            return inicio + ": houve um erro ao gravar no disco. O arquivo anterior foi mantido.";
    }
}

bool GravarArquivoRegistro(const DescricaoArquivo& arquivo, const engine::SerialRecord& registro) {
    const std::string caminho = Sistema::CaminhoArquivo(arquivo.nomeArquivo);
    std::string erro;
    // Filled by writeRecordFile beside the log text: `erro` goes to the log, while `tipo` selects
    // the player's wording.
    engine::FileWriteError tipo = engine::FileWriteError::None;
    if (engine::writeRecordFile(caminho, registro, &erro, &tipo)) return true;
    engine::log::error("could not write " + caminho + ": " + erro);
    const auto barra = caminho.find_last_of('/');
    // The notice names the folder, not the file: "/dados/Config.save" gives "/dados", and a path
    // without a slash gives ".".
    const std::string pasta = barra == std::string::npos ? std::string(".") : caminho.substr(0, barra);
    Sistema::AvisarJogador(AvisoFalhaGravacao(tipo, arquivo.oQue, pasta));
    return false;
}
