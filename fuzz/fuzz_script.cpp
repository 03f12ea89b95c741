// libFuzzer target for the lines of an automation script. A line is either refused with a
// message or gives a command whose numbers are finite and of a sane size, and whose own
// source reads back as the same command.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto c = app::ParseCommand(line, 1, error);
    if (!c) return 0;
    if (!error.empty()) __builtin_trap();
    for (float v : c->numbers)
        if (!std::isfinite(v) || std::fabs(v) > 1e7f) __builtin_trap();
    if (!std::isfinite(c->timeout) || c->timeout < 0 || c->timeout > 1e7) __builtin_trap();
    const auto again = app::ParseCommand(c->source, 1, error);
    if (!again || again->kind != c->kind || again->text != c->text ||
        again->numbers != c->numbers || again->timeout != c->timeout)
        __builtin_trap();
    return 0;
}
