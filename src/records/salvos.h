// A record type kept for the file format; nothing in the game creates or saves it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/campo_registro.h"

/// One text field, `Empresa`; unused by the game.
class Salvos {
public:
    std::optional<std::string> Empresa;  ///< company name; null

    Salvos() = default;

    /// Stored class name.
    static constexpr const char* NomeClasse = "Salvos";
    /// The field table.
    static const std::vector<CampoRegistro<Salvos>>& Campos();
};
