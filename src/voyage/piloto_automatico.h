// The autopilot of scripts and demos: sails the player's vessel to a point through the
// keys of keyboard mode, as a player at the keyboard would, along the river's channel.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class World;
class Input;
}
class MapaRio;
class Player;

/// The keys of keyboard mode an autopilot holds: each goes down or up only when what is
/// wanted of it changes, as a player's fingers do, so the input sees one press per hold.
class TeclasSeguradas {
public:
    void Segurar(engine::Input& input, bool w, bool s, bool a, bool d);

private:
    std::set<std::string> seguradas_;
};

/// Waypoints from `de` to `para` over water: along the river's route between the two
/// points' projections, cut short wherever the straight line keeps `folga` units off the
/// banks. Without a map (or when the straight line is clear) just `para`. y is 0.
std::vector<engine::Vec3> PlanejarCaminho(const MapaRio* mapa, engine::Vec3 de, engine::Vec3 para, float folga);

/// The straight line from `a` to `b` stays `folga` units off the banks (always true without a map).
bool LinhaNaÁgua(const MapaRio* mapa, engine::Vec3 a, engine::Vec3 b, float folga);

/// A water point near `p`: `p` itself when it is `folga` off the banks, else the first such
/// point walking from `p` toward the river's route.
engine::Vec3 PontoNaÁgua(const MapaRio* mapa, engine::Vec3 p, float folga);

/// Where the vessel lies about its pivot, and how tight it turns: what the autopilot keeps
/// off the banks. A tug pushing a barge has its pivot near the barge's bow and the whole
/// layout astern of it, swinging wide in a turn.
struct TraçadoEmbarcação {
    float proa = 0;         ///< units of hull ahead of the pivot
    float popa = 0;         ///< units astern of the pivot
    float meiaLargura = 0;  ///< half the widest beam (the barge's while one is coupled)
    float raioGiro = 0;     ///< the pivot's turning circle at full rudder, units
};

/// The layout of the player's vessel from its hull box (and the coupled barge's), and its
/// turning circle at `velocidade` units/s with the keyboard's full rudder; never less than
/// the catalog hull's length astern and half its beam.
TraçadoEmbarcação TraçadoDe(const Player& jogador, float velocidade);

/// Drives one vessel to one point. Call Passo once per frame, before the world's step; it
/// holds and releases "w", "s", "a" and "d" through the world's input.
class PilotoAutomatico {
public:
    enum class Estado { Navegando, Chegou, Falhou };

    /// `alvo` in scene units (y ignored); `caixaAlvo`: the target's box half-sizes on x and z
    /// (0, 0 for a point): being inside it counts as there. `velocidadeMax`: target speed,
    /// units/s, at or below which the vessel must arrive.
    PilotoAutomatico(const MapaRio* mapa, engine::Vec3 alvo, float velocidadeMax);

    /// Reads the vessel, presses or releases keys. Once it returns Chegou or Falhou every
    /// key it held is released.
    Estado Passo(engine::World& world, Player& jogador);
    /// Why it failed ("" otherwise).
    const std::string& Motivo() const { return motivo_; }
    Estado estado() const { return estado_; }
    /// Game seconds it allows itself (known after the first Passo).
    double Limite() const { return limite_; }
    int Encalhes() const { return encalhes_; }
    const std::vector<engine::Vec3>& Caminho() const { return caminho_; }

    static constexpr int kEncalhesMax = 3;  ///< groundings tolerated; the next one fails

private:
    void Planejar(const Player& jogador);
    /// Backs out, turning toward the way, three quarters of a hull length (8 to 20 units)
    /// before going ahead again; nothing without a reverser.
    void DarRé(const Player& jogador);
    Estado Falhar(engine::Input& input, std::string motivo);
    Estado Terminar(engine::Input& input, Estado e);

    const MapaRio* mapa_;
    TraçadoEmbarcação traçado_;
    engine::Vec3 alvoPedido_;
    engine::Vec3 alvo_;  ///< on the water
    float velocidadeMax_;
    float folga_ = 10;
    std::vector<engine::Vec3> caminho_;
    std::size_t próximo_ = 0;
    bool iniciado_ = false;
    double início_ = 0;
    double limite_ = 0;
    int encalhes_ = 0;
    float velocidadeAntes_ = 0;
    int quadros_ = 0;
    float ré_ = 0;              ///< units still to go astern (0: going ahead)
    bool réReta_ = false;       ///< astern out of a berth along the quay, bow turned toward it
    float rumoRé_ = 0;          ///< the heading held while doing so, degrees
    engine::Vec3 inícioRé_;     ///< where going astern began
    Estado estado_ = Estado::Navegando;
    std::string motivo_;
    TeclasSeguradas teclas_;
};

/// Brings a vessel onto a line and along it, as a player lines a tug up behind a barge: to a
/// point `recuo` astern of `alvo` on the line of heading `rumo` (unless it is already on that
/// line behind the target), then slowly along the line with the heading held within a few
/// tenths of a degree, until `feito` says so. Call Passo once per frame before the step.
class AproximaçãoAlinhada {
public:
    using Estado = PilotoAutomatico::Estado;

    AproximaçãoAlinhada(const MapaRio* mapa, engine::Vec3 alvo, float rumo, float velocidade, float recuo,
                        std::function<bool(const Player&)> feito);

    Estado Passo(engine::World& world, Player& jogador);
    const std::string& Motivo() const { return motivo_; }
    /// The heading the vessel holds on the line: `rumo`, nudged off 0/360 so that a small
    /// error cannot read as a whole turn.
    float RumoNaLinha() const;
    /// Along the line from `alvo` (negative astern of it) and across it (positive to starboard).
    static void PosiçãoNaLinha(engine::Vec3 alvo, float rumo, engine::Vec3 p, float& ao_longo, float& através);

private:
    Estado Terminar(engine::Input& input, Estado e);

    const MapaRio* mapa_;
    engine::Vec3 alvo_;
    float rumo_;
    float velocidade_;
    float recuo_;
    std::function<bool(const Player&)> feito_;
    std::unique_ptr<PilotoAutomatico> chegada_;  ///< to the point astern, while needed
    bool naLinha_ = false;
    bool iniciado_ = false;
    double início_ = 0;
    double limiteLinha_ = 0;  ///< game seconds allowed on the line, set when it is taken
    Estado estado_ = Estado::Navegando;
    std::string motivo_;
    TeclasSeguradas teclas_;
};
