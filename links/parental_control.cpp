/*
 * Holds an action back until a random sequence of digits has been pressed in order. Open stores
 * the action and loads the gate scene; Start then claims the single gate slot, Draw sets the
 * challenge and CallbackNumber checks each press. The action, the current gate and the opening
 * flag are static, so they are shared by all instances and outlive a single gate.
 */
#include "links/parental_control.h"

#include <algorithm>

#include "core/back_key.h"
#include "core/manager_scenes.h"
#include "core/manager_user.h"
#include "menus/action_on_click_ui.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/graphic.h"
#include "util/utils.h"

namespace {

constexpr int kDigits = 9;

// A run of neighbouring buttons, up or down (1-2-3-4, 7-6-5-4): what a child tapping along the
// row would press. Such a challenge is drawn again.
bool FollowsButtonOrder(const std::vector<int>& code) {
    // A single digit would leave both flags true, and Draw would then redraw forever.
    if (code.size() < 2) return false;
    bool up = true, down = true;
    for (size_t k = 1; k < code.size(); ++k) {
        up = up && code[k] == code[k - 1] + 1;
        down = down && code[k] == code[k - 1] - 1;
    }
    return up || down;
}

}  // namespace

void ParentalControl::Open(std::function<void()> action) {
    solutionCallback = std::move(action);
    // The flag covers the time between the request and Start, when current_ is not set yet.
    if (current_ || opening_) return;
    opening_ = true;
    wx::AsyncHandle op = ManagerScenes::LoadSceneAdditiveMerge("ParentalControl");
    if (op && op->failed()) {
        wx::Debug::LogWarning("ParentalControl: the gate could not be opened");
        // Without this reset, the next Open would return early and never load a gate.
        opening_ = false;
        solutionCallback = nullptr;
    }
}

void ParentalControl::Start() {
    opening_ = false;
    if (current_ && current_.get() != this) {
        // One gate at a time: the one already open keeps the challenge the reader is solving.
        wx::Destroy(gameObject());
        // From here on CallbackNumber ignores presses that still reach this duplicate.
        closed_ = true;
        return;
    }
    current_ = this;
    backKey_ = BackKey::Opened([this] { CallbackClose(); });
    Draw();
}

void ParentalControl::Draw() {
    // Digits are taken from a shuffle without repeats, so nine is the most a code can hold.
    codeLength = std::clamp(codeLength, 1, kDigits);
    code.assign(codeLength, 0);
    index = 0;
    const Code& words = WordsFor(ManagerUser::UserInfo.Language);
    std::vector<int> order;
    do {
        order = Quillon::Utils::ShuffledIndexArray(kDigits);
        std::copy_n(order.begin(), codeLength, code.begin());
    } while (FollowsButtonOrder(code));
    std::string challengeText;
    for (int k = 0; k < codeLength; ++k) {
        // Value 3 reads "four"; if the language lists only three words, it reads "4" instead.
        const int v = code[k];
        challengeText +=
            v < static_cast<int>(words.Numbers.size()) ? words.Numbers[v] : std::to_string(v + 1);
        if (k + 1 < codeLength) challengeText += " - ";
    }
    for (size_t j = 0; j < numberButtons.size(); ++j) {
        Menu::ActionOnClickUI* b = numberButtons[j].get();
        if (!b) continue;
        if (b->text) b->text->text = std::to_string(j + 1);
        // The same zero-based value as in code: the button labelled 4 reports 3.
        const int value = static_cast<int>(j);
        b->function = [this, value] { CallbackNumber(value); };
    }
    if (stringCodeText) stringCodeText->text = challengeText;
    if (numberCodeText) numberCodeText->text.clear();
}

const ParentalControl::Code& ParentalControl::WordsFor(const std::string& language) const {
    static const Code kDefault;
    for (const Code& c : numbers)
        if (c.Language == language) return c;
    return numbers.empty() ? kDefault : numbers.front();
}

void ParentalControl::CallbackNumber(int value) {
    // Presses that arrive in the frame the gate closes must not count.
    if (closed_ || index >= static_cast<int>(code.size())) return;
    wx::Debug::Log("CallbackNumber: " + std::to_string(value));
    if (value != code[index]) {
        CallbackClose();
        return;
    }
    if (numberCodeText) numberCodeText->text += std::to_string(value + 1);
    ++index;
    if (index < static_cast<int>(code.size())) {
        if (numberCodeText) numberCodeText->text += " - ";
        return;
    }
    // Taken out first because CallbackClose empties solutionCallback; the local keeps the action
    // so it can run after the close.
    std::function<void()> action = std::move(solutionCallback);
    solutionCallback = nullptr;
    CallbackClose();
    if (action) action();
}

void ParentalControl::CallbackClose() {
    solutionCallback = nullptr;
    if (closed_) return;
    closed_ = true;
    BackKey::Closed(backKey_);
    backKey_ = 0;
    wx::Destroy(gameObject());
}

void ParentalControl::OnDestroy() {
    BackKey::Closed(backKey_);
    backKey_ = 0;
    // A discarded duplicate must not drop the action of the gate still open.
    if (current_.get() == this) {
        current_ = nullptr;
        // Gone with its screen: what waited behind it goes too.
        solutionCallback = nullptr;
    }
}

void ParentalControl::Inspect(wx::Inspector& ins) const {
    ins.Field("codeLength", codeLength);
    ins.Field("index", index);
}

void ParentalControl::ResetForTests() {
    solutionCallback = nullptr;
    current_ = nullptr;
    opening_ = false;
}
