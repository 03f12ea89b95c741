#pragma once
// The parents' section of the children: their pictures in a row (a tap picks one), the picked
// child's character, colour and name, a new child, and the removal of one after a confirmation.
// Each change is written at once (Children); the removed child's progress is kept aside.
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace wx {
class Image;
class InputField;
class Text;
}  // namespace wx

namespace Menu {

class ParentsChildren : public wx::Component {
public:
    // One place in the row; the first Children::kMax are the children, in number order.
    struct Slot {
        wx::Ref<wx::GameObject> root;
        // The picture is made again whenever it changes (scene data builds it).
        wx::Ref<wx::GameObject> holder;
        wx::Ref<wx::GameObject> ring;
        wx::Ref<wx::Text> name;
    };
    std::vector<Slot> slots;
    wx::Ref<wx::GameObject> addButton;
    // By figure and by colour index; the picked one is ringed.
    std::vector<wx::Ref<wx::GameObject>> figureRings, colourRings;
    wx::Ref<wx::InputField> nameField;
    wx::Ref<wx::GameObject> removeButton;
    wx::Ref<wx::GameObject> confirm;
    std::function<void(wx::GameObject* holder, int figure, int colour)> makePicture;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    int selected() const { return selected_; }
    void CallbackSelect(int slot);
    void CallbackAdd();
    void CallbackFigure(int figure);
    void CallbackColour(int colour);
    void CallbackName(const std::string& name);
    void CallbackRemove();
    void CallbackConfirmRemove(bool yes);
    void Refresh();

    void Inspect(wx::Inspector& ins) const override;

private:
    void PlayClick();

    int selected_ = 1;
    bool started_ = false;
    int confirmKey_ = 0;
    // What each slot's picture shows now, so that it is made again only when it changes.
    std::vector<int> shown_;
};

}  // namespace Menu
