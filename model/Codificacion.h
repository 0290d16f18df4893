#pragma once

#include <string>
#include <string_view>

namespace tavisco {

// Text conversions between the program's UTF-16 texts and the byte encodings of its files.

// UTF-8 <-> UTF-16. Malformed input never fails: each bad byte or lone surrogate becomes U+FFFD.
std::u16string desdeUtf8(std::string_view utf8);
std::string aUtf8(std::u16string_view texto);

// ISO-8859-1, one byte per UTF-16 unit: units above U+00FF become '?'. Used for the names inside a
// project file, the web pages and the log.
std::string aLatin1(std::u16string_view texto);
std::u16string desdeLatin1(std::string_view bytes);

// Windows-1252, the 8-bit code page of text files that travel inside a project (an index or group
// list without byte-order mark). Characters it cannot hold become '?'.
std::string aCp1252(std::u16string_view texto);
std::u16string desdeCp1252(std::string_view bytes);

} // namespace tavisco
