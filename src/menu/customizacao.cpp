// Customização: opening the management screen, categories, parts, browsing, fenders,
// cameras, leaving and renaming.
#include "menu/customizacao.h"

#include <algorithm>
#include <cmath>

#include "catalog/biblioteca.h"
#include "catalog/camera_de_barco.h"
#include "menu/menu_jogo.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

constexpr std::size_t kEntradasCores = 23;

/// Part of the screen the management window leaves free for the vessel, as fractions of
/// the screen (origin top-left): between the category column and the information panel,
/// above the part buttons. Kept in step with the window's layout.
struct ÁreaLivre {
    float x0 = 0.19f, x1 = 0.68f;
    float y0 = 0.10f, y1 = 0.86f;
};

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

ConfBarco* Customização::Barco() const { return Gerenciador ? Gerenciador->Barco.get() : nullptr; }

Biblioteca* Customização::biblioteca() const { return Gerenciador ? Gerenciador->biblioteca.get() : nullptr; }

Sistema* Customização::sistema() const { return Gerenciador ? Gerenciador->sistema.get() : nullptr; }

int Customização::TamanhoDaLista(int categoria) const {
    const Biblioteca* b = biblioteca();
    if (!b) return 0;
    switch (categoria) {
        case 1: return static_cast<int>(b->Poltronas.size());
        case 2: case 6: case 8: case 10: case 11: return static_cast<int>(b->Colorações.size());
        case 3: return static_cast<int>(b->Vidraças.size());
        case 4: return static_cast<int>(b->Motores.size());
        case 5: return static_cast<int>(b->Reversores.size());
        case 9: return static_cast<int>(b->Forro.size());
        default: return 0;
    }
}

int Customização::NúmeroDePartes(int categoria) const {
    switch (categoria) {
        case 2: return 7;
        case 3: case 6: case 8: return 2;
        case 11: return 3;
        case 7: {
            const ConfBarco* b = Barco();
            return b && b->Acessorio ? static_cast<int>(b->Acessorio->childCount()) : 0;
        }
        default: return 0;
    }
}

int Customização::BaseDasPartes(int categoria) {
    switch (categoria) {
        case 2: return 0;
        case 3: return 13;
        case 6: return 15;
        case 8: return 11;
        case 11: return 7;
        default: return -1;
    }
}

std::string Customização::Título(int categoria) {
    switch (categoria) {
        case 1: return "Modificação das Acomodações";
        case 2: return "Pintura do casco da Embarcãção";
        case 3: return "Modicação das Janelas e Vidraças";
        case 6: return "Nome e cor do Letreiro";
        case 7: return "Ajuste do acessório da Embarcação";
        case 8: return "Pintura e quantidade de Defensas";
        case 9: return "Customização do forro da Embarcação";
        case 10: return "Customização das lâmpadas internas da Embarcação";
        case 11: return "Pintura das portas da Embarcação";
        default: return "";
    }
}

std::string Customização::Legenda(int categoria) {
    switch (categoria) {
        case 1: case 3: case 9: case 10: return "Aplicar";
        case 2: case 6: case 8: case 11: return "Pintar";
        default: return "";
    }
}

void Customização::PosiçãoDentroDaLista() {
    if (Gerenciamento == 7) return;  // no list: the position is not used
    const int n = TamanhoDaLista(Gerenciamento);
    // A position carried over from a longer list, or the one after the last fitted piece,
    // has nothing to show: start the list again.
    if (PosiçãoIndex < 1 || PosiçãoIndex > n) PosiçãoIndex = 1;
}

// --- opening ------------------------------------------------------------------------------------

void Customização::IniciarCustomização() {
    ConfBarco* barco = Barco();
    if (!Gerenciador || !barco) return;
    if (!barco->Título) {
        Gerenciador->PrintarMensagemTela(
            "Ops! Parece que você não comprou essa embarcação, por isso não poderá modificar.", 1);
        return;
    }
    const Configuracoes config = Sistema::CarregarConfiguracoes();
    Gerenciador->AbrirJanelaJogo(0);

    engine::SceneObject* cópia = Gerenciador->CópiaAtual();
    BarcoPintar = cópia ? cópia->getComponent<ConfBarco>() : nullptr;
    ConfBarco* copia = BarcoPintar.get();
    if (copia && copia->Vidro) {
        // The stored look hides the glazing of a hull stored without glass by switching its
        // renderer off: switch both on, so that glass can be previewed.
        copia->Vidro->object().setActive(true);
        copia->Vidro->setEnabled(true);
    }
    if (Gerenciador->CamMenu) Gerenciador->CamMenu->setActive(false);

    engine::SceneObject* câmeras = copia ? copia->Cameras.get() : nullptr;
    const int nCâmeras = câmeras ? static_cast<int>(câmeras->childCount()) : 0;
    CameraValor = std::max(0, nCâmeras - 1);
    if (nCâmeras > 0) câmeras->child(static_cast<std::size_t>(CameraValor))->setActive(true);

    if (Pneus) {
        // Empty the slider first, so that a smaller range does not clamp the previous
        // vessel's count into this vessel's stored count.
        Pneus->setValueWithoutNotify(0);
        Pneus->setWholeNumbers(true);
        Pneus->setMaxValue(barco->Defensas ? static_cast<float>(barco->Defensas->childCount()) : 0.0f);
    }
    Cor = Sistema::StringParaVetorInt(barco->Pinturas);
    Cor.resize(kEntradasCores, 0);
    // The speed line keeps its text while a piece is missing; not another vessel's, though.
    if (Dados.size() > 6 && Dados[6]) Dados[6]->text = "—";

    if (câmeras && copia)
        for (const auto& rig : câmeras->children())
            if (auto* c = rig->getComponent<CameraDeBarco>())
                c->ConfCamera(100.0f, config.Sensibilidade, 0.25f * copia->Comprimento);
    EnquadrarCâmeraExterna();

    GerencimentoEmbarcação(2);
}

void Customização::EnquadrarCâmeraExterna() {
    ConfBarco* copia = BarcoPintar.get();
    if (!copia || !copia->Cameras || copia->Cameras->childCount() == 0) return;
    engine::SceneObject* rig = copia->Cameras->child(copia->Cameras->childCount() - 1);
    engine::SceneObject* lente = rig->childCount() > 0 ? rig->child(0) : nullptr;
    engine::Camera* cam = lente ? lente->getComponent<engine::Camera>() : nullptr;
    if (!cam) return;  // a camera on the rig itself keeps its authored place

    // A three-quarter view from ahead and to starboard, slightly from above: hull, name
    // plate, glazing, doors and fenders are all in sight.
    rig->setLocalEulerAngles({20, -138, 0});

    const auto* caixa = copia->object().getComponent<engine::BoxVolume>();
    const engine::Vec3 tamanho = caixa ? caixa->size() : engine::Vec3{copia->Largura, 3.0f, copia->Comprimento};
    const engine::Vec3 centroLocal = caixa ? caixa->center() : engine::Vec3{0, 1.5f, copia->Comprimento * 0.5f};
    const engine::Vec3 centro = copia->object().transformPoint(centroLocal);
    const float raio = 0.5f * std::sqrt(tamanho.x * tamanho.x + tamanho.y * tamanho.y + tamanho.z * tamanho.z);

    const ÁreaLivre área;
    const auto& ui = world().ui();
    const float aspecto = ui.screenHeight() > 0 ? static_cast<float>(ui.screenWidth()) / ui.screenHeight() : 16.0f / 9;
    const float tanV = std::tan(cam->fieldOfView * 0.5f * engine::kDeg2Rad);
    const float tanH = tanV * aspecto;
    const float meiaV = std::atan(tanV * (área.y1 - área.y0));
    const float meiaH = std::atan(tanH * (área.x1 - área.x0));
    // The bounding sphere is generous for a long, low hull seen at three quarters.
    const float distância = std::max(2.0f, 0.8f * raio / std::sin(std::min(meiaV, meiaH)));
    // Move the lens so the centre shows in the middle of the free area, not of the screen.
    const float ndcX = (área.x0 + área.x1) - 1.0f;
    const float ndcY = 1.0f - (área.y0 + área.y1);
    const engine::Vec3 alvo = rig->inverseTransformPoint(centro);
    lente->setLocalEulerAngles({0, 0, 0});
    lente->setLocalPosition(alvo + engine::Vec3{-ndcX * distância * tanH, -ndcY * distância * tanV, -distância});
    cam->nearClip = std::max(0.1f, distância * 0.02f);
    cam->farClip = std::max(cam->farClip, distância + raio * 4 + 100.0f);
}

// --- categories, parts, browsing ---------------------------------------------------------------

void Customização::GerencimentoEmbarcação(int Parametro) {
    ConfBarco* barco = Barco();
    if (!barco) return;
    Gerenciamento = Parametro;
    if (Pneus) Pneus->setValue(static_cast<float>(barco->TotalPneus));
    if (Gerenciamento == 4) PosiçãoIndex = barco->IndexMotor + 1;
    if (Gerenciamento == 5) PosiçãoIndex = barco->IndexReves + 1;
    PosiçãoDentroDaLista();

    const int n = NúmeroDePartes(Gerenciamento);
    ConfBarco* copia = BarcoPintar.get();
    for (std::size_t i = 0; i < Botões.size(); ++i) {
        engine::Image* botão = Botões[i].get();
        if (!botão) continue;
        if (Gerenciamento == 7) {
            engine::SceneObject* a =
                copia && copia->Acessorio ? copia->Acessorio->child(i) : nullptr;
            botão->color = a && a->activeSelf() ? engine::Color(0.25f, 0.8f, 0.35f, 1) : engine::Color(0.9f, 0.25f, 0.22f, 1);
        } else {
            botão->color = engine::Color::white();  // the category's own colours follow
        }
    }
    if (n >= 1) CustomizarTemas(0);

    const int nAcessórios = NúmeroDePartes(7);
    for (std::size_t i = 0; i < Botões.size(); ++i) {
        engine::Image* botão = Botões[i].get();
        if (!botão) continue;
        const int idx = static_cast<int>(i);
        botão->object().setActive(idx < n);
        engine::SceneObject* rótuloObj = botão->object().child(0);
        engine::Label* rótulo = rótuloObj ? rótuloObj->getComponent<engine::Label>() : nullptr;
        if (!rótulo) continue;
        if (Gerenciamento == 7 && idx < nAcessórios)
            rótulo->text = barco->Acessorio->child(i)->name();
        else
            rótulo->text = "Cor " + std::to_string(idx + 1);
    }
    AjustesDeTextos();
}

void Customização::CustomizarTemas(int Parametro) {
    ParteBarco = Parametro;
    const int base = BaseDasPartes(Gerenciamento);
    if (base >= 0) {
        const int entrada = base + Parametro;
        if (entrada >= 0 && static_cast<std::size_t>(entrada) < Cor.size()) PosiçãoIndex = Cor[static_cast<std::size_t>(entrada)] + 1;
        PosiçãoDentroDaLista();
    }
    AjustesDeTextos();
}

void Customização::Próximo() {
    ++PosiçãoIndex;
    if (Gerenciamento >= 1 && Gerenciamento <= 11 && Gerenciamento != 7 && PosiçãoIndex > TamanhoDaLista(Gerenciamento))
        PosiçãoIndex = 1;
    AjustesDeTextos();
}

void Customização::Anterior() {
    --PosiçãoIndex;
    if (PosiçãoIndex < 1 && Gerenciamento >= 1 && Gerenciamento <= 11 && Gerenciamento != 7)
        PosiçãoIndex = TamanhoDaLista(Gerenciamento);
    AjustesDeTextos();
}

// --- fenders, cameras, leaving, name -------------------------------------------------------------

void Customização::DefensasEmbarcãções() {
    ConfBarco* barco = Barco();
    ConfBarco* copia = BarcoPintar.get();
    if (!Pneus || !barco) return;
    const float valor = Pneus->value();
    if (copia && copia->Defensas)
        for (std::size_t i = 0; i < copia->Defensas->childCount(); ++i)
            copia->Defensas->child(i)->setActive(valor > static_cast<float>(i));
    const int total = static_cast<int>(valor);
    barco->TotalPneus = total;
    if (copia) copia->TotalPneus = total;
    // The fender line and description count the fenders shown: keep them in step.
    AjustesDeTextos();
}

void Customização::MudançaDeCamera() {
    ConfBarco* copia = BarcoPintar.get();
    engine::SceneObject* câmeras = copia ? copia->Cameras.get() : nullptr;
    if (!câmeras || câmeras->childCount() == 0) return;
    const int n = static_cast<int>(câmeras->childCount());
    const int v = CameraValor + 1;
    if (v < n) {
        if (v >= 1) câmeras->child(static_cast<std::size_t>(v - 1))->setActive(false);
        CameraValor = v;
    } else {
        câmeras->child(static_cast<std::size_t>(n - 1))->setActive(false);
        CameraValor = 0;
    }
    câmeras->child(static_cast<std::size_t>(CameraValor))->setActive(true);
    // After a message the menu camera is on again; the button means "look through this one".
    if (Gerenciador && Gerenciador->CamMenu) Gerenciador->CamMenu->setActive(false);
}

void Customização::CarregarPinturaNaCena() {
    ConfBarco* barco = Barco();
    Biblioteca* b = biblioteca();
    if (!barco || !b) return;
    ConfBarco* copia = BarcoPintar.get();
    if (copia) copia->Pinturas = barco->Pinturas;
    b->CarregarCustomização(*barco);
    if (copia) b->CarregarCustomização(*copia);
}

void Customização::VoltarParaLoja() {
    CarregarPinturaNaCena();
    if (Gerenciador) Gerenciador->AbrirJanelaJogo(1);
}

void Customização::SalvarEmbarcaçãoNome() {
    ConfBarco* barco = Barco();
    if (!Nome || !barco) return;
    const std::string texto = Nome->text();
    if (texto.empty()) {
        Nome->setTextWithoutNotify(barco->Nomeclatura);  // an empty name is not stored
        return;
    }
    const bool mudou = texto != barco->Nomeclatura;
    barco->Nomeclatura = texto;
    if (Biblioteca* b = biblioteca())
        if (Sistema* s = sistema()) Sistema::SalvarDados(DadosGerais(*b, *s));
    // The name plate's price counts the name's characters: show the price of the new one.
    if (mudou) AjustesDeTextos();
}
