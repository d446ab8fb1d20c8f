// The trip report: panel 3 of the voyage screen, its ten lines, and "Concluir", which
// credits the leg to the player's progress and returns to the menu.
#pragma once

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "records/ganhos_da_viagem.h"

class Player;
class Sistema;
class Biblioteca;
class PainelViagem;

/// The ten report lines, in field order, for the two columns of the report.
struct LinhasRelatorio {
    std::array<std::string, 10> linhas;
};

/// The report behaviour on panel 3. Its labels are editor-set; `Jogador` is set when the
/// report opens. It is also what a rewarded advert on the report doubles (as
/// Monetização::Controles).
class TelaFinal : public engine::BehaviourOf<TelaFinal>, public GanhosDaViagem {
public:
    engine::Ref<engine::Label> StatusViag;  ///< "Status: Viagem Salva" / "Status: Viagem Concluída"
    engine::Ref<engine::Label> Rendimento;  ///< "Guardado: R$ …" / "Rendimento: R$ …"
    engine::Ref<engine::Label> GemasGanho;  ///< "Próximo Município : …" / "Gemas: … Gemas"
    engine::Ref<engine::Label> OutroGanho;  ///< "Experiencia: … XPs"
    engine::Ref<engine::Label> Nomeclatur;  ///< "Embarcação: …"
    engine::Ref<engine::Label> MotorReves;  ///< "Equipado: <power> - <ratio>.1"
    engine::Ref<engine::Label> HorarioSlv;  ///< "Hora Atual: …"
    engine::Ref<engine::Label> TtlConsumo;  ///< "Consumido: … L"
    engine::Ref<engine::Label> Percorrido;  ///< "Trajetória: … Km"
    engine::Ref<engine::Label> EmbAluguel;  ///< "Fretes: R$ …"
    /// Where a photo taken from the report went: said on the card, since a message box
    /// over the card would hide its title.
    engine::Ref<engine::Label> AvisoFoto;
    engine::Ref<engine::SceneObject> BotaoDobrar;  ///< the double-the-earnings advert button
    engine::Ref<Biblioteca> biblioteca;     ///< the shared catalog: its BarcoDef gets the fuel left
    engine::Ref<Player> Jogador;            ///< the vessel whose leg is reported; set by FinalizarTexto

    /// Fills the ten lines; `savePoint` other than 0 is a saved leg toward `Municipio`.
    void FinalizarTexto(int savePoint, Player& Jogador, const std::string& Horario, const std::string& Municipio);
    /// The lines FinalizarTexto writes (also for tests).
    static LinhasRelatorio Textos(int savePoint, const Player& Jogador, const std::string& Horario,
                                  const std::string& Municipio);
    /// "Trajetória: " + the distance in km truncated to hundredths + " Km".
    static std::string TextoTrajetoria(float DistTrajeto);

    /// Credits the leg (fares and charter income to the coins, gems, experience) to the live
    /// counters once, and writes them with the fuel left to the progress record. False when
    /// the record could not be written (the player has been told on this screen).
    bool SalvarGanhos();
    /// The conclude control: SalvarGanhos, then the main menu. A second press after a failed
    /// write tries the write again without crediting twice; after a second failure the
    /// menu opens anyway and shows the notice.
    void Concluir();
    /// The leg has been credited to the live counters.
    bool Creditado() const { return creditado_; }

    // --- what the report's advert doubles (GanhosDaViagem) ----------------------------------
    int ValorGanhoAtual() const override;
    int ExperGanhoAtual() const override;
    void DefinirGanhos(int ValorGanho, int ExperGanho) override;
    engine::Label* RotuloRendimento() const override { return Rendimento.get(); }
    engine::Label* RotuloExperiencia() const override { return OutroGanho.get(); }

private:
    bool creditado_ = false;   ///< the live counters hold this leg
    bool concluido_ = false;   ///< the menu has been asked for
    int falhas_ = 0;           ///< failed writes of the credit
    int savePoint_ = 0;        ///< the column on show
};

/// Writes the live counters and the vessel's fuel left into the progress record, read
/// afresh: coins, gems, experience, the fuel entry of the vessel's code (untouched when the
/// code is not in Codigos) and the menu's copy of the vessel (BarcoDef), so the next
/// snapshot does not write the old fuel back. False when the write failed.
bool GravarProgressoDaViagem(const Player& Jogador, const Sistema& sistema, Biblioteca* biblioteca);
