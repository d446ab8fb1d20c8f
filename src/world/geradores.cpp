/*
 * Lays out one row of items along the pier's local z, with spacing, height and dressing chosen by
 * layer. Each pass fills an item description and hands it to the shared placing routine, which
 * runs the callbacks before it returns. The default kinds use one of those callbacks to add a
 * second item on top of the first.
 */
#include "world/geradores.h"

#include "platform/core/scene_object.h"
#include "platform/physics/volume.h"
#include "world/item_embarcavel.h"
#include "world/municipio.h"
#include "world/terreno.h"

void Geradores::Instanciar(Terreno& terreno, int Sentido) {
    if (Barcos.empty() || Lateral == 0) return;
    const int n = Municipio::MaximoEmbarcaveisFlutuante(LayerEmb);
    if (n <= 0) return;
    engine::SceneObject* modelo = terreno.TemplateEmbarcavel(Municipio::IndexEmbarcaveisInstaciar(LayerEmb));
    if (!modelo) return;
    // Stays null unless outbound, and a null mark leaves the dressed materials as they are.
    const engine::MaterialPtr MatD = Sentido == -1 ? terreno.MaterialDesembarque(LayerEmb) : nullptr;
    const float L = static_cast<float>(Lateral);
    for (int i = 0; i < n; ++i) {
        ItemEmbarcavel item;
        item.tag = TagSorteada();
        item.layer = LayerEmb;
        item.desembarque = MatD;
        const float fi = static_cast<float>(i);
        switch (LayerEmb) {
        case 11:
            // Passengers stand 0.2 apart from z = 0.5, so the fourth (i = 3) is at 1.1.
            item.posição = {L * 0.7f, 0.235f, fi * 0.2f + 0.5f};
            item.vestir = [&terreno](std::vector<engine::MaterialPtr>& m, engine::SceneObject&) {
                // Slots 1 and 2 are written by index, so the list must hold three; slot 0 keeps
                // the copy's material.
                if (m.size() < 3) m.resize(3);
                m[1] = terreno.Passageiro(1);
                m[2] = terreno.Passageiro(2);
            };
            break;
        case 15:
            item.posição = {L * 0.33f, 0.235f, 1.35f - fi * 0.046f};
            // The side flips the turn as well as the position: Lateral 1 gives -90 degrees, -1
            // gives 90.
            item.rotação = {0, L * -90, 0};
            item.vestir = [&terreno](std::vector<engine::MaterialPtr>& m, engine::SceneObject& o) {
                if (m.empty()) m.resize(1);
                m[0] = terreno.Animais();
                auto* esfera = o.addComponent<engine::SphereVolume>();
                esfera->setRadius(0.6f);
                esfera->setTrigger(true);
            };
            break;
        default:  // merchandise and fish: a pair, one stacked on the other
            item.posição = {L * 0.7f, 0.235f, fi * 0.17f - 1};
            // Captures i by value, so the upper item gets the z of its own base.
            item.antesDeSoltar = [this, i, modelo, Sentido, MatD] { ObjetoSuperior(i, *modelo, Sentido, MatD); };
            break;
        }
        ColocarEmbarcavel(object(), *modelo, item);
    }
}

void Geradores::ObjetoSuperior(int i, engine::SceneObject& Instance, int Sentido, const engine::MaterialPtr& MatD) {
    // Same x and z as the base item, 0.157 higher (0.392 against 0.235). The tag is drawn again,
    // so the two items of a pair can carry different ones.
    const engine::Vec3 pos{static_cast<float>(Lateral) * 0.7f, 0.392f, static_cast<float>(i) * 0.17f - 1};
    ColocarEmbarcavelSuperior(object(), Instance, TagSorteada(), LayerEmb, pos, Sentido == -1 ? MatD : nullptr);
}

std::string Geradores::TagSorteada() { return SortearTag(Barcos, object()); }
