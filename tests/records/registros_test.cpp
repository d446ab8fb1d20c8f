// The records' defaults and their field tables.
#include <gtest/gtest.h>

#include <set>

#include "records/configuracoes.h"
#include "records/dados_gerais.h"
#include "records/partida.h"
#include "records/salvos.h"

// Texts that were never set start as null, not as empty, while the fleet lists start empty. Both
// forms reach the file as they are, so the difference matters to whoever reads a save.
TEST(RegistrosNovos, ProgressoComecaComUmMilhaoDeMoedasESemFrota) {
    DadosGerais d;
    EXPECT_EQ(d.Moedas, 1000000);
    EXPECT_EQ(d.Ads, 0);
    EXPECT_EQ(d.Experiencia, 0);
    EXPECT_EQ(d.Gemas, 0);
    EXPECT_EQ(d.Nivel, 0);
    EXPECT_FALSE(d.EmbJogador.has_value());
    EXPECT_FALSE(d.Usuario.has_value());
    EXPECT_FALSE(d.Senha.has_value());
    EXPECT_FALSE(d.DataEnvio.has_value());
    EXPECT_TRUE(d.Titulo.empty() && d.Codigos.empty() && d.Nomeclatura.empty() && d.PortoRegistro.empty() &&
                d.Pinturas.empty() && d.Combustivel.empty() && d.Fretante.empty() && d.Defensas.empty() &&
                d.Motores.empty() && d.Reversores.empty());
}

// Besides a first start, these values fill in the fields that a stored Config.save lacks. Changing
// one therefore also changes the behaviour for players whose file predates that field.
TEST(RegistrosNovos, ConfiguracoesPadrao) {
    Configuracoes c;
    EXPECT_FALSE(c.Usuario.has_value());
    EXPECT_EQ(c.Tema, 0);
    EXPECT_EQ(c.Controles, 0);
    EXPECT_EQ(c.Sombras, 0);
    EXPECT_EQ(c.LuzJogd, 1);
    EXPECT_EQ(c.LuzConc, 0);
    EXPECT_EQ(c.LuzCasa, 0);
    EXPECT_EQ(c.Grafico, 2);
    EXPECT_EQ(c.Inimigo, 1);
    EXPECT_FLOAT_EQ(c.Volume, 0.3f);
    EXPECT_FLOAT_EQ(c.Renderização, 250.0f);
    EXPECT_FLOAT_EQ(c.Sensibilidade, 2.0f);
    EXPECT_FLOAT_EQ(c.Holofote, 3.0f);
}

// Sentido starts at -1 and the hours at 4 and 11, so a zeroed record is not the same thing as a
// new trip.
TEST(RegistrosNovos, ViagemNovaVaiParaOInteriorComHorariosPadrao) {
    Partida p;
    EXPECT_FALSE(p.EmViagem);
    EXPECT_FALSE(p.Acoplado);
    EXPECT_FALSE(p.UltimoPS.has_value());
    EXPECT_EQ(p.Sentido, -1);
    EXPECT_EQ(p.HoraA, 4);
    EXPECT_EQ(p.HoraB, 11);
    EXPECT_EQ(p.Municipio, 0);
    EXPECT_EQ(p.Linha, 0);
    EXPECT_EQ(p.ValorGanho, 0);
    EXPECT_FLOAT_EQ(p.JogPosX, 0.0f);
    EXPECT_TRUE(p.ConPosX.empty() && p.ConPosZ.empty() && p.ConRotY.empty() && p.Passageiros.empty() &&
                p.Mercadorias.empty() && p.Pescados.empty() && p.Carretas.empty() && p.Animais.empty() &&
                p.Galoes.empty() && p.Veiculos.empty());
    EXPECT_FALSE(Salvos().Empresa.has_value());
}

// The tables are the file format: a field left out, named twice or misnamed would
// silently drop data from every save.
template <class R>
void conferirTabela(std::size_t esperados, const std::vector<std::string>& alguns) {
    const auto& t = R::Campos();
    EXPECT_EQ(t.size(), esperados) << R::NomeClasse;
    std::set<std::string> nomes;
    // insert reports false in second when the name is already there. The loop goes on after a
    // failure, so one run lists each repeated name.
    for (const auto& c : t) EXPECT_TRUE(nomes.insert(c.nome).second) << R::NomeClasse << ": " << c.nome << " twice";
    // alguns is only a sample of names; together with the exact count and the check for repeats it
    // catches most slips without copying the whole table.
    for (const auto& n : alguns) EXPECT_TRUE(nomes.count(n)) << R::NomeClasse << " lacks " << n;
    // The serial form carries exactly the table, in table order, with the table's types.
    R r;
    // A fresh record is used on purpose: its null texts and empty lists must still produce values
    // of the type given in the table, since the type cannot be guessed from the content.
    engine::SerialRecord s = paraRegistroSerial(r, R::NomeClasse, t);
    EXPECT_EQ(s.className, R::NomeClasse);
    // Stops before the indexing below if the lengths differ. Being a helper, it returns only from
    // itself, so the other records are still checked.
    ASSERT_EQ(s.fields.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(s.fields[i].name, t[i].nome);
        EXPECT_EQ(s.fields[i].type(), t[i].tipo) << t[i].nome;
    }
}

TEST(TabelasDeCampos, ListamCadaCampoUmaVezNaOrdemDeclarada) {
    // The counts are written out by hand so that adding or removing a field has to be confirmed
    // here as well as in the table.
    conferirTabela<DadosGerais>(19, {"Ads", "Moedas", "EmbJogador", "Codigos", "Reversores"});
    conferirTabela<Configuracoes>(14, {"Usuario", "Grafico", "Renderização", "Holofote"});
    conferirTabela<Partida>(41, {"EmViagem", "UltimoPS", "JogPosZ", "ConRotY", "Veiculos"});
    conferirTabela<Salvos>(1, {"Empresa"});
    // The set of names inside the helper loses the order, so the first and last rows are checked
    // separately.
    EXPECT_EQ(DadosGerais::Campos().front().nome, "Ads");
    EXPECT_EQ(Partida::Campos().back().nome, "Veiculos");
}

// Every field given a value unlike its default comes back through the serial form:
// catches a getter and setter bound to different members.
template <class R>
void conferirIdaEVolta() {
    const auto& t = R::Campos();
    R origem;
    std::vector<engine::SerialValue> escritos;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The offset keeps the values away from zero and different from row to row. Row 0 has k =
        // 7, so an Int there gets 7003 and a Float 7.25; row 1 would get 8003 or 8.25.
        const int k = static_cast<int>(i) + 7;
        engine::SerialValue v;
        switch (t[i].tipo) {
            case engine::SerialType::Int: v = std::int32_t(k * 1000 + 3); break;
            // Quarters and halves are exact in binary, so the comparison at the end can be for
            // equality, without a tolerance.
            case engine::SerialType::Float: v = float(k) + 0.25f; break;
            case engine::SerialType::Bool: v = true; break;
            case engine::SerialType::Text: v = std::optional<std::string>("texto " + std::to_string(k)); break;
            case engine::SerialType::IntList: v = std::vector<std::int32_t>{k, -k}; break;
            case engine::SerialType::FloatList: v = std::vector<float>{k * 0.5f}; break;
            case engine::SerialType::BoolList: v = std::vector<bool>{true, false, true}; break;
            case engine::SerialType::TextList:
                v = std::vector<std::optional<std::string>>{std::string("a") + std::to_string(k), std::string("b")};
                break;
        }
        // All rows are written before any is read back. If Int rows 0 and 1 wrote to one member,
        // row 0 would later show 8003 instead of 7003; reading each row straight after writing it
        // would hide that.
        t[i].definir(origem, v);
        escritos.push_back(v);
    }
    engine::SerialRecord s = paraRegistroSerial(origem, R::NomeClasse, t);
    R destino;
    // The return value counts the fields that were taken over. Anything below the size of the
    // table means that a row was missing from the serial form or refused for its type.
    EXPECT_EQ(deRegistroSerial(s, t, destino), static_cast<int>(t.size()));
    // Each field holds the value written under its own name, so no two rows share a member.
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].obter(destino), escritos[i]) << R::NomeClasse << "." << t[i].nome;
}

TEST(TabelasDeCampos, CadaCampoVaiEVoltaPelaFormaSerial) {
    conferirIdaEVolta<DadosGerais>();
    conferirIdaEVolta<Configuracoes>();
    conferirIdaEVolta<Partida>();
    conferirIdaEVolta<Salvos>();
}
