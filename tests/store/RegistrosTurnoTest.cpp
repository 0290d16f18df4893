/*
 * Drives RegistrosTurno directly over the fixture's data folder, using the teacher file
 * (kProfesoresManana, 124-byte records) and mat1.dat (480-byte subject records). Each test writes
 * the files by hand, opens and loads both through abrir(), calls one operation, and compares the
 * bytes on disk with the layouts built by the fixture's helpers. The checks cover how a new
 * teacher's id and place are chosen, duplicate names, where a new subject is written and which
 * number it gets, the limit of 54 subjects per teacher, and the conversion of 472-byte records to
 * 480.
 */
#include "PruebaDocumento.h"

#include "editor/store/RegistrosTurno.h"
#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"

#include <cstring>
#include <filesystem>

namespace tavisco::prueba {
namespace {

// Creates the data folder and the registry on first use. Resetting registros_ forces the next call
// to build a fresh one.
class RegistrosTurnoTest : public PruebaDocumento {
protected:
    RegistrosTurno& r() {
        if (!registros_) {
            std::filesystem::create_directories(datos_);
            registros_ = std::make_unique<RegistrosTurno>(datos_);
        }
        return *registros_;
    }
    // The registry is released before the base TearDown, which may delete its folder.
    void TearDown() override {
        registros_.reset();
        PruebaDocumento::TearDown();
    }
    std::unique_ptr<RegistrosTurno> registros_;
    std::string profesores() { return leer(datos_ + kProfesoresManana); }
    std::string asignaturas() { return leer(datos_ + "mat1.dat"); }
    // Each file is opened before it is loaded, teachers first, then subjects.
    void abrir() {
        r().abrirProfesores();
        r().cargarProfesores();
        r().abrirAsignaturas();
        r().cargarAsignaturas();
    }
    // A subject with 2 weekly hours, at most 2 a day, and only the first four slots marked
    // available (horasDisponibles 4).
    static Asignatura nueva(std::int32_t profesor, std::u16string_view nombre,
                            std::u16string_view grupo) {
        Asignatura a = asignaturaEnBlanco();
        copiarTexto(a.nombre, nombre);
        copiarTexto(a.grupo, grupo);
        a.profesor = profesor;
        a.claveGrupo = claveGrupo(grupo);
        a.horasSemanales = 2;
        a.maxDiaria = 2;
        for (int s = 0; s < 4; ++s) {
            a.disponible[s] = u'1';
        }
        a.horasDisponibles = 4;
        return a;
    }
};

// The first abrir() creates both files empty. Then a file of 250 bytes holds two whole teacher
// records plus 2 stray bytes, and only the two records count.
TEST_F(RegistrosTurnoTest, AbrirCreaLosArchivosVaciosYUnRestoNoCuenta) {
    r();
    abrir();
    EXPECT_TRUE(existe(datos_ + kProfesoresManana));
    EXPECT_TRUE(existe(datos_ + "mat1.dat"));
    EXPECT_TRUE(r().profesores().empty());

    escribir(datos_ + kProfesoresManana,
             bytesProfesor(u"Ana", u"Pérez", 1) + bytesProfesor(u"Luis", u"Gil", 2) + "xx");
    abrir();
    ASSERT_EQ(r().profesores().size(), 2u);
    EXPECT_EQ(textoDe(r().profesores()[1].apellido), u"Gil");
}

TEST_F(RegistrosTurnoTest, PrimerProfesorTieneId1) {
    r();
    abrir();
    // agregarProfesor takes the surname first: the record written has nombre "Ana" and apellido
    // "Pérez".
    EXPECT_EQ(r().agregarProfesor(u"Pérez", u"Ana").estado, RegistrosTurno::Alta::Estado::agregado);
    EXPECT_EQ(profesores(), bytesProfesor(u"Ana", u"Pérez", 1));
}

TEST_F(RegistrosTurnoTest, IdYLugarDeUnProfesorNuevo) {
    struct Caso {
        const char* que;
        std::vector<std::int32_t> ids; // 0: a free record
        std::int32_t idNuevo;
        std::size_t posicion;
    };
    const Caso casos[] = {
        {"ids 1 and 3: 2 in the middle", {1, 0, 3}, 2, 1},
        {"two free slots: the last one", {1, 0, 2, 3, 0}, 4, 4},
        {"no free slot: appended", {2, 1}, 3, 2},
        {"ids of a damaged file outside 1..count+1 are never reused", {7, -3}, 1, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        r();
        std::string archivo;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // A free record is 124 zero bytes. Each teacher gets a different surname ("Aa", "Ab",
            // ...) so no case trips the duplicate check.
            archivo +=
                c.ids[i] == 0
                    ? std::string(124, '\0')
                    : bytesProfesor(u"N", u"A" + std::u16string(1, static_cast<char16_t>(u'a' + i)),
                                    c.ids[i]);
        }
        escribir(datos_ + kProfesoresManana, archivo);
        abrir();
        ASSERT_EQ(r().agregarProfesor(u"Nuevo", u"Profesor").estado,
                  RegistrosTurno::Alta::Estado::agregado);
        const std::string despues = profesores();
        // Reusing a free slot keeps the file size, while appending adds one record. For example,
        // {2, 1} grows from 248 to 372 bytes with id 3 at position 2, and {1, 0, 2, 3, 0} stays at
        // 620 bytes with id 4 in the last free slot, index 4, not index 1.
        ASSERT_EQ(despues.size(), std::max(archivo.size(), (c.posicion + 1) * 124));
        EXPECT_EQ(despues.substr(c.posicion * 124, 124),
                  bytesProfesor(u"Profesor", u"Nuevo", c.idNuevo));
        registros_.reset();
    }
}

// Case is folded for unaccented letters, so "Perez"/"Ana" matches "PEREZ"/"ANA" and the file keeps
// its single 124-byte record. "PÉREZ" does not match "Pérez", so a second record is added and the
// file grows to 248 bytes.
TEST_F(RegistrosTurnoTest, ProfesorRepetidoPorNombre) {
    r();
    escribir(datos_ + kProfesoresManana, bytesProfesor(u"ANA", u"PEREZ", 1));
    abrir();
    const auto repetido = r().agregarProfesor(u"Perez", u"Ana");
    EXPECT_EQ(repetido.estado, RegistrosTurno::Alta::Estado::repetido);
    ASSERT_EQ(repetido.avisos.size(), 1u);
    EXPECT_EQ(repetido.avisos[0].forma, Aviso::Forma::noticia);
    EXPECT_EQ(repetido.avisos[0].titulo, "Profesor ya ingresado");
    EXPECT_EQ(repetido.avisos[0].texto, "Este profesor ya fue ingresado en este turno, como "
                                        "debería figurar en el árbol a mi derecha.");
    EXPECT_EQ(profesores().size(), 124u);

    // Accented capitals are different letters.
    escribir(datos_ + kProfesoresManana, bytesProfesor(u"Ana", u"Pérez", 1));
    abrir();
    EXPECT_EQ(r().agregarProfesor(u"PÉREZ", u"Ana").estado, RegistrosTurno::Alta::Estado::agregado);
    EXPECT_EQ(profesores().size(), 248u);
}

// 479 bytes are less than one record, so no subject is read. The new one goes to offset 0 and the
// file ends at exactly 480 bytes, with none of the 0x7F bytes left.
TEST_F(RegistrosTurnoTest, AsignaturaEnArchivoDe479BytesVaAlPrincipio) {
    r();
    escribir(datos_ + "mat1.dat", std::string(479, '\x7F'));
    abrir();
    Asignatura a = nueva(1, u"Física", u"1ºA");
    std::memset(a.relleno, 0xAB, sizeof a.relleno);
    EXPECT_EQ(r().guardarAsignatura(a).estado, RegistrosTurno::Guardado::Estado::nueva);
    // Teacher 1 has no subjects in the file, so the new one gets number 1.
    DatosAsignatura d{u"Física", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1};
    std::string esperado = bytesAsignatura(d);
    EXPECT_EQ(asignaturas(), esperado); // the padding is written as zeros
}

// Teacher 1 holds numbers 3 and 1. "FÍSICA" does not match "Física", so it is appended at index 2
// with number 2, the one not yet taken.
TEST_F(RegistrosTurnoTest, MismaIdentidadSeActualizaEnSuLugar) {
    r();
    escribir(datos_ + "mat1.dat",
             bytesAsignatura({u"Física", u"1ºA", 1, 3, claveGrupo(u"1ºA"), 2, 2, 1}) +
                 bytesAsignatura({u"Química", u"1ºA", 1, 1, claveGrupo(u"1ºA"), 2, 2, 1}));
    abrir();
    Asignatura a = nueva(1, u"FÍSICA", u"1ºA"); // Í is not folded: a new subject
    EXPECT_EQ(r().guardarAsignatura(a).estado, RegistrosTurno::Guardado::Estado::nueva);
    EXPECT_EQ(asignaturas().size(), 3u * 480);
    EXPECT_EQ(enteroEn(asignaturas(), 2 * 480 + 124), 2);

    // "química" matches "Química" and overwrites index 1: the file stays 3 records long, the
    // number at 124 stays 1 and the weekly hours at 248 become 3.
    a = nueva(1, u"química", u"1ºA");
    a.horasSemanales = 3;
    EXPECT_EQ(r().guardarAsignatura(a).estado, RegistrosTurno::Guardado::Estado::actualizada);
    EXPECT_EQ(asignaturas().size(), 3u * 480);
    EXPECT_EQ(enteroEn(asignaturas(), 480 + 124), 1); // number kept
    EXPECT_EQ(enteroEn(asignaturas(), 480 + 248), 3);
}

// Teacher 1 already has numbers 1 to 54, so a 55th is refused. Blanking index 10 frees number 11,
// and the next save reuses that slot with teacher 1 and number 11, leaving the file at 55 records.
TEST_F(RegistrosTurnoTest, LimiteDe54AsignaturasPorProfesor) {
    r();
    std::string archivo;
    for (int n = 1; n <= 54; ++n) {
        const std::u16string nombre = u"A" + std::u16string(1, static_cast<char16_t>(u'0' + n));
        archivo += bytesAsignatura({nombre, u"G", 1, n, claveGrupo(u"G"), 1, 1, 1});
    }
    // Another teacher's numbers do not count.
    archivo += bytesAsignatura({u"Otra", u"G", 2, 1, claveGrupo(u"G"), 1, 1, 1});
    escribir(datos_ + "mat1.dat", archivo);
    abrir();
    const auto sobra = r().guardarAsignatura(nueva(1, u"Sobra", u"G"));
    EXPECT_EQ(sobra.estado, RegistrosTurno::Guardado::Estado::rechazada);
    ASSERT_EQ(sobra.avisos.size(), 1u);
    EXPECT_EQ(sobra.avisos[0].texto, "Demasiadas asignaturas para un mismo profesor.");
    EXPECT_EQ(sobra.avisos[0].titulo, "Asignaturas");
    EXPECT_EQ(sobra.avisos[0].icono, Aviso::Icono::error);

    Avisos avisos;
    ASSERT_TRUE(r().blanquearAsignatura(10, avisos));
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(asignaturas().substr(10 * 480, 480), bytesAsignaturaLibre());
    EXPECT_EQ(r().guardarAsignatura(nueva(1, u"Sobra", u"G")).estado,
              RegistrosTurno::Guardado::Estado::nueva);
    EXPECT_EQ(asignaturas().size(), 55u * 480);
    EXPECT_EQ(enteroEn(asignaturas(), 10 * 480 + 124), 11);
    EXPECT_EQ(enteroEn(asignaturas(), 10 * 480 + 120), 1);
}

// Free records sit at indexes 1 and 3. The new subject fills index 3, index 1 stays free, and it
// gets number 3 after X's 1 and Y's 2.
TEST_F(RegistrosTurnoTest, AsignaturaNuevaVaAlUltimoLugarLibre) {
    r();
    const std::string libre = bytesAsignaturaLibre();
    escribir(datos_ + "mat1.dat",
             bytesAsignatura({u"X", u"G", 1, 1, claveGrupo(u"G"), 1, 1, 1}) + libre +
                 bytesAsignatura({u"Y", u"G", 1, 2, claveGrupo(u"G"), 1, 1, 1}) + libre);
    abrir();
    EXPECT_EQ(r().guardarAsignatura(nueva(1, u"Z", u"G")).estado,
              RegistrosTurno::Guardado::Estado::nueva);
    EXPECT_EQ(asignaturas().size(), 4u * 480);
    EXPECT_EQ(asignaturas().substr(480, 480), libre);
    EXPECT_EQ(enteroEn(asignaturas(), 3 * 480 + 124), 3);
}

// Shift 2 holds two 472-byte records (944 bytes), which become two 480-byte ones (960). Bytes 0 to
// 127 are kept, the 340 bytes from old offset 132 move to 136, and the last 4 bytes are zero.
// Where the flag was 1 the key becomes claveGrupo of the group text; where it was 0 the key is 0.
// fijarFormatosAnteriores is called before the conversion.
TEST_F(RegistrosTurnoTest, ConversionDe472A480Bytes) {
    r();
    const DatosAsignatura fisica{u"Física", u"1ºA", 1, 1, 0, 3, 2, 2};
    const DatosAsignatura tutoria{u"Tutoría", u"", 2, 1, 0, 1, 1, 0};
    escribir(datos_ + "mat2.dat",
             bytesAsignaturaAnterior(fisica, 1) + bytesAsignaturaAnterior(tutoria, 0));
    ASSERT_EQ(leer(datos_ + "mat2.dat").size(), 944u);
    r().fijarFormatosAnteriores();
    EXPECT_TRUE(r().convertirAsignaturas(2).empty());
    EXPECT_EQ(r().turno(), 1u); // the current shift is back
    EXPECT_TRUE(r().formatoActual(2));
    EXPECT_FALSE(r().formatoActual(1));
    const std::string nuevo = leer(datos_ + "mat2.dat");
    ASSERT_EQ(nuevo.size(), 960u);
    for (int i = 0; i < 2; ++i) {
        const std::string anterior =
            i == 0 ? bytesAsignaturaAnterior(fisica, 1) : bytesAsignaturaAnterior(tutoria, 0);
        const std::string registro = nuevo.substr(static_cast<std::size_t>(i) * 480, 480);
        EXPECT_EQ(registro.substr(0, 128), anterior.substr(0, 128));
        EXPECT_EQ(registro.substr(136, 340), anterior.substr(132, 340));
        EXPECT_EQ(registro.substr(476), std::string(4, '\0'));
    }
    std::uint64_t clave = 0;
    std::memcpy(&clave, nuevo.data() + 128, 8);
    EXPECT_EQ(clave, claveGrupo(u"1ºA"));
    std::memcpy(&clave, nuevo.data() + 480 + 128, 8);
    EXPECT_EQ(clave, 0u);
}

} // namespace
} // namespace tavisco::prueba
