// The four registry flags, drawn by code as RGBA images.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
class Material;
}  // namespace engine

/// The registry states whose flags a vessel can fly, in the order of the catalog's flag list.
enum class EstadoBandeira { Amazonas = 0, Amapá = 1, Pará = 2, Rondônia = 3 };

/// An RGBA8 image, rows top to bottom.
struct ImagemRGBA {
    int largura = 0;                  ///< pixels
    int altura = 0;                   ///< pixels
    std::vector<std::uint8_t> pixels; ///< largura × altura × 4 bytes
    /// Pixel (x, y) as 0xRRGGBBAA; 0 outside the image.
    std::uint32_t pixel(int x, int y) const;
};

/// Draws one state flag at the given size (10:7 looks right; any size ≥ 2 works).
ImagemRGBA desenharBandeira(EstadoBandeira estado, int largura = 200, int altura = 140);

/// The flag's name as the material list shows it ("Bandeira do Amazonas", ...).
std::string nomeBandeira(EstadoBandeira estado);

/// The flag as an engine texture named after the state.
std::shared_ptr<engine::Texture> texturaBandeira(EstadoBandeira estado);

/// The four flag materials in list order: Amazonas, Amapá, Pará, Rondônia.
std::vector<std::shared_ptr<engine::Material>> materiaisBandeiras();

struct DadosBandeira;

/// The flag material for a catalog flag entry, by its state name ("Amazonas", "Amapá", "Pará",
/// "Rondônia"); an unknown state falls back to the list position `indice` (0..3), else nullptr.
std::shared_ptr<engine::Material> materialBandeira(const DadosBandeira& dados, std::size_t indice);
