/*
 * Reads the catalog data and passes it to MontarBiblioteca with the model builder and the flag
 * material function; a failed read returns before biblioteca is touched.
 */
#include "content/vessels/catalogo_autorado.h"

#include "catalog/biblioteca.h"
#include "catalog/data_path.h"
#include "catalog/montar_biblioteca.h"
#include "content/vessels/desenho_bandeiras.h"

bool MontarCatálogoAutorado(Biblioteca& biblioteca, engine::World& world, std::string* erro, const OpçõesModelo& op) {
    LeituraCatalogo leitura = LerCatalogo(dataPath("catalog"));
    if (!leitura.ok) {
        if (erro) *erro = leitura.erro;
        return false;
    }
    // Holds op by reference, so it must not be kept beyond this call.
    auto construir = [&op](engine::World& w, const DadosEmbarcação& d) { return ConstruirModeloEmbarcação(w, d, op); };
    return MontarBiblioteca(biblioteca, world, leitura.dados, construir, materialBandeira, erro);
}
