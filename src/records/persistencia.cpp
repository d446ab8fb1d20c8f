#include "records/persistencia.h"

#include "platform/core/log.h"
#include "platform/storage/storage.h"
#include "records/sistema.h"

namespace {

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
        registro = std::move(r.record);
        return true;
    }
    if (r.error == engine::SerialError::Missing) return false;

    // The file is there but useless (damaged, foreign, from an incompatible build, or
    // not readable). Keep it beside the original so the player's data is not lost to
    // the next save, start from the defaults, and say so once.
    engine::log::warning("save file " + caminho + " cannot be read: " + r.message);
    const std::string aparte = engine::renameAside(caminho, "danificado");
    std::string aviso = std::string("Não foi possível ler ") + arquivo.oQue + " (o arquivo " +
                        semBarra(arquivo.nomeArquivo) + " está danificado). ";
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

bool GravarArquivoRegistro(const DescricaoArquivo& arquivo, const engine::SerialRecord& registro) {
    const std::string caminho = Sistema::CaminhoArquivo(arquivo.nomeArquivo);
    std::string erro;
    if (engine::writeRecordFile(caminho, registro, &erro)) return true;
    engine::log::error("could not write " + caminho + ": " + erro);
    Sistema::AvisarJogador(std::string("Não foi possível salvar ") + arquivo.oQue +
                           ". O arquivo anterior foi mantido; verifique o espaço livre no disco.");
    return false;
}
