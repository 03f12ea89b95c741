/*
 * Turns the song book's JSON text into songs ready to play. Parse checks the outer shape, then
 * passes each entry to Fault, which describes the first problem it meets; an empty answer lets the
 * song in. The typed reads at the end rely on those checks.
 */
#include "games/piano/songs_holder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace Piano {

namespace {

// Why a song cannot be played, or empty.
std::string Fault(const nlohmann::json& s, int keyCount) {
    if (!s.is_object()) return "not a song";
    auto notes = s.find("notes");
    auto rithm = s.find("rithm");
    if (notes == s.end() || !notes->is_array() || rithm == s.end() || !rithm->is_array())
        return "no notes or no rithm";
    if (notes->empty()) return "no notes";
    if (notes->size() != rithm->size()) return "notes and rithm differ in length";
    for (const auto& n : *notes) {
        // The type test comes first, because get<int> throws on a value such as a string.
        if (!n.is_number_integer() || n.get<int>() < 1 || n.get<int>() > keyCount)
            return "a note is not a key number from 1 to " + std::to_string(keyCount);
    }
    for (const auto& r : *rithm) {
        if (!r.is_number() || !std::isfinite(r.get<double>()) || r.get<double>() <= 0)
            return "a beat is not a positive number";
    }
    return {};
}

}  // namespace

SongsHolder SongsHolder::Parse(const std::string& text, int keyCount, bool* ok) {
    SongsHolder holder;
    if (ok) *ok = false;
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("songs") ||
        !doc["songs"].is_array()) {
        wx::Debug::LogError("Piano: the song book \"partitures\" is not a list of songs");
        return holder;
    }
    // A book whose songs are all skipped still counts as one and gives an empty list.
    if (ok) *ok = true;
    int index = 0;
    for (const auto& s : doc["songs"]) {
        std::string name = s.is_object() && s.contains("name") && s["name"].is_string()
                               ? s["name"].get<std::string>()
                               : "#" + std::to_string(index);
        // Counted before the check, so skipped songs keep their place: a nameless third entry is
        // "#2".
        ++index;
        std::string fault = Fault(s, keyCount);
        if (!fault.empty()) {
            wx::Debug::LogWarning("Piano: song \"" + name + "\" skipped: " + fault);
            continue;
        }
        Song song;
        song.name = name;
        song.notes = s["notes"].get<std::vector<int>>();
        song.rithm = s["rithm"].get<std::vector<float>>();
        holder.songs.push_back(std::move(song));
    }
    return holder;
}

}  // namespace Piano
