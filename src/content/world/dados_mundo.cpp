/*
 * Reads the world's three JSON files, for the river channel, the settlements and the
 * municipalities, into one DadosMundo. LerDadosMundo opens each file and passes it to its own
 * reader, which appends to the shared structure through the small helpers for places, vectors and
 * text lists. Required entries are fetched with at(), which throws when they are missing, while
 * optional ones fall back to a default. The exceptions are caught in LerDadosMundo alone, so the
 * readers hold no error handling of their own.
 */
#include "content/world/dados_mundo.h"

#include <fstream>

#include <nlohmann/json.hpp>

using engine::Vec3;
using nlohmann::json;

namespace {

// Handles just opening and syntax; missing entries surface later, in the readers. `erro` may be
// null, in which case only the return value tells of the failure.
bool lerJson(const std::string& caminho, json& j, std::string* erro) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) {
        if (erro) *erro = "cannot read " + caminho;
        return false;
    }
    try {
        in >> j;
    } catch (const json::exception& e) {
        if (erro) *erro = caminho + " is not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// `padrão` covers a missing key only. A key that is present with fewer than three numbers, or with
// something else in them, throws.
Vec3 vec3(const json& j, const char* chave, Vec3 padrão = {}) {
    if (!j.contains(chave)) return padrão;
    const json& v = j.at(chave);
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

std::vector<std::string> textos(const json& j, const char* chave) {
    return j.value(chave, std::vector<std::string>{});
}

EspecLugar lugar(const json& j) {
    EspecLugar e;
    // A place is given in one of three ways, and Geo wins over Rota, Rota over Cena. With none of
    // them, the at() on Cena throws, so a place without a position fails the load. The contains()
    // test must come first, because [] on a constant object requires the key to exist.
    if (j.contains("Geo")) {
        e.origem = EspecLugar::Origem::Geo;
        e.geo = {j["Geo"].at(0).get<double>(), j["Geo"].at(1).get<double>()};
    } else if (j.contains("Rota")) {
        e.origem = EspecLugar::Origem::Rota;
        e.aoLongo = j["Rota"].get<float>();
    } else {
        e.origem = EspecLugar::Origem::Cena;
        // The two numbers are x and z; the height starts at 0.
        e.cena = {j.at("Cena").at(0).get<float>(), 0, j.at("Cena").at(1).get<float>()};
    }
    const std::string m = j.value("Margem", std::string{});
    // Any other text, a misspelling included, gives 0 just like a missing key.
    e.margem = m == "Direita" ? 1 : (m == "Esquerda" ? -1 : 0);
    e.recuo = j.value("Recuo", 0.0f);
    // The file states the exception: a place is on the bank unless `Livre` is true.
    e.naMargem = !j.value("Livre", false);
    e.rumo = j.value("Rumo", 0.0f);
    e.rumoRota = j.value("RumoRota", 0);
    return e;
}

// Name and place are required. Without the rest, the port has empty boat lists, zero limits and
// zero vectors.
DadosPorto porto(const json& j) {
    DadosPorto p;
    p.Nome = j.at("Nome").get<std::string>();
    p.lugar = lugar(j.at("Lugar"));
    p.BarcosC = textos(j, "BarcosC");
    p.BarcosP = textos(j, "BarcosP");
    p.MaxPassageiros = j.value("MaxPassageiros", 0);
    p.MaxMercadorias = j.value("MaxMercadorias", 0);
    p.PosicReferenciaP = vec3(j, "PosicReferenciaP");
    p.PosicReferenciaC = vec3(j, "PosicReferenciaC");
    p.PassoReferenciaP = vec3(j, "PassoReferenciaP");
    p.PassoReferenciaC = vec3(j, "PassoReferenciaC");
    return p;
}

void lerCanal(const json& j, DadosMundo& d) {
    const json& c = j.at("Canal");
    ConfigMapaRio& k = d.canal;
    k.inícioRota = {c.at("InicioRota").at(0).get<double>(), c.at("InicioRota").at(1).get<double>()};
    k.fimRota = {c.at("FimRota").at(0).get<double>(), c.at("FimRota").at(1).get<double>()};
    k.meiaLarguraCanal = c.value("MeiaLargura", 165.0f);
    k.inícioAlargamento = c.value("InicioAlargamento", 0.0f);
    k.latDivisaFontes = c.value("DivisaFontes", -3.17);
    // Read from the top level of the file, beside `Canal` and not inside it. A file without shapes
    // is valid.
    for (const json& f : j.value("Formas", json::array())) {
        FormaMapa forma;
        // Anything but "Aterro" counts as a cut, so a misspelt effect raises no error.
        forma.efeito = f.at("Efeito").get<std::string>() == "Aterro" ? FormaMapa::Efeito::Aterro : FormaMapa::Efeito::Corte;
        // A shape is a box when it has `Caixa`; otherwise `Capsula` is required. Only the fields
        // of the chosen figure are filled.
        if (f.contains("Caixa")) {
            const json& b = f["Caixa"];
            forma.figura = FormaMapa::Figura::Caixa;
            forma.a = {b.at("Centro").at(0).get<float>(), 0, b.at("Centro").at(1).get<float>()};
            forma.meio = {b.at("Meio").at(0).get<float>(), 0, b.at("Meio").at(1).get<float>()};
            forma.rumo = b.value("Rumo", 0.0f);
        } else {
            const json& b = f.at("Capsula");
            forma.figura = FormaMapa::Figura::Cápsula;
            forma.a = {b.at("A").at(0).get<float>(), 0, b.at("A").at(1).get<float>()};
            forma.b = {b.at("B").at(0).get<float>(), 0, b.at("B").at(1).get<float>()};
            forma.raio = b.at("Raio").get<float>();
        }
        // Three parallel lists: entry i of the shapes, names and walls describes the same shape.
        // Each shape must add to all three, even with an empty name, or the later ones shift.
        k.formas.push_back(forma);
        d.nomesFormas.push_back(f.value("Nome", std::string{}));
        d.murosFormas.push_back(f.value("Muro", false));
    }
}

void lerPovoados(const json& j, DadosMundo& d) {
    for (const json& p : j.at("Povoados")) {
        DadosPovoado v;
        v.Nome = p.at("Nome").get<std::string>();
        const std::string t = p.value("Tipo", std::string{"Comunidade"});
        // An unknown type falls back to a community.
        v.tipo = t == "Capital" ? DadosPovoado::Tipo::Capital
                                : (t == "Cidade" ? DadosPovoado::Tipo::Cidade : DadosPovoado::Tipo::Comunidade);
        v.lugar = lugar(p.at("Lugar"));
        v.raio = p.value("Raio", 60.0f);
        // Used by ConstruirPovoados as the number of houses in a community, or the largest number
        // of blocks in a town.
        v.tamanho = p.value("Tamanho", 8);
        d.povoados.push_back(v);
    }
}

void lerMunicípios(const json& j, DadosMundo& d) {
    for (const json& p : j.at("PortosCidade")) d.PortosCidade.push_back(porto(p));
    // Each key becomes the entry's class, with three numbers under it. The JSON library keeps
    // object keys sorted, so the entries come in key order and not in file order.
    for (auto& [classe, v] : j.at("PosicoesIniciais").at("Manaus").items())
        d.posiçõesIniciais.push_back({classe, v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
    for (const json& m : j.at("Municipios")) {
        DadosMunicípio u;
        u.Nome = m.at("Nome").get<std::string>();
        u.trechoDe = m.at("Trecho").at(0).get<float>();
        u.trechoAté = m.at("Trecho").at(1).get<float>();
        u.Estagios = textos(m, "Estagios");
        for (const json& l : m.value("Linhas", json::array())) {
            DadosLinha linha;
            linha.Nome = l.at("Nome").get<std::string>();
            linha.PoloMunicipio = l.at("PoloMunicipio").get<std::string>();
            linha.PortoFinal = l.at("PortoFinal").get<std::string>();
            const auto pp = l.at("PortosPolo").get<std::vector<int>>();
            // Copies at most six ports. Extra numbers are ignored, and with a shorter list the
            // remaining slots keep their initial value.
            for (std::size_t i = 0; i < 6 && i < pp.size(); ++i) linha.PortosPolo[i] = pp[i];
            u.Linhas.push_back(linha);
        }
        for (const json& p : m.value("Portos", json::array())) u.Portos.push_back(porto(p));
        // Filled by position, so these values must follow the order of the fields in the struct;
        // the same holds for the other braced entries below.
        for (const json& p : m.value("Flutuantes", json::array()))
            u.Flutuantes.push_back({p.at("Nome").get<std::string>(), lugar(p.at("Lugar")), textos(p, "Barcos"),
                                    p.value("Lateral", 1), p.value("LayerEmb", 11)});
        for (const json& p : m.value("Pontoes", json::array())) {
            DadosPontão t;
            t.Nome = p.at("Nome").get<std::string>();
            t.lugar = lugar(p.at("Lugar"));
            t.Barcos = textos(p, "Barcos");
            t.Quantidade = p.value("Quantidade", 0);
            t.Preco = p.value("Preco", 0.0f);
            t.PosicReferenciaG = vec3(p, "PosicReferenciaG");
            t.PassoReferenciaG = vec3(p, "PassoReferenciaG");
            // Passes the field's own value as the default, so the struct stays the one place where
            // the standard box is set.
            t.Caixa = vec3(p, "Caixa", t.Caixa);
            u.Pontoes.push_back(t);
        }
        for (const json& p : m.value("PontosSalvamento", json::array()))
            u.PontosSalvamento.push_back({p.at("Codigo").get<std::string>(), p.at("MunicipioS").get<std::string>(),
                                          p.at("MunicipioD").get<std::string>(), p.at("Rota").get<float>(),
                                          vec3(p, "Caixa", {420, 30, 20})});
        for (const json& p : m.value("Concorrentes", json::array()))
            u.Concorrentes.push_back({p.at("Nome").get<std::string>(), p.at("Embarcacao").get<std::string>(),
                                      p.value("Motor", std::string{}), p.value("Reversor", std::string{}),
                                      p.value("HoraDiferenca", 0), p.at("TagEmbarque").get<std::string>(),
                                      lugar(p.at("Inicio")), lugar(p.at("Posicao2"))});
        for (const json& p : m.value("Balsas", json::array())) {
            DadosBalsa b;
            b.Nome = p.at("Nome").get<std::string>();
            b.lugar = lugar(p.at("Lugar"));
            b.Comprimento = p.value("Comprimento", b.Comprimento);
            b.Largura = p.value("Largura", b.Largura);
            b.AguaRefer = p.value("AguaRefer", b.AguaRefer);
            b.Empuxo = p.value("Empuxo", b.Empuxo);
            for (const json& c : p.value("Carga", json::array()))
                b.Carga.push_back({c.at("Layer").get<int>(), c.at("Capacidade").get<int>()});
            // Needs the length read above: the default point lies 2 units beyond the end on the
            // negative z side, so a barge 60 long gets z = -32.
            b.Acoplamento = vec3(p, "Acoplamento", {0, 0, -b.Comprimento * 0.5f - 2});
            b.CaixaAcoplamento = vec3(p, "CaixaAcoplamento", b.CaixaAcoplamento);
            u.Balsas.push_back(b);
        }
        for (const json& p : m.value("Desacoplamentos", json::array()))
            u.Desacoplamentos.push_back({p.at("Nome").get<std::string>(), lugar(p.at("Lugar")),
                                         vec3(p, "Caixa", {30, 6, 30})});
        d.municípios.push_back(u);
    }
}

}  // namespace

bool LerDadosMundo(const std::string& diretório, DadosMundo& saída, std::string* erro) {
    // Everything is read into a local first, so a failure in any file leaves `saída` as it was.
    DadosMundo d;
    // Pairs each file with its reader. The readers fill separate fields and do not depend on each
    // other, so the order only decides which error is reported first.
    const std::pair<const char*, void (*)(const json&, DadosMundo&)> arquivos[] = {
        {"rio.json", lerCanal}, {"povoados.json", lerPovoados}, {"municipios.json", lerMunicípios}};
    for (const auto& [nome, ler] : arquivos) {
        const std::string caminho = diretório + "/" + nome;
        json j;
        if (!lerJson(caminho, j, erro)) return false;
        try {
            ler(j, d);
        } catch (const json::exception& e) {
            // Adds the file's path, since the library's message alone does not tell which of the
            // three files is at fault.
            if (erro) *erro = caminho + ": missing or malformed entry: " + e.what();
            return false;
        }
    }
    saída = std::move(d);
    return true;
}
