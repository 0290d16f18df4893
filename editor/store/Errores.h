#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tavisco {

// The kinds of error the store raises besides the standard ones. Callers tell them apart because
// each is reported with its own wording (opening a project, for one, prefixes a text error with
// "Se produjo un error al intentar abrir el archivo.\n"). Texts are UTF-8.
//
//   std::runtime_error                 a standard runtime error: its text is shown as it is
//   std::filesystem::filesystem_error  a file-system error (catch it before std::runtime_error)
//   ErrorTexto                         a plain text error
//   Excepcion                          the editor's general error class, whose message the
//                                      caller shows

// A plain text error.
class ErrorTexto : public std::exception {
public:
    explicit ErrorTexto(std::string texto) : texto_(std::move(texto)) {}
    const char* what() const noexcept override { return texto_.c_str(); }
    const std::string& texto() const noexcept { return texto_; }

private:
    std::string texto_;
};

// The editor's general error, raised where the caller shows the message (opening a project,
// loading a shift's subjects, an unknown shift for the group file).
class Excepcion : public std::exception {
public:
    explicit Excepcion(std::string mensaje) : mensaje_(std::move(mensaje)) {}
    const char* what() const noexcept override { return mensaje_.c_str(); }
    const std::string& mensaje() const noexcept { return mensaje_; }

private:
    std::string mensaje_;
};

} // namespace tavisco
