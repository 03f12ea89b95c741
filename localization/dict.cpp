#include "localization/dict.h"

namespace Quillon {

// "Pусский" starts with the Latin capital P (U+0050): that is how the panel has always shown
// it, so it stays.
const std::map<std::string, std::string> Dict::lenguages = {
    {"es", "ESPAÑOL"},
    {"en", "ENGLISH"},
    {"de", "DEUTSH"},
    {"fr", "FRANÇAIS"},
    {"pt", "PORTUGUÊS"},
    {"la", "ESPAÑOL LATINO"},
    {"ru",
     "P"
     "усский"},
    {"it", "ITALIANO"},
    {"ko", "한국어"},
};

std::string Dict::FromCode(const std::string& code) {
    auto it = lenguages.find(code);
    return it == lenguages.end() ? std::string("Missing") : it->second;
}

}  // namespace Quillon
