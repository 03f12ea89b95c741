#pragma once
// The song book: songs as key numbers (counted from 1) and the beats from each note to the
// next. It is read from the text resource "partitures", a JSON object {"songs": [...]}.
#include <string>
#include <vector>

namespace Piano {

struct Song {
    std::string name;
    std::vector<int> notes;
    std::vector<float> rithm;
};

class SongsHolder {
public:
    std::vector<Song> songs;

    // Parses the song book. A song that cannot be played (no notes, `notes` and `rithm` of
    // different lengths, a key outside 1 .. `keyCount`, a beat that is not a positive number)
    // is left out with a log line naming it, so a game never reads past a song's end; `ok` is
    // false when the text is not a song book at all (then nothing is kept).
    static SongsHolder Parse(const std::string& text, int keyCount, bool* ok = nullptr);
};

}  // namespace Piano
