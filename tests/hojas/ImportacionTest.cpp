// The import's checks on tables built here: columns found by their headers, every row checked as
// the subject page checks a subject (one refused row per rule), the shift's data taken into
// account (existing teachers, groups and subjects, the global slot analysis), and the list of
// available hours read and written.

#include "hojas/HorasDisponibles.h"
#include "hojas/ImportacionHoja.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace tavisco::hojas {
namespace {

using pruebas::lun;
using pruebas::mar;
using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

// A table whose row i is line i + 1.
TablaHoja tabla(const std::vector<std::vector<std::u16string>>& filas) {
    // Each cell is given its text with the second field false.
    // ReportsAFormulaWithoutItsValueAndCapsTheList sets formulaSinValor by hand on one cell.
    TablaHoja t;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        FilaHoja fila;
        fila.linea = i + 1;
        for (const auto& texto : filas[i]) {
            fila.celdas.push_back({texto, false});
        }
        t.filas.push_back(std::move(fila));
    }
    return t;
}

// The seven data-sheet headers. A cell in an eighth column has no header, which the last
// refused-row case uses.
const std::vector<std::u16string> kCabecera = {
    u"Profesor",       u"Asignatura",       u"Grupo", u"Horas semanales", u"Máximo por día",
    u"Horas seguidas", u"Horas disponibles"};

struct DatosPrueba {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
    std::vector<std::u16string> grupos;
};

// Adds by default. The tests pass reemplazar when the shift's own subjects must be ignored.
Importacion importarEn(const DatosPrueba& turno,
                       const std::vector<std::vector<std::u16string>>& filas,
                       ModoImportacion modo = ModoImportacion::agregar) {
    return importar(tabla(filas), {turno.profesores, turno.asignaturas, turno.grupos}, modo);
}

// Joins every error text, one per line, for failure messages.
std::string lista(const Importacion& i) {
    std::string texto;
    for (const auto& e : i.errores) {
        texto += e.texto() + "\n";
    }
    return texto;
}

// A shift with Ana Pérez (id 1) teaching Matemática to "1° A" on Monday 1st and 2nd.
DatosPrueba turnoConAna() {
    DatosPrueba t;
    t.profesores = {profesorPrueba(u"Ana", u"Pérez", 1)};
    t.asignaturas = {
        materiaPrueba(u"Matemática", u"1° A", 1, 1, 2, 1, 0, {lun(0), lun(1), mar(0)})};
    t.grupos = {u"1° A"};
    return t;
}

TEST(Importacion, RefusesEachBadRowNamingLineColumnAndReason) {
    struct Caso {
        std::vector<std::u16string> fila;
        std::u16string columna; // empty: the whole row
        std::string motivo;
    };
    // 30 characters: teacher names are refused at that length, and group names allow at most 29.
    const std::u16string treinta(30, u'x');
    // «Lunes 1ª-4ª» gives 4 slots, fewer than the 5 weekly hours. «matemática» for «1° a» matches
    // Ana's existing subject despite the case difference, and the message spells it as the shift
    // does.
    const std::vector<Caso> casos = {
        {{u"Gómez Luis", u"Lengua", u"1° B", u"3", u"2"}, u"Profesor", "falta la coma"},
        {{u", Luis", u"Lengua", u"1° B", u"3", u"2"}, u"Profesor", "falta el apellido"},
        {{treinta + u", Luis", u"Lengua", u"1° B", u"3", u"2"}, u"Profesor", "tiene 30 caracteres"},
        {{u"Gómez, Luis", u"Len\tgua", u"1° B", u"3", u"2"}, u"Asignatura", "carácter de control"},
        {{u"Gómez, Luis", u"Lengua 1º", u"1° B", u"3", u"2"}, u"Asignatura", "lleva «º»"},
        {{u"Gómez, Luis", u"Lengua · B", u"1° B", u"3", u"2"}, u"Asignatura", "lleva «·»"},
        {{u"Gómez, Luis", u"", u"1° B", u"3", u"2"}, u"Asignatura", "falta el nombre"},
        {{u"Gómez, Luis", u"Lengua", u"", u"3", u"2"}, u"Grupo", "falta el grupo"},
        {{u"Gómez, Luis", u"Lengua", treinta, u"3", u"2"}, u"Grupo", "caben 29"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"", u"2"}, u"Horas semanales", "faltan las horas"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"cuatro", u"2"},
         u"Horas semanales",
         "«cuatro» no es un número entero"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"0", u"2"}, u"Horas semanales", "debe ser 1 o más"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"100", u"2"},
         u"Horas semanales",
         "no pueden ser más de 99"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"10"},
         u"Máximo por día",
         "no puede ser mayor que 9"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"0"}, u"Máximo por día", "debe ser 1 o más"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"Mucha"},
         u"Horas seguidas",
         "no es «Indiferente», «Deseable» ni «Imperativa»"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u"Lunnes"},
         u"Horas disponibles",
         "«Lunnes» no es un día"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u"Lunes 10ª"},
         u"Horas disponibles",
         "«10ª» no es una hora"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u"Lunes 4ª-1ª"},
         u"Horas disponibles",
         "va de una hora a otra anterior"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u"1ª-3ª"},
         u"Horas disponibles",
         "falta el día"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u";"},
         u"Horas disponibles",
         "ninguna hora disponible"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"5", u"2", u"", u"Lunes 1ª-4ª"},
         u"Horas disponibles",
         "indica 4 horas disponibles, menos que las 5"},
        // Four hours, two a day at most, consecutive: 1ª, 3ª and 5ª give one hour a day.
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"4", u"2", u"Imperativa",
          u"Lunes 1ª, 3ª, 5ª; Martes 1ª, 3ª, 5ª"},
         u"",
         "el máximo por día junto con las horas seguidas"},
        {{u"Pérez, Ana", u"matemática", u"1° a", u"1", u"1"},
         u"Asignatura",
         "ya tiene la asignatura «Matemática» en el grupo «1° A» en este turno"},
        {{u"Gómez, Luis", u"Lengua", u"1° B", u"3", u"2", u"", u"", u"Lunes"},
         u"",
         "en la columna 8, que no tiene nombre"},
    };
    for (const Caso& caso : casos) {
        const Importacion i = importarEn(turnoConAna(), {kCabecera, caso.fila});
        SCOPED_TRACE(aUtf8(caso.fila[1]) + " / " + lista(i));
        ASSERT_EQ(i.errores.size(), 1u);
        EXPECT_EQ(i.errores[0].linea, 2u);
        EXPECT_EQ(i.errores[0].columna, caso.columna);
        EXPECT_NE(i.errores[0].motivo.find(caso.motivo), std::string::npos);
        // A refused row adds no subject, teacher or group.
        EXPECT_TRUE(i.asignaturas.empty() && i.profesoresNuevos.empty() && i.gruposNuevos.empty());
    }
}

TEST(Importacion, RefusesBadHeadersAndEmptySheets) {
    // A header followed only by blank cells counts as having no data. «Profesor» and «Apellido»
    // together are refused, and «Apellido» requires «Nombre».
    const std::vector<std::pair<std::vector<std::vector<std::u16string>>, std::string>> casos = {
        {{}, "La hoja está vacía"},
        {{{u"Título de la escuela"}}, "No se encontró la cabecera"},
        {{kCabecera}, "la cabecera pero ninguna fila de datos"},
        {{kCabecera, {u"", u""}}, "la cabecera pero ninguna fila de datos"},
        {{{u"Profesor", u"Asignatura", u"Grupo", u"Horas semanales", u"Máximo por día", u"Aula"}},
         "Línea 1, columna «Aula»: columna desconocida"},
        {{{u"Profesor", u"Asignatura", u"Grupo", u"Grupo", u"Horas semanales", u"Máximo por día"}},
         "columna «Grupo»: la columna aparece dos veces"},
        {{{u"Profesor", u"Grupo", u"Horas semanales", u"Máximo por día"}},
         "falta la columna «Asignatura»"},
        {{{u"Profesor", u"Apellido", u"Asignatura", u"Grupo", u"Horas semanales",
           u"Máximo por día"}},
         "tiene «Profesor» y también «Apellido»"},
        {{{u"Apellido", u"Asignatura", u"Grupo", u"Horas semanales", u"Máximo por día"}},
         "falta la columna «Nombre»"},
    };
    for (const auto& [filas, mensaje] : casos) {
        // An empty shift, so only the headers are checked.
        const Importacion i = importarEn({}, filas);
        EXPECT_NE(lista(i).find(mensaje), std::string::npos) << lista(i);
    }
}

TEST(Importacion, FindsColumnsByHeaderWithCaseAccentsAndBlanksIgnored) {
    const Importacion i = importarEn({}, {{u"Título"},
                                          {u"  HORAS   semanales", u"nombre", u"Maximo por dia",
                                           u"GRUPO", u"apellido", u"ASIGNATURA"},
                                          {u"3", u"Luis", u"2", u"1° B", u"Gómez", u"Lengua"}});
    ASSERT_TRUE(i.correcta()) << lista(i);
    ASSERT_EQ(i.asignaturas.size(), 1u);
    const Asignatura& a = i.asignaturas[0].registro;
    EXPECT_EQ(textoDe(a.nombre), u"Lengua");
    EXPECT_EQ(i.asignaturas[0].profesor.apellido, u"Gómez");
    EXPECT_EQ(i.asignaturas[0].profesor.nombre, u"Luis");
    // linea is the table line the subject came from, here the third.
    EXPECT_EQ(i.asignaturas[0].linea, 3u);
    // Empty "Horas seguidas" and "Horas disponibles": Indiferente, every hour of the week.
    EXPECT_EQ(a.contiguidad, kIndiferente);
    // Empty availability means every slot of the week.
    EXPECT_EQ(a.horasDisponibles, kCasillas);
    EXPECT_EQ(a.horasSemanales, 3);
    EXPECT_EQ(a.maxDiaria, 2);
}

TEST(Importacion, CreatesTeachersAndGroupsAndKeepsTheShiftsSpelling) {
    const Importacion i = importarEn(
        turnoConAna(),
        {kCabecera,
         {u"pérez, ana", u"Lengua", u"1° a", u"2", u"1", u"Deseable", u"lunes 3ª-4ª; MIÉ"},
         {u"Gómez, Luis", u"Lengua", u"2° B", u"1", u"1", u"", u"Sábado 9"},
         {u"Sanz, Eva"},
         {u"", u"", u"3° C"},
         {u"Gómez, Luis", u"Historia", u"2° b", u"1", u"1"}});
    ASSERT_TRUE(i.correcta()) << lista(i);
    // New teachers are listed in order of first appearance. «pérez, ana» matches Ana, so she is
    // not new.
    ASSERT_EQ(i.profesoresNuevos.size(), 2u);
    EXPECT_EQ(i.profesoresNuevos[0].apellido, u"Gómez");
    EXPECT_EQ(i.profesoresNuevos[1].apellido, u"Sanz");
    // «2° B» keeps its first spelling, and the later «2° b» joins it. «3° C» comes from a row that
    // holds only a group.
    EXPECT_EQ(i.gruposNuevos, (std::vector<std::u16string>{u"2° B", u"3° C"}));
    ASSERT_EQ(i.asignaturas.size(), 3u);
    // Ana as stored, the group as the list spells it (so the key is the group's).
    EXPECT_EQ(i.asignaturas[0].profesor.apellido, u"Pérez");
    EXPECT_EQ(i.asignaturas[0].grupo, u"1° A");
    EXPECT_EQ(i.asignaturas[0].registro.claveGrupo, claveGrupo(u"1° A"));
    // The subject is tied to Ana's existing id.
    EXPECT_EQ(i.asignaturas[0].registro.profesor, 1);
    EXPECT_EQ(i.asignaturas[0].registro.contiguidad, kDeseable);
    EXPECT_EQ(i.asignaturas[2].grupo, u"2° B");
    std::set<int> casillas;
    for (int s = 0; s < kCasillas; ++s) {
        if (i.asignaturas[0].registro.disponible[s] == kLibre) {
            casillas.insert(s);
        }
    }
    // «lunes 3ª-4ª» gives Monday's third and fourth hours, and «MIÉ» alone gives all of Wednesday,
    // slots 18 through 26.
    EXPECT_EQ(casillas, (std::set<int>{lun(2), lun(3), 18, 19, 20, 21, 22, 23, 24, 25, 26}));
    // «Sábado 9» without the ordinal sign is read as the 9th hour, one slot.
    EXPECT_EQ(i.asignaturas[1].registro.horasDisponibles, 1);
    EXPECT_EQ(i.asignaturas[1].registro.disponible[pruebas::sab(8)], kLibre);
}

TEST(Importacion, AppliesTheGlobalAnalysisWithTheShiftAndTheRowsBefore) {
    // The shift's Matemática needs two of Monday 1st, Monday 2nd and Tuesday 1st.
    const Importacion grupo = importarEn(
        turnoConAna(),
        {kCabecera,
         {u"Gómez, Luis", u"Lengua", u"1° A", u"1", u"1", u"", u"Lunes 1ª-2ª"},
         {u"Sanz, Eva", u"Física", u"1° A", u"1", u"1", u"", u"Lunes 1ª-2ª; Martes 1ª"}});
    ASSERT_EQ(grupo.errores.size(), 1u) << lista(grupo);
    EXPECT_EQ(grupo.errores[0].linea, 3u);
    EXPECT_NE(grupo.errores[0].motivo.find("un análisis global indica"), std::string::npos);
    EXPECT_NE(grupo.errores[0].motivo.find("del grupo «1° A»"), std::string::npos);

    const Importacion profesor = importarEn(
        turnoConAna(),
        {kCabecera, {u"Pérez, Ana", u"Historia", u"2° B", u"1", u"1", u"", u"Martes 1ª"}});
    ASSERT_EQ(profesor.errores.size(), 1u) << lista(profesor);
    // Here the shortage is found among Ana's subjects, so the message names the teacher instead of
    // a group.
    EXPECT_NE(profesor.errores[0].motivo.find("del profesor «Pérez, Ana»"), std::string::npos);

    // Replacing the shift, its subjects take no part: the same row is accepted.
    EXPECT_TRUE(importarEn(turnoConAna(),
                           {kCabecera,
                            {u"Pérez, Ana", u"Historia", u"2° B", u"1", u"1", u"",
                             u"Lunes 1ª-2ª; Martes 1ª"}},
                           ModoImportacion::reemplazar)
                    .correcta());
}

// The match is case-insensitive on teacher, subject and group. The row for «2° B» differs in group
// and is accepted.
TEST(Importacion, RefusesASubjectTwiceForOneTeacherAndGroup) {
    const Importacion i = importarEn({}, {kCabecera,
                                          {u"Gómez, Luis", u"Lengua", u"1° B", u"1", u"1"},
                                          {u"Gómez, Luis", u"Lengua", u"2° B", u"1", u"1"},
                                          {u"gómez, luis", u"LENGUA", u"1° b", u"1", u"1"}});
    ASSERT_EQ(i.errores.size(), 1u) << lista(i);
    EXPECT_EQ(i.errores[0].linea, 4u);
    // The error names the earlier line that already holds the subject.
    EXPECT_NE(i.errores[0].motivo.find("«Lengua» en el grupo «1° B» (línea 2)"), std::string::npos);
}

TEST(Importacion, ReportsAFormulaWithoutItsValueAndCapsTheList) {
    TablaHoja t = tabla({kCabecera, {u"Gómez, Luis", u"Lengua", u"1° B", u"", u"1"}});
    // The weekly hours cell is marked as a formula with no stored value. It gives this error and
    // not «faltan las horas».
    t.filas[1].celdas[3].formulaSinValor = true;
    // Empty shift: no teachers, subjects or groups.
    const Importacion formula = importar(t, {{}, {}, {}}, ModoImportacion::agregar);
    ASSERT_EQ(formula.errores.size(), 1u);
    EXPECT_EQ(formula.errores[0].columna, u"Horas semanales");
    EXPECT_NE(formula.errores[0].motivo.find("fórmula guardada sin su valor"), std::string::npos);

    std::vector<std::vector<std::u16string>> filas = {kCabecera};
    // 300 rows, each with «x» as weekly hours, so each is refused on its own.
    for (int k = 0; k < 300; ++k) {
        filas.push_back({u"Gómez, Luis", u"Lengua", u"1° B", u"x", u"1"});
    }
    const Importacion muchos = importarEn({}, filas);
    // The list stops at kMaximoErrores and then adds one final line saying there are more.
    ASSERT_EQ(muchos.errores.size(), kMaximoErrores + 1);
    EXPECT_NE(muchos.errores.back().motivo.find("Hay más errores"), std::string::npos);
}

TEST(HorasDisponibles, ReadsDaysAndHoursAsWritten) {
    // «Martes» alone gives the whole day, 9 through 17. «Jueves 2ª, 5ª» gives 28 and 31. «SABADO
    // 9» gives 53. «Mié. 3º – 4°» accepts an abbreviation, other ordinal signs and an en dash. In
    // «Miercoles 3, 3; ; Lun1», the repeated hour and the empty part are harmless, and the day and
    // hour need no space between them. Empty text parses to no slots without an error.
    const std::vector<std::pair<std::u16string, std::set<int>>> casos = {
        {u"Lunes 1ª-4ª; Martes; Jueves 2ª, 5ª",
         {0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 28, 31}},
        {u"lunes 1a-2a\nSABADO 9", {0, 1, 53}},
        {u"Mié. 3º – 4°; Sáb 1.", {20, 21, 45}},
        {u"Miercoles 3, 3; ; Lun1", {20, 0}},
        {u"", {}},
    };
    for (const auto& [texto, esperadas] : casos) {
        std::string error;
        // On failure, leer fills error with the reason.
        const auto casillas = HorasDisponibles::leer(texto, error);
        ASSERT_TRUE(casillas) << aUtf8(texto) << ": " << error;
        std::set<int> marcadas;
        for (int s = 0; s < kCasillas; ++s) {
            if ((*casillas)[static_cast<std::size_t>(s)]) {
                marcadas.insert(s);
            }
        }
        EXPECT_EQ(marcadas, esperadas) << aUtf8(texto);
    }
}

TEST(HorasDisponibles, WritesWhatItReadsBack) {
    HorasDisponibles::Casillas casillas{};
    for (int s : {0, 1, 2, 3, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 53}) {
        casillas[static_cast<std::size_t>(s)] = true;
    }
    // Consecutive hours merge into a range, a full day is written as the day alone, hours are
    // separated by ", " and days by "; ".
    EXPECT_EQ(HorasDisponibles::escribir(casillas), u"Lunes 1ª-4ª, 6ª; Martes; Sábado 9ª");
    // The fixed seed makes the 300 random week patterns repeatable. Each slot is set with
    // probability 2/3.
    std::mt19937 azar(7);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        for (auto& c : casillas) {
            c = azar() % 3 != 0;
        }
        std::string error;
        // Each pattern must survive writing and reading back unchanged.
        EXPECT_EQ(HorasDisponibles::leer(HorasDisponibles::escribir(casillas), error), casillas);
    }
}

} // namespace
} // namespace tavisco::hojas
