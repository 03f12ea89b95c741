/*
 * Converts a User to and from its .NET binary stream, with a Graph as the middle step.
 * SerializeUser goes through UserToGraph and Write; ParseUser goes through Read and UserFromGraph,
 * where ToUser does the work. Both directions rely on the same member names, and the fixed class
 * layouts are built once and shared by the graphs written. When reading, a value of the wrong type
 * or shape fails the whole read, while missing members, unknown members and text that is not UTF-8
 * only add notes.
 */
#include "core/nrbf/user_format.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/nrbf/format_error.h"
#include "core/nrbf/reader.h"
#include "core/nrbf/writer.h"

namespace nrbf {
namespace {

constexpr int32_t kLibrary = 1;
// Becomes part of the type names of the Int32 and String lists, so it is written to the stream as
// text.
constexpr const char* kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The outer brackets hold the list of type arguments and the inner pair encloses one argument,
// whose assembly-qualified name contains commas. "Score, Lib" becomes
// "System.Collections.Generic.List`1[[Score, Lib]]".
std::string ListOf(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + "]]";
}

// Fields the type does not use keep TypeInfo's defaults, here and in the next two helpers.
// TypeInfo compares all its fields, so these equal what the reader builds for the same
// declaration.
TypeInfo PrimitiveInfo(PrimitiveType t) {
    return {BinaryType::Primitive, t, {}, 0};
}
TypeInfo StringInfo() {
    return {BinaryType::String, PrimitiveType::Null, {}, 0};
}
TypeInfo SystemClassInfo(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
}

// Names and types are paired by position, so the two vectors must have the same length and order.
std::shared_ptr<const ClassMetadata> Metadata(std::string name, int32_t library,
                                              std::vector<std::string> members,
                                              std::vector<TypeInfo> types) {
    auto md = std::make_shared<ClassMetadata>();
    md->name = std::move(name);
    md->library_id = library;
    md->member_names = std::move(members);
    md->has_types = true;
    md->member_types = std::move(types);
    return md;
}

// The layouts of the classes that make up a saved User. Members are initialized in the order they
// are declared, so the three list names must stay above the layouts that use them.
struct Classes {
    std::string score_list = ListOf(std::string("Score, ") + kUserLibrary);
    std::string int_list = ListOf(std::string("System.Int32, ") + kMscorlib);
    std::string string_list = ListOf(std::string("System.String, ") + kMscorlib);
    // The order of the names is also the order of the types below and of the values in
    // UserToGraph, so a change to one needs the same change in the others. ToUser finds members by
    // these exact spellings.
    std::shared_ptr<const ClassMetadata> user =
        Metadata("User", kLibrary,
                 {"Name", "Language", "Money", "Scores", "Items", "puzzlesAvailable", "FirstTime",
                  "Muted", "Advertisment", "gamesCompleted"},
                 {StringInfo(), StringInfo(), PrimitiveInfo(PrimitiveType::Int32),
                  SystemClassInfo(score_list), SystemClassInfo(int_list),
                  PrimitiveInfo(PrimitiveType::Int32), PrimitiveInfo(PrimitiveType::Boolean),
                  PrimitiveInfo(PrimitiveType::Boolean), PrimitiveInfo(PrimitiveType::Boolean),
                  SystemClassInfo(string_list)});
    std::shared_ptr<const ClassMetadata> score = Metadata(
        "Score", kLibrary, {"level", "score", "counter"},
        {StringInfo(), PrimitiveInfo(PrimitiveType::Int32), PrimitiveInfo(PrimitiveType::Int32)});
    // The three lists differ in how `_items` is declared: an array of a library class is named as
    // a Class with "[]", while Int32 and String arrays have binary types of their own.
    std::shared_ptr<const ClassMetadata> scores =
        List(score_list, {BinaryType::Class, PrimitiveType::Null, "Score[]", kLibrary});
    std::shared_ptr<const ClassMetadata> items =
        List(int_list, {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0});
    std::shared_ptr<const ClassMetadata> games =
        List(string_list, {BinaryType::StringArray, PrimitiveType::Null, {}, 0});

    static std::shared_ptr<const ClassMetadata> List(const std::string& name, TypeInfo items) {
        return Metadata(name, 0, {"_items", "_size", "_version"},
                        {std::move(items), PrimitiveInfo(PrimitiveType::Int32),
                         PrimitiveInfo(PrimitiveType::Int32)});
    }
};

// Built on the first call and kept for the life of the program. Graphs share these layouts through
// pointers to const, so no graph can change them for another.
const Classes& TheClasses() {
    static const Classes classes;
    return classes;
}

// List<T> grows from nothing to 4 and doubles from there.
size_t Capacity(size_t size) {
    // Sizes 0, 3, 5 and 8 give 0, 4, 8 and 8.
    return size == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(size));
}

// Collects objects and numbers them in the order they are added. Objects must be added before the
// ones that refer to them, because Add is what yields the Reference.
class GraphBuilder {
public:
    Graph graph;

    Reference Add(decltype(Object::body) body) {
        const int32_t id = next_id_++;
        graph.Add(Object{id, std::move(body)});
        return Reference{id};
    }
    Reference String(const std::string& s) { return Add(StringObject{s}); }
    // Pads the elements to the list's capacity, so five elements become an array of eight. The
    // padding must suit the element type: Null for strings and objects, but a zero for Int32,
    // whose elements are bare values.
    Reference Array(TypeInfo element, std::vector<Value> elements, Value padding) {
        ArrayObject array;
        array.kind = BinaryArrayType::Single;
        const size_t capacity = Capacity(elements.size());
        elements.resize(capacity, padding);
        array.lengths = {static_cast<int32_t>(capacity)};
        array.lower_bounds = {0};
        array.element_type = std::move(element);
        array.elements = std::move(elements);
        return Add(std::move(array));
    }
    // The size is the number of real items, not the padded length of the array. It fills both
    // `_size` and `_version`; ListMember never looks at the latter.
    Reference List(std::shared_ptr<const ClassMetadata> md, Reference items, size_t size) {
        const auto n = static_cast<int32_t>(size);
        return Add(ClassObject{std::move(md), {items, n, n}});
    }

    static constexpr int32_t kRootId = 1;

private:
    // Ids given by Add start at 2, since 1 is held back for the root.
    int32_t next_id_ = kRootId + 1;
};

// Ends the conversion; UserFromGraph turns the exception into a failed Result. Being noreturn, it
// lets the code after a check count on the check having passed.
[[noreturn]] void Bad(const std::string& what) {
    throw FormatError(what);
}

const char* Describe(const Object& object) {
    if (object.AsArray()) return "an array";
    if (object.AsString()) return "a string";
    return "a class";
}

// An absent member gives the fallback, but one of another type is an error, and no conversion is
// tried: an Int64 where an Int32 is expected fails even if the number would fit. The type argument
// is used only in the message.
template <class T>
T PrimitiveMember(const ClassObject& c, const char* member, T fallback, const char* type) {
    const Value* v = c.Member(member);
    if (!v) return fallback;
    if (const T* t = std::get_if<T>(v)) return *t;
    Bad(c.Name() + "." + member + " is not " + type);
}

std::string StringValue(const Graph& g, const Value& v, const std::string& where) {
    // A null string reads as empty, so null and "" cannot be told apart afterwards.
    if (std::holds_alternative<Null>(v)) return {};
    const Object* o = g.Resolve(v);
    if (!o || !o->AsString()) Bad(where + " is not a string");
    return o->AsString()->value;
}

std::string StringMember(const Graph& g, const ClassObject& c, const char* member,
                         std::string fallback) {
    const Value* v = c.Member(member);
    // The fallback is only for an absent member; one that is present but null gives an empty
    // string.
    return v ? StringValue(g, *v, c.Name() + "." + member) : fallback;
}

// The used part of a List`1 member: its first `_size` items. A null list reads as empty.
std::span<const Value> ListMember(const Graph& g, const ClassObject& c, const char* member) {
    const std::string where = c.Name() + "." + member;
    const Value* v = c.Member(member);
    if (!v || std::holds_alternative<Null>(*v)) return {};
    const Object* o = g.Resolve(*v);
    const ClassObject* list = o ? o->AsClass() : nullptr;
    // A list is recognized by the two members needed here and not by its class name.
    if (!list || !list->Member("_items") || !list->Member("_size")) Bad(where + " is not a list");
    const int32_t size = PrimitiveMember<int32_t>(*list, "_size", 0, "an Int32");
    if (size < 0) Bad(where + " has a negative size");
    const Value& items = *list->Member("_items");
    // A list with no array at all is accepted only when it claims to be empty.
    if (std::holds_alternative<Null>(items)) {
        if (size != 0) Bad(where + " has no items but a size of " + std::to_string(size));
        return {};
    }
    const Object* a = g.Resolve(items);
    const ArrayObject* array = a ? a->AsArray() : nullptr;
    if (!array || array->lengths.size() != 1) Bad(where + " items are not a one-dimensional array");
    // The array may be longer than the list, since it holds spare capacity, but never shorter. A
    // size of 5 over 8 elements gives a view of the first 5.
    if (static_cast<size_t>(size) > array->elements.size()) {
        Bad(where + " has a size of " + std::to_string(size) + " but room for only " +
            std::to_string(array->elements.size()));
    }
    // The span points into the graph's own array, so the graph must outlive it and stay unchanged
    // while it is in use.
    return {array->elements.data(), static_cast<size_t>(size)};
}

// A string that is not UTF-8 would be written back as it came, and a strict reader refuses
// the stream then.
}  // namespace

// Decodes one code point per turn: the lead byte tells how many bytes follow, and each of those
// adds six bits. An empty string is valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80           ? 0
                         : (c >> 5) == 0x6  ? 1
                         : (c >> 4) == 0xE  ? 2
                         : (c >> 3) == 0x1E ? 3
                                            : -1;
        // Lead bytes C0 and C1 could only encode values below 0x80, so they are refused as
        // overlong. The last test catches a sequence cut short: E2 82 at the end of the text has i
        // + 2 equal to the size. For a one-byte character the added 1 keeps that test false.
        if (more < 0 || (more == 1 && c < 0xC2) || i + more >= s.size() + (more == 0)) return false;
        // The mask keeps the payload of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 following
        // bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = more == 0 ? c : c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past Unicode's end are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

namespace {

// What a class of the stream holds that the program does not know, and what it lacks.
void NoteMembers(const ClassObject& c, std::initializer_list<const char*> known,
                 std::vector<std::string>& notes) {
    // Only an absent member is noted here; one that is present with a null value is not.
    for (const char* k : known)
        if (!c.Member(k)) notes.push_back(c.Name() + "." + k + " is missing");
    // Unknown members have no place in User, so writing that User back loses them. The note is the
    // only trace they leave.
    for (const std::string& m : c.metadata->member_names) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || m == k;
        if (!isKnown) notes.push_back(c.Name() + " has a member the program does not know: " + m);
    }
}

// The text is kept as it came; the note only reports it.
void NoteText(const std::string& value, const std::string& where, std::vector<std::string>& notes) {
    if (!IsValidUtf8(value)) notes.push_back(where + " is not valid UTF-8");
}

// Notes go straight into the caller's vector, so those gathered before a failure remain there even
// though no User is returned.
User ToUser(const Graph& g, std::vector<std::string>& notes) {
    const Object* root = g.Root();
    const ClassObject* c = root ? root->AsClass() : nullptr;
    if (!c || c->Name() != "User") {
        Bad("the stream holds no User: its root is " +
            (c ? "class " + c->Name() : std::string(Describe(*root))));
    }
    NoteMembers(*c,
                {"Name", "Language", "Money", "Scores", "Items", "puzzlesAvailable", "FirstTime",
                 "Muted", "Advertisment", "gamesCompleted"},
                notes);
    // The defaults of a fresh User serve as the fallbacks for members the stream lacks.
    User user;
    user.Name = StringMember(g, *c, "Name", user.Name);
    user.Language = StringMember(g, *c, "Language", user.Language);
    user.Money = PrimitiveMember<int32_t>(*c, "Money", user.Money, "an Int32");
    const auto scores = ListMember(g, *c, "Scores");
    for (size_t i = 0; i < scores.size(); ++i) {
        const std::string where = "User.Scores[" + std::to_string(i) + "]";
        const Object* o = g.Resolve(scores[i]);
        const ClassObject* s = o ? o->AsClass() : nullptr;
        if (!s || s->Name() != "Score") Bad(where + " is not a Score");
        // Gathered apart so that each note can be given its position, as in "User.Scores[2]:
        // Score.level is missing".
        std::vector<std::string> scoreNotes;
        NoteMembers(*s, {"level", "score", "counter"}, scoreNotes);
        for (auto& n : scoreNotes) notes.push_back(where + ": " + n);
        user.Scores.emplace_back(StringMember(g, *s, "level", {}),
                                 PrimitiveMember<int32_t>(*s, "score", 0, "an Int32"),
                                 PrimitiveMember<int32_t>(*s, "counter", 0, "an Int32"));
    }
    for (const Value& v : ListMember(g, *c, "Items")) {
        // Items are stored as bare Int32 values, so there is no reference to resolve as there is
        // for scores and games.
        const int32_t* item = std::get_if<int32_t>(&v);
        if (!item) Bad("User.Items holds something other than an Int32");
        user.Items.push_back(*item);
    }
    user.puzzlesAvailable =
        PrimitiveMember<int32_t>(*c, "puzzlesAvailable", user.puzzlesAvailable, "an Int32");
    user.FirstTime = PrimitiveMember<bool>(*c, "FirstTime", user.FirstTime, "a Boolean");
    user.Muted = PrimitiveMember<bool>(*c, "Muted", user.Muted, "a Boolean");
    user.Advertisment = PrimitiveMember<bool>(*c, "Advertisment", user.Advertisment, "a Boolean");
    const auto games = ListMember(g, *c, "gamesCompleted");
    for (size_t i = 0; i < games.size(); ++i) {
        const std::string where = "User.gamesCompleted[" + std::to_string(i) + "]";
        // Tested first because StringValue would quietly turn the null into an empty name. Null is
        // tolerated for Name, Language and a score's level.
        if (std::holds_alternative<Null>(games[i])) Bad(where + " is null");
        user.gamesCompleted.push_back(StringValue(g, games[i], where));
        NoteText(user.gamesCompleted.back(), where, notes);
    }
    NoteText(user.Name, "User.Name", notes);
    NoteText(user.Language, "User.Language", notes);
    for (size_t i = 0; i < user.Scores.size(); ++i)
        NoteText(user.Scores[i].level, "User.Scores[" + std::to_string(i) + "].level", notes);
    return user;
}

}  // namespace

// Builds the graph from the leaves up. For one score and no items or games, the level string gets
// id 2, its Score 3, the score array and list 4 and 5, the empty item pair 6 and 7, the empty game
// pair 8 and 9, then Name 10 and Language 11.
Graph UserToGraph(const User& user) {
    const Classes& classes = TheClasses();
    GraphBuilder b;
    // The root takes id 1 but joins the graph last, once its members exist.
    const Reference root{GraphBuilder::kRootId};
    b.graph.root_id = root.id;
    b.graph.libraries[kLibrary] = kUserLibrary;

    std::vector<Value> scores;
    scores.reserve(user.Scores.size());
    for (const Score& s : user.Scores) {
        scores.push_back(
            b.Add(ClassObject{classes.score, {b.String(s.level), s.score, s.counter}}));
    }
    // Each number becomes a Value held directly in the array, so items take no ids of their own.
    std::vector<Value> items(user.Items.begin(), user.Items.end());
    std::vector<Value> games;
    games.reserve(user.gamesCompleted.size());
    for (const std::string& g : user.gamesCompleted) games.push_back(b.String(g));

    // The type of one element, "Score", as opposed to the "Score[]" that the list's `_items`
    // member declares.
    const TypeInfo score_element{BinaryType::Class, PrimitiveType::Null, "Score", kLibrary};
    const TypeInfo int_element{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
    const TypeInfo string_element{BinaryType::String, PrimitiveType::Null, {}, 0};
    // The sizes come from user, because the local vectors are moved into their arrays and padded
    // there.
    const Reference score_list = b.List(
        classes.scores, b.Array(score_element, std::move(scores), Null{}), user.Scores.size());
    const Reference item_list = b.List(
        classes.items, b.Array(int_element, std::move(items), int32_t{0}), user.Items.size());
    const Reference game_list =
        b.List(classes.games, b.Array(string_element, std::move(games), Null{}),
               user.gamesCompleted.size());

    // These values must follow the order of the names in Classes::user. A braced list is evaluated
    // from left to right, so the string for Name takes its id before the one for Language.
    ClassObject top{
        classes.user,
        {b.String(user.Name), b.String(user.Language), user.Money, score_list, item_list,
         user.puzzlesAvailable, user.FirstTime, user.Muted, user.Advertisment, game_list}};
    b.graph.Add(Object{root.id, std::move(top)});
    return std::move(b.graph);
}

// With no vector given, the notes go to a local one and are dropped.
Result<User> UserFromGraph(const Graph& graph, std::vector<std::string>* notes) {
    std::vector<std::string> own;
    try {
        return Result<User>::Ok(ToUser(graph, notes ? *notes : own));
    } catch (const FormatError& e) {
        return Result<User>::Fail(e.what());
    }
}

// value() throws if Write hands back none, so a failure here reaches the caller as an exception,
// unlike in ParseUser.
std::vector<uint8_t> SerializeUser(const User& user) {
    return std::move(Write(UserToGraph(user))).value();
}

// Reads with the default limits of ReadOptions. The User gets copies of the graph's strings and
// numbers, so it does not depend on the graph, which is gone after the return.
Result<User> ParseUser(std::span<const uint8_t> bytes, std::vector<std::string>* notes) {
    Result<Graph> graph = Read(bytes);
    if (!graph) return Result<User>::Fail(graph.error());
    return UserFromGraph(graph.value(), notes);
}

}  // namespace nrbf
