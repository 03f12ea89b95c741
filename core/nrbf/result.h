#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace nrbf {

// A value or the reason there is none. Reading never throws through the public API;
// it hands back one of these instead.
template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static Result Fail(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Throws std::logic_error carrying the error text when there is no value.
    T& value() & {
        Check();
        return *value_;
    }
    const T& value() const& {
        Check();
        return *value_;
    }
    T&& value() && {
        Check();
        return std::move(*value_);
    }
    const std::string& error() const { return error_; }

private:
    void Check() const {
        if (!value_) throw std::logic_error("nrbf: no value: " + error_);
    }

    std::optional<T> value_;
    std::string error_;
};

}  // namespace nrbf
