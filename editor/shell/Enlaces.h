#pragma once

namespace tavisco::shell {

// The maker's web addresses: its home page (about box) and the program's page ("Sitio Web").
inline constexpr const char* kSitioAutor = "https://www.brenwolde.com/";
inline constexpr const char* kSitioPrograma = "https://www.brenwolde.com/tavisco/";
// Where a PDF reader can be found, for the help notice.
inline constexpr const char* kSitioLectorPdf = "https://apps.gnome.org/Evince/";

} // namespace tavisco::shell
