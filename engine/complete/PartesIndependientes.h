#pragma once

#include "engine/complete/Planteo.h"

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// The independent parts of a school: groups and teachers linked by the subjects between them. Two
// parts share no group and no teacher, so each can be timetabled on its own, and the school has a
// timetable exactly when every part has one (several centres in one shift, or sections of a school
// with their own staff). Each part lists its subject positions ascending; the parts come smallest
// first (by the slots their subjects can use: a small part that has no timetable is found before
// the large ones are searched), then by their first subject.
std::vector<std::vector<std::int32_t>> partesIndependientes(const Planteo& planteo);

} // namespace tavisco::motor
