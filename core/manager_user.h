#pragma once
// The one user profile of the installation: loaded (or created) once at start-up, kept in
// memory for the whole process and written whole to the save file on every change.
#include <string>

#include "core/events.h"
#include "core/score.h"
#include "core/user.h"

class ManagerUser {
public:
    static inline User UserInfo;
    // Turns true once the first DataLoad() has finished and stays true.
    static inline bool READY = false;

    static inline Events::Void OnDataSave;
    static inline Events::Void OnDataLoad;
    static inline Events::Void OnDataErase;
    static inline Events::Void OnChangeLenguage;
    // The pointer is the record inside UserInfo.Scores, valid until that list next changes.
    static inline Events::ScoreObj OnScoreLevel;
    static inline Events::Int OnAddItem;

    // Loads the save file, or creates the profile on the first run (and when the file on disk
    // is unreadable: that file is kept aside under a new name, never overwritten).
    static User& DataLoad();
    // Writes the profile; the previous file stays whole whatever happens. Returns false (and
    // logs why) when it could not be written; the profile in memory is kept as it is.
    static bool DataSave();
    static void DataErase();
    // Before a fresh start: writes a copy of the save file, byte for byte, beside it under a
    // name that carries `stamp` (a date and time). Returns the copy's path; empty (logged) when
    // there is a file and no copy could be made. With no save file there is nothing to keep
    // and the result is "-".
    static std::string KeepDatedCopy(const std::string& stamp);
    static std::string GetUserLanguage();
    static void ChangeLanguage(const std::string& leng);
    // The scene's record after counting this score. Valid until UserInfo.Scores next changes.
    static Score* ScoreLevel(int score, const std::string& level);
    // The scene's record, or null.
    static Score* GetScoreLevel(const std::string& level);
    static bool AddItem(int id);
    // Whether a play of this game key has been won (the key as the profile records it).
    static bool GameCompleted(const std::string& game);
    // How many of the seventeen games have been won (names repeated or unknown do not count).
    static int CompletedGameCount();

    // persistentDataPath/Saves and the save file in it.
    static std::string SaveFolder();
    static std::string SavePath();

    // Tests: a profile never loaded, no handlers.
    static void ResetForTests();

private:
    // Moves the file to the first free ".unreadable-N" name; with `copy` it stays in place too.
    static bool KeepAside(const std::string& path, const std::string& why, bool copy = false);

    // Set when an unreadable save file could not be moved aside: saving would replace the
    // only copy of it, so the session runs without saving instead.
    static inline bool keepUnreadable_ = false;
};
