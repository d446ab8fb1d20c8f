// The script command `berth NAME`: the autopilot brings the player's vessel alongside a
// port, a floating pier or a fuel pontoon, where its items wait, as a player would: onto a
// line along the items' side, slowly (at a target speed at which items are taken), to a
// stop with the hull against them; then it keeps the engine running and waits until the
// exchange is done. At the vessel's destination port the arrival ends the leg there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "voyage/piloto_automatico.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class MapaRio;
class Player;

/// Where a vessel lies alongside a structure, and how it comes there.
struct Atracadouro {
    engine::Vec3 ponto;   ///< the vessel's pivot when alongside (y 0)
    float rumo = 0;       ///< its heading there, degrees; it comes on along this heading
    float recuo = 0;      ///< units astern of `ponto` on that line where the approach starts
    engine::Vec3 entrada; ///< open water straight out from that start: the pilot sails there first
};

/// The berth at `estrutura` (an object with `Portos`, `Geradores` or `Pontao`) for the
/// player's hull, given the items waiting there (their positions; none for a city port).
/// A port or a pontoon is come alongside along its front, from the side the vessel is
/// on (the other when that line runs onto the bank); a floating pier along its items'
/// side, bow toward the bank. The hull's side comes onto the row of items (the
/// deck's edge without items) and its bow just past the furthest item. False, with a
/// reason, for anything else or when no line to it keeps off the banks.
bool PlanejarAtracação(const MapaRio* mapa, const engine::SceneObject& estrutura,
                       const std::vector<engine::Vec3>& itens, const Player& jogador, Atracadouro& berço,
                       std::string& motivo);

/// One `berth` command while it runs. Call Passo once per frame before the world's step.
class ComandoAtracar {
public:
    enum class Resultado { Continua, Pronto, Falhou };

    /// `mapa` gives the river's map of the running game (nullptr: no banks known).
    ComandoAtracar(std::string nome, std::function<const MapaRio*()> mapa);

    Resultado Passo(engine::World& world);
    const std::string& Motivo() const { return motivo_; }
    const Atracadouro& Berço() const { return berço_; }

    /// Game seconds alongside without an item changing hands, with items the vessel could
    /// still take or put ashore within reach, before it gives up.
    static constexpr double kEsperaMax = 8;

private:
    /// Items of the structure the vessel (or its barge) can still take on or put ashore.
    int Pendentes(const Player& jogador) const;
    void Teclas(engine::World& world, bool w, bool s);
    Resultado Terminar(engine::World& world, Resultado r);

    std::string nome_;
    std::function<const MapaRio*()> mapa_;
    engine::Ref<Player> jogador_;  ///< the player's vessel, once found
    Atracadouro berço_;
    std::vector<engine::Ref<engine::SceneObject>> itens_;  ///< the items waiting at the structure
    std::unique_ptr<PilotoAutomatico> entrada_;  ///< to the way in, first
    std::unique_ptr<AproximaçãoAlinhada> aproximação_;
    bool iniciado_ = false;
    bool parado_ = false;  ///< alongside: stopping and waiting
    double desdeTroca_ = 0;  ///< game time of the last change (or of stopping)
    int últimosPendentes_ = -1;
    TeclasSeguradas teclas_;
    std::string motivo_;
};
