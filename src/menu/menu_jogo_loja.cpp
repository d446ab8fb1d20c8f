// MenuJogo: the shop — lists, stepping, the vessel on show, buying and selling.
#include <algorithm>
#include <cmath>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "catalog/truncar.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"

namespace {

const engine::Color kAmarelo{1.0f, 0.84f, 0.2f, 1};
const engine::Color kVermelho{0.95f, 0.3f, 0.26f, 1};
const engine::Color kVerde{0.35f, 0.85f, 0.4f, 1};
const engine::Color kCinza{0.7f, 0.72f, 0.74f, 1};

void Escrever(const std::vector<engine::Ref<engine::Label>>& rótulos, std::size_t i, const std::string& texto) {
    if (i < rótulos.size() && rótulos[i]) rótulos[i]->text = texto;
}

/// Flag material index of a buy-window port index: 0 or 2 Amazonas, 1 or 3 Pará, 4 Amapá, 5 Rondônia.
int BandeiraDoPorto(int porto) {
    switch (porto) {
        case 0: case 2: return 0;
        case 1: case 3: return 2;
        case 4: return 1;
        case 5: return 3;
        default: return -1;
    }
}

}  // namespace

void MenuJogo::DefinirNovaLoja(const std::string& Classe) { ModificarLoja(Classe, 1); }

void MenuJogo::ModificarLoja(const std::string& Referencia, int PosicNova) {
    if (Referencia == ClasseRef || !biblioteca) return;
    std::vector<ConfBarco*> lista = biblioteca->SolicitarListaEmbarcação(Referencia);
    if (lista.empty()) {
        PrintarMensagemTela("Ainda não há embarcações disponíveis para essa classe de embarcação.", 1);
        return;
    }
    Posição = PosicNova;
    ClasseRef = Referencia;
    if (VesselCena) world().destroy(VesselCena.get());
    VesselCena = ObjtoVazio ? world().instantiate(*ObjtoVazio) : world().createObject("Vitrine");
    Barcos.clear();
    for (ConfBarco* b : lista) Barcos.emplace_back(b);
    // Every copy is made now; stepping through the list only switches them on and off.
    for (ConfBarco* b : lista) {
        engine::SceneObject* cópia = world().instantiate(b->object(), VesselCena.get());
        cópia->setActive(false);
        if (auto* conf = cópia->getComponent<ConfBarco>()) conf->ConfigurarAcessorios();
        if (b->Classe == "LAN") cópia->setLocalEulerAngles({1, 0, 0});
    }
    AtualizarInterface();
}

void MenuJogo::Próximo() {
    if (!biblioteca || Barcos.empty()) return;
    if (engine::SceneObject* c = CópiaAtual()) c->setActive(false);
    ++Posição;
    if (Posição > static_cast<int>(biblioteca->SolicitarListaEmbarcação(ClasseRef).size())) Posição = 1;
    AtualizarInterface();
}

void MenuJogo::Anterior() {
    if (!biblioteca || Barcos.empty()) return;
    if (engine::SceneObject* c = CópiaAtual()) c->setActive(false);
    --Posição;
    if (Posição < 1) Posição = static_cast<int>(biblioteca->SolicitarListaEmbarcação(ClasseRef).size());
    AtualizarInterface();
}

engine::SceneObject* MenuJogo::CópiaAtual() const {
    if (!VesselCena || Posição < 1) return nullptr;
    return VesselCena->child(static_cast<std::size_t>(Posição - 1));
}

void MenuJogo::AtualizarInterface() {
    if (Barcos.empty()) {
        ModificarLoja("LAN", 1);
        return;  // the new list has been shown, or there is nothing to show
    }
    // The fleet can shrink under a list on show; never step outside the copies.
    Posição = std::clamp(Posição, 1, static_cast<int>(Barcos.size()));
    engine::SceneObject* cópia = CópiaAtual();
    Barco = Barcos[static_cast<std::size_t>(Posição - 1)];
    ConfBarco* b = Barco.get();
    if (!b) return;
    if (cópia) {
        cópia->setActive(true);
        EnquadrarCópia(*cópia, *b);
    }

    // Status and the caption of the action button.
    std::string estado, legenda;
    engine::Color cor;
    if (!b->Título) {
        estado = "R$ " + std::to_string(b->PreçoValor());
        cor = kAmarelo;
        legenda = "Comprar";
    } else if (b->Fretante > 0) {
        estado = "Fretado";
        cor = kCinza;
        legenda = "Retorno";
    } else {
        estado = b->IndexMotor < 1 ? "Sem Motor" : (b->IndexReves < 1 ? "Sem Redutor" : "Disponível");
        cor = b->IndexMotor < 1 || b->IndexReves < 1 ? kVermelho : kVerde;
        legenda = "Vender";
    }
    Escrever(Dados, 5, estado);
    if (Dados.size() > 5 && Dados[5]) Dados[5]->color = cor;
    Escrever(Textos, 3, legenda);

    if (Bandeira) Bandeira->object().setActive(b->Título);

    // A vessel still in the catalog has no name of its own yet: its model's name stands in.
    std::string nome = b->Nomeclatura;
    if (nome.empty()) {
        auto it = NomesModelos.find(b->Código());
        nome = it != NomesModelos.end() ? it->second : b->Código();
    }
    Escrever(Dados, 0, nome);
    Escrever(Dados, 1, "ID: " + b->Código());
    Escrever(Dados, 2, TextoDeFloat(b->Comprimento) + "m - " + TextoDeFloat(b->Largura) + "m");
    Escrever(Dados, 3, std::to_string(b->PesoBruto()) + " kg");
    Escrever(Dados, 4, std::to_string(biblioteca ? biblioteca->SuporteEmbarcação(*b) : 0) + " kg");

    for (std::size_t i = 0; i < Embarc.size(); ++i) {
        int capacidade = 0;
        for (const auto& g : b->Embarcados)
            if (g && g->LayerEmbarcavel == 11 + static_cast<int>(i)) capacidade = g->Capacidade;
        Escrever(Embarc, i, " " + std::to_string(capacidade));
    }

    if (Bandeira && biblioteca)
        if (engine::MaterialPtr m = biblioteca->BandeiraDe(b->Registro)) Bandeira->texture = m->mainTexture;
}

void MenuJogo::EnquadrarCópia(engine::SceneObject& cópia, const ConfBarco& b) {
    // The model's origin is its stern at keel level: centre it on the holder, sitting at
    // the waterline of half a load.
    const auto* caixa = cópia.getComponent<engine::BoxVolume>();
    const float altura = caixa ? caixa->size().y : 3.0f;
    const float L = std::max(1.0f, b.Comprimento), W = std::max(0.5f, b.Largura);
    cópia.setLocalPosition({0, -b.Empuxo * 0.5f, -L * 0.5f});
    if (!CamMenu) return;
    engine::SceneObject* rig = CamMenu.get();
    auto* cam = rig->getComponentInChildren<engine::Camera>(true);
    const float fov = cam ? cam->fieldOfView : 35.0f;
    const float aspecto = world().ui().screenHeight() > 0
                              ? static_cast<float>(world().ui().screenWidth()) / world().ui().screenHeight()
                              : 16.0f / 9.0f;
    // A three-quarter view from ahead and to starboard, far enough for the whole vessel to
    // fit the free middle of the shop (between the class column and the details panel).
    const engine::Vec3 origem = VesselCena ? VesselCena->position() : engine::Vec3{};
    const engine::Vec3 centro = origem + engine::Vec3{0, altura * 0.45f, 0};
    const engine::Vec3 direção = engine::Vec3{0.78f, 0.2f, 0.58f}.normalized();
    const float raio = 0.5f * std::sqrt(L * L + W * W + altura * altura);
    const float meiaV = fov * 0.5f * engine::kDeg2Rad;
    const float meiaH = std::atan(std::tan(meiaV) * aspecto);
    const float ocupação = 0.55f;  // share of the screen width the vessel may take
    const float distância = raio / std::sin(std::min(meiaV, meiaH * ocupação)) * 0.92f;
    rig->setPosition(centro + direção * distância);
    rig->lookAt(centro);
    // With the details panel open, shift the view so the vessel sits left of the screen
    // centre, clear of the panel; without it, just right of the class column.
    const float deslocamento = PnDetal && PnDetal->activeSelf() ? 0.12f : -0.1f;
    rig->translate({distância * std::tan(meiaH) * deslocamento, -distância * std::tan(meiaV) * 0.1f, 0});
    // Tilted up a little: more sky over the far bank, the vessel lower, above the action bar.
    rig->rotate({-4.5f, 0, 0});
}

void MenuJogo::NegociarEmbarcação() {
    ConfBarco* b = Barco.get();
    if (!b || !biblioteca || !sistema) return;
    if (b->Título && b->Fretante != 0) {
        PrintarMensagemTela("Deseja solicitar o retorno de sua embarcação? Ela ficará disponível para jogar mas "
                            "não renderá valores decorrente do frete.",
                            1, 2);
    } else if (b->Título) {
        const int v = Truncar(static_cast<float>(biblioteca->PreçoVendaEmbarcação(*b)) * 0.95f);
        PrintarMensagemTela("Deseja vender esta embarcação por 95% do valor de compra, no total de: R$ " +
                                std::to_string(v) + "?",
                            1, 2);
    } else if (sistema->Moedas >= b->PreçoValor()) {
        AbrirJanelaJogo(7);
        AtulizarBandeira();
    } else {
        PrintarMensagemTela("Infelizmente você não possui dinheiro suficente para comprar essa embarcação! Jogue um "
                            "pouco mais para acumular mais dinheiro.",
                            1);
    }
}

void MenuJogo::ComprarEmbarcação() {
    ConfBarco* b = Barco.get();
    if (!Nome || Nome->text().empty() || !b || !biblioteca || !sistema) return;
    // The buy window opens only for a vessel the player can pay for; a second press after
    // the purchase must not buy it again.
    if (b->Título || sistema->Moedas < b->PreçoValor()) return;
    biblioteca->ComprarEmbarcação(*b, Porto ? Porto->value() : 0, Nome->text(), *sistema);
    Nome->setTextWithoutNotify("");
    AbrirJanelaJogo(1);
    ModificarLoja("FRT", PosiçãoNaFrota(b));
    AtualizarInterface();
}

void MenuJogo::AtulizarBandeira() {
    if (Janelas.size() <= 7 || !Janelas[7] || !biblioteca || !Porto) return;
    engine::SceneObject* filho = Janelas[7]->child(0);
    auto* imagem = filho ? filho->getComponent<engine::Image>() : nullptr;
    const int i = BandeiraDoPorto(Porto->value());
    if (!imagem || i < 0 || static_cast<std::size_t>(i) >= biblioteca->Bandeiras.size()) return;
    if (const engine::MaterialPtr& m = biblioteca->Bandeiras[static_cast<std::size_t>(i)]) imagem->texture = m->mainTexture;
}

int MenuJogo::PosiçãoNaFrota(const ConfBarco* b) const {
    if (!biblioteca || !b) return 1;
    for (std::size_t k = 0; k < biblioteca->Frota.size(); ++k)
        if (biblioteca->Frota[k].get() == b) return static_cast<int>(k) + 1;
    return 1;
}

bool MenuJogo::MostrarBarcoDef() {
    if (!biblioteca || !biblioteca->BarcoDef) return false;
    const ConfBarco* def = biblioteca->BarcoDef.get();
    // A chosen vessel that has left the fleet (sold) is no longer one to greet the player with.
    if (std::find(biblioteca->Frota.begin(), biblioteca->Frota.end(), def) == biblioteca->Frota.end()) return false;
    ModificarLoja("FRT", PosiçãoNaFrota(def));
    return true;
}

void MenuJogo::ConcluirNegócio() {
    ConfBarco* b = Barco.get();
    if (!b || !biblioteca || !sistema) return;
    if (b->Fretante <= 0) {
        engine::SceneObject* cópia = CópiaAtual();
        const int v = Truncar(static_cast<float>(biblioteca->PreçoVendaEmbarcação(*b)) * 0.95f);
        sistema->Moedas += v;
        biblioteca->VenderEmbarcação(*b);
        // A vessel sold is nobody's choice to sail any more (the progress file would keep
        // naming it as the chosen vessel otherwise).
        if (biblioteca->BarcoDef.get() == b) biblioteca->BarcoDef = nullptr;
        biblioteca->CustomizaçãoPadrão(*b);
        if (cópia)
            if (auto* c = cópia->getComponent<ConfBarco>()) {
                c->Título = false;
                biblioteca->CustomizaçãoPadrão(*c);
            }
        if (!biblioteca->Frota.empty())
            ModificarLoja("FRT", 1);
        else
            ModificarLoja(b->Classe, 1);
    } else {
        const std::size_t vaga = static_cast<std::size_t>(b->Fretante - 1);
        if (vaga < biblioteca->Fretados.size() && biblioteca->Fretados[vaga].get() == b) biblioteca->Fretados[vaga] = nullptr;
        b->Fretante = 0;
    }
    AtualizarInterface();
}
