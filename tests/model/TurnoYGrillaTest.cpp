/*
 * Checks the file names and captions of each shift and the rejection of shift numbers outside 1 to
 * 3. It also checks how grid rows come from the group keys of live subjects, the cell index
 * formula, and how the data folder is picked from environment variables.
 */
#include "model/CarpetaDatos.h"
#include "model/GrillaResultado.h"
#include "model/Turno.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace tavisco {
namespace {

TEST(Turno, NombresDeArchivoPorTurno) {
    // "\xc3\xb1" is ñ in UTF-8. The literal is split so the following 'a' is not read as another
    // hex digit of the escape.
    EXPECT_EQ(archivoProfesores(1), "acma\xc3\xb1"
                                    "ana.dat");
    // The name has 12 characters but 13 bytes, because ñ takes two bytes.
    EXPECT_EQ(archivoProfesores(1).size(), 13u);
    EXPECT_EQ(archivoProfesores(2), "actarde.dat");
    EXPECT_EQ(archivoProfesores(3), "acnoche.dat");
    EXPECT_EQ(archivoAsignaturas(1), "mat1.dat");
    EXPECT_EQ(archivoAsignaturas(2), "mat2.dat");
    EXPECT_EQ(archivoAsignaturas(3), "mat3.dat");
    EXPECT_EQ(archivoGrupos(1), "grupos_ma\xc3\xb1"
                                "ana.dat");
    EXPECT_EQ(archivoGrupos(3), "grupos_noche.dat");
    EXPECT_EQ(archivoHorario(2), "horario2.dat");
    EXPECT_EQ(archivoFijaciones(3), "fijas3.dat");
    EXPECT_EQ(nombreTurno(1), u"Mañana");
    EXPECT_EQ(nombreTurno(3), u"Noche");
}

TEST(Turno, FueraDeRangoNoTieneHorarioNiGrupos) {
    // 0xFFFFFFFF checks that the top of the unsigned range is also rejected.
    for (const Turno turno : {0u, 4u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(turnoValido(turno));
        EXPECT_EQ(archivoHorario(turno), "");
        EXPECT_EQ(archivoGrupos(turno), "");
        EXPECT_EQ(archivoFijaciones(turno), "");
        EXPECT_EQ(nombreTurno(turno), u"");
    }
}

// Builds a blank subject with only its number and group key set.
Asignatura conClave(std::int32_t numero, std::uint64_t clave) {
    Asignatura a = asignaturaEnBlanco();
    a.numero = numero;
    a.claveGrupo = clave;
    return a;
}

TEST(GrillaResultado, LasFilasSonLasClavesVivasSinRepetirEnOrdenSinSigno) {
    const std::vector<Asignatura> asignaturas = {conClave(1, 0x8000000000000000ULL),
                                                 conClave(2, 5),
                                                 conClave(0, 3), // free: not a row
                                                 conClave(3, 0), // no group
                                                 conClave(4, 5),
                                                 conClave(5, 0xFFFFFFFFFFFFFFFFULL)};
    // The keys are sorted as unsigned 64-bit values: 5, then 0x8000000000000000, then all ones.
    // Read as signed, 0x8000... would come first. The repeated 5 gives one row, and keys from
    // number 0 or key 0 give none.
    EXPECT_EQ(listarClaves(asignaturas),
              (std::vector<std::uint64_t>{5, 0x8000000000000000ULL, 0xFFFFFFFFFFFFFFFFULL}));
    EXPECT_TRUE(listarClaves({}).empty());
    // 2*54 + 9 + 3 = 120, consistent with row * 54 + day * 9 + hour.
    EXPECT_EQ(indiceCelda(2, 1, 3), 2u * 54 + 9 + 3);
}

TEST(CarpetaDatos, LaVariableDeEntornoMandaYTerminaEnBarra) {
    // The variable wins and a trailing slash is added; a value that already ends in one is not
    // doubled.
    ASSERT_EQ(setenv("TAVISCO_DATA_DIR", "/tmp/tavisco-prueba-modelo", 1), 0);
    EXPECT_EQ(carpetaDatos(), "/tmp/tavisco-prueba-modelo/");
    ASSERT_EQ(setenv("TAVISCO_DATA_DIR", "/tmp/otra/", 1), 0);
    EXPECT_EQ(carpetaDatos(), "/tmp/otra/");
    // With the variable unset, the folder comes from XDG_DATA_HOME plus two fixed subfolders.
    unsetenv("TAVISCO_DATA_DIR");
    ASSERT_EQ(setenv("XDG_DATA_HOME", "/tmp/xdg", 1), 0);
    EXPECT_EQ(carpetaDatos(), "/tmp/xdg/Brenwolde/Tavisco/");
}

} // namespace
} // namespace tavisco
