/*
 * Holds the field table of the voyage record and the bounds check for its competitor entries. One
 * competitor is spread over ten parallel lists, three for position and heading and seven for
 * cargo, which are stored as separate fields and can differ in length after a load.
 */
#include "records/partida.h"

// Names here are the file's own: "Galoes" and "Veiculos" carry no accents, unlike the preference
// keys in Chave, so the two sets are not interchangeable. Changing a member's type makes older
// values count as missing.
const std::vector<CampoRegistro<Partida>>& Partida::Campos() {
    using P = Partida;
    // Names, types and order are the file format: append only.
    static const std::vector<CampoRegistro<P>> tabela = {
        campo("EmViagem", &P::EmViagem),
        campo("Acoplado", &P::Acoplado),
        campo("UltimoPS", &P::UltimoPS),
        campo("IndexBalsa", &P::IndexBalsa),
        campo("Municipio", &P::Municipio),
        campo("Linha", &P::Linha),
        campo("HoraA", &P::HoraA),
        campo("HoraB", &P::HoraB),
        campo("Sentido", &P::Sentido),
        campo("Estagio", &P::Estagio),
        campo("UltEstagio", &P::UltEstagio),
        campo("TotalInimigos", &P::TotalInimigos),
        campo("HoraSalva", &P::HoraSalva),
        campo("MinSalvo", &P::MinSalvo),
        campo("ValorGanho", &P::ValorGanho),
        campo("GemasGanho", &P::GemasGanho),
        campo("ExperGanho", &P::ExperGanho),
        campo("EmbAluguel", &P::EmbAluguel),
        campo("JogPassageiros", &P::JogPassageiros),
        campo("JogMercadorias", &P::JogMercadorias),
        campo("JogPescados", &P::JogPescados),
        campo("JogCarretas", &P::JogCarretas),
        campo("JogAnimais", &P::JogAnimais),
        campo("JogGaloes", &P::JogGaloes),
        campo("JogVeiculos", &P::JogVeiculos),
        campo("JogPosX", &P::JogPosX),
        campo("JogRotY", &P::JogRotY),
        campo("JogPosZ", &P::JogPosZ),
        campo("BalPosX", &P::BalPosX),
        campo("BalRotY", &P::BalRotY),
        campo("BalPosZ", &P::BalPosZ),
        campo("ConPosX", &P::ConPosX),
        campo("ConPosZ", &P::ConPosZ),
        campo("ConRotY", &P::ConRotY),
        campo("Passageiros", &P::Passageiros),
        campo("Mercadorias", &P::Mercadorias),
        campo("Pescados", &P::Pescados),
        campo("Carretas", &P::Carretas),
        campo("Animais", &P::Animais),
        campo("Galoes", &P::Galoes),
        campo("Veiculos", &P::Veiculos),
    };
    return tabela;
}

// True only when index i exists in all ten lists, so the caller can then read each of them at i.
bool Partida::TemEntradaConcorrente(std::size_t i) const {
    // With nine lists of 3 and one of 2, i = 1 passes and i = 2 fails; one empty list rejects
    // every index.
    for (std::size_t n : {ConPosX.size(), ConPosZ.size(), ConRotY.size(), Passageiros.size(), Mercadorias.size(),
                          Pescados.size(), Carretas.size(), Animais.size(), Galoes.size(), Veiculos.size()})
        if (n <= i) return false;
    return true;
}
