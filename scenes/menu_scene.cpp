// The main menu: a sunny meadow with the five characters standing on a round stage about the
// rainbow tower, clouds drifting over and balls bobbing in the sky. The stage turns under a
// finger; the two round arrows turn it by one character. In the top-right corner, when a
// catalogue is set, the more-apps button opens the panel of the maker's other apps.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "links/catalogue_address.h"
#include "links/manager_ads.h"
#include "links/more_apps_button.h"
#include "localization/autotranslated_text.h"
#include "menus/circular_menu.h"
#include "menus/circular_menu_decor.h"
#include "menus/circular_menu_item.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"
#include "scenes/scenes.h"
#include "util/grid_layout_resize.h"

using namespace wx;
using namespace Menu;

namespace {

// The index in this table is the character's number: Build gives item k the figure kFigures[k] and
// the id k, so changing the order here changes which character each id stands for.
const char* kFigures[5] = {"brann", "sola", "pim", "tobo", "marro"};
// One colour per character, in the order of kFigures. The balls in the sky look their fill up here
// by index, so both tables must keep the same length and order.
const char* kMains[5] = {"#f06543", "#ffc83d", "#4aa3f0", "#5cc060", "#9b6bde"};

// The viewBox equals the pixel size, so the body draws in plain pixel coordinates with the origin
// at the top left. The body goes in unescaped and has to be valid SVG already.
std::string Svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "\">" + body + "</svg>";
}

// The 2200 by 400 picture is shown 22 by 4 units, 100 pixels to a unit. Change the picture and the
// size in Build together or the hills stretch.
const char* kHills = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2200" height="400">
<path d="M0 150 Q 180 40 400 120 T 820 110 T 1240 100 T 1660 120 T 2200 90 V400 H0 Z" fill="#a6dea0"/>
<path d="M0 220 Q 260 130 560 200 T 1140 190 T 1700 200 T 2200 180 V400 H0 Z" fill="#7cc96f"/>
<g fill="#4fae5b"><circle cx="180" cy="200" r="46"/><circle cx="240" cy="214" r="34"/>
<circle cx="1960" cy="190" r="50"/><circle cx="2030" cy="206" r="36"/></g></svg>)svg";

const char* kSun = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160">
<g stroke="#ffcf33" stroke-width="10" stroke-linecap="round">
<line x1="80" y1="6" x2="80" y2="26"/><line x1="80" y1="134" x2="80" y2="154"/>
<line x1="6" y1="80" x2="26" y2="80"/><line x1="134" y1="80" x2="154" y2="80"/>
<line x1="28" y1="28" x2="42" y2="42"/><line x1="118" y1="118" x2="132" y2="132"/>
<line x1="28" y1="132" x2="42" y2="118"/><line x1="118" y1="42" x2="132" y2="28"/></g>
<circle cx="80" cy="80" r="40" fill="#ffcf33" stroke="#f5a623" stroke-width="6"/>
<circle cx="66" cy="74" r="5" fill="#3b2e4a"/><circle cx="94" cy="74" r="5" fill="#3b2e4a"/>
<path d="M66 92 Q80 104 94 92" fill="none" stroke="#3b2e4a" stroke-width="5" stroke-linecap="round"/></svg>)svg";

const char* kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120">
<path d="M40 100 Q6 100 10 74 Q14 50 44 54 Q50 18 92 20 Q126 8 148 40 Q176 22 200 46 Q236 50 230 78 Q228 100 200 100 Z" fill="#ffffff"/>
<path d="M40 100 H200" stroke="#d8ecff" stroke-width="8" stroke-linecap="round"/></svg>)svg";

// Drawn from back to front: the green rim sits 12 pixels lower than the top, which gives the disc
// its thickness. The width on screen follows the carousel radius while the height stays fixed, so
// the ellipses stretch sideways as the view widens.
std::string Stage() {
    return Svg(
        1100, 180,
        "<ellipse cx=\"550\" cy=\"96\" rx=\"540\" ry=\"80\" fill=\"#4fae5b\"/>"
        "<ellipse cx=\"550\" cy=\"84\" rx=\"530\" ry=\"74\" fill=\"#fff8ec\" stroke=\"#3b2e4a\" "
        "stroke-width=\"6\"/>"
        "<ellipse cx=\"550\" cy=\"84\" rx=\"470\" ry=\"56\" fill=\"#ffe3a8\"/>"
        "<ellipse cx=\"550\" cy=\"84\" rx=\"400\" ry=\"42\" fill=\"none\" stroke=\"#ffc93c\" "
        "stroke-width=\"8\" stroke-dasharray=\"4 26\" stroke-linecap=\"round\"/>");
}

std::string Ball(const char* fill) {
    return Svg(
        100, 100,
        std::string("<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"") + fill +
            "\" stroke=\"#3b2e4a\" stroke-width=\"5\"/>"
            "<path d=\"M14 44 Q50 24 86 44\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"8\" "
            "stroke-linecap=\"round\" stroke-opacity=\"0.9\"/>"
            "<circle cx=\"34\" cy=\"30\" r=\"7\" fill=\"#ffffff\" fill-opacity=\"0.8\"/>");
}

// The same chevron is stroked twice, first 26 wide in ink and then 14 wide in orange, which leaves
// an outline of 6 on both sides. Forward points right, back points left.
std::string Arrow(bool forward) {
    std::string chevron = forward ? "M58 40 L90 70 L58 100" : "M82 40 L50 70 L82 100";
    return Svg(
        140, 150,
        "<circle cx=\"70\" cy=\"80\" r=\"62\" fill=\"#d99a00\"/>"
        "<circle cx=\"70\" cy=\"70\" r=\"62\" fill=\"#ffc93c\" stroke=\"#3b2e4a\" "
        "stroke-width=\"6\"/>"
        "<circle cx=\"70\" cy=\"70\" r=\"46\" fill=\"#fff8ec\"/>"
        "<path d=\"" +
            chevron +
            "\" fill=\"none\" stroke=\"#3b2e4a\" stroke-width=\"26\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\"/>"
            "<path d=\"" +
            chevron +
            "\" fill=\"none\" stroke=\"#ff9f43\" stroke-width=\"14\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\"/>");
}

// The tower's colours, bottom to top: a rainbow through the characters' colours.
Color SectionColor(int i) {
    // Static, so the hex strings are parsed on the first call and not again for each section.
    static const Color stops[] = {
        Color::Hex("#f06543"), Color::Hex("#ff9f43"), Color::Hex("#ffc83d"), Color::Hex("#5cc060"),
        Color::Hex("#4aa3f0"), Color::Hex("#9b6bde"), Color::Hex("#ff8fb1")};
    // Spreads the sections over the six gaps between the seven stops: the first section gives t =
    // 0 and the last gives t = 6. The cast comes before the division, which would otherwise be an
    // integer one. kSections has to be greater than 1.
    float t = static_cast<float>(i) / (CircularMenu::kSections - 1) * 6;
    // For the last section t is 6, and stops[a + 1] would then lie past the end of the table. Held
    // at 5, the blend runs from stop 5 to stop 6 with a weight of 1, which is exactly the last
    // colour.
    int a = std::min(5, static_cast<int>(t));
    return Color::Lerp(stops[a], stops[a + 1], t - static_cast<float>(a));
}

// Turns a colour back into the text form that SVG attributes take; alpha is dropped. Channels must
// lie between 0 and 1, because a larger one would need three hex digits and the buffer has room
// for two per channel.
std::string Hex(Color c) {
    // Eight bytes: the hash sign, six digits and the closing zero.
    char buf[8];
    // Adding 0.5 before the cast rounds to the nearest step instead of cutting down, so a colour
    // read from hex comes back as the same hex despite small float errors.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return buf;
}

// Builds the bar for section i. The colour is written into the markup itself, so no two
// differently coloured sections can share one picture.
std::string Section(int i) {
    return Svg(200, 40,
               "<rect x=\"4\" y=\"4\" width=\"192\" height=\"32\" rx=\"16\" fill=\"" +
                   Hex(SectionColor(i)) +
                   "\" stroke=\"#3b2e4a\" stroke-width=\"5\"/>"
                   "<rect x=\"20\" y=\"10\" width=\"110\" height=\"7\" rx=\"3.5\" fill=\"#ffffff\" "
                   "fill-opacity=\"0.6\"/>");
}

const char* kTowerBody = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="400">
<path d="M40 396 L62 20 Q100 4 138 20 L160 396 Z" fill="#fff8ec" stroke="#3b2e4a" stroke-width="6" stroke-linejoin="round"/></svg>)svg";

const char* kTowerBase = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="70">
<rect x="6" y="14" width="228" height="50" rx="22" fill="#c9aef0" stroke="#3b2e4a" stroke-width="6"/>
<rect x="30" y="24" width="120" height="8" rx="4" fill="#ffffff" fill-opacity="0.6"/></svg>)svg";

const char* kTowerRoof = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="150">
<path d="M20 140 Q20 60 80 56 Q140 60 140 140 Z" fill="#ffc93c" stroke="#3b2e4a" stroke-width="6" stroke-linejoin="round"/>
<path d="M80 6 l10 20 l22 3 l-16 15 l4 22 l-20 -11 l-20 11 l4 -22 l-16 -15 l22 -3 z" fill="#fff3c4" stroke="#3b2e4a" stroke-width="5" stroke-linejoin="round"/>
<path d="M40 120 Q44 86 70 76" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.7"/></svg>)svg";

// The gradient fades to full transparency at the circle's rim, so the glow has no visible edge
// whatever size it is shown at.
const char* kGlow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">
<stop offset="0%" stop-color="#fff3c4" stop-opacity="1"/><stop offset="60%" stop-color="#ffcf33" stop-opacity="0.5"/>
<stop offset="100%" stop-color="#ffcf33" stop-opacity="0"/></radialGradient></defs>
<circle cx="100" cy="100" r="100" fill="url(#g)"/></svg>)svg";

// Twelve wedges start 30 degrees apart and are 12 degrees wide, leaving gaps of 18. Their tips
// meet at the centre of the 400 pixel picture, so turning the sprite about its middle keeps them
// in place.
std::string Rays() {
    std::string rays;
    for (int i = 0; i < 12; ++i) {
        // For i = 0 the angles are -6 and 6 degrees, and the path becomes M200 200 L398.9 179.1
        // L398.9 220.9 Z. With a radius of 200 the wedges just reach the picture's border.
        float a0 = (i * 30.0f - 6) * kDeg2Rad, a1 = (i * 30.0f + 6) * kDeg2Rad;
        char buf[160];
        std::snprintf(buf, sizeof buf, "<path d=\"M200 200 L%.1f %.1f L%.1f %.1f Z\"/>",
                      200 + 200 * std::cos(a0), 200 + 200 * std::sin(a0), 200 + 200 * std::cos(a1),
                      200 + 200 * std::sin(a1));
        rays += buf;
    }
    return Svg(400, 400, "<g fill=\"#fff3c4\" fill-opacity=\"0.75\">" + rays + "</g>");
}

// The final game's light: rays that turn and breathe behind the tower.
class TowerRays : public Component {
public:
    float speed = 24;
    void Update() override {
        // The rotation adds up frame by frame, scaled by the frame time, so the rays turn at the
        // same pace at any frame rate.
        transform().localRotation += speed * Time::deltaTime();
        // The scale swings between 0.94 and 1.06, about once in 2.1 seconds. It is worked out
        // afresh from the clock and overwrites localScale, so a scale set on this object elsewhere
        // is lost; set the size on its SpriteRenderer instead.
        float s = 1 + 0.06f * std::sin(static_cast<float>(Time::time()) * 3);
        transform().localScale = {s, s};
    }
};

// A higher order draws in front. The scene relies on these bands: scenery from -990 to -960, stage
// -400, tint -100, tower light -62 to -60, tower -6 to -4, arrows 900.
SpriteRenderer* AddSprite(GameObject* go, SpritePtr sprite, Vec2 size, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->size = size;
    r->sortingOrder = order;
    return r;
}

// The position is relative to the parent. A null parent is accepted, as for the tint layer, which
// belongs to no group.
GameObject* SpriteObject(const char* name, GameObject* parent, SpritePtr sprite, Vec2 pos,
                         Vec2 size, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = pos;
    AddSprite(go, std::move(sprite), size, order);
    return go;
}

// Makes an object tappable by pairing a ClickZone, which carries the id, with a collider, which
// gives the area. Ids used in this scene are 0 for the centre, 1 for back, 2 for forward and 3 for
// the tower; the arrow and the side area of one side share an id on purpose.
BoxCollider2D* Zone(GameObject* go, int id, Vec2 size, Vec2 offset = {0, 0}) {
    auto* z = go->AddComponent<ClickZone>();
    z->id = id;
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    c->offset = offset;
    c->isTrigger = true;
    return c;
}

// More apps ----------------------------------------------------------------------------------

// Above the side menu (the panel and the banner cover the whole screen); under the gate.
constexpr int kMoreAppsOrder = 11000;

// BuildMoreApps takes entry 1, the English one, as the label's first text, so that entry must keep
// its place when languages are added.
const std::vector<TextTranslation> kMoreAppsTitle = {
    {"es", "Más juegos"},   {"en", "More games"},   {"de", "Mehr Spiele"},
    {"fr", "Plus de jeux"}, {"pt", "Mais jogos"},   {"la", "Más juegos"},
    {"ru", "Ещё игры"},     {"it", "Altri giochi"}, {"ko", "다른 게임"},
};

// The round button of the side menu's family, with a window where the apps' pictures cycle.
const char* kMoreAppsFrame =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="136" viewBox="0 0 128 136">
<circle cx="64" cy="72" r="58" fill="#6b3fb8" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="64" cy="64" r="58" fill="#9b6bde" stroke="#3b2e4a" stroke-width="5"/>
<rect x="26" y="26" width="76" height="76" rx="18" fill="#fff8ec" stroke="#3b2e4a" stroke-width="4"/>
<g fill="#ffc83d" stroke="#3b2e4a" stroke-width="3"><rect x="36" y="36" width="24" height="24" rx="6"/>
<rect x="68" y="36" width="24" height="24" rx="6" fill="#5cc060"/><rect x="36" y="68" width="24" height="24" rx="6" fill="#4aa3f0"/>
<rect x="68" y="68" width="24" height="24" rx="6" fill="#f06543"/></g></svg>)svg";

const char* kAppCard =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="230" viewBox="0 0 200 230">
<rect x="5" y="11" width="190" height="214" rx="26" fill="#2b1d3a" opacity="0.18"/>
<rect x="5" y="5" width="190" height="214" rx="26" fill="#ffffff" stroke="#3b2e4a" stroke-width="5"/></svg>)svg";

// The picture that the entry template starts with in its icon slot.
const char* kIconPlaceholder =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
<rect x="4" y="4" width="112" height="112" rx="26" fill="#dff3ff" stroke="#3b2e4a" stroke-width="4"/>
<circle cx="60" cy="60" r="22" fill="#ffc83d" stroke="#3b2e4a" stroke-width="4"/></svg>)svg";

// Builds the button, the panel and the banner under one canvas and hands their objects to the
// MoreAppsButton on the root. That component is created first because the click handlers and the
// advert manager need its pointer.
void BuildMoreApps() {
    using scenes::overlays::Art;
    using scenes::overlays::kInk;
    using scenes::overlays::Picture;
    const std::string base = CatalogueAddress::Base();

    GameObject* root = GameObject::Create("MoreApps");
    root->AddComponent<Canvas>()->sortingOrder = kMoreAppsOrder;
    auto* more = root->AddComponent<MoreAppsButton>();
    // The two feeds are separate: one address for the button's cycling pictures, the other for the
    // panel's entries.
    more->uriButton = CatalogueAddress::ButtonFeed();
    more->uriPopup = CatalogueAddress::PanelFeed();
    more->showTime = 3;
    // The advert manager outlives the menu, so its waiting time runs across screens; the
    // first one stays in charge and takes each new menu's more-apps corner.
    GameObject* adsRoot = GameObject::Create("ManagerAds");
    auto* ads = adsRoot->AddComponent<ManagerAds>();
    ads->moreApps = more;
    ads->interstitialTime = 120;
    DontDestroyOnLoad(adsRoot);

    // Child 0: the button itself, shown and hidden by the advert manager.
    GameObject* button = GameObject::Create("MoreAppsButton", root);
    // Anchored to the top-right corner, so the offsets run left and down from it. The 110 by 117
    // size keeps the proportions of the 128 by 136 frame picture.
    button->AddComponent<RectTransform>()->Set({1, 1}, {-95, -75}, {110, 117});
    button->AddComponent<Image>()->sprite = Sprite::FromSvg("more_apps_frame", kMoreAppsFrame);
    // The handler keeps a plain pointer. The button is a child of the object that owns the
    // component, so the two belong to one tree and go together.
    button->AddComponent<Button>()->onClick.Add([more] { more->OpenPanel(); });
    GameObject* show = GameObject::Create("Show", button);
    // The four insets are left, bottom, right and top. The bottom one is larger because the frame
    // has a darker rim below, so the 60 by 59 area left over falls on the frame's light window.
    show->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 25, 33, 25, 25);
    auto* showImage = show->AddComponent<Image>();
    showImage->preserveAspect = true;
    // The picture lies over the button, and must not catch taps meant for it.
    showImage->raycastTarget = false;
    more->showObject = show;
    more->showImage = showImage;

    // The panel: the menus' card over the dimmed screen, a grid of apps and the close button.
    GameObject* panel = GameObject::Create("Panel", root);
    panel->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1});
    GameObject* dim = GameObject::Create("Dim", panel);
    // Negative insets push the shade 8 beyond the panel on all four sides, so no bright line shows
    // along the screen's border.
    dim->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    shade.a = 0.6f;
    dim->AddComponent<Image>()->color = shade;
    GameObject* card = Picture("Card", panel, Art("panel"));
    card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, -6}, {1000, 600});
    GameObject* title = GameObject::Create("Title", card);
    // Both anchors lie on the card's top edge, so the height comes from the insets alone: from 118
    // below the edge to 10 below it, a strip of 108. The 140 on each side keeps the text clear of
    // the close button.
    title->AddComponent<RectTransform>()->Stretch({0, 1}, {1, 1}, 140, -118, 140, 10);
    auto* titleText = title->AddComponent<Text>();
    titleText->text = kMoreAppsTitle[1].Text;
    titleText->fontSize = 48;
    titleText->bold = true;
    titleText->bestFit = true;
    titleText->wrap = false;
    titleText->color = Color::Hex(kInk);
    title->AddComponent<AutotranslatedText>()->translations = kMoreAppsTitle;
    GameObject* close = GameObject::Create("Close", card);
    close->AddComponent<RectTransform>()->Set({1, 1}, {-66, -62}, {100, 106});
    close->AddComponent<Image>()->sprite = Art("close");
    close->AddComponent<Button>()->onClick.Add([more] { more->ClosePanel(); });

    GameObject* gridGo = GameObject::Create("Apps", card);
    // The top inset of 140 starts the grid below the title strip, which ends at 118. On the 1000
    // by 600 card this leaves an area of 920 by 430.
    gridGo->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 40, 30, 40, 140);
    auto* layout = gridGo->AddComponent<GridLayoutGroup>();
    // Two rows of five fill the card; the cells keep the entry's shape whatever the width.
    layout->cellSize = {200, 214};
    // Five cells of 200 with four gaps of 20 would need 1080, more than the 920 there is, so the
    // cell size stands for the entry's shape and GridLayoutResize is added to fit it. Keep the
    // columns and the cell size the same in both components.
    layout->spacing = {20, 16};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    layout->childAlignment = TextAnchor::UpperCenter;
    auto* resize = gridGo->AddComponent<GridLayoutResize>();
    resize->cols = 5;
    resize->rows = 2;
    resize->cellSize = {200, 214};
    more->grid = resize;

    // One entry: a white card; child 0 holds the icon (child 0) and the title (child 1).
    GameObject* tmpl = GameObject::Create("AppTemplate", gridGo);
    // Left without a size of its own, since the grid layout sets the size of its cells.
    tmpl->AddComponent<RectTransform>();
    tmpl->AddComponent<Image>()->sprite = Sprite::FromSvg("more_apps_card", kAppCard);
    tmpl->AddComponent<Button>();
    // Child indexes follow the order of creation, so the holder has to come first under the
    // template, and the icon before the title under the holder.
    GameObject* holder = GameObject::Create("Holder", tmpl);
    holder->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1});
    GameObject* icon = Picture(
        "Icon", holder, Sprite::FromSvg("more_apps_icon_placeholder", kIconPlaceholder), true);
    // The icon takes the upper 70 percent of the entry and the title the lower 30. In a cell of
    // 200 by 214 that gives the icon about 148 by 132 and the title about 176 by 50.
    icon->GetComponent<RectTransform>()->Stretch({0, 0.3f}, {1, 1}, 26, 0, 26, 18);
    GameObject* name = GameObject::Create("Title", holder);
    name->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 0.3f}, 12, 12, 12, 2);
    auto* nameText = name->AddComponent<Text>();
    nameText->fontSize = 28;
    nameText->bold = true;
    nameText->bestFit = true;
    // With rich text off, a title that contains angle brackets is shown as it is written.
    nameText->supportRichText = false;
    nameText->color = Color::Hex(kInk);
    more->appHolderTemplate = tmpl;
    more->moreAppsPanel = panel;

    // The banner: one app's picture over the whole screen; a tap goes to its store page (through
    // the gate), the close button hides it and lets what waited go on.
    GameObject* banner = GameObject::Create("Banner", root);
    banner->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1});
    Color backdrop = Color::Hex(kInk);
    backdrop.a = 0.85f;
    banner->AddComponent<Image>()->color = backdrop;
    banner->AddComponent<Button>();
    GameObject* bannerHolder = GameObject::Create("Holder", banner);
    bannerHolder->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 60, 40, 60, 40);
    GameObject* bannerImage = GameObject::Create("Image", bannerHolder);
    bannerImage->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1});
    auto* bannerPicture = bannerImage->AddComponent<Image>();
    bannerPicture->preserveAspect = true;
    bannerPicture->raycastTarget = false;
    // A child of the banner and not of the inset holder, so its offsets count from the corner of
    // the screen. It is created after the holder to lie above the picture.
    GameObject* bannerClose = GameObject::Create("Close", banner);
    bannerClose->AddComponent<RectTransform>()->Set({1, 1}, {-70, -70}, {100, 106});
    bannerClose->AddComponent<Image>()->sprite = Art("close");
    bannerClose->AddComponent<Button>()->onClick.Add([more] { more->CloseBanner(); });
    more->bannerObject = banner;
    // Without a catalogue address just the corner button is switched off. The rest is still built,
    // so the objects handed to the component and the advert manager exist in both cases.
    if (base.empty()) button->SetActive(false);
}

// The carousel's circle shrinks on narrow screens so the side characters stay in view.
float CarouselRadius(float hw) {
    // Solves 0.95 * radius + 1.45 = hw for the radius, with a ceiling of 4.6. At 4:3 hw is 5 and
    // the radius about 3.74; at 16:9 hw is 6.67, the formula gives 5.49 and the ceiling applies.
    // The ceiling takes over at an aspect of about 1.55. A view with hw of 1.45 or less would give
    // no usable radius.
    return std::min(4.6f, (hw - 1.45f) / 0.95f);
}

// Creates the scenery, the tower and the carousel first, because the controller and the layout
// callback further down are handed references to them. Values that depend on the window's width
// are set in that callback, so a new object that follows the width needs an entry there too.
void Build(Scene) {
    // The view is 7.5 units high, so half its width is 3.75 times the aspect: 6.67 at 16:9, 5 at
    // 4:3.
    const float hw = 3.75f * Screen::aspect();  // half the view's width, at load

    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex("#a9def7");

    // Decor ----------------------------------------------------------------------------------
    GameObject* decor = GameObject::Create("Decor");
    decor->AddComponent<KeptScenery>();
    // The sky is the camera's own colour: a full-screen picture costs the software renderer
    // a third of the frame.
    // What stands near a side of the view hangs from that side's edge, which follows the
    // screen's width.
    GameObject* leftEdge = GameObject::Create("LeftEdge", decor);
    // Both edges are created without a position; the layout callback moves them to -hw and hw.
    // Children of the left edge therefore use positive x to stand inside the view, and children of
    // the right edge negative x.
    GameObject* rightEdge = GameObject::Create("RightEdge", decor);
    SpriteObject("Sun", leftEdge, Sprite::FromSvg("menu_sun", kSun), {1.5f, 2.5f}, {1.5f, 1.5f},
                 -990);
    // The hills are not resized with the window. At 22 units wide they fill the view up to an
    // aspect of about 2.9.
    SpriteObject("Hills", decor, Sprite::FromSvg("menu_hills", kHills), {0, -2.0f}, {22, 4}, -960);
    std::vector<Ref<Cloud>> clouds;
    auto cloudSprite = Sprite::FromSvg("menu_cloud", kCloud);
    // Each row holds x, y and a scale. The scale multiplies 2.4 by 1.2, the 2:1 shape of the
    // picture, so the first cloud is 3.6 by 1.8.
    const float cloudAt[4][3] = {
        {-4.5f, 2.9f, 1.5f}, {1.6f, 3.1f, 1.1f}, {5.2f, 2.2f, 1.3f}, {-1.8f, 1.9f, 0.9f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* c = SpriteObject(("Cloud" + std::to_string(i)).c_str(), decor, cloudSprite,
                                     {cloudAt[i][0], cloudAt[i][1]},
                                     {2.4f * cloudAt[i][2], 1.2f * cloudAt[i][2]}, -980);
        auto* cl = c->AddComponent<Cloud>();
        cl->minSpeed = 0.15f;
        cl->maxSpeed = 0.4f;
        cl->directionRight = i % 2 == 0;
        clouds.push_back(cl);
    }
    // Balls bob near the corners, each in a character's colour.
    auto spin = std::make_shared<AnimationClip>();
    spin->wrapMode = WrapMode::Loop;
    spin->SetCurve("Ball", AnimProperty::LocalRotation,
                   AnimationCurve::Smooth({{0, -12}, {1, 12}, {2, -12}}));
    spin->SetCurve("Ball", AnimProperty::LocalScaleY,
                   AnimationCurve::Smooth({{0, 1}, {0.5f, 0.94f}, {1, 1}, {1.5f, 0.94f}, {2, 1}}));
    // From the left edge for the first and third, the right edge for the others; none behind
    // an arrow.
    const float ballAt[4][2] = {{2.3f, 1.2f}, {-1.3f, 2.9f}, {3.1f, 3.0f}, {-3.2f, 2.5f}};
    // Indexes into kMains, one for each ball.
    const int ballColour[4] = {2, 0, 3, 4};
    for (int i = 0; i < 4; ++i) {
        // The holder carries the Animator and BallMovement while the picture hangs below it, so
        // the clip's tilt and squash act on the child and leave the holder's own transform alone.
        GameObject* holder =
            GameObject::Create("Ball" + std::to_string(i), i % 2 == 0 ? leftEdge : rightEdge);
        holder->transform().localPosition = {ballAt[i][0], ballAt[i][1]};
        SpriteObject("Ball", holder,
                     Sprite::FromSvg("menu_ball" + std::to_string(i), Ball(kMains[ballColour[i]])),
                     {0, 0}, {0.55f, 0.55f}, -970);
        auto* anim = holder->AddComponent<Animator>();
        anim->AddState("idle", spin);
        auto* bm = holder->AddComponent<BallMovement>();
        bm->randomMovementMax = 0.3f;
        bm->movementDurationMin = 1.4f;
        bm->movementDurationMax = 2.6f;
        bm->anim = anim;
    }

    // Dimming layer of the final-game view, below the tower and its light.
    GameObject* tint = SpriteObject(
        "TintScreen", nullptr,
        Sprite::FromSvg("menu_tint",
                        Svg(10, 10, "<rect width=\"10\" height=\"10\" fill=\"#2b1d3a\"/>")),
        {0, 0}, {2 * hw + 2, 8}, -100);
    // White leaves the picture's own dark colour as it is; the alpha of 0.45 lets a little over
    // half of the scene behind show through.
    tint->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.45f};

    // Tower -----------------------------------------------------------------------------------
    GameObject* towerRoot = GameObject::Create("Tower");
    towerRoot->transform().localPosition = {0, -1.3f};
    GameObject* tower = GameObject::Create("TowerButton", towerRoot);
    tower->transform().localPosition = {0, 1.65f};
    GameObject* staticLight = SpriteObject(
        "StaticLight", tower, Sprite::FromSvg("menu_glow", kGlow), {0, 0.6f}, {4.2f, 4.2f}, -60);
    // Groups the glow and the rays under one object, so the controller gets a single handle for
    // both.
    GameObject* animated = GameObject::Create("AnimatedLight", tower);
    animated->transform().localPosition = {0, 0.6f};
    SpriteObject("Glow", animated, Sprite::FromSvg("menu_glow", kGlow), {0, 0}, {4.6f, 4.6f}, -61);
    GameObject* rays =
        SpriteObject("Rays", animated, Sprite::FromSvg("menu_rays", Rays()), {0, 0}, {7, 7}, -62);
    // Put on the rays and not on their parent, so the glow in front of them neither turns nor
    // breathes.
    rays->AddComponent<TowerRays>();
    SpriteObject("Body", tower, Sprite::FromSvg("menu_tower_body", kTowerBody), {0, 0.05f},
                 {2.1f, 3.9f}, -6);
    SpriteObject("Base", tower, Sprite::FromSvg("menu_tower_base", kTowerBase), {0, -1.95f},
                 {2.7f, 0.67f}, -4);
    SpriteObject("Roof", tower, Sprite::FromSvg("menu_tower_roof", kTowerRoof), {0, 2.25f},
                 {1.3f, 1.22f}, -4);
    // The bars have order -5, between the body at -6 and the base and roof at -4, so the base and
    // the roof cover a bar where they meet.
    GameObject* sections = GameObject::Create("Sections", tower);
    std::vector<Ref<GameObject>> sectionRefs;
    // The sections start above the head of the character in front, so the first game won
    // lights one a child can see; each follows the tower's taper.
    for (int i = 0; i < CircularMenu::kSections; ++i) {
        // Bars sit 0.16 apart and are 0.156 high, which leaves a hairline between them. The lowest
        // one, at y = -0.86, is about 1.85 wide, and each one above it is about 0.03 narrower.
        float y = -0.86f + 0.16f * i;
        float w = 2.0f - 0.04f * (y + 1.64f) / 0.205f;
        sectionRefs.push_back(
            SpriteObject(("Section" + std::to_string(i)).c_str(), sections,
                         Sprite::FromSvg("menu_section" + std::to_string(i), Section(i)), {0, y},
                         {w, 0.156f}, -5));
    }
    GameObject* towerZone = GameObject::Create("ZoneTower", tower);
    // With the parents' offsets this area spans y from -1.65 to 2.75. The centre zone ends at
    // -1.75, so a tap on the front character does not also land on the tower.
    Zone(towerZone, 3, {2.2f, 4.4f}, {0, 0.2f});

    // Carousel --------------------------------------------------------------------------------
    const float radius = CarouselRadius(hw);
    GameObject* pivot = GameObject::Create("Items");
    pivot->transform().localPosition = {0, -2.2f};
    std::vector<Ref<GameObject>> items;
    for (int k = 0; k < 5; ++k) {
        GameObject* item = GameObject::Create(std::string("Item") + std::to_string(k), pivot);
        auto* ci = item->AddComponent<CircularMenuItem>();
        // The id equals the item's place in the items list given to the controller; keep the two
        // in step.
        ci->id = k;
        ci->radius = radius;
        ci->nearScale = 0.85f;
        ci->farScale = 0.42f;
        ci->farLift = 1.25f;
        ci->Place({0, -1.05f, -radius});
        GameObject* fig = GameObject::Create("Figure", item);
        auto* sa = fig->AddComponent<SkeletonAnimation>();
        sa->skeletonData = SkeletonData::Figure(kFigures[k]);
        sa->startingAnimation = "idle";
        items.push_back(item);
    }

    // The stage and the arrows: hidden with the carousel in the final-game view.
    GameObject* bottom = GameObject::Create("PanelBottom");
    // The callback repeats this width formula when the window changes, so change both together. At
    // the largest radius, 4.6, the stage is 11 units wide.
    GameObject* stage = SpriteObject("Stage", bottom, Sprite::FromSvg("menu_stage", Stage()),
                                     {0, -2.75f}, {2 * radius + 1.8f, 1.55f}, -400);
    std::vector<Ref<GameObject>> arrows, sides;
    // Side 0 is left and back, side 1 is right and forward. The callback tells the sides apart by
    // this index alone, so both lists must be filled in this order.
    for (int side = 0; side < 2; ++side) {
        bool forward = side == 1;
        GameObject* z = GameObject::Create(forward ? "ZoneForward" : "ZoneBack", bottom);
        Zone(z, forward ? 2 : 1, {1.5f, 1.5f});
        arrows.push_back(z);
        SpriteObject(
            "Arrow", z,
            Sprite::FromSvg(forward ? "menu_arrow_forward" : "menu_arrow_back", Arrow(forward)),
            {0, 0}, {1.4f, 1.5f}, 900);
        // The rest of the side is a drag area that turns the same way when tapped.
        GameObject* side_area = GameObject::Create(forward ? "ZoneRight" : "ZoneLeft", bottom);
        // The width of 1 is provisional: the callback sets the real size and position. The height
        // of 5.3 is written there again.
        Zone(side_area, forward ? 2 : 1, {1, 5.3f});
        sides.push_back(side_area);
    }
    // Kept outside PanelBottom, so hiding the stage and the arrows does not hide this zone. Its
    // width of 4.6 reaches 2.3 to each side, where the side areas begin.
    GameObject* centre = GameObject::Create("ZoneCentre");
    centre->transform().localPosition = {0, -2.75f};
    Zone(centre, 0, {4.6f, 2.0f});

    // Controller ------------------------------------------------------------------------------
    GameObject* host = GameObject::Create("CircularMenu");
    auto* menu = host->AddComponent<CircularMenu>();
    host->AddComponent<Menu::Controller>();
    host->AddComponent<Menu::GizmosDebuger>();
    menu->menuItems = items;
    menu->itemsParent = pivot;
    menu->finalButtonSections = sectionRefs;
    menu->towerAnimatedLight = animated;
    menu->towerStaticLight = staticLight;
    menu->panelBottom = bottom;
    menu->towerButton = tower;
    menu->tintScreen = tint;
    menu->towerFinalPosition = {0, 1.45f};
    menu->autoScrollSpeed = 260;
    menu->smoothScroll = true;
    // Speed factor over the course of a scroll: half speed at both ends and one and a half times
    // in the middle.
    menu->speedCurve = AnimationCurve::Smooth({{0, 0.5f}, {0.5f, 1.5f}, {1, 0.5f}});
    menu->backgroundMusic = ProgramSounds::MenuMusic();
    menu->introNarration = ManagerSound::NarrationKey("menu_intro");

    // Everything above that follows the view's width, laid out again when the window changes
    // shape, as a menu loaded at the new size would be.
    ScreenLayout::Add(host, [left = Ref<GameObject>(leftEdge), right = Ref<GameObject>(rightEdge),
                             clouds, tint = Ref<GameObject>(tint), stage = Ref<GameObject>(stage),
                             arrows, sides, menu = Ref<CircularMenu>(menu)] {
        // Worked out again from the current screen. The values of the same names in Build belong
        // to the size at load and would be out of date here.
        const float hw = 3.75f * Screen::aspect();
        const float radius = CarouselRadius(hw);
        if (GameObject* l = left.get()) l->transform().localPosition = {-hw, 0};
        if (GameObject* r = right.get()) r->transform().localPosition = {hw, 0};
        for (const Ref<Cloud>& c : clouds)
            if (Cloud* cl = c.get()) cl->maxPos = hw + 1.6f;
        if (GameObject* t = tint.get()) t->GetComponent<SpriteRenderer>()->size.x = 2 * hw + 2;
        if (GameObject* s = stage.get())
            s->GetComponent<SpriteRenderer>()->size.x = 2 * radius + 1.8f;
        if (CircularMenu* m = menu.get()) {
            m->SetRadius(radius);
            // Degrees per pixel: a drag across the whole view turns about two characters on
            // any screen.
            m->scrollSensitivity = 0.1f * 750.0f / static_cast<float>(Screen::height());
            // Scaled the opposite way, so the finger has to travel the same share of the screen
            // before a touch counts as a drag: 10 pixels at a height of 750, 14.4 at 1080.
            m->dragThreshold = 10.0f * static_cast<float>(Screen::height()) / 750.0f;
        }
        // The arrows keep inside the view; the rest of each side turns the carousel too.
        const float arrowX = hw - 0.9f;
        // Half the width of the centre zone, so the side areas start where that zone stops; change
        // them together.
        const float inner = 2.3f;
        for (size_t i = 0; i < arrows.size() && i < sides.size(); ++i) {
            float dir = i == 1 ? 1.0f : -1.0f;
            if (GameObject* a = arrows[i].get())
                a->transform().localPosition = {dir * arrowX, 0.55f};
            if (GameObject* s = sides[i].get()) {
                // Centres the area between the inner limit and the view's edge. With hw = 6.67 it
                // lies at x = 4.48 and is 4.37 wide, from 2.3 to 6.67. Downwards it ends at -3.75,
                // the bottom of the view. The arrow's zone lies within it, which does no harm as
                // both carry the same id.
                s->transform().localPosition = {dir * (inner + hw) / 2, -1.1f};
                s->GetComponent<BoxCollider2D>()->size = {hw - inner, 5.3f};
            }
        }
    });

    BuildMoreApps();
}

}  // namespace

namespace scenes {

// Build sits in the unnamed namespace, so other files reach the menu by the scene name "Menu",
// once this has been called.
void RegisterMenu() {
    SceneManager::Register("Menu", Build);
}

}  // namespace scenes
