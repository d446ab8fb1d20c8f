#include "screen/tela_final.h"

#include <cmath>
#include <cstdlib>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "platform/core/log.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"
#include "voyage/painel_viagem.h"
#include "voyage/player.h"

namespace {

void Escrever(const engine::Ref<engine::Label>& rotulo, const std::string& texto) {
    if (rotulo) rotulo->text = texto;
}

}  // namespace

std::string TelaFinal::TextoTrajetoria(float DistTrajeto) {
    // One world unit is 20 m; the km are cut, not rounded, to hundredths, and written from
    // the whole hundredths so that 0.99 does not come out as 0.9899999.
    const long centesimos = static_cast<long>(std::trunc(DistTrajeto * 0.02f * 100.0f));
    const long inteiro = centesimos / 100;
    long resto = std::labs(centesimos % 100);
    std::string texto = (centesimos < 0 && inteiro == 0 ? "-" : "") + std::to_string(inteiro);
    if (resto != 0) {
        texto += resto < 10 ? ".0" : ".";
        if (resto % 10 == 0) resto /= 10;
        texto += std::to_string(resto);
    }
    return "Trajetória: " + texto + " Km";
}

LinhasRelatorio TelaFinal::Textos(int savePoint, const Player& j, const std::string& Horario,
                                  const std::string& Municipio) {
    LinhasRelatorio r;
    auto& l = r.linhas;
    const bool salva = savePoint != 0;
    l[0] = salva ? "Status: Viagem Salva" : "Status: Viagem Concluída";
    l[1] = (salva ? "Guardado: R$ " : "Rendimento: R$ ") + std::to_string(j.ValorGanho);
    l[2] = salva ? "Próximo Município : " + Municipio : "Gemas: " + std::to_string(j.GemasGanho) + " Gemas";
    l[3] = "Experiencia: " + std::to_string(j.ExperGanho) + " XPs";
    l[4] = "Embarcação: " + (j.DadosVessel ? j.DadosVessel->Nomeclatura : std::string());
    l[5] = "Equipado: " + std::to_string(j.MotorVessel ? j.MotorVessel->Potencia : 0) + " - " +
           std::to_string(j.RevesVessel ? j.RevesVessel->Reversão : 0) + ".1";
    l[6] = "Hora Atual: " + Horario;
    l[7] = "Consumido: " + TextoDeFloat(j.CbConsumido) + " L";
    l[8] = TextoTrajetoria(j.DistTrajeto);
    l[9] = "Fretes: R$ " + std::to_string(j.EmbAluguel);
    return r;
}

void TelaFinal::FinalizarTexto(int savePoint, Player& j, const std::string& Horario, const std::string& Municipio) {
    Jogador = &j;
    savePoint_ = savePoint;
    const LinhasRelatorio r = Textos(savePoint, j, Horario, Municipio);
    const engine::Ref<engine::Label>* rotulos[10] = {&StatusViag, &Rendimento, &GemasGanho, &OutroGanho,
                                                      &Nomeclatur, &MotorReves, &HorarioSlv, &TtlConsumo,
                                                      &Percorrido, &EmbAluguel};
    if (AvisoFoto) AvisoFoto->text.clear();
    std::string linha;
    for (std::size_t i = 0; i < 10; ++i) {
        Escrever(*rotulos[i], r.linhas[i]);
        linha += (i ? " | " : "") + r.linhas[i];
    }
    // The report in the log as shown: a run (or a player's bug report) can be read back.
    engine::log::info("relatório: " + linha);
    if (BotaoDobrar) BotaoDobrar->setActive(true);
}

bool GravarProgressoDaViagem(const Player& j, const Sistema& s, Biblioteca* biblioteca) {
    DadosGerais dados = Sistema::CarregarDados();
    dados.Moedas = s.Moedas;
    dados.Gemas = s.Gemas;
    dados.Experiencia = s.Experiencia;
    if (const ConfBarco* barco = j.DadosVessel.get()) {
        const std::string código = barco->Código();
        for (std::size_t i = 0; i < dados.Codigos.size(); ++i) {
            if (dados.Codigos[i] != código) continue;
            if (dados.Combustivel.size() <= i) dados.Combustivel.resize(dados.Codigos.size(), 0.0f);
            dados.Combustivel[i] = barco->Combustivel;
            break;
        }
        // The menu's own copy of the vessel is what the next progress snapshot reads.
        if (biblioteca)
            if (ConfBarco* def = biblioteca->BarcoDef.get())
                if (def->Código() == código) def->Combustivel = barco->Combustivel;
    }
    return Sistema::SalvarDados(dados);
}

bool TelaFinal::SalvarGanhos() {
    Player* j = Jogador.get();
    Sistema* s = j && j->sistema ? j->sistema.get() : Sistema::Atual();
    if (!j || !s) {
        engine::log::error("TelaFinal: no vessel or no Sistema; nothing to credit");
        return false;
    }
    if (!creditado_) {
        creditado_ = true;
        // The charter income is paid with the leg's fares: once, on the report of the leg
        // that started the voyage (a continued voyage starts it at 0).
        s->Moedas += j->ValorGanho + j->EmbAluguel;
        s->Gemas += j->GemasGanho;
        s->Experiencia += j->ExperGanho;
        if (BotaoDobrar) BotaoDobrar->setActive(false);
    }
    if (GravarProgressoDaViagem(*j, *s, biblioteca.get())) return true;
    ++falhas_;
    // Told here, on the report, while the player can still act on it.
    if (falhas_ == 1)
        if (PainelViagem* p = j->Painel()) p->InformarGanho(s->TomarAvisoPendente());
    return false;
}

void TelaFinal::Concluir() {
    if (concluido_) return;
    if (!SalvarGanhos() && Jogador && falhas_ < 2) return;  // the player has read why; the next press tries again
    concluido_ = true;
    Sistema::MenuPrincipal();
}

int TelaFinal::ValorGanhoAtual() const { return Jogador ? Jogador->ValorGanho : 0; }
int TelaFinal::ExperGanhoAtual() const { return Jogador ? Jogador->ExperGanho : 0; }

void TelaFinal::DefinirGanhos(int ValorGanho, int ExperGanho) {
    // Once credited, the leg is closed: a late advert cannot change what was paid.
    if (creditado_ || !Jogador) return;
    Jogador->ValorGanho = ValorGanho;
    Jogador->ExperGanho = ExperGanho;
}
