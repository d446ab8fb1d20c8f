// The voyage screen: panels, message box, gauges, minimap, pause map, the vessel's
// buttons and cameras, and the two control rules the vessel asks each frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "voyage/painel_viagem.h"

class Player;
class Botão;
class Volante;
class Embarcaveis;
class Terreno;

/// The voyage HUD behaviour, on the root of the HUD copy the vessel makes at its set-up.
/// One panel of `Painel` shows at a time: 0 driving controls, 1 pause map, 2 photo view,
/// 3 trip report, 4 refuelling.
class TelaJogo : public engine::BehaviourOf<TelaJogo>, public PainelViagem {
public:
    /// After the vessel, the world and the cameras: the screen shows this frame's state.
    static constexpr engine::FramePhase kPhase = engine::FramePhase::Screens;

    int CameraNum = 0;                          ///< active rig among the vessel's Cameras children
    engine::Ref<Player> Jogador;                ///< the player's vessel, set by ConfigurarTela
    engine::Ref<Volante> volante;               ///< on-screen steering wheel
    engine::Ref<Botão> BotãoAcelerar;           ///< hold buttons of the driving controls
    engine::Ref<Botão> BotãoDesacelerar;
    engine::Ref<Botão> BotãoDireita;
    engine::Ref<Botão> BotãoEsquerda;
    engine::Ref<engine::SceneObject> BotãoAcopl;  ///< uncouple button, shown by the vessel
    engine::Ref<engine::SceneObject> BotãoAbast;  ///< refuel button, shown by the vessel
    engine::Ref<engine::SceneObject> MapaJogador;  ///< the minimap panel (an image)
    engine::Ref<engine::SceneObject> CameraMapa;   ///< pause-map camera: a template, its live copy after set-up; carries a light
    engine::Ref<engine::Slider> ZoomMap;           ///< pause-map zoom: the map camera's orthographic size
    engine::Ref<engine::Slider> ManetePotencia;    ///< throttle lever, 0 … 1 of the engine's power
    engine::Ref<engine::Slider> ManeteRedutor;     ///< reverser lever: −1 astern, 0 neutral, 1 ahead
    engine::Ref<engine::Slider> CamExtern;         ///< external camera distance, in vessel lengths
    engine::Ref<engine::Label> Mensagem;           ///< message text; its parent is the message box
    engine::Ref<engine::Label> Velocidade;         ///< speed gauge
    engine::Ref<engine::Label> RelogioDig;         ///< clock
    engine::Ref<engine::Label> Potencia;           ///< power gauge
    engine::Ref<engine::Label> Combustivel;        ///< fuel gauge
    std::vector<engine::Ref<engine::Label>> Medidores;  ///< one per cargo group; the parent shows the kind's icon
    std::vector<std::shared_ptr<engine::Texture>> Embarcavel;  ///< icon per kind, index = layer − 11
    std::vector<engine::Ref<engine::SceneObject>> Painel;      ///< the panels, by index

    // --- what the vessel asks (PainelViagem) ------------------------------------------
    void ConfigurarTela(Player& Jogador) override;
    void InformarGanho(const std::string& texto) override;
    void Velocimetro(float VelocidadeAtual) override;
    void Wattimetro(float PotenciaPercentual) override;
    void Relogio(const std::string& Horario) override;
    void TextoCombustivel(const std::string& texto) override;
    void MostrarBotãoAbast(bool mostrar) override;
    void MostrarBotãoAcopl(bool mostrar) override;
    void AjustarEmbarcaveis(const std::vector<engine::Ref<Embarcaveis>>& E) override;
    void AtualizarEmbarcados() override;
    void AtivarPainel(int PainelIndex) override;
    void FinalizarPartida(int savePoint, const std::string& Municipio) override;
    float DefPotenciaPlayer(float PotenciaIdl, int MotorPotencia) override;
    float DefVetorDireção(float Velocidade) override;

    /// Hides the message box (scheduled by InformarGanho).
    void DesativarMensagem();

    // --- widgets of the screen -----------------------------------------------------------
    void VoltarControles();        ///< shows panel 0
    void PausarJogo();             ///< toggles the pause map: game time stops, streaming follows the map
    void ZoomMapaMudar();          ///< map camera's size and the streaming radius from ZoomMap
    void MovimentarMapaCursor(int i);  ///< pans the map by ZoomMap / 5: 1 −z, 2 +z, 3 −x, 4 +x
    void MapaAtivarDesativar();    ///< toggles the minimap
    void LigarDesligarLuz();       ///< toggles the vessel's lights
    void LigarDesligarHolofote();  ///< toggles the vessel's searchlight
    void AtivarPortolo();          ///< toggles the vessel's doors
    void BuzinarEmbarcação();      ///< sounds the horn unless it is sounding
    void IgniçãoMotor();           ///< the vessel's engine switch
    void DesacoplarRebocador();    ///< leaves the coupled barge at the uncoupling point
    void AbrirAbastecimento();     ///< the refuel button: the refuelling panel (Abastecer) opens and fills
    void Fotografar();             ///< photo view for half a second, a screenshot of it, then where it went
    /// The report's credit (its TelaFinal): the leg to the player's progress. False when it
    /// could not be written.
    bool SalvarGanhos();

    // --- cameras -----------------------------------------------------------------------
    void MudançaDeCamera();  ///< the next of the vessel's rigs (commander first, external last)
    void DistCamExtern();    ///< pulls the external camera back by CamExtern vessel lengths
    void VisãoComando();     ///< the commander's view looks 10° down again

    // --- gauge texts (also for tests) ------------------------------------------------
    /// Speed × 6 as knots, truncated to hundredths, no trailing zeros: 1.23456 gives "7.4 nós".
    static std::string TextoVelocidade(float VelocidadeAtual);
    /// Power fraction as a truncated whole percentage: −0.305 gives "-30%".
    static std::string TextoPotencia(float PotenciaPercentual);

    /// The control mode of this voyage (the live Sistema's), 0 … 3.
    int ModoDeControle() const;
    /// The map is up and game time stopped.
    bool Pausado() const;

    void update() override;

private:
    engine::SceneObject* ObjetoPainel(int i) const;
    engine::SceneObject* RigsDoBarco() const;
    void AtualizarMinimapa();
    void HolofoteSegueVisão();
    void LigarTexturaMinimapa();

    int painelAntesDaFoto_ = 0;  ///< the panel a photo returns to
    /// Cargo groups the gauges show (the vessel's, or the coupled barge's).
    std::vector<engine::Ref<Embarcaveis>> grupos_;
};
