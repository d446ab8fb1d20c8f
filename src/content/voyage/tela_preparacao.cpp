/*
 * Builds the screen shown before a voyage as one object tree and returns its behaviour with the
 * references filled in. Data comes first: terrain, records, library and municipalities go into the
 * behaviour, followed by the player object and the charter slots. The camera and copies of the
 * nearby ground then hang under the same root, so they share its lifetime. The widgets come last,
 * and two callbacks lead back into the behaviour: one reloads the lines, the other starts the
 * voyage.
 */
#include "content/voyage/tela_preparacao.h"

#include "catalog/biblioteca.h"
#include "content/menu/menu_ui.h"
#include "content/shared_state.h"
#include "content/voyage/cena_viagem.h"
#include "content/voyage/concorrentes_viagem.h"
#include "content/voyage/objeto_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "voyage/player.h"
#include "world/terreno.h"

using engine::Vec2;
namespace ui = menu_ui;

// Camera, terrain and library may each be null: the part that depends on it is skipped and the
// rest of the screen is still built.
Preparação* MontarTelaPreparacao(engine::World& w, const CenaViagem& cena, const SharedState& partilhado) {
    engine::SceneObject* tela = w.createObject("Preparacao");
    tela->addComponent<engine::Canvas>()->sortOrder = 5;
    auto* prep = tela->addComponent<Preparação>();
    prep->terreno = cena.terreno;
    prep->sistema = partilhado.sistema;
    prep->biblioteca = partilhado.biblioteca;
    for (engine::SceneObject* m : cena.municípios) prep->MunipSelect.emplace_back(m);
    // Must be read before the player object is built, so that it separates the template roots
    // already present from those the build adds; read afterwards, it would count the new ones too.
    const std::size_t modelosAntes = w.roots(engine::Zone::Template).size();
    engine::SceneObject* jogador = ConstruirObjetoPlayer(w, partilhado.sistema);
    LembrarModelosDaViagem(w, modelosAntes);
    prep->ObjetoPlayer = jogador->getComponent<Player>();
    // Slot i is built with index i of Fretados, so both lists stay in the same order; without a
    // library, Fretes gets no entries.
    if (partilhado.biblioteca)
        for (std::size_t i = 0; i < partilhado.biblioteca->Fretados.size(); ++i)
            prep->Fretes.emplace_back(MontarVagaFrete(w, static_cast<int>(i), partilhado.sistema));
    if (cena.câmera) {
        cena.câmera->setParent(tela, true);
        // The ground around the harbour in view: the scene manager streams the chunks only once
        // the voyage starts, so the view gets its own copies, which go with the screen.
        const engine::Vec3 alvo = cena.câmera->position() + cena.câmera->forward() * 250.0f;
        // The prefab's position is shifted by 250 on x and z before measuring to the aim point,
        // whose height is dropped. A prefab at the origin counts from (250, 0, 250): an aim point
        // at x 700, z 250 is 450 away and gets a copy, one at x 900 is 650 away and does not.
        if (cena.terreno)
            for (const auto& t : cena.terreno->TerrenosPrefab)
                if (t && engine::distance(t->position() + engine::Vec3{250, 0, 250}, {alvo.x, 0, alvo.z}) < 600) {
                    // As a child of the camera the copy would take on its tilt, so position and
                    // rotation are set again after parenting. Moving the camera later would carry
                    // the ground along.
                    engine::SceneObject* trecho = w.instantiate(*t, cena.câmera);
                    trecho->setPosition(t->position());
                    trecho->setRotation(engine::Quat::identity());
                }
    }

    // The status line along the top, over the harbour.
    engine::SceneObject* topo = w.createObject("Topo", tela);
    // The anchors below replace the single anchor point given here, so they must come after it.
    // Spread from 0 to 1 on x, they take the width from the canvas, which is why the fixed width
    // is 0.
    topo->addComponent<engine::RectLayout>()->setFixed({0.5f, 0}, {0, 0}, {0, 60}, {0.5f, 0});
    topo->getComponent<engine::RectLayout>()->anchorMin = {0, 0};
    topo->getComponent<engine::RectLayout>()->anchorMax = {1, 0};
    topo->addComponent<engine::Image>()->color = engine::Color(0.03f, 0.1f, 0.14f, 0.88f);
    engine::Label* console = ui::Texto(w, topo, "Console", "", 24, ui::kDestaque, engine::HAlign::Center);
    console->bold = true;
    prep->Console = console;

    // The card: the choices on the left, the stretch's map on the right.
    engine::SceneObject* card = ui::Painel(w, tela, "Escolhas", {0.5f, 0.5f}, {0, 30}, {1200, 560});
    ui::TextoEm(w, card, "Titulo", "Prepare sua viagem", {0, 0}, {40, 24}, {520, 44}, 30, ui::kDestaque,
                engine::HAlign::Left, {0, 0})->bold = true;
    std::string embarcação = "Nenhuma embarcação escolhida";
    if (partilhado.biblioteca && partilhado.biblioteca->BarcoDef) {
        const ConfBarco& b = *partilhado.biblioteca->BarcoDef;
        // A vessel named "X" with code "Y" reads "Embarcação: X (Y)"; with an empty name it reads
        // "Embarcação: Y".
        embarcação = "Embarcação: " + (b.Nomeclatura.empty() ? b.Código() : b.Nomeclatura + " (" + b.Código() + ")");
    }
    ui::TextoEm(w, card, "Embarcacao", embarcação, {0, 0}, {40, 70}, {520, 30}, 18, ui::kTextoFraco,
                engine::HAlign::Left, {0, 0});

    struct Campo {
        const char* nome;
        float y;
        // Points at the behaviour's own reference, so the loop below can store each dropdown
        // straight into its field.
        engine::Ref<engine::Dropdown>* campo;
    };
    // Steps of 76 leave a gap of 12 between fields 64 high.
    const Campo campos[] = {{"DefMunicípio", 140, &prep->DefMunicípio},
                            {"DefinirLinha", 216, &prep->DefinirLinha},
                            {"Desembarque", 292, &prep->Desembarque},
                            {"Embarque", 368, &prep->Embarque}};
    // Has to run before the listener is added below, which goes through DefMunicípio, set here.
    for (const Campo& c : campos) {
        engine::Dropdown* d = ui::Lista(w, card, c.nome, {0, 0}, {40, c.y}, {520, 64}, {});
        d->itemHeight = 52;
        // Room for six whole rows of 52, 312 in total, within the limit.
        d->maxListHeight = 320;
        *c.campo = d;
    }
    // A new choice of municipality lists its own lines and shows its stretch.
    prep->DefMunicípio->onValueChanged.add(prep, std::function<void(Preparação&, int)>([](Preparação& p, int) { p.CarregarLinhas(); }));

    engine::Button* iniciar = ui::Botao(w, card, "IniciarViagem", "Iniciar viagem", {0, 0}, {300, 476}, {520, 64},
                                        ui::kBotaoForte, 22);
    iniciar->onClick.add(prep, &Preparação::IniciarPartida);

    // Anchor and pivot are both the card's top right corner, so -40 moves the box inward: it spans
    // x 584 to 1160 of 1200, clear of the left column, which ends at 560.
    engine::SceneObject* quadro = ui::Caixa(w, card, "Imagem", {1, 0}, {-40, 40}, {576, 324}, {1, 0});
    auto* imagem = quadro->addComponent<engine::Image>();
    imagem->preserveAspect = true;
    prep->Imagem = imagem;
    ui::TextoEm(w, card, "Legenda",
                "Portos em amarelo, flutuantes em branco, postos de combustível em vermelho e pontos de salvamento "
                "em laranja. A linha tracejada é o caminho do rio.",
                {1, 0}, {-40, 380}, {576, 70}, 16, ui::kTextoFraco, engine::HAlign::Left, {1, 0})->wrap = true;
    return prep;
}
