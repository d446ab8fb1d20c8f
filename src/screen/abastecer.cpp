#include "screen/abastecer.h"

#include <cmath>

#include "catalog/conf_barco.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"
#include "screen/tela_final.h"
#include "screen/tela_jogo.h"
#include "voyage/player.h"
#include "world/pontao.h"

namespace {

int Total(float litros, float preço) { return static_cast<int>(std::trunc(litros * preço)); }

}  // namespace

Player* Abastecer::Jogador() const { return Tela ? Tela->Jogador.get() : nullptr; }

float Abastecer::PreçoPara(const Player& j) {
    const ConfBarco* barco = j.DadosVessel.get();
    if (!barco || barco->Combustivel <= 0) return PreçoEmergencia;
    // The button also stays up after an emergency purchase; away from a pontoon the fuel
    // still comes by emergency delivery, never at the last pontoon's price.
    if (!j.DentroDePontao() || !j.PontaoRef) return PreçoEmergencia;
    return j.PontaoRef->Preco;
}

void Abastecer::ConfigurarAbastecimento() {
    Player* j = Jogador();
    if (!j || !j->DadosVessel) return;
    if (j->MotorLigado()) {
        j->Informar("Atenção!\nPor segurança, só poderá abastecer com o motor desligado. Risco de explosão.");
        return;
    }
    ConfBarco& barco = *j->DadosVessel;
    PreçoLitro = PreçoPara(*j);
    Tela->AtivarPainel(4);
    if (PontãoLitros) PontãoLitros->setMaxValue(static_cast<float>(barco.CapTanque()) - barco.Combustivel);
    if (Embarcação) Embarcação->text = barco.Código() + " (" + std::to_string(barco.CapTanque()) + " Litros)";
    if (PreçoPontão) PreçoPontão->text = "R$ " + TextoDeFloat(PreçoLitro) + " por Litro";
    AtualizarPainel();
}

void Abastecer::AtualizarPainel() {
    Player* j = Jogador();
    if (!j || !j->DadosVessel) return;
    const float v = PontãoLitros ? PontãoLitros->value() : 0;
    if (Combustivel) Combustivel->text = TextoDeFloat(j->DadosVessel->Combustivel) + " Litros disponível";
    if (Abastecimento) Abastecimento->text = "Abastecer " + TextoDeFloat(Sistema::AproximaçãoDecimal(v)) + " Litros";
    if (PreçoTotal) PreçoTotal->text = "R$ " + std::to_string(Total(v, PreçoLitro));
}

void Abastecer::AbastecerEmbarcação() {
    Player* j = Jogador();
    if (!j || !j->DadosVessel) return;
    const float v = PontãoLitros ? PontãoLitros->value() : 0;
    j->DadosVessel->Combustivel += v;
    Sistema* s = j->sistema ? j->sistema.get() : Sistema::Atual();
    if (s) s->Moedas -= Total(v, PreçoLitro);
    // Nothing more to buy for now: the slider starts from zero next time.
    if (PontãoLitros) PontãoLitros->setValueWithoutNotify(0);
    Tela->AtivarPainel(0);
    if (!j->DentroDePontao()) Tela->MostrarBotãoAbast(false);
    // The coins are gone and the fuel is in the tank whatever happens to the voyage after.
    if (s && !GravarProgressoDaViagem(*j, *s, biblioteca.get())) j->Informar(s->TomarAvisoPendente());
}
