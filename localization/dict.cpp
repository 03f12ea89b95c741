#include "localization/dict.h"

namespace Quillon {

// Every name in capitals, in its own script.
const std::map<std::string, std::string> Dict::lenguages = {
    {"es", "ESPAÑOL"},  {"en", "ENGLISH"},   {"de", "DEUTSCH"},
    {"fr", "FRANÇAIS"}, {"pt", "PORTUGUÊS"}, {"la", "ESPAÑOL LATINO"},
    {"ru", "РУССКИЙ"},  {"it", "ITALIANO"},  {"ko", "한국어"},
};

std::string Dict::FromCode(const std::string& code) {
    auto it = lenguages.find(code);
    return it == lenguages.end() ? std::string("Missing") : it->second;
}

}  // namespace Quillon
