#pragma once
// The device's local date and time as text: the day a play-time count belongs to, the stamp in
// the name of a kept profile.
#include <string>

namespace Quillon {

// `format` as std::strftime takes it, for the local time now.
std::string LocalTime(const char* format);

}  // namespace Quillon
