/*
 * Runs a match from placing the fleet to the last shot, as a chain of input handlers and delayed
 * steps. OpeningStep lays out both boards and places the device's ships; then Update2 follows a
 * dragged ship and hands its drop to BoardUp, which takes the shots as well once placingShips is
 * false. A shot leads through IAStart, IA and IAEnd back to the child, with playerBlocked holding
 * input off meanwhile. The id grids tell what lies in a cell, 0 for water, and the placements
 * count the cells still unhit; SetPlacement fills both, so they agree.
 */
#include "games/battleships/controller.h"

#include <utility>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/battleships/action_on_mouse.h"
#include "games/battleships/board.h"
#include "games/battleships/cell.h"
#include "games/battleships/mark.h"
#include "games/battleships/panel.h"
#include "games/battleships/panel_entry.h"
#include "games/battleships/placed.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "util/routines.h"

namespace Battleships {

Controller::Controller() {
    boardSize = {10, 10};
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    Cell::controller = this;
    ActionOnMouse::controller = this;
}

void Controller::After(float seconds, std::function<void()> action) {
    StartRoutine(Quillon::Routines::Do(seconds, std::move(action)));
}

void Controller::Start2() {
    allMarks.clear();
    firstPlacements.clear();
    secondPlacements.clear();
    // The hand shows the first move until the game has been won once.
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    Panel* panel = piecesPanel.get();
    if (panel) panel->controller = this;
    if (panel) panel->gameObject()->SetActive(false);
    if (Board* b = firstBoard.get()) b->gameObject()->SetActive(false);
    if (Board* b = secondBoard.get()) b->gameObject()->SetActive(false);
    if (wx::SpriteRenderer* d = draggingPiece.get()) d->gameObject()->SetActive(false);
    if (Hand* h = hand.get()) h->gameObject()->SetActive(false);

    if (panel) {
        panel->gameObject()->SetActive(true);
        panel->Fill(availableShips);
        panel->selectable = false;
        panel->In();
    }
    // The device's board stays folded away and out of touch until the firing starts.
    if (Board* b = firstBoard.get()) b->gameObject()->SetActive(true);
    // 0 stands for water, and HasSpace takes anything else as occupied, so both grids have to be
    // zero before the first ship is placed.
    firstIds.assign(boardSize.y, std::vector<int>(boardSize.x, 0));
    secondIds.assign(boardSize.y, std::vector<int>(boardSize.x, 0));
    playerBlocked = true;

    After(1, [this] { OpeningStep(); });
    if (Board* b = firstBoard.get()) b->DuoStart();
    if (Board* b = secondBoard.get()) b->DuoStart();

    for (int i = 0; i < static_cast<int>(availableShips.size()); ++i) availableShips[i].i = i;
    if (panel) panel->pieces = availableShips;
    // The child's ships get ids from 1 in the order of dropping, as 0 is water. The device's ids
    // follow the fleet list instead, so the same id can mean different ships on the two boards.
    lastId = 1;
    placingShips = true;
    hitsIA.assign(boardSize.y, std::vector<bool>(boardSize.x, false));
}

void Controller::OpeningStep() {
    Panel* panel = piecesPanel.get();
    if (panel) panel->selectable = true;
    Board* first = firstBoard.get();
    Board* second = secondBoard.get();
    if (first) first->Init(this, boardSize);
    if (second) {
        second->Init(this, boardSize);
        // Comes after Init, because SetPlacement asks the board for cell positions and these need
        // its cell size.
        SetBoardPlacements(*second, availableShips, secondPlacements, secondIds);
    }
    playerBlocked = false;
    if (Hand* h = hand.get()) {
        // The hand goes through two stages: handMove waits for a ship to be picked up, then
        // handDeactive waits for a valid drop, which hides the hand.
        handMove = true;
        handDeactive = false;
        h->gameObject()->SetActive(true);
        wx::Vec2 at = panel ? panel->transform().position() : wx::Vec2{};
        if (panel && !panel->normalEntries.empty())
            if (auto* e = panel->normalEntries[0].get()) at = e->transform().position();
        h->Click(at);
    }
}

void Controller::Restart2() {
    Transition::Load("Battleships");
}

// ---- Fleet model ----

bool Controller::HasSpace(int y, int x, Int2 size, const Grid& ids) const {
    // (x, y) is the ship's top left cell, and it extends right and down. A liner of 4 x 1 fits at
    // column 6, covering 6 to 9, but not at column 7, which would need column 10. Ships may touch,
    // as just the covered cells are looked at.
    if (x < 0 || y < 0) return false;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < size.x; ++j) {
            int cy = y + i, cx = x + j;
            if (cx >= boardSize.x || cy >= boardSize.y) return false;
            if (cy >= static_cast<int>(ids.size()) || cx >= static_cast<int>(ids[cy].size()))
                return false;
            if (ids[cy][cx] != 0) return false;
        }
    }
    return true;
}

void Controller::Place(int y, int x, Int2 size, Grid& ids, int id) {
    for (int i = 0; i < size.y; ++i)
        for (int j = 0; j < size.x; ++j) {
            int cy = y + i, cx = x + j;
            if (cy >= 0 && cy < static_cast<int>(ids.size()) && cx >= 0 &&
                cx < static_cast<int>(ids[cy].size()))
                ids[cy][cx] = id;
        }
}

// Creates the ship's object and enters it in both records, the placement list and the id grid. The
// caller has to check the space first. The returned placement is a copy: later hits count on the
// one in the list.
Controller::Placement Controller::SetPlacement(Board& board, const Piece& piece,
                                               std::vector<Placement>& placements, int y, int x,
                                               Grid& ids, int id) {
    wx::GameObject* go = wx::Instantiate(placedObjectPrefab, board.placementTransform.get());
    go->name =
        "Placement " + std::to_string(y) + ", " + std::to_string(x) + ", id: " + std::to_string(id);
    Placement p;
    p.gameObject = go;
    p.script = go->GetComponent<Placed>();
    p.x = x;
    p.y = y;
    p.id = id;
    p.piece = piece;
    p.hits = piece.size.x * piece.size.y;
    placements.push_back(p);
    Place(y, x, piece.size, ids, id);
    if (Placed* s = p.script.get()) {
        s->SetPiece(piece);
        s->SetPos(board.GetCellLocalPosition(x, y), piece.spriteOffset);
        s->Hide();
    }
    return p;
}

// Tries random top left cells for each ship until it fits. The id grid is not cleared here, so it
// has to come in empty. The limit of 1500 tries per ship keeps a crowded board from looping for
// ever; when they run out, the remaining ships are left off.
void Controller::SetBoardPlacements(Board& board, const std::vector<Piece>& pieces,
                                    std::vector<Placement>& placements, Grid& ids) {
    for (auto& p : placements)
        if (wx::GameObject* go = p.gameObject.get()) wx::Destroy(go);
    placements.clear();
    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        int id = k + 1;
        bool placed = false;
        for (int tries = 0; tries < 1500 && !placed; ++tries) {
            int row = wx::Random::Range(0, boardSize.y);
            int column = wx::Random::Range(0, boardSize.x);
            if (!HasSpace(row, column, pieces[k].size, ids)) continue;
            Place(row, column, pieces[k].size, ids, id);
            SetPlacement(board, pieces[k], placements, row, column, ids, id);
            placed = true;
        }
        if (!placed) {
            wx::Debug::LogWarning("Set Board Placements broke");
            return;
        }
    }
}

// Null when the id is unknown. The pointer goes into the vector, so it must not be kept across an
// added or cleared placement.
Controller::Placement* Controller::FindPlacement(int id, std::vector<Placement>& placements) {
    for (auto& p : placements)
        if (p.id == id) return &p;
    return nullptr;
}

// Misses carry id 0, which no ship has, so sinking a ship leaves them on the board.
Mark* Controller::CreateMark(Board& board, int y, int x, int id, bool hit) {
    wx::GameObject* go = wx::Instantiate(markPrefab, board.markTransform.get());
    go->name = std::string(hit ? "Hit " : "Miss ") + std::to_string(y) + ", " + std::to_string(x);
    go->transform().localPosition = board.GetCellLocalPosition(x, y);
    Mark* m = go->GetComponent<Mark>();
    if (!m) return nullptr;
    if (wx::SpriteRenderer* r = m->sprite.get()) r->sprite = hit ? hitMark : missMark;
    m->id = id;
    m->hit = hit;
    allMarks.emplace_back(m);
    return m;
}

void Controller::ClearMarks(int id) {
    Board* second = secondBoard.get();
    wx::GameObject* marks = second ? second->markTransform.get() : nullptr;
    std::vector<wx::Ref<Mark>> kept;
    for (auto& ref : allMarks) {
        Mark* m = ref.get();
        if (!m) continue;
        // The two boards share the id range, so the parent is compared as well: without it,
        // sinking the device's ship 2 would also wipe the hits on the child's ship 2.
        if (m->id == id && marks && m->gameObject()->parent() == marks) {
            wx::Destroy(m->gameObject());
            continue;
        }
        kept.push_back(ref);
    }
    allMarks = std::move(kept);
}

// ---- Match ----

wx::Vec2 Controller::PointerWorld() const {
    wx::Camera* c = cam.get();
    if (!c) c = wx::Camera::main();
    return c ? c->ScreenToWorldPoint(wx::Input::mousePosition()) : wx::Vec2{};
}

void Controller::ShowPanelEntryAgain() {
    if (Panel* p = piecesPanel.get()) p->ShowEntry(p->clickedId);
}

void Controller::SelectPanelEntry(const Piece& piece) {
    dragging = true;
    selectedPiece = piece;
    hasSelectedPiece = true;
    if (wx::SpriteRenderer* d = draggingPiece.get()) {
        d->sprite = piece.sprite;
        float scale = 1;
        if (Board* b = firstBoard.get()) scale = b->transform().lossyScale().x;
        // The picture has no parent to scale it, so the board's scale is applied here. A liner is
        // 4 x 0.7 = 2.8 wide times that scale, the width of four cells on the board.
        d->size = {0.7f * static_cast<float>(piece.size.x) * scale,
                   0.7f * static_cast<float>(piece.size.y) * scale};
        d->gameObject()->SetActive(true);
    }
    ManagerSound::PlayEffect(pickUpShip);
    if (handMove) {
        if (Hand* h = hand.get()) {
            wx::Vec2 centre = firstBoard ? firstBoard->transform().position() : wx::Vec2{};
            h->Click(centre);
            handDeactive = true;
            handMove = false;
        }
    }
}

void Controller::Update2() {
    if (!placingShips || !dragging) return;
    if (wx::SpriteRenderer* d = draggingPiece.get()) {
        // The finger holds the ship by its first cell, the one it is dropped on.
        float scale = firstBoard ? firstBoard->transform().lossyScale().x : 1.0f;
        // The picture is placed by its centre, so it moves half its length less half a cell: 3 x
        // 0.35 = 1.05 to the right for a liner, 2 x 0.35 = 0.7 down for the canoe, each times the
        // scale.
        wx::Vec2 offset{0.35f * static_cast<float>(selectedPiece.size.x - 1) * scale,
                        -0.35f * static_cast<float>(selectedPiece.size.y - 1) * scale};
        d->transform().SetPosition(PointerWorld() + offset);
    }
    if (!wx::Input::GetMouseButtonUp(0)) return;
    dragging = false;
    if (wx::SpriteRenderer* d = draggingPiece.get()) d->gameObject()->SetActive(false);
    Cell* over = overCell.get();
    Board* board = over ? over->board.get() : nullptr;
    if (board) {
        BoardUp(board, over->y, over->x);
    } else {
        ShowPanelEntryAgain();
    }
    // Cleared after the drop, since BoardUp refuses to place a ship unless it is set.
    hasSelectedPiece = false;
}

void Controller::BoardDown(Board* board, int y, int x) {
    lastY = y;
    lastX = x;
    lastBoard = board;
}

void Controller::BoardUp(Board* board, int y, int x) {
    if (playerBlocked) {
        wx::Debug::Log("PlayerBlocked");
        if (placingShips && hasSelectedPiece) ShowPanelEntryAgain();
        return;
    }
    if (!board) return;
    if (placingShips) {
        Board* first = firstBoard.get();
        if (board == first && hasSelectedPiece && HasSpace(y, x, selectedPiece.size, firstIds)) {
            Placement p =
                SetPlacement(*board, selectedPiece, firstPlacements, y, x, firstIds, lastId);
            if (Placed* s = p.script.get()) s->Show();
            lastId += 1;
            hasSelectedPiece = false;
            ManagerSound::PlayEffect(placeShipSound);
            piecesToPlace -= 1;
            // The second's wait keeps placingShips true, so the release that dropped the last ship
            // is still ignored by ActionOnMouse and cannot fire a shot.
            if (piecesToPlace == 0) After(1, [this] { ClickNext(); });
            if (handDeactive) {
                if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
                handDeactive = false;
            }
        } else {
            ShowPanelEntryAgain();
        }
        return;
    }
    // A shot counts on the device's board alone, and lastBoard must show that the press began
    // there.
    if (lastBoard.get() != board || board != secondBoard.get()) return;
    if (y < 0 || y >= static_cast<int>(secondIds.size()) || x < 0 ||
        x >= static_cast<int>(secondIds[y].size()))
        return;
    // Set before the shot is worked out, so a second tap is refused until the device has answered.
    // A winning shot returns with it still set.
    playerBlocked = true;
    ++shots_;
    int id = secondIds[y][x];
    wx::Vec2 at = board->GetCellPosition(x, y);
    if (id != 0) {
        Placement* p = FindPlacement(id, secondPlacements);
        if (p) {
            p->hits -= 1;
            Wallet* w = Wallet::instance.get();
            // For the boat, the first hit takes hits from 2 to 1 and leaves a mark with 10 stars;
            // the second reaches 0, shows the ship, removes its marks and throws 42.
            if (p->hits == 0) {
                if (Placed* s = p->script.get()) s->Reveal();
                ClearMarks(p->id);
                if (w) w->StarsExplosion(42, at, true);
                ManagerSound::PlayEffect(hitSound);
                ManagerSound::PlayEffect(shipDiscoveredSound);
            } else {
                CreateMark(*board, y, x, p->id, true);
                if (w) w->StarsExplosion(10, at, true);
                ManagerSound::PlayEffect(hitSound);
            }
        }
        Answer(true);
        bool allSunk = true;
        for (const auto& q : secondPlacements) allSunk &= q.hits <= 0;
        if (allSunk) {
            if (Board* f = firstBoard.get()) f->DuoFinish();
            board->DuoFinish();
            After(1, [this] { End(true); });
            return;
        }
    } else {
        CreateMark(*board, y, x, 0, false);
        ManagerSound::PlayEffect(splashSound);
    }
    // Takes the cell out of play, which keeps a ship from losing two hits to one cell; BoardUp
    // itself does not look whether the cell is open.
    board->Clear(x, y);
    After(1, [this] { IAStart(); });
}

// Switches from placing to firing. The device's board is activated before its state is played, and
// input stays blocked for 0.42 seconds while the boards are sent to their new places.
void Controller::ClickNext() {
    if (Panel* p = piecesPanel.get()) p->selectable = false;
    playerBlocked = true;
    placingShips = false;
    if (Board* s = secondBoard.get()) s->gameObject()->SetActive(true);
    if (Board* f = firstBoard.get()) f->DuoFinishPlacement();
    if (Board* s = secondBoard.get()) s->DuoFinishPlacement();
    if (Panel* p = piecesPanel.get()) p->Out();
    After(0.42f, [this] { playerBlocked = false; });
}

// The wait between the child's shots adds up to 3.5 seconds: 1 before this call, 1 before the
// device fires, 1 before the boards change back and 0.5 until input opens.
void Controller::IAStart() {
    playerBlocked = true;
    if (Board* s = secondBoard.get()) s->DuoOut();
    if (Board* f = firstBoard.get()) f->DuoIn();
    After(1, [this] {
        IA();
        IAEnd();
    });
}

Controller::Int2 Controller::DrawUntriedCell() const {
    int untried = 0;
    for (const auto& row : hitsIA)
        for (bool tried : row) untried += tried ? 0 : 1;
    if (untried == 0) return {-1, -1};
    // k is a rank among the untried cells: tried ones do not lower it, because the && stops before
    // k--. With k = 2 the scan passes two untried cells and returns the third.
    int k = wx::Random::Range(0, untried);
    for (int y = 0; y < static_cast<int>(hitsIA.size()); ++y)
        for (int x = 0; x < static_cast<int>(hitsIA[y].size()); ++x)
            if (!hitsIA[y][x] && k-- == 0) return {x, y};
    return {-1, -1};
}

bool Controller::IA() {
    // Drawing only among the untried cells keeps every one equally likely and cannot go on for
    // ever once the whole board was fired at.
    Int2 cell = DrawUntriedCell();
    if (cell.x < 0) {
        wx::Debug::LogWarning("Battleships: every cell of the board was fired at");
        return false;
    }
    // Marked as tried whatever the shot finds, so the draw cannot return this cell again.
    hitsIA[cell.y][cell.x] = true;
    int id = firstIds[cell.y][cell.x];
    Board* first = firstBoard.get();
    if (id != 0) {
        if (Placement* p = FindPlacement(id, firstPlacements)) p->hits -= 1;
        if (first) CreateMark(*first, cell.y, cell.x, id, true);
        ManagerSound::PlayEffect(hitSound);
    } else {
        if (first) CreateMark(*first, cell.y, cell.x, 0, false);
        ManagerSound::PlayEffect(splashSound);
    }
    return true;
}

void Controller::IAEnd() {
    bool afloat = false;
    for (const auto& p : firstPlacements) afloat |= p.hits > 0;
    // The outcome is worked out before the wait and captured by value. One ship with a cell left
    // is enough to go on; otherwise input stays blocked and the match ends as lost.
    After(1, [this, afloat] {
        if (Board* f = firstBoard.get()) f->DuoOut();
        if (Board* s = secondBoard.get()) s->DuoIn();
        if (afloat) {
            After(0.5f, [this] { playerBlocked = false; });
        } else {
            After(0.5f, [this] { End(false); });
        }
    });
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("placingShips", placingShips);
    ins.Field("playerBlocked", playerBlocked);
    ins.Field("dragging", dragging);
    ins.Field("piecesToPlace", piecesToPlace);
    ins.Field("lastId", lastId);
    // Counts the child's shots; the device's are not included.
    ins.Field("shots", shots_);
    int sunk = 0;
    for (const auto& p : secondPlacements) sunk += p.hits <= 0 ? 1 : 0;
    // The device's ships sunk so far are on screen; where the others lie is not.
    ins.Field("shipsSunk", sunk);
    ins.Field("ships", static_cast<int>(availableShips.size()));
    int afloat = 0;
    for (const auto& p : firstPlacements) afloat += p.hits > 0 ? 1 : 0;
    ins.Field("ownShipsAfloat", afloat);
}

}  // namespace Battleships
