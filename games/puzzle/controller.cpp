/*
 * Runs the jigsaw level from choosing a picture to placing the last piece. Start2 settles picture
 * and size, then Play replaces the board with one from BoardFactory. A drag begins in
 * StartDraggingPiece, follows the pointer in Update2 and ends in EndDraggingPiece, which compares
 * the piece with the place last given to MouseOverPlace. Menu choices only change fields, so they
 * reach the board at the next Play.
 */
#include "games/puzzle/controller.h"

#include <cmath>

#include "core/main.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/transition.h"
#include "games/puzzle/board_factory.h"
#include "games/puzzle/dragging_piece.h"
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

// The clip set on Main wins; the shared program sounds step in when there is no Main or its clip
// is empty.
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

// These pointers are static, so the newest controller receives the calls of all pieces, places and
// menu items. Only one should be alive at a time.
Controller::Controller() {
    PieceDetection::controller = this;
    PiecesMenuItem::controller = this;
    Puzzle::controller = this;
    ImageMenuItem::controller = this;
    iterations = 1;
}

void Controller::Start2() {
    MenuActive(false);
    if (wx::GameObject* c = confetis.get()) c->SetActive(false);
    finishConfetti = confetis;
    if (!puzzleImages.empty())
        puzzleImage = puzzleImages[wx::Random::Range(0, static_cast<int>(puzzleImages.size()))];
    // Must come before Play, which builds with the clamped difficulty that this call stores.
    SelectPuzzleSize(static_cast<float>(difficulty));
    // The picture played is the one lit in the menu when it opens.
    for (size_t i = 0; i < imageMenuImages.size() && i < puzzleImages.size(); ++i) {
        if (wx::Image* f = imageMenuImages[i].get())
            f->gameObject()->SetActive(puzzleImages[i] == puzzleImage);
    }
    Play();
}

void Controller::Play() {
    MenuActive(false);
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION);
    if (Puzzle* old = puzzle.get()) wx::Destroy(old->gameObject());
    // A drag left over from the old board would otherwise continue with an id from another cut.
    // The value -1 matches no piece.
    isDragging = false;
    pieceDragging = -1;
    lastPieceOver = -1;
    wx::RectTransform* content = nullptr;
    if (wx::GameObject* list = wx::FindObject("Canvas/PiecesPanel/List/Content"))
        content = list->GetComponent<wx::RectTransform>();
    Puzzle* p = BoardFactory::Build(this, boardParent.get(), content, puzzleImage, difficulty);
    puzzle = p;
    draggingPiece = nullptr;
    if (p && p->draggingImageHolder) {
        // The holder is the picture under the dragging root, so the search upwards finds the
        // component on that root.
        draggingPiece = p->draggingImageHolder->gameObject()->GetComponentInParent<DraggingPiece>();
    }
    PieceDetection::puzzle = p;
    if (wx::GameObject* c = confetis.get()) c->SetActive(false);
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
    wx::Vec2 p = cam->ScreenToWorldPoint(wx::Input::mousePosition());
    // The root moves, not the single piece. With the pointer at (1, 0.5) and an offset of (-2, 1)
    // the root goes to (3, -0.5), which puts the point at that offset under the pointer.
    d->transform().SetPosition({p.x - actualOffset.x, p.y - actualOffset.y});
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
    d->ActivatePiece(id);
    pieceDragging = id;
    actualOffset = d->GetOffset(id);
    isDragging = true;
    p->ScrollEnabled(false);
    p->MenuItemActive(id, false);
    // Places the piece under the pointer at once, instead of leaving it where the root last stood
    // until the next update.
    FollowPointer();
}

// The drag state is cleared first, so the drag ends even when the board is gone. Since id is a
// copy, clearing pieceDragging does not change it. A miss gives the thumbnail back to the list.
void Controller::EndDraggingPiece(int id) {
    isDragging = false;
    pieceDragging = -1;
    Puzzle* p = puzzle.get();
    if (DraggingPiece* d = draggingPiece.get()) d->HidePieces();
    if (!p) return;
    p->ScrollEnabled(true);
    if (lastPieceOver == id && !p->placed(id)) {
        ManagerSound::PlayEffect(Shared(true));
        Answer(true);
        p->ShowPiece(id);
        if (p->remainingPieces == 0) {
            // The routine runs after a delay, and the controller may be destroyed by then; the
            // reference gives null in that case and nothing happens.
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

void Controller::MenuActive(bool b) {
    // Opening is refused during a drag and after the game is finished, but closing always goes
    // through. The narration plays only when the menu goes from hidden to shown.
    if (b && (isDragging || gameFinished)) return;
    if (wx::GameObject* m = menuObject.get()) {
        bool was = m->activeSelf();
        m->SetActive(b);
        if (b && !was) ManagerSound::PlayNarration(ManagerSound::NarrationKey("puzzle_menu"));
    }
}

void Controller::SelectPuzzleSize(float value) {
    int count = static_cast<int>(PieceCut::Sizes().size());
    // A slider value is rounded to the nearest index, so 1.8 selects 2, and then clamped to the
    // available cuts. The sound plays only when the index changes.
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

// Puts out every frame in the menu and lights none itself. A null image keeps the current picture.
void Controller::SelectPuzzleImage(const wx::SpritePtr& image) {
    for (auto& f : imageMenuImages) {
        if (wx::Image* i = f.get()) i->gameObject()->SetActive(false);
    }
    if (image) puzzleImage = image;
    ManagerSound::PlayEffect(puzzlePieceSound);
}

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
