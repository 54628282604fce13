#pragma once
// The program's identification, fixed in the build.

#include <QString>

namespace core {

inline constexpr const char* kCodigoAplicativo = "ORV/VQ";
inline constexpr int kVersaoMaior = 1;
inline constexpr int kVersaoMenor = 5;
inline constexpr int kVersaoRevisao = 3;
QString nomeProduto();   // the descriptive name shown in captions and boxes
QString tituloPrograma(); // the second identification (About box, catalogue)

} // namespace core
