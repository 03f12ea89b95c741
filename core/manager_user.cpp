#include "core/manager_user.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/game_keys.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/nrbf/user_format.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

struct LanguageGuess {
    const char* device;  // ISO 639-1 or 639-2 code, as the locale may give either
    const char* code;
};

// Catalan and Basque speakers in Spain read Spanish; Ukrainian and Belarusian speakers read
// Russian; Korean has its own narrations. Everyone else starts in English.
constexpr LanguageGuess kLanguageGuesses[] = {
    {"es", "es"},  {"spa", "es"}, {"ca", "es"},  {"cat", "es"}, {"eu", "es"},
    {"eus", "es"}, {"baq", "es"}, {"ru", "ru"},  {"rus", "ru"}, {"uk", "ru"},
    {"ukr", "ru"}, {"be", "ru"},  {"bel", "ru"}, {"fr", "fr"},  {"fra", "fr"},
    {"fre", "fr"}, {"de", "de"},  {"deu", "de"}, {"ger", "de"}, {"it", "it"},
    {"ita", "it"}, {"pt", "pt"},  {"por", "pt"}, {"ko", "ko"},  {"kor", "ko"},
};

// Spanish of the Americas (and "419", Latin America as a whole) reads the Latin American
// narrations.
constexpr const char* kLatinAmericanRegions[] = {"419", "AR", "BO", "CL", "CO", "CR", "CU",
                                                 "DO",  "EC", "GT", "HN", "MX", "NI", "PA",
                                                 "PE",  "PR", "PY", "SV", "US", "UY", "VE"};

bool LatinAmericanSpanish(const std::string& locale) {
    // "es_MX.UTF-8", "es-419", "es_AR@euro": the region follows the language.
    if (locale.size() < 5 || (locale[2] != '_' && locale[2] != '-') ||
        (locale.compare(0, 2, "es") != 0))
        return false;
    std::string region;
    for (size_t i = 3; i < locale.size() && std::isalnum(static_cast<unsigned char>(locale[i]));
         ++i)
        region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
    for (const char* r : kLatinAmericanRegions)
        if (region == r) return true;
    return false;
}

Score* FindScore(std::vector<Score>& scores, const std::string& level) {
    for (auto& s : scores)
        if (s.level == level) return &s;
    return nullptr;
}

}  // namespace

std::string ManagerUser::SaveFolder() {
    return (fs::path(wx::Storage::persistentDataPath()) / "Saves").string();
}

std::string ManagerUser::SavePath() {
    return (fs::path(SaveFolder()) / ("UserInfo" + Main::GameName + ".binary")).string();
}

namespace {

// A save is a few hundred bytes; anything far larger is not one, and reading it whole (a link
// to /dev/zero, a huge file) would take the memory.
constexpr uintmax_t kMaxSaveBytes = 1 << 20;
// Sane sizes for what the file holds: more than these is damage, not play.
constexpr size_t kMaxName = 256;
constexpr size_t kMaxList = 1000;

template <class T>
void CapList(std::vector<T>& list, const char* what, std::vector<std::string>& notes) {
    if (list.size() <= kMaxList) return;
    notes.push_back(std::string("User.") + what + " holds " + std::to_string(list.size()) +
                    " entries; the first " + std::to_string(kMaxList) + " are kept");
    list.resize(kMaxList);
}

// Values from the file are bounded before any screen uses them.
void Bound(User& u, std::vector<std::string>& notes) {
    const auto& langs = Main::Languages;
    if (std::find(langs.begin(), langs.end(), u.Language) == langs.end()) {
        notes.push_back("User.Language is not one of the nine languages (" +
                        std::to_string(u.Language.size()) + " bytes)");
        u.Language = ManagerUser::GetUserLanguage();
    }
    if (u.Name.size() > kMaxName) {
        notes.push_back("User.Name is " + std::to_string(u.Name.size()) + " bytes long");
        u.Name.resize(kMaxName);
    }
    // A string that is not UTF-8 is not written back as it came (a strict reader would refuse
    // the file): its plain letters are kept. The notes already name it.
    auto plain = [](std::string& t) {
        if (nrbf::IsValidUtf8(t)) return;
        std::string kept;
        for (char c : t)
            if (c >= 0x20 && c < 0x7f) kept += c;
        t = kept;
    };
    plain(u.Name);
    for (Score& s : u.Scores) plain(s.level);
    for (std::string& g : u.gamesCompleted) plain(g);
    CapList(u.Scores, "Scores", notes);
    CapList(u.Items, "Items", notes);
    CapList(u.gamesCompleted, "gamesCompleted", notes);
}

// The first byte at which the file differs from what a save of the profile read from it
// writes, or none. Our own saves read and rewrite to the same bytes, so a difference is damage
// that the reader let through (a Boolean byte of 0xFF reads as true and writes back as 0x01)
// or a file of another writer.
std::optional<size_t> FirstDifference(const User& user, const std::string& bytes) {
    std::vector<uint8_t> again;
    try {
        again = nrbf::SerializeUser(user);
    } catch (const std::exception&) {
        return 0;
    }
    const size_t n = std::min(again.size(), bytes.size());
    for (size_t i = 0; i < n; ++i)
        if (again[i] != static_cast<uint8_t>(bytes[i])) return i;
    if (again.size() != bytes.size()) return n;
    return std::nullopt;
}

}  // namespace

User& ManagerUser::DataLoad() {
    UserInfo = User{};
    keepUnreadable_ = false;
    // The sound manager picks the narrations of whatever language the profile holds now.
    ManagerSound::UserLanguage = [] { return UserInfo.Language; };

    const std::string folder = SaveFolder();
    const std::string path = SavePath();
    std::string error;
    if (!wx::Storage::EnsureDirectory(folder, &error)) wx::Debug::LogError("ManagerUser: " + error);
    for (const std::string& name :
         wx::Storage::RemoveUnfinishedWrites(folder, fs::path(path).filename().string()))
        wx::Debug::Log("ManagerUser: removed an unfinished save " + name);

    bool loaded = false;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (!ec && fs::exists(link)) {
        const fs::file_status st = fs::status(path, ec);
        std::string why;
        std::optional<std::string> bytes;
        if (ec || !fs::is_regular_file(st)) {
            why = "it is not a regular file";
        } else if (const uintmax_t size = fs::file_size(path, ec); ec || size > kMaxSaveBytes) {
            why = "it is larger than a save can be";
        } else if (::access(path.c_str(), R_OK) != 0 && errno == EACCES) {
            // Not damage: the file may be whole, only not ours to read. It stays as it is, and
            // this run must not write a new profile over it.
            wx::Debug::LogError("ManagerUser: the save file " + path +
                                " may not be read; it is left as it is and nothing will be "
                                "saved this run");
            keepUnreadable_ = true;
        } else {
            bytes = wx::Storage::ReadFile(path, kMaxSaveBytes);
            if (!bytes) why = "it cannot be read";
        }
        if (bytes) {
            std::vector<std::string> notes;
            nrbf::Result<User> parsed = nrbf::ParseUser(
                std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), &notes);
            if (parsed) {
                UserInfo = std::move(parsed).value();
                Bound(UserInfo, notes);
                loaded = true;
                if (notes.empty())
                    if (const auto at = FirstDifference(UserInfo, *bytes))
                        notes.push_back("a save writes it differently from byte " +
                                        std::to_string(*at) + " on");
                // What was read is not what the next save will write: the original is copied
                // aside first, so a damaged member name never silently costs the progress.
                if (!notes.empty()) {
                    std::string list;
                    for (size_t i = 0; i < notes.size() && i < 8; ++i)
                        list += (i ? "; " : "") + notes[i].substr(0, 120);
                    if (notes.size() > 8) list += "; ...";
                    if (!KeepAside(path, list, true)) keepUnreadable_ = true;
                }
            } else {
                why = parsed.error();
            }
        }
        // A profile we cannot read may still be recoverable by hand; it must not be lost to
        // the new one written below.
        if (!loaded && !keepUnreadable_ && !KeepAside(path, why)) keepUnreadable_ = true;
    }
    if (!loaded) {
        UserInfo.Scores.clear();
        UserInfo.gamesCompleted.clear();
        UserInfo.Items.clear();
        UserInfo.Language = GetUserLanguage();
        DataSave();
    }

    wx::Debug::Log("LANGUAGE: " + UserInfo.Language);
    READY = true;
    OnDataLoad.Invoke();
    return UserInfo;
}

bool ManagerUser::KeepAside(const std::string& path, const std::string& why, bool copy) {
    std::string aside, error;
    if (!wx::Storage::KeepAside(path, copy, &aside, &error)) {
        wx::Debug::LogError("ManagerUser: the save file " + path + " could not be read (" + why +
                            ") nor moved aside (" + error +
                            "); it is left as it is and nothing will be saved until it is moved");
        return false;
    }
    if (copy)
        wx::Debug::LogWarning(
            "ManagerUser: the save file " + path + " did not hold exactly what a save writes (" +
            why + "); what could be read is kept, and the original is copied to " + aside);
    else
        wx::Debug::LogWarning("ManagerUser: the save file " + path + " could not be read (" + why +
                              "); it is kept as " + aside + " and a new profile starts");
    return true;
}

bool ManagerUser::DataSave() {
    const std::string path = SavePath();
    // Handlers may still change the profile; what they change is written.
    OnDataSave.Invoke();
    if (keepUnreadable_) {
        wx::Debug::LogError("ManagerUser: the profile was not saved: " + path +
                            " holds an unreadable profile that could not be moved aside");
        return false;
    }
    std::string error;
    std::vector<uint8_t> bytes;
    try {
        bytes = nrbf::SerializeUser(UserInfo);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) wx::Storage::EnsureDirectory(SaveFolder(), &error);
    if (error.empty()) {
        std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        wx::Storage::AtomicWrite(path, view, &error);
    }
    if (!error.empty()) {
        wx::Debug::LogError("ManagerUser: the profile could not be saved to " + path + ": " +
                            error);
        return false;
    }
    return true;
}

void ManagerUser::DataErase() {
    const std::string path = SavePath();
    if (!wx::Storage::Exists(SaveFolder()) || !wx::Storage::Exists(path)) return;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        wx::Debug::LogError("ManagerUser: the save file " + path +
                            " could not be deleted: " + ec.message());
        return;
    }
    OnDataErase.Invoke();
}

std::string ManagerUser::KeepDatedCopy(const std::string& stamp) {
    const std::string path = SavePath();
    if (!wx::Storage::Exists(path)) return "-";
    auto bytes = wx::Storage::ReadFile(path);
    if (!bytes) {
        wx::Debug::LogError("ManagerUser: the save file " + path + " could not be read to keep");
        return {};
    }
    // Never over an earlier copy (two fresh starts in one second).
    std::string copy = path + ".before-fresh-start-" + stamp;
    for (int n = 2; wx::Storage::Exists(copy); ++n)
        copy = path + ".before-fresh-start-" + stamp + "-" + std::to_string(n);
    std::string error;
    if (!wx::Storage::AtomicWrite(copy, *bytes, &error)) {
        wx::Debug::LogError("ManagerUser: the save file could not be kept: " + error);
        return {};
    }
    wx::Debug::Log("ManagerUser: the profile is kept as " + copy);
    return copy;
}

std::string ManagerUser::GetUserLanguage() {
    const std::string device = wx::Application::systemLanguage();
    std::string code = "en";
    for (const auto& guess : kLanguageGuesses)
        if (device == guess.device) {
            code = guess.code;
            break;
        }
    if (code == "es") {
        const std::string locale = wx::Application::systemLocale();
        if (LatinAmericanSpanish(locale.substr(0, locale.find(':')))) code = "la";
    }
    wx::Debug::Log("Final language: " + code);
    return code;
}

void ManagerUser::ChangeLanguage(const std::string& leng) {
    const auto& codes = Main::Languages;
    if (std::find(codes.begin(), codes.end(), leng) == codes.end()) {
        wx::Debug::Log("Not found!");
        return;
    }
    wx::Debug::Log("From: " + UserInfo.Language);
    wx::Debug::Log("To: " + leng);
    UserInfo.Language = leng;
    DataSave();
    ManagerSound::UnloadNarrations();
    ManagerSound::LoadNarrations();
    OnChangeLenguage.Invoke();
}

Score* ManagerUser::ScoreLevel(int score, const std::string& level) {
    if (Score* record = FindScore(UserInfo.Scores, level)) {
        if (score > record->score) record->score = score;
        // A count at its ceiling stays there rather than wrapping to a negative one.
        if (record->counter < INT32_MAX) ++record->counter;
    } else {
        UserInfo.Scores.emplace_back(level, score, 1);
    }
    DataSave();
    // The save's handlers may have grown the list, so the record is looked up afresh.
    Score* record = FindScore(UserInfo.Scores, level);
    if (record) OnScoreLevel.Invoke(record);
    return record;
}

Score* ManagerUser::GetScoreLevel(const std::string& level) {
    wx::Debug::Log("Level: " + level);
    return FindScore(UserInfo.Scores, level);
}

bool ManagerUser::AddItem(int id) {
    auto& items = UserInfo.Items;
    if (std::find(items.begin(), items.end(), id) != items.end()) return false;
    items.push_back(id);
    DataSave();
    OnAddItem.Invoke(id);
    return true;
}

void ManagerUser::ResetForTests() {
    UserInfo = User{};
    READY = false;
    keepUnreadable_ = false;
    OnDataSave.Clear();
    OnDataLoad.Clear();
    OnDataErase.Clear();
    OnChangeLenguage.Clear();
    OnScoreLevel.Clear();
    OnAddItem.Clear();
    ManagerSound::UserLanguage = nullptr;
}

bool ManagerUser::GameCompleted(const std::string& game) {
    const auto& done = UserInfo.gamesCompleted;
    return std::find(done.begin(), done.end(), game) != done.end();
}

int ManagerUser::CompletedGameCount() {
    int n = 0;
    for (const char* key : GameKeys::kAll) n += GameCompleted(key) ? 1 : 0;
    return n;
}
