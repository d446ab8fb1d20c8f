// The catalog: import of the saved fleet, buying and selling, values, listing, older purchases.
#include <gtest/gtest.h>

#include "barco_de_teste.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

namespace {

// The fresh colour list as stored text, 23 zeros. Buying and importing are expected to produce
// exactly this string.
const std::string kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Runs the catalog and Sistema together in one world over a temporary directory, because buying
// takes the money from Sistema and saves the progress. The directory and the log come before the
// world, so they outlive it when the fixture is torn down.
class Catalogo : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
    Biblioteca* bib = teste::CriarBiblioteca(world);
    Sistema* sistema = world.createPersistent("Sistema")->addComponent<Sistema>();

    /// Three entries: LAN12-3, BAR20-5, FRY30-10, with engines and reversers.
    void SetUp() override {
        teste::Forma lan;
        teste::Forma bar;
        bar.classe = "BAR";
        bar.comprimento = 20;
        bar.largura = 5;
        bar.passageiros = 9;
        bar.tagAssento = "Rede";
        teste::Forma fry;
        fry.classe = "FRY";
        fry.comprimento = 30;
        fry.largura = 10;
        // The ferry's vehicle group comes first and its passengers second, the reverse of the
        // other two, so code that assumes passengers at index 0 is caught.
        fry.carga = {{17, 8}, {11, 0}};
        // The order fixes barco(0) as the speedboat, barco(1) as the "BAR" and barco(2) as the
        // ferry throughout the tests.
        for (const auto& f : {lan, bar, fry}) bib->Embarcações.emplace_back(teste::CriarBarco(world, f));
        // IndexMotor counts from 1 with 0 for none, so 1 means the 90 hp engine of 160 kg and 2
        // the 420 hp one of 1350 kg. IndexReves works the same way: 1 is ratio 1 with 30 kg, 2 is
        // ratio 3 with 320 kg.
        for (auto [marca, hp, peso] : {std::tuple{"Jaraqui", 90, 160}, std::tuple{"Sumaúma", 420, 1350}}) {
            auto* m = world.createTemplate("Motor")->addComponent<ConfMotor>();
            m->Marca = marca;
            m->Potencia = hp;
            m->PesoBruto = peso;
            bib->Motores.emplace_back(m);
        }
        for (auto [marca, n, peso] : {std::tuple{"Tupã", 1, 30}, std::tuple{"Guará", 3, 320}}) {
            auto* r = world.createTemplate("Reversor")->addComponent<ConfReves>();
            r->Marca = marca;
            r->Reversão = n;
            r->PesoBruto = peso;
            bib->Reversores.emplace_back(r);
        }
    }

    ConfBarco& barco(std::size_t i) { return *bib->Embarcações[i]; }

    /// A progress record owning the given codes, entry k with recognisable values.
    static DadosGerais Registro(const std::vector<std::string>& codigos) {
        // The lists are parallel, so each code must add one element to each of them. Values depend
        // on position k, which shows from where a value was read: the third code gets fuel 12.5,
        // charter mark 2, 3 fenders, engine 2 and reverser 0.
        DadosGerais d;
        int k = 0;
        for (const auto& c : codigos) {
            d.Titulo.push_back(true);
            d.Codigos.push_back(c);
            d.Nomeclatura.push_back("Nome " + c);
            d.PortoRegistro.push_back(k % 2 ? "Belém" : "Manaus");
            // Entry 13 is 1, which switches the glazing on, entry 18 is 1, which shows the first
            // accessory, and the last entry is k.
            d.Pinturas.push_back("0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,1,0,0,0," + std::to_string(k));
            d.Combustivel.push_back(10.5f + static_cast<float>(k));
            d.Fretante.push_back(k);
            d.Defensas.push_back(k + 1);
            d.Motores.push_back(k % 3);
            d.Reversores.push_back((k + 1) % 3);
            ++k;
        }
        return d;
    }

    // Import handles one entry per call, so it is repeated once for each catalog entry and the
    // last fraction is returned. InicializarBiblioteca has to come first: some tests import
    // several times, and each run must start again at the first entry. An empty catalog would
    // return 0 here without importing.
    float importarTudo(const DadosGerais& d) {
        bib->InicializarBiblioteca();
        float p = 0;
        for (std::size_t i = 0; i < bib->Embarcações.size(); ++i) p = bib->ImportarDados(d);
        return p;
    }
};

TEST_F(Catalogo, ImportReportsTheFractionOneEntryPerCall) {
    DadosGerais d;
    bib->InicializarBiblioteca();
    // Thirds are compared with float tolerance, but the end must be exactly 1, so that a caller
    // can test for completion with plain equality.
    EXPECT_FLOAT_EQ(bib->ImportarDados(d), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(bib->ImportarDados(d), 2.0f / 3.0f);
    EXPECT_EQ(bib->ImportarDados(d), 1.0f);
    // Past the end nothing more is handled.
    EXPECT_EQ(bib->ImportarDados(d), 1.0f);
    // The extra call leaves the position at 3 instead of running past the last entry.
    EXPECT_EQ(bib->Index, 3);
}

// With no entries a plain division would be 0 by 0; the import must report completion on its first
// call.
TEST_F(Catalogo, ImportOfAnEmptyCatalogIsDoneAtOnce) {
    bib->Embarcações.clear();
    bib->InicializarBiblioteca();
    EXPECT_EQ(bib->ImportarDados(DadosGerais{}), 1.0f);
}

TEST_F(Catalogo, ImportFindsEntriesByCodeInCatalogOrderAndDropsUnknownCodes) {
    // The record lists the ferry before the speedboat, and a code the catalog lacks.
    DadosGerais d = Registro({"FRY30-10", "XYZ9-9", "LAN12-3"});
    d.EmbJogador = "LAN12-3";
    EXPECT_EQ(importarTudo(d), 1.0f);

    // Fleet order follows the catalog, so the speedboat precedes the ferry although the record
    // lists them the other way round. XYZ9-9 matches nothing and adds nothing.
    ASSERT_EQ(bib->Frota.size(), 2u);
    EXPECT_EQ(bib->Frota[0].get(), &barco(0));
    EXPECT_EQ(bib->Frota[1].get(), &barco(2));
    EXPECT_EQ(bib->BarcoDef.get(), &barco(0));

    // Values come from the record's entry with the same code, not the same position.
    ConfBarco& lan = barco(0);
    EXPECT_TRUE(lan.Título);
    EXPECT_EQ(lan.Nomeclatura, "Nome LAN12-3");
    EXPECT_EQ(lan.Registro, "Manaus");
    // The speedboat is third in the record, so k = 2 and 10.5 + 2 gives 12.5. Reading by catalog
    // position would give the ferry's 10.5.
    EXPECT_FLOAT_EQ(lan.Combustivel, 12.5f);
    EXPECT_EQ(lan.Fretante, 2);
    EXPECT_EQ(lan.TotalPneus, 3);
    EXPECT_EQ(lan.IndexMotor, 2);
    EXPECT_EQ(lan.IndexReves, 0);
    EXPECT_TRUE(lan.Defensas->activeSelf());
    EXPECT_TRUE(lan.Acessorio->activeSelf());
    EXPECT_TRUE(lan.Vidro->enabled());  // entry 13 is 1

    ConfBarco& fry = barco(2);
    EXPECT_EQ(fry.Nomeclatura, "Nome FRY30-10");
    EXPECT_EQ(fry.Fretante, 0);

    // The snapshot then holds only the two known vessels, in fleet order.
    const DadosGerais snap(*bib, *sistema);
    // XYZ9-9 was dropped on import, so it is also gone from what would be saved next.
    EXPECT_EQ(snap.Codigos, (std::vector<std::string>{"LAN12-3", "FRY30-10"}));
    ASSERT_TRUE(snap.EmbJogador.has_value());
    EXPECT_EQ(*snap.EmbJogador, "LAN12-3");
}

// A charter mark is a slot number counted from 1, with 0 for not chartered: mark 3 is slot index
// 2. Mark 9 has no slot among three, so the vessel is placed nowhere.
TEST_F(Catalogo, ImportPutsVesselsMarkedCharteredBackIntoTheirSlots) {
    bib->Fretados.assign(3, engine::Ref<ConfBarco>());
    struct Case {
        const char* what;
        int fretante;
        int vaga;  ///< slot it is found in, -1 none
    } cases[] = {{"not chartered", 0, -1}, {"slot 1", 1, 0}, {"slot 3", 3, 2}, {"a slot the catalog lacks", 9, -1}};
    for (const Case& c : cases) {
        // Slots are emptied for each case, because a vessel left from the previous case would look
        // like a wrong placement.
        bib->Fretados.assign(3, engine::Ref<ConfBarco>());
        DadosGerais d = Registro({"BAR20-5"});
        d.Fretante = {c.fretante};
        importarTudo(d);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bib->Fretados[static_cast<std::size_t>(i)].get(), i == c.vaga ? &barco(1) : nullptr) << c.what;
        EXPECT_EQ(barco(1).Fretante, c.fretante) << c.what << ": the mark itself is kept";
    }
}

// Fills the owner's fields with non-default values first, then imports a record that lacks this
// vessel, so each reset is visible. The fender count and colour list survive the import, although
// the fenders themselves are hidden.
TEST_F(Catalogo, ImportOfANotOwnedEntryClearsTheOwnersState) {
    ConfBarco& bar = barco(1);
    bar.Título = true;
    bar.Nomeclatura = "Velho";
    bar.Registro = "Macapá";
    bar.Combustivel = 50;
    bar.Fretante = 2;
    bar.IndexMotor = 1;
    bar.IndexReves = 1;
    bar.TotalPneus = 2;
    bar.Pinturas = "1,2";
    importarTudo(Registro({"LAN12-3"}));
    EXPECT_FALSE(bar.Título);
    EXPECT_EQ(bar.Nomeclatura, "");
    EXPECT_EQ(bar.Registro, "");
    EXPECT_EQ(bar.Combustivel, 0);
    EXPECT_EQ(bar.Fretante, 0);
    EXPECT_EQ(bar.IndexMotor, 0);
    EXPECT_EQ(bar.IndexReves, 0);
    // Left as they were.
    EXPECT_EQ(bar.TotalPneus, 2);
    EXPECT_EQ(bar.Pinturas, "1,2");
    EXPECT_FALSE(bar.Defensas->activeSelf());
    EXPECT_FALSE(bar.Acessorio->activeSelf());
    EXPECT_FALSE(bar.Vidro->enabled());
    // The record names no player vessel, so none is selected.
    EXPECT_EQ(bib->BarcoDef, nullptr);
}

// The capacity is the number of seats without the commander's: 4 and 9. It goes to the group with
// layer 11 wherever that stands, so on the ferry index 1 changes from 0 to 4 and the vehicles keep
// 8.
TEST_F(Catalogo, ImportSetsThePassengerCapacityFromTheSeats) {
    importarTudo(DadosGerais{});
    EXPECT_EQ(barco(0).Embarcados[0]->Capacidade, 4);
    EXPECT_EQ(barco(1).Embarcados[0]->Capacidade, 9);
    // The ferry's passenger group is its second; the vehicle group keeps its capacity.
    EXPECT_EQ(barco(2).Embarcados[0]->Capacidade, 8);
    EXPECT_EQ(barco(2).Embarcados[1]->Capacidade, 4);
}

// A code alone is enough for ownership. Lists that are too short for its position yield defaults
// instead of stopping the import.
TEST_F(Catalogo, ImportOfAShortRecordTakesDefaultsForMissingEntries) {
    DadosGerais d;
    d.Codigos = {"BAR20-5"};  // the other fleet lists are empty: an older or damaged file
    importarTudo(d);
    ConfBarco& bar = barco(1);
    EXPECT_TRUE(bar.Título);
    EXPECT_EQ(bar.Nomeclatura, "");
    EXPECT_EQ(bar.Pinturas, kZeros);  // the stored look wrote the fresh colour list
    EXPECT_EQ(bar.IndexMotor, 0);
}

TEST_F(Catalogo, BuyingWithEachPortIndex) {
    struct Caso {
        int porto;
        const char* registro;
    };
    // The last two indexes are outside the six known ports and leave the registry as it was, hence
    // the planted "Anterior".
    for (Caso c : {Caso{0, "Manaus"}, Caso{1, "Santarém"}, Caso{2, "Itacoatiara"}, Caso{3, "Belém"}, Caso{4, "Macapá"},
                   Caso{5, "PortoVelho"}, Caso{7, "Anterior"}, Caso{-1, "Anterior"}}) {
        SCOPED_TRACE(c.porto);
        ConfBarco& lan = barco(0);
        // Each round sells the vessel bought in the previous one, so the fleet size of 1 below
        // holds each time. In the first round it is not owned yet, which selling accepts.
        bib->VenderEmbarcação(lan);
        lan.Registro = "Anterior";
        lan.TotalPneus = 3;
        lan.Pinturas = "4,4";
        lan.Combustivel = 1;
        // Money is reset each round; the 12 x 3 speedboat costs 64000, leaving 36000.
        sistema->Moedas = 100000;
        bib->ComprarEmbarcação(lan, c.porto, "Iara", *sistema);
        EXPECT_EQ(lan.Registro, c.registro);
        EXPECT_TRUE(lan.Título);
        EXPECT_EQ(lan.Nomeclatura, "Iara");
        EXPECT_EQ(lan.TotalPneus, 0);
        EXPECT_EQ(lan.Combustivel, 180.0f);
        EXPECT_EQ(lan.Pinturas, kZeros);
        EXPECT_EQ(sistema->Moedas, 100000 - 64000);
        EXPECT_EQ(lan.Bombordo->text, "Iara");
        EXPECT_EQ(bib->Frota.size(), 1u);
    }
}

TEST_F(Catalogo, BuyingSavesTheProgressAndKeepsEquipmentAndTheFleetOrder) {
    sistema->Moedas = 2000000;
    ConfBarco& fry = barco(2);
    fry.IndexMotor = 2;
    bib->ComprarEmbarcação(fry, 0, "Balsa 1", *sistema);
    bib->ComprarEmbarcação(barco(0), 3, "Lancha 2", *sistema);
    // The second purchase is charged again and moves the registry to Santarém, but the ferry keeps
    // its single place at the front of the fleet.
    bib->ComprarEmbarcação(fry, 1, "Balsa 1", *sistema);  // already in the fleet: not added twice
    EXPECT_EQ(fry.IndexMotor, 2);
    ASSERT_EQ(bib->Frota.size(), 2u);
    EXPECT_EQ(bib->Frota[0].get(), &fry);
    EXPECT_TRUE(fry.Defensas->activeSelf());
    EXPECT_TRUE(fry.Acessorio->activeSelf());

    // Read back from storage without an explicit save in the test, so it shows that buying itself
    // stores the progress.
    const DadosGerais salvo = Sistema::CarregarDados();
    EXPECT_EQ(salvo.Moedas, 2000000 - 2 * fry.PreçoValor() - barco(0).PreçoValor());
    EXPECT_EQ(salvo.Codigos, (std::vector<std::string>{"FRY30-10", "LAN12-3"}));
    EXPECT_EQ(salvo.PortoRegistro, (std::vector<std::string>{"Santarém", "Belém"}));
    EXPECT_EQ(salvo.Pinturas[1], kZeros);
}

TEST_F(Catalogo, SellingClearsTheOwnersStateButKeepsColoursAndFuel) {
    sistema->Moedas = 1000000;
    ConfBarco& lan = barco(0);
    bib->ComprarEmbarcação(lan, 0, "Iara", *sistema);
    lan.Fretante = 1;
    lan.TotalPneus = 2;
    lan.IndexMotor = 1;
    lan.IndexReves = 2;
    lan.Pinturas = "3,3,3";
    // The slot is filled by hand to show that selling resets the vessel's own charter mark but
    // leaves this reference. Whoever sells a chartered vessel must empty the slot too.
    bib->Fretados = {engine::Ref<ConfBarco>(&lan)};
    bib->VenderEmbarcação(lan);
    EXPECT_FALSE(lan.Título);
    EXPECT_EQ(lan.Fretante, 0);
    EXPECT_EQ(lan.TotalPneus, 0);
    EXPECT_EQ(lan.IndexMotor, 0);
    EXPECT_EQ(lan.IndexReves, 0);
    EXPECT_EQ(lan.Nomeclatura, "");
    EXPECT_EQ(lan.Registro, "");
    EXPECT_EQ(lan.Pinturas, "3,3,3");
    EXPECT_EQ(lan.Combustivel, 180.0f);
    EXPECT_TRUE(bib->Frota.empty());
    EXPECT_FALSE(lan.Defensas->activeSelf());
    EXPECT_FALSE(lan.Acessorio->activeSelf());
    EXPECT_EQ(lan.Bombordo->text, "");
    EXPECT_EQ(bib->Fretados[0].get(), &lan);  // charter slots are the caller's business
    bib->VenderEmbarcação(lan);                // selling twice is harmless
}

// Sets one entry at a time to 5 on an otherwise zero list, so the rise over the base price is that
// entry's own share. The amount does not grow with the value; any positive entry counts once.
TEST_F(Catalogo, ResaleAddsEachColourEntryByItsRule) {
    ConfBarco& lan = barco(0);  // 12 x 3, 4 fenders, 5 seats, 3 children on accessory 0, 6 lights
    // The plate entries 15 and 16 are priced by the name's length, 4 characters x 5 = 20. Accented
    // letters take more than one byte, so counting bytes would give a larger amount.
    lan.Nomeclatura = "Açaí";  // four characters, five bytes
    const int preco = lan.PreçoValor();
    // Each sum has a length share and a width share: for the hull 12 x 75 = 900 and 3 x 50 = 150.
    const int casco = 900 + 150, portas = 600 + 75, forro = 1200 + 225, vidro = 1800 + 300;
    // The remaining amounts follow counts: 4 fenders x 50 = 200, 5 seats x 10 = 50, 3 children x
    // 50 = 150, and 6 lights x 2500 = 15000. Entries 19 to 21 add nothing.
    const int esperado[23] = {casco, casco, casco,  casco, casco, casco, casco, portas, portas, portas, forro, 200,
                              200,   vidro, vidro, 20,    20,    50,    150,   0,      0,      0,      15000};
    for (int i = 0; i < 23; ++i) {
        std::vector<int> cores(23, 0);
        cores[static_cast<std::size_t>(i)] = 5;
        lan.Pinturas = Sistema::VetorIntParaString(cores);
        EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), preco + esperado[i]) << "entry " << i;
        cores[static_cast<std::size_t>(i)] = -1;  // zero or less adds nothing
        lan.Pinturas = Sistema::VetorIntParaString(cores);
        EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), preco) << "entry " << i;
    }
}

// Builds the price up in steps. An empty list is worth 0, while a list of zeros is worth the plain
// price, so the two must not be treated alike.
TEST_F(Catalogo, ResaleOfTheWorkedExampleAndWithEquipment) {
    ConfBarco& lan = barco(0);
    lan.Pinturas = "";
    EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), 0);
    lan.Pinturas = kZeros;
    EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), lan.PreçoValor());
    // Entry 3 is a hull colour and adds 1050; entry 10 is the lining and adds 1425, giving 66475.
    // The engine and reverser below raise that to 214475.
    lan.Pinturas = "0,0,0,5,0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0";
    EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), 64000 + 1050 + 1425);
    lan.IndexMotor = 1;  // 90 hp: 33000
    lan.IndexReves = 2;  // ratio 3: 115000
    EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), 64000 + 1050 + 1425 + 33000 + 115000);
    lan.IndexMotor = 9;  // not an engine of the catalog: counts as none
    EXPECT_EQ(bib->PreçoVendaEmbarcação(lan), 64000 + 1050 + 1425 + 115000);
}

// The value is cargo plus equipment: 6 passengers x 17 = 102, plus the engine's 90 hp, plus 100 x
// ratio 3, gives 492. A missing engine or reverser simply drops out of the sum.
TEST_F(Catalogo, CharterValueCountsWhatIsFitted) {
    ConfBarco& bar = barco(1);  // first group: passengers
    bar.Embarcados[0]->Quantidade = 6;
    struct Caso {
        int motor;
        int reves;
        int valor;
    };
    for (Caso c : {Caso{1, 2, 6 * 17 + 90 + 300}, Caso{2, 1, 6 * 17 + 420 + 100}, Caso{0, 2, 6 * 17 + 300},
                   Caso{1, 0, 6 * 17 + 90}, Caso{0, 0, 6 * 17}}) {
        bar.IndexMotor = c.motor;
        bar.IndexReves = c.reves;
        EXPECT_EQ(bib->ValorFretDeEmbarcação(bar), c.valor) << c.motor << "/" << c.reves;
    }
    ConfBarco& fry = barco(2);  // first group: vehicles
    // Vehicles count 60 each, so 180 + 420 + 300 = 900. The kind of the first group decides the
    // rate.
    fry.Embarcados[0]->Quantidade = 3;
    fry.IndexMotor = 2;
    fry.IndexReves = 2;
    EXPECT_EQ(bib->ValorFretDeEmbarcação(fry), 3 * 60 + 420 + 300);
    // A vessel without cargo groups must not be read at index 0; only its equipment counts.
    fry.Embarcados.clear();
    EXPECT_EQ(bib->ValorFretDeEmbarcação(fry), 420 + 300);
}

// The two flags choose whether the engine and the reverser are subtracted; leaving them out
// subtracts both. The result is not held at zero: 1230 - 1350 - 320 gives -440, which tells a
// caller the equipment is too heavy.
TEST_F(Catalogo, SupportSubtractsTheChosenEquipment) {
    ConfBarco& lan = barco(0);  // carries 1230 kg
    lan.IndexMotor = 2;         // 1350 kg
    lan.IndexReves = 2;         // 320 kg
    EXPECT_EQ(bib->SuporteEmbarcação(lan), 1230 - 1350 - 320);
    EXPECT_EQ(bib->SuporteEmbarcação(lan, true, false), 1230 - 1350);
    EXPECT_EQ(bib->SuporteEmbarcação(lan, false, true), 1230 - 320);
    EXPECT_EQ(bib->SuporteEmbarcação(lan, false, false), 1230);
    lan.IndexMotor = 1;
    lan.IndexReves = 0;
    EXPECT_EQ(bib->SuporteEmbarcação(lan), 1230 - 160);
}

// A class code lists matching entries in catalog order, owned or not. "FRT" is special: it returns
// the fleet in buying order, so the ferry bought first comes before the speedboat.
TEST_F(Catalogo, ListingByClassAndTheFleet) {
    EXPECT_EQ(bib->SolicitarListaEmbarcação("BAR"), (std::vector<ConfBarco*>{&barco(1)}));
    EXPECT_TRUE(bib->SolicitarListaEmbarcação("NAV").empty());
    EXPECT_TRUE(bib->SolicitarListaEmbarcação("FRT").empty());
    // A default Forma makes a second "LAN", added at index 3, to show that a listing returns more
    // than one match.
    bib->Embarcações.emplace_back(teste::CriarBarco(world, {}));
    EXPECT_EQ(bib->SolicitarListaEmbarcação("LAN"), (std::vector<ConfBarco*>{&barco(0), &barco(3)}));
    sistema->Moedas = 5000000;
    bib->ComprarEmbarcação(barco(2), 0, "a", *sistema);
    bib->ComprarEmbarcação(barco(0), 0, "b", *sistema);
    EXPECT_EQ(bib->SolicitarListaEmbarcação("FRT"), (std::vector<ConfBarco*>{&barco(2), &barco(0)}));
}

// The older data uses its own parallel lists: position i in Codigos, Comprimentos, Larguras,
// Cadeiras, Defensas and Preços describes one vessel. The vessels in Embarcações play no part in
// the sum.
TEST_F(Catalogo, OlderPurchasesAreValuedFromTheStoredKeys) {
    bib->Codigos = {"LAN10-2.5", "BAR20-5"};
    bib->Comprimentos = {10, 20};
    bib->Larguras = {2.5f, 5};
    bib->Cadeiras = {8, 60};
    bib->Defensas = {4, 8};
    bib->Preços = {12500, 234000};
    engine::Preferences& p = world.preferences();
    // Nothing is stored yet, so the value is 0; this must run before the keys below are set.
    EXPECT_EQ(bib->ConversãoDados(), 0);

    const int unidadeLan = 1500 + 250;
    p.setInt(Chave::Emb("LAN10-2.5"), 1);
    p.setInt(Chave::Emb("BAR20-5"), 2);  // exactly 1 counts
    p.setInt(Chave::Cor("LAN10-2.5", 0), 1);
    // A stored 3 counts here just like the 1 in entry 0. Each adds 10 x 150 + 2.5 x 100 = 1750.
    p.setInt(Chave::Cor("LAN10-2.5", 7), 3);
    p.setInt(Chave::Cor("LAN10-2.5", 5), 1);  // seat covers: 10 x seats
    p.setInt(Chave::Pnu("LAN10-2.5", 1), 1);
    // Counted although the vessel's own key is 2 and its 234000 is left out: extras are valued
    // apart from ownership.
    p.setInt(Chave::Acs("BAR20-5"), 1);
    p.setInt(Chave::Por("BAR20-5", 0), 4);
    p.setInt(Chave::Mot("Sumaúma-420"), 1);
    p.setInt(Chave::Rev("Tupã-1"), 1);
    p.setInt(Chave::Rev("Guará-3"), 2);
    // In order: the vessel, two colour entries, 8 seats x 10, 4 fenders x 50, the accessory, the
    // door, the engine and the "Tupã-1" reverser, 295280 in total. "Guará-3" is stored as 2 and
    // adds nothing.
    EXPECT_EQ(bib->ConversãoDados(), 12500 + 2 * unidadeLan + 80 + 200 + 5000 + 5000 + 264000 + 5000);
}

}  // namespace
