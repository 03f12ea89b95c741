#pragma once
// Area painting: a line picture of separate areas lies next to a coloured example of itself.
// The child picks a paint from the palette and taps an area to fill it; the right colour stays
// and earns stars, a wrong one is flagged and fades back to white. When every area is right,
// the next picture follows a second later; after `iterations` pictures the play is won.
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace wx {
class SpriteRenderer;
}

namespace Areas {

class Painter;

class Controller : public Level {
public:
    // One picture: `prefab` builds it, its root's own (undrawn) sprite is the coloured
    // reference, its children are the areas and, last, the ink lines that are not an area.
    struct ToPaint {
        wx::Template prefab;
        std::vector<wx::Color> colors;  // in button order
        bool played = false;
    };

    wx::Ref<Hand> hand;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<wx::SpriteRenderer> referenceSprite;
    int selectedColor = -1;
    // The pots; the parent of each has its selection marker as its first child.
    std::vector<wx::Ref<wx::SpriteRenderer>> colorButtons;
    std::vector<ToPaint> prefabs;
    wx::Ref<wx::GameObject> frame;
    wx::AudioClipPtr paintSound;

    Controller();

    void Start2() override;
    void Update2() override {}
    void Next2() override;
    void End2() override;
    void Restart2() override;

    void SelectColor(int i);
    // An area became right.
    void AreaPainted();
    void AreaWrongColor();
    // An on-demand check of the whole picture, for the log.
    void CheckColors();

    // Whether the picture on screen has a paint `i`.
    bool HasColor(int i) const;
    // Paint `i` of the picture on screen (white when there is none).
    wx::Color ColorAt(int i) const;
    wx::GameObject* prefInstance() const { return prefInstance_.get(); }
    int prefabActiveIndex() const { return prefabActiveIndex_; }
    int iterationsDone() const { return iterationsDone_; }
    int areasToPaint() const { return areasToPaint_; }
    const std::vector<int>& indexs() const { return indexs_; }
    // The areas of the picture on screen, in order.
    std::vector<Painter*> Areas() const;

    void Inspect(wx::Inspector& ins) const override;

private:
    void NewPicture();
    void PaintPalette();
    void HideMarkers();
    void ShowMarker(int i, bool shown);

    int prefabActiveIndex_ = -1;
    wx::Ref<wx::GameObject> prefInstance_;
    int iterationsDone_ = 0;
    bool firstTime_ = true;
    int areasToPaint_ = 0;
    std::vector<int> indexs_;
};

}  // namespace Areas
