/*
 * Binds the settings record's stored field names to its members, for the shared table-driven
 * writing and reading.
 */
#include "records/configuracoes.h"

// Built on the first call and shared afterwards, so the returned reference stays valid. Renaming
// an entry makes older saves lose that value: lookup is by name, and the member keeps its default.
const std::vector<CampoRegistro<Configuracoes>>& Configuracoes::Campos() {
    using C = Configuracoes;
    // Names, types and order are the file format: append only.
    static const std::vector<CampoRegistro<C>> tabela = {
        campo("Usuario", &C::Usuario),
        campo("Senha", &C::Senha),
        campo("Tema", &C::Tema),
        campo("Controles", &C::Controles),
        campo("Sombras", &C::Sombras),
        campo("LuzJogd", &C::LuzJogd),
        campo("LuzConc", &C::LuzConc),
        campo("LuzCasa", &C::LuzCasa),
        campo("Grafico", &C::Grafico),
        campo("Inimigo", &C::Inimigo),
        campo("Volume", &C::Volume),
        campo("Renderização", &C::Renderização),
        campo("Sensibilidade", &C::Sensibilidade),
        campo("Holofote", &C::Holofote),
    };
    return tabela;
}
