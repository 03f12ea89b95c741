/*
 * Keeps the list of children in memory, mirrors it to one section of the settings file, and points
 * the rest of the program at the profile of whichever child plays. Load builds the list from that
 * section, and Start or Choose then picks a child through Activate. A parent's changes edit list_
 * and then go through SaveIndex. Once loaded, the numbers in the list are unique, lie between 1
 * and kMax, and include child 1, which Remove refuses.
 */
#include "core/children.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/fresh_start.h"
#include "core/manager_user.h"
#include "core/nrbf/user_format.h"
#include "core/parents_settings.h"
#include "core/play_time.h"
#include "core/profile_switch.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/settings_file.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

fs::path SavesFolder() {
    return fs::path(wx::Storage::persistentDataPath()) / "Saves";
}

// A child's folder must be a folder of its own under Saves/: a link put in its place could
// send the child's saves anywhere on the device.
bool FolderIsSafe(int number, std::string* why) {
    const std::string folder = Children::Folder(number);
    if (folder.empty()) return true;
    std::error_code ec;
    // symlink_status describes the entry itself. Plain status would follow a link and report the
    // folder behind it, so a link to a folder would pass the test below.
    const fs::file_status st = fs::symlink_status(SavesFolder() / folder, ec);
    if (ec || !fs::exists(st)) return true;  // made when the child first plays
    if (fs::is_directory(st)) return true;
    *why = fs::is_symlink(st) ? "it is a link" : "it is not a folder";
    return false;
}

// The remainder wraps the number into both ranges. Child 2 gets figure 1 and colour 1; child 6
// gets figure 0 again, but with colour 5, so it still differs from child 1.
Children::Child Default(int number) {
    // Each new child looks different from the ones before, until a parent picks.
    return {number, "", (number - 1) % Children::kFigures, (number - 1) % Children::kColours};
}

}  // namespace

std::string Children::Folder(int number) {
    return number <= 1 ? std::string() : "Child" + std::to_string(number);
}

std::string Children::PrefKey(const std::string& key) {
    return active_ <= 1 ? key : Folder(active_) + "/" + key;
}

void Children::DeleteFlags() {
    for (const char* flag : kFlags) wx::PlayerPrefs::DeleteKey(PrefKey(flag));
}

std::string Children::PlayTimeSection(int number) {
    return number <= 1 ? ParentsSettings::kPlayTimeSection
                       : ParentsSettings::kPlayTimeSection + "_child" + std::to_string(number);
}

std::string Children::CleanName(const std::string& name) {
    std::string kept;
    // Judged once, on the whole name: a single broken sequence costs it every byte from 0x80 up,
    // leaving plain ASCII. What is kept is valid UTF-8 either way.
    const bool utf8 = nrbf::IsValidUtf8(name);
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) continue;
        if (!utf8 && c >= 0x80) continue;
        kept += static_cast<char>(c);
    }
    // Cut on a character's first byte, never inside one.
    if (kept.size() > kMaxNameBytes) {
        // kept[cut] is the first byte to go. If a two-byte letter fills bytes 47 and 48, byte 48
        // is a continuation byte, so cut steps back to 47 and the whole letter is dropped.
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
        kept.resize(cut);
    }
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    kept.erase(0, first);
    kept.erase(kept.find_last_not_of(' ') + 1);
    return kept;
}

void Children::Load() {
    loaded_ = true;
    list_.clear();
    last_ = 1;
    const nlohmann::json section = ParentsSettings::File().Section(kSection);
    const nlohmann::json list = section.value("list", nlohmann::json::array());
    auto bad = [](const std::string& why) {
        wx::Debug::LogWarning("Children: an entry of the index is left out: " + why);
    };
    if (!list.is_array()) {
        bad("the list is not a list");
    } else {
        for (const nlohmann::json& e : list) {
            // Accepted numbers are distinct and at most kMax, so this limit is reached only with
            // child 1 among them, and adding the first child below cannot push the list past kMax.
            if (list_.size() >= kMax) {
                bad("there are more than " + std::to_string(kMax) + " children");
                break;
            }
            // A missing key gives the fallback; a value of the wrong kind or out of range gives
            // min - 1, which the test below rejects. A figure of 5 comes back as -1 and drops the
            // entry, a missing figure is 0, and a missing number is 0 too, which drops the entry.
            auto number = [&](const char* key, int min, int max, int fallback) {
                const auto it = e.find(key);
                if (it == e.end()) return fallback;
                if (!it->is_number_integer() || *it < min || *it > max) return min - 1;
                return it->get<int>();
            };
            if (!e.is_object()) {
                bad("not a record");
                continue;
            }
            Child c;
            c.number = number("number", 1, kMax, 0);
            c.figure = number("figure", 0, kFigures - 1, 0);
            c.colour = number("colour", 0, kColours - 1, 0);
            if (c.number < 1 || c.figure < 0 || c.colour < 0) {
                bad("a number out of range");
                continue;
            }
            if (Find(c.number)) {
                bad("child " + std::to_string(c.number) + " twice");
                continue;
            }
            if (const auto it = e.find("name"); it != e.end() && it->is_string())
                c.name = CleanName(it->get<std::string>());
            std::string why;
            if (!FolderIsSafe(c.number, &why)) {
                wx::Debug::LogError("Children: child " + std::to_string(c.number) +
                                    " is left out: Saves/" + Folder(c.number) + " " + why);
                continue;
            }
            list_.push_back(c);
        }
    }
    // The first child always exists: it is the profile of an installation with no index.
    if (!Find(1)) list_.push_back(Default(1));
    std::sort(list_.begin(), list_.end(),
              [](const Child& a, const Child& b) { return a.number < b.number; });
    // Looked up after the first child is in place, so last_ names someone in the list: an unknown
    // or missing number leaves it at 1.
    if (const auto it = section.find("last");
        it != section.end() && it->is_number_integer() && Find(it->get<int>()))
        last_ = it->get<int>();

    // Folders nobody made here (a copy by hand, a removed child's) are never read nor written.
    std::error_code ec;
    for (fs::directory_iterator d(SavesFolder(), ec), end; !ec && d != end; d.increment(ec)) {
        std::error_code sec;
        if (!d->is_directory(sec) && !d->is_symlink(sec)) continue;
        const std::string name = d->path().filename().string();
        bool known = false;
        for (const Child& c : list_) known = known || name == Folder(c.number);
        if (!known)
            wx::Debug::Log("Children: the folder Saves/" + CleanName(name) +
                           " is no child's and is left as it is");
    }
}

// The parameter hides the static member of the same name, so only the value passed in counts.
bool Children::Start(int requested) {
    if (!loaded_) Load();
    bool ok = true;
    int number = requested > 0 ? requested : last_;
    std::string why;
    if (number > kMax) {
        why = "there are at most " + std::to_string(kMax) + " children";
    } else if (!FolderIsSafe(number, &why)) {
        why = "Saves/" + Folder(number) + " " + why;
    }
    // why doubles as the refusal flag: it stays empty unless a test above failed. Asking for child
    // 7 makes the first child play and gives false, and last_ ends up as 1.
    if (!why.empty()) {
        wx::Debug::LogError("Children: child " + std::to_string(number) + " cannot play: " + why +
                            "; the first child plays");
        number = 1;
        ok = false;
    } else if (!Find(number)) {
        list_.push_back(Default(number));
        std::sort(list_.begin(), list_.end(),
                  [](const Child& a, const Child& b) { return a.number < b.number; });
        wx::Debug::Log("Children: child " + std::to_string(number) + " is new");
    }
    Activate(number);
    // A device with one child and no choice keeps its settings file as it was.
    if (number != last_ || Count() > 1) {
        last_ = number;
        SaveIndex();
    }
    return ok;
}

const std::vector<Children::Child>& Children::List() {
    if (!loaded_) Load();
    return list_;
}

// Searches only what is in memory, without loading. The pointer leads into list_, so it holds only
// until the list next changes.
const Children::Child* Children::Find(int number) {
    for (const Child& c : list_)
        if (c.number == number) return &c;
    return nullptr;
}

std::vector<int> Children::ChoiceOrder() {
    std::vector<int> order;
    if (Find(last_)) order.push_back(last_);
    for (const Child& c : List())
        if (c.number != last_) order.push_back(c.number);
    return order;
}

// Sets together the three things that name a child's data, so saves, play time and the keys from
// PrefKey belong to the same child. It loads nothing: the caller has to see to DataLoad.
void Children::Activate(int number) {
    active_ = number;
    ManagerUser::ChildFolder = Folder(number);
    PlayTime::UseSection(PlayTimeSection(number));
}

bool Children::Choose(int number) {
    if (!Find(number)) {
        wx::Debug::LogError("Children: there is no child " + std::to_string(number));
        return false;
    }
    std::string why;
    if (!FolderIsSafe(number, &why)) {
        wx::Debug::LogError("Children: child " + std::to_string(number) + " cannot play: Saves/" +
                            Folder(number) + " " + why);
        return false;
    }
    // The child already in play is not loaded again while READY is set. Otherwise the old language
    // is noted first, because after DataLoad UserInfo belongs to the new child.
    if (number != active_ || !ManagerUser::READY) {
        const std::string oldLanguage = ManagerUser::UserInfo.Language;
        // Every change was saved as it happened: the child leaving has nothing left to write,
        // and a file that is not written stays byte for byte what it was.
        Activate(number);
        ManagerUser::DataLoad();
        ProfileSwitch::Apply(oldLanguage);
    }
    wx::Debug::Log("Children: child " + std::to_string(number) + " plays");
    if (last_ != number) {
        last_ = number;
        SaveIndex();
    }
    return true;
}

int Children::Add(const std::string& name, int figure, int colour) {
    List();
    if (Count() >= kMax) return 0;
    // Fewer than kMax children with distinct numbers leave a gap no higher than kMax, so the
    // search ends in range: with 1 and 3 taken it gives 2.
    int number = 1;
    while (Find(number)) ++number;
    Child c = Default(number);
    c.name = CleanName(name);
    if (figure >= 0 && figure < kFigures) c.figure = figure;
    if (colour >= 0 && colour < kColours) c.colour = colour;
    list_.push_back(c);
    std::sort(list_.begin(), list_.end(),
              [](const Child& a, const Child& b) { return a.number < b.number; });
    if (!SaveIndex()) {
        list_.erase(std::find_if(list_.begin(), list_.end(),
                                 [&](const Child& x) { return x.number == number; }));
        return 0;
    }
    wx::Debug::Log("Children: child " + std::to_string(number) + " is new");
    return number;
}

bool Children::Rename(int number, const std::string& name) {
    List();
    for (Child& c : list_)
        if (c.number == number) {
            c.name = CleanName(name);
            return SaveIndex();
        }
    return false;
}

bool Children::SetPicture(int number, int figure, int colour) {
    List();
    if (figure < 0 || figure >= kFigures || colour < 0 || colour >= kColours) return false;
    for (Child& c : list_)
        if (c.number == number) {
            c.figure = figure;
            c.colour = colour;
            return SaveIndex();
        }
    return false;
}

bool Children::Remove(int number) {
    List();
    // Child 1 has an empty folder name, so the path below would be Saves itself and the rename
    // would take every child's data with it.
    if (number == 1 || !Find(number)) return false;
    // The child in play hands over first: its last save must not make the folder again.
    if (active_ == number && !Choose(1)) return false;
    // The whole folder is renamed, never emptied: the child's progress stays on the device
    // under a dated name that no child's folder has.
    const fs::path folder = SavesFolder() / Folder(number);
    std::error_code ec;
    // A child who never played may have no folder, and then only its index entry goes. A link is
    // moved itself, not what it points to.
    if (fs::exists(fs::symlink_status(folder, ec))) {
        const std::string stem = folder.string() + ".removed-" + FreshStart::Stamp();
        std::string aside = stem;
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = stem + "-" + std::to_string(n);
        fs::rename(folder, aside, ec);
        if (ec) {
            wx::Debug::LogError("Children: child " + std::to_string(number) +
                                " is kept: its folder could not be put aside (" + ec.message() +
                                ")");
            return false;
        }
        wx::Debug::Log("Children: child " + std::to_string(number) + "'s profile is kept as " +
                       aside);
    }
    // Reached only once the folder is out of the way, so a later child given this number does not
    // find the old saves.
    list_.erase(std::find_if(list_.begin(), list_.end(),
                             [&](const Child& c) { return c.number == number; }));
    if (last_ == number) last_ = 1;
    SaveIndex();
    return true;
}

bool Children::SaveIndex() {
    nlohmann::json list = nlohmann::json::array();
    for (const Child& c : list_)
        list.push_back(
            {{"number", c.number}, {"name", c.name}, {"figure", c.figure}, {"colour", c.colour}});
    wx::SettingsFile& f = ParentsSettings::File();
    // The section is replaced whole, so list_ must have been loaded before, or the stored children
    // would be lost.
    f.SetSection(kSection, {{"last", last_}, {"list", list}});
    std::string error;
    if (f.Save(&error)) return true;
    wx::Debug::LogError("Children: the list of children could not be saved: " + error);
    return false;
}

// Goes back to the state before Load, so the next List or Start reads the index again. ChildFolder
// and the play-time section are left as they were.
void Children::ResetForTests() {
    list_.clear();
    loaded_ = false;
    active_ = last_ = 1;
}
