// Prices of the management screen.
#include "menu/customizacao_precos.h"

#include <cstdint>

#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "catalog/truncar.h"
#include "platform/ui/utf8.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"

namespace {

// Computes the screen's prices and the estimated speed from vessel, engine and reverser data,
// keeping no state. Fixed-price categories go through CustoDaCategoria, whose result carries a
// flag telling permitido how to compare it with the coins; fitted pieces and accessories have
// functions of their own. The lines on screen and the purchase code both use these results, so a
// change here alters what is shown and what is charged.
int Filhos(const engine::Ref<engine::SceneObject>& grupo) {
    return grupo ? static_cast<int>(grupo->childCount()) : 0;
}

CustoCategoria Inteiro(int valor) { return {true, false, static_cast<float>(valor)}; }
CustoCategoria Real(float valor) { return {true, true, valor}; }

}  // namespace

int CustoCategoria::cobrado() const { return Truncar(valor); }

bool CustoCategoria::permitido(int moedas) const {
    if (!existe) return false;
    // The fraction counts here: a cost of 937.5 is refused with 937 coins, although cobrado would
    // charge 937.
    if (real) return valor <= static_cast<float>(moedas);
    return cobrado() <= moedas;
}

CustoCategoria CustoDaCategoria(int categoria, const ConfBarco& cópia, const ConfBarco& barco) {
    const float C = cópia.Comprimento, L = cópia.Largura;
    switch (categoria) {
        case 1: return Inteiro(10 * Filhos(cópia.Cadeira));
        case 2: return Real(75 * C + 50 * L);
        case 3: return Real(150 * C + 100 * L);
        // Characters, not bytes: the name Ágata costs 5 x 5 = 25 although it takes six bytes in
        // UTF-8.
        case 6: return Inteiro(5 * NúmeroDeCaracteres(barco.Nomeclatura));
        case 8: return Inteiro(50 * Filhos(cópia.Defensas));
        case 9: return Real(100 * C + 50 * L);
        case 10: return Inteiro(2500 * Filhos(barco.Iluminação));
        case 11: return Real(50 * C + 25 * L);
        default: return {};
    }
}

int CustoDeTroca(int novo, int equipado) {
    return Truncar(static_cast<float>(novo) - 0.95f * static_cast<float>(equipado));
}

int ValorDeVenda(int preço) {
    const double v = static_cast<double>(preço) * 0.95;
    // Prices are 32-bit; 95 % of one always fits, so the cast is exact truncation.
    return static_cast<int>(v);
}

int PreçoAcessório(const ConfBarco& barco, int k) {
    if (!barco.Acessorio || k < 0) return 0;
    engine::SceneObject* a = barco.Acessorio->child(static_cast<std::size_t>(k));
    if (!a) return 0;
    if (k == 0) return 50 * static_cast<int>(a->childCount());
    // The x scale acts as a price factor: a 200000 vessel and a scale of 0.5 give 200000 x 0.05 x
    // 0.5 = 5000.
    return Truncar(static_cast<float>(barco.PreçoValor()) * 0.05f * a->localScale().x);
}

std::string TextoPreçoAcessório(const ConfBarco& barco, int k) {
    if (!barco.Acessorio || k < 0) return "0";
    engine::SceneObject* a = barco.Acessorio->child(static_cast<std::size_t>(k));
    if (!a) return "0";
    if (k == 0) return std::to_string(50 * static_cast<int>(a->childCount()));
    // The fraction is not cut: a 12345 vessel at scale 1 gives 617.25 here, while PreçoAcessório
    // charges 617.
    return TextoDeFloat(static_cast<float>(barco.PreçoValor()) * 0.05f * a->localScale().x);
}

std::string VelocidadeEstimada(const ConfBarco& barco, const ConfMotor& m, const ConfReves& r) {
    // The first term is widened, so the whole sum runs in 64 bits and cannot overflow an int.
    const std::int64_t peso = static_cast<std::int64_t>(barco.PesoBruto()) + m.PesoBruto + r.PesoBruto;
    // A weightless set has no meaningful speed; dividing by it would stop the game.
    if (peso <= 0) return TextoDeFloat(0.0f);
    // With 120 hp and 3000 kg in total this is 39600 / 3000 = 13; the division has already dropped
    // the fraction.
    const std::int64_t nós = static_cast<std::int64_t>(m.Potencia) * 330 / peso;
    return TextoDeFloat(Sistema::AproximaçãoDecimal(static_cast<float>(nós)));
}

int NúmeroDeCaracteres(const std::string& texto) { return static_cast<int>(engine::utf8::length(texto)); }
