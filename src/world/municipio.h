// A municipality template: its lines, stage list, competitors and spawners, and the
// fixed lookups the voyage preparation, the spawners and the save points rely on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace engine {
class Texture;
}
class Linhas;
class Sistema;
class Terreno;

/// One municipality of the river, on its object template.
class Municipio : public engine::BehaviourOf<Municipio> {
public:
    std::shared_ptr<engine::Texture> Ilustracao;  ///< picture of the stretch on the preparation screen
    engine::Ref<engine::SceneObject> Inimigos;    ///< children: the competitor vessels of its lines
    engine::Ref<engine::SceneObject> Geradores;   ///< children: streamed objects; layers 7, 8, 9 are spawners
    std::vector<std::string> Estagios;            ///< stage names, interior end first, capital last
    std::vector<engine::Ref<Linhas>> Trajetos;    ///< its lines, in the line dropdown's order

    /// Index of the municipality template by exact name: Manaus and "Careiro da Várzea" 0,
    /// Itacoatiara 1, Urucurituba 2, Parintins 3; any other name 0 (with one log line).
    static int IndexMunicipio(const std::string& Nome);
    /// Template index of a new voyage's first stage: the last stage outbound (-1), else the first.
    int EstagioIncial(int Sentido) const;
    /// Template index of stage Estagio of a continued voyage (an index outside the list: 0, logged).
    int EstagioInterm(int Estagio) const;
    /// Child of Geradores processed Index-th: reverse child order outbound (-1).
    int GeradorReferencia(int Sentido, int Index) const;
    /// Runs the spawners in processing order, then hands every Geradores child to terreno.Edificios.
    void CarregarEmbarcaveisMuncipio(const Sistema& sistema, Terreno& terreno);

    /// Embarkables a floating pier of the kind holds (layer 11..17; 0 for others).
    static int MaximoEmbarcaveisFlutuante(int Layer);
    /// Entry of Terreno::Embarcavel instantiated for the kind (layer 11..17; 0 for others).
    static int IndexEmbarcaveisInstaciar(int Layer);
    /// Start of an outbound voyage at the pole municipality for a vessel class: (x, heading, z).
    /// Only "Manaus" has positions; anything else (0, 0, 0), logged for an unknown class.
    static engine::Vec3 PosiçãoInicialPolo(const std::string& Mun, const std::string& Cls);
};
