// The catalog's import, purchase and sale, values, listing and the older-purchase conversion.
#include "catalog/biblioteca.h"

#include <algorithm>

#include "catalog/classe_barco.h"
#include "catalog/embarcaveis.h"
#include "catalog/truncar.h"
#include "platform/core/world.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

// Layer number that marks a passenger group. The catalog reader gives layer 11 the same special
// treatment, taking its capacity from the seats, so the two must agree.
constexpr int kCamadaPassageiro = 11;
// Length of a colour list: a purchase writes this many zeros and the resale value reads at most
// this many entries. The appearance code keeps its own constant of the same value, and both must
// change together.
constexpr std::size_t kEntradasCores = 23;

/// Entry i of a fleet list, or `padrao` when a shorter (damaged or older) record lacks it.
template <class T>
T Entrada(const std::vector<T>& lista, std::size_t i, T padrao) {
    // The record's lists run in parallel but may differ in length, so every read by row goes
    // through this bounds check.
    return i < lista.size() ? lista[i] : padrao;
}

void Mostrar(const engine::Ref<engine::SceneObject>& o, bool ativo) {
    if (o) o->setActive(ativo);
}

/// Characters of a UTF-8 text (not bytes): "Açaí" has four.
int Caracteres(const std::string& texto) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "ç" is 0xC3 0xA7 and only 0xC3 counts.
    for (unsigned char ch : texto)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

int Filhos(const engine::Ref<engine::SceneObject>& o) { return o ? static_cast<int>(o->childCount()) : 0; }

const char* PortoDeIndice(int porto) {
    // The position is the port index given at purchase, so the order is fixed. The spellings must
    // match those BandeiraDe compares, or a bought vessel gets no flag.
    static const char* const portos[] = {"Manaus", "Santarém", "Itacoatiara", "Belém", "Macapá", "PortoVelho"};
    return porto >= 0 && porto < 6 ? portos[porto] : nullptr;
}

}  // namespace

// Has to run before a fresh import: ImportarDados continues from Index and only adds to the fleet.
// The charter slots are not touched here.
void Biblioteca::InicializarBiblioteca() {
    BarcoDef = nullptr;
    Frota.clear();
    Index = 0;
}

// Handles one entry per call, so the caller repeats it until it returns 1. With four entries the
// results are 0.25, 0.5, 0.75 and 1. An empty catalog slot is passed over but still counts as
// handled.
float Biblioteca::ImportarDados(const DadosGerais& Dados) {
    const int total = static_cast<int>(Embarcações.size());
    // An empty catalog, or a call after the import ended, has nothing to handle: report done
    // so the boot moves on instead of dividing by zero or reading past the end.
    if (total == 0) return 1.0f;
    if (Index < 0) Index = 0;
    if (Index >= total) return 1.0f;

    if (ConfBarco* Barco = Embarcações[static_cast<std::size_t>(Index)].get()) {
        const std::string codigo = Barco->Código();
        // The row where the code is found is the row used in the record's other lists, so one
        // position picks out the vessel's engine, fuel, name and the rest.
        auto achado = std::find(Dados.Codigos.begin(), Dados.Codigos.end(), codigo);
        const bool possui = achado != Dados.Codigos.end();
        Barco->Título = possui;
        Mostrar(Barco->Defensas, possui);
        Mostrar(Barco->Acessorio, possui);
        if (Barco->Vidro) Barco->Vidro->setEnabled(possui);

        if (possui) {
            // The search keeps a vessel from entering the fleet twice if it is already there.
            if (std::find(Frota.begin(), Frota.end(), Barco) == Frota.end()) Frota.emplace_back(Barco);
            const auto i = static_cast<std::size_t>(achado - Dados.Codigos.begin());
            if (Dados.EmbJogador && *Dados.EmbJogador == codigo) BarcoDef = Barco;
            Barco->Fretante = Entrada(Dados.Fretante, i, 0);
            // The slots are not saved, the marks are: a vessel marked chartered goes back
            // into its slot, so it sails and pays after a restart as before it.
            if (Barco->Fretante >= 1 && static_cast<std::size_t>(Barco->Fretante) <= Fretados.size())
                Fretados[static_cast<std::size_t>(Barco->Fretante - 1)] = Barco;
            Barco->Pinturas = Entrada(Dados.Pinturas, i, std::string());
            Barco->IndexMotor = Entrada(Dados.Motores, i, 0);
            Barco->IndexReves = Entrada(Dados.Reversores, i, 0);
            Barco->Nomeclatura = Entrada(Dados.Nomeclatura, i, std::string());
            Barco->Registro = Entrada(Dados.PortoRegistro, i, std::string());
            Barco->TotalPneus = Entrada(Dados.Defensas, i, 0);
            Barco->Combustivel = Entrada(Dados.Combustivel, i, 0.0f);
            // Comes last because dressing reads Pinturas, Nomeclatura, Registro and TotalPneus,
            // which were filled just above. It also sets the glazing again from the colour list,
            // overriding the switch made from ownership.
            CarregarCustomização(*Barco);
        } else {
            Barco->Combustivel = 0;
            Barco->Fretante = 0;
            Barco->IndexMotor = 0;
            Barco->IndexReves = 0;
            Barco->Nomeclatura.clear();
            Barco->Registro.clear();
            // Runs after the name is cleared, since the default look copies the name to the plates
            // and would otherwise show the old one.
            CustomizaçãoPadrão(*Barco);
        }

        // Every seat but the commander's is a passenger place.
        for (const auto& g : Barco->Embarcados)
            if (g && g->LayerEmbarcavel == kCamadaPassageiro) {
                // One child is taken off for the commander: 41 children give 40 places. The lower
                // bound of 0 covers an empty seat group, and without a seat group the capacity
                // stays as it was.
                if (Barco->Cadeira) g->Capacidade = std::max(0, Filhos(Barco->Cadeira) - 1);
                break;
            }
    }
    Index += 1;
    return static_cast<float>(Index) / static_cast<float>(total);
}

void Biblioteca::ComprarEmbarcação(ConfBarco& Barco, int Porto, const std::string& Nome, Sistema& sistema) {
    Barco.Nomeclatura = Nome;
    Barco.Título = true;
    Barco.TotalPneus = 0;
    Barco.Combustivel = static_cast<float>(Barco.CapTanque());
    if (const char* porto = PortoDeIndice(Porto)) Barco.Registro = porto;
    if (std::find(Frota.begin(), Frota.end(), &Barco) == Frota.end()) Frota.emplace_back(&Barco);
    Mostrar(Barco.Defensas, true);
    Mostrar(Barco.Acessorio, true);
    // Fresh zeros replace colours left by an earlier ownership. The text must not be empty,
    // because PreçoVendaEmbarcação values a vessel with empty Pinturas at 0.
    Barco.Pinturas = Sistema::VetorIntParaString(std::vector<int>(kEntradasCores, 0));
    sistema.Moedas -= Barco.PreçoValor();

    // The record is built from this catalog and sistema, so ownership, fuel, name, colours and the
    // reduced coin balance have to be settled before this line.
    const DadosGerais instantaneo(*this, sistema);
    CarregarCustomização(Barco);
    Sistema::SalvarDados(instantaneo);
}

// Clears the engine and reverser indices and the name that PreçoVendaEmbarcação reads, so the
// resale value must be taken before this call. No coins are credited and nothing is saved here.
void Biblioteca::VenderEmbarcação(ConfBarco& Barco) {
    Barco.Título = false;
    Mostrar(Barco.Defensas, false);
    Mostrar(Barco.Acessorio, false);
    Barco.Fretante = 0;
    Barco.TotalPneus = 0;
    Barco.IndexMotor = 0;
    Barco.IndexReves = 0;
    Barco.Nomeclatura.clear();
    Barco.Registro.clear();
    // remove and erase keep the order of the remaining vessels, and do nothing if this one is not
    // in the fleet.
    Frota.erase(std::remove(Frota.begin(), Frota.end(), &Barco), Frota.end());
    CustomizaçãoPadrão(Barco);
}

ConfMotor* Biblioteca::MotorDe(const ConfBarco& Barco) const {
    // The index counts from 1 and 0 means none fitted: 3 reads Motores[2]. An index past the list,
    // as from a record made with a larger catalog, also counts as none.
    if (Barco.IndexMotor < 1 || Barco.IndexMotor > static_cast<int>(Motores.size())) return nullptr;
    return Motores[static_cast<std::size_t>(Barco.IndexMotor - 1)].get();
}

ConfReves* Biblioteca::RevesDe(const ConfBarco& Barco) const {
    if (Barco.IndexReves < 1 || Barco.IndexReves > static_cast<int>(Reversores.size())) return nullptr;
    return Reversores[static_cast<std::size_t>(Barco.IndexReves - 1)].get();
}

// Starts from the purchase price and adds an amount for each colour entry set to 1 or more, then
// the full price of the fitted engine and reverser. For a vessel 20 long and 5 wide, each painted
// entry from 0 to 6 adds 20 x 75 + 5 x 50 = 1750.
int Biblioteca::PreçoVendaEmbarcação(const ConfBarco& Barco) const {
    if (Barco.Pinturas.empty()) return 0;
    const float C = Barco.Comprimento;
    const float L = Barco.Largura;
    const std::vector<int> cores = Sistema::StringParaVetorInt(Barco.Pinturas);

    int valor = Barco.PreçoValor();
    for (std::size_t i = 0; i < cores.size() && i < kEntradasCores; ++i) {
        // Only whether an entry was changed from 0 matters, not which material it names: values 1
        // and 9 add the same.
        if (cores[i] < 1) continue;
        if (i <= 6)
            valor += Truncar(C * 75.0f + L * 50.0f);
        else if (i <= 9)
            valor += Truncar(C * 50.0f + L * 25.0f);
        else if (i == 10)
            valor += Truncar(C * 100.0f + L * 75.0f);
        else if (i <= 12)
            valor += 50 * Filhos(Barco.Defensas);
        else if (i <= 14)
            valor += Truncar(C * 150.0f + L * 100.0f);
        else if (i <= 16)
            valor += 5 * Caracteres(Barco.Nomeclatura);
        else if (i == 17)
            valor += 10 * Filhos(Barco.Cadeira);
        else if (i == 18) {
            // Entry 18 is valued by the children of the first accessory, 50 each. Entries 19 to 21
            // match no branch and add nothing.
            engine::SceneObject* primeiro = Barco.Acessorio ? Barco.Acessorio->child(0) : nullptr;
            valor += 50 * (primeiro ? static_cast<int>(primeiro->childCount()) : 0);
        } else if (i == 22)
            valor += 2500 * Filhos(Barco.Iluminação);
    }
    if (const ConfMotor* m = MotorDe(Barco)) valor += m->PegarValorPreço();
    if (const ConfReves* r = RevesDe(Barco)) valor += r->PegarValorPreço();
    return valor;
}

int Biblioteca::ValorFretDeEmbarcação(const ConfBarco& Barco) const {
    // Charters need an engine and a reverser; a vessel lacking either (or cargo groups) is
    // valued by what it has rather than failing.
    int valor = 0;
    if (!Barco.Embarcados.empty() && Barco.Embarcados[0]) {
        const Embarcaveis& g = *Barco.Embarcados[0];
        // Uses the load aboard, Quantidade, not the capacity. At a rate of 5 with 40 items, a 300
        // hp engine and a ratio of 4, the result is 200 + 300 + 400 = 900.
        valor += Embarcaveis::TaxaFrete(g.LayerEmbarcavel) * g.Quantidade;
    }
    if (const ConfMotor* m = MotorDe(Barco)) valor += m->Potencia;
    if (const ConfReves* r = RevesDe(Barco)) valor += 100 * r->Reversão;
    return valor;
}

int Biblioteca::SuporteEmbarcação(const ConfBarco& Barco) const { return SuporteEmbarcação(Barco, true, true); }

int Biblioteca::SuporteEmbarcação(const ConfBarco& Barco, bool Motor, bool Reves) const {
    // With a gross support of 5000, an engine of 800 and a reverser of 200, both flags give 4000
    // and Reves alone gives 4800. The flags let a caller leave out the part it is about to weigh
    // separately.
    int suporte = Barco.SuporteBrt();
    if (Motor)
        if (const ConfMotor* m = MotorDe(Barco)) suporte -= m->PesoBruto;
    if (Reves)
        if (const ConfReves* r = RevesDe(Barco)) suporte -= r->PesoBruto;
    return suporte;
}

// The result points at the catalog's own vessels, so changes made through it change the catalog.
// An unknown class gives an empty list.
std::vector<ConfBarco*> Biblioteca::SolicitarListaEmbarcação(const std::string& Classe) const {
    std::vector<ConfBarco*> lista;
    if (Classe == CodigoFrota) {
        for (const auto& b : Frota)
            if (b) lista.push_back(b.get());
        return lista;
    }
    for (const auto& b : Embarcações)
        if (b && b->Classe == Classe) lista.push_back(b.get());
    return lista;
}

// Only reads the preferences, so a second call with the same keys yields the same total; the
// caller must credit it just once.
int Biblioteca::ConversãoDados() const {
    const engine::Preferences& prefs = engine::World::current().preferences();
    auto vale = [&](const std::string& chave) { return prefs.getInt(chave) >= 1; };

    int total = 0;
    for (std::size_t r = 0; r < Codigos.size(); ++r) {
        const std::string& codigo = Codigos[r];
        const float C = Entrada(Comprimentos, r, 0.0f);
        const float L = Entrada(Larguras, r, 0.0f);
        // Value of one painted part: 20 by 5 metres gives 3000 + 500 = 3500. Missing measures read
        // as 0 and reduce the value instead of failing.
        const int unidade = Truncar(C * 150.0f + L * 100.0f);

        if (prefs.getInt(Chave::Emb(codigo)) == 1) total += Entrada(Preços, r, 0);
        for (int n : {0, 1, 2, 3, 4, 6, 7})
            if (vale(Chave::Cor(codigo, n))) total += unidade;
        // Colour 5 stands apart from the loop above because it is valued by seat count, not by
        // hull size.
        if (vale(Chave::Cor(codigo, 5))) total += 10 * Entrada(Cadeiras, r, 0);
        for (int n : {0, 1})
            if (vale(Chave::Pnu(codigo, n))) total += 50 * Entrada(Defensas, r, 0);
        if (vale(Chave::Acs(codigo))) total += 5000;
        for (int n : {0, 1})
            if (vale(Chave::Por(codigo, n))) total += 5000;
    }
    // Engines and reversers are valued at the current catalog price, while vessels use the price
    // stored in their row.
    for (const auto& m : Motores)
        if (m && prefs.getInt(Chave::Mot(m->Código())) == 1) total += m->PegarValorPreço();
    for (const auto& r : Reversores)
        if (r && prefs.getInt(Chave::Rev(r->Código())) == 1) total += r->PegarValorPreço();
    return total;
}
