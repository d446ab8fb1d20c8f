/*
 * Binds the progress record's stored field names to its members, so one table serves both saving
 * and loading.
 */
#include "records/dados_gerais.h"

// The ten fleet lists are independent fields: if a file lacks one, that list stays at its default,
// empty, while the others fill. Code that indexes them together therefore cannot assume equal
// lengths after a load.
const std::vector<CampoRegistro<DadosGerais>>& DadosGerais::Campos() {
    using D = DadosGerais;
    // Names, types and order are the file format: append only.
    static const std::vector<CampoRegistro<D>> tabela = {
        campo("Ads", &D::Ads),
        campo("Usuario", &D::Usuario),
        campo("Senha", &D::Senha),
        campo("DataEnvio", &D::DataEnvio),
        campo("Moedas", &D::Moedas),
        campo("Experiencia", &D::Experiencia),
        campo("Gemas", &D::Gemas),
        campo("Nivel", &D::Nivel),
        campo("EmbJogador", &D::EmbJogador),
        campo("Titulo", &D::Titulo),
        campo("Codigos", &D::Codigos),
        campo("Nomeclatura", &D::Nomeclatura),
        campo("PortoRegistro", &D::PortoRegistro),
        campo("Pinturas", &D::Pinturas),
        campo("Combustivel", &D::Combustivel),
        campo("Fretante", &D::Fretante),
        campo("Defensas", &D::Defensas),
        campo("Motores", &D::Motores),
        campo("Reversores", &D::Reversores),
    };
    return tabela;
}
