// The boot behaviour: loads settings and progress, imports the fleet a little each frame
// while the title fades in, then opens the main menu.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "records/dados_gerais.h"

class Biblioteca;
class Sistema;

/// Drives the boot scene "Iniciando". One catalog entry is imported per frame, so a
/// catalog of N entries takes N frames; the menu is opened on the last of them.
class Iniciando : public engine::BehaviourOf<Iniciando> {
    DadosGerais Dados;  ///< the progress record loaded at boot

public:
    engine::Ref<Sistema> sistema;          ///< the shared live state
    engine::Ref<Biblioteca> biblioteca;    ///< the shared catalog
    engine::Ref<engine::Label> VersaoJogo;  ///< shows "Versão " + the build's version
    engine::Ref<engine::Image> Nome;        ///< title image; its opacity follows the import, 0..1

    /// Settings, quality level, voyage flag, control mode, progress, and a fresh catalog import.
    void start() override;
    /// Imports the next catalog entry; opens "MenudeJogo" once all are in.
    void update() override;

    /// True once the import has finished and the menu was asked for.
    bool ImportaçãoConcluída() const { return concluida_; }
    /// The progress record the import reads.
    const DadosGerais& DadosCarregados() const { return Dados; }

private:
    /// Leaves the player a notice when the stored preferences were damaged at start.
    void AvisarPreferenciasDanificadas();
    bool concluida_ = false;
};
