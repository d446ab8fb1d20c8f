/*
 * Builds preference keys from their parts and maps cargo layers to fixed keys. The builders only
 * join text and check neither codes nor indices, so callers must pass valid ones.
 */
#include "records/chaves_preferencias.h"

#include <charconv>

std::string TextoDeFloat(float valor) {
    // to_chars, unlike printf, ignores the C locale: a machine set to a comma
    // locale must still write "2.4", since codes and keys are stored.
    char buf[32];
    // No terminator is written, so the end pointer sets the string's length; seven digits with
    // sign and exponent fit easily in 32 bytes.
    auto fim = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 7).ptr;
    return std::string(buf, fim);
}

namespace Chave {

const char* Carga(int camada) {
    // Tested before subtracting, so a layer below 11 cannot become a huge unsigned index; 14 gives
    // index 3, Carretas.
    if (camada < 11 || camada > 17) return nullptr;
    return CargaPorCamada[static_cast<std::size_t>(camada - 11)];
}

std::string Balsa(int camada, float comprimento, float largura) {
    return std::to_string(camada) + "RBQ" + TextoDeFloat(comprimento) + "-" + TextoDeFloat(largura);
}

std::string Cor(const std::string& codigoBarco, int n) { return "Cor" + codigoBarco + "-" + std::to_string(n); }
std::string Acs(const std::string& codigoBarco) { return "Acs" + codigoBarco; }
std::string Pnu(const std::string& codigoBarco, int n) { return "Pnu" + codigoBarco + "-" + std::to_string(n); }
std::string Por(const std::string& codigoBarco, int n) { return "Por" + codigoBarco + "-" + std::to_string(n); }
std::string Emb(const std::string& codigoBarco) { return "Emb" + codigoBarco; }
std::string Mot(const std::string& codigoMotor) { return "Mot" + codigoMotor; }
std::string Rev(const std::string& codigoReves) { return "Rev" + codigoReves; }

}  // namespace Chave
