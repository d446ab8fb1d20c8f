/*
 * Holds a greyscale picture in memory and tells how much of a neighbourhood counts as water.
 * Loading decodes a PNG and hands its pixels over to the same setter that accepts ready-made
 * values; the readers then work on that copy. A failed load leaves the mask empty, and an empty
 * mask reads as 0.
 */
#include "world/geo/mascara_agua.h"

#include <png.h>

#include <algorithm>
#include <cstring>

bool MáscaraÁgua::carregar(const std::string& caminho, std::string* erro) {
    valores_.clear();
    largura_ = altura_ = 0;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, caminho.c_str())) {
        if (erro) *erro = "cannot read the water mask " + caminho + ": " + img.message;
        return false;
    }
    // Asks libpng to convert to one grey byte per pixel, whatever the file's own format.
    img.format = PNG_FORMAT_GRAY;
    if (img.width < 2 || img.height < 2 || img.width > 20000 || img.height > 20000) {
        // The read is not finished on this path, so the image must be released here.
        png_image_free(&img);
        if (erro) *erro = "the water mask " + caminho + " has an unusable size";
        return false;
    }
    std::vector<std::uint8_t> dados(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, dados.data(), 0, nullptr)) {
        if (erro) *erro = "the water mask " + caminho + " is damaged: " + img.message;
        png_image_free(&img);
        return false;
    }
    definir(static_cast<int>(img.width), static_cast<int>(img.height), std::move(dados));
    return true;
}

void MáscaraÁgua::definir(int largura, int altura, std::vector<std::uint8_t> valores) {
    // A size that does not match the data empties the mask, which keeps the indexing in valor
    // within bounds.
    if (largura < 1 || altura < 1 || valores.size() != static_cast<std::size_t>(largura) * altura) {
        valores_.clear();
        largura_ = altura_ = 0;
        return;
    }
    largura_ = largura;
    altura_ = altura;
    valores_ = std::move(valores);
}

std::uint8_t MáscaraÁgua::valor(int coluna, int linha) const {
    if (valores_.empty()) return 0;
    coluna = std::clamp(coluna, 0, largura_ - 1);
    linha = std::clamp(linha, 0, altura_ - 1);
    return valores_[static_cast<std::size_t>(linha) * largura_ + coluna];
}

float MáscaraÁgua::cobertura(int coluna, int linha, int raio) const {
    if (valores_.empty()) return 0;
    int água = 0, total = 0;
    for (int r = linha - raio; r <= linha + raio; ++r)
        for (int c = coluna - raio; c <= coluna + raio; ++c) {
            // Pixels beyond the border repeat the edge and still count towards the total.
            água += valor(c, r) >= 128;
            ++total;
        }
    return static_cast<float>(água) / static_cast<float>(total);
}
