// Customização: the purchase request of the action button and its confirmation.
#include <string>

#include "catalog/biblioteca.h"
#include "menu/customizacao.h"
#include "menu/customizacao_precos.h"
#include "menu/menu_jogo.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

// Handles a purchase in two steps that share the screen's state. SolicitaçãodeGerencia takes the
// category, position and part on show, compares the price with the coins and asks a question or
// shows the refusal, without touching coins or vessel. Concluir reads the same Gerenciamento,
// PosiçãoIndex and ParteBarco again, so they must not change between the two. It moves the coins,
// updates the fitted piece or the 23-entry colour list, then stores, saves and redraws.
constexpr int kJanelaCustomização = 0;
constexpr int kCódigoCustomização = 0;
const char* const kSemDinheiro =
    "Dinheiro Insuficiente! Você não possui recursos suficientes para realizar esta ação.";

/// The colour-list entry a confirmed choice of a fixed-price category writes (-1: none).
int EntradaDaCategoria(int categoria, int parte) {
    // Each category owns a separate run of the list: hull 0 to 6, doors 7 to 9, lining 10, fenders
    // 11 and 12, glass 13 and 14, name plate 15 and 16, seats 17, lights 22. Door part 2, for
    // example, lands on 7 + 2 = 9.
    switch (categoria) {
        case 1: return 17;
        case 2: return parte;
        case 3: return 13 + parte;
        case 6: return 15 + parte;
        case 8: return 11 + parte;
        case 9: return 10;
        case 10: return 22;
        case 11: return 7 + parte;
        default: return -1;
    }
}

/// The range of parts a fixed-price category has (so a stray part cannot write a foreign entry).
bool ParteVálida(int categoria, int parte) {
    // The limits match the run lengths in EntradaDaCategoria. Without them fender part 2 would
    // give 11 + 2 = 13, an entry of the glass. Seats, lining and lights ignore the part, so they
    // pass.
    switch (categoria) {
        case 2: return parte >= 0 && parte < 7;
        case 3: case 6: case 8: return parte >= 0 && parte < 2;
        case 11: return parte >= 0 && parte < 3;
        default: return true;
    }
}

// Categories 4, 5 and 7 yield an empty text because the request words their questions itself, from
// the piece on show and whether it is already fitted or active.
std::string Pergunta(int categoria) {
    switch (categoria) {
        case 1: return "Comandante, eseja customizar as acomodações e gastar o valor de moedas inidicado?";
        case 2: return "Comandante, deseja pintar essa cor na sua embarcação e gastar o valor de moedas inidicado?";
        case 3: return "Comandante, deseja por vidros na sua embarcação e gastar o valor de moedas inidicado?";
        case 6: return "Deseja customizar o letreiro e gastar o valor de moedas indicado?";
        case 8: return "Deseja customizar as defensas e gastar o valor de moedas indicado?";
        case 9: return "Deseja customizar os forro de sua embarcação e gastar o valor de moedas indicado?";
        case 10: return "Deseja customizara cor das luzes internas e gastar o valor de moedas indicado?";
        case 11: return "Deseja customizara cor das portas e gastar o valor de moedas indicado?";
        default: return "";
    }
}

/// A fitted-piece index (1-based, 0 none) that points at a real entry of a list of `n`.
bool Equipado(int índice, std::size_t n) { return índice >= 1 && static_cast<std::size_t>(índice) <= n; }

}  // namespace

void Customização::SolicitaçãodeGerencia() {
    ConfBarco* barco = Barco();
    Biblioteca* bib = biblioteca();
    Sistema* sis = sistema();
    ConfBarco* copia = BarcoPintar.get();
    if (!Gerenciador || !barco || !bib || !sis || !copia) return;
    const int moedas = sis->Moedas;
    const int p = PosiçãoIndex;
    // Only the question carries the confirmation code; a refusal passes the window alone, as there
    // is nothing to confirm.
    auto perguntar = [&](const std::string& q) { Gerenciador->PrintarMensagemTela(q, kJanelaCustomização, kCódigoCustomização); };
    auto recusar = [&]() { Gerenciador->PrintarMensagemTela(kSemDinheiro, kJanelaCustomização); };

    switch (Gerenciamento) {
        case 4: {
            // p counts from 1, so the range test must precede the p - 1 access. An empty catalog
            // slot also ends the request without a message.
            if (p < 1 || static_cast<std::size_t>(p) > bib->Motores.size() || !bib->Motores[static_cast<std::size_t>(p - 1)]) return;
            const ConfMotor& m = *bib->Motores[static_cast<std::size_t>(p - 1)];
            const std::string peça = std::to_string(m.Potencia) + " hp " + m.Marca + "?";
            // The fitted engine's index, from 1, picks the deal: below 1 buys, equal to p sells,
            // another value exchanges.
            const int e = barco->IndexMotor;
            if (e < 1) {
                // A first purchase needs more coins than the price: 1000 coins do not buy a
                // 1000-coin engine. The exchange below accepts equality.
                if (m.PegarValorPreço() < moedas) perguntar("Deseja comprar e equipar pelo motor  " + peça);
                else recusar();
            } else if (e == p) {
                perguntar("Deseja remover e vender o motor " + peça);
            } else {
                const ConfMotor* equipado = bib->MotorDe(*barco);
                // A fitted engine that cannot be found counts as 0, leaving the full price.
                // Replacing an 8000 engine with a 10000 one costs 10000 - 7600 = 2400; going down
                // to a 2000 one gives -5600, a gain.
                const int custo = CustoDeTroca(m.PegarValorPreço(), equipado ? equipado->PegarValorPreço() : 0);
                if (custo <= moedas) perguntar("Deseja trocar o motor equipado pelo motor  " + peça);
                else recusar();
            }
            return;
        }
        case 5: {
            if (p < 1 || static_cast<std::size_t>(p) > bib->Reversores.size() || !bib->Reversores[static_cast<std::size_t>(p - 1)]) return;
            const ConfReves& r = *bib->Reversores[static_cast<std::size_t>(p - 1)];
            const std::string peça = std::to_string(r.Reversão) + "/1 " + r.Marca + "?";
            const int e = barco->IndexReves;
            if (e < 1) {
                if (r.PegarValorPreço() < moedas) perguntar("Deseja comprar e equipar o reversor " + peça);
                else recusar();
            } else if (e == p) {
                perguntar("Deseja remover e vender o reversor " + peça);
            } else {
                const ConfReves* equipado = bib->RevesDe(*barco);
                const int custo = CustoDeTroca(r.PegarValorPreço(), equipado ? equipado->PegarValorPreço() : 0);
                if (custo <= moedas) perguntar("Deseja trocar o reversor equipado pelo reversor  " + peça);
                else recusar();
            }
            return;
        }
        case 7: {
            const int k = ParteBarco;
            // The question depends on the copy's child k, while Concluir acts on the vessel's own
            // child k. Both must show the same state for the question to match the result.
            engine::SceneObject* a = copia->Acessorio && k >= 0 ? copia->Acessorio->child(static_cast<std::size_t>(k)) : nullptr;
            if (!a) return;
            if (a->activeSelf()) {
                perguntar("Comandante, deseja desativar o acessório desta embarcação?");
                return;
            }
            if (k >= 1) {
                const int preço = PreçoAcessório(*barco, k);
                engine::SceneObject* doBarco = barco->Acessorio ? barco->Acessorio->child(static_cast<std::size_t>(k)) : nullptr;
                if (preço < moedas)
                    perguntar("Deseja ativar o acessório " + (doBarco ? doBarco->name() : a->name()) +
                              " desta embarcação por R$ " + std::to_string(preço) + "?");
                else
                    recusar();
            } else {
                // Part 0 is priced by its children, 50 each, so 12 of them cost 600.
                const int preço = 50 * static_cast<int>(a->childCount());
                if (preço < moedas)
                    perguntar("Deseja ativar os salva vidas desta embarcação por R$ " + std::to_string(preço) + "?");
                else
                    recusar();
            }
            return;
        }
        default: {
            const CustoCategoria custo = CustoDaCategoria(Gerenciamento, *copia, *barco);
            if (!custo.existe || !ParteVálida(Gerenciamento, ParteBarco)) return;
            if (TamanhoDaLista(Gerenciamento) < 1) return;  // nothing on show to buy
            // Here a cost equal to the coins is accepted, unlike the first purchase of an engine,
            // reverser or accessory.
            if (custo.permitido(moedas)) perguntar(Pergunta(Gerenciamento));
            else recusar();
            return;
        }
    }
}

// Each case leaves in one of two ways: a return, taken before anything is charged, skips the save,
// while a break goes on to the shared storing steps at the end.
void Customização::Concluir() {
    ConfBarco* barco = Barco();
    Biblioteca* bib = biblioteca();
    Sistema* sis = sistema();
    ConfBarco* copia = BarcoPintar.get();
    if (!barco || !bib || !sis || !copia) return;
    const int p = PosiçãoIndex;
    // Guarantees that the entries indexed below exist. Values already loaded are kept and missing
    // ones become 0.
    Cor.resize(23, 0);

    switch (Gerenciamento) {
        case 4: {
            if (p < 1 || static_cast<std::size_t>(p) > bib->Motores.size() || !bib->Motores[static_cast<std::size_t>(p - 1)]) return;
            const int preço = bib->Motores[static_cast<std::size_t>(p - 1)]->PegarValorPreço();
            const int e = barco->IndexMotor;
            if (e < 1) {
                sis->Moedas -= preço;
                barco->IndexMotor = p;
            } else if (e == p) {
                sis->Moedas += ValorDeVenda(preço);
                barco->IndexMotor = 0;
            } else {
                // The fitted index is checked against the list before its price is looked up; one
                // past the end counts as 0. A negative cost then adds coins through the same
                // subtraction.
                const ConfMotor* equipado = Equipado(e, bib->Motores.size()) ? bib->MotorDe(*barco) : nullptr;
                sis->Moedas -= CustoDeTroca(preço, equipado ? equipado->PegarValorPreço() : 0);
                barco->IndexMotor = p;
            }
            break;
        }
        case 5: {
            if (p < 1 || static_cast<std::size_t>(p) > bib->Reversores.size() || !bib->Reversores[static_cast<std::size_t>(p - 1)]) return;
            const int preço = bib->Reversores[static_cast<std::size_t>(p - 1)]->PegarValorPreço();
            const int e = barco->IndexReves;
            if (e < 1) {
                sis->Moedas -= preço;
                barco->IndexReves = p;
            } else if (e == p) {
                sis->Moedas += ValorDeVenda(preço);
                barco->IndexReves = 0;
            } else {
                const ConfReves* equipado = Equipado(e, bib->Reversores.size()) ? bib->RevesDe(*barco) : nullptr;
                sis->Moedas -= CustoDeTroca(preço, equipado ? equipado->PegarValorPreço() : 0);
                barco->IndexReves = p;
            }
            break;
        }
        case 7: {
            const int k = ParteBarco;
            engine::SceneObject* a = barco->Acessorio && k >= 0 ? barco->Acessorio->child(static_cast<std::size_t>(k)) : nullptr;
            // Accessory k is kept in entry 18 + k; an index past the list's end is refused before
            // the charge.
            if (!a || 18 + k >= static_cast<int>(Cor.size())) return;
            // The entry is a flag, 1 on and 0 off, and the vessel's present state decides which
            // way it turns.
            if (!a->activeSelf()) {
                sis->Moedas -= PreçoAcessório(*barco, k);
                Cor[static_cast<std::size_t>(18 + k)] = 1;
            } else {
                Cor[static_cast<std::size_t>(18 + k)] = 0;  // switching off refunds nothing
            }
            break;
        }
        default: {
            const CustoCategoria custo = CustoDaCategoria(Gerenciamento, *copia, *barco);
            const int entrada = EntradaDaCategoria(Gerenciamento, ParteBarco);
            if (!custo.existe || entrada < 0 || !ParteVálida(Gerenciamento, ParteBarco) ||
                static_cast<std::size_t>(entrada) >= Cor.size() || TamanhoDaLista(Gerenciamento) < 1)
                return;
            // The list counts from 0 and the screen from 1: the third colour on show is stored as
            // 2.
            Cor[static_cast<std::size_t>(entrada)] = p - 1;
            sis->Moedas -= custo.cobrado();
            break;
        }
    }

    // The list must reach Pinturas before the save, so that the choice is in it, and before
    // AjustesDeTextos, which reloads Cor from Pinturas and would otherwise drop the choice. Engine
    // and reverser deals pass here with the colour list unchanged.
    barco->Pinturas = Sistema::VetorIntParaString(Cor);
    Sistema::SalvarDados(DadosGerais(*bib, *sis));
    bib->CarregarCustomização(*barco);
    AjustesDeTextos();
}
