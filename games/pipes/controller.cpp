/*
 * Runs a puzzle in which the pieces of a grid are turned until water can run from the top left
 * cell to the bottom right one. Rows count upwards, so row 0 is the bottom row. SetUpPath sizes
 * the grid, lays pieces that fit along one random route, fills the other cells and then turns
 * everything at random. CalculateWin walks the open joints with FollowWater and, once the water
 * gets through, starts Celebrate, which shows the flow and calls Next. The grid, pathCreated,
 * cellSize_ and solved_ are shared by these steps and belong to the current grid only.
 */
#include "games/pipes/controller.h"

#include <algorithm>
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/pipes/piece.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "util/routines.h"
#include "util/utils.h"

namespace Pipes {

Controller::Controller() {
    // Celebrate divides the level by this number for the progress bar, so with 5 the third solved
    // grid sets it to 0.6.
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    // The pointer is static and shared by the pieces, so the Awake of a second Controller would
    // take them over from the first.
    Piece::controller = this;
}

// The hand is kept only if Hand::NeededFor asks for it, and stays hidden until HandLater shows it.
// With the hand destroyed, no routine is started.
void Controller::Start2() {
    if (!Hand::NeededFor(gameName)) DestroyHand();
    if (Hand* h = hand.get()) h->gameObject()->SetActive(false);
    Next();
    if (hand) StartRoutine(HandLater());
}

wx::Routine Controller::HandLater() {
    co_await wx::Seconds{handDelay};
    Hand* h = hand.get();
    Piece* p = PathPieceToTurn();
    // Much can change during the wait: a tap may have removed the hand, the path may already be
    // right, or the water may be running. In each case there is nothing left to point at.
    if (!h || !p || solved_) co_return;
    h->gameObject()->SetActive(true);
    h->Click(p->transform().position());
}

// Removing the hand also stops a hint that is still waiting, because HandLater finds no hand when
// it wakes.
void Controller::PieceTapped() {
    DestroyHand();
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

// Walks the laid route from the inlet and returns the first piece that lacks an opening the route
// needs, or null if all fit or a cell is empty. Only openings are compared, not the rotation, so a
// piece that fits in more than one position is not reported. For cells (4,0), (3,0), (3,1) the
// middle piece needs n and e: the water enters from the row above and leaves to the right.
Piece* Controller::PathPieceToTurn() const {
    for (size_t k = 0; k < pathCreated.size(); ++k) {
        const pair& at = pathCreated[k];
        Piece* p = GetPiece(at.row, at.col);
        if (!p) return nullptr;
        // In from above or from the left; on down or to the right (the last piece: right).
        bool fromAbove = k == 0 || pathCreated[k - 1].row > at.row;
        bool goesDown = k + 1 < pathCreated.size() && pathCreated[k + 1].row < at.row;
        if (!((fromAbove ? p->n : p->w) && (goesDown ? p->s : p->e))) return p;
    }
    return nullptr;
}

void Controller::Next2() {
    if (!sizes.empty()) {
        // Levels count from 1, and those past the end of the list reuse its last size: with three
        // sizes, level 5 takes sizes[2]. An empty list leaves width and height as they are.
        const GridSize& g = sizes[std::min<size_t>(currentLevel - 1, sizes.size() - 1)];
        width = g.width;
        height = g.height;
    }
    SetUpPath();
}

void Controller::Restart2() {
    Transition::Load("Pipes");
}

void Controller::Update2() {
    if (wx::Input::GetKeyDown(wx::Key::Space)) CalculateWin();
    if (wx::Input::GetKeyDown(wx::Key::P)) SetUpPath();
    if (wx::Input::GetKeyDown(wx::Key::R)) {
        RandomiseAll();
        // Marks and lit paths still describe the old rotations, so they must be worked out again
        // after the pieces turn.
        CalculateConnections();
    }
}

// Null stands both for a cell outside the grid and for an empty one, so callers can ask for any
// neighbour without checking the bounds first.
Piece* Controller::GetPiece(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(grid.size())) return nullptr;
    const auto& r = grid[row];
    if (col >= static_cast<int>(r.size())) return nullptr;
    return r[col].get();
}

// A joint is open only when both pieces have openings facing each other. The inlet and the outlet
// lie outside the grid, so they count as closed here, and the callers test them separately.
bool Controller::CanMove(const Piece& p, Direction d) const {
    switch (d) {
        case Direction::right: {
            Piece* o = GetPiece(p.row, p.col + 1);
            return p.col + 1 < width && p.e && o && o->w;
        }
        case Direction::left: {
            Piece* o = GetPiece(p.row, p.col - 1);
            return p.col > 0 && p.w && o && o->e;
        }
        case Direction::up: {
            Piece* o = GetPiece(p.row + 1, p.col);
            return p.row + 1 < height && p.n && o && o->s;
        }
        case Direction::down: {
            Piece* o = GetPiece(p.row - 1, p.col);
            return p.row > 0 && p.s && o && o->n;
        }
    }
    return false;
}

// Returns the first template in the shuffled order_ that has both openings as it stands,
// unrotated; extra openings do not matter. order_ must already hold valid indices into
// piecePrefabs, which SetUpPath sees to. Null means that no template fits.
const wx::Template* Controller::GetPieceFromTo(bool fromTop, bool goDown) {
    if (openings_.size() != piecePrefabs.size()) {
        // Each template's openings, read once from a copy of it.
        openings_.clear();
        for (const wx::Template& tpl : piecePrefabs) {
            wx::GameObject* probe = wx::Instantiate(tpl);
            Piece* p = probe->GetComponent<Piece>();
            // A template without a Piece gets four closed sides, which keeps the indices in step
            // with piecePrefabs while never matching a request.
            openings_.push_back(p ? std::array<bool, 4>{p->n, p->s, p->e, p->w}
                                  : std::array<bool, 4>{});
            probe->SetActive(false);
            wx::Destroy(probe);
        }
    }
    for (int i : order_) {
        const auto& o = openings_[i];  // n, s, e, w
        if ((fromTop ? o[0] : o[3]) && (goDown ? o[1] : o[2])) return &piecePrefabs[i];
    }
    wx::Debug::LogError("GetPieceFromTo didn't find a proper piece");
    return nullptr;
}

// Needs a cell inside the grid and a cellSize_ already set by Frame. Positions are relative to
// piecesParent, which Frame puts at the centre of cell (0, 0).
Piece* Controller::Place(const wx::Template& tpl, int row, int col) {
    wx::GameObject* go = wx::Instantiate(tpl, piecesParent.get());
    go->name = "Piece_" + std::to_string(row) + "_" + std::to_string(col);
    go->transform().localPosition = {cellSize_ * static_cast<float>(col),
                                     cellSize_ * static_cast<float>(row)};
    go->transform().localScale = {cellSize_, cellSize_};
    Piece* p = go->GetComponent<Piece>();
    if (!p) return nullptr;
    p->row = row;
    p->col = col;
    grid[row][col] = p;
    return p;
}

void Controller::Frame() {
    // The grid is as large as the area allows, centred in it; the frame covers it exactly.
    cellSize_ = std::min({area.width / static_cast<float>(width),
                          area.height / static_cast<float>(height), maxCellSize});
    float gw = cellSize_ * static_cast<float>(width), gh = cellSize_ * static_cast<float>(height);
    // This is the centre of the bottom left cell, hence the added half cell. In an area 10 wide
    // and 8 high, a 5 x 5 grid gets cells of min(2, 1.6) = 1.6 if maxCellSize allows; it is 8
    // wide, so the origin lies 1 + 0.8 = 1.8 from the left edge and 0.8 from the bottom.
    wx::Vec2 origin{area.x + (area.width - gw) / 2 + cellSize_ / 2,
                    area.y + (area.height - gh) / 2 + cellSize_ / 2};
    if (wx::GameObject* p = piecesParent.get()) p->transform().localPosition = origin;
    if (wx::SpriteRenderer* f = frameRenderer.get()) {
        if (frameArt) f->sprite = frameArt(width, height);
        f->size = {gw, gh};
        f->transform().localPosition = {origin.x - cellSize_ / 2 + gw / 2,
                                        origin.y - cellSize_ / 2 + gh / 2};
    }
    if (wx::GameObject* in = inlet.get()) {
        // The inlet's centre is half a cell above the top edge of the grid, over column 0, where
        // the route starts.
        in->transform().localPosition = origin + wx::Vec2{0, gh - cellSize_ / 2 + 0.5f * cellSize_};
        in->transform().localScale = {cellSize_, cellSize_};
    }
    if (wx::GameObject* out = outlet.get()) {
        out->transform().localPosition =
            origin + wx::Vec2{gw - cellSize_ / 2 + 0.7f * cellSize_, 0};
        out->transform().localScale = {cellSize_, cellSize_};
    }
    // s = frame width / width.
    if (wx::SpriteRenderer* f = frameRenderer.get())
        cellSize_ = f->size.x / static_cast<float>(width);
}

void Controller::SetUpPath() {
    solved_ = false;
    if (wx::GameObject* parent = piecesParent.get()) {
        for (const auto& child : parent->transform().children()) {
            child->SetActive(false);
            wx::Destroy(child.get());
        }
    }
    pathCreated.clear();
    // Negative sizes are raised to 0 first, since converted to size_t they would become huge.
    grid.assign(static_cast<size_t>(std::max(height, 0)),
                std::vector<wx::Ref<Piece>>(static_cast<size_t>(std::max(width, 0))));
    // The cells are all empty at this point, so after an early return GetPiece gives null and
    // CalculateWin returns false.
    if (width < 1 || height < 1 || piecePrefabs.empty()) return;
    Frame();
    order_.resize(piecePrefabs.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    Quillon::Utils::ShuffleArray(order_);

    // The route only goes down or right, so it never crosses itself and takes width + height - 1
    // cells. In a 2 x 2 grid with a first draw of 0.3 it goes right from (1,0), must go down from
    // (1,1) as that is the last column, and leaves (0,1) to the right, which makes col 2 and ends
    // the loop.
    int row = height - 1, col = 0;
    bool fromTop = true;
    int laid = 0;
    while (col < width) {
        float v = wx::Random::Range(0.0f, 1.0f);
        bool last = col == width - 1;
        bool goDown = row != 0 && (v >= 0.5f || last);
        const wx::Template* tpl = GetPieceFromTo(fromTop, goDown);
        if (!tpl) break;
        Place(*tpl, row, col);
        pathCreated.push_back({row, col});
        if (++laid == 100) {
            wx::Debug::LogError("Error colega");
            break;
        }
        if (goDown)
            row -= 1;
        else
            col += 1;
        // Leaving downwards means entering the next cell from above; leaving to the right means
        // entering it from the left.
        fromTop = goDown;
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (grid[r][c]) continue;
            int k = wx::Random::Range(0, static_cast<int>(piecePrefabs.size()));
            Place(piecePrefabs[k], r, c);
        }
    }
    // Turning comes last because the route was laid with fitting rotations: a complete route can
    // be restored by turning its pieces back.
    RandomiseAll();
    CalculateConnections();
}

void Controller::RandomiseAll() {
    for (auto& r : grid)
        for (auto& ref : r)
            if (Piece* p = ref.get()) p->SetRandomRotation();
}

// Each piece marks only its upper and right joints, so a joint between two cells is drawn once, by
// the lower or the left piece. The inlet and outlet have no neighbour and are added by hand. Lit
// paths are cleared even when showConnections is off.
void Controller::CalculateConnections() {
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            Piece* p = grid[r][c].get();
            if (!p) continue;
            for (auto& m : p->connections)
                if (wx::SpriteRenderer* sr = m.get()) sr->SetEnabled(false);
            if (wx::GameObject* path = p->path.get()) path->SetActive(false);
            if (!showConnections) continue;
            bool up = CanMove(*p, Direction::up) || (r == height - 1 && c == 0 && p->n);
            bool right = CanMove(*p, Direction::right) || (r == 0 && c == width - 1 && p->e);
            if (wx::SpriteRenderer* sr = p->connections[0].get()) sr->SetEnabled(up);
            if (wx::SpriteRenderer* sr = p->connections[3].get()) sr->SetEnabled(right);
        }
    }
}

// Returns 1 when the water reaches the outlet, 0 when it stops earlier and -1 when the move limit
// runs out. With light set, the cells it passes are lit even if the walk then fails. The visited
// cells are added to walked in order.
int Controller::FollowWater(bool light, std::vector<pair>* walked) {
    std::vector<std::vector<bool>> visited(grid.size());
    for (size_t r = 0; r < grid.size(); ++r) visited[r].assign(grid[r].size(), false);
    int row = height - 1, col = 0;
    // No cell is entered twice, so a 5 x 5 grid needs at most 25 rounds, well under the limit.
    for (int moves = 0; moves < 100; ++moves) {
        Piece* p = GetPiece(row, col);
        if (!p) return 0;
        if (wx::GameObject* path = p->path.get()) path->SetActive(false);
        visited[row][col] = true;
        if (walked) walked->push_back({row, col});
        if (row == height - 1 && col == 0 && !p->n) {
            wx::Debug::Log("NO PATH");
            return 0;
        }
        if (light && showPath) {
            if (wx::GameObject* path = p->path.get()) path->SetActive(true);
        }
        struct Step {
            Direction d;
            int dr, dc;
        };
        const Step steps[] = {{Direction::up, 1, 0},
                              {Direction::down, -1, 0},
                              {Direction::right, 0, 1},
                              {Direction::left, 0, -1}};
        bool moved = false;
        for (const Step& st : steps) {
            // CanMove has to come first: it proves that the neighbour exists before visited is
            // indexed with it.
            if (!CanMove(*p, st.d) || visited[row + st.dr][col + st.dc]) continue;
            row += st.dr;
            col += st.dc;
            moved = true;
            break;
        }
        if (moved) continue;
        if (row == 0 && col == width - 1 && p->e) return 1;
        wx::Debug::Log("NO PATH");
        return 0;
    }
    wx::Debug::LogError("Dude man esto no va :(");
    return -1;
}

bool Controller::CalculateWin() {
    // A solved grid must not start a second Celebrate, which would call Next twice.
    if (solved_ || gameFinished) return solved_;
    std::vector<pair> walked;
    if (FollowWater(true, &walked) != 1) return false;
    solved_ = true;
    StartRoutine(Celebrate(std::move(walked)));
    return true;
}

// The cells are taken by value because the routine outlives the local vector in CalculateWin.
wx::Routine Controller::Celebrate(std::vector<pair> walked) {
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42);
    if (progressBar)
        progressBar->SetAmount(iterations > 0 ? static_cast<float>(currentLevel) /
                                                    static_cast<float>(iterations)
                                              : 1.0f);
    ManagerSound::PlayEffect(waterSound);
    // The water runs through the path from the tap to the flowers.
    for (const pair& c : walked) {
        if (Piece* p = GetPiece(c.row, c.col)) {
            if (wx::GameObject* path = p->path.get()) path->SetActive(false);
        }
    }
    for (const pair& c : walked) {
        // Pieces are looked up again by cell, as the grid may have been laid anew during a wait.
        if (Piece* p = GetPiece(c.row, c.col)) {
            if (wx::GameObject* path = p->path.get()) path->SetActive(true);
        }
        co_await wx::RealSeconds{0.07f};
    }
    if (wx::ParticleSystem* ps = gotasParticleSystem.get()) ps->Play();
    // Fills the flow up to about two seconds in total: 9 cells take 0.63 s, leaving 1.37 s. From
    // 28 cells on, the minimum of 0.1 s applies.
    co_await wx::RealSeconds{std::max(0.1f, 2.0f - 0.07f * static_cast<float>(walked.size()))};
    if (wx::ParticleSystem* ps = gotasParticleSystem.get()) ps->Stop();
    Next();
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("width", width);
    ins.Field("height", height);
    ins.Field("cellSize", cellSize_);
    ins.Field("pieceAnimationDuration", pieceAnimationDuration);
    ins.Field("solved", solved_);
    // The lock is static, one for all pieces, so it is shown here with the controller.
    ins.Field("rotatingLock", Piece::rotatingLock);
    ins.Field("pathLength", static_cast<int>(pathCreated.size()));
}

}  // namespace Pipes
