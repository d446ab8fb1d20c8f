// The progress snapshot: the live counters and the catalog's fleet as one record.
// The record is declared in records, but reading the fleet needs the catalog, so the
// constructor is built here, one layer up, and records never links the catalog.
#include "catalog/biblioteca.h"
#include "records/dados_gerais.h"
#include "records/sistema.h"

DadosGerais::DadosGerais(const Biblioteca& biblioteca, const Sistema& sistema) {
    if (const ConfBarco* def = biblioteca.BarcoDef.get()) EmbJogador = def->Código();

    Ads = sistema.Ads;
    Moedas = sistema.Moedas;
    Experiencia = sistema.Experiencia;
    Gemas = sistema.Gemas;
    Nivel = sistema.Nivel;

    for (const engine::Ref<ConfBarco>& ref : biblioteca.Frota) {
        // A fleet entry whose template is gone has nothing left to describe; skipping it
        // keeps the ten lists the same length.
        const ConfBarco* barco = ref.get();
        if (!barco) continue;
        Titulo.push_back(barco->Título);
        Fretante.push_back(barco->Fretante);
        Defensas.push_back(barco->TotalPneus);
        Motores.push_back(barco->IndexMotor);
        Reversores.push_back(barco->IndexReves);
        Combustivel.push_back(barco->Combustivel);
        Codigos.push_back(barco->Código());
        Nomeclatura.push_back(barco->Nomeclatura);
        PortoRegistro.push_back(barco->Registro);
        Pinturas.push_back(barco->Pinturas);
    }
}
