#include "editor/store/ImagenProyecto.h"

#include <algorithm>
#include <istream>
#include <streambuf>

namespace tavisco {

namespace {

// A read-only stream buffer over bytes in memory, with the seeks the header reader uses.
class BufferMemoria : public std::streambuf {
public:
    explicit BufferMemoria(std::span<const char> bytes) {
        // The buffer is only ever read: the get area needs non-const pointers by its type.
        char* inicio = const_cast<char*>(bytes.data());
        setg(inicio, inicio, inicio + bytes.size());
    }

protected:
    pos_type seekoff(off_type desplazamiento, std::ios_base::seekdir desde,
                     std::ios_base::openmode modo) override {
        if ((modo & std::ios_base::in) == 0) {
            return pos_type(off_type(-1));
        }
        const off_type base = desde == std::ios_base::beg   ? 0
                              : desde == std::ios_base::cur ? gptr() - eback()
                                                            : egptr() - eback();
        const off_type destino = base + desplazamiento;
        if (destino < 0 || destino > egptr() - eback()) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + destino, egptr());
        return pos_type(destino);
    }
    pos_type seekpos(pos_type posicion, std::ios_base::openmode modo) override {
        return seekoff(off_type(posicion), std::ios_base::beg, modo);
    }
};

} // namespace

ImagenProyecto::ImagenProyecto(std::span<const char> imagen) {
    BufferMemoria buffer(imagen);
    std::istream entrada(&buffer);
    cabecera_ = ArchivoProyecto::leerCabecera(entrada, imagen.size());
    // The header reader has checked that the blocks fit in what follows it.
    std::size_t inicio =
        static_cast<std::size_t>(std::min<std::uint64_t>(cabecera_.inicioDatos, imagen.size()));
    archivos_.reserve(cabecera_.entradas.size());
    for (const EntradaProyecto& e : cabecera_.entradas) {
        const auto tamano = static_cast<std::size_t>(e.tamano);
        archivos_.push_back({e, imagen.subspan(inicio, tamano)});
        inicio += tamano;
    }
}

std::optional<std::span<const char>> ImagenProyecto::archivo(std::string_view nombreDisco) const {
    for (const Archivo& a : archivos_) {
        if (a.entrada.nombreDisco == nombreDisco) {
            return a.bytes;
        }
    }
    return std::nullopt;
}

} // namespace tavisco
