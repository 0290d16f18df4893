#pragma once

#include <ctime>
#include <string>

namespace tavisco {

// The date and time the program writes on printed pages, web pages and its log: Spanish order
// (day, month, year; 24-hour clock) whatever the machine's locale, since the program speaks
// Spanish and a page printed on a machine set to English must still read as a Spanish date.
// "14/12/2026 9:05:03": day and month with two digits, the year with four, the hour without a
// leading zero. ASCII only.
std::string fechaHoraTexto(const std::tm& momento);

// The local date and time now, as above.
std::string fechaHoraActual();

} // namespace tavisco
