#pragma once

#include <string>

namespace tavisco::cli {

// A private temporary data folder for one call of the tool, so the editor's data folder is never
// touched: creates "<tmp>/tavisco-cli.XXXXXX/datos/" (mode 0700), points TAVISCO_DATA_DIR at it
// for the store and the engine, and removes the whole folder when it goes out of scope.
class CarpetaPrivada {
public:
    CarpetaPrivada();
    ~CarpetaPrivada();
    CarpetaPrivada(const CarpetaPrivada&) = delete;
    CarpetaPrivada& operator=(const CarpetaPrivada&) = delete;

    // The data folder, ending with "/"; empty when it could not be created.
    const std::string& datos() const { return datos_; }

private:
    std::string raiz_;
    std::string datos_;
};

} // namespace tavisco::cli
