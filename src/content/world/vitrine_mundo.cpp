/*
 * Sets up a scene that photographs the river world and drives it frame by frame.
 * prepararVitrineMundo loads the geography, keeps it in a static holder and registers the scene;
 * montarCena reads that holder to build the terrain, light, camera and picture list. VitrineMundo
 * then steps through the list in its updates, posing camera and lights at the start of a picture
 * and asking for the screenshot near its end. The holder must therefore be filled before the scene
 * loads.
 */
#include "content/world/vitrine_mundo.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "content/world/mundo_cena.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Table entries match at the current byte and advance by their UTF-8 length; other letters and
// digits are lowered, and a run of anything else becomes one '_', never at either end. "São João"
// gives "sao_joao".
std::string nomeDeArquivo(const std::string& nome) {
    // Plain ASCII file names: accents and spaces travel badly between systems.
    static const std::pair<const char*, char> trocas[] = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"í", 'i'}, {"ó", 'o'},
        {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ç", 'c'}, {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}};
    std::string s;
    for (std::size_t i = 0; i < nome.size();) {
        bool trocado = false;
        for (const auto& [de, para] : trocas) {
            const std::size_t n = std::char_traits<char>::length(de);
            if (nome.compare(i, n, de) == 0) {
                s += para;
                i += n;
                trocado = true;
                break;
            }
        }
        if (trocado) continue;
        // std::isalnum and std::tolower need a value in the unsigned char range; bytes of accented
        // letters may be negative as plain char.
        const unsigned char c = static_cast<unsigned char>(nome[i++]);
        if (std::isalnum(c)) s += static_cast<char>(std::tolower(c));
        else if (!s.empty() && s.back() != '_') s += '_';
    }
    while (!s.empty() && s.back() == '_') s.pop_back();
    return s;
}

void VitrineMundo::mostrar(const TomadaMundo& t) {
    engine::RenderSettings& rs = world().renderSettings();
    if (Sol) Sol->setActive(!t.noite);
    rs.ambientIntensity = t.noite ? 0.3f : 1.0f;
    rs.reflectionIntensity = t.noite ? 0.1f : 1.0f;
    rs.skyColor = t.noite ? Color{0.03f, 0.05f, 0.12f} : Color{0.60f, 0.75f, 0.90f};
    rs.fogColor = t.noite ? Color{0.02f, 0.03f, 0.06f} : Color{0.72f, 0.80f, 0.86f};
    rs.fog = !t.ortográfica;
    if (Edificios)
        for (auto& c : Edificios->children())
            if (c->layer() == 2) c->setActive(t.noite);
    if (!Câmera) return;
    auto* cam = Câmera->getComponent<engine::Camera>();
    cam->orthographic = t.ortográfica;
    cam->orthographicSize = t.tamanho;
    // The map camera stands at y = 3000, so its far plane must lie beyond that to reach the
    // ground.
    cam->farClip = t.ortográfica ? 8000.0f : 4500.0f;
    cam->nearClip = t.ortográfica ? 10.0f : 2.0f;
    Câmera->setPosition(t.câmera);
    if (t.ortográfica) Câmera->setEulerAngles({90, 0, 0});
    else Câmera->lookAt(t.alvo);
}

void VitrineMundo::update() {
    // Also guards the indexing below, including when the list is empty.
    if (concluída()) return;
    const TomadaMundo& t = Tomadas[static_cast<std::size_t>(índice_)];
    if (quadro_ == 0) mostrar(t);
    ++quadro_;
    // With 4 frames per picture, the pose is set on the first update, the request goes out on the
    // third, and the fourth keeps the pose before the next picture replaces it.
    if (quadro_ == kQuadrosPorTomada - 1) {
        const std::string caminho = (std::filesystem::path(Diretório) / (nomeDeArquivo(t.nome) + ".png")).string();
        world().requestScreenshot(caminho);
        pedidos_.push_back(caminho);
    }
    if (quadro_ >= kQuadrosPorTomada) {
        quadro_ = 0;
        ++índice_;
    }
}

namespace {

std::shared_ptr<GeografiaRio>& geografia() {
    static std::shared_ptr<GeografiaRio> g;
    return g;
}

// A view of a place on the bank from out over the water, high enough to see the town behind.
TomadaMundo vistaDaMargem(const std::string& nome, const PovoadoPosto& p, float distância, float altura, bool noite) {
    const Vec3 m = p.margem.posição, fora = p.margem.paraÁgua;
    // `fora` turned a quarter turn in the horizontal plane. With a distance of 320 the camera
    // stands 320 out, 112 to the side and `altura` up, so the bank is seen at a slant.
    const Vec3 lado{fora.z, 0, -fora.x};
    TomadaMundo t;
    t.nome = nome;
    t.câmera = m + fora * distância + lado * (distância * 0.35f) + Vec3{0, altura, 0};
    // Aims inland of the waterfront: a radius of 60 moves the target 21 units back.
    t.alvo = m - fora * (p.dados->raio * 0.35f);
    t.noite = noite;
    return t;
}

std::vector<TomadaMundo> tomadas(const GeografiaRio& g) {
    std::vector<TomadaMundo> v;
    TomadaMundo mapa;
    mapa.nome = "01_mapa_do_rio";
    mapa.ortográfica = true;
    mapa.câmera = {(MapaRio::kXMín + MapaRio::kXMáx) * 0.5f, 3000, (MapaRio::kZMín + MapaRio::kZMáx) * 0.5f};
    mapa.tamanho = 1850;
    v.push_back(mapa);
    v.push_back({"02_encontro_das_aguas", {-2350, 650, -900}, {-2750, 0, -80}});
    v.push_back({"03_manaus_porto", {-2780, 170, -420}, {-2950, 0, -90}});
    v.push_back({"04_manaus_cidade", {-2500, 520, -650}, {-2850, 0, 200}});
    v.push_back({"05_manaus_noite", {-2500, 520, -650}, {-2850, 0, 200}, false, 0, true});
    // Same pose as the picture before, for a day and night pair; the 0 fills `tamanho`, which
    // matters only to orthographic pictures.
    v.push_back({"06_manaus_igarape_noite", {-2300, 260, -160}, {-2436, 0, 300}, false, 0, true});
    int comunidades = 0;
    for (const PovoadoPosto& p : g.povoados) {
        const DadosPovoado& d = *p.dados;
        if (d.tipo == DadosPovoado::Tipo::Capital) continue;
        // Numbers follow the list's length, so the first settlement after the six fixed pictures
        // gets "07".
        auto número = [&] {
            const std::string n = std::to_string(v.size() + 1);
            return n.size() < 2 ? "0" + n : n;
        };
        if (d.tipo == DadosPovoado::Tipo::Cidade) {
            v.push_back(vistaDaMargem(número() + "_" + d.Nome, p, 320, 190, false));
            if (d.Nome == "Parintins" || d.Nome == "Itacoatiara")
                v.push_back(vistaDaMargem(número() + "_" + d.Nome + "_noite", p, 320, 190, true));
        } else if (comunidades < 4) {
            // Counted before use, so the fourth community is the night one and later ones get no
            // picture.
            ++comunidades;
            v.push_back(vistaDaMargem(número() + "_" + d.Nome + (comunidades == 4 ? "_noite" : ""), p, 120, 60, comunidades == 4));
        }
    }
    const RotaRio& rota = g.mundo->mapa().rota();
    const float s = 4000;
    const Vec3 p = rota.pontoEm(s), d = rota.direçãoEm(s);
    v.push_back({std::to_string(v.size() + 1) + "_rio_abaixo", p - d * 200 + Vec3{0, 60, 0}, p + d * 900});
    return v;
}

void montarCena(engine::World& world, const std::string& diretório) {
    const GeografiaRio& g = *geografia();
    engine::RenderSettings& rs = world.renderSettings();
    rs.ambientColor = Color{0.48f, 0.50f, 0.55f};
    rs.fogStart = 0.55f;

    SceneObject* sol = world.createObject("Sol");
    sol->setEulerAngles({50, -105, 0});
    auto* luz = sol->addComponent<engine::Light>();
    luz->type = engine::LightType::Directional;
    luz->intensity = 1.1f;
    luz->color = Color{1.0f, 0.96f, 0.88f};
    rs.sun = luz;

    MundoNaCena m = MontarMundoNaCena(world, g);
    // No streaming here: the viewer needs every chunk at once.
    for (SceneObject* t : m.TerrenosPrefab) world.instantiate(*t);

    SceneObject* câmera = world.createObject("Camera do mundo");
    câmera->setLayer(3);
    auto* cam = câmera->addComponent<engine::Camera>();
    cam->fieldOfView = 50;
    cam->hideLayer(kCamadaChãoMapa);

    SceneObject* diretor = world.createObject("Vitrine do mundo");
    auto* v = diretor->addComponent<VitrineMundo>();
    v->Diretório = diretório;
    v->Câmera = câmera;
    v->Sol = sol;
    v->Edificios = m.Edificios;
    // Same geography, same list: the frame count returned by prepararVitrineMundo relies on this.
    v->Tomadas = tomadas(g);
}

}  // namespace

int prepararVitrineMundo(engine::World& world, const std::string& diretório, std::string* erro) {
    std::error_code ec;
    std::filesystem::create_directories(diretório, ec);
    // create_directories returns false for a folder that already exists, so the error code and the
    // folder itself are checked instead.
    if (ec || !std::filesystem::is_directory(diretório)) {
        if (erro) *erro = "cannot create the directory " + diretório + (ec ? ": " + ec.message() : "");
        return -1;
    }
    auto g = std::make_shared<GeografiaRio>();
    if (!CarregarGeografiaRio("", *g, erro)) return -1;
    geografia() = g;
    const int n = static_cast<int>(tomadas(*g).size());
    // Captures the path by value because the scene builder can outlive this call.
    world.registerScene(kCenaVitrineMundo, [diretório](engine::World& w) { montarCena(w, diretório); });
    world.loadSceneNow(kCenaVitrineMundo);
    // 12 pictures need 3 + 12 * 4 = 51 frames.
    return 3 + n * VitrineMundo::kQuadrosPorTomada;
}
