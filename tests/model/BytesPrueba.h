#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Builds record bytes by hand, field by field at the offsets of the file layouts, so that the
// tests check the structures against the layouts and not against our own writer.
class BytesPrueba {
public:
    explicit BytesPrueba(std::size_t tamano) : bytes_(tamano, 0) {}

    BytesPrueba& i32(std::size_t offset, std::int32_t valor) {
        const auto v = static_cast<std::uint32_t>(valor);
        for (int k = 0; k < 4; ++k) {
            bytes_.at(offset + static_cast<std::size_t>(k)) =
                static_cast<std::uint8_t>(v >> (8 * k));
        }
        return *this;
    }
    BytesPrueba& u64(std::size_t offset, std::uint64_t valor) {
        for (int k = 0; k < 8; ++k) {
            bytes_.at(offset + static_cast<std::size_t>(k)) =
                static_cast<std::uint8_t>(valor >> (8 * k));
        }
        return *this;
    }
    // UTF-16LE units, low byte first, no terminator.
    BytesPrueba& texto(std::size_t offset, std::u16string_view texto) {
        for (std::size_t k = 0; k < texto.size(); ++k) {
            bytes_.at(offset + 2 * k) = static_cast<std::uint8_t>(texto[k] & 0xFF);
            bytes_.at(offset + 2 * k + 1) = static_cast<std::uint8_t>(texto[k] >> 8);
        }
        return *this;
    }
    BytesPrueba& byte(std::size_t offset, std::uint8_t valor) {
        bytes_.at(offset) = valor;
        return *this;
    }

    const std::uint8_t* data() const { return bytes_.data(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};
