// The preparation screen the voyage scene opens with: municipality, line and departure hours,
// then the start that turns the choice (or a saved voyage) into a running voyage.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "records/partida.h"

class Biblioteca;
class Linhas;
class Municipio;
class Player;
class Sistema;
class Terreno;

/// Behaviour of the preparation screen. At creation it loads the voyage record, fills the
/// dropdowns and, when a voyage is in progress, continues it at once; otherwise the start
/// button calls IniciarPartida. Once the voyage is built it removes its own object.
class Preparação : public engine::BehaviourOf<Preparação> {
public:
    engine::Ref<Player> ObjetoPlayer;            ///< the player object template; then the created vessel
    Partida ViagemDados;                         ///< the voyage record, loaded at creation
    engine::Ref<Municipio> RefMunicipio;         ///< the chosen municipality (on its template)
    engine::Ref<Municipio> CarMunicipio;         ///< the copy of the current stage's municipality
    engine::Ref<Linhas> LinhaReference;          ///< the chosen line
    engine::Ref<engine::Image> Imagem;           ///< the chosen municipality's picture
    engine::Ref<Biblioteca> biblioteca;          ///< the catalog and fleet
    engine::Ref<Terreno> terreno;                ///< the voyage scene manager
    engine::Ref<Sistema> sistema;                ///< the live counters (Sentido, EmViagem)
    engine::Ref<engine::Label> Console;          ///< status line
    engine::Ref<engine::Dropdown> DefMunicípio;  ///< municipality
    engine::Ref<engine::Dropdown> DefinirLinha;  ///< line of that municipality
    engine::Ref<engine::Dropdown> Embarque;      ///< inbound departure hour ("Saída do Interior"), HoraA
    engine::Ref<engine::Dropdown> Desembarque;   ///< outbound departure hour ("Saída para o Interior"), HoraB
    /// Charter slots, one per Biblioteca::Fretados entry (same index): each a competitor
    /// vessel object that a chartered vessel is put in.
    std::vector<engine::Ref<engine::SceneObject>> Fretes;
    std::vector<engine::Ref<engine::SceneObject>> MunipSelect;  ///< municipality templates, IndexMunicipio order

    int ValorFretes = 0;  ///< charter values of this voyage's chartered vessels (new voyages only)

    /// The start-up: status line, record, dropdowns, and a saved voyage continued at once.
    void start() override;

    void CarregarHorarios();
    void CarregarMunicipios();
    /// Takes the municipality of the dropdown, shows its picture and lists its lines anew.
    void CarregarLinhas();
    /// Builds the voyage from the choice (the start button) or from the saved voyage.
    void IniciarPartida();
    void IniciarViagem();
    void ContinuarViagem();
    /// Puts the chartered vessels in their slots; the sum of their charter values on a new voyage.
    int VerificarFretantesVessel();

    static constexpr const char* TextoInicial = "Escolha o município e a localidade para jogar!";
    static constexpr const char* TextoCarregando = "Iniciando carregamento de partida...";

private:
    /// Template of municipality `índice`, or the first one (logged) when there is no such entry.
    engine::SceneObject* ModeloMunicipio(int índice) const;
    /// A new scene copy of municipality `índice`, its Municipio.
    Municipio* NovoMunicipio(int índice);
    /// Destination and competitors for an outbound leg: the loaded copy's own when it is the
    /// chosen municipality, else new copies from the chosen one.
    void DestinoIda();
    /// The city port index for the vessel of this voyage, inside PortosCidade (0 otherwise).
    engine::SceneObject* PortoDaCidade();
    void Posicionar(const engine::Vec3& posição, float rumo, float inclinação);
    void DefinirCarga(bool cheia);
};
