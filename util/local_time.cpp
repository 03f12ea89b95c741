/*
 * Formats one clock reading through a fixed stack buffer.
 */
#include "util/local_time.h"

#include <ctime>

namespace Quillon {

std::string LocalTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // Text over 63 characters makes n 0, so the result is empty.
    size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

}  // namespace Quillon
