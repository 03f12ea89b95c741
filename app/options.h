#pragma once
// The command line of `wheelix`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir, cacheDir;
    std::string lang;
    std::string catalogue;  // base address of the more-apps catalogue; empty: none
    std::optional<uint64_t> seed;
    std::string scene;
    std::string script;  // "-" reads standard input
    int fps = 60;
    int width = 1334, height = 750;
    bool windowSet = false;
    bool fullscreen = false;
    int child = 0;  // 0: the child who played last
    bool mute = false;
    std::string audioOut;
    std::string logFile;
    std::string logLevel = "info";
    bool listScenes = false, help = false, version = false;
};

// Parses argv; on a bad flag returns nullopt with `error` set (one line, no newline).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
