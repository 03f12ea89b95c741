/*
 * Turns the screen size into static scale factors. Initialize divides the current width and height
 * by editorX and editorY and stores the results, which Ratio, BiggestRatio and
 * SetRectTransformScale then read. Its first call also registers a handler that calls it again on
 * a screen change, and a function-local static keeps that registration to one.
 * SetRectTransformScale multiplies the scale a transform already has, so repeated calls compound:
 * two at 1.44 give about 2.07. The table of sizes takes no part in the calculation.
 */
#pragma once
// The screen's proportions against the reference screen the scenes are laid out for, computed
// at start-up and kept current, and a table of the screen sizes the game has been tried on.
#include <string>

namespace wx {
class RectTransform;
}

class Ratios {
public:
    class MScreen {
    public:
        int width = 0;
        int height = 0;

        constexpr MScreen(int w, int h) : width(w), height(h) {}
        // Exact and order-sensitive: 1334 x 750 does not equal 750 x 1334, so a portrait size
        // matches no entry below.
        constexpr bool operator==(const MScreen& o) const {
            return height == o.height && width == o.width;
        }
        // "[MScreen] Height = 750, Width = 1334"
        std::string ToString() const;
    };

    static constexpr float editorX = 1334;
    static constexpr float editorY = 750;
    // Until Initialize runs the reference screen is assumed.
    static inline float ratioX = 1;
    // On a 1920 x 1080 screen ratioX is 1920 / 1334, about 1.439, and ratioY is 1080 / 750 = 1.44,
    // so BiggestRatio returns 1.44.
    static inline float ratioY = 1;
    static inline float ratio = editorX / editorY;

    // Width comes first. The entries are const and not constexpr because MScreen's constructor
    // cannot be used in a constant expression until the enclosing class is complete.
    static inline const MScreen p320_240{320, 240};
    static inline const MScreen p480_320{480, 320};
    static inline const MScreen p800_480{800, 480};
    static inline const MScreen p960_540{960, 540};
    static inline const MScreen p1136_640{1136, 640};
    static inline const MScreen p1200_768{1200, 768};
    static inline const MScreen p1280_720{1280, 720};
    static inline const MScreen p1280_800{1280, 800};
    static inline const MScreen p1334_750{1334, 750};
    static inline const MScreen p1824_1200{1824, 1200};
    static inline const MScreen p1920_1080{1920, 1080};
    static inline const MScreen p1920_1200{1920, 1200};
    static inline const MScreen p2436_1125{2436, 1125};
    static inline const MScreen p2208_1242{2208, 1242};
    static inline const MScreen p2560_1600{2560, 1600};

    struct iOS {
        static inline const MScreen iPhone4 = p480_320, iPhone4S = p480_320;
        static inline const MScreen iPhone5 = p1136_640, iPhone5S = p1136_640, iPhone5C = p1136_640,
                                    iPhone5SE = p1136_640;
        static inline const MScreen iPhone6 = p1334_750, iPhone6S = p1334_750, iPhone7 = p1334_750,
                                    iPhone8 = p1334_750;
        static inline const MScreen iPhone7Plus = p1920_1080, iPhone8Plus = p1920_1080;
        static inline const MScreen iPhone6Plus = p2208_1242, iPhone6SPlus = p2208_1242;
        static inline const MScreen iPhoneX = p2436_1125;
    };

    struct Android {
        static inline const MScreen GalaxyY = p320_240;
        static inline const MScreen GalaxyAce = p480_320;
        static inline const MScreen GalaxyS3Mini = p800_480, NexusS = p800_480;
        static inline const MScreen GalaxyMega = p960_540;
        static inline const MScreen Nexus4 = p1200_768;
        static inline const MScreen GalaxyS3 = p1280_720, GalaxyNexus = p1280_720,
                                    GalaxyNote2 = p1280_720, GalaxyMegaB = p1280_720;
        static inline const MScreen GalaxyTab2 = p1280_800, GalaxyTab3 = p1280_800,
                                    Nexus7_1 = p1280_800, KindleFireHD1 = p1280_800;
        static inline const MScreen Nexus7_2 = p1824_1200;
        static inline const MScreen GalaxyNote3 = p1920_1080, GalaxyS4 = p1920_1080,
                                    Nexus5 = p1920_1080;
        static inline const MScreen KindleFireHD2 = p1920_1200, KindleFireHDX1 = p1920_1200;
        static inline const MScreen KindleFireHDX2 = p2560_1600, Nexus10 = p2560_1600,
                                    GalaxyNote = p2560_1600;
    };

    // Reads the game area's size, and again whenever it changes.
    static void Initialize();
    // Width over height of the screen itself, not relative to the reference: at 1334 x 750 it is
    // about 1.779 while ratioX and ratioY are 1.
    static float Ratio() { return ratio; }
    // ratioY wins a tie.
    static float BiggestRatio() { return ratioX > ratioY ? ratioX : ratioY; }
    // Grows (or shrinks) a UI rectangle with the screen's height.
    static void SetRectTransformScale(wx::RectTransform* t);
};
