// The card test game's scene: a felt table with a row of cards and the controller. It has no
// play of its own; W and L end it as won or lost.
#include <string>

#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "games/newgametest/card.h"
#include "games/newgametest/controller.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

// The 160 by 90 picture has the same proportions as the 16 by 9 units it is drawn at in Build, so
// the circles stay round.
const char* kWall = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90">
<defs><linearGradient id="w" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#ffe3b8"/><stop offset="100%" stop-color="#ffc98a"/></linearGradient></defs>
<rect width="160" height="90" fill="url(#w)"/>
<g fill="#ffffff" fill-opacity="0.35">
<circle cx="20" cy="14" r="5"/><circle cx="60" cy="8" r="3"/><circle cx="104" cy="16" r="6"/>
<circle cx="142" cy="9" r="4"/></g></svg>)svg";

// A hundred picture units make one world unit, 1200 by 520 being shown at 12 by 5.2. The darker
// rectangle sits 20 units lower than the lighter one, so a strip of it shows below as the table's
// edge.
const char* kTable = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="520">
<rect x="0" y="20" width="1200" height="500" rx="90" fill="#8a5a2b"/>
<rect x="0" y="0" width="1200" height="500" rx="90" fill="#b07437"/>
<rect x="34" y="30" width="1132" height="440" rx="66" fill="#2f9d62"/>
<rect x="34" y="30" width="1132" height="440" rx="66" fill="none" stroke="#257d4e" stroke-width="10"/>
<ellipse cx="600" cy="250" rx="420" ry="150" fill="#36ad6d"/></svg>)svg";

const char* kCardBack = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="220">
<rect x="4" y="8" width="152" height="208" rx="18" fill="#000" fill-opacity="0.18"/>
<rect x="4" y="4" width="152" height="208" rx="18" fill="#ffffff" stroke="#2b2b2b" stroke-width="4"/>
<rect x="16" y="16" width="128" height="184" rx="10" fill="#4a7fe0"/>
<g stroke="#8fb4ff" stroke-width="6">
<path d="M16 56 L56 16 M16 104 L104 16 M16 152 L144 24 M16 200 L144 72 M64 200 L144 120 M112 200 L144 168"/>
<path d="M144 56 L104 16 M144 104 L56 16 M144 152 L16 24 M144 200 L16 72 M96 200 L16 120 M48 200 L16 168"/></g>
<circle cx="80" cy="108" r="26" fill="#ffd54a" stroke="#2b2b2b" stroke-width="4"/></svg>)svg";

// Wraps a fragment of SVG shapes in a blank card. The fragment must not bring its own svg root and
// must be drawn for the 160 by 220 space; it comes after the card's rectangles, so it is painted
// over them. The outline matches that of kCardBack, which keeps fronts and backs the same size.
std::string CardFace(const std::string& picture) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="220">
<rect x="4" y="8" width="152" height="208" rx="18" fill="#000" fill-opacity="0.18"/>
<rect x="4" y="4" width="152" height="208" rx="18" fill="#fffaf0" stroke="#2b2b2b" stroke-width="4"/>
)svg" + picture +
           "</svg>";
}

const char* kStar =
    R"svg(<path d="M80 48 L95 88 L138 90 L104 116 L116 158 L80 134 L44 158 L56 116 L22 90 L65 88 Z" fill="#ffc928" stroke="#2b2b2b" stroke-width="5" stroke-linejoin="round"/>)svg";
const char* kHeart =
    R"svg(<path d="M80 164 C 30 126 22 96 36 76 C 52 54 76 62 80 82 C 84 62 108 54 124 76 C 138 96 130 126 80 164 Z" fill="#ef5a6f" stroke="#2b2b2b" stroke-width="5" stroke-linejoin="round"/>)svg";

// The one name goes to both the sprite and the object, so two cards with the same back still have
// sprites of different names.
GameObject* SpriteObject(const char* name, const std::string& svg, GameObject* parent, Vec2 pos,
                         Vec2 size, int order) {
    return CreateSpriteObject(name, Sprite::FromSvg(name, svg), parent, pos, size, order);
}

void Build(Scene) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();

    GameObject* world = GameObject::Create("World");
    SpriteObject("Wall", kWall, world, {0, 0}, {16, 9}, -20);
    SpriteObject("Table", kTable, world, {0, -0.6f}, {12, 5.2f}, -10);

    GameObject* cards = GameObject::Create("Cards", world);
    // Backs and fronts alternate: the first and third cards lie face down, the second shows the
    // star and the fourth the heart.
    const std::string faces[4] = {kCardBack, CardFace(kStar), kCardBack, CardFace(kHeart)};
    const char* names[4] = {"Card1", "Card2", "Card3", "Card4"};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x = -3.3, -1.1, 1.1 and 3.3, a row symmetric about the middle. A
        // pitch of 2.2 with cards 1.6 wide leaves 0.6 between neighbours before they are tilted.
        GameObject* card =
            SpriteObject(names[i], faces[i], cards, {-3.3f + 2.2f * i, -0.7f}, {1.6f, 2.2f}, 0);
        // Even indices tilt by 4 and odd ones by -3, so the row looks laid out by hand.
        card->transform().localRotation = (i % 2 == 0 ? 4.0f : -3.0f);
        card->AddComponent<NewGameTest::Card>();
    }

    GameObject* controller = GameObject::Create("Controller");
    auto* c = controller->AddComponent<NewGameTest::Controller>();
    c->gameName = "NewGameTest";
    c->character = 0;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_newgametest");
}

}  // namespace

namespace games {

// Hands over Build under the scene's name; this has to run before anything loads the scene by that
// name.
void RegisterNewGameTest() {
    SceneManager::Register("NewGameTest", Build);
}

}  // namespace games
