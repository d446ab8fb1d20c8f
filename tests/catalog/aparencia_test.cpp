// Dressing a model: default look, stored look, preview, flags, and the set-up from the settings.
#include <gtest/gtest.h>

#include "barco_de_teste.h"
#include "catalog/camera_de_barco.h"
#include "records/sistema.h"

namespace {

using Mats = std::vector<engine::MaterialPtr>;

// Tests in this fixture build a hand-made vessel with barco(), dress it through one of three
// routes and read the result back from its renderers, lights and plates. The routes are
// CustomizaçãoPadrão, CarregarCustomização using the vessel's own Pinturas, and
// CarregarCustomização with a list passed in. Materials are shared pointers, so the comparisons
// check identity: a look passes only if it put the very entry of the catalog's list into the slot,
// not an equal copy.
class Aparencia : public ::testing::Test {
protected:
    // Member order matters. The directory must exist before the world is configured with its path,
    // and the log sink must be in place before the world starts. Destruction runs backwards, so
    // the world goes first, while its directory and the sink still exist.
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    Biblioteca* bib = teste::CriarBiblioteca(world);

    // Gives the three passenger seats three different tags: child 1 keeps the builder's
    // "Poltrona", child 2 becomes "Rede" and child 3 "Cadeira". Child 0 is the commander's seat
    // and has no tag. The seat checks rely on these positions, so passageiros must stay at 3 or
    // more.
    ConfBarco* barco(const std::string& classe) {
        teste::Forma f;
        f.classe = classe;
        f.passageiros = 3;
        ConfBarco* b = teste::CriarBarco(world, f);
        b->Cadeira->child(2)->setTag("Rede");
        b->Cadeira->child(3)->setTag("Cadeira");
        b->Nomeclatura = "Boto Rosa";
        return b;
    }
    engine::MaterialPtr cor(int i) const { return bib->Colorações[static_cast<std::size_t>(i)]; }
    engine::MaterialPtr vidro(int i) const { return bib->Vidraças[static_cast<std::size_t>(i)]; }
    // PortaSist is held as an object rather than a renderer, so the materials are fetched through
    // its component. The list is returned by value, which makes it a snapshot: call again after
    // dressing.
    static Mats portas(const ConfBarco& b) { return b.PortaSist->getComponent<engine::MeshRenderer>()->materials; }
    static Mats assento(const ConfBarco& b, std::size_t i) {
        return b.Cadeira->child(i)->getComponent<engine::MeshRenderer>()->materials;
    }
    // Reads child 1 of a fender because the builder adds the rope first and the rubber, which has
    // the renderer, second.
    static Mats borracha(const ConfBarco& b, std::size_t i) {
        return b.Defensas->child(i)->child(1)->getComponent<engine::MeshRenderer>()->materials;
    }
    static engine::Color luz(const ConfBarco& b, std::size_t i) {
        return b.Iluminação->child(i)->getComponent<engine::Light>()->color;
    }
    /// A colour list with entry i = i % m + 1 (every entry different from 0).
    static std::vector<int> variada() {
        // Before the overrides the values run 1, 2, 3, 4, 5, 1 and so on, giving entry 7 = 3,
        // entry 10 = 1, entry 13 = 4 and entry 22 = 3. The top value of 5 is still a valid index
        // in the shortest list read this way, the six glass or lining materials. Raising the
        // modulus would run into the out-of-range fallback.
        std::vector<int> c(23);
        for (int i = 0; i < 23; ++i) c[static_cast<std::size_t>(i)] = i % 5 + 1;
        // Entries 18 to 21 switch the four accessories, so they get 1, 2, 0, 1: shown, hidden by a
        // value other than 1, hidden by 0, shown.
        c[18] = 1;
        c[19] = 2;
        c[20] = 0;
        c[21] = 1;
        return c;
    }
};

// Three classes are run because the first door slot depends on the class, while the remaining
// expectations are the same for each.
TEST_F(Aparencia, DefaultLookUsesTheFirstEntryOfEveryList) {
    for (const char* classe : {"LAN", "AJT", "BAR"}) {
        SCOPED_TRACE(classe);
        ConfBarco* b = barco(classe);
        // The plate colour and the hidden first fender are set up before dressing, so that the
        // checks at the end can tell "left alone" from "reset to the builder's state".
        b->Bombordo->setColor(engine::Color(1, 0, 0));
        b->Defensas->child(0)->setActive(false);
        bib->CustomizaçãoPadrão(*b);
        // Parentheses build seven slots that all hold cor(0). Braces, as in the lines below, list
        // the slots one by one.
        EXPECT_EQ(b->VesselMalha->materials, Mats(7, cor(0)));
        const bool vidroNaPorta = std::string(classe) != "BAR";
        EXPECT_EQ(portas(*b), (Mats{vidroNaPorta ? vidro(0) : cor(0), cor(0), cor(0)}));
        EXPECT_EQ(b->Vidro->materials, (Mats{vidro(0), cor(0)}));
        EXPECT_EQ(b->Forro->materials, Mats{bib->Forro[0]});
        EXPECT_EQ(b->Bombordo->text, "Boto Rosa");
        EXPECT_EQ(b->Boreste->text, "Boto Rosa");
        EXPECT_EQ(assento(*b, 1)[0], bib->Poltronas[0]);  // "Poltrona"
        EXPECT_EQ(assento(*b, 2)[0], bib->Poltronas[0]);  // "Rede"
        EXPECT_EQ(assento(*b, 2)[1], nullptr);            // the frame slot stays
        EXPECT_EQ(assento(*b, 3)[0], nullptr);            // "Cadeira" keeps the model's
        EXPECT_EQ(assento(*b, 0)[0], nullptr);            // so does the commander's seat
        // Lights 0 to 3 keep the colour the builder gave them; only lights 4 and 5 follow the
        // colour list.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(luz(*b, i), engine::Color(0.1f, 0.2f, 0.3f));
        for (std::size_t i = 4; i < 6; ++i) EXPECT_EQ(luz(*b, i), cor(0)->color);
        // Untouched by the default look.
        EXPECT_EQ(b->Bombordo->topColor, engine::Color(1, 0, 0));
        EXPECT_FALSE(b->Defensas->child(0)->activeSelf());
        EXPECT_TRUE(b->Defensas->child(1)->activeSelf());
        // Mats(1) is one slot holding null, which is how the builder leaves the flag, so the
        // default look has not put a flag on it.
        EXPECT_EQ(b->Bandeira->materials, Mats(1));
    }
}

// Dresses two identical vessels, one by the default look and one from the stored look with no
// colour list set, then compares them part by part. Both must come from the same class, or the
// first door slot would differ for an unrelated reason.
TEST_F(Aparencia, FreshColourListDiffersFromTheDefaultOnlyWhereItShould) {
    ConfBarco* padrao = barco("LAN");
    ConfBarco* novo = barco("LAN");
    bib->CustomizaçãoPadrão(*padrao);
    novo->Registro = "Manaus";
    novo->TotalPneus = 0;
    bib->CarregarCustomização(*novo);
    // Loading writes a fresh list back into the vessel: 23 entries of one digit plus 22 commas
    // make 45 characters.
    EXPECT_EQ(novo->Pinturas.size(), 45u);
    EXPECT_EQ(novo->VesselMalha->materials, padrao->VesselMalha->materials);
    EXPECT_EQ(portas(*novo), portas(*padrao));
    EXPECT_EQ(novo->Vidro->materials, padrao->Vidro->materials);
    EXPECT_EQ(novo->Forro->materials, padrao->Forro->materials);
    EXPECT_EQ(assento(*novo, 1), assento(*padrao, 1));
    EXPECT_EQ(luz(*novo, 5), luz(*padrao, 5));
    // The differences.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(novo->Defensas->child(i)->activeSelf());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(novo->Acessorio->child(i)->activeSelf());
    // Entry 13 picks the glass and also switches the glazing: 0 turns the renderer off although
    // its materials were still assigned.
    EXPECT_FALSE(novo->Vidro->enabled());
    EXPECT_EQ(novo->Boreste->topColor, cor(0)->color);
    EXPECT_EQ(novo->Bombordo->bottomColor, cor(0)->color);
    EXPECT_EQ(novo->Bandeira->materials, Mats{bib->Bandeiras[0]});
    EXPECT_EQ(borracha(*novo, 0), (Mats{cor(0), cor(0)}));
}

// Fixes which part each entry dresses: 0-6 hull, 7-9 door, 10 lining, 11-12 fender rubber, 13-14
// glazing, 15-16 plate top and bottom, 17 seat covers, 18-21 accessories, 22 the last two lights.
// "BAR" is used so that door slot 0 takes a colour and not glass.
TEST_F(Aparencia, StoredLookFollowsEveryEntry) {
    ConfBarco* b = barco("BAR");
    const std::vector<int> c = variada();
    b->Pinturas = Sistema::VetorIntParaString(c);
    b->TotalPneus = 2;
    bib->CarregarCustomização(*b);
    Mats casco;
    for (int i = 0; i < 7; ++i) casco.push_back(cor(c[static_cast<std::size_t>(i)]));
    EXPECT_EQ(b->VesselMalha->materials, casco);
    EXPECT_EQ(portas(*b), (Mats{cor(c[7]), cor(c[8]), cor(c[9])}));
    EXPECT_EQ(b->Forro->materials, Mats{bib->Forro[static_cast<std::size_t>(c[10])]});
    EXPECT_EQ(borracha(*b, 3), (Mats{cor(c[11]), cor(c[12])}));
    EXPECT_EQ(b->Vidro->materials, (Mats{vidro(c[13]), cor(c[14])}));
    EXPECT_TRUE(b->Vidro->enabled());
    EXPECT_EQ(b->Boreste->topColor, cor(c[15])->color);
    EXPECT_EQ(b->Boreste->bottomColor, cor(c[16])->color);
    EXPECT_EQ(b->Bombordo->topColor, cor(c[15])->color);
    EXPECT_EQ(assento(*b, 1)[0], bib->Poltronas[static_cast<std::size_t>(c[17])]);
    EXPECT_EQ(assento(*b, 2)[0], bib->Poltronas[static_cast<std::size_t>(c[17])]);
    // The fenders follow TotalPneus, not the colour list: with a count of 2, children 0 and 1 are
    // shown and 2 and 3 hidden.
    const bool fenders[4] = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b->Defensas->child(i)->activeSelf(), fenders[i]) << i;
    // Exactly 1 shows an accessory; 2 hides it.
    const bool acessorios[4] = {true, false, false, true};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b->Acessorio->child(i)->activeSelf(), acessorios[i]) << i;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(luz(*b, i), engine::Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(luz(*b, 4), cor(c[22])->color);
}

TEST_F(Aparencia, OutOfRangeEntriesFallBackToTheFirstMaterial) {
    ConfBarco* b = barco("BAR");
    // Entry 0 lies beyond the 21 colours and entry 1 below zero. Entry 9 is the last one present
    // and dresses door slot 2, where 55 is again too big.
    b->Pinturas = "99,-3,0,0,0,0,0,0,0,55";  // too big, negative, and only ten entries
    bib->CarregarCustomização(*b);
    EXPECT_EQ(b->VesselMalha->materials[0], cor(0));
    EXPECT_EQ(b->VesselMalha->materials[1], cor(0));
    EXPECT_EQ(portas(*b)[2], cor(0));
    // Entry 13 is absent from a list of ten and counts as 0, so the glazing is off.
    EXPECT_FALSE(b->Vidro->enabled());
}

// Only entry 7 is set, to 3, an index that exists both in the glass and in the colour list. The
// class alone then decides which of the two lists supplies the material, and the two ways of
// loading must agree.
TEST_F(Aparencia, DoorSlotZeroIsGlassOnLaunchesOnlyInStoredLookAndPreview) {
    struct Caso {
        const char* classe;
        bool vidro;
    };
    for (Caso c : {Caso{"LAN", true}, Caso{"AJT", true}, Caso{"BAR", false}, Caso{"FRY", false}}) {
        SCOPED_TRACE(c.classe);
        std::vector<int> cores(23, 0);
        cores[7] = 3;
        ConfBarco* armazenado = barco(c.classe);
        armazenado->Pinturas = Sistema::VetorIntParaString(cores);
        bib->CarregarCustomização(*armazenado);
        ConfBarco* previa = barco(c.classe);
        bib->CarregarCustomização(*previa, cores);
        const engine::MaterialPtr esperado = c.vidro ? vidro(3) : cor(3);
        EXPECT_EQ(portas(*armazenado)[0], esperado);
        EXPECT_EQ(portas(*previa)[0], esperado);
    }
}

// Dresses one vessel from its stored list and a second one from the same list passed as an
// argument. Shared results are compared between the two; the differences are checked against
// states planted beforehand.
TEST_F(Aparencia, PreviewDressesLikeTheStoredLookButLeavesPlatesGlazingFlagAndList) {
    for (const char* classe : {"LAN", "BAR"}) {
        SCOPED_TRACE(classe);
        const std::vector<int> c = variada();
        ConfBarco* armazenado = barco(classe);
        armazenado->Pinturas = Sistema::VetorIntParaString(c);
        armazenado->Registro = "Macapá";
        armazenado->TotalPneus = 3;
        bib->CarregarCustomização(*armazenado);

        ConfBarco* previa = barco(classe);
        // An empty stored list shows that the preview takes its colours from the argument. It must
        // still be empty at the end, since the preview does not write the list back.
        previa->Pinturas = "";
        // The same port is given to both vessels, so the flag missing from the preview comes from
        // the way of loading and not from an unknown port.
        previa->Registro = "Macapá";
        previa->TotalPneus = 3;
        previa->Bombordo->setColor(engine::Color(1, 0, 0));
        // Entry 13 of the list is 4, which would switch the glazing on in the stored look;
        // starting from off makes the preview's restraint visible.
        previa->Vidro->setEnabled(false);
        bib->CarregarCustomização(*previa, c);

        EXPECT_EQ(previa->VesselMalha->materials, armazenado->VesselMalha->materials);
        EXPECT_EQ(portas(*previa), portas(*armazenado));
        EXPECT_EQ(previa->Vidro->materials, armazenado->Vidro->materials);
        EXPECT_EQ(previa->Forro->materials, armazenado->Forro->materials);
        EXPECT_EQ(assento(*previa, 2), assento(*armazenado, 2));
        EXPECT_EQ(borracha(*previa, 1), borracha(*armazenado, 1));
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(previa->Defensas->child(i)->activeSelf(), armazenado->Defensas->child(i)->activeSelf());
            EXPECT_EQ(previa->Acessorio->child(i)->activeSelf(), armazenado->Acessorio->child(i)->activeSelf());
        }
        EXPECT_EQ(luz(*previa, 5), luz(*armazenado, 5));
        // The preview does write the vessel's name on the plate; it is only the plate colours that
        // it leaves alone.
        EXPECT_EQ(previa->Bombordo->text, "Boto Rosa");
        // What only the stored look does.
        EXPECT_EQ(previa->Bombordo->topColor, engine::Color(1, 0, 0));
        EXPECT_FALSE(previa->Vidro->enabled());
        EXPECT_EQ(previa->Bandeira->materials, Mats(1));
        EXPECT_EQ(armazenado->Bandeira->materials, Mats{bib->Bandeiras[1]});
        EXPECT_EQ(previa->Pinturas, "");
    }
}

// Port names are matched exactly: a lower-case "manaus" or a "Porto Velho" with a space finds no
// flag. Several ports can share one, as Manaus and Itacoatiara share entry 0.
TEST_F(Aparencia, FlagByPortOfRegistry) {
    struct Caso {
        const char* registro;
        int bandeira;  ///< -1: flag left as it was
    };
    for (Caso c : {Caso{"Manaus", 0}, Caso{"Itacoatiara", 0}, Caso{"Macapá", 1}, Caso{"Santarém", 2}, Caso{"Belém", 2},
                   Caso{"PortoVelho", 3}, Caso{"", -1}, Caso{"Parintins", -1}, Caso{"manaus", -1},
                   Caso{"Porto Velho", -1}}) {
        SCOPED_TRACE(c.registro);
        ConfBarco* b = barco("BAR");
        // A recognisable old flag is put on first, since a null slot could not show whether an
        // unknown port keeps the flag or clears it.
        const auto antiga = std::make_shared<engine::Material>("antiga");
        b->Bandeira->materials = {antiga};
        b->Registro = c.registro;
        bib->CarregarCustomização(*b);
        EXPECT_EQ(b->Bandeira->materials[0],
                  c.bandeira < 0 ? antiga : bib->Bandeiras[static_cast<std::size_t>(c.bandeira)]);
    }
}

/// Records what the set-up asked of a camera rig.
class RigDeTeste : public engine::BehaviourOf<RigDeTeste>, public CameraDeBarco {
public:
    // The -1 start values are none of the numbers expected later, so a rig that was not called
    // fails the check.
    float ren = -1, sen = -1, dist = -1;
    void ConfCamera(float Ren, float Sen, float Dist) override {
        ren = Ren;
        sen = Sen;
        dist = Dist;
    }
};

TEST_F(Aparencia, AccessoriesFromTheSettings) {
    Configuracoes config;
    config.LuzJogd = 4;
    config.Holofote = 5.5f;
    config.Renderização = 320;
    config.Sensibilidade = 3;
    // Must come before ConfigurarAcessorios, which takes no arguments and reads the stored
    // settings. A failed save stops the test here, because later checks would otherwise run
    // against the defaults.
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(config));

    ConfBarco* b = barco("BAR");
    // The builder makes bare rigs, so each gets the recording component before the set-up looks
    // for something to configure.
    for (const auto& rig : b->Cameras->children()) rig->addComponent<RigDeTeste>();
    b->ConfigurarAcessorios();

    // Only the third rig is checked for a move: its z is 6, half of the 12-long hull box, while
    // the first stays at the origin.
    EXPECT_EQ(b->Cameras->child(2)->localPosition(), engine::Vec3(0.1f, 0, 6));
    EXPECT_EQ(b->Cameras->child(0)->localPosition(), engine::Vec3());
    auto* holofote = b->Holofote->getComponent<engine::Light>();
    // The range of 160 is half of the Renderização of 320; the intensity is Holofote unchanged.
    EXPECT_EQ(holofote->range, 160.0f);
    EXPECT_EQ(holofote->intensity, 5.5f);
    for (const auto& rig : b->Cameras->children()) {
        auto* r = rig->getComponent<RigDeTeste>();
        EXPECT_EQ(r->ren, 320.0f);
        EXPECT_EQ(r->sen, 3.0f);
        EXPECT_FLOAT_EQ(r->dist, 12 * 0.2f);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        auto* l = b->Iluminação->child(i)->getComponent<engine::Light>();
        // Lights 2 and 3 keep the builder's range 7 and intensity 0.7. The others take range 4
        // from LuzJogd and intensity 2.
        const bool especial = i == 2 || i == 3;
        EXPECT_EQ(l->range, especial ? 7.0f : 4.0f) << i;
        EXPECT_EQ(l->intensity, especial ? 0.7f : 2.0f) << i;
    }
}

// Without a box volume there is no hull size to measure, so the third rig's place must come from
// Comprimento: 10 gives z = 5. The rigs carry no camera component here, which the set-up has to
// accept.
TEST_F(Aparencia, AccessoriesWithDefaultSettingsAndNoBoxVolume) {
    teste::Forma f;
    f.caixa = false;
    f.comprimento = 10;
    ConfBarco* b = teste::CriarBarco(world, f);
    b->ConfigurarAcessorios();  // no settings file: defaults
    EXPECT_EQ(b->Holofote->getComponent<engine::Light>()->range, 115.0f);
    EXPECT_EQ(b->Holofote->getComponent<engine::Light>()->intensity, 3.0f);
    EXPECT_EQ(b->Iluminação->child(0)->getComponent<engine::Light>()->range, 1.0f);
    EXPECT_EQ(b->Cameras->child(2)->localPosition(), engine::Vec3(0.1f, 0, 5));  // half the length
}

}  // namespace
