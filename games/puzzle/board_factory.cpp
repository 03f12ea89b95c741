/*
 * Lays out a jigsaw board as one tree of scene objects. The whole picture is placed twice, once
 * still and once under the dragging root, and each copy has one mask per piece that decides which
 * part of it shows. The masks start inactive, so a new board shows its backing and slot lines, and
 * activating a mask is enough to reveal a piece. Build makes a single cut and derives masks, place
 * colliders and thumbnails from it, with the piece id as the index that ties them together. Cut
 * coordinates run downwards in pixels and are turned upwards wherever they enter the scene.
 */
#include "games/puzzle/board_factory.h"

#include <string>

#include "games/puzzle/controller.h"
#include "games/puzzle/dragging_piece.h"
#include "games/puzzle/piece_cut.h"
#include "games/puzzle/piece_detection.h"
#include "games/puzzle/pieces_menu_item.h"
#include "games/puzzle/puzzle.h"
#include "platform/anim/gradient.h"
#include "platform/anim/particle_system.h"
#include "platform/collider.h"
#include "platform/effects/sprite_mask.h"
#include "platform/renderer.h"
#include "platform/sprite_factory.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/grid_layout_resize.h"

namespace Puzzle {

namespace {

// Sorting orders on the board, bottom to top. Each group of masks shows only its own picture.
constexpr int kBacking = 0;
constexpr int kHint = 2;
constexpr int kLines = 3;
// The masks on the board act on orders 9 to 10 and those of the dragged group on 49 to 50. The two
// bands must stay apart, or a placed piece would uncover part of the dragged picture.
constexpr int kPicture = 10;
constexpr int kPlacedLines = 11;
constexpr int kDragged = 50;
constexpr int kDraggedLine = 51;
constexpr int kParticles = 70;
constexpr const char* kInk = "#3b2e4a";
constexpr const char* kSlotLine = "#b896e8";

const char* const kBackingSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"780\" height=\"540\" viewBox=\"0 0 780 "
    "540\"><rect x=\"6\" y=\"14\" width=\"768\" height=\"520\" rx=\"32\" fill=\"#2b1d3a\" "
    "opacity=\"0.18\"/><rect x=\"6\" y=\"6\" width=\"768\" height=\"520\" rx=\"32\" "
    "fill=\"#fff8ec\" stroke=\"#3b2e4a\" stroke-width=\"5\"/></svg>";

std::string Name(const char* base, int id) {
    return std::string(base) + std::to_string(id);
}

// The piece's pivot: the centre of its own cell inside its rectangle, from the bottom-left.
wx::Vec2 Pivot(const PieceCut::Piece& p) {
    // Bounds measure y downwards and the pivot measures it upwards, hence the 1 minus. If a tab
    // makes the bounds 500 wide from x 0 and the cell centre is at 200, the pivot is 0.4 across,
    // not the middle.
    return {(p.centre.x - p.bounds.x) / p.bounds.width,
            1 - (p.centre.y - p.bounds.y) / p.bounds.height};
}

// With the pivot on the cell centre, an object placed at that centre's board point lines up with
// the picture however far the tabs reach. A null sprite is passed on as null.
wx::SpritePtr PieceSprite(const std::string& name, std::string svg, const PieceCut::Piece& p) {
    wx::SpritePtr s = wx::Sprite::FromSvg(name, std::move(svg), BoardFactory::kPixelsPerUnit);
    if (s) s->pivot = Pivot(p);
    return s;
}

wx::SpriteMask* AddMask(wx::GameObject* go, const wx::SpritePtr& shape, int back, int front) {
    auto* m = go->AddComponent<wx::SpriteMask>();
    m->sprite = shape;
    m->isCustomRangeActive = true;
    m->backSortingOrder = back;
    m->frontSortingOrder = front;
    return m;
}

// The height follows from the picture's proportions, 7.2 * 800 / 1200 = 4.8 units, so both axes
// keep the scale that BoardPoint uses.
wx::SpriteRenderer* PictureOn(wx::GameObject* go, const wx::SpritePtr& picture, int order) {
    return wx::AddSprite(
        go, picture,
        {BoardFactory::kBoardWidth,
         BoardFactory::kBoardWidth * BoardFactory::kPictureHeight / BoardFactory::kPictureWidth},
        order);
}

wx::ParticleSystem* Sparkles(wx::GameObject* board) {
    wx::GameObject* go = wx::GameObject::Create("Particles", board);
    auto* ps = go->AddComponent<wx::ParticleSystem>();
    ps->sprite = wx::Sprite::Load("ui/star.svg");
    ps->sortingOrder = kParticles;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {1.5f, 4.0f};
    ps->startSize = {0.12f, 0.3f};
    ps->gravity = {0, -4};
    ps->drag = 1.2f;
    ps->startColor = wx::Color::Hex("#ffc93c");
    // The white keys leave the start colour as it is. Alpha holds at 1 for the first 70 percent of
    // a star's life, then falls to 0, so stars fade out instead of popping.
    ps->colorOverLifetime = wx::Gradient({{0.0f, wx::Color(1, 1, 1)}, {1.0f, wx::Color(1, 1, 1)}},
                                         {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
    return ps;
}

// The shape image masks a stretched picture child, and the outline is added last so that it lies
// over the picture. The picture image gets no sprite here; the menu item receives the image
// together with the piece's offset in the cut.
void Thumbnail(Puzzle* board, wx::RectTransform* content, const PieceCut& cut,
               const PieceCut::Piece& p, const std::string& tag) {
    wx::GameObject* go = wx::GameObject::Create(Name("Thumb", p.id), content->gameObject());
    go->AddComponent<wx::RectTransform>();
    auto* shape = go->AddComponent<wx::Image>();
    shape->sprite = wx::Sprite::FromSvg(tag + "/thumb" + std::to_string(p.id), cut.ShapeSvg(p));
    shape->preserveAspect = true;
    // Presses on the empty corners around the shape go to the list and scroll it.
    shape->alphaHitTestMinimumThreshold = 0.1f;
    go->AddComponent<wx::Mask>()->showMaskGraphic = true;

    wx::GameObject* pic = wx::GameObject::Create("Picture", go);
    pic->AddComponent<wx::RectTransform>()->Stretch();
    auto* img = pic->AddComponent<wx::Image>();
    img->preserveAspect = true;
    // The picture fills the whole rectangle, so as a press target it would catch the empty corners
    // that the shape's alpha test lets through. The outline is excluded for the same reason.
    img->raycastTarget = false;

    wx::GameObject* line = wx::GameObject::Create("Outline", go);
    line->AddComponent<wx::RectTransform>()->Stretch();
    auto* outline = line->AddComponent<wx::Image>();
    outline->sprite =
        wx::Sprite::FromSvg(tag + "/thumbline" + std::to_string(p.id), cut.OutlineSvg(p, kInk, 10));
    outline->preserveAspect = true;
    outline->raycastTarget = false;

    auto* item = go->AddComponent<PiecesMenuItem>();
    item->id = p.id;
    item->left = static_cast<int>(p.bounds.x);
    // Turns the top-based y into a distance from the bottom edge: in a cut 800 high, bounds at y
    // 400 and 250 tall leave 150 below. The cast drops any fraction.
    item->bottom = static_cast<int>(cut.height() - p.bounds.y - p.bounds.height);
    item->img = img;
    board->menuItems[p.id] = item;
}

}  // namespace

// The picture's centre becomes the origin and y turns upwards. At 1200 / 7.2, about 166.67 pixels
// per unit, pixel (0, 0) maps to (-3.6, 2.4) and (600, 400) to (0, 0). Build uses the result as a
// local position, so it is relative to the board's root.
wx::Vec2 BoardFactory::BoardPoint(wx::Vec2 px) {
    return {(px.x - kPictureWidth / 2) / kPixelsPerUnit,
            (kPictureHeight / 2 - px.y) / kPixelsPerUnit};
}

Puzzle* BoardFactory::Build(Controller* controller, wx::GameObject* parent,
                            wx::RectTransform* listContent, const wx::SpritePtr& picture,
                            int size) {
    const auto& sizes = PieceCut::Sizes();
    // An index out of range falls back to the first cut, whereas SizePreview answers it with null.
    if (size < 0 || size >= static_cast<int>(sizes.size())) size = 0;
    PieceCut cut(sizes[size].cols, sizes[size].rows, kPictureWidth, kPictureHeight);
    // The grid is part of the sprite names, for example puzzle_4x3/shape0, so cuts with different
    // grids do not share names.
    std::string tag = "puzzle_" + std::to_string(cut.cols()) + "x" + std::to_string(cut.rows());
    int n = static_cast<int>(cut.pieces().size());

    wx::GameObject* root = wx::GameObject::Create("Board", parent);
    auto* board = root->AddComponent<Puzzle>();
    // Entries are stored by piece id, not appended, so the arrays need their full size first and
    // ids must lie between 0 and n - 1.
    board->pieces.resize(n);
    board->menuItems.resize(n);

    // At 100 drawing pixels per unit the panel's centre lies 0.04 above the drawing's, because the
    // shadow takes room below. The shift of -0.03 brings the panel back to within 0.01 of the
    // picture's centre.
    wx::CreateSpriteObject("Backing", wx::Sprite::FromSvg("puzzle_backing", kBackingSvg), root,
                           {0, -0.03f}, {7.8f, 5.4f}, kBacking);
    auto* hint = PictureOn(wx::GameObject::Create("Hint", root), picture, kHint);
    hint->color.a = 0;
    board->hintImage = hint;
    wx::CreateSpriteObject(
        "Lines", wx::Sprite::FromSvg(tag + "/lines", cut.BoardSvg(kSlotLine, 5), kPixelsPerUnit),
        root, {0, 0}, {}, kLines);
    auto* shown = PictureOn(wx::GameObject::Create("Picture", root), picture, kPicture);
    // Without an active mask this picture is invisible. Each placed piece uncovers its own part of
    // it, so neighbouring pieces join without separate images to align.
    shown->maskInteraction = wx::SpriteMaskInteraction::VisibleInsideMask;
    board->imageHolder = shown;

    wx::GameObject* masks = wx::GameObject::Create("Pieces", root);
    wx::GameObject* places = wx::GameObject::Create("Places", root);
    wx::GameObject* dragRoot = wx::GameObject::Create("Dragging", root);
    auto* dragging = dragRoot->AddComponent<DraggingPiece>();
    dragging->pieces.resize(n);
    // This copy and its masks share the dragging root, so moving the root carries both and the
    // piece keeps its own part of the picture.
    auto* dragged = PictureOn(wx::GameObject::Create("Picture", dragRoot), picture, kDragged);
    dragged->maskInteraction = wx::SpriteMaskInteraction::VisibleInsideMask;
    board->draggingImageHolder = dragged;

    for (const PieceCut::Piece& p : cut.pieces()) {
        wx::Vec2 at = BoardPoint(p.centre);
        wx::SpritePtr shape =
            PieceSprite(tag + "/shape" + std::to_string(p.id), cut.ShapeSvg(p), p);
        wx::SpritePtr line =
            PieceSprite(tag + "/line" + std::to_string(p.id), cut.OutlineSvg(p, kInk, 5), p);

        wx::GameObject* piece = wx::GameObject::Create(Name("Piece", p.id), masks);
        piece->transform().localPosition = at;
        AddMask(piece, shape, kPicture - 1, kPicture);
        wx::CreateSpriteObject("Outline", line, piece, {0, 0}, {}, kPlacedLines);
        piece->SetActive(false);
        board->pieces[p.id] = piece;

        wx::GameObject* place = wx::GameObject::Create(Name("Place", p.id), places);
        place->transform().localPosition = at;
        auto* col = place->AddComponent<wx::PolygonCollider2D>();
        col->isTrigger = true;
        // Collider points are relative to the cell centre, where the place object sits, with y
        // turned upwards. A corner 100 pixels right of the centre and 50 above it becomes (0.6,
        // 0.3).
        for (wx::Vec2 q : p.outline) {
            col->points.push_back(
                {(q.x - p.centre.x) / kPixelsPerUnit, (p.centre.y - q.y) / kPixelsPerUnit});
        }
        place->AddComponent<PieceDetection>()->id = p.id;

        wx::GameObject* moving = wx::GameObject::Create(Name("Piece", p.id), dragRoot);
        moving->transform().localPosition = at;
        AddMask(moving, shape, kDragged - 1, kDragged);
        wx::CreateSpriteObject("Outline", line, moving, {0, 0}, {}, kDraggedLine);
        moving->SetActive(false);
        dragging->pieces[p.id] = moving;
    }
    board->ps = Sparkles(root);

    // Without a list the board is still built, but it gets no thumbnails and its grid and scroll
    // are not set.
    if (listContent) {
        // The thumbnails of the board before go at once, not at the end of the frame: the
        // list's layout counts its children.
        wx::Transform& t = listContent->transform();
        // Detaching each child lowers the count and so ends the loop; Destroy alone would leave it
        // counted until later.
        while (t.childCount() > 0) {
            wx::GameObject* old = t.GetChildObject(t.childCount() - 1);
            old->SetActive(false);
            old->transform().SetParent(nullptr);
            wx::Destroy(old);
        }
        for (const PieceCut::Piece& p : cut.pieces()) Thumbnail(board, listContent, cut, p, tag);
        board->grid = listContent->gameObject()->GetComponent<GridLayoutResize>();
        if (wx::GameObject* view = listContent->gameObject()->parent())
            board->scroll = view->GetComponent<wx::ScrollRect>();
        if (wx::ScrollRect* s = board->scroll.get()) s->SetVerticalNormalizedPosition(1);
    }
    (void)controller;
    return board;
}

wx::SpritePtr BoardFactory::SizePreview(int size) {
    const auto& sizes = PieceCut::Sizes();
    if (size < 0 || size >= static_cast<int>(sizes.size())) return nullptr;
    PieceCut cut(sizes[size].cols, sizes[size].rows, kPictureWidth, kPictureHeight);
    // The view box leaves 20 pixels around the 1200 by 800 picture, room for the outer half of the
    // 14-pixel stroke.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"-20 "
        "-20 1240 840\"><rect x=\"0\" y=\"0\" width=\"1200\" height=\"800\" rx=\"40\" "
        "fill=\"#ece0ff\"/>";
    for (const PieceCut::Piece& p : cut.pieces()) {
        // Pieces that share an edge differ by one in column or row, so their colours alternate:
        // (0, 0) is white, (1, 0) and (0, 1) are violet, (1, 1) is white again.
        const char* fill = (p.col + p.row) % 2 ? "#c9aef0" : "#ffffff";
        svg += std::string("<path d=\"") + p.path + "\" fill=\"" + fill +
               "\" stroke=\"#3b2e4a\" stroke-width=\"14\" stroke-linejoin=\"round\"/>";
    }
    svg += "</svg>";
    return wx::Sprite::FromSvg("puzzle_size_" + std::to_string(size), svg);
}

}  // namespace Puzzle
