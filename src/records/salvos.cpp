#include "records/salvos.h"

const std::vector<CampoRegistro<Salvos>>& Salvos::Campos() {
    static const std::vector<CampoRegistro<Salvos>> tabela = {
        campo("Empresa", &Salvos::Empresa),
    };
    return tabela;
}
