// The small parts every vessel model is fitted with: seats, fenders, helm, lamps, cargo items.
#pragma once

#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

/// Kinds of passenger place, with the tag the game reads.
enum class TipoAssento { Comandante, Poltrona, Cadeira, Rede };

/// The tag a seat of this kind carries ("Poltrona", "Cadeira", "Rede"; the commander's is untagged).
const char* etiquetaAssento(TipoAssento tipo);

/// A seat mesh with 2 slots (cover, frame); origin on the floor, facing +z.
engine::MeshPtr malhaAssento(TipoAssento tipo);
/// A tyre fender's two meshes: the rope (1 slot) and the tyre (2 slots: rubber, rim).
engine::MeshPtr malhaCordaDefensa();
engine::MeshPtr malhaPneu();
/// The helm's parts, in the dashboard's own frame (its y is the wheel's axle).
engine::MeshPtr malhaVolante();
engine::MeshPtr malhaMostrador();   ///< dial face
engine::MeshPtr malhaPonteiro();    ///< speed needle, pointing along +z from its pivot
engine::MeshPtr malhaConsole();
engine::MeshPtr malhaQuadrante();   ///< throttle quadrant
engine::MeshPtr malhaAlavanca();    ///< throttle lever, standing along +y from its pivot
engine::MeshPtr malhaLâmpada();
engine::MeshPtr malhaHolofote();    ///< searchlight housing, lens toward +z
/// Cargo item models by kind (layer 12..17); origin on the deck, centred.
engine::MeshPtr malhaItem(int layer);
/// Footprint of one item of a kind (x, height, z), metres.
engine::Vec3 tamanhoItem(int layer);
/// How many items of a kind stack up.
int pilhaItem(int layer);

/// The model's own materials (its authored look, before any catalog dressing).
struct PaletaModelo {
    std::vector<engine::MaterialPtr> casco;   ///< 7
    std::vector<engine::MaterialPtr> vidro;   ///< 2
    std::vector<engine::MaterialPtr> porta;   ///< 3
    engine::MaterialPtr forro;
    std::vector<engine::MaterialPtr> poltrona, cadeira, comandante;  ///< 2 each
    std::vector<std::vector<engine::MaterialPtr>> redes;  ///< a few hammock colourways, 2 each
    std::vector<engine::MaterialPtr> pneu;    ///< 2
    engine::MaterialPtr corda, metal, preto, branco, madeira, luzVermelha, luzVerde, luzBranca, luzQuente, ponteiro;
    std::vector<std::vector<engine::MaterialPtr>> itens;  ///< per layer 12..17 (index layer - 12)
};

/// The authored colours of a class.
PaletaModelo paletaDe(const std::string& classe);
