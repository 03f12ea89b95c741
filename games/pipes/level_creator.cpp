/*
 * Rebuilds a preview board of random pieces and grid lines from the component's public settings.
 * Update decides whether a rebuild is due; Apply then works from scratch, emptying the three
 * parents before it lays pieces and then lines, all spaced by one cell size.
 */
#include "games/pipes/level_creator.h"

#include "games/pipes/piece.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"

namespace Pipes {

namespace {

void Clear(wx::GameObject* parent) {
    if (!parent) return;
    for (const auto& child : parent->transform().children()) {
        child->SetActive(false);
        wx::Destroy(child.get());
    }
}

}  // namespace

void LevelCreator::Update() {
    if (!applyAlways && !applyChanges) return;
    // Cleared before the rebuild, so one request gives one rebuild, while applyAlways repeats it
    // on every update.
    applyChanges = false;
    Apply();
}

void LevelCreator::Apply() {
    Clear(piecesParent.get());
    Clear(verticalLinesParent.get());
    Clear(horizontalLinesParent.get());
    // The old board is already gone here, so a size below one leaves it empty and never reaches
    // the division by width.
    if (width < 1 || height < 1) return;
    wx::SpriteRenderer* frame = frameRenderer.get();
    // A frame drawn 5.6 wide over 4 columns gives cells of 1.4; without a frame a cell is 1.
    float s = frame ? frame->drawSize().x / static_cast<float>(width) : 1.0f;
    if (!piecePrefabs.empty()) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                int k = wx::Random::Range(0, static_cast<int>(piecePrefabs.size()));
                wx::GameObject* go = wx::Instantiate(piecePrefabs[k], piecesParent.get());
                go->transform().localPosition = {s * static_cast<float>(c),
                                                 s * static_cast<float>(r)};
                if (Piece* p = go->GetComponent<Piece>()) {
                    p->row = r;
                    p->col = c;
                }
            }
        }
    }
    // Without a build function there is no line to make, so the board keeps just its pieces.
    if (!linePrefab.build) return;
    for (int i = 0; i < width - 1; ++i) {
        wx::GameObject* line = wx::Instantiate(linePrefab, verticalLinesParent.get());
        line->transform().localPosition = {s * static_cast<float>(i), 0};
        line->transform().localRotation = 90;
        line->transform().localScale = {verticalLineSize, 2};
    }
    for (int i = 0; i < height - 1; ++i) {
        wx::GameObject* line = wx::Instantiate(linePrefab, horizontalLinesParent.get());
        line->transform().localPosition = {0, s * static_cast<float>(i)};
        line->transform().localScale = {horizontalLineSize, 2};
    }
}

void LevelCreator::Inspect(wx::Inspector& ins) const {
    ins.Field("width", width);
    ins.Field("height", height);
    ins.Field("applyAlways", applyAlways);
    ins.Field("applyChanges", applyChanges);
}

}  // namespace Pipes
