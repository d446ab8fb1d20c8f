// Reading and writing one save record file, with the handling of damaged files.
#pragma once

#include <string>

#include "platform/storage/serializer.h"
#include "records/campo_registro.h"

/// What a record file is, in the words shown to the player.
struct DescricaoArquivo {
    const char* nomeArquivo;  ///< "/Progresso.save", with its leading slash
    const char* oQue;         ///< "o seu progresso", "as suas configurações", ...
    const char* padrao;       ///< what the player gets instead, "o jogo recomeçou do início"
};

/// Reads the record of class `nomeClasse` from its file under the data directory.
/// True with `registro` filled when it was read. False when the file is missing
/// (nothing happens) or cannot be read: then the file is renamed aside as
/// "<name>.danificado-<date>", the fact is logged and the player is told once.
bool LerArquivoRegistro(const DescricaoArquivo& arquivo, const std::string& nomeClasse,
                        engine::SerialRecord& registro);
/// Writes the record whole and atomically; on failure logs, leaves the player a notice
/// naming the cause (AvisoFalhaGravacao) and returns false. The screen where the save
/// happened shows that notice at once (Sistema::TomarAvisoPendente).
bool GravarArquivoRegistro(const DescricaoArquivo& arquivo, const engine::SerialRecord& registro);

/// Why a record file could not be read, in the player's words ("o arquivo X está danificado").
std::string MotivoLeitura(engine::SerialError erro, const std::string& nomeArquivo);
/// The notice for a failed save of `oQue` ("o seu progresso") into the folder `pasta`:
/// no permission to write, disk full, or another write error.
std::string AvisoFalhaGravacao(engine::FileWriteError erro, const std::string& oQue, const std::string& pasta);

/// Loads a record of type R, starting from its defaults.
template <class R>
R CarregarRegistro(const DescricaoArquivo& arquivo) {
    R r;
    engine::SerialRecord s;
    if (LerArquivoRegistro(arquivo, R::NomeClasse, s)) deRegistroSerial(s, R::Campos(), r);
    return r;
}

/// Saves a record of type R whole.
template <class R>
bool SalvarRegistro(const DescricaoArquivo& arquivo, const R& r) {
    return GravarArquivoRegistro(arquivo, paraRegistroSerial(r, R::NomeClasse, R::Campos()));
}
