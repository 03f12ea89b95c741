// libFuzzer target for the save-file format. Beyond "no crash, no leak, no UB", it checks
// that whatever the reader accepts the writer can write, that the written stream reads
// back and rewrites to the same bytes, and that a profile found in it survives a round trip.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/nrbf/reader.h"
#include "core/nrbf/user_format.h"
#include "core/nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto graph = nrbf::Read(std::span(data, size));
    if (!graph.ok()) {
        if (graph.error().empty()) __builtin_trap();
        return 0;
    }
    const auto written = nrbf::Write(graph.value());
    if (!written.ok()) __builtin_trap();
    const auto again = nrbf::Read(written.value());
    if (!again.ok()) __builtin_trap();
    const auto rewritten = nrbf::Write(again.value());
    if (!rewritten.ok() || rewritten.value() != written.value()) __builtin_trap();

    const auto user = nrbf::UserFromGraph(graph.value());
    if (user.ok()) {
        const auto back = nrbf::ParseUser(nrbf::SerializeUser(user.value()));
        if (!back.ok() || !(back.value() == user.value())) __builtin_trap();
    }
    return 0;
}
