// The world viewer: aerial pictures of the river, its towns and communities, by day and night.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

/// Name of the viewer scene.
inline constexpr const char* kCenaVitrineMundo = "VitrineMundo";

/// One picture: where the camera stands and looks, and in what light.
struct TomadaMundo {
    std::string nome;          ///< file name without ".png"
    engine::Vec3 câmera;       ///< scene units
    engine::Vec3 alvo;         ///< scene units, the point looked at
    bool ortográfica = false;  ///< straight down, no perspective (the map)
    float tamanho = 1000;      ///< scene units, half the view height (orthographic)
    bool noite = false;        ///< sun off, lit windows on
};

/// Takes the pictures in turn: poses the camera, sets day or night, and asks for
/// "<directory>/<name>.png" a few frames later.
class VitrineMundo : public engine::BehaviourOf<VitrineMundo> {
public:
    static constexpr int kQuadrosPorTomada = 4;  ///< frames each picture stays on show

    std::vector<TomadaMundo> Tomadas;           ///< pictures to take, in order
    std::string Diretório;                      ///< where the PNGs go
    engine::Ref<engine::SceneObject> Câmera;    ///< the viewer camera
    engine::Ref<engine::SceneObject> Sol;       ///< the sun
    engine::Ref<engine::SceneObject> Edificios; ///< the buildings group (night-only members on layer 2)

    void update() override;
    bool concluída() const { return índice_ >= static_cast<int>(Tomadas.size()); }
    const std::vector<std::string>& pedidos() const { return pedidos_; }

private:
    void mostrar(const TomadaMundo& t);
    int índice_ = 0;
    int quadro_ = 0;
    std::vector<std::string> pedidos_;
};

/// Lower-case ASCII file name for a picture title: accents dropped, other signs to '_'.
std::string nomeDeArquivo(const std::string& nome);

/// Loads the world, registers and loads the viewer scene writing into `diretório` (created
/// when missing). Returns the number of frames the viewer needs, or -1 with a message in `erro`.
int prepararVitrineMundo(engine::World& world, const std::string& diretório, std::string* erro);
