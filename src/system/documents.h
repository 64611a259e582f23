#pragma once
// Where the user finds the program's documents: the README, the catalogue
// format and the example catalogues, as --help and the printed catalogue name
// them. Installed on Linux (the package's documentation folder, and the
// manual page); on Windows, the files the zip keeps beside fractales.exe.

#include <string>

namespace fractales {

struct DocumentPlaces {
  std::string folder;     // ends in the system's separator
  std::string readme;     // each inside `folder`
  std::string catalogue;
  std::string examples;   // a folder, ending in the separator
  bool manualPage = false;  // whether `man fractales` is there too
};

DocumentPlaces Documents();

}  // namespace fractales
