/*
 * Turns a ring of characters and opens the one in front, or the final game once every game is won.
 * Drags turn the items directly through ZoneDrag; releases and keys end in SelectMenuItem, whose
 * routine MenuMovement animates the turn, settles it with MoveMenuInstant and then loads the
 * character's scene unless dontOpenAfterMovement is set. deltaSum_ runs opposite to the items:
 * turning them by +72 degrees goes with 72 less in deltaSum_, and item i stands in front at -i *
 * itemOffset_. Start must read the first item's position before anything is placed from it.
 */
#include "menus/circular_menu.h"

#include <algorithm>
#include <cmath>

#include "core/back_key.h"
#include "core/children.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "localization/lenguage.h"
#include "menus/character_menu.h"
#include "menus/circular_menu_item.h"
#include "menus/desplegable.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Menu {

namespace {

wx::AudioClipPtr ClickClip() {
    Main* main = Main::Instance();
    return main ? main->clickButtonMenu : nullptr;
}

void SetActive(const wx::Ref<wx::GameObject>& go, bool on) {
    if (wx::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// Arithmetic -----------------------------------------------------------------------------------

int CircularMenu::SnapIndex(float deltaSum, float itemOffset, int count) {
    // An empty carousel, or a zero offset that could not be divided by, counts as item 0.
    if (count <= 0 || itemOffset == 0) return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    int index = static_cast<int>(std::nearbyint(-deltaSum / itemOffset));
    // The remainder keeps its sign, so negative results are lifted back into range: with five
    // items 72 degrees apart, a sum of -150 gives 2, while +100 gives -1 and so item 4.
    index %= count;
    if (index < 0) index += count;
    return index;
}

float CircularMenu::positiveAngle(float a) {
    // fmod keeps the sign of its argument, so -72 stays -72 here and becomes 288 below.
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

void CircularMenu::MoveAngle(float deltaSum, float itemOffset, int index, int& direction,
                             float& angle) {
    // The signed turn still needed, between -360 and 360, since item index is in front when
    // deltaSum equals -itemOffset * index.
    float a = std::fmod(deltaSum + itemOffset * static_cast<float>(index), 360.0f);
    // From item 0 to 1, a is 72: forward by 72. From 4 to 0, a is -288: also forward, and
    // positiveAngle makes it 72.
    if ((a > 0 && a < 180) || a < -180) {
        direction = 1;
        angle = a;
    } else {
        direction = -1;
        // From item 0 to 4, a is 288, giving 72 backward; from 1 to 0, a is -72, giving 432, which
        // wraps to 72. With a at 0 this yields 360, which wraps to no turn at all.
        angle = 360 - a;
    }
    angle = positiveAngle(angle);
}

int CircularMenu::PreviousItem(int selected) {
    int i = (selected - 1) % 5;
    return i < 0 ? i + 5 : i;
}

int CircularMenu::NextItem(int selected) {
    return (selected + 1) % 5;
}

CarouselPoint CircularMenu::TurnAboutUp(CarouselPoint p, float degrees) {
    float r = degrees * wx::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// Lifecycle ------------------------------------------------------------------------------------

void CircularMenu::Awake() {
    // The items and click zones reach this menu through static references, so each new menu has to
    // put itself there.
    CircularMenuItem::menu = this;
    ClickZone::controller = this;
    menuBlocked_ = false;
}

void CircularMenu::Start() {
    if (playMusic) ManagerSound::PlayBackground(backgroundMusic);
    // Only the key's presence counts; it is set as soon as the narration is started, not when it
    // has been heard to the end.
    if (!wx::PlayerPrefs::HasKey(Children::PrefKey(kMenuIntroPlayed))) {
        ManagerSound::PlayNarration(introNarration);
        wx::PlayerPrefs::SetInt(Children::PrefKey(kMenuIntroPlayed), 1);
    }
    // The flag is static and can outlive a scene; left true, it would make ZoneUp ignore every
    // press.
    ClearLenguageOpened();
    SetUpCentralButton();
    // MoveMenuInstant below uses this height and depth as the front position for all items, so it
    // must be read first.
    if (CircularMenuItem* first = Item(0)) itemInitialPos_ = first->point();
    int count = static_cast<int>(menuItems.size());
    // Whole degrees from an integer division: five items stand 72 apart.
    itemOffset_ = count > 0 ? static_cast<float>(360 / count) : 0.0f;
    SetDesplegableOptions();
    // selectedItem is static, so a menu loaded again opens with the last chosen character in
    // front.
    MoveMenuInstant(selectedItem);
}

void CircularMenu::Update() {
    // The end of a drag is caught here from the mouse button itself, so it does not depend on a
    // zone seeing the release. The flag makes the snap only turn the carousel and open nothing.
    if (wx::Input::GetMouseButtonUp(0) && dragging) {
        int index = SnapIndex(deltaSum_, itemOffset_, static_cast<int>(menuItems.size()));
        wx::Debug::Log("Click up:" + std::to_string(index));
        dragging = false;
        dontOpenAfterMovement = true;
        SelectMenuItem(index);
    }
    // The keyboard is a second way in: the arrows turn the carousel as its side zones do,
    // Return and Space open what stands in front, Escape closes an open panel.
    if (wx::Input::GetKeyDown(wx::Key::Escape)) BackKey::CloseTopmost();
    // Panels are tested after Escape has had its chance to close one; while one is still open, or
    // a drag is under way, the other keys do nothing.
    if (BackKey::AnyOpen() || dragging) return;
    if (wx::Input::GetKeyDown(wx::Key::Left)) ZoneUp(1);
    if (wx::Input::GetKeyDown(wx::Key::Right)) ZoneUp(2);
    if (wx::Input::GetKeyDown(wx::Key::Return) || wx::Input::GetKeyDown(wx::Key::Space)) ZoneUp(0);
}

// Input ------------------------------------------------------------------------------------------

wx::Vec2 CircularMenu::PointerPosition() const {
    return wx::Input::mousePosition();
}

void CircularMenu::ZoneDown(int /*id*/) {
    // ZoneDrag measures from this point, so without it the first drag step would jump from
    // wherever the last one ended.
    prevMousePos_ = PointerPosition();
    totalDrag_ = 0;
}

void CircularMenu::ZoneDrag(int /*id*/) {
    wx::Vec2 pos = PointerPosition();
    deltaPos_ = pos - prevMousePos_;
    // The sum and the items move by the same amount with opposite signs; changing one without the
    // other would make snapping land on the wrong character.
    deltaSum_ += scrollSensitivity * deltaPos_.x;
    // This adds up path length, not distance from the start, so moving back and forth also reaches
    // the threshold. Smaller moves still turn the items a little, and the selection that follows
    // turns them back.
    totalDrag_ += deltaPos_.Length();
    if (totalDrag_ > dragThreshold) dragging = true;
    TurnItems(-(deltaPos_.x * scrollSensitivity));
    prevMousePos_ = pos;
}

void CircularMenu::ZoneUp(int id) {
    // A release that ends a drag belongs to Update, and a running move must finish before another
    // starts, since both would turn the same items.
    if (dragging || moving || LenguageOpened()) return;
    switch (id) {
        case 0:
            if (openFinalGame_) {
                FinalGameButton();
            } else {
                // Already in front, the item needs hardly any turn, so this goes almost straight
                // to opening it.
                SelectMenuItem(selectedItem);
            }
            break;
        case 1:
            dontOpenAfterMovement = true;
            SelectMenuItem(PreviousItem(selectedItem));
            break;
        case 2:
            dontOpenAfterMovement = true;
            SelectMenuItem(NextItem(selectedItem));
            break;
        case 3:
            FinalGameButton();
            break;
        default:
            wx::Debug::LogWarning("ZoneUp: Wtf is this id?");
            break;
    }
}

// Moves ------------------------------------------------------------------------------------------

CircularMenuItem* CircularMenu::Item(int k) const {
    // Null for an index out of range, an object that is gone or one without the component; callers
    // skip such items.
    if (k < 0 || k >= static_cast<int>(menuItems.size())) return nullptr;
    wx::GameObject* go = menuItems[k].get();
    return go ? go->GetComponent<CircularMenuItem>() : nullptr;
}

void CircularMenu::TurnItems(float degrees) {
    // Items turn about the pivot and never about themselves, so they stay upright.
    for (size_t k = 0; k < menuItems.size(); ++k)
        if (CircularMenuItem* item = Item(static_cast<int>(k)))
            item->Place(TurnAboutUp(item->point(), degrees));
}

void CircularMenu::SetRadius(float r) {
    CircularMenuItem* first = Item(0);
    if (!first || first->radius <= 0 || r <= 0) return;
    // Taken before the loop overwrites the first item's radius. Going from 4 to 5 gives 1.25, so
    // an item at x 2 moves to 2.5 and heights stay as they are.
    float k = r / first->radius;
    for (size_t i = 0; i < menuItems.size(); ++i) {
        CircularMenuItem* item = Item(static_cast<int>(i));
        if (!item) continue;
        CarouselPoint p = item->point();
        // The radius goes in before Place, which draws the item by its depth on that circle.
        item->radius = r;
        item->Place({p.x * k, p.y, p.z * k});
    }
    // The stored front position grows too, or the next MoveMenuInstant would put the items back on
    // the old circle.
    itemInitialPos_.x *= k;
    itemInitialPos_.z *= k;
}

void CircularMenu::MoveMenuInstant(int index) {
    for (size_t k = 0; k < menuItems.size(); ++k) {
        CircularMenuItem* item = Item(static_cast<int>(k));
        if (!item) continue;
        CarouselPoint p{0, itemInitialPos_.y, itemInitialPos_.z};
        // Each item is placed afresh from the front position rather than from where it stands, so
        // rounding errors from many small turns do not build up.
        item->Place(
            TurnAboutUp(p, -(itemOffset_ * static_cast<float>(static_cast<int>(k) - index))));
    }
    deltaSum_ = -(itemOffset_ * static_cast<float>(index));
    selectedItem = index;
}

void CircularMenu::SelectMenuItem(int index) {
    // Set once a character's scene is being loaded, so later taps cannot start a second move or
    // load.
    if (menuBlocked_) return;
    wx::Debug::Log("SelectMenuItem: " + std::to_string(index));
    if (auto clip = ClickClip()) ManagerSound::PlayEffect(clip);
    StartRoutine(MenuMovement(index));
}

wx::Routine CircularMenu::MenuMovement(int index) {
    moving = true;
    int direction = 1;
    float angle = 0;
    MoveAngle(deltaSum_, itemOffset_, index, direction, angle);
    // Degrees over degrees per second: 72 at a speed of 144 takes half a second. A speed of zero
    // gives no time, and the move becomes a jump.
    float scrollTime = autoScrollSpeed != 0 ? angle / autoScrollSpeed : 0.0f;
    float t = 0;
    while (t < scrollTime) {
        float dt = wx::Time::deltaTime();
        float speed = static_cast<float>(direction) * autoScrollSpeed;
        if (smoothScroll) speed *= speedCurve.Evaluate(t / scrollTime);
        TurnItems(speed * dt);
        t += dt;
        co_await wx::NextFrame{};
    }
    // The last frame can overshoot and the curve need not average to 1, so the exact end position
    // is set here, along with deltaSum_ and selectedItem.
    MoveMenuInstant(index);
    moving = false;
    if (!dontOpenAfterMovement) {
        menuBlocked_ = true;
        // The character has to be handed over before the load, because the next scene's menu reads
        // it from this static.
        CharacterMenu::_characterToOpen = index;
        CharacterMenu::playMusic = false;
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
        Transition::Load("CharacterMenu");
    }
    // The flag serves one move only; left set, the next tap on the centre would turn but not open.
    dontOpenAfterMovement = false;
    wx::Debug::Log("MenuMovement END");
}

// The tower ------------------------------------------------------------------------------------

bool CircularMenu::AllGamesWon() const {
    // Distinct known games: a damaged list of repeated or unknown names must not hide the
    // carousel.
    return ManagerUser::CompletedGameCount() >= GameKeys::kCount || fakeAllGamesCompleted;
}

void CircularMenu::ColourSections(bool allLit) {
    for (size_t i = 0; i < finalButtonSections.size() && i < kSections; ++i) {
        wx::GameObject* go = finalButtonSections[i].get();
        if (!go) continue;
        auto* r = go->GetComponent<wx::SpriteRenderer>();
        if (!r) continue;
        // Sections not yet won stay visible at 42% opacity.
        bool lit = allLit || ManagerUser::GameCompleted(kSectionGames[i]);
        r->color = lit ? wx::Color{1, 1, 1, 1} : wx::Color{1, 1, 1, 0.42f};
    }
}

void CircularMenu::ShowCarousel(bool show) {
    for (auto& item : menuItems) SetActive(item, show);
    SetActive(panelBottom, show);
}

void CircularMenu::SetLights(bool animated, bool staticLight, bool tint) {
    SetActive(towerAnimatedLight, animated);
    SetActive(towerStaticLight, staticLight);
    SetActive(tintScreen, tint);
}

void CircularMenu::SetUpCentralButton() {
    ColourSections(false);
    if (fakeAllGamesCompleted) ColourSections(true);
    if (AllGamesWon()) {
        // With the final game already finished the carousel stays and the centre opens characters
        // again; the tower's own zone still leads to the final game.
        if (wx::PlayerPrefs::HasKey(Children::PrefKey(kFinalGameCompleted))) {
            SetLights(false, true, false);
            openFinalGame_ = false;
        } else {
            // All won but the final game not finished: the carousel gives way to the tower, and
            // openFinalGame_ sends presses on the centre there too.
            ShowCarousel(false);
            if (wx::GameObject* t = towerButton.get())
                t->transform().localPosition = towerFinalPosition;
            SetLights(true, false, true);
            openFinalGame_ = true;
        }
    } else {
        SetLights(false, false, false);
        openFinalGame_ = false;
    }
}

void CircularMenu::FinalGameButton() {
    // Checked again here because the tower's zone calls this whatever openFinalGame_ says.
    if (AllGamesWon()) {
        Transition::Load("Rainbow");
    } else {
        wx::Debug::LogWarning("You shall not pass");
    }
}

void CircularMenu::TestMenuView(bool b) {
    if (b) {
        ColourSections(true);
        ShowCarousel(false);
        if (wx::GameObject* t = towerButton.get())
            t->transform().localPosition = towerFinalPosition;
        SetLights(true, false, true);
        fakeAllGamesCompleted = true;
        openFinalGame_ = true;
    } else {
        ColourSections(false);
        SetLights(false, false, false);
        openFinalGame_ = false;
        ShowCarousel(true);
        // A fixed resting place, not the position the tower had before the test view was switched
        // on.
        if (wx::GameObject* t = towerButton.get()) t->transform().localPosition = {0, 1.65f};
        fakeAllGamesCompleted = false;
    }
}

void CircularMenu::Inspect(wx::Inspector& ins) const {
    ins.Field("selectedItem", selectedItem);
    ins.Field("deltaSum", deltaSum_);
    ins.Field("itemOffset", itemOffset_);
    ins.Field("moving", moving);
    ins.Field("dragging", dragging);
    ins.Field("openFinalGame", openFinalGame_);
    ins.Field("menuBlocked", menuBlocked_);
    ins.Field("scrollSensitivity", scrollSensitivity);
    ins.Field("autoScrollSpeed", autoScrollSpeed);
}

// Overlays ---------------------------------------------------------------------------------------

void CircularMenu::SetDesplegableOptions() {
    if (auto* d = Menu::Desplegable::Instance()) d->SetMode(Menu::Desplegable::OPTIONS);
}

bool CircularMenu::LenguageOpened() const {
    return Lenguage::lenguageOpened;
}

void CircularMenu::ClearLenguageOpened() {
    Lenguage::lenguageOpened = false;
}

}  // namespace Menu
