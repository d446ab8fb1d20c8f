// Customização::AjustesDeTextos: the information lines, the price, the caption and the
// preview of the choice on show, category by category.
#include <string>
#include <vector>

#include "catalog/biblioteca.h"
#include "catalog/classe_barco.h"
#include "menu/customizacao.h"
#include "menu/customizacao_precos.h"
#include "menu/menu_jogo.h"
#include "platform/render/mesh_renderer.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"

namespace {

// Redraws the whole management screen from the vessel's stored state and then lays the choice on
// show over it. AjustesDeTextos reloads the colour list, dresses the showcase copy with it, writes
// the lines common to the categories and ends in a switch that adds the category's own text,
// button colours and preview. The small helpers tolerate missing labels, buttons, renderers and
// materials, so an incomplete screen or copy still gets the rest. Coins and the managed vessel's
// fields are only read here.
constexpr std::size_t kEntradasCores = 23;

const engine::Color kBranco = engine::Color::white();
const engine::Color kVermelho{0.95f, 0.3f, 0.26f, 1};
const engine::Color kCinza{0.66f, 0.68f, 0.7f, 1};
const engine::Color kVerde{0.25f, 0.8f, 0.35f, 1};
const engine::Color kVermelhoBotão{0.9f, 0.25f, 0.22f, 1};

/// Entry `i` of a material list, or nullptr when the list lacks it (nothing to preview).
engine::MaterialPtr Entrada(const std::vector<engine::MaterialPtr>& lista, int i) {
    // Callers pass p - 1 or a stored colour number, so an index below 0 or past the end must be
    // caught before the access.
    if (i < 0 || static_cast<std::size_t>(i) >= lista.size()) return nullptr;
    return lista[static_cast<std::size_t>(i)];
}

std::string NomeDe(const engine::MaterialPtr& m) { return m ? m->name : std::string(); }
// A missing material reads as white, which also becomes the colour of the button that would have
// shown it.
engine::Color CorDe(const engine::MaterialPtr& m) { return m ? m->color : kBranco; }

/// The renderer of a part: on the object or, failing that, below it.
engine::MeshRenderer* Malha(engine::SceneObject* o) {
    if (!o) return nullptr;
    // The object's own renderer wins; the search below it is for parts whose mesh sits on a child.
    if (auto* r = o->getComponent<engine::MeshRenderer>()) return r;
    return o->getComponentInChildren<engine::MeshRenderer>(true);
}

/// The current materials of a renderer, at least `n` slots.
std::vector<engine::MaterialPtr> Materiais(const engine::MeshRenderer* r, std::size_t n) {
    // This is a copy of the renderer's list, so a changed slot shows only after setMaterials.
    // Without a renderer the caller gets n empty slots and can still index them.
    std::vector<engine::MaterialPtr> m = r ? r->materials : std::vector<engine::MaterialPtr>{};
    if (m.size() < n) m.resize(n);
    return m;
}

int Filhos(const engine::Ref<engine::SceneObject>& g) { return g ? static_cast<int>(g->childCount()) : 0; }

// An index past the list or an unset label is skipped, so callers write each line without checking
// that the screen has it.
void Escrever(const std::vector<engine::Ref<engine::Label>>& d, std::size_t i, const std::string& texto) {
    if (i < d.size() && d[i]) d[i]->text = texto;
}

void Pintar(const std::vector<engine::Ref<engine::Label>>& d, std::size_t i, const engine::Color& c) {
    if (i < d.size() && d[i]) d[i]->color = c;
}

void CorDoBotão(const std::vector<engine::Ref<engine::Image>>& b, int i, const engine::Color& c) {
    if (i >= 0 && static_cast<std::size_t>(i) < b.size() && b[static_cast<std::size_t>(i)])
        b[static_cast<std::size_t>(i)]->color = c;
}

/// What the lines say of one engine or reverser on show: the hull cannot carry it, it can
/// be bought, it is the one fitted (and can be sold), or it replaces the fitted one.
struct PeçaEmExibição {
    int suporte;          ///< kg the hull can still carry for this kind of part
    int peso;             ///< kg of the part on show
    int equipado;         ///< 1 + index of the fitted part of this kind, 0 = none
    int posição;          ///< 1 + index of the part on show
    int preço;            ///< price of the part on show
    int preçoDoEquipado;  ///< price of the fitted part (0 when none)
    std::string ficha;    ///< weight and the kind's own figure
    std::string pesado;   ///< text when the hull cannot carry it
    std::string jáEquipado;  ///< text when it is the fitted one
};

// Sorts the piece into one of four situations and writes price, description and caption together,
// so that the three lines agree. The order of the tests matters: weight comes first and overrides
// the others, then nothing fitted, then the piece itself fitted, and what remains is an exchange.
void EscreverPeça(const std::vector<engine::Ref<engine::Label>>& dados, const engine::Ref<engine::Label>& botão,
                  const PeçaEmExibição& p) {
    std::string preçoTexto, descrição, legenda;
    engine::Color corDescrição = kBranco;
    // A piece weighing exactly what the hull can still carry is accepted. When it is too heavy the
    // price text stays empty, which clears the price of the piece shown before.
    if (p.suporte < p.peso) {
        descrição = p.pesado;
        corDescrição = kVermelho;
        legenda = "Vetado";
    } else if (p.equipado < 1) {
        preçoTexto = "R$ " + std::to_string(p.preço);
        descrição = p.ficha;
        legenda = "Equipar";
    } else if (p.equipado == p.posição) {
        // The plus sign marks coins coming in: a fitted piece priced 8000 shows +7600.
        preçoTexto = "R$ +" + std::to_string(ValorDeVenda(p.preço));
        descrição = p.jáEquipado;
        corDescrição = kCinza;
        legenda = "Remover";
    } else {
        // Uses the same function as the purchase, so the figure shown is the one charged. It turns
        // negative when 95 % of the fitted piece is worth more than the new one.
        preçoTexto = "R$ " + std::to_string(CustoDeTroca(p.preço, p.preçoDoEquipado));
        descrição = p.ficha;
        legenda = "Equipar";
    }
    Escrever(dados, 8, preçoTexto);
    Escrever(dados, 10, descrição);
    Pintar(dados, 10, corDescrição);
    if (botão) botão->text = legenda;
}

}  // namespace

// Called again after a purchase, and can run without the showcase copy: the lines are then written
// from the vessel's own measures and the previews are skipped. The shared lines come first because
// some cases of the switch overwrite the heading, price and caption set before it.
void Customização::AjustesDeTextos() {
    ConfBarco* barco = Barco();
    Biblioteca* bib = biblioteca();
    ConfBarco* copia = BarcoPintar.get();
    if (!barco || !bib) return;

    // The working list always starts from the stored one: a preview lives until the next refresh.
    Cor = Sistema::StringParaVetorInt(barco->Pinturas);
    // A short or empty stored list is filled with zeros, so the fixed entries read below, such as
    // Cor[22], exist.
    Cor.resize(kEntradasCores, 0);
    // Must come before the switch: hull, glass, fenders and doors take the copy's current
    // materials as their starting point and change only the selected slot. Without this reload,
    // earlier previews on other parts would pile up.
    if (copia) bib->CarregarCustomização(*copia, Cor);

    if (Pneus) Pneus->object().setActive(Gerenciamento == 8);

    ConfMotor* motor = bib->MotorDe(*barco);
    ConfReves* reves = bib->RevesDe(*barco);
    // Both tests are needed to name the engine: the index tells whether one is fitted, the pointer
    // whether it was found.
    if (barco->IndexMotor < 1 || !motor) {
        Escrever(Dados, 2, "Sem motor.");
        Pintar(Dados, 2, kVermelho);
    } else {
        Escrever(Dados, 2, "Mot. " + std::to_string(motor->Potencia) + " hp " + motor->Marca);
        Pintar(Dados, 2, kBranco);
    }
    if (barco->IndexReves < 1 || !reves) {
        Escrever(Dados, 3, "Sem reves.");
        Pintar(Dados, 3, kVermelho);
    } else {
        Escrever(Dados, 3, "Rev." + std::to_string(reves->Reversão) + ".1 " + reves->Marca);
        Pintar(Dados, 3, kBranco);
    }
    Escrever(Dados, 0, barco->Registro);
    Escrever(Dados, 1, TextoDeFloat(barco->Combustivel) + "/" + std::to_string(barco->CapTanque()) + " Litros");
    // Shows the stored light colour; the one being browsed appears in the description of category
    // 10.
    Escrever(Dados, 5, "Luz " + NomeDe(Entrada(bib->Colorações, Cor[22])));
    Escrever(Dados, 7, std::to_string(copia ? copia->TotalPneus : barco->TotalPneus) + "/" +
                           std::to_string(Filhos(barco->Defensas)) + " Ativadas");
    // Clears the red or grey that EscreverPeça may have left on the description.
    Pintar(Dados, 10, kBranco);
    // Sets the field without raising its change event, so a refresh does not pass for the player
    // typing a name.
    if (Nome) Nome->setTextWithoutNotify(barco->Nomeclatura);

    const int p = PosiçãoIndex;
    const int k = ParteBarco;
    const int categoria = Gerenciamento;
    // Prices use the copy's measures when there is one, as the purchase does, so the price shown
    // matches the charge.
    const ConfBarco& medidas = copia ? *copia : *barco;
    const CustoCategoria custo = CustoDaCategoria(categoria, medidas, *barco);
    // Categories 4, 5 and 7 have no fixed cost and write the price line in their own cases.
    if (custo.existe) Escrever(Dados, 8, "R$ " + std::to_string(custo.cobrado()));
    Escrever(Dados, 9, Título(categoria));
    if (BotaoAcao) BotaoAcao->text = Legenda(categoria);
    // Null when the position lies outside the colour list; the cases below then keep the stored
    // colour in most slots.
    const engine::MaterialPtr cor = Entrada(bib->Colorações, p - 1);

    switch (categoria) {
        case 1: {
            const engine::MaterialPtr capa = Entrada(bib->Poltronas, p - 1);
            Escrever(Dados, 10, "Textura: " + NomeDe(capa) + "\nAplicável em " + std::to_string(Filhos(medidas.Cadeira)) +
                                    " Redes ou Poltronas");
            // Only the cover of the seats the stored look dresses: a frame or the commander's
            // seat painted here would keep the preview after the next refresh.
            if (copia && copia->Cadeira && capa)
                for (const auto& assento : copia->Cadeira->children())
                    if (assento->compareTag("Poltrona") || assento->compareTag("Rede"))
                        if (auto* r = Malha(assento.get())) {
                            // Only slot 0 is replaced, and the seat's other materials go back as
                            // they were.
                            std::vector<engine::MaterialPtr> mats = Materiais(r, 1);
                            mats[0] = capa;
                            r->setMaterials(std::move(mats));
                        }
            break;
        }
        case 2: {
            std::vector<engine::MaterialPtr> casco =
                Materiais(copia && copia->VesselMalha ? copia->VesselMalha.get() : nullptr, 7);
            // The selected part takes the colour on show while the other six keep the stored look.
            // With part 2 and position 5, slot 2 gets colour entry 4.
            if (k >= 0 && k < 7 && cor) casco[static_cast<std::size_t>(k)] = cor;
            // Runs after the replacement, so the selected button already shows the previewed
            // colour and the rest show the stored ones.
            for (int i = 0; i < 7; ++i) CorDoBotão(Botões, i, CorDe(casco[static_cast<std::size_t>(i)]));
            Escrever(Dados, 10, "Cor: " + NomeDe(cor) + "\nPintando a parte Nº " + std::to_string(k + 1));
            if (copia && copia->VesselMalha) copia->VesselMalha->setMaterials(casco);
            break;
        }
        case 3: {
            const engine::MaterialPtr vidro = Entrada(bib->Vidraças, p - 1);
            std::vector<engine::MaterialPtr> mats = Materiais(copia && copia->Vidro ? copia->Vidro.get() : nullptr, 2);
            // The same position is read from two lists: part 0 takes a glass from Vidraças, a
            // later part a plain colour from Colorações.
            if (k == 0) {
                if (vidro) mats[0] = vidro;
            } else if (k > 0 && static_cast<std::size_t>(k) < mats.size() && cor) {
                mats[static_cast<std::size_t>(k)] = cor;
            }
            Escrever(Dados, 10, "Cor do Vidro: " + NomeDe(vidro) + "\nTransparência de 30%");
            if (copia && copia->Vidro) copia->Vidro->setMaterials(mats);
            break;
        }
        case 4: {
            ConfMotor* m = p >= 1 && static_cast<std::size_t>(p) <= bib->Motores.size()
                               ? bib->Motores[static_cast<std::size_t>(p - 1)].get()
                               : nullptr;
            // With no engine at this position the lines and the caption are emptied, since the
            // earlier piece's text would otherwise stay.
            if (!m) {
                Escrever(Dados, 9, "");
                Escrever(Dados, 8, "");
                Escrever(Dados, 10, "");
                if (BotaoAcao) BotaoAcao->text = "";
                break;
            }
            Escrever(Dados, 9, "Motor: " + std::to_string(m->Potencia) + " HP " + m->Marca);
            // Pairs the engine on show with the reverser already fitted, so the player sees the
            // speed before buying. The reverser case does the reverse, with the fitted engine.
            if (reves && barco->IndexReves >= 1) Escrever(Dados, 6, VelocidadeEstimada(*barco, *m, *reves) + " Knots");
            // The values are matched to PeçaEmExibição by position, so their order must follow the
            // struct's fields.
            EscreverPeça(Dados, BotaoAcao,
                         {bib->SuporteEmbarcação(*barco, false, true), m->PesoBruto, barco->IndexMotor, p,
                          m->PegarValorPreço(), motor ? motor->PegarValorPreço() : 0,
                          "Peso: " + std::to_string(m->PesoBruto) + " Kg.\nRotação: " + std::to_string(m->Rotação) +
                              " Rpm",
                          "Motor é muito pesado para essa embarcação.\nProcure   outro motor mais leve!",
                          "Motor já está equipado na embarcação.\nA embarcação só pode usar APENAS um motor!"});
            break;
        }
        case 5: {
            ConfReves* r = p >= 1 && static_cast<std::size_t>(p) <= bib->Reversores.size()
                               ? bib->Reversores[static_cast<std::size_t>(p - 1)].get()
                               : nullptr;
            if (!r) {
                Escrever(Dados, 9, "");
                Escrever(Dados, 8, "");
                Escrever(Dados, 10, "");
                if (BotaoAcao) BotaoAcao->text = "";
                break;
            }
            Escrever(Dados, 9, "Redutor " + std::to_string(r->Reversão) + "/1 - " + r->Marca);
            if (motor && barco->IndexMotor >= 1) Escrever(Dados, 6, VelocidadeEstimada(*barco, *motor, *r) + " Knots");
            EscreverPeça(Dados, BotaoAcao,
                         {bib->SuporteEmbarcação(*barco, true, false), r->PesoBruto, barco->IndexReves, p,
                          r->PegarValorPreço(), reves ? reves->PegarValorPreço() : 0,
                          "Peso: " + std::to_string(r->PesoBruto) + " Kg.\nPotencia máxima: " +
                              std::to_string(r->PotenciaMax) + " hp",
                          "Reversor é muito pesado para essa embarcação.\nProcure outro reversor mais leve!",
                          "Reversor já está equipado na embarcação.\nA embarcação só pode usar APENAS um reversor!"});
            break;
        }
        case 6: {
            // Both colours start from the stored entries 15 and 16, because the gradient is set as
            // a pair and the half not being edited must keep its own.
            engine::Color topo = CorDe(Entrada(bib->Colorações, Cor[15]));
            engine::Color base = CorDe(Entrada(bib->Colorações, Cor[16]));
            // The conditional picks the variable to assign: part 0 changes the upper colour,
            // another part the lower.
            if (cor) (k == 0 ? topo : base) = cor->color;
            Escrever(Dados, 10, "Cor: " + NomeDe(cor) + (k == 0 ? "\nPintando a parte superior" : "\nPintando a parte inferior"));
            CorDoBotão(Botões, 0, topo);
            CorDoBotão(Botões, 1, base);
            if (copia && copia->Boreste) copia->Boreste->setGradient(topo, base);
            break;
        }
        case 7: {
            // No preview here: the state read is the one the copy has after the reload above, and
            // it selects the caption and the button colour.
            engine::SceneObject* a = copia && copia->Acessorio && k >= 0 ? copia->Acessorio->child(static_cast<std::size_t>(k)) : nullptr;
            if (a && a->activeSelf()) {
                CorDoBotão(Botões, k, kVerde);
                Escrever(Dados, 8, "");
                if (BotaoAcao) BotaoAcao->text = "Desativar";
                Escrever(Dados, 10, "O acessário da sua embarcação está ATIVADO!\nPara desativar clique no botão.");
            } else {
                CorDoBotão(Botões, k, kVermelhoBotão);
                if (BotaoAcao) BotaoAcao->text = "Ativar";
                Escrever(Dados, 10, "O acessário da sua embarcação está DESATIVADO!\nPara ativar clique no botão.");
                // Part 0 counts the copy's children and the others use the vessel's price, the
                // same sources as the purchase question. A missing accessory leaves the price
                // blank.
                Escrever(Dados, 8, a ? "R$ " + TextoPreçoAcessório(k == 0 ? (copia ? *copia : *barco) : *barco, k) : "");
            }
            break;
        }
        case 8: {
            // The first fender stands for all of them: the materials of its second child are the
            // base that is edited and then given to the second child of every fender.
            engine::SceneObject* pneu0 = copia && copia->Defensas ? copia->Defensas->child(0) : nullptr;
            engine::MeshRenderer* borracha = pneu0 ? Malha(pneu0->child(1)) : nullptr;
            std::vector<engine::MaterialPtr> mats = Materiais(borracha, 2);
            if (k >= 0 && k < 2 && cor) mats[static_cast<std::size_t>(k)] = cor;
            Escrever(Dados, 10, "Cor: " + NomeDe(mats[0]) + " em " + std::to_string(Filhos(medidas.Defensas)) +
                                    " defensas.\n" + TextoDeFloat(Pneus ? Pneus->value() : 0.0f) + " defensas ativadas.");
            CorDoBotão(Botões, 0, CorDe(mats[0]));
            CorDoBotão(Botões, 1, CorDe(mats[1]));
            if (copia && copia->Defensas)
                for (const auto& d : copia->Defensas->children())
                    if (auto* r = Malha(d->child(1))) r->setMaterials(mats);
            break;
        }
        case 9: {
            const engine::MaterialPtr forro = Entrada(bib->Forro, p - 1);
            Escrever(Dados, 10, "Forro: " + NomeDe(forro) + "\nEscolhe o a decoração da embarcação!");
            // The lining's whole material list is replaced by this single one; without a material
            // the stored lining stays.
            if (copia && copia->Forro && forro) copia->Forro->setMaterials({forro});
            break;
        }
        case 10:
            // Only the text changes for the lights; the colour on show is not applied to the copy.
            Escrever(Dados, 10, "Cor da Lâmpada: " + NomeDe(cor) + "\nAplicavel apenas nas lâmpadas internas!");
            break;
        case 11: {
            engine::MeshRenderer* porta = copia ? Malha(copia->PortaSist.get()) : nullptr;
            // At least three slots, one per door part, even when the renderer has fewer or is
            // missing.
            std::vector<engine::MaterialPtr> mats = Materiais(porta, 3);
            if (k >= 0 && static_cast<std::size_t>(k) < mats.size()) {
                // Speedboat and jet doors are glass panels: the colour list's position picks a
                // glass, and none when the glass list is shorter.
                if (k == 0 && PortaDeVidro(barco->Classe))
                    mats[0] = Entrada(bib->Vidraças, p - 1);
                else if (cor)
                    mats[static_cast<std::size_t>(k)] = cor;
            }
            Escrever(Dados, 10, "Cor: " + NomeDe(cor) + "\nModificando a parte Nº " + std::to_string(k) + " da porta.");
            // Only the selected part's button is coloured, unlike the hull, where all seven are
            // refreshed.
            CorDoBotão(Botões, k, CorDe(cor));
            if (porta) porta->setMaterials(mats);
            break;
        }
        default:
            // An unknown category keeps the shared lines written above and previews nothing.
            break;
    }
}
