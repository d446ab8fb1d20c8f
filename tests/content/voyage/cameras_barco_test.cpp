// Every vessel model's camera rigs carry the rig behaviour and take the settings.
#include <gtest/gtest.h>

#include "catalog/catalogo_dados.h"
#include "catalog/conf_barco.h"
#include "catalog/data_path.h"
#include "content/voyage/cameras_barco.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "records/sistema.h"
#include "screen/camera.h"
#include "platform/core/test_world.h"
#include "content/vessels/modelo_embarcacao.h"

namespace {

TEST(CamerasDeBarco, TodosOsModelosComRigsConfiguraveis) {
    const LeituraCatalogo leitura = LerCatalogo(dataPath("catalog"));
    ASSERT_TRUE(leitura.ok) << leitura.erro;
    ASSERT_FALSE(leitura.dados.Embarcações.empty());
    enginetest::TestWorld tw;
    // The expected draw distance comes from the same saved settings the rigs are meant to take.
    const float distância = Sistema::CarregarConfiguracoes().Renderização;
    for (const DadosEmbarcação& d : leitura.dados.Embarcações) {
        ConfBarco* barco = ConstruirModeloEmbarcação(*tw, d, OpçõesCâmerasDeBarco());
        ASSERT_NE(barco, nullptr);
        ASSERT_TRUE(barco->Cameras);
        const std::size_t n = barco->Cameras->childCount();
        // The last rig is the external view, so two is the least that leaves an onboard one as
        // well.
        ASSERT_GE(n, 2u) << barco->Código();
        // The accessories are configured before the rigs are inspected; the checks below describe
        // the state after this call.
        barco->ConfigurarAcessorios();
        for (std::size_t i = 0; i < n; ++i) {
            engine::SceneObject* rig = barco->Cameras->child(i);
            auto* c = rig->getComponent<Câmera>();
            ASSERT_NE(c, nullptr) << barco->Código() << " rig " << i;
            ASSERT_NE(c->Visão.get(), nullptr) << barco->Código() << " rig " << i;
            // The draw distance has a floor of 100: a setting of 60 still gives 100, while 400
            // gives 400.
            EXPECT_FLOAT_EQ(c->Visão->farClip, std::max(distância, 100.0f));
            EXPECT_FALSE(c->Visão->drawsLayer(3)) << "the map markers stay out of the vessel's views";
        }
        // The external view's camera sits on its rig's first child, a fifth of the length back.
        engine::SceneObject* externa = barco->Cameras->child(n - 1);
        EXPECT_EQ(&externa->getComponent<Câmera>()->Visão->object(), externa->child(0));
        // The camera sits behind the rig, hence the negative z: a vessel 20 long puts it at -4.
        EXPECT_NEAR(externa->child(0)->localPosition().z, -0.2f * barco->Comprimento, 1e-3) << barco->Código();
    }
}

}  // namespace
