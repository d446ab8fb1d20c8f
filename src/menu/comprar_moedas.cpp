/*
 * Exchanges gems for coins in two steps: a package button stores price and coins and asks on the
 * menu's panel, then ConcluirCompra applies the stored pair, so both setters must run before
 * SolicitarCompras.
 */
#include "menu/comprar_moedas.h"

#include "catalog/biblioteca.h"
#include "menu/menu_jogo.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

void ComprarMoedas::DefinirPreços(int preço) { PreçoGema = preço; }

void ComprarMoedas::DefinirMoedas(int moedas) { ValorMoedas = moedas; }

void ComprarMoedas::SolicitarCompras() {
    if (MenuJogo* m = Gerenciador.get())
        m->PrintarMensagemTela("Deseja gastar " + std::to_string(PreçoGema) + " gemas para comprar " +
                                   std::to_string(ValorMoedas) + " moedas?",
                               4, 4);
}

void ComprarMoedas::ConcluirCompra() {
    MenuJogo* m = Gerenciador.get();
    if (!m || !m->sistema || !m->biblioteca) return;
    Sistema& s = *m->sistema;
    // An exact match is enough: 10 gems at a price of 10 leave 0.
    if (s.Gemas >= PreçoGema) {
        s.Moedas += ValorMoedas;
        s.Gemas -= PreçoGema;
    }
    Sistema::SalvarDados(DadosGerais(*m->biblioteca, s));
}
