#include "voyage/piloto_automatico.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

#include "catalog/conf_barco.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/ui/input.h"
#include "records/sistema.h"
#include "voyage/controles.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/geo/mapa_rio.h"

namespace {

constexpr float kPassoAmostra = 2.5f;   ///< units between the samples of a line's water test
constexpr float kPassoRota = 20;        ///< units between the route points a path is built from
constexpr float kRaioChegada = 8;       ///< units: this close to the goal (or inside its box) is there
constexpr float kZonaRumo = 1.5f;       ///< degrees of heading error left alone
constexpr int kQuadrosVisada = 15;      ///< frames between looks for a waypoint further on
constexpr float kPi = 3.1415927f;

float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The target speed full ahead gives, units/s: a tug alone is held at 40 % of its power.
float Cruzeiro(const Player& jogador) {
    const ConfBarco* barco = jogador.DadosVessel.get();
    const float peso = jogador.PesoBruto > 0 ? jogador.PesoBruto : 1.0f;
    const float fração = (barco && barco->Classe == "RBC" && !jogador.Balsa) ? 0.4f : 1.0f;
    return fração * static_cast<float>(jogador.PotenciaMotor()) * 55 / peso;
}

// A route point that lies closer than `folga` to a bank (the route hugs the shore at the
// Manaus harbour) moved down the distance field's slope until it keeps `folga`, or as far
// as 100 units take it.
engine::Vec3 AfastarDaMargem(const MapaRio& mapa, engine::Vec3 p, float folga) {
    constexpr float h = 2;
    for (int i = 0; i < 40 && mapa.distânciaMargem(p.x, p.z) > -folga; ++i) {
        const float gx = mapa.distânciaMargem(p.x + h, p.z) - mapa.distânciaMargem(p.x - h, p.z);
        const float gz = mapa.distânciaMargem(p.x, p.z + h) - mapa.distânciaMargem(p.x, p.z - h);
        const float g = std::sqrt(gx * gx + gz * gz);
        if (g < 1e-4f) break;
        p.x -= gx / g * kPassoAmostra;
        p.z -= gz / g * kPassoAmostra;
    }
    return p;
}

// A way round over water from `a` to `b` where the straight line crosses land (near the
// Manaus harbour the route runs over a spit): the cheapest path over a grid of 4-unit
// cells within 150 units of both ends, through cells at least half the margin off the
// banks, dearer the closer to a bank. Empty when there is none; the ends not included.
std::vector<engine::Vec3> Contornar(const MapaRio& mapa, engine::Vec3 a, engine::Vec3 b, float folga) {
    constexpr float c = 4, borda = 150;
    const float x0 = std::min(a.x, b.x) - borda, z0 = std::min(a.z, b.z) - borda;
    const int nx = static_cast<int>((std::fabs(a.x - b.x) + 2 * borda) / c) + 1;
    const int nz = static_cast<int>((std::fabs(a.z - b.z) + 2 * borda) / c) + 1;
    if (static_cast<long>(nx) * nz > 250000) return {};
    const float mínima = folga * 0.5f;
    std::vector<float> margem(static_cast<std::size_t>(nx) * nz, std::numeric_limits<float>::quiet_NaN());
    auto célula = [&](int i, int k) -> float {
        float& m = margem[static_cast<std::size_t>(k) * nx + i];
        if (std::isnan(m)) m = -mapa.distânciaMargem(x0 + i * c, z0 + k * c);
        return m;
    };
    auto índice = [&](engine::Vec3 p, int& i, int& k) {
        i = std::clamp(static_cast<int>(std::lround((p.x - x0) / c)), 0, nx - 1);
        k = std::clamp(static_cast<int>(std::lround((p.z - z0) / c)), 0, nz - 1);
    };
    int ia, ka, ib, kb;
    índice(a, ia, ka);
    índice(b, ib, kb);
    const std::size_t n = static_cast<std::size_t>(nx) * nz;
    std::vector<float> custo(n, std::numeric_limits<float>::infinity());
    std::vector<std::int32_t> veio(n, -1);
    using Nó = std::pair<float, std::int32_t>;
    std::priority_queue<Nó, std::vector<Nó>, std::greater<Nó>> fila;
    const std::int32_t início = ka * nx + ia, fim = kb * nx + ib;
    custo[static_cast<std::size_t>(início)] = 0;
    fila.push({0, início});
    auto h = [&](int i, int k) { return c * std::hypot(static_cast<float>(i - ib), static_cast<float>(k - kb)); };
    while (!fila.empty()) {
        const auto [f, u] = fila.top();
        fila.pop();
        if (u == fim) break;
        const int ui = u % nx, uk = u / nx;
        if (f - h(ui, uk) > custo[static_cast<std::size_t>(u)] + 1e-3f) continue;
        for (int dk = -1; dk <= 1; ++dk)
            for (int di = -1; di <= 1; ++di) {
                const int vi = ui + di, vk = uk + dk;
                if ((!di && !dk) || vi < 0 || vk < 0 || vi >= nx || vk >= nz) continue;
                const std::int32_t v = vk * nx + vi;
                const float m = célula(vi, vk);
                if (m < mínima && v != fim) continue;
                const float passo = c * ((di && dk) ? 1.4142f : 1.0f) * (1 + std::max(0.0f, folga - m) * 0.3f);
                const float novo = custo[static_cast<std::size_t>(u)] + passo;
                if (novo < custo[static_cast<std::size_t>(v)]) {
                    custo[static_cast<std::size_t>(v)] = novo;
                    veio[static_cast<std::size_t>(v)] = u;
                    fila.push({novo + h(vi, vk), v});
                }
            }
    }
    if (veio[static_cast<std::size_t>(fim)] < 0) return {};
    std::vector<engine::Vec3> volta;
    for (std::int32_t u = veio[static_cast<std::size_t>(fim)]; u >= 0 && u != início; u = veio[static_cast<std::size_t>(u)])
        volta.push_back({x0 + static_cast<float>(u % nx) * c, 0, z0 + static_cast<float>(u / nx) * c});
    std::reverse(volta.begin(), volta.end());
    // Only the cells where the way turns, every fifth at least.
    std::vector<engine::Vec3> pontos;
    for (std::size_t k = 0; k < volta.size(); ++k)
        if (k % 5 == 4 || k + 1 == volta.size()) pontos.push_back(volta[k]);
    return pontos;
}

// How near a bank (units of water left) the hull's aft corners may swing in a turn: the
// ground between the field's 5-unit nodes rises out of the water short of the bank line.
constexpr float kFolgaPopa = 4;
constexpr float kGiroTeste = 2;  ///< degrees of turn the stern's swing is judged over

// The hull's aft corners stay off the banks with the vessel turned `giro` degrees more, or
// come no nearer to one than they are. The vessel turns about its pivot near the bow, so
// the stern swings out of a turn: alongside a quay, a turn away from it puts the stern on
// the bank, and a player leaving it turns gently as the way ahead opens room astern.
bool PopaLivre(const MapaRio* mapa, const Player& j, float giro) {
    if (!mapa || !mapa->pronto()) return true;
    const auto* caixa = j.object().getComponent<engine::BoxVolume>();
    if (!caixa) return true;
    const engine::Vec3 aqui = j.object().position();
    const float popa = caixa->center().z - caixa->size().z * 0.5f, meia = caixa->size().x * 0.5f;
    auto margem = [&](float rumo) {
        const float r = rumo * 3.1415927f / 180.0f;
        const float fx = std::sin(r), fz = std::cos(r);  // ahead; to starboard is (fz, -fx)
        float pior = -std::numeric_limits<float>::infinity();
        for (float lado : {-meia, meia})
            pior = std::max(pior, mapa->distânciaMargem(aqui.x + fx * popa + fz * lado, aqui.z + fz * popa - fx * lado));
        return pior;  // the corner nearest to land (distances are negative over water)
    };
    const float rumo = j.object().eulerAngles().y;
    const float depois = margem(rumo + giro);
    return depois <= -kFolgaPopa || depois <= margem(rumo);
}

}  // namespace

bool LinhaNaÁgua(const MapaRio* mapa, engine::Vec3 a, engine::Vec3 b, float folga) {
    if (!mapa || !mapa->pronto()) return true;
    const float d = Horizontal(a, b);
    const int n = std::max(1, static_cast<int>(std::ceil(d / kPassoAmostra)));
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        if (mapa->distânciaMargem(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t) > -folga) return false;
    }
    return true;
}

engine::Vec3 PontoNaÁgua(const MapaRio* mapa, engine::Vec3 p, float folga) {
    p.y = 0;
    if (!mapa || !mapa->pronto() || mapa->distânciaMargem(p.x, p.z) <= -folga || mapa->rota().vazia()) return p;
    const engine::Vec3 rio = mapa->rota().projetar(p.x, p.z).ponto;
    const float d = Horizontal(p, rio);
    for (float s = 0; s < d; s += kPassoAmostra) {
        const float t = s / d;
        const engine::Vec3 q{p.x + (rio.x - p.x) * t, 0, p.z + (rio.z - p.z) * t};
        if (mapa->distânciaMargem(q.x, q.z) <= -folga) return q;
    }
    return rio;
}

TraçadoEmbarcação TraçadoDe(const Player& jogador, float velocidade) {
    TraçadoEmbarcação t;
    const ConfBarco* barco = jogador.DadosVessel.get();
    auto incluir = [&](const engine::BoxVolume& caixa, float deslocamento) {
        const engine::Vec3 c = caixa.center(), s = caixa.size();
        t.proa = std::max(t.proa, deslocamento + c.z + s.z * 0.5f);
        t.popa = std::max(t.popa, -(deslocamento + c.z - s.z * 0.5f));
        t.meiaLargura = std::max(t.meiaLargura, std::fabs(c.x) + s.x * 0.5f);
    };
    if (const auto* caixa = jogador.object().getComponent<engine::BoxVolume>()) incluir(*caixa, 0);
    if (const Reboque* balsa = jogador.Balsa.get())
        if (const auto* caixa = balsa->object().getComponent<engine::BoxVolume>())
            incluir(*caixa, balsa->object().localPosition().z);
    // Never less than the catalog hull astern of the pivot and half its beam.
    t.popa = std::max(t.popa, barco ? barco->Comprimento : 0.0f);
    t.meiaLargura = std::max(t.meiaLargura, barco ? barco->Largura * 0.5f : 0.0f);
    // The keyboard's full rudder at that speed, through the vessel's own turn rule.
    EntradaControles e;
    e.Teclas.Direita = true;
    e.Teclas.Horizontal = 1;
    const float v = std::max(0.05f, std::fabs(velocidade));
    const float graus = jogador.GiroPorSegundo(LemeControlesDe(static_cast<int>(ModoControle::Teclado), v, e).Leme);
    t.raioGiro = graus > 0 ? v / (graus * kPi / 180.0f) : 0.0f;
    return t;
}

std::vector<engine::Vec3> PlanejarCaminho(const MapaRio* mapa, engine::Vec3 de, engine::Vec3 para, float folga) {
    de.y = para.y = 0;
    if (!mapa || !mapa->pronto() || mapa->rota().vazia() || LinhaNaÁgua(mapa, de, para, folga)) return {para};
    const RotaRio& rota = mapa->rota();
    const float s0 = rota.projetar(de.x, de.z).aoLongo;
    const float s1 = rota.projetar(para.x, para.z).aoLongo;
    std::vector<engine::Vec3> pontos;
    const float sentido = s1 >= s0 ? 1.0f : -1.0f;
    for (float s = s0; sentido * (s1 - s) > 0; s += sentido * kPassoRota)
        pontos.push_back(AfastarDaMargem(*mapa, rota.pontoEm(s), folga));
    pontos.push_back(AfastarDaMargem(*mapa, rota.pontoEm(s1), folga));
    pontos.push_back(para);

    // Greedy cuts: from each point on, the furthest point still in plain sight over water.
    // Where the channel is narrower than the margin the route's own points are followed
    // with what margin the water leaves.
    std::vector<engine::Vec3> caminho;
    engine::Vec3 aqui = de;
    std::size_t i = 0;
    bool contornou = false;
    while (i < pontos.size()) {
        std::size_t j = i;
        // The next point is behind land even with no margin at all: go round it once.
        if (!contornou && !LinhaNaÁgua(mapa, aqui, pontos[i], 0)) {
            contornou = true;
            const std::vector<engine::Vec3> desvio = Contornar(*mapa, aqui, pontos[i], folga);
            if (!desvio.empty()) {
                caminho.insert(caminho.end(), desvio.begin(), desvio.end());
                aqui = desvio.back();
                continue;
            }
        }
        float margem = folga;
        while (margem > 0 && !LinhaNaÁgua(mapa, aqui, pontos[j], margem)) margem = margem > 2 ? margem * 0.5f : 0;
        while (j + 1 < pontos.size() && LinhaNaÁgua(mapa, aqui, pontos[j + 1], margem)) ++j;
        caminho.push_back(pontos[j]);
        aqui = pontos[j];
        i = j + 1;
    }
    return caminho;
}

PilotoAutomatico::PilotoAutomatico(const MapaRio* mapa, engine::Vec3 alvo, float velocidadeMax)
    : mapa_(mapa), alvoPedido_(alvo), alvo_(alvo), velocidadeMax_(velocidadeMax) {}

void PilotoAutomatico::Planejar(const Player& jogador) {
    const engine::Vec3 aqui = jogador.object().position();
    caminho_ = PlanejarCaminho(mapa_, aqui, alvo_, folga_);
    próximo_ = 0;
}

void TeclasSeguradas::Segurar(engine::Input& input, bool w, bool s, bool a, bool d) {
    const std::pair<const char*, bool> quer[] = {{"w", w}, {"s", s}, {"a", a}, {"d", d}};
    for (const auto& [tecla, segurar] : quer) {
        const bool segura = seguradas_.count(tecla) > 0;
        if (segurar && !segura) {
            input.keyDown(tecla);
            seguradas_.insert(tecla);
        } else if (!segurar && segura) {
            input.keyUp(tecla);
            seguradas_.erase(tecla);
        }
    }
}

void PilotoAutomatico::DarRé(const Player& jogador) {
    if (!jogador.DadosVessel || jogador.DadosVessel->IndexReves <= 0) return;  // no reverser: no way astern
    ré_ = std::clamp((traçado_.proa + traçado_.popa) * 0.75f, 8.0f, 20.0f);
    inícioRé_ = jogador.object().position();
}

PilotoAutomatico::Estado PilotoAutomatico::Terminar(engine::Input& input, Estado e) {
    teclas_.Segurar(input, false, false, false, false);
    estado_ = e;
    return e;
}

PilotoAutomatico::Estado PilotoAutomatico::Falhar(engine::Input& input, std::string motivo) {
    motivo_ = std::move(motivo);
    return Terminar(input, Estado::Falhou);
}

PilotoAutomatico::Estado PilotoAutomatico::Passo(engine::World& world, Player& jogador) {
    if (estado_ != Estado::Navegando) return estado_;
    engine::Input& input = world.input();
    if (!jogador.DadosVessel) return Falhar(input, "the player's vessel has no boat");
    if (!jogador.sistema || jogador.sistema->Controles != static_cast<int>(ModoControle::Teclado))
        return Falhar(input, "pilot sails with the keyboard controls: choose \"Teclado\" in the options first");
    // A save point or the destination ended the leg on the way: the report is up, the
    // engine stopped; there is nowhere further to sail.
    if (jogador.PernaEncerrada()) return Terminar(input, Estado::Chegou);
    const ConfBarco& barco = *jogador.DadosVessel;
    const float fração = (barco.Classe == "RBC" && !jogador.Balsa) ? 0.4f : 1.0f;
    const float cruzeiro = Cruzeiro(jogador);

    if (!iniciado_) {
        iniciado_ = true;
        // Turning circle at the speed sharp turns are taken at (below 2 units/s the rudder
        // grows with the speed, so the circle is the same at any slower speed).
        traçado_ = TraçadoDe(jogador, 0.35f * cruzeiro);
        folga_ = traçado_.meiaLargura + 12;
        alvo_ = PontoNaÁgua(mapa_, alvoPedido_, folga_);
        Planejar(jogador);
        float comprimento = 0;
        engine::Vec3 a = jogador.object().position();
        for (const auto& p : caminho_) {
            comprimento += Horizontal(a, p);
            a = p;
        }
        início_ = world.time().time;
        limite_ = 120.0 + 3.0 * comprimento / std::max(0.05f, std::min(cruzeiro, 3.0f));
        // Moored facing away from the way out (a riverboat at its quay): back out first, as a
        // player would, instead of turning into the quay.
        if (!caminho_.empty()) {
            const engine::Vec3 aqui = jogador.object().position();
            const engine::Vec3 p = caminho_.front();
            const float rumo = std::atan2(p.x - aqui.x, p.z - aqui.z) * 180.0f / 3.1415927f;
            // Alongside a quay with the bank closing in ahead (a headland past the berth):
            // back out along the way it came in, which is clear, as a player would, and
            // turn off the bank from there. (A tug pushing a barge is not judged
            // by its own hull.)
            const float y = jogador.object().eulerAngles().y * 3.1415927f / 180.0f;
            const float adiante = std::max(30.0f, 2 * (traçado_.proa + traçado_.popa));
            const engine::Vec3 frente{aqui.x + std::sin(y) * adiante, 0, aqui.z + std::cos(y) * adiante};
            const engine::Vec3 atrás{aqui.x - std::sin(y) * adiante, 0, aqui.z - std::cos(y) * adiante};
            const bool atracado =
                mapa_ && mapa_->pronto() && mapa_->distânciaMargem(aqui.x, aqui.z) > -(traçado_.meiaLargura + 8);
            if (atracado && barco.IndexReves > 0 && !jogador.Balsa &&
                !LinhaNaÁgua(mapa_, aqui, frente, traçado_.meiaLargura + 1) &&
                LinhaNaÁgua(mapa_, aqui, atrás, traçado_.meiaLargura + 1)) {
                ré_ = adiante;
                réReta_ = true;
                inícioRé_ = aqui;
                // Lying along the bank (it is much nearer on one side), the bow turns 15°
                // toward the quay as it goes: the stern swings out and the way astern leads
                // off the bank, so there is room to turn away ahead. Bow in to a bank (at a
                // floating pier) it backs out straight.
                const engine::Vec3 boreste{std::cos(y), 0, -std::sin(y)};
                const float lado = traçado_.meiaLargura + 3;
                const float aBoreste = mapa_->distânciaMargem(aqui.x + boreste.x * lado, aqui.z + boreste.z * lado);
                const float aBombordo = mapa_->distânciaMargem(aqui.x - boreste.x * lado, aqui.z - boreste.z * lado);
                const float giro = std::fabs(aBoreste - aBombordo) > 4 ? (aBoreste > aBombordo ? 15.0f : -15.0f) : 0.0f;
                rumoRé_ = jogador.object().eulerAngles().y + giro;
            } else if (std::fabs(engine::wrapDegrees180(rumo - jogador.object().eulerAngles().y)) > 60) {
                DarRé(jogador);
            }
        }
    }

    if (world.time().time - início_ > limite_)
        return Falhar(input, "pilot did not get there within " + std::to_string(static_cast<int>(limite_)) +
                                 " s of game time");
    if (!jogador.MotorLigado())
        return Falhar(input, jogador.DadosVessel->Combustivel <= 0 ? "pilot ran out of fuel"
                                                                    : "pilot found the vessel's engine stopped");

    // The vessel put back at its last safe point: it ran aground.
    if (velocidadeAntes_ > 0.05f && jogador.VelocidadeAtual() == 0 && jogador.Potencia == 0) {
        if (++encalhes_ > kEncalhesMax)
            return Falhar(input, "pilot ran aground " + std::to_string(encalhes_) + " times");
        Planejar(jogador);
        DarRé(jogador);
    }
    velocidadeAntes_ = std::fabs(jogador.VelocidadeAtual());

    const float passo = cruzeiro / (100 * fração);  // target speed of one power step
    if (ré_ > 0) {
        // Astern, the bow swung toward the way out (the rudder bites astern as ahead), until
        // clear of what is ahead and nearly facing the way, or while the water behind allows.
        const engine::Vec3 aqui = jogador.object().position();
        const float y = jogador.object().eulerAngles().y * 3.1415927f / 180.0f;
        const engine::Vec3 popa{aqui.x - std::sin(y) * traçado_.popa, 0, aqui.z - std::cos(y) * traçado_.popa};
        const engine::Vec3 p = caminho_.empty() ? alvo_ : caminho_.front();
        const float erroRé = engine::wrapDegrees180(std::atan2(p.x - aqui.x, p.z - aqui.z) * 180.0f / 3.1415927f -
                                                    jogador.object().eulerAngles().y);
        const bool longe = Horizontal(aqui, inícioRé_) >= ré_;
        const bool livreAtrás = LinhaNaÁgua(mapa_, aqui, popa, traçado_.meiaLargura + (réReta_ ? 1.0f : 2.0f));
        if ((longe && (réReta_ || std::fabs(erroRé) < 45)) || Horizontal(aqui, inícioRé_) >= 3 * ré_ || !livreAtrás) {
            ré_ = 0;
            réReta_ = false;
            Planejar(jogador);
        } else {
            const float desejada = -std::max(0.3f, std::min(1.5f, 0.3f * cruzeiro));
            const float erroCais = engine::wrapDegrees180(rumoRé_ - jogador.object().eulerAngles().y);
            const float e = réReta_ ? erroCais : erroRé;
            teclas_.Segurar(input, jogador.Velocidade < desejada - passo * 0.5f,
                            jogador.Velocidade > desejada + passo * 0.5f, e < -kZonaRumo, e > kZonaRumo);
            return Estado::Navegando;
        }
    }

    const engine::Vec3 aqui = jogador.object().position();
    // Further waypoints that came into sight are taken at once.
    if (++quadros_ % kQuadrosVisada == 0)
        while (próximo_ + 1 < caminho_.size() && LinhaNaÁgua(mapa_, aqui, caminho_[próximo_ + 1], folga_)) ++próximo_;
    const float raioPasso = std::max(25.0f, traçado_.proa + traçado_.popa);
    // A waypoint close by is left for the next one when the way on is clear of the banks from
    // here (cutting a bend's corner is what runs a hull aground), or once it is abeam or
    // astern on the way on (circling back to it would be worse).
    while (próximo_ + 1 < caminho_.size() && Horizontal(aqui, caminho_[próximo_]) < raioPasso) {
        const engine::Vec3 wp = caminho_[próximo_], seguinte = caminho_[próximo_ + 1];
        const bool passou = (aqui.x - wp.x) * (seguinte.x - wp.x) + (aqui.z - wp.z) * (seguinte.z - wp.z) > 0;
        if (!passou && !LinhaNaÁgua(mapa_, aqui, seguinte, folga_ * 0.5f)) break;
        ++próximo_;
    }
    const engine::Vec3 ponto = caminho_.empty() ? alvo_ : caminho_[próximo_];

    float resta = Horizontal(aqui, ponto);
    for (std::size_t k = próximo_ + 1; k < caminho_.size(); ++k) resta += Horizontal(caminho_[k - 1], caminho_[k]);
    const float raioChegada = std::max(kRaioChegada, barco.Comprimento * 0.5f);
    const bool lá = Horizontal(aqui, alvo_) <= raioChegada;
    if (lá && std::fabs(jogador.Velocidade) <= velocidadeMax_) return Terminar(input, Estado::Chegou);

    const float rumoDesejado = std::atan2(ponto.x - aqui.x, ponto.z - aqui.z) * 180.0f / 3.1415927f;
    const float erro = engine::wrapDegrees180(rumoDesejado - jogador.object().eulerAngles().y);

    // Slow down so that the speed decays to the limit on the last stretch; slow for sharp turns.
    const float lento = std::max(0.05f, std::min(velocidadeMax_ * 0.7f, cruzeiro));
    float desejada = std::clamp(0.08f * (resta - raioChegada), lento, std::max(lento, cruzeiro));
    if (std::fabs(erro) > 50) desejada = std::min(desejada, std::max(lento, 0.35f * cruzeiro));
    if (lá) desejada = 0;
    const bool acelerar = jogador.Velocidade < desejada - passo * 0.5f;
    const bool frear = jogador.Velocidade > desejada + passo * 0.5f;

    // A turn that would swing the stern onto a bank waits until the way ahead gives room.
    const bool bombordo = erro < -kZonaRumo && PopaLivre(mapa_, jogador, -kGiroTeste);
    const bool boreste = erro > kZonaRumo && PopaLivre(mapa_, jogador, kGiroTeste);
    teclas_.Segurar(input, acelerar, frear, bombordo, boreste);
    return Estado::Navegando;
}

// --- lining up behind a target ---------------------------------------------------------------

namespace {

constexpr float kAntecipação = 20;   ///< units ahead on the line the vessel steers for
constexpr float kTravaRumo = 12;     ///< units before the target where only the heading is held
constexpr float kZonaRumoLinha = 0.2f;
constexpr float kPassouDoAlvo = 8;   ///< units past the target: it did not take

}  // namespace

AproximaçãoAlinhada::AproximaçãoAlinhada(const MapaRio* mapa, engine::Vec3 alvo, float rumo, float velocidade,
                                         float recuo, std::function<bool(const Player&)> feito)
    : mapa_(mapa), alvo_(alvo), rumo_(rumo), velocidade_(velocidade), recuo_(recuo), feito_(std::move(feito)) {
    alvo_.y = 0;
}

float AproximaçãoAlinhada::RumoNaLinha() const {
    const float r = engine::wrapDegrees360(rumo_);
    if (r < 0.6f) return r + 0.4f;
    if (r > 359.4f) return r - 0.4f;
    return r;
}

void AproximaçãoAlinhada::PosiçãoNaLinha(engine::Vec3 alvo, float rumo, engine::Vec3 p, float& ao_longo,
                                          float& através) {
    const float r = rumo * 3.1415927f / 180.0f;
    const float dx = p.x - alvo.x, dz = p.z - alvo.z;
    ao_longo = dx * std::sin(r) + dz * std::cos(r);
    através = dx * std::cos(r) - dz * std::sin(r);
}

AproximaçãoAlinhada::Estado AproximaçãoAlinhada::Terminar(engine::Input& input, Estado e) {
    teclas_.Segurar(input, false, false, false, false);
    estado_ = e;
    return e;
}

AproximaçãoAlinhada::Estado AproximaçãoAlinhada::Passo(engine::World& world, Player& jogador) {
    if (estado_ != Estado::Navegando) return estado_;
    engine::Input& input = world.input();
    if (feito_ && feito_(jogador)) return Terminar(input, Estado::Chegou);
    if (!jogador.DadosVessel) {
        motivo_ = "the player's vessel has no boat";
        return Terminar(input, Estado::Falhou);
    }
    if (!jogador.sistema || jogador.sistema->Controles != static_cast<int>(ModoControle::Teclado)) {
        motivo_ = "pilot sails with the keyboard controls: choose \"Teclado\" in the options first";
        return Terminar(input, Estado::Falhou);
    }
    const engine::Vec3 aqui = jogador.object().position();
    float aoLongo = 0, através = 0;
    PosiçãoNaLinha(alvo_, rumo_, aqui, aoLongo, através);
    const float erroRumo = engine::wrapDegrees180(RumoNaLinha() - jogador.object().eulerAngles().y);

    if (!iniciado_) {
        iniciado_ = true;
        início_ = world.time().time;
        // Already behind the target on its line (a tug at its berth behind its barge): straight on.
        naLinha_ = aoLongo < -kTravaRumo && std::fabs(através) < 2.5f && std::fabs(erroRumo) < 5;
        if (!naLinha_) {
            const float r = rumo_ * 3.1415927f / 180.0f;
            const engine::Vec3 atrás{alvo_.x - std::sin(r) * recuo_, 0, alvo_.z - std::cos(r) * recuo_};
            chegada_ = std::make_unique<PilotoAutomatico>(mapa_, atrás, 1.0f);
        }
    }
    if (!naLinha_) {
        switch (chegada_->Passo(world, jogador)) {
        case Estado::Navegando: return Estado::Navegando;
        case Estado::Falhou:
            motivo_ = chegada_->Motivo();
            return Terminar(input, Estado::Falhou);
        case Estado::Chegou:
            naLinha_ = true;
            início_ = world.time().time;
            break;
        }
    }
    if (limiteLinha_ <= 0) {
        // From where it took the line: coming round onto it (a whole turning circle at most)
        // and along it, at the speed it can make (a weak tug alone is well below the asked).
        const float v = std::max(0.05f, std::min(velocidade_, Cruzeiro(jogador)));
        limiteLinha_ = 600 + (2 * kPi * TraçadoDe(jogador, v).raioGiro + 6 * std::fabs(aoLongo)) / v;
    }
    if (world.time().time - início_ > limiteLinha_) {
        motivo_ = "pilot did not line up with the target in time";
        return Terminar(input, Estado::Falhou);
    }
    if (aoLongo > kPassouDoAlvo) {
        motivo_ = "pilot went past the target and it did not take";
        return Terminar(input, Estado::Falhou);
    }
    if (!jogador.MotorLigado()) {
        motivo_ = "pilot found the vessel's engine stopped";
        return Terminar(input, Estado::Falhou);
    }

    // Steer for a point on the line ahead; close to the target hold the heading alone.
    float desejado = RumoNaLinha();
    if (aoLongo < -kTravaRumo) desejado -= std::atan2(através, kAntecipação) * 180.0f / 3.1415927f;
    const float erro = engine::wrapDegrees180(desejado - jogador.object().eulerAngles().y);

    const int P = jogador.PotenciaMotor();
    const float peso = jogador.PesoBruto > 0 ? jogador.PesoBruto : 1.0f;
    const float passo = 0.01f * static_cast<float>(P) * 55 / peso;  // target speed of one power step
    float queria = velocidade_;
    if (std::fabs(erro) > 20 || std::fabs(através) > 6) queria = std::min(queria, 0.45f);
    const bool acelerar = jogador.Velocidade < queria - passo * 0.5f;
    const bool frear = jogador.Velocidade > queria + passo * 0.5f;
    teclas_.Segurar(input, acelerar, frear, erro < -kZonaRumoLinha, erro > kZonaRumoLinha);
    return Estado::Navegando;
}
