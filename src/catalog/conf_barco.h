// A vessel model: the catalog entry and, once bought, the owned vessel.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/text3d.h"

class Embarcaveis;

/// Vessel data on a vessel template (the hull object). Dimensions, class and
/// tuning are authored; name, registry, colours, equipment and fuel are the owner's and
/// are written by the catalog. A voyage works on an instantiated copy.
///
/// The hull is this behaviour's own object: it sits inside the vessel's moving object at
/// local (0, -draught, -AguaRefer). Its model has the keel at y = 0, the stern at z = 0 and
/// the bow at z = Comprimento; the water effects are placed in that frame.
class ConfBarco : public engine::BehaviourOf<ConfBarco> {
public:
    bool Título = false;      ///< the player owns this model
    std::string Nomeclatura;  ///< name the player gave the vessel; shown on both name plates
    std::string Classe;       ///< class code: "LAN", "AJT", "BAR", "NAV", "FRY", "PSC", "EXP", "BOI", "RBC", "CLS", "TNQ"
    std::string Registro;     ///< port of registry chosen at purchase ("Manaus", "Santarém", ...); empty: none
    std::string Pinturas;     ///< colour list: 23 integers joined by ","; empty: never painted
    float Comprimento = 0;    ///< length, metres, > 0
    float Largura = 0;        ///< width (beam), metres, > 0
    int Fretante = 0;         ///< 0 not chartered out; k >= 1 chartered out in charter slot k - 1
    int TotalPneus = 0;       ///< tyre fenders fitted: the first TotalPneus children of Defensas show
    int IndexMotor = 0;       ///< 1 + index into the catalog's engines; 0 none
    int IndexReves = 0;       ///< 1 + index into the catalog's reversers; 0 none
    float Combustivel = 0;    ///< litres in the tank, 0..CapTanque()
    float Empuxo = 0;         ///< metres the hull sinks at full load (scaled by current / maximum weight)
    float AngleCfc = 0;       ///< degrees of bow-up pitch lost per unit of speed, at speeds up to 6
    float AguaRefer = 0;      ///< metres: the hull sits at local z = -AguaRefer; bow effects measured from it
    float AguaAjust = 0;      ///< metres the bow effects move back per unit of speed
    float AguaComps = 0;      ///< metres the bow effects move forward per metre of draught
    float AguaDelta = 0;      ///< metres between the bow effects and the side effects
    float AguaPopaR = 0;      ///< local z of the stern effects at zero draught, metres (negative: astern)
    float AguaPopaC = 0;      ///< metres the stern effects move astern per metre of draught

    engine::Ref<engine::SceneObject> Cameras;     ///< camera rigs; child 0 the commander's view, last the close/external view
    engine::Ref<engine::SceneObject> Cadeira;     ///< seats: child 0 the commander's, then "Cadeira"/"Poltrona"/"Rede" places
    engine::Ref<engine::SceneObject> Painel;      ///< helm: child 0 wheel, child 1's child 1 speed needle, child 3's child 1 throttle
    engine::Ref<engine::SceneObject> Defensas;    ///< tyre fenders, one child each, rubber mesh as the fender's child 1
    engine::Ref<engine::SceneObject> Iluminação;  ///< lights; 2 and 3 keep their authored range and intensity; 4 on interior
    engine::Ref<engine::SceneObject> Acessorio;   ///< up to four optional accessories, one child each
    engine::Ref<engine::MeshRenderer> VesselMalha;  ///< hull, 7 material slots
    engine::Ref<engine::MeshRenderer> Vidro;        ///< glazing, 2 material slots
    engine::Ref<engine::MeshRenderer> Bandeira;     ///< flag, 1 material slot
    engine::Ref<engine::MeshRenderer> Forro;        ///< lining, 1 material slot
    engine::Ref<engine::Text3D> Bombordo;           ///< port-side name plate
    engine::Ref<engine::Text3D> Boreste;            ///< starboard name plate
    engine::Ref<engine::SceneObject> Holofote;      ///< searchlight (object with a spot Light)
    engine::Ref<engine::SceneObject> PortaSist;     ///< doors: a mesh renderer with 3 slots; hidden during voyages
    engine::Ref<engine::SceneObject> AguasObj;      ///< water-effects template (root with ten emitter children); the instance after set-up
    engine::Ref<engine::ParticleEmitter> Fumaça;    ///< exhaust smoke; opacity follows engine power
    std::vector<engine::Ref<Embarcaveis>> Embarcados;  ///< cargo groups, one per kind carried; [0] prices the charter
    std::vector<engine::Ref<engine::ParticleEmitter>> Aguas;  ///< the ten water emitters of the AguasObj instance (set-up)

    // --- codes ---------------------------------------------------------------------
    /// Vessel code: Classe + length + "-" + width ("LAN12-2.4"); the key of a model everywhere.
    std::string Código() const;

    // --- prices, capacity, weights (kg) ------------------------------------------------
    /// Purchase price in coins: class base + trunc(C x C) x 1000 + trunc(L x 5000).
    int PreçoValor() const;
    /// Tank capacity in litres: trunc(C x 10 + L x 20), times 3 for "TNQ".
    int CapTanque() const;
    /// Weight the bare hull can carry (engine and reverser come off it), kg.
    int SuporteBrt() const;
    /// The hull's own weight, kg.
    int PesoBruto() const;
    /// SuporteBrt + PesoBruto + every cargo group full at unit weight, kg.
    int PesoMaximo() const;
    /// PesoBruto + the cargo on board at unit weight, kg (draught).
    int PesoAtual() const;
    /// PesoBruto + the cargo on board as lightened by a reverser of ratio Rev, kg (propelled mass).
    int PesoAtual(int Rev) const;

    // --- draught and voyage set-up ---------------------------------------------------------
    /// Sinks the hull for its current load: local (0, -Empuxo x PesoAtual / PesoMax, -AguaRefer).
    void EmpuxoEmbarcação();
    /// While a barge is coupled: keeps the height, sets local z = -(hull box z size + AguaReferBalsa).
    /// The caller then lets the barge compute its own draught.
    void EmpuxoEmbarcação(float AguaReferBalsa);
    /// On a voyage copy: hides the doors, caches PesoMax, makes the water effects and fills Aguas.
    void ConfigurarEmbarcação();
    /// Maximum weight cached by ConfigurarEmbarcação (0 before).
    int PesoMaxCache() const { return PesoMax; }

    // --- water effects -------------------------------------------------------------------
    /// Places and tunes the water emitters for the target speed (units/s); hides them at <= 0.5.
    void AguaLancha(float Velocidade);

    // --- look from the settings ------------------------------------------------------------
    /// Close view, searchlight, camera rigs and lights from the settings record (loaded afresh).
    void ConfigurarAcessorios();

    // --- people on board -----------------------------------------------------------------
    /// Creates the commander on seat 0 from `figuraSentada`, moves it under `Passag` keeping
    /// its world pose, names it "Comandante" and gives its mesh `PassageirosBase`.
    engine::SceneObject* CarregarComandante(const engine::SceneObject& figuraSentada,
                                           const std::vector<engine::MaterialPtr>& PassageirosBase,
                                           engine::SceneObject* Passag);
    /// Seats passenger number Nmb (1-based) on seat Nmb: the seated figure on a "Cadeira" or
    /// "Poltrona", the hammock figure on a "Rede"; named "Passageiro <Nmb>", meshed with Mat.
    /// Returns the figure, or nullptr when there is no such seat.
    engine::SceneObject* CarregarPassageiro(int Nmb, const std::vector<engine::MaterialPtr>& Mat,
                                           const engine::SceneObject& figuraSentada,
                                           const engine::SceneObject& figuraRede, engine::SceneObject* Passag);

private:
    int PesoMax = 0;  ///< kg, PesoMaximo() cached at voyage set-up
};
