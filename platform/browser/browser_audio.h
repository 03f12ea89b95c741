#pragma once
// Browsers keep a page silent until it is touched. The sound device's clock stands still until
// then, so what was started before (the greeting, the music) plays from its beginning at the
// first touch instead of being counted as heard, or ends at once when its screen ends first.
namespace wx {

class BrowserAudio {
public:
    // Resumes the page's audio at the first touch, click or key, where browsers allow it; and
    // holds it while the page is hidden.
    static void UnlockAtFirstTouch();
    // Whether the page's audio is playing (false before the first touch).
    static bool running();
};

}  // namespace wx
