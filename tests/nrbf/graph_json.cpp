/*
 * Turns a graph read from a BinaryFormatter stream into JSON that a test can compare with expected
 * values. ToJson starts at the root, and the converter's methods call one another from there,
 * looking references up by id and writing the object out in place, so a shared object appears
 * wherever it is referred to. Values without a JSON type of their own, such as dates and decimals,
 * become small objects with a key starting with a dollar sign. A problem in the graph ends in an
 * exception, not in partial output.
 */
#include "tests/nrbf/graph_json.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nrbf_test {
namespace {

using nlohmann::ordered_json;
using namespace nrbf;

// Counts references followed, not arrays or classes entered. As references are written out in
// place, a cycle would recurse without end; this limit turns it into an exception.
constexpr int kMaxDepth = 200;

// Proleptic Gregorian date of a day count since 0001-01-01 (H. Hinnant's algorithm).
std::string FormatDateTime(int64_t ticks) {
    const int64_t day_ticks = 864000000000;
    // Starting the year in March puts the leap day last. The shift comes to 306 days: ticks 0,
    // 0001-01-01, gives z 306.
    int64_t z = ticks / day_ticks - 719162 + 719468;  // shift to days since 0000-03-01
    // The calendar repeats every 400 years, which are 146097 days. The era counts those blocks,
    // and doe is the day within one.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Traced for z 306: yoe is 0, doy 306, mp 1532 / 153 = 10, d 306 - 306 + 1 = 1 and m 10 - 9 =
    // 1, so the first of January.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the year that began the March before, so they need one more:
    // year 0 becomes 1 in the case above.
    if (m <= 2) ++y;
    // A tick is 100 ns, so a second has 10000000 and the fraction takes seven digits. Ticks
    // 1010101010 print as 0001-01-01T00:01:41.0101010.
    const int64_t rest = ticks % day_ticks;
    char buf[64];
    std::snprintf(
        buf, sizeof buf, "%lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld",
        static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
        static_cast<long long>(rest / 36000000000), static_cast<long long>(rest / 600000000 % 60),
        static_cast<long long>(rest / 10000000 % 60), static_cast<long long>(rest % 10000000));
    return buf;
}

// Keeps a reference to the graph, which therefore has to outlive the converter.
class Converter {
public:
    explicit Converter(const Graph& graph) : graph_(graph) {}

    ordered_json FromValue(const nrbf::Value& v, int depth) const {
        if (depth > kMaxDepth) throw std::runtime_error("reference cycle or nesting too deep");
        struct Visitor {
            const Converter& c;
            int depth;
            ordered_json operator()(const Null&) const { return nullptr; }
            ordered_json operator()(const Reference& r) const {
                const Object* o = c.graph_.Find(r.id);
                if (!o) throw std::runtime_error("dangling reference");
                return c.FromObject(*o, depth + 1);
            }
            ordered_json operator()(bool b) const { return b; }
            // Widened without rounding, so the float 745.01 becomes 745.010009765625; the expected
            // file must hold a number that parses to that same double.
            ordered_json operator()(float f) const { return static_cast<double>(f); }
            ordered_json operator()(double d) const { return d; }
            ordered_json operator()(const Char& ch) const { return ch.utf8; }
            ordered_json operator()(const nrbf::Decimal& d) const {
                // Kept as text, since a double could not hold all the digits of a decimal.
                return ordered_json{{"$Decimal", d.text}};
            }
            ordered_json operator()(const nrbf::TimeSpan& t) const {
                return ordered_json{{"$TimeSpan", t.ticks}};
            }
            ordered_json operator()(const nrbf::DateTime& t) const {
                // Indexed by the enum's number, so the names must stand in the order of
                // DateTimeKind.
                static const char* kKinds[] = {"Unspecified", "Utc", "Local"};
                ordered_json j;
                j["$DateTime"] = FormatDateTime(t.Ticks());
                j["kind"] = kKinds[static_cast<int>(t.Kind())];
                j["raw"] = t.raw;
                return j;
            }
            ordered_json operator()(uint8_t x) const { return x; }
            ordered_json operator()(int8_t x) const { return x; }
            ordered_json operator()(int16_t x) const { return x; }
            ordered_json operator()(uint16_t x) const { return x; }
            ordered_json operator()(int32_t x) const { return x; }
            ordered_json operator()(uint32_t x) const { return x; }
            ordered_json operator()(int64_t x) const { return x; }
            ordered_json operator()(uint64_t x) const { return x; }
        };
        return std::visit(Visitor{*this, depth}, v);
    }

    // Strings and arrays are dealt with first, so what reaches AsClass is taken to be a class
    // object and is used without a null check.
    ordered_json FromObject(const nrbf::Object& o, int depth) const {
        if (const auto* s = o.AsString()) return s->value;
        if (const auto* a = o.AsArray()) return FromArray(*a, depth);
        const ClassObject& c = *o.AsClass();
        ordered_json j = ordered_json::object();
        j["$class"] = c.Name();
        const nrbf::Value* items = c.Member("_items");
        const nrbf::Value* size = c.Member("_size");
        // A List<T> keeps a backing array that may be larger than its content, so just the first
        // _size items are shown: with room for 4 and a size of 3, three come out. The name is
        // matched by its start because the type arguments follow it. Without both members the
        // object is written like any other class.
        if (c.Name().rfind("System.Collections.Generic.List`1", 0) == 0 && items && size) {
            ordered_json all = FromValue(*items, depth);
            const int32_t n = std::get<int32_t>(*size);
            ordered_json used = ordered_json::array();
            // The checked at() throws if _size is larger than the backing array.
            for (int32_t i = 0; i < n; ++i) used.push_back(all.at(static_cast<size_t>(i)));
            j["$items"] = used;
            return j;
        }
        for (size_t i = 0; i < c.values.size(); ++i) {
            j[c.metadata->member_names[i]] = FromValue(c.values[i], depth);
        }
        return j;
    }

    // Lower bounds are written out when at least one is not 0; otherwise the result is a plain
    // JSON array.
    ordered_json FromArray(const ArrayObject& a, int depth) const {
        size_t next = 0;
        ordered_json items = Dimension(a, 0, next, depth);
        bool offset = false;
        for (const int32_t b : a.lower_bounds) offset = offset || b != 0;
        if (!offset) return items;
        return ordered_json{{"$lowerBounds", a.lower_bounds}, {"$items", items}};
    }

    // Builds one nested JSON array per dimension. The elements lie flat with the last index
    // running fastest, and next is shared by the whole recursion: in a 2 by 3 array the first row
    // takes elements 0 to 2 and the second 3 to 5. Too few elements make at() throw.
    ordered_json Dimension(const ArrayObject& a, size_t rank, size_t& next, int depth) const {
        ordered_json j = ordered_json::array();
        for (int32_t i = 0; i < a.lengths[rank]; ++i) {
            if (rank + 1 == a.lengths.size()) {
                j.push_back(FromValue(a.elements.at(next++), depth));
            } else {
                j.push_back(Dimension(a, rank + 1, next, depth));
            }
        }
        return j;
    }

private:
    const Graph& graph_;
};

}  // namespace

ordered_json ToJson(const Graph& graph) {
    const Object* root = graph.Root();
    if (!root) throw std::runtime_error("no root");
    return Converter(graph).FromObject(*root, 0);
}

// Reads the bytes unchanged: binary mode prevents newline translation, and the stream buffer
// iterators do not skip whitespace. A file that cannot be opened throws with its path, while an
// empty one gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nrbf_test
