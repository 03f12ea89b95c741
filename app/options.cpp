/*
 * Turns the argument list into an Options value, or into nullopt with a message in error. One pass
 * runs from left to right: a bare switch sets its flag, while other options take the following
 * argument through a small lambda, and numbers then go through a range check. The first bad
 * argument ends the parse, and text quoted back from the user is cleaned before it enters the
 * message. An option given twice keeps its last value. Nothing is acted on here; the caller
 * decides what the filled struct leads to.
 */
#include "app/options.h"

#include <charconv>

#include "platform/http/web_request.h"

namespace app {

// The limits and level names in this text are written by hand, so a change to the checks in
// ParseOptions has to be repeated here.
const char* Usage() {
    return "Usage: wheelix [options]\n"
           "       wheelix --list-scenes | --help | --version\n"
           "\n"
           "Options:\n"
           "  --headless           run without a window (offscreen drawing, simulated clock)\n"
           "  --data-dir DIR       folder of the saved profile and preferences\n"
           "                       (default $XDG_DATA_HOME/wheelix)\n"
           "  --cache-dir DIR      folder of downloaded images (default $XDG_CACHE_HOME/wheelix)\n"
           "  --lang LOCALE        device language to report, e.g. ca_ES.UTF-8 or ko\n"
           "  --catalogue URL      http(s) address of the more-apps catalogue (default: the\n"
           "                       preferences' catalogue_url; none: no network at all)\n"
           "  --seed N             fix the random source (same seed and input, same run)\n"
           "  --scene NAME         open NAME instead of the first screen, after the usual "
           "start-up\n"
           "  --script FILE        play the automation commands in FILE ('-': standard input)\n"
           "  --fps N              frames per second (the simulated step when headless; default "
           "60)\n"
           "  --window WxH         window size, or the screen size when headless (default "
           "1334x750)\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --child N            play as child N, 1 to 6 (1 is the first; made when missing)\n"
           "  --mute               no sound\n"
           "  --audio-out FILE.wav write the mixed sound of the run to a WAV file\n"
           "  --log FILE           also append the log to FILE\n"
           "  --log-level LEVEL    debug, info, warning or error (default info)\n"
           "  --list-scenes        print the names of the scenes and exit\n"
           "  --help               print this help and exit\n"
           "  --version            print the version and exit\n"
           "\n"
           "Script commands (one a line, '#' starts a comment; coordinates are pixels of the\n"
           "screen, origin top left, as in a screenshot):\n"
           "  wait SECONDS | frames N | key NAME | tap X Y | press X Y | move X Y | release X Y\n"
           "  drag X1 Y1 X2 Y2 SECONDS | tap-object PATH | drag-object PATH X Y SECONDS\n"
           "  expect-scene NAME [SECONDS] | expect-log TEXT [SECONDS] | expect-object PATH "
           "[SECONDS]\n"
           "  expect-no-object PATH [SECONDS] | screenshot FILE.png | dump FILE.json|- | quit\n"
           "  rtap X Y (right button) | text STRING (typed into the field being edited)\n"
           "  touch-down ID X Y | touch-move ID X Y | touch-up ID X Y (fingers by number)\n"
           "  resize W H (the window or offscreen screen, as a person resizing the window)\n";
}

namespace {

// A screen of 8K is the largest the drawing buffers are sized for.
constexpr long long kMaxWindow = 7680;

// What the user typed, as a message may show it: short, and nothing that is not printable.
std::string Shown(const std::string& v) {
    std::string out;
    // Works byte by byte, so a letter of two bytes in UTF-8 comes out as two question marks. The
    // test holds whether char is signed or not: a byte from 0x80 up is either negative or above
    // 0x7f.
    for (char c : v.substr(0, 60)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    // Exactly 60 bytes are shown whole; 61 become the first 60 and three dots.
    return v.size() > 60 ? out + "..." : out;
}

// The whole text has to be the number: for "60fps" from_chars stops at the f, short of the end,
// and the result is false. Empty text, a leading space or plus sign, and overflow fail too. Both
// bounds are inclusive. A number out of range has already been written to out, so callers use out
// only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then passes over it. The next argument is
        // taken whatever it looks like, which lets "--script -" through and leaves "--seed -5" to
        // the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value (see --help)";
                return false;
            }
            // The reference a stays bound to the option's name after i moves, so the message below
            // still names the option.
            out = args[++i];
            // An empty folder or file name would silently mean the default one.
            if (out.empty()) {
                error = a + " needs a value that is not empty";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
        } else if (a == "--catalogue") {
            if (!value(o.catalogue)) return std::nullopt;
            if (!wx::WebRequest::IsAllowedUrl(o.catalogue)) {
                error =
                    "--catalogue needs an http or https address, not '" + Shown(o.catalogue) + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            // The upper bound fits a signed 64-bit number, and the lower one keeps the cast below
            // from wrapping a negative. Zero is a usable seed: the caller asks whether a seed is
            // present, not whether it is nonzero.
            if (!ParseInt(v, 0, (1LL << 62), n)) {
                error = "--seed needs a non-negative whole number, not '" + Shown(v) + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            // The lower bound matters beyond the message: the caller divides 1.0 by this number to
            // get the frame step.
            if (!ParseInt(v, 1, 1000, n)) {
                error = "--fps needs a number from 1 to 1000, not '" + Shown(v) + "'";
                return std::nullopt;
            }
            o.fps = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // The test for a missing x has to stay: npos + 1 wraps to 0, so both substrings would
            // be the whole text and "800" would pass as 800x800. With "800x600x2" the split is at
            // the first x, and "600x2" is refused as a number.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, kMaxWindow, w) ||
                !ParseInt(v.substr(x + 1), 64, kMaxWindow, h)) {
                error = "--window needs WIDTHxHEIGHT from 64 to " + std::to_string(kMaxWindow) +
                        ", e.g. 1334x750, not '" + Shown(v) + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Width and height alone could not tell a typed 1334x750 from the default of the same
            // size.
            o.windowSet = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--child") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseInt(v, 1, 6, n)) {
                error = "--child needs a number from 1 to 6, not '" + Shown(v) + "'";
                return std::nullopt;
            }
            o.child = static_cast<int>(n);
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return std::nullopt;
            // Checked here because the caller maps a name it doesn't know to the info level, where
            // a misspelling would go unnoticed.
            if (o.logLevel != "debug" && o.logLevel != "info" && o.logLevel != "warning" &&
                o.logLevel != "error") {
                error = "--log-level must be debug, info, warning or error, not '" +
                        Shown(o.logLevel) + "'";
                return std::nullopt;
            }
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --fps 0" ends with the message about --fps,
            // not with the help.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            // Names are compared whole, so "--fps=30" and a stray word without dashes both end
            // here.
            error = "unknown option '" + Shown(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    // Each value has been checked only by itself; whether the scene exists or the files open is
    // found out by the caller.
    return o;
}

}  // namespace app
