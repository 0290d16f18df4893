/*
 * Pins the byte layout of the stored records. BytesPrueba builds a buffer of a given size with
 * UTF-16 texts and integers at fixed offsets, and registroDesdeBytes reads it into Profesor,
 * Asignatura or AsignaturaAnterior. Each field must come out from its own offset. Blank records
 * are compared byte for byte with an expected buffer, and convertirAsignatura turns the older
 * 472-byte subject into the current 480-byte one.
 */
#include "BytesPrueba.h"

#include "model/AsignaturaAnterior.h"
#include "model/BytesRegistro.h"
#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

#include <cstring>
#include <gtest/gtest.h>

namespace tavisco {
namespace {

TEST(Profesor, LeeLosCamposEnSusPosiciones) {
    // A Profesor is 124 bytes: the name at 0, the surname at 60 and the id at 120.
    BytesPrueba b(124);
    b.texto(0, u"Inés").texto(60, u"Álvarez").i32(120, 9);
    const Profesor p = registroDesdeBytes<Profesor>(b.data());
    EXPECT_EQ(textoDe(p.nombre), u"Inés");
    EXPECT_EQ(textoDe(p.apellido), u"Álvarez");
    EXPECT_EQ(p.id, 9);
}

TEST(Profesor, EnBlancoSon124CerosYEsLibre) {
    const Profesor p = profesorEnBlanco();
    const std::vector<std::uint8_t> ceros(124, 0);
    // memcmp covers all 124 bytes, so any padding must be zero as well.
    EXPECT_EQ(std::memcmp(&p, ceros.data(), 124), 0);
}

BytesPrueba asignaturaFija() {
    BytesPrueba b(480);
    b.texto(0, u"Matemática").texto(60, u"1º A").i32(120, 3).i32(124, 2);
    // The group key is a 64-bit value at 128.
    b.u64(128, 0x26d45f754dc88467ULL);
    // The availability text starts at 136 with one UTF-16 unit per slot. "11" at slot 9 fills
    // slots 9 and 10, and "1" at slot 53 fills the last slot.
    b.texto(136 + 2 * 9, u"11").texto(136 + 2 * 53, u"1"); // Tuesday 1ª, 2ª and Saturday 9ª
    b.i32(244, 3).i32(248, 2).i32(252, 2).i32(256, 2);
    // The weights are 54 ints from offset 260, so they end at 476, and bytes 476 to 479 are
    // padding.
    b.i32(260, -7).i32(260 + 4 * 53, 123456);
    b.byte(476, 0xAB).byte(479, 0xCD); // padding: whatever it holds is ignored
    return b;
}

TEST(Asignatura, LeeLosCamposEnSusPosiciones) {
    const Asignatura a = registroDesdeBytes<Asignatura>(asignaturaFija().data());
    EXPECT_EQ(textoDe(a.nombre), u"Matemática");
    EXPECT_EQ(textoDe(a.grupo), u"1º A");
    EXPECT_EQ(a.profesor, 3);
    EXPECT_EQ(a.numero, 2);
    EXPECT_EQ(a.claveGrupo, 0x26d45f754dc88467ULL);
    for (int k = 0; k < kCasillas; ++k) {
        // Slots 9 and 10 are Tuesday 1ª and 2ª because each day has 9 hours.
        const bool libre = k == 9 || k == 10 || k == 53;
        EXPECT_EQ(a.disponible[k], libre ? u'1' : u'\0') << "casilla " << k;
    }
    EXPECT_EQ(a.horasDisponibles, 3);
    EXPECT_EQ(a.horasSemanales, 2);
    EXPECT_EQ(a.maxDiaria, 2);
    EXPECT_EQ(a.contiguidad, kImperativa);
    EXPECT_EQ(a.pesos[0], -7);
    EXPECT_EQ(a.pesos[53], 123456);
}

TEST(Asignatura, EnBlancoSoloTieneProfesorMaxDiariaYContiguidad) {
    BytesPrueba esperada(480);
    // The blank subject holds -1 at 120 and 1 at 252 and 256; every other byte is zero.
    esperada.i32(120, -1).i32(252, 1).i32(256, 1);
    const Asignatura a = asignaturaEnBlanco();
    EXPECT_EQ(std::memcmp(&a, esperada.data(), 480), 0);
}

TEST(AsignaturaAnterior, SeConvierteCampoPorCampo) {
    BytesPrueba b(472);
    // The older record has no stored key. The int at 128 is 1 here, and the converted key comes
    // out equal to the one set by hand for "1º A" above. With 0 at 128 the key is zero, as the
    // next test shows.
    b.texto(0, u"Lengua").texto(60, u"1º A").i32(120, 4).i32(124, 7).i32(128, 1);
    b.texto(132, u"1").texto(132 + 2 * 20, u"1");
    b.i32(240, 2).i32(244, 2).i32(248, 1).i32(252, 0).i32(256, 5).i32(256 + 4 * 53, 9);
    const Asignatura a = convertirAsignatura(registroDesdeBytes<AsignaturaAnterior>(b.data()));
    EXPECT_EQ(textoDe(a.nombre), u"Lengua");
    EXPECT_EQ(textoDe(a.grupo), u"1º A");
    EXPECT_EQ(a.profesor, 4);
    EXPECT_EQ(a.numero, 7);
    EXPECT_EQ(a.claveGrupo, 0x26d45f754dc88467ULL);
    EXPECT_EQ(a.disponible[0], u'1');
    EXPECT_EQ(a.disponible[1], u'\0');
    EXPECT_EQ(a.disponible[20], u'1');
    EXPECT_EQ(a.horasDisponibles, 2);
    EXPECT_EQ(a.horasSemanales, 2);
    EXPECT_EQ(a.maxDiaria, 1);
    EXPECT_EQ(a.contiguidad, kIndiferente);
    EXPECT_EQ(a.pesos[0], 5);
    EXPECT_EQ(a.pesos[53], 9);
    // The padding of the converted record must be zero, whatever the older record held.
    EXPECT_EQ(a.relleno[0] | a.relleno[1] | a.relleno[2] | a.relleno[3], 0);
}

TEST(AsignaturaAnterior, SinGrupoLaClaveEsCero) {
    BytesPrueba b(472);
    b.texto(0, u"Taller").texto(60, u"1º A").i32(120, 1).i32(124, 1).i32(128, 0);
    const Asignatura a = convertirAsignatura(registroDesdeBytes<AsignaturaAnterior>(b.data()));
    EXPECT_EQ(a.claveGrupo, 0u);
}

} // namespace
} // namespace tavisco
