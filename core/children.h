#pragma once
// The children who play on this device, up to six, each with a profile of their own. The first
// child's profile is the installation's one save file of old (Saves/UserInfoWheelix.binary), so
// an older version or another reader still finds it; each further child has the same file in a
// folder of its own, Saves/Child2 to Saves/Child6. Which children there are, their names and
// pictures, and who played last are a small index in the device's settings file. Folder names
// come from the child's number only: a name typed by a parent never reaches a path.
#include <string>
#include <vector>

class Children {
public:
    static constexpr int kMax = 6;
    // The pictures: one of the five characters on one of these colours.
    static constexpr int kFigures = 5;
    static constexpr int kColours = 6;
    // Names are short: they sit under a picture.
    static constexpr size_t kMaxNameBytes = 48;
    static inline const std::string kSection = "children";

    struct Child {
        int number = 1;  // 1 to kMax; 1 is the first child
        std::string name;
        int figure = 0;
        int colour = 0;
    };

    // Reads the index (entries that make no sense are left out, with a log line) and looks
    // through Saves/ for folders that are no child's (logged, left as they are).
    static void Load();
    // The child asked for on the command line (0: none).
    static inline int requested = 0;
    // At start-up, before the profile is read: child `requested` (0: the child who played
    // last), made when it does not exist yet. False (logged) when it cannot be.
    static bool Start(int requested);

    // In order of their numbers.
    static const std::vector<Child>& List();
    static int Count() { return static_cast<int>(List().size()); }
    static const Child* Find(int number);
    // The child in play, and the child chosen last (kept over restarts).
    static int Active() { return active_; }
    static int Last() { return last_; }
    // The order the chooser shows them: the child chosen last first, then the others.
    static std::vector<int> ChoiceOrder();

    // Saves the profile in play, loads child `number`'s (fresh when missing or unreadable, as
    // the one profile always was) and makes everything that follows the profile follow it.
    static bool Choose(int number);
    // A new child with the first free number, or 0 when there are kMax already or the index
    // cannot be written. The child's profile is made when it first plays.
    static int Add(const std::string& name, int figure, int colour);
    static bool Rename(int number, const std::string& name);
    static bool SetPicture(int number, int figure, int colour);
    // The child leaves the index; its save file is first kept as a dated copy in its folder,
    // and nothing is removed when that copy cannot be made. The first child stays (a fresh
    // start erases its progress); the child in play hands over to the first.
    static bool Remove(int number);

    // "" for the first child, "Child<N>" for the others.
    static std::string Folder(int number);
    // A player-preference flag of the child in play (a tutorial seen, the final game won): the
    // first child's keys are the names of old, the others' carry their folder
    // ("Child2/FinalGameCompleted").
    static std::string PrefKey(const std::string& key);
    // The flags a child has of its own, as the menus and games name them.
    static constexpr const char* kFlags[] = {"MenuIntroPlayed", "FinalGameCompleted",
                                             "SimonCompleted", "FlowTutorial"};
    // A fresh start of the child in play: its own flags go, its brothers' and sisters' stay.
    static void DeleteFlags();
    // The settings file's section of a child's play-time count.
    static std::string PlayTimeSection(int number);
    // The name made fit to show: valid UTF-8, no control characters, at most kMaxNameBytes.
    static std::string CleanName(const std::string& name);

    static void ResetForTests();

private:
    static bool SaveIndex();
    static void Activate(int number);

    static inline std::vector<Child> list_;
    static inline bool loaded_ = false;
    static inline int active_ = 1;
    static inline int last_ = 1;
};
