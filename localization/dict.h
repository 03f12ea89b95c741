#pragma once
// The languages' own names, as the language panel shows them.
#include <map>
#include <string>

namespace Quillon {

class Dict {
public:
    // Code -> display name, one entry per language the program speaks.
    static const std::map<std::string, std::string> lenguages;

    // "Missing" for a code not in the table.
    static std::string FromCode(const std::string& code);
};

}  // namespace Quillon
