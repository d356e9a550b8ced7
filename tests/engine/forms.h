// Argument forms and prefixes spelled out code point by code point, kept apart
// from the engine's own lists so that a wrong literal there is caught here.
#pragma once

#include <string>

namespace tarnel::testing {

// First person
inline const std::string ngo = "\u014B\u006F\u0302";                       // ŋô
inline const std::string ngene = "\u014B\u0067\u0259\u0302\u006E\u0065";   // ŋgə̂ne
inline const std::string ngi = "\u014B\u0067\u0069\u0302";                 // ŋgî
inline const std::string gennji = "\u0067\u0259\u0272\u025F\u0069\u0302";  // gəɲɟî
// Second person
inline const std::string nu = "\u006E\u0075\u0302";                        // nû
inline const std::string nene = "\u006E\u0065\u0302\u006E\u0065";          // nêne
inline const std::string nennji = "\u006E\u0065\u0302\u0272\u025F\u0069";  // nêɲɟi
// Third person
inline const std::string ce = "\u0063\u0259\u0302";                        // cə̂
inline const std::string aete = "\u00E6\u0074\u0259\u0302";                // ætə̂
inline const std::string cene = "\u0063\u0259\u0302\u006E\u0065";          // cə̂ne
inline const std::string ceji = "\u0063\u0259\u0302\u025F\u0069";          // cə̂ɟi
inline const std::string aetene = "\u00E6\u0074\u0259\u0302\u006E\u0065";  // ætə̂ne
inline const std::string aeteji = "\u00E6\u0074\u0259\u0302\u025F\u0069";  // ætə̂ɟi
// Prefixes
inline const std::string ae = "\u00E6";         // æ
inline const std::string nae = "\u006E\u00E6";  // næ
inline const std::string ke = "\u006B\u0259";   // kə
inline const std::string re = "\u0072\u0259";   // rə

}  // namespace tarnel::testing
