#include "hojas/LectorCsv.h"

#include "hojas/TextoPlano.h"
#include "model/Codificacion.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tavisco::hojas {

namespace {

constexpr std::array<char16_t, 3> kSeparadores = {u';', u',', u'\t'};

std::string nombreSeparador(char16_t separador) {
    switch (separador) {
    case u';':
        return "punto y coma («;»)";
    case u',':
        return "coma («,»)";
    default:
        return "tabulador";
    }
}

bool esUtf8Valido(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t largo = 0;
        std::uint32_t minimo = 0;
        std::uint32_t valor = 0;
        if ((b & 0xE0) == 0xC0) {
            largo = 2;
            minimo = 0x80;
            valor = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            largo = 3;
            minimo = 0x800;
            valor = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            largo = 4;
            minimo = 0x10000;
            valor = b & 0x07u;
        } else {
            return false;
        }
        if (i + largo > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < largo; ++k) {
            const auto c = static_cast<std::uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            valor = (valor << 6) | (c & 0x3Fu);
        }
        if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)) {
            return false;
        }
        i += largo;
    }
    return true;
}

// One record of the file: its fields, the line where it starts and how often each separator
// candidate occurs outside quotes in it.
struct Registro {
    std::vector<std::u16string> campos;
    std::size_t linea = 0;
    std::array<std::size_t, kSeparadores.size()> candidatos{};
};

class Analizador {
public:
    Analizador(std::u16string_view texto, char16_t separador)
        : texto_(texto), separador_(separador) {}

    bool terminado() const { return pos_ >= texto_.size(); }

    Registro siguiente() {
        Registro registro;
        registro.linea = linea_;
        std::u16string campo;
        while (true) {
            if (pos_ < texto_.size() && texto_[pos_] == u'"') {
                leerEntreComillas(campo);
            }
            const std::size_t inicio = pos_;
            while (pos_ < texto_.size()) {
                const char16_t c = texto_[pos_];
                if (c == separador_ || c == u'\r' || c == u'\n') {
                    break;
                }
                contarCandidato(registro, c);
                ++pos_;
            }
            campo.append(texto_.substr(inicio, pos_ - inicio));
            registro.campos.push_back(std::move(campo));
            campo.clear();
            if (pos_ < texto_.size() && texto_[pos_] == separador_) {
                contarCandidato(registro, separador_);
                ++pos_;
                continue;
            }
            saltarFinDeLinea();
            return registro;
        }
    }

private:
    static void contarCandidato(Registro& registro, char16_t c) {
        switch (c) {
        case u';':
            ++registro.candidatos[0];
            break;
        case u',':
            ++registro.candidatos[1];
            break;
        case u'\t':
            ++registro.candidatos[2];
            break;
        default:
            break;
        }
    }

    void saltarFinDeLinea() {
        if (pos_ >= texto_.size()) {
            return;
        }
        if (texto_[pos_] == u'\r' && pos_ + 1 < texto_.size() && texto_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        ++linea_;
    }

    // A quoted value: doubled quotes stand for one, line breaks are kept (as LF). What follows
    // the closing quote up to the separator is kept as it is.
    void leerEntreComillas(std::u16string& campo) {
        const std::size_t lineaApertura = linea_;
        ++pos_;
        while (true) {
            if (pos_ >= texto_.size()) {
                throw ErrorHoja("Las comillas que se abren en la línea " +
                                std::to_string(lineaApertura) +
                                " no se cierran: cada valor entre comillas debe terminar con "
                                "otras comillas.");
            }
            const char16_t c = texto_[pos_];
            if (c == u'"') {
                if (pos_ + 1 < texto_.size() && texto_[pos_ + 1] == u'"') {
                    campo.push_back(u'"');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            if (c == u'\r' || c == u'\n') {
                saltarFinDeLinea();
                campo.push_back(u'\n');
                continue;
            }
            // A run of plain characters goes in at once.
            const std::size_t inicio = pos_;
            while (pos_ < texto_.size() && texto_[pos_] != u'"' && texto_[pos_] != u'\r' &&
                   texto_[pos_] != u'\n') {
                ++pos_;
            }
            campo.append(texto_.substr(inicio, pos_ - inicio));
        }
    }

    std::u16string_view texto_;
    char16_t separador_;
    std::size_t pos_ = 0;
    std::size_t linea_ = 1;
};

bool enBlanco(const Registro& registro) {
    for (const auto& campo : registro.campos) {
        if (!recortar(campo).empty()) {
            return false;
        }
    }
    return true;
}

// The separator of the header: the first record with text, read with a separator that never
// occurs, counts every candidate outside quotes.
char16_t separadorDeCabecera(std::u16string_view texto) {
    Analizador analizador(texto, u'\0');
    while (!analizador.terminado()) {
        const Registro r = analizador.siguiente();
        if (enBlanco(r)) {
            continue;
        }
        std::optional<char16_t> hallado;
        for (std::size_t k = 0; k < kSeparadores.size(); ++k) {
            if (r.candidatos[k] == 0) {
                continue;
            }
            if (hallado) {
                throw ErrorHoja("La cabecera (línea " + std::to_string(r.linea) +
                                ") mezcla separadores: " + nombreSeparador(*hallado) + " y " +
                                nombreSeparador(kSeparadores[k]) +
                                ". Use uno solo en todo el archivo.");
            }
            hallado = kSeparadores[k];
        }
        return hallado.value_or(u';');
    }
    return u';';
}

} // namespace

LectorCsv::Codificacion LectorCsv::detectar(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return Codificacion::utf8ConMarca;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return Codificacion::utf16le;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Codificacion::utf16be;
    }
    return esUtf8Valido(bytes) ? Codificacion::utf8 : Codificacion::windows1252;
}

std::u16string LectorCsv::decodificar(std::string_view bytes, Codificacion codificacion) {
    switch (codificacion) {
    case Codificacion::utf8:
        return desdeUtf8(bytes);
    case Codificacion::utf8ConMarca:
        return desdeUtf8(bytes.substr(3));
    case Codificacion::windows1252:
        return desdeCp1252(bytes);
    case Codificacion::utf16le:
    case Codificacion::utf16be: {
        const bool little = codificacion == Codificacion::utf16le;
        std::u16string texto;
        texto.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<std::uint8_t>(bytes[i]);
            const auto b = static_cast<std::uint8_t>(bytes[i + 1]);
            texto.push_back(static_cast<char16_t>(little ? (b << 8) | a : (a << 8) | b));
        }
        return texto;
    }
    }
    return {};
}

LectorCsv::Resultado LectorCsv::leer(std::string_view bytes) {
    Resultado resultado;
    resultado.codificacion = detectar(bytes);
    const std::u16string texto = decodificar(bytes, resultado.codificacion);
    resultado.separador = separadorDeCabecera(texto);

    Analizador analizador(texto, resultado.separador);
    std::size_t columnasCabecera = 0;
    std::size_t columnasConNombre = 0;
    while (!analizador.terminado()) {
        Registro r = analizador.siguiente();
        if (enBlanco(r)) {
            continue;
        }
        if (resultado.tabla.filas.empty()) {
            columnasCabecera = r.campos.size();
            for (const auto& campo : r.campos) {
                columnasConNombre += recortar(campo).empty() ? 0u : 1u;
            }
        } else if (r.campos.size() == 1 && columnasCabecera >= 2) {
            // A line that the header's separator does not split, but another one splits into the
            // header's columns, was written with another separator.
            for (std::size_t k = 0; k < kSeparadores.size(); ++k) {
                const std::size_t columnas = r.candidatos[k] + 1;
                if (kSeparadores[k] != resultado.separador && r.candidatos[k] > 0 &&
                    columnas >= columnasConNombre && columnas <= columnasCabecera) {
                    throw ErrorHoja("La línea " + std::to_string(r.linea) +
                                    " separa sus valores con " + nombreSeparador(kSeparadores[k]) +
                                    " y la cabecera con " + nombreSeparador(resultado.separador) +
                                    ". Use un mismo separador en todo el archivo.");
                }
            }
        }
        if (resultado.tabla.filas.size() == kMaximoFilas + 1) {
            rechazarFilas();
        }
        FilaHoja fila;
        fila.linea = r.linea;
        while (!r.campos.empty() && r.campos.back().empty()) {
            r.campos.pop_back();
        }
        if (r.campos.size() > kMaximoColumnas) {
            rechazarColumnas(r.linea);
        }
        fila.celdas.reserve(r.campos.size());
        for (auto& campo : r.campos) {
            fila.celdas.push_back(Celda{std::move(campo), false});
        }
        resultado.tabla.filas.push_back(std::move(fila));
    }
    return resultado;
}

} // namespace tavisco::hojas
