// The area painting scene: Sola's yellow room, a white board where the line picture lies, the
// coloured example pinned up beside it, a tray of eight paint pots along the bottom, the
// progress bar along the top, the tutorial hand and the star bursts. The pictures are read from
// their files; four of them, in a random order, make a play.
#include <memory>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/areas/color_button.h"
#include "games/areas/controller.h"
#include "games/areas/painter.h"
#include "games/areas/picture.h"
#include "games/areas/picture_progress.h"
#include "menus/progress_bar.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/areas/assets/";
const char* const kPictures[] = {"fish",   "house", "car",  "flower",
                                 "rocket", "chick", "boat", "butterfly"};

// World layout on the 13.34 x 7.5 reference view; it also fits 10 x 7.5 (4:3) whole, clear of
// the side menu's button in the top-left corner.
constexpr float kPictureSize = 4.8f;
const Vec2 kBoardAt{-0.9f, 0.35f};
const Vec2 kCardAt{3.25f, 0.75f};
constexpr float kReferenceSize = 2.3f;
constexpr float kTrayY = -3.02f;
constexpr float kPotPitch = 1.1f;
constexpr float kPotSize = 0.95f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

const AudioClipPtr& PaintSound() {
    static const AudioClipPtr clip = Synth::Pop();
    return clip;
}

// A canvas point of a picture (SVG units, y down) in the picture's own world space.
Vec2 Local(Vec2 canvas) {
    float k = kPictureSize / Areas::Picture::kCanvas;
    return {(canvas.x - Areas::Picture::kCanvas / 2) * k,
            (Areas::Picture::kCanvas / 2 - canvas.y) * k};
}

// A picture's art, made once per scene and shared by every copy of its template.
struct PictureArt {
    Areas::Picture picture;
    std::vector<SpritePtr> areas;
    std::vector<SpritePtr> outlines;
    // Where a finger paints each area (canvas units): worked out once, not at every copy.
    std::vector<Vec2> taps;
    SpritePtr details;
    SpritePtr reference;
};

void BuildPicture(const PictureArt& art, int owner, GameObject& root) {
    float k = kPictureSize / Areas::Picture::kCanvas;
    // The root's own sprite is the coloured example; the controller shows it beside the board.
    AddSprite(&root, art.reference, {kPictureSize, kPictureSize}, -50)->SetEnabled(false);
    const auto& areas = art.picture.areas;
    for (size_t i = 0; i < areas.size(); ++i) {
        int index = static_cast<int>(i);
        Rect b = art.picture.AreaBounds(index);
        Vec2 at = Local(b.center());
        Vec2 size{b.width * k, b.height * k};
        GameObject* go =
            CreateSpriteObject(areas[i].name, art.areas[i], &root, at, size, 2 * index);
        CreateSpriteObject("Line", art.outlines[i], go, {0, 0}, size, 2 * index + 1);
        auto* col = go->AddComponent<PolygonCollider2D>();
        for (const Vec2& p : areas[i].shape.outline) col->points.push_back(Local(p) - at);
        auto* painter = go->AddComponent<Areas::Painter>();
        painter->correctColor = areas[i].color;
        painter->owner = owner;
        painter->tapPoint = Local(art.taps[i]) - at;
    }
    // The last child is no area: the details drawn over all of them (or nothing).
    if (art.details) {
        Rect d = art.picture.DetailBounds();
        CreateSpriteObject("Details", art.details, &root, Local(d.center()),
                           {d.width * k, d.height * k}, 90);
    } else {
        GameObject::Create("Details", &root);
    }
}

void AddPicture(Areas::Controller* c, Areas::Picture picture) {
    auto art = std::make_shared<PictureArt>();
    const std::string base = std::string("areas/") + picture.name;
    for (size_t i = 0; i < picture.areas.size(); ++i) {
        int index = static_cast<int>(i);
        const std::string name = base + "/" + picture.areas[i].name;
        art->areas.push_back(Sprite::FromSvg(name, picture.AreaSvg(index)));
        art->outlines.push_back(Sprite::FromSvg(name + "/line", picture.AreaLineSvg(index)));
        art->taps.push_back(picture.areas[i].tap);
    }
    if (!picture.details.empty())
        art->details = Sprite::FromSvg(base + "/details", picture.DetailSvg());
    art->reference = Sprite::FromSvg(base, picture.ReferenceSvg());
    Areas::Controller::ToPaint entry;
    for (int i = 0; i < static_cast<int>(picture.colors.size()); ++i)
        entry.colors.push_back(picture.ColorOf(i));
    art->picture = std::move(picture);
    int owner = static_cast<int>(c->prefabs.size());
    entry.prefab.name = art->picture.name;
    entry.prefab.build = [art, owner](GameObject& root) { BuildPicture(*art, owner, root); };
    c->prefabs.push_back(std::move(entry));
}

void MakePalette(Areas::Controller* c) {
    GameObject* palette = GameObject::Create("Palette");
    palette->transform().localPosition = {0, kTrayY};
    CreateSpriteObject("Tray", Art("tray"), palette, {0, 0}, {8.9f, 1.205f}, -20);
    SpritePtr paint = Art("pot_paint"), line = Art("pot_line"), marker = Art("marker");
    for (int i = 0; i < Areas::Picture::kMaxColors; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), palette);
        slot->transform().localPosition = {(i - 3.5f) * kPotPitch, 0};
        GameObject* m = CreateSpriteObject("Marker", marker, slot, {0, 0}, {1.28f, 1.28f}, -6);
        m->SetActive(false);
        GameObject* pot = CreateSpriteObject("Pot", paint, slot, {0, 0}, {kPotSize, kPotSize}, -4);
        CreateSpriteObject("Line", line, pot, {0, 0}, {kPotSize, kPotSize}, -3);
        auto* col = pot->AddComponent<CircleCollider2D>();
        col->radius = kPotSize / 2;
        auto* button = pot->AddComponent<Areas::ColorButton>();
        button->index = i;
        button->controller = c;
        c->colorButtons.emplace_back(pot->GetComponent<SpriteRenderer>());
    }
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#fff4cf");
    // Wide enough for 21:9 and a little more; narrower screens see its middle.
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Areas");
    auto* c = root->AddComponent<Areas::Controller>();
    c->gameName = "Areas";
    c->character = 1;  // Sola
    c->iterations = 4;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_areas");
    c->paintSound = PaintSound();

    c->frame = CreateSpriteObject("Frame", Art("board"), nullptr, kBoardAt,
                                  {kPictureSize * 540 / 500, kPictureSize * 540 / 500}, -20);
    GameObject* card = CreateSpriteObject("ReferenceCard", Art("reference_card"), nullptr, kCardAt,
                                          {2.7f, 2.97f}, -20);
    // Centred in the card's white window, below its pin.
    GameObject* ref = CreateSpriteObject("Reference", nullptr, card, {0, -0.117f},
                                         {kReferenceSize, kReferenceSize}, -19);
    c->referenceSprite = ref->GetComponent<SpriteRenderer>();

    for (const char* name : kPictures) {
        std::optional<Areas::Picture> p =
            Areas::Picture::Load(std::string(kAssets) + "pictures/" + name + ".json");
        if (p) AddPicture(c, std::move(*p));
    }
    MakePalette(c);

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.0f, 0.45f}, Color::Hex("#ffc83d"), 100);
    bar->transform().localPosition = {0, 3.3f};
    c->progressBar = bar;
    // The bar follows the finished pictures; the game itself never moves it.
    auto* progress = root->AddComponent<Areas::PictureProgress>();
    progress->controller = c;
    progress->bar = bar;

    Hand* hand = Hand::Create();
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterAreas() {
    SceneManager::Register("Areas", Build);
}

}  // namespace games
