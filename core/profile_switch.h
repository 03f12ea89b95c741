#pragma once
// After another profile was loaded in place of the one in play (a fresh start, another child):
// what the program took from the profile at start-up follows the new one.
#include <string>

class ProfileSwitch {
public:
    // The adverts' flag, the purse, the muted music and, when it differs from `oldLanguage`, the narrations and
    // every translated text.
    static void Apply(const std::string& oldLanguage);
};
