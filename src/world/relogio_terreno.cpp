// Terreno's in-game clock: minutes of 8 s, hours, the sun and the fuel of each minute.
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/render/render_settings.h"
#include "world/jogador_terreno.h"
#include "world/terreno.h"

void Terreno::HorárioPartida() {
    TempoCiclo += world().time().deltaTime;
    if (TempoCiclo > 8) {
        Minuto += 1;
        TempoCiclo = 0;  // the excess is dropped: a long frame never adds two minutes
        if (!SolAtivo()) {
            if (Hora == 18)
                DefinirIntensidades(std::fabs((60 - Minuto) / 60.0f * 0.9f + 0.1f));
            else if (Hora == 5)
                DefinirIntensidades(std::fabs(Minuto / 60.0f * 0.9f + 0.1f));
            else if (world().renderSettings().reflectionIntensity > 0.1f)
                DefinirIntensidades(0.1f);
        }
        AtualizarRelogio();
        JogadorTerreno* jogador = JogadorAtual();
        if (jogador) {
            // Counted in steps of 0.01 litre, astern as ahead.
            const float c = std::fabs(std::trunc(jogador->PotenciaAtual() / 600.0f * 100.0f) * 0.01f);
            jogador->ConsumirCombustivel(c);
        }
        RotacaoSol();
        if (jogador) jogador->AtualizarVariaveis();
    }
    if (Minuto >= 60) {
        const int antes = Hora;
        Hora += 1;
        Minuto = 0;
        if (antes >= 5 && antes <= 16) {
            DefinirSol(true);
        } else {
            // The intensities stay: the dusk curve takes them down minute by minute.
            solAtivo_ = false;
            if (SolLight) SolLight->setActive(false);
        }
        AtualizarRelogio();
    }
    if (Hora > 23) {
        Hora = 0;
        AtualizarRelogio();
    }
}

std::string Terreno::TextoRelogio(int Hora, int Minuto) {
    return std::to_string(Hora) + "Hrs:" + std::to_string(Minuto) + "Min";
}

void Terreno::DefinirSol(bool ativo) {
    solAtivo_ = ativo;
    if (SolLight) SolLight->setActive(ativo);
    DefinirIntensidades(ativo ? 1.0f : 0.1f);
}

void Terreno::DefinirIntensidades(float valor) {
    engine::RenderSettings& rs = world().renderSettings();
    rs.ambientIntensity = valor;
    rs.reflectionIntensity = valor;
}

bool Terreno::SolAtivo() const { return SolLight ? SolLight->activeSelf() : solAtivo_; }

void Terreno::RotacaoSol() {
    if (!SolLight) return;
    SolLight->setLocalEulerAngles({Minuto * 0.25f + Hora * 15.0f - 90.0f, -105.0f, 0.0f});
}

void Terreno::AtualizarRelogio() {
    if (JogadorTerreno* jogador = JogadorAtual()) jogador->Relogio(TextoRelogio(Hora, Minuto));
}
