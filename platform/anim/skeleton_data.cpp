/*
 * Turns a figure's JSON text into a SkeletonData whose parts refer to each other by index instead
 * of by name. Load checks a cache, reads the text and hands it to FromJson, which reads bones,
 * then slots, then animations, and ends with Prepare. That order matters because slots look up
 * bones, and timelines look up both. The readers report bad input by throwing; FromJson turns a
 * standard exception into a null result with a message, which Load logs.
 */
#include "platform/anim/skeleton_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log.h"
#include "platform/resources.h"

namespace wx {

using nlohmann::json;

// First match wins, by exact name. The -1 for no match is also the value that means "shows
// nothing", so callers holding a non-empty name have to test for it themselves.
int SlotData::FindAttachment(std::string_view n) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the animations vector, so adding or removing animations afterwards can
// leave it dangling.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// Works on the fraction of the way from one key to the next, clamped to [0, 1] first. Stepped
// gives 0 throughout, even at t = 1, so a blend by it stays on the earlier key. At t = 0.25 EaseIn
// gives 0.0625 and EaseOut gives 1 - 0.75 * 0.75 = 0.4375.
float ApplyCurve(SkeletonCurve curve, float t) {
    t = mathf::Clamp01(t);
    switch (curve) {
        case SkeletonCurve::Stepped:
            return 0;
        case SkeletonCurve::Smooth:
            return mathf::SmoothStep(t);
        case SkeletonCurve::EaseIn:
            return t * t;
        case SkeletonCurve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case SkeletonCurve::Linear:
            break;
    }
    return t;
}

// Needs the bones in place first, since keyedBones gets one flag per bone. `end` collects the
// latest time among keys and events; it starts at 0, so an animation with neither gets a derived
// duration of 0.
void SkeletonData::Prepare() {
    for (auto& a : animations) {
        float end = 0;
        a.keyedBones.assign(bones.size(), 0);
        for (auto& tl : a.bones) {
            // Animations built in code can carry any index, so one outside the figure is skipped
            // rather than written past the flags. A timeline without keys still marks its bone.
            if (tl.bone >= 0 && tl.bone < static_cast<int>(bones.size())) a.keyedBones[tl.bone] = 1;
            for (auto& k : tl.rotate) end = std::max(end, k.time);
            for (auto& k : tl.translate) end = std::max(end, k.time);
            for (auto& k : tl.scale) end = std::max(end, k.time);
            for (auto& k : tl.visible) end = std::max(end, k.time);
        }
        for (auto& tl : a.slots) {
            for (auto& k : tl.attachment) end = std::max(end, k.time);
            for (auto& k : tl.color) end = std::max(end, k.time);
        }
        // Stable, so events with the same time keep the order they were listed in.
        std::stable_sort(
            a.events.begin(), a.events.end(),
            [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
        for (auto& e : a.events) end = std::max(end, e.time);
        // Only a missing or non-positive duration is derived. With the last key at 0.8 and an
        // event at 1.2 it becomes 1.2; had the file said 1, it would stay 1 and the event would
        // move to 1.
        if (a.duration <= 0) a.duration = end;
        // An event past the end would never fire; it belongs to the last moment instead.
        for (auto& e : a.events) e.time = std::min(e.time, a.duration);
    }
}

namespace {

// Derives from std::runtime_error so that FromJson's one handler catches it together with the JSON
// library's own exceptions.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vec2 ReadVec2(const json& j, const char* xKey, const char* yKey, Vec2 def) {
    return {j.value(xKey, def.x), j.value(yKey, def.y)};
}

// A missing key gives the default, but a present one must be '#' followed by six or eight
// characters, or the whole figure fails to load.
Color ReadColor(const json& j, const char* key, Color def) {
    if (!j.contains(key)) return def;
    std::string s = j.at(key).get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9))
        throw LoadError("bad colour \"" + s + "\"");
    return Color::Hex(s.c_str());
}

// No curve means linear. An unknown word throws instead of falling back, so a misspelt curve stops
// the load and is quoted in the message.
SkeletonCurve ReadCurve(const json& k) {
    std::string c = k.value("curve", std::string("linear"));
    if (c == "linear") return SkeletonCurve::Linear;
    if (c == "stepped") return SkeletonCurve::Stepped;
    if (c == "smooth") return SkeletonCurve::Smooth;
    if (c == "easeIn") return SkeletonCurve::EaseIn;
    if (c == "easeOut") return SkeletonCurve::EaseOut;
    throw LoadError("unknown curve \"" + c + "\"");
}

int BoneIndex(const SkeletonData& d, const std::string& n) {
    int i = d.FindBone(n);
    if (i < 0) throw LoadError("unknown bone \"" + n + "\"");
    return i;
}

// A parent is looked up among the bones read so far, so it must come earlier in the array. That
// rules out cycles and lets one forward pass over the bones meet each parent before its children.
void ReadBones(SkeletonData& d, const json& arr) {
    for (const json& b : arr) {
        BoneData bd;
        bd.name = b.at("name").get<std::string>();
        // FindBone returns the first match, so a second bone of the same name could not be reached
        // by name.
        if (d.FindBone(bd.name) >= 0) throw LoadError("bone \"" + bd.name + "\" twice");
        if (b.contains("parent")) bd.parent = BoneIndex(d, b.at("parent").get<std::string>());
        bd.position = ReadVec2(b, "x", "y", {0, 0});
        bd.rotation = b.value("rotation", 0.0f);
        bd.scale = ReadVec2(b, "scaleX", "scaleY", {1, 1});
        bd.visible = b.value("visible", true);
        d.bones.push_back(std::move(bd));
    }
    if (d.bones.empty()) throw LoadError("no bones");
}

void ReadSlots(SkeletonData& d, const json& arr, const std::string& baseDir) {
    for (const json& s : arr) {
        SlotData sd;
        sd.name = s.at("name").get<std::string>();
        sd.bone = BoneIndex(d, s.at("bone").get<std::string>());
        sd.color = ReadColor(s, "color", Color::White());
        if (s.contains("attachments")) {
            // nlohmann::json keeps object members sorted by key, so attachment indexes follow the
            // order of the names and not that of the file.
            for (auto& [aname, a] : s.at("attachments").items()) {
                AttachmentData ad;
                ad.name = aname;
                std::string file = a.at("svg").get<std::string>();
                // Two dots are refused wherever they occur, so a plain name like "eye..open.svg"
                // fails too.
                if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/'))
                    throw LoadError("picture path \"" + file + "\" leaves the figures folder");
                ad.sprite = Sprite::Load(baseDir.empty() ? file : baseDir + "/" + file);
                ad.offset = ReadVec2(a, "x", "y", {0, 0});
                ad.rotation = a.value("rotation", 0.0f);
                ad.size = ReadVec2(a, "width", "height", {0, 0});
                // One missing side is enough to take both from the picture: a width of 40 with no
                // height reads as 40 by 0 and is replaced whole.
                if ((ad.size.x <= 0 || ad.size.y <= 0) && ad.sprite) ad.size = ad.sprite->pixelSize;
                if (a.contains("pivot"))
                    ad.pivot = {a.at("pivot").at(0).get<float>(), a.at("pivot").at(1).get<float>()};
                sd.attachments.push_back(std::move(ad));
            }
        }
        std::string shown = s.value("attachment", std::string());
        // An empty name and a failed lookup both give -1; the test below tells them apart by the
        // name.
        sd.attachment = shown.empty() ? -1 : sd.FindAttachment(shown);
        if (!shown.empty() && sd.attachment < 0)
            throw LoadError("slot \"" + sd.name + "\" shows unknown picture \"" + shown + "\"");
        d.slots.push_back(std::move(sd));
    }
}

// Bones and slots must already be in `d`, because timeline names become indexes here. Keys without
// a value get the neutral one (0 for rotation and translation, 1 for scale), which leaves the
// setup pose as it is. Event order, keyed bones and a missing duration are left to Prepare.
SkeletonAnimationData ReadAnimation(const SkeletonData& d, const std::string& name, const json& a) {
    SkeletonAnimationData an;
    an.name = name;
    an.duration = a.value("duration", 0.0f);
    if (a.contains("bones")) {
        for (auto& [bname, tl] : a.at("bones").items()) {
            BoneTimeline bt;
            bt.bone = BoneIndex(d, bname);
            if (tl.contains("rotate"))
                for (const json& k : tl.at("rotate"))
                    bt.rotate.push_back(
                        {k.value("time", 0.0f), k.value("value", 0.0f), ReadCurve(k)});
            if (tl.contains("translate"))
                for (const json& k : tl.at("translate"))
                    bt.translate.push_back(
                        {k.value("time", 0.0f), ReadVec2(k, "x", "y", {0, 0}), ReadCurve(k)});
            if (tl.contains("scale"))
                for (const json& k : tl.at("scale"))
                    bt.scale.push_back(
                        {k.value("time", 0.0f), ReadVec2(k, "x", "y", {1, 1}), ReadCurve(k)});
            if (tl.contains("visible"))
                for (const json& k : tl.at("visible"))
                    bt.visible.push_back({k.value("time", 0.0f), k.value("value", true)});
            an.bones.push_back(std::move(bt));
        }
    }
    if (a.contains("slots")) {
        for (auto& [sname, tl] : a.at("slots").items()) {
            SlotTimeline st;
            st.slot = d.FindSlot(sname);
            if (st.slot < 0) throw LoadError("unknown slot \"" + sname + "\"");
            const SlotData& slot = d.slots[st.slot];
            if (tl.contains("attachment")) {
                for (const json& k : tl.at("attachment")) {
                    std::string shown = k.value("name", std::string());
                    int idx = shown.empty() ? -1 : slot.FindAttachment(shown);
                    if (!shown.empty() && idx < 0)
                        throw LoadError("slot \"" + sname + "\" has no picture \"" + shown + "\"");
                    st.attachment.push_back({k.value("time", 0.0f), idx});
                }
            }
            if (tl.contains("color"))
                for (const json& k : tl.at("color"))
                    st.color.push_back({k.value("time", 0.0f),
                                        ReadColor(k, "color", Color::White()), ReadCurve(k)});
            an.slots.push_back(std::move(st));
        }
    }
    if (a.contains("events")) {
        for (const json& e : a.at("events")) {
            SkeletonEvent ev;
            ev.name = e.at("name").get<std::string>();
            ev.time = e.value("time", 0.0f);
            ev.intValue = e.value("int", 0);
            ev.floatValue = e.value("float", 0.0f);
            ev.stringValue = e.value("string", std::string());
            an.events.push_back(std::move(ev));
        }
    }
    return an;
}

}  // namespace

// `*error` is written only on failure. Whatever was built before the exception is dropped with
// `d`, so a caller never gets half a figure.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text,
                                                     const std::string& baseDir,
                                                     std::string* error) {
    auto d = std::make_shared<SkeletonData>();
    try {
        json j = json::parse(text);
        d->name = j.value("name", std::string());
        d->scale = j.value("scale", 0.01f);
        d->defaultMix = j.value("defaultMix", 0.0f);
        if (j.contains("bounds")) {
            // Four numbers in the order of Rect's fields; at() throws when there are fewer, so a
            // short array fails the load.
            const json& b = j.at("bounds");
            d->bounds = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                         b.at(3).get<float>()};
        }
        ReadBones(*d, j.at("bones"));
        if (j.contains("slots")) ReadSlots(*d, j.at("slots"), baseDir);
        if (j.contains("animations"))
            for (auto& [name, a] : j.at("animations").items())
                d->animations.push_back(ReadAnimation(*d, name, a));
        d->Prepare();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return d;
}

// The cache holds weak references: a figure is shared while someone keeps it, and is read again
// after the last holder lets go. Failures are not remembered, so a later call tries the file
// again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<const SkeletonData>> loaded;
    if (auto cached = loaded[path].lock()) return cached;
    bool ok = false;
    std::string text = Resources::ReadText(path, &ok);
    if (!ok) {
        Debug::LogError("Skeleton: figure not found: " + path);
        return nullptr;
    }
    // For "figures/brann.json" the pictures are looked for under "figures"; a path with no slash
    // gives an empty folder, and ReadSlots then uses the picture paths as they are.
    size_t slash = path.find_last_of('/');
    std::string error;
    auto d =
        FromJson(text, slash == std::string::npos ? std::string() : path.substr(0, slash), &error);
    if (!d) {
        Debug::LogError("Skeleton: cannot read " + path + ": " + error);
        return nullptr;
    }
    std::shared_ptr<const SkeletonData> shared = d;
    loaded[path] = shared;
    return shared;
}

std::shared_ptr<const SkeletonData> SkeletonData::Figure(const std::string& name) {
    return Load("figures/" + name + ".json");
}

}  // namespace wx
