// Reads a save file the way the program does and says whether it records a game as won, for
// the end-to-end tests: the profile on disk, not the one in the program's memory, is what a child
// finds the next time.
//   profile_check FILE [--won GAME | --not-won GAME]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/nrbf/user_format.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: profile_check FILE [--won GAME | --not-won GAME]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "profile_check: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto user = nrbf::ParseUser(bytes);
    if (!user) {
        std::fprintf(stderr, "profile_check: %s: %s\n", argv[1], user.error().c_str());
        return 1;
    }
    bool won = false;
    std::printf("gamesCompleted:");
    for (const std::string& g : user.value().gamesCompleted) {
        std::printf(" %s", g.c_str());
        if (argc == 4 && g == argv[3]) won = true;
    }
    std::printf("\n");
    if (argc == 2) return 0;
    const bool wantWon = std::string(argv[2]) == "--won";
    if (won != wantWon) {
        std::fprintf(stderr, "profile_check: %s %s recorded as won\n", argv[3],
                     won ? "is" : "is not");
        return 1;
    }
    return 0;
}
