// libFuzzer target for the device's settings file. Beyond "no crash, no leak, no UB": a typed
// read never gives a value outside the range asked for, and a document the reader accepts
// keeps every key it holds over a rewrite, with the one value set by the rewrite read back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/settings_file.h"

namespace {

std::filesystem::path gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wx::Debug::SetStderr(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "wheelix-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) abort();
    gDir = tmpl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (auto& e : std::filesystem::directory_iterator(gDir)) std::filesystem::remove(e.path());
    const std::string path = (gDir / "settings.json").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    wx::SettingsFile f(path);
    f.Load();
    const nlohmann::json before = f.document();
    if (!before.is_object()) __builtin_trap();
    const int music = f.GetInt("parents", "music", 100, 0, 100);
    const double seconds = f.GetNumber("play_time", "seconds", 0, 0, 86400);
    if (music < 0 || music > 100 || !(seconds >= 0 && seconds <= 86400)) __builtin_trap();
    (void)f.GetBool("parents", "child_lock", false);
    (void)f.GetString("play_time", "date", "");

    f.Set("parents", "music", 42);
    if (!f.Save()) return 0;
    wx::SettingsFile again(path);
    again.Load();
    if (again.GetInt("parents", "music", -1, 0, 100) != 42) __builtin_trap();
    for (const auto& [key, value] : before.items()) {
        if (key == "parents") continue;
        if (again.document().value(key, nlohmann::json()) != value) __builtin_trap();
    }
    return 0;
}
