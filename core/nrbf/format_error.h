#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

// Thrown inside the reader and the writer when a stream or a graph is unusable. It never
// leaves the public entry points (Read, Write, ParseUser): they turn it into a Result.
class FormatError : public std::runtime_error {
public:
    FormatError(size_t offset, const std::string& what)
        : std::runtime_error("offset " + std::to_string(offset) + ": " + what), offset_(offset) {}
    explicit FormatError(const std::string& what) : std::runtime_error(what), offset_(0) {}

    size_t offset() const { return offset_; }

private:
    size_t offset_;
};

}  // namespace nrbf
