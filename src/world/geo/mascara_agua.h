// The river's water mask as read from its PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// An 8-bit greyscale raster, row 0 at the top (north): 255 water, 0 land.
class MáscaraÁgua {
public:
    /// Reads a PNG (any colour type is turned to grey). False with a plain reason
    /// in `erro` when the file is missing, unreadable or not a PNG; the mask is then empty.
    bool carregar(const std::string& caminho, std::string* erro);
    /// A mask from raw values (tests).
    void definir(int largura, int altura, std::vector<std::uint8_t> valores);

    int largura() const { return largura_; }  ///< columns
    int altura() const { return altura_; }    ///< rows
    bool vazia() const { return valores_.empty(); }
    /// Value at (column, row), clamped to the border; 0 when empty.
    std::uint8_t valor(int coluna, int linha) const;
    /// Fraction of water (0..1) in the square of side 2*raio+1 around (column, row).
    float cobertura(int coluna, int linha, int raio) const;

private:
    int largura_ = 0;
    int altura_ = 0;
    std::vector<std::uint8_t> valores_;
};
