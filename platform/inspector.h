/*
 * Lets a component list its fields through one set of overloads, the other types being converted
 * and passed on to four virtual ones.
 */
#pragma once
// What a component shows in the dump: its plain-valued fields, by name.
#include <string>
#include <string_view>

namespace wx {

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void Field(std::string_view name, double value) = 0;
    virtual void Field(std::string_view name, int value) = 0;
    virtual void Field(std::string_view name, bool value) = 0;
    virtual void Field(std::string_view name, std::string_view value) = 0;
    void Field(std::string_view name, float value) { Field(name, static_cast<double>(value)); }
    // Without this overload a string literal would pick the bool one, since pointer to bool is a
    // built-in conversion and outranks string_view's constructor.
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, const std::string& value) {
        Field(name, std::string_view(value));
    }
    void Field(std::string_view name, long value) { Field(name, static_cast<int>(value)); }
};

}  // namespace wx
