// A fresh data directory per test, removed afterwards; and a world that uses it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "records/sistema.h"

/// A unique temporary directory, deleted with its contents on destruction.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "tucunavi-records-XXXXXX").string();
        std::vector<char> buf(modelo.begin(), modelo.end());
        buf.push_back('\0');
        if (char* p = mkdtemp(buf.data())) caminho_ = p;
    }
    ~PastaTemporaria() {
        std::error_code ec;
        if (!caminho_.empty()) std::filesystem::remove_all(caminho_, ec);
    }
    const std::string& caminho() const { return caminho_; }
    /// Names of the entries in the directory, sorted.
    std::vector<std::string> conteudo() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(caminho_, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string caminho_;
};

inline std::vector<std::uint8_t> lerBytes(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void gravarBytes(const std::string& caminho, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A world on a temporary data directory with the shared Sistema on a persistent object.
struct MundoDeTeste {
    PastaTemporaria pasta;
    std::unique_ptr<engine::World> mundo;
    Sistema* sistema = nullptr;

    MundoDeTeste() {
        engine::WorldConfig cfg;
        cfg.dataDirectory = pasta.caminho();
        cfg.picturesDirectory = pasta.caminho() + "/imagens";
        mundo = std::make_unique<engine::World>(cfg);
        sistema = mundo->createPersistent("Sistema")->addComponent<Sistema>();
    }
    std::string arquivo(const char* nome) const { return pasta.caminho() + nome; }
};
