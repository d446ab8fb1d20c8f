// The authored catalog as plain data, read from data/catalog/*.json.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

/// One cargo group of a vessel model.
struct GrupoCarga {
    int Layer = 0;       ///< kind 11..17 (11 passengers, 12 merchandise, 13 fish, 14 trucks, 15 animals, 16 drums, 17 vehicles)
    int Capacidade = 0;  ///< items that fit; for passengers, ignored (the seats decide)
};

/// One vessel model as authored: dimensions, tuning values and what the model builder needs.
struct DadosEmbarcação {
    std::string Modelo;      ///< descriptive model name ("Lancha Tucunaré"), for docs and the renderer's captions
    std::string Classe;      ///< class code
    float Comprimento = 0;   ///< length, metres
    float Largura = 0;       ///< beam, metres
    float Altura = 0;        ///< hull depth keel to main deck, metres
    int Conveses = 1;        ///< decks above the hull (riverboats 2..3), 0 for open boats
    float Empuxo = 0;        ///< full-load draught scale, metres
    float AngleCfc = 0;      ///< degrees of pitch per unit of speed up to 6
    float AguaRefer = 0;     ///< metres, hull offset in the moving object and bow reference
    float AguaAjust = 0;     ///< metres the bow effects move back per unit of speed
    float AguaComps = 0;     ///< metres the bow effects move forward per metre of draught
    float AguaDelta = 0;     ///< metres, bow to side effects
    float AguaPopaR = 0;     ///< metres, stern effects reference (negative)
    float AguaPopaC = 0;     ///< metres the stern effects move astern per metre of draught
    int Cadeiras = 0;        ///< passenger places tagged "Cadeira" (plain chairs, benches)
    int Poltronas = 0;       ///< passenger places tagged "Poltrona" (upholstered seats)
    int Redes = 0;           ///< passenger places tagged "Rede" (hammocks)
    std::vector<GrupoCarga> Carga;  ///< cargo groups in Embarcados order
    int Defensas = 0;        ///< tyre fenders the model carries (fitted ones shown)
    std::vector<std::string> Acessorios;  ///< up to 4: "Salvatagem" first, then "Rampa", "Toldo", "Antena", "Radar", "Bote", "Guincho"
    int Cameras = 3;         ///< camera rigs, >= 2 (commander first, external last)

    /// Seats including the commander's: 1 + Cadeiras + Poltronas + Redes.
    int TotalAssentos() const { return 1 + Cadeiras + Poltronas + Redes; }
};

/// One engine model as authored.
struct DadosMotor {
    std::string Marca;
    int Potencia = 0;   ///< hp
    int PesoBruto = 0;  ///< kg
    int Rotação = 0;    ///< rpm
    std::string Ronco;  ///< "popa" or "diesel"
};

/// One reverser model as authored.
struct DadosReves {
    std::string Marca;
    int Reversão = 1;     ///< ratio N to 1
    int PesoBruto = 0;    ///< kg
    int PotenciaMax = 0;  ///< hp
};

/// One material of the paint, glass, seat-cover and lining lists.
struct DadosMaterial {
    std::string Nome;              ///< Portuguese name shown to the player ("Azul Turquesa")
    engine::Color Cor;             ///< colour; for glass, a < 1 is its transparency
    float Brilho = 0.2f;           ///< smoothness 0..1 (varnish, metal, glass shine)
};

/// One registry flag: the state and the ports it serves.
struct DadosBandeira {
    std::string Estado;              ///< "Amazonas", "Amapá", "Pará", "Rondônia"
    std::vector<std::string> Portos; ///< registries that fly it ("Manaus", "Itacoatiara")
};

/// One row of the older purchase table read by ConversãoDados.
struct DadosCodigoAntigo {
    std::string Codigo;
    float Comprimento = 0;
    float Largura = 0;
    int Cadeiras = 0;
    int Defensas = 0;
    int Preço = 0;
};

/// The whole authored catalog.
struct CatalogoDados {
    int VagasFrete = 3;  ///< charter slots (Biblioteca::Fretados), one per competitor slot of the voyage scene
    std::vector<DadosEmbarcação> Embarcações;
    std::vector<DadosMotor> Motores;
    std::vector<DadosReves> Reversores;
    std::vector<DadosMaterial> Colorações;
    std::vector<DadosMaterial> Vidraças;
    std::vector<DadosMaterial> Poltronas;
    std::vector<DadosMaterial> Forros;
    std::vector<DadosBandeira> Bandeiras;  ///< in Bandeiras order (index 0..3)
    std::vector<DadosCodigoAntigo> CodigosAntigos;
};

/// Outcome of reading the catalog files.
struct LeituraCatalogo {
    bool ok = false;
    std::string erro;  ///< plain explanation naming the file and the fault, when !ok
    CatalogoDados dados;
};

/// Reads embarcacoes.json, motores.json, reversores.json and materiais.json from `diretorio`
/// (normally dataPath("catalog")). A missing or damaged file, a missing field or a repeated
/// vessel code gives ok = false and a message; nothing throws.
LeituraCatalogo LerCatalogo(const std::string& diretorio);
