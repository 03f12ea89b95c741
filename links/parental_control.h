#pragma once
// The parental gate: a few digits spelt out in words, in the user's language, and nine numbered
// buttons. A reader presses the matching buttons in order and the waiting action runs (a page
// opens outside the app); any wrong press closes the gate. A young child who cannot read does
// not leave the app by tapping about.
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace wx {
class Text;
}
namespace Menu {
class ActionOnClickUI;
}

class ParentalControl : public wx::Component {
public:
    // The number words of one language.
    struct Code {
        std::string Language = "en";
        std::vector<std::string> Numbers = {"one", "two",   "three", "four", "five",
                                            "six", "seven", "eight", "nine"};
    };

    wx::Ref<wx::Text> stringCodeText;
    wx::Ref<wx::Text> numberCodeText;
    // Button j stands for the digit j + 1.
    std::vector<wx::Ref<Menu::ActionOnClickUI>> numberButtons;
    int codeLength = 4;
    // Number words per language; the first entry is the fallback.
    std::vector<Code> numbers = {Code{}};

    // What runs when the gate is solved; dropped when it is closed or failed.
    static inline std::function<void()> solutionCallback;

    // The opener's side: `action` waits behind a gate laid over the current screen. While a
    // gate is open (or on its way) the new action replaces the waiting one and no second gate
    // is stacked over it.
    static void Open(std::function<void()> action);
    // The gate on screen, if any.
    static ParentalControl* Current() { return current_.get(); }

    void Start() override;
    void OnDestroy() override;
    void CallbackNumber(int value);
    void CallbackClose();

    // The challenge: digit values 0 to 8 (value v is the digit v + 1).
    const std::vector<int>& challenge() const { return code; }
    void Inspect(wx::Inspector& ins) const override;

    static void ResetForTests();

private:
    // Draws a challenge whose digits are all different and do not follow the buttons' order.
    void Draw();
    const Code& WordsFor(const std::string& language) const;

    std::vector<int> code;
    int index = 0;
    bool closed_ = false;
    int backKey_ = 0;

    static inline wx::Ref<ParentalControl> current_;
    static inline bool opening_ = false;
};
