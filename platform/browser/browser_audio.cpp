#include "platform/browser/browser_audio.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PageUnlockAudio, (), {
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    function unlock() {
        var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
        if (!ctx) return;
        if (ctx.state === 'running') {
            events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
            return;
        }
        ctx.resume().then(function() {
            console.log('Audio: unlocked by the first touch');
        }, function() {});
    }
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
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
