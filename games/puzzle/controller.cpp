/*
 * Runs the jigsaw from cutting a board to the win. Play has BoardFactory cut the board and clears
 * the drag; StartDraggingPiece marks one piece as carried, Update2 moves it with the pointer, and
 * EndDraggingPiece compares it with the place last reported to MouseOverPlace, to fix it on the
 * board or return it to the list. Choices in the menu change only puzzleImage and difficulty; Play
 * records the pair it cut from, and CloseMenu goes back to that record.
 */
#include "games/puzzle/controller.h"

#include <cmath>

#include "core/hand.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/transition.h"
#include "games/puzzle/board_factory.h"
#include "games/puzzle/carried_piece.h"
#include "games/puzzle/dragging_piece.h"
#include "games/puzzle/hand_mirror.h"
#include "games/puzzle/image_menu_item.h"
#include "games/puzzle/piece_cut.h"
#include "games/puzzle/piece_detection.h"
#include "games/puzzle/pieces_menu_item.h"
#include "games/puzzle/puzzle.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/routines.h"

namespace Puzzle {

namespace {

// Prefers the clip of the running Main, and falls back to the shared program sounds when there is
// no Main or its clip is unset.
wx::AudioClipPtr Shared(bool good) {
    wx::AudioClipPtr clip;
    if (Main* m = Main::Instance()) clip = good ? m->goodAnswer : m->wrongAnswer;
    if (!clip) {
        const auto& s = ProgramSounds::LoadShared();
        clip = good ? s.goodAnswer : s.wrongAnswer;
    }
    return clip;
}

}  // namespace

// These fields are static, so the controller constructed last is the one the other classes reach.
Controller::Controller() {
    PieceDetection::controller = this;
    PiecesMenuItem::controller = this;
    Puzzle::controller = this;
    ImageMenuItem::controller = this;
    iterations = 1;
}

void Controller::Start2() {
    if (!Hand::NeededFor(gameName)) DestroyHand();
    MenuActive(false);
    if (wx::GameObject* c = confetis.get()) c->SetActive(false);
    finishConfetti = confetis;
    if (!puzzleImages.empty())
        puzzleImage = puzzleImages[wx::Random::Range(0, static_cast<int>(puzzleImages.size()))];
    // Has to come before Play, which cuts with difficulty: this call brings the index into the
    // range of the existing cuts.
    SelectPuzzleSize(static_cast<float>(difficulty));
    LightChosenPicture();
    Play();
}

// Pictures and highlights are paired by index, and the shorter list ends the loop.
void Controller::LightChosenPicture() {
    // The picture played is the one lit in the menu when it opens.
    for (size_t i = 0; i < imageMenuImages.size() && i < puzzleImages.size(); ++i) {
        if (wx::Image* f = imageMenuImages[i].get())
            f->gameObject()->SetActive(puzzleImages[i] == puzzleImage);
    }
}

void Controller::CloseMenu() {
    wx::GameObject* m = menuObject.get();
    if (!m || !m->activeSelf()) return;
    MenuActive(false);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    puzzleImage = boardImage_;
    // previousId goes back too, so that choosing the restored size again makes no sound.
    difficulty = previousId = boardDifficulty_;
    if (wx::Image* img = dificultyImage.get()) {
        if (difficulty < static_cast<int>(outlineSprites.size()))
            img->sprite = outlineSprites[difficulty];
    }
    LightChosenPicture();
    ShowHand();
}

void Controller::Play() {
    MenuActive(false);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    // The piece ids of a drag belong to the old board, so the drag state is cleared along with it.
    if (Puzzle* old = puzzle.get()) wx::Destroy(old->gameObject());
    isDragging = false;
    pieceDragging = -1;
    lastPieceOver = -1;
    wx::RectTransform* content = nullptr;
    if (wx::GameObject* list = wx::FindObject("Canvas/PiecesPanel/List/Content"))
        content = list->GetComponent<wx::RectTransform>();
    Puzzle* p = BoardFactory::Build(this, boardParent.get(), content, puzzleImage, difficulty);
    puzzle = p;
    draggingPiece = nullptr;
    // Without a DraggingPiece above the image holder the reference stays null, and
    // StartDraggingPiece then refuses every drag.
    if (p && p->draggingImageHolder) {
        draggingPiece = p->draggingImageHolder->gameObject()->GetComponentInParent<DraggingPiece>();
    }
    PieceDetection::puzzle = p;
    boardImage_ = puzzleImage;
    boardDifficulty_ = difficulty;
    if (wx::GameObject* c = confetis.get()) c->SetActive(false);
    ShowHand();
}

// Hides the hand and starts a fresh wait. The raised round number makes an earlier HandLater
// return when its own delay runs out, so two waits never both show the hand.
void Controller::ShowHand() {
    if (Hand* h = hand.get()) {
        h->gameObject()->SetActive(false);
        StartRoutine(HandLater(++handRound_));
    }
}

wx::Routine Controller::HandLater(int round) {
    co_await wx::Seconds{handDelay};
    if (round != handRound_) co_return;
    // Looked up only after the wait, during which the hand may be destroyed, the board replaced, a
    // drag begun or the menu opened.
    Hand* h = hand.get();
    Puzzle* p = puzzle.get();
    wx::Camera* cam = wx::Camera::main();
    wx::GameObject* menu = menuObject.get();
    if (!h || !p || !cam || isDragging || (menu && menu->activeSelf())) co_return;
    // A thumbnail in view whose way to its slot runs more sideways than up or down: the list
    // reads a steeper drag as scrolling.
    wx::RectTransform* view = nullptr;
    if (wx::ScrollRect* s = p->scroll.get())
        view = s->gameObject()->GetComponent<wx::RectTransform>();
    PiecesMenuItem* best = nullptr;
    wx::Vec2 from, to;
    float bestLean = 0;
    for (const auto& ref : p->menuItems) {
        PiecesMenuItem* item = ref.get();
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        wx::Vec2 at = item->transform().position();
        if (view) {
            wx::Vec2 c = view->transform().position();
            wx::Vec2 scale = view->transform().lossyScale();
            wx::Vec2 half{view->size().x * scale.x * 0.5f, view->size().y * scale.y * 0.5f};
            // The position is that of the pivot, so the centre is worked out from it: with a pivot
            // y of 1 and a half height of 200, the centre's y is the position's minus 200.
            wx::Vec2 centre = c + wx::Vec2{(0.5f - view->pivot.x) * 2 * half.x,
                                           (0.5f - view->pivot.y) * 2 * half.y};
            // The tighter vertical limit passes over thumbnails near the top and bottom edges: a
            // half height of 200 admits centres up to 160 away.
            if (std::abs(at.x - centre.x) > half.x || std::abs(at.y - centre.y) > half.y * 0.8f)
                continue;
        }
        wx::GameObject* slot = p->pieces.at(item->id).get();
        if (!slot) continue;
        wx::Vec2 target = cam->WorldToScreenPoint(slot->transform().position());
        // Sideways distance minus vertical distance: 500 across and 200 down gives 300, while 100
        // across and 250 down gives -150. The largest wins, and the earlier item keeps a tie.
        float lean = std::abs(target.x - at.x) - std::abs(target.y - at.y);
        if (!best || lean > bestLean) {
            best = item;
            bestLean = lean;
            from = at;
            to = target;
        }
    }
    if (!best || bestLean < 0) co_return;
    h->gameObject()->SetActive(true);
    h->HoldAndTravel(cam->ScreenToWorldPoint(from), cam->ScreenToWorldPoint(to), 2);
    if (HandMirror* m = handMirror.get())
        if (CarriedPiece* carried = m->carried.get()) carried->Copy(*best->gameObject());
}

// With the reference null, ShowHand does nothing and a HandLater still waiting returns, so later
// boards show no hand either.
void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controller::Update2() {
    if (!isDragging) return;
    FollowPointer();
    if (wx::Input::GetMouseButtonUp(0)) EndDraggingPiece(pieceDragging);
}

void Controller::FollowPointer() {
    DraggingPiece* d = draggingPiece.get();
    wx::Camera* cam = wx::Camera::main();
    if (!d || !cam) return;
    wx::Vec2 screen = wx::Input::mousePosition();
    wx::Vec2 p = cam->ScreenToWorldPoint(screen);
    // With the pointer at (2, 1) and an offset of (0.5, -1), the dragged object goes to (1.5, 2).
    d->transform().SetPosition({p.x - actualOffset.x, p.y - actualOffset.y});
    if (CarriedPiece* l = listPiece.get()) {
        if (OverList(screen))
            l->ShowAt(screen);
        else
            l->Hide();
    }
}

bool Controller::OverList(wx::Vec2 screen) const {
    wx::GameObject* panel = wx::FindObject("Canvas/PiecesPanel");
    auto* rt = panel ? panel->GetComponent<wx::RectTransform>() : nullptr;
    if (!rt) return false;
    wx::Vec2 c = rt->transform().position(), s = rt->transform().lossyScale();
    // Measures half the scaled size each way from the position, edges included. This takes the
    // position for the centre, so it relies on the panel having a centred pivot.
    return std::abs(screen.x - c.x) <= rt->size().x * s.x / 2 &&
           std::abs(screen.y - c.y) <= rt->size().y * s.y / 2;
}

void Controller::Restart2() {
    Transition::Load("Puzzle");
}

void Controller::StartDraggingPiece(int id) {
    if (gameFinished || isDragging) return;
    Puzzle* p = puzzle.get();
    DraggingPiece* d = draggingPiece.get();
    if (!p || !d) return;
    ManagerSound::PlayEffect(puzzlePieceSound);
    // The child has found the move: the tutorial is over.
    DestroyHand();
    d->ActivatePiece(id);
    pieceDragging = id;
    actualOffset = d->GetOffset(id);
    isDragging = true;
    // EndDraggingPiece turns scrolling on again after a hit or a miss, but brings the thumbnail
    // back only after a miss.
    p->ScrollEnabled(false);
    p->MenuItemActive(id, false);
    if (CarriedPiece* l = listPiece.get()) {
        if (id < static_cast<int>(p->menuItems.size()))
            if (PiecesMenuItem* thumb = p->menuItems[id].get()) l->Copy(*thumb->gameObject());
    }
    // Needs actualOffset set above. It puts the piece under the pointer at once instead of at the
    // next Update2.
    FollowPointer();
}

// The id is passed by value, so clearing pieceDragging first does not lose it when Update2 hands
// over that very field.
void Controller::EndDraggingPiece(int id) {
    isDragging = false;
    pieceDragging = -1;
    Puzzle* p = puzzle.get();
    if (DraggingPiece* d = draggingPiece.get()) d->HidePieces();
    if (CarriedPiece* l = listPiece.get()) l->Hide();
    if (!p) return;
    p->ScrollEnabled(true);
    // A hit needs the piece's own place, still empty: piece 5 stays on the board if lastPieceOver
    // is 5, and goes back to the list if it is 3 or -1.
    if (lastPieceOver == id && !p->placed(id)) {
        ManagerSound::PlayEffect(Shared(true));
        Answer(true);
        p->ShowPiece(id);
        if (p->remainingPieces == 0) {
            // The delayed callback holds a Ref and tests it, so nothing is called on a controller
            // that is gone by then.
            wx::Ref<Controller> self = this;
            StartRoutine(Quillon::Routines::Do(1, [self] {
                if (Controller* c = self.get()) c->End(true);
            }));
        }
    } else {
        ManagerSound::PlayEffect(Shared(false));
        p->MenuItemActive(id, true);
    }
}

void Controller::MouseOverPlace(int id) {
    lastPieceOver = id;
}

// Opening is refused during a drag or after the game has finished; closing is not. Narration
// starts only on the change from closed to open, so a repeated call does not restart it.
void Controller::MenuActive(bool b) {
    if (b && (isDragging || gameFinished)) return;
    if (wx::GameObject* m = menuObject.get()) {
        bool was = m->activeSelf();
        m->SetActive(b);
        if (b && !was) ManagerSound::PlayNarration(ManagerSound::NarrationKey("puzzle_menu"));
        // The hand waits under the menu and shows again on the board it comes back to.
        if (b)
            if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
    }
}

void Controller::SelectPuzzleSize(float value) {
    int count = static_cast<int>(PieceCut::Sizes().size());
    // Rounds to the nearest index, then clamps: 1.7 gives 2, -3 gives 0, and 9 with five sizes
    // gives 4.
    int index = static_cast<int>(std::nearbyint(value));
    if (index < 0) index = 0;
    if (index >= count) index = count - 1;
    if (wx::Image* img = dificultyImage.get()) {
        if (index < static_cast<int>(outlineSprites.size())) img->sprite = outlineSprites[index];
    }
    difficulty = index;
    if (index != previousId) ManagerSound::PlayEffect(puzzlePieceSound);
    previousId = index;
}

// Turns the highlights off and lights none itself. A null image keeps the picture chosen before,
// and the board stays as it is until Play.
void Controller::SelectPuzzleImage(const wx::SpritePtr& image) {
    for (auto& f : imageMenuImages) {
        if (wx::Image* i = f.get()) i->gameObject()->SetActive(false);
    }
    if (image) puzzleImage = image;
    ManagerSound::PlayEffect(puzzlePieceSound);
}

// Loads the active scene again by its own name, so the game starts afresh.
void Controller::Exit() {
    wx::SceneManager::LoadSceneAsync(wx::SceneManager::GetActiveScene().name());
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("isDragging", isDragging);
    ins.Field("pieceDragging", pieceDragging);
    ins.Field("lastPieceOver", lastPieceOver);
    ins.Field("difficulty", difficulty);
    ins.Field("picture", puzzleImage ? puzzleImage->name : std::string());
}

}  // namespace Puzzle
