// The tracing scene: Sola's yellow room, a slate in the middle where each letter lies as a wide
// cream band with its guide pointers, the progress bar along the top, the tutorial hand and the
// star bursts. The letters follow the profile's language: the Latin capitals A to Z, the 33
// Cyrillic capitals for Russian or the 24 basic Hangul letters for Korean, and the digits 0 to 9
// in every language, each with its strokes in writing order.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/tracing/controller.h"
#include "games/tracing/letter_shape.h"
#include "games/tracing/letters.h"
#include "games/tracing/pointers.h"
#include "menus/progress_bar.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/tracing/assets/";
const Vec2 kSlateAt{0, -0.35f};
const Vec2 kSlateSize{7.2f, 6.3f};
// The green board inside the slate's wooden frame (28 of the art's 720 pixels on each side),
// and the air kept between a letter and the frame.
constexpr float kFrame = 0.28f;
constexpr float kMargin = 0.25f;
constexpr float kPointerSize = 0.9f;
constexpr float kDotSize = 0.42f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

const AudioClipPtr& PointerSound() {
    static const AudioClipPtr clip = Synth::Click();
    return clip;
}

std::string LetterFile(const std::string& language) {
    if (language == "ru") return "cyrillic";
    if (language == "ko") return "hangul";
    return "latin";
}

struct PointerArt {
    SpritePtr start, arrow, end;
};

// World units per canvas unit: the letter as large as the board takes it with the margin kept,
// tails and marks above included. A letter 100 units high then stands a little over four world
// units (about 420 reference pixels).
float Scale(const Tracing::LetterShape& s) {
    Rect b = s.Bounds();
    float room = 2 * (kFrame + kMargin);
    return std::min((kSlateSize.x - room) / b.width, (kSlateSize.y - room) / b.height);
}

// A canvas point of a letter (y down) in the letter's own world space, its drawing centred.
Vec2 Local(const Tracing::LetterShape& s, Vec2 canvas) {
    Rect b = s.Bounds();
    float k = Scale(s);
    return {(canvas.x - (b.x + b.width / 2)) * k, (b.y + b.height / 2 - canvas.y) * k};
}

Template LetterTemplate(const Tracing::LetterShape& shape, const PointerArt& art) {
    SpritePtr picture = Sprite::FromSvg("tracing/" + shape.name, shape.Svg());
    Template t;
    t.name = shape.name;
    t.build = [shape, art, picture](GameObject& root) {
        root.name = "Letter";
        // The drawing's canvas is centred on the letter, as the root is; the root's children
        // are only its pointers, in tracing order.
        Rect b = shape.Bounds();
        float k = Scale(shape);
        AddSprite(&root, picture, {b.width * k, b.height * k}, 0);
        auto* col = root.AddComponent<PolygonCollider2D>();
        std::vector<std::vector<Vec2>> outlines = shape.ReachOutlines();
        for (size_t i = 0; i < outlines.size(); ++i) {
            std::vector<Vec2> local;
            for (const Vec2& p : outlines[i]) local.push_back(Local(shape, p));
            col->SetPath(static_cast<int>(i), std::move(local));
        }
        auto* letters = root.AddComponent<Tracing::Letters>();
        letters->letter = shape.name;
        for (const auto& stroke : shape.strokes) {
            std::vector<Vec2> line{Local(shape, stroke.front().front())};
            for (const auto& piece : stroke)
                for (size_t i = 1; i < piece.size(); ++i) line.push_back(Local(shape, piece[i]));
            letters->strokes.push_back(std::move(line));
        }
        std::vector<Tracing::LetterShape::Guide> guides = shape.Guides();
        for (size_t i = 0; i < guides.size(); ++i) {
            const auto& g = guides[i];
            SpritePtr sprite = g.type == Tracing::PointerType::StartPointer ? art.start
                               : g.type == Tracing::PointerType::EndPointer ? art.end
                                                                            : art.arrow;
            char name[16];
            std::snprintf(name, sizeof name, "Pointer%02d", static_cast<int>(i));
            GameObject* go = CreateSpriteObject(name, sprite, &root, Local(shape, g.position),
                                                {kPointerSize, kPointerSize}, 20);
            go->AddComponent<CircleCollider2D>()->radius = kPointerSize / 2;
            go->AddComponent<Tracing::Pointers>()->pointerType = g.type;
            // Only the first pointer shows at the start; each one reached shows the next.
            if (i > 0) go->SetActive(false);
        }
    };
    return t;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#fff4cf");
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0}, {20, 8}, -100);
    CreateSpriteObject("Slate", Art("slate"), nullptr, kSlateAt, kSlateSize, -20);

    GameObject* root = GameObject::Create("Tracing");
    root->transform().localPosition = kSlateAt;
    auto* c = root->AddComponent<Tracing::Controller>();
    c->gameName = "Tracing";
    c->character = 1;  // Sola
    c->iterations = 4;
    c->minDistance = 0.1f;
    c->maxDistance = 1;
    c->maxAngle = 60;
    c->rightColor = Color::Hex("#4aa3f0");
    c->errorColor = Color::Hex("#f06543");
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_tracing");
    c->pointerSound = PointerSound();

    SpritePtr dot = Art("brush");
    c->brush.name = "Dot";
    c->brush.build = [dot](GameObject& go) { AddSprite(&go, dot, {kDotSize, kDotSize}, 10); };
    c->brushParent = GameObject::Create("Brush");

    PointerArt art{Art("pointer_start"), Art("pointer_arrow"), Art("pointer_end")};
    // The language's whole alphabet, and the digits, which every language writes alike.
    for (const std::string& file :
         {LetterFile(ManagerUser::UserInfo.Language), std::string("digits")})
        for (const auto& shape :
             Tracing::LetterShape::LoadAll(std::string(kAssets) + "letters/" + file + ".json"))
            c->items.push_back(LetterTemplate(shape, art));

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.0f, 0.45f}, Color::Hex("#ffc83d"), 100);
    bar->transform().localPosition = {0, 3.3f};
    c->progressBar = bar;

    Hand* hand = Hand::Create();
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterTracing() {
    SceneManager::Register("Tracing", Build);
}

}  // namespace games
