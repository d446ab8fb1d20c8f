// Reading the authored catalog files. Every fault becomes one message naming the file, the
// entry and the field; nothing throws out of here.
#include "catalog/catalogo_dados.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalog/classe_barco.h"
#include "records/chaves_preferencias.h"

using nlohmann::json;

namespace {

/// Raised inside this file only, turned into the reading's message.
struct Falha {
    std::string texto;
};

// Single exit for faults in the data: LerCatalogo catches the Falha and turns it into the reported
// message. Being noreturn, it lets functions such as LerArquivo end in a failing branch without
// returning a value.
[[noreturn]] void Falhar(const std::string& texto) { throw Falha{texto}; }

json LerArquivo(const std::string& diretorio, const std::string& nome) {
    const std::string caminho = diretorio + "/" + nome;
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream in(caminho, std::ios::binary);
    if (!in) Falhar("catalog file " + caminho + " is missing or cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& e) {
        // The parser's own text, which tells where parsing stopped, is kept after the path.
        Falhar("catalog file " + caminho + " is damaged: " + e.what());
    }
}

/// Where a value sits, for messages: "embarcacoes.json, entry 4 (\"Lancha Jaraqui\")".
struct Lugar {
    std::string texto;
    [[noreturn]] void erro(const std::string& campo, const std::string& problema) const {
        Falhar(texto + ": field \"" + campo + "\" " + problema);
    }
};

const json& Campo(const json& o, const char* nome, const Lugar& l) {
    auto it = o.find(nome);
    if (it == o.end()) l.erro(nome, "is missing");
    // Refers into the document, not to a copy, so the document must outlive the result. That is
    // why each reader holds its root in a local variable while it walks the lists.
    return *it;
}

float Numero(const json& o, const char* nome, const Lugar& l) {
    const json& v = Campo(o, nome, l);
    if (!v.is_number()) l.erro(nome, "is not a number");
    return v.get<float>();
}

float NumeroOu(const json& o, const char* nome, float padrao, const Lugar& l) {
    // Only an absent field takes the default. A field that is present with the wrong kind, null
    // included, is still an error.
    return o.contains(nome) ? Numero(o, nome, l) : padrao;
}

int Inteiro(const json& o, const char* nome, const Lugar& l) {
    const json& v = Campo(o, nome, l);
    // A number written with a fraction is refused even when it is whole: 12 passes, 12.0 does not.
    if (!v.is_number_integer()) l.erro(nome, "is not a whole number");
    // Read in a wider type first, so a value such as 5000000000 is refused by the range check
    // instead of being cut down to an int.
    const auto n = v.get<long long>();
    if (n < -1000000000LL || n > 1000000000LL) l.erro(nome, "is out of range");
    return static_cast<int>(n);
}

int InteiroOu(const json& o, const char* nome, int padrao, const Lugar& l) {
    return o.contains(nome) ? Inteiro(o, nome, l) : padrao;
}

int NaoNegativo(const json& o, const char* nome, int padrao, const Lugar& l) {
    // The default passes through the same check as a value from the file, so a default given here
    // must not be negative either.
    const int n = InteiroOu(o, nome, padrao, l);
    if (n < 0) l.erro(nome, "must not be negative");
    return n;
}

std::string Texto(const json& o, const char* nome, const Lugar& l) {
    const json& v = Campo(o, nome, l);
    if (!v.is_string()) l.erro(nome, "is not a text");
    return v.get<std::string>();
}

// Checks only that the field is a list; an empty one passes, and callers that need entries test
// for that themselves.
const json& Lista(const json& o, const char* nome, const Lugar& l) {
    const json& v = Campo(o, nome, l);
    if (!v.is_array()) l.erro(nome, "is not a list");
    return v;
}

Lugar Entrada(const std::string& arquivo, std::size_t i, const json& e) {
    // Counted from 1 for the reader of the message: index 3 is shown as entry 4.
    std::string rotulo = arquivo + ", entry " + std::to_string(i + 1);
    if (e.is_object())
        for (const char* chave : {"Modelo", "Marca", "Nome", "Estado", "Codigo"})
            if (auto it = e.find(chave); it != e.end() && it->is_string()) {
                // The first of these keys that holds a text names the entry, so an entry with both
                // Marca and Nome is shown by its Marca.
                rotulo += " (\"" + it->get<std::string>() + "\")";
                break;
            }
    // Rejecting non-objects here lets the entry readers look up fields without checking again, so
    // an entry must pass through this function before it is read.
    if (!e.is_object()) Falhar(rotulo + " is not an object");
    return {rotulo};
}

DadosEmbarcação LerEmbarcação(const json& e, const Lugar& l) {
    DadosEmbarcação d;
    d.Modelo = Texto(e, "Modelo", l);
    d.Classe = Texto(e, "Classe", l);
    // The class decides the model's constants, so an unknown code is stopped here rather than when
    // the vessel is built or valued.
    if (!ConstantesDe(d.Classe)) l.erro("Classe", "is not one of the eleven class codes");
    d.Comprimento = Numero(e, "Comprimento", l);
    d.Largura = Numero(e, "Largura", l);
    if (!(d.Comprimento > 0.0f)) l.erro("Comprimento", "must be above 0");
    if (!(d.Largura > 0.0f)) l.erro("Largura", "must be above 0");
    if (d.Comprimento > 400.0f) l.erro("Comprimento", "is more than 400 metres");
    if (d.Largura > 100.0f) l.erro("Largura", "is more than 100 metres");
    // Needs the width read above: a vessel 5 metres wide without a stated height gets 2 metres.
    d.Altura = NumeroOu(e, "Altura", d.Largura * 0.4f, l);
    d.Conveses = NaoNegativo(e, "Conveses", 1, l);
    d.Empuxo = Numero(e, "Empuxo", l);
    d.AngleCfc = Numero(e, "AngleCfc", l);
    d.AguaRefer = Numero(e, "AguaRefer", l);
    d.AguaAjust = Numero(e, "AguaAjust", l);
    d.AguaComps = Numero(e, "AguaComps", l);
    d.AguaDelta = Numero(e, "AguaDelta", l);
    d.AguaPopaR = Numero(e, "AguaPopaR", l);
    d.AguaPopaC = Numero(e, "AguaPopaC", l);

    const json& assentos = Campo(e, "Assentos", l);
    if (!assentos.is_object()) l.erro("Assentos", "is not an object");
    // Extends the place with the group's name, so a fault inside it is reported as being in
    // Assentos and not just in the vessel.
    const Lugar la{l.texto + ", Assentos"};
    // The three seat kinds are read before the cargo because a passenger group takes its capacity
    // from them.
    d.Cadeiras = NaoNegativo(assentos, "Cadeira", 0, la);
    d.Poltronas = NaoNegativo(assentos, "Poltrona", 0, la);
    d.Redes = NaoNegativo(assentos, "Rede", 0, la);
    if (d.Cadeiras + d.Poltronas + d.Redes > 5000) l.erro("Assentos", "lists more than 5000 places");

    const json& carga = Lista(e, "Carga", l);
    std::set<int> tipos;
    for (std::size_t i = 0; i < carga.size(); ++i) {
        const Lugar lc{l.texto + ", Carga " + std::to_string(i + 1)};
        if (!carga[i].is_object()) Falhar(lc.texto + " is not an object");
        GrupoCarga g;
        g.Layer = Inteiro(carga[i], "Layer", lc);
        if (g.Layer < 11 || g.Layer > 17) lc.erro("Layer", "must be a cargo layer 11 to 17");
        // insert reports false when the layer is already in the set, so a vessel has at most one
        // group per cargo kind.
        if (!tipos.insert(g.Layer).second) lc.erro("Layer", "repeats a kind the vessel already carries");
        // For layer 11 the capacity is the sum of the seats: 10 chairs, 20 armchairs and 30
        // hammocks give 60. A Capacidade written on that group is not read; on other layers,
        // leaving it out means 0.
        g.Capacidade = g.Layer == 11 ? d.Cadeiras + d.Poltronas + d.Redes : NaoNegativo(carga[i], "Capacidade", 0, lc);
        // Bounds that keep every weight and price sum inside 32 bits.
        if (g.Capacidade > 100000) lc.erro("Capacidade", "is more than 100000 items");
        d.Carga.push_back(g);
    }
    d.Defensas = NaoNegativo(e, "Defensas", 0, l);
    if (e.contains("Acessorios")) {
        const json& acs = Lista(e, "Acessorios", l);
        // The colour list has four accessory switches, entries 18 to 21, so a fifth accessory
        // could not be turned on or off.
        if (acs.size() > 4) l.erro("Acessorios", "lists more than four accessories");
        for (const auto& a : acs) {
            if (!a.is_string()) l.erro("Acessorios", "holds something that is not a text");
            d.Acessorios.push_back(a.get<std::string>());
        }
    }
    d.Cameras = NaoNegativo(e, "Cameras", 3, l);
    // The default of 3 passes this check, so it fails only when the file states 0 or 1.
    if (d.Cameras < 2) l.erro("Cameras", "must be at least 2 (commander's view and external view)");
    return d;
}

DadosMaterial LerMaterial(const json& e, const Lugar& l) {
    DadosMaterial m;
    m.Nome = Texto(e, "Nome", l);
    const json& cor = Lista(e, "Cor", l);
    if (cor.size() != 3 && cor.size() != 4) l.erro("Cor", "must list 3 or 4 components 0 to 255");
    // Starting from 255 makes the fourth component opaque when the file lists only three: [10, 20,
    // 30] becomes 10, 20, 30, 255.
    int c[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < cor.size(); ++i) {
        if (!cor[i].is_number_integer() || cor[i].get<int>() < 0 || cor[i].get<int>() > 255)
            l.erro("Cor", "must list 3 or 4 components 0 to 255");
        c[i] = cor[i].get<int>();
    }
    m.Cor = engine::Color::rgb8(c[0], c[1], c[2], c[3]);
    m.Brilho = NumeroOu(e, "Brilho", 0.2f, l);
    return m;
}

std::vector<DadosMaterial> LerMateriais(const json& raiz, const char* nome, const std::string& arquivo) {
    const json& lista = Lista(raiz, nome, {arquivo});
    // Colour lists fall back to the first entry when an index is out of range, and the default
    // look uses it too, so an empty list would leave parts without a material.
    if (lista.empty()) Falhar(arquivo + ": list \"" + nome + "\" is empty; it needs at least one material");
    std::vector<DadosMaterial> out;
    // The list name is joined to the file name, so a message tells entry 2 of one material list
    // from entry 2 of another.
    for (std::size_t i = 0; i < lista.size(); ++i) out.push_back(LerMaterial(lista[i], Entrada(arquivo + " " + nome, i, lista[i])));
    return out;
}

void LerEmbarcações(const std::string& dir, CatalogoDados& cat) {
    const std::string arquivo = "embarcacoes.json";
    const json raiz = LerArquivo(dir, arquivo);
    const json& lista = Lista(raiz, "Embarcações", {arquivo});
    if (lista.empty()) Falhar(arquivo + ": the catalog lists no vessel");
    // Sits beside the vessel list at the root, not in an entry. Left out, it means 3 slots; 0 is
    // accepted.
    cat.VagasFrete = NaoNegativo(raiz, "VagasFrete", 3, {arquivo});
    if (cat.VagasFrete > 16) Falhar(arquivo + ": \"VagasFrete\" allows at most 16 charter slots");
    std::set<std::string> codigos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Lugar l = Entrada(arquivo, i, lista[i]);
        DadosEmbarcação d = LerEmbarcação(lista[i], l);
        // The code is the key of a model in the progress file: two models must never share one.
        const std::string codigo = d.Classe + TextoDeFloat(d.Comprimento) + "-" + TextoDeFloat(d.Largura);
        if (!codigos.insert(codigo).second) Falhar(l.texto + ": vessel code " + codigo + " is already used by another entry");
        // Vessels keep the order of the file. Moving is fine at this point because the code was
        // already built from the entry.
        cat.Embarcações.push_back(std::move(d));
    }
}

// Engines keep the order of the file. A vessel's stored IndexMotor is a position in the catalog's
// engine list, so reordering entries here matters wherever that list follows this one.
void LerMotores(const std::string& dir, CatalogoDados& cat) {
    const std::string arquivo = "motores.json";
    const json raiz = LerArquivo(dir, arquivo);
    const json& lista = Lista(raiz, "Motores", {arquivo});
    std::set<std::string> codigos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Lugar l = Entrada(arquivo, i, lista[i]);
        DadosMotor m;
        m.Marca = Texto(lista[i], "Marca", l);
        m.Potencia = Inteiro(lista[i], "Potencia", l);
        // Zero is refused along with negative values, so the duplicate check and the charter
        // income deal with a positive power.
        if (m.Potencia <= 0 || m.Potencia > 100000) l.erro("Potencia", "must be from 1 to 100000 hp");
        m.PesoBruto = NaoNegativo(lista[i], "PesoBruto", 0, l);
        m.Rotação = NaoNegativo(lista[i], "Rotação", 0, l);
        // The default is filled in before the check below, so both paths end with one of the two
        // accepted sounds.
        m.Ronco = lista[i].contains("Ronco") ? Texto(lista[i], "Ronco", l) : "diesel";
        if (m.Ronco != "popa" && m.Ronco != "diesel") l.erro("Ronco", "must be \"popa\" or \"diesel\"");
        // Brand and power together form the key: one brand may list 300 and 400 hp, but a second
        // 300 hp engine of that brand is refused.
        if (!codigos.insert(m.Marca + "-" + std::to_string(m.Potencia)).second)
            Falhar(l.texto + ": engine code is already used by another entry");
        cat.Motores.push_back(m);
    }
}

// Follows the same pattern as the engines: order kept, brand and ratio unique together. PesoBruto
// and PotenciaMax read as 0 when left out, while Marca and Reversão are required.
void LerReversores(const std::string& dir, CatalogoDados& cat) {
    const std::string arquivo = "reversores.json";
    const json raiz = LerArquivo(dir, arquivo);
    const json& lista = Lista(raiz, "Reversores", {arquivo});
    std::set<std::string> codigos;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Lugar l = Entrada(arquivo, i, lista[i]);
        DadosReves r;
        r.Marca = Texto(lista[i], "Marca", l);
        r.Reversão = Inteiro(lista[i], "Reversão", l);
        // The charter income adds 100 per unit of ratio, so this bound limits the reverser's part
        // to 5000.
        if (r.Reversão < 1 || r.Reversão > 50) l.erro("Reversão", "must be a ratio from 1 to 50");
        r.PesoBruto = NaoNegativo(lista[i], "PesoBruto", 0, l);
        r.PotenciaMax = NaoNegativo(lista[i], "PotenciaMax", 0, l);
        if (!codigos.insert(r.Marca + "-" + std::to_string(r.Reversão)).second)
            Falhar(l.texto + ": reverser code is already used by another entry");
        cat.Reversores.push_back(r);
    }
}

void LerMateriaisArquivo(const std::string& dir, CatalogoDados& cat) {
    const std::string arquivo = "materiais.json";
    const json raiz = LerArquivo(dir, arquivo);
    // These four lists are required and must have entries; the first one missing or empty stops
    // the reading.
    cat.Colorações = LerMateriais(raiz, "Colorações", arquivo);
    cat.Vidraças = LerMateriais(raiz, "Vidraças", arquivo);
    cat.Poltronas = LerMateriais(raiz, "Poltronas", arquivo);
    cat.Forros = LerMateriais(raiz, "Forros", arquivo);

    const json& bandeiras = Lista(raiz, "Bandeiras", {arquivo});
    // BandeiraDe picks flags by position 0 to 3, so fewer than four would leave some ports without
    // one. Further flags are accepted, but the first four must keep their order.
    if (bandeiras.size() < 4) Falhar(arquivo + ": \"Bandeiras\" needs the four registry flags");
    for (std::size_t i = 0; i < bandeiras.size(); ++i) {
        const Lugar l = Entrada(arquivo + " Bandeiras", i, bandeiras[i]);
        DadosBandeira b;
        b.Estado = Texto(bandeiras[i], "Estado", l);
        // Portos must be present but may be empty; one item that is not a text fails the whole
        // catalog.
        for (const auto& p : Lista(bandeiras[i], "Portos", l)) {
            if (!p.is_string()) l.erro("Portos", "holds something that is not a text");
            b.Portos.push_back(p.get<std::string>());
        }
        cat.Bandeiras.push_back(b);
    }

    // Optional, unlike the lists above: without it there are no rows of older codes, and the file
    // still reads as valid.
    if (raiz.contains("CodigosAntigos")) {
        const json& antigos = Lista(raiz, "CodigosAntigos", {arquivo});
        for (std::size_t i = 0; i < antigos.size(); ++i) {
            const Lugar l = Entrada(arquivo + " CodigosAntigos", i, antigos[i]);
            DadosCodigoAntigo a;
            a.Codigo = Texto(antigos[i], "Codigo", l);
            a.Comprimento = Numero(antigos[i], "Comprimento", l);
            a.Largura = Numero(antigos[i], "Largura", l);
            // Seat and fender counts may be left out and read as 0; code, measures and price must
            // be present.
            a.Cadeiras = NaoNegativo(antigos[i], "Cadeiras", 0, l);
            a.Defensas = NaoNegativo(antigos[i], "Defensas", 0, l);
            a.Preço = Inteiro(antigos[i], "Preço", l);
            cat.CodigosAntigos.push_back(a);
        }
    }
}

}  // namespace

// Reads the files one after another and stops at the first fault, so a result carries at most one
// message. ok becomes true only after the last file has been read.
LeituraCatalogo LerCatalogo(const std::string& diretorio) {
    LeituraCatalogo r;
    try {
        LerEmbarcações(diretorio, r.dados);
        LerMotores(diretorio, r.dados);
        LerReversores(diretorio, r.dados);
        LerMateriaisArquivo(diretorio, r.dados);
        r.ok = true;
    } catch (const Falha& f) {
        // Falha does not derive from std::exception, so it needs a handler of its own; the one
        // below would not catch it.
        r.erro = f.texto;
        // Drops what earlier files or entries had already filled in, so a failed reading gives
        // empty data and not half a catalog.
        r.dados = CatalogoDados{};
    } catch (const std::exception& e) {
        // A value of the wrong kind deep inside nlohmann; still one plain message.
        r.erro = "catalog data in " + diretorio + " could not be read: " + e.what();
        r.dados = CatalogoDados{};
    }
    return r;
}
