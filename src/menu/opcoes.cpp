/*
 * Moves the settings between the saved record and the widgets of the options window. Config is the
 * working copy: start loads it, InicializarInterface spreads it over the widgets, and
 * SalvarConfigurações gathers the widgets back into it before saving. In between, update rewrites
 * the value labels straight from the sliders, leaving Config alone. Widgets are optional
 * references, so the small helpers at the top absorb the missing ones.
 */
#include "menu/opcoes.h"

#include <cmath>

#include "catalog/truncar.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"

namespace {

// Grows the option list when it is too short but never cuts it, so entries beyond the given texts
// stay as they were.
void EscreverOpções(engine::Dropdown* d, const std::vector<std::string>& textos) {
    if (!d) return;
    if (d->options.size() < textos.size()) d->options.resize(textos.size());
    for (std::size_t i = 0; i < textos.size(); ++i) d->options[i] = textos[i];
}

// A missing slider reads as 0, while a missing dropdown gives back the caller's fallback.
float Valor(const engine::Ref<engine::Slider>& s) { return s ? s->value() : 0.0f; }
int Opção(const engine::Ref<engine::Dropdown>& d, int padrão) { return d ? d->value() : padrão; }

void Colocar(const engine::Ref<engine::Slider>& s, float v) {
    if (s) s->setValueWithoutNotify(v);
}
void Colocar(const engine::Ref<engine::Dropdown>& d, int v) {
    if (d) d->setValueWithoutNotify(v);
}

}  // namespace

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Both the label and the save go
// through here, so the number shown is the number stored.
float Opções::ArredondarSensibilidade(float valor) { return std::nearbyint(valor); }

void Opções::start() {
    Config = Sistema::CarregarConfiguracoes();
    InicializarInterface();
}

void Opções::InicializarInterface() {
    EscreverOpções(Graficos.get(), {"Muito Baixo", "Baixo", "Médio", "Alto", "Muito Alto", "Ultra"});
    EscreverOpções(Sombras.get(), {"Baixo", "Médio", "Alto", "Muito Alto"});
    EscreverOpções(Controles.get(), {"Básico", "Botões", "Manete", "Teclado"});

    // Values are set without notifying, so filling the window does not look like the player moving
    // a widget.
    Colocar(VolumeValor, Config.Volume);
    Colocar(Renderização, Config.Renderização);
    Colocar(Holofote, Config.Holofote);
    Colocar(Sensibilidade, Config.Sensibilidade);
    Colocar(IluminacaoJgd, static_cast<float>(Config.LuzJogd));
    Colocar(IluminacaoCon, static_cast<float>(Config.LuzConc));
    Colocar(IluminacaoCas, static_cast<float>(Config.LuzCasa));
    Colocar(Sombras, Config.Sombras);
    Colocar(Concorr, Config.Inimigo);
    Colocar(Graficos, Config.Grafico);
    Colocar(Controles, Config.Controles);
    Colocar(Bumbá, Config.Tema);

    // Done after both the texts and the selected values are in place, so each caption reflects the
    // final pair.
    for (engine::Dropdown* d : {Sombras.get(), Controles.get(), Graficos.get(), Concorr.get(), Bumbá.get(), Reflexo.get()})
        if (d) d->refreshShownValue();

    if (MenuJogo* m = Gerenciador.get())
        if (!m->Textos.empty() && m->Textos[0])
            m->Textos[0]->text = "Jogador: " + Config.Usuario.value_or("Comandante") + "  ·  Tucunavi " +
                                 world().appVersion();
}

void Opções::update() {
    auto escrever = [this](std::size_t i, const std::string& t) {
        // The check lets a scene wire fewer labels than the six written below.
        if (i < TextosMutaveis.size() && TextosMutaveis[i]) TextosMutaveis[i]->text = t;
    };
    // The slider holds a fraction, so 0.5 is written as 50%.
    escrever(0, "Volume principal: " + std::to_string(Truncar(Valor(VolumeValor) * 100.0f)) + "%");
    escrever(1, "Campo de luzes do Jogador: " + std::to_string(Truncar(Valor(IluminacaoJgd))));
    escrever(2, "Distância de Renderização: " + std::to_string(Truncar(Valor(Renderização))));
    escrever(3, "Sensibilidade da Camera: " + TextoDeFloat(ArredondarSensibilidade(Valor(Sensibilidade))));
    escrever(4, "Campo de luzes da Concorrência: " + std::to_string(Truncar(Valor(IluminacaoCon))));
    escrever(5, "Campo de luzes do Casas/Portos: " + std::to_string(Truncar(Valor(IluminacaoCas))));
}

void Opções::SalvarConfigurações() {
    Config.Volume = Valor(VolumeValor);
    Config.Renderização = Valor(Renderização);
    Config.Sensibilidade = ArredondarSensibilidade(Valor(Sensibilidade));
    Config.LuzJogd = Truncar(Valor(IluminacaoJgd));
    Config.LuzConc = Truncar(Valor(IluminacaoCon));
    Config.LuzCasa = Truncar(Valor(IluminacaoCas));
    // Passing the current setting as the fallback keeps the stored choice when the dropdown is
    // absent.
    Config.Sombras = Opção(Sombras, Config.Sombras);
    Config.Holofote = Valor(Holofote);
    Config.Inimigo = Opção(Concorr, Config.Inimigo);
    Config.Grafico = Opção(Graficos, Config.Grafico);
    Config.Controles = Opção(Controles, Config.Controles);
    Config.Tema = Opção(Bumbá, Config.Tema);
    // Saving must come before the restart, or the edited values would not be on record when the
    // game starts again.
    Sistema::SalvarConfiguracoes(Config);
    Sistema::Inicializar();
}

// Erases nothing itself; it only puts the question on the menu's message panel.
void Opções::SolicitarResetação() {
    if (MenuJogo* m = Gerenciador.get())
        m->PrintarMensagemTela(
            "Ao clicar para concluir, você perderá todos os seus dados no jogo. Deseja realmente continuar?", 2, 3);
}
