// What a rewarded advert on the trip report asks of the report: the leg's earnings and
// the two labels that show them. Declared here, below both the menu (whose Monetização
// plays the advert) and the voyage screen (whose report implements it).
#pragma once

namespace engine {
class Label;
}

/// The trip report as the doubling advert sees it (Monetização::Controles).
class GanhosDaViagem {
public:
    virtual ~GanhosDaViagem() = default;
    /// Coins earned on the leg so far.
    virtual int ValorGanhoAtual() const = 0;
    /// Experience earned on the leg so far.
    virtual int ExperGanhoAtual() const = 0;
    /// Replaces the leg's earnings (credited when the report is concluded).
    virtual void DefinirGanhos(int ValorGanho, int ExperGanho) = 0;
    /// The report's earnings label ("Rendimento: R$ ..."), or nullptr.
    virtual engine::Label* RotuloRendimento() const = 0;
    /// The report's experience label ("Experiencia: ... XPs"), or nullptr.
    virtual engine::Label* RotuloExperiencia() const = 0;
};
