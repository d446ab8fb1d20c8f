/*
 * Draws the four state flags and checks them by sampling: a table gives points as fractions of the
 * flag, each pixel found there is sorted into a broad colour family, and that family is compared
 * with the expected one. Fractions let the same table serve two image sizes. The remaining tests
 * check the materials made from the drawings, how a catalog entry is matched to a flag, and what
 * happens with sizes too small to draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/vessels/desenho_bandeiras.h"
#include "catalog/catalogo_dados.h"
#include "platform/render/material.h"

namespace {

// Colour families, loose enough for anti-aliasing-free drawing at any size.
enum class Tom { Branco, Vermelho, Azul, Verde, Amarelo, Outro };

// Red is the top byte, then green, then blue; the lowest byte is ignored. The ranges do not
// overlap, so the order of the tests does not matter, and a colour between families becomes Outro
// and fails the sample.
Tom tomDe(std::uint32_t rgba) {
    int r = static_cast<int>(rgba >> 24), g = static_cast<int>((rgba >> 16) & 255), b = static_cast<int>((rgba >> 8) & 255);
    if (r > 220 && g > 220 && b > 220) return Tom::Branco;
    if (r > 180 && g < 80 && b < 80) return Tom::Vermelho;
    if (b > 130 && r < 60 && g < 120) return Tom::Azul;
    if (g > 120 && r < 60 && b < 100) return Tom::Verde;
    if (r > 220 && g > 170 && b < 60) return Tom::Amarelo;
    return Tom::Outro;
}

struct Amostra {
    EstadoBandeira estado;
    float u, v;  // fractions of the flag, v down
    Tom esperado;
    const char* onde;
};

const Amostra kAmostras[] = {
    {EstadoBandeira::Amazonas, 0.75f, 0.5f, Tom::Vermelho, "red middle band"},
    {EstadoBandeira::Amazonas, 0.75f, 0.15f, Tom::Branco, "white upper band"},
    {EstadoBandeira::Amazonas, 0.75f, 0.85f, Tom::Branco, "white lower band"},
    {EstadoBandeira::Amazonas, 0.1f, 0.18f, Tom::Azul, "blue canton"},
    {EstadoBandeira::Amazonas, 0.1f, 0.85f, Tom::Branco, "no canton below"},
    {EstadoBandeira::Amapá, 0.7f, 0.2f, Tom::Azul, "blue sky"},
    {EstadoBandeira::Amapá, 0.7f, 0.85f, Tom::Verde, "green forest"},
    {EstadoBandeira::Pará, 0.9f, 0.1f, Tom::Vermelho, "red upper fly"},
    {EstadoBandeira::Pará, 0.1f, 0.9f, Tom::Vermelho, "red lower hoist"},
    {EstadoBandeira::Pará, 0.2f, 0.2f, Tom::Branco, "white band on the diagonal"},
    {EstadoBandeira::Pará, 0.5f, 0.5f, Tom::Azul, "blue star in the middle"},
    {EstadoBandeira::Rondônia, 0.05f, 0.1f, Tom::Azul, "blue upper hoist"},
    {EstadoBandeira::Rondônia, 0.05f, 0.9f, Tom::Verde, "green lower hoist"},
    {EstadoBandeira::Rondônia, 0.5f, 0.95f, Tom::Amarelo, "yellow triangle"},
    {EstadoBandeira::Rondônia, 0.5f, 0.6f, Tom::Branco, "white star"},
};

TEST(Bandeiras, EachFlagShowsItsStatesColoursInPlace) {
    for (const Amostra& a : kAmostras)
        for (auto [w, h] : {std::pair{200, 140}, std::pair{60, 42}}) {
            ImagemRGBA img = desenharBandeira(a.estado, w, h);
            ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(w * h * 4));
            // The fraction 0.75, 0.5 becomes pixel 150, 70 at 200x140 and 45, 21 at 60x42.
            int x = static_cast<int>(a.u * static_cast<float>(w)), y = static_cast<int>(a.v * static_cast<float>(h));
            EXPECT_EQ(tomDe(img.pixel(x, y)), a.esperado) << nomeBandeira(a.estado) << " " << w << "x" << h << ": " << a.onde;
        }
}

TEST(Bandeiras, MaterialsComeInListOrderWithTheirOwnTextures) {
    auto mats = materiaisBandeiras();
    ASSERT_EQ(mats.size(), 4u);
    // A set of whole pixel buffers drops duplicates, so four entries mean four different drawings.
    std::set<std::vector<std::uint8_t>> imagens;
    for (auto& m : mats) {
        ASSERT_TRUE(m->mainTexture);
        EXPECT_TRUE(m->doubleSided) << m->name;
        imagens.insert(m->mainTexture->pixels());
    }
    EXPECT_EQ(imagens.size(), 4u);
    EXPECT_EQ(mats[0]->name, "Bandeira do Amazonas");
    EXPECT_EQ(mats[3]->name, "Bandeira de Rondônia");
}

TEST(Bandeiras, CatalogEntriesFindTheirFlagByStateThenByPosition) {
    DadosBandeira pa;
    pa.Estado = "Pará";
    // The state name wins over the position: index 0 alone would give the Amazonas flag.
    EXPECT_EQ(materialBandeira(pa, 0)->name, "Bandeira do Pará");
    DadosBandeira desconhecido;
    desconhecido.Estado = "Acre";
    // Acre has no flag here, so position 1 decides; position 7 is past the list and gives null.
    EXPECT_EQ(materialBandeira(desconhecido, 1)->name, "Bandeira do Amapá");
    EXPECT_EQ(materialBandeira(desconhecido, 7), nullptr);
}

TEST(Bandeiras, TinySizesAreClampedNotBroken) {
    // Both sides are raised to 2, giving 2 * 2 * 4 = 16 bytes.
    ImagemRGBA img = desenharBandeira(EstadoBandeira::Pará, 0, -3);
    EXPECT_EQ(img.largura, 2);
    EXPECT_EQ(img.altura, 2);
    EXPECT_EQ(img.pixels.size(), 16u);
    // Reading outside the image gives 0 instead of touching memory past the buffer.
    EXPECT_EQ(img.pixel(5, 5), 0u);
}

}  // namespace
