/*
 * Checks how sprites are made from the bytes of a picture file, from reading the size out of the
 * header to drawing a downloaded picture. The fixture adds a headless renderer and a camera to the
 * web test runtime. Its helpers make real PNG and JPEG bytes and read single pixels of the drawn
 * frame. The tests cover accepted formats, refused bytes, header sizes including damaged headers,
 * and last the whole path from loopback server through request and sprite to the screen.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/camera.h"
#include "platform/http/web_request.h"
#include "platform/picture_size.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "tests/http/picture_bomb.h"
#include "tests/http/web_test_support.h"

using namespace wx;

namespace {

class SpriteFromBytesTest : public wxtest::WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        graphics = std::make_unique<Graphics>();
        GraphicsConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(graphics->Init(cfg));
        // Black is what the drawing test expects to read just outside the picture.
        GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    }
    // The reverse of SetUp: the runtime goes down while the renderer still exists, and the
    // renderer goes last.
    void TearDown() override {
        WebTest::TearDown();
        graphics.reset();
    }
    // A picture of one colour in a file format SDL_image writes, read back as bytes.
    std::string Picture(int w, int h, uint32_t rgb, bool jpeg) {
        // `rgb` is 0xRRGGBB, split into its bytes for SDL, with alpha full. Every call with the
        // same format writes over the same file, which is harmless because the bytes are returned
        // as a copy.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
        std::filesystem::create_directories(dataDir_);
        std::string path = (dataDir_ / (jpeg ? "p.jpg" : "p.png")).string();
        int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        EXPECT_EQ(rc, 0) << IMG_GetError();
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Reads from the last rendered frame, so Draw must come first. The mask drops alpha, leaving
    // 0xRRGGBB to compare with; a failed read leaves 0, which looks like black.
    uint32_t PixelAt(int x, int y) {
        uint32_t px = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(graphics->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    }
    void Draw(SpritePtr sprite) {
        auto* r = GameObject::Create("Pic")->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        Step();
        Engine::Render(*graphics);
    }
    std::unique_ptr<Graphics> graphics;
};

TEST_F(SpriteFromBytesTest, PngAndJpegBytesBecomeSpritesOfTheirOwnSize) {
    for (bool jpeg : {false, true}) {
        SpritePtr s = Sprite::FromBytes("pic", Picture(120, 80, 0x00FF00, jpeg));
        ASSERT_TRUE(s) << (jpeg ? "jpeg" : "png");
        EXPECT_FALSE(s->isVector());
        EXPECT_EQ(s->name, "pic");
        EXPECT_EQ(s->pixelSize.x, 120);
        EXPECT_EQ(s->pixelSize.y, 80);
    }
}

TEST_F(SpriteFromBytesTest, BytesOfAnyOtherKindGiveNoSprite) {
    // The pixels are never filled, since only the file format matters here: a valid picture of a
    // kind that must still be refused.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bmpPath = (dataDir_ / "p.bmp").string();
    std::filesystem::create_directories(dataDir_);
    SDL_SaveBMP(bmp, bmpPath.c_str());
    SDL_FreeSurface(bmp);
    std::ifstream in(bmpPath, std::ios::binary);
    std::string bmpBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string png = Picture(10, 10, 0xFF0000, false);
    // In turn: nothing, text, a PNG whose header is whole but whose data stops halfway, an SVG,
    // and a BMP.
    for (const std::string& bytes :
         {std::string(), std::string("<html>404</html>"), png.substr(0, png.size() / 2),
          std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)"),
          bmpBytes}) {
        EXPECT_FALSE(Sprite::FromBytes("bad", bytes)) << bytes.size() << " bytes";
    }
}

// The size is read from the header alone, so that a picture bomb is refused before decoding.
TEST_F(SpriteFromBytesTest, ThePictureSizeComesFromTheHeaderOrNotAtAll) {
    const std::string png = Picture(120, 80, 0x00FF00, false);
    // 700 is 0x02BC, so both bytes of the height must be read, and in the right order; unequal
    // sides also show up a swap of width and height.
    const std::string jpeg = Picture(3, 700, 0x00FF00, true);
    // FF C0 marks a baseline JPEG frame. After the marker come two bytes of length and one of
    // precision, so the height is at sof + 5 and sof + 6. Zero there means that the height is
    // given later in the file.
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    std::string noHeight = jpeg;
    noHeight[sof + 5] = noHeight[sof + 6] = '\0';
    std::string filled = jpeg;
    // Offset 2 is just after the start marker. A JPEG marker may be preceded by any number of FF
    // bytes, which a reader has to skip.
    filled.insert(2, "\xFF\xFF");
    struct Row {
        const char* what;
        std::string bytes;
        std::optional<PictureSize> size;
    };
    // A PNG keeps its width at bytes 16 to 19 and its height at 20 to 23, so a cut to 23 bytes
    // loses the last byte of the height. The JPEG cut at sof + 4 ends before precision and height.
    // The row with a zero byte inside gives its length, 6, or the string would stop at that byte.
    const Row rows[] = {
        {"png", png, PictureSize{120, 80}},
        {"jpeg", jpeg, PictureSize{3, 700}},
        {"jpeg with fill bytes", filled, PictureSize{3, 700}},
        {"png bomb", wxtest::PictureBomb(png, 20000, 20000), PictureSize{20000, 20000}},
        {"png of width 0", wxtest::PictureBomb(png, 0, 5), std::nullopt},
        {"png cut in its header", png.substr(0, 23), std::nullopt},
        {"jpeg cut before its frame", jpeg.substr(0, sof + 4), std::nullopt},
        {"jpeg of height given later", noHeight, std::nullopt},
        {"jpeg data before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::nullopt},
        {"text", "<html>404</html>", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ReadPictureSize(r.bytes), r.size) << r.what;
}

TEST_F(SpriteFromBytesTest, ADownloadedPictureIsDrawn) {
    server.Route("/icon.png",
                 {200, Picture(300, 300, 0x2050E0, false), {"Content-Type: image/png"}});
    WebRequestPtr r = WebRequest::Get(server.Url("/icon.png"));
    ASSERT_TRUE(StepUntilDone(r));
    ASSERT_FALSE(r->error()) << r->errorText();
    SpritePtr s = Sprite::FromBytes("icon", r->bytes());
    ASSERT_TRUE(s);
    Draw(s);  // 3 x 3 world units around the centre of the screen
    // The picture reaches 150 pixels from the centre: 140 away, even towards a corner, is still
    // inside, and 160 away is background. PNG keeps the colour exact, as JPEG might not.
    EXPECT_EQ(PixelAt(667, 375), 0x2050E0u);
    EXPECT_EQ(PixelAt(667 + 140, 375 - 140), 0x2050E0u);
    EXPECT_EQ(PixelAt(667 + 160, 375), 0x000000u);
}

}  // namespace
