#include "platform/browser/browser_audio.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PageUnlockAudio, (), {
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    // Emscripten's OpenAL may resume the context itself on the same event; either way the
    // touch is reported once, and the listeners go.
    function done() {
        events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
        console.log('Audio: unlocked by the first touch');
    }
    function unlock() {
        var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
        if (!ctx) return;
        if (ctx.state === 'running') return done();
        ctx.resume().then(done, function() {});
    }
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
    // A tab put away (another tab, a locked phone) falls silent, as the frames stop being
    // drawn; the sounds wait on the stopped clock and go on where they were once it is seen.
    var hushed = false;
    document.addEventListener('visibilitychange', function() {
        var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
        if (!ctx) return;
        if (document.hidden) {
            if (ctx.state !== 'running') return;
            hushed = true;
            ctx.suspend();
        } else if (hushed) {
            hushed = false;
            ctx.resume();
        }
    });
});

EM_JS(int, PageAudioRunning, (), {
    var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    return ctx && ctx.state === 'running' ? 1 : 0;
});
// clang-format on

}  // namespace

namespace wx {

void BrowserAudio::UnlockAtFirstTouch() {
    PageUnlockAudio();
}

bool BrowserAudio::running() {
    return PageAudioRunning() != 0;
}

}  // namespace wx
