#pragma once
// Helpers the games share: timed routines, shuffles, index arrays, random vectors, a few
// scene-tree and picture helpers, and log dumps of arrays.
//
// Two shuffles live here on purpose: ShuffleArray draws every permutation with equal chance,
// Shuffle only draws cyclic ones (no element stays where it was), which some games rely on.
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/sprite.h"
#include "util/routines.h"

namespace wx {
class GameObject;
class RectTransform;
class Transform;
}  // namespace wx

namespace Quillon {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

class Utils {
public:
    using FloatMethod = Routines::FloatMethod;
    using Action = Routines::Action;

    static wx::Routine ActionRoutine(float wait, Action a) {
        return Routines::Do(wait, std::move(a));
    }
    static wx::Routine ActionLoopRoutine(float duration, FloatMethod method) {
        return Routines::DoWhile(duration, std::move(method));
    }

    template <class T>
    static void ShuffleArray(std::vector<T>& arr) {
        for (int i = static_cast<int>(arr.size()) - 1; i >= 1; --i) {
            int j = wx::Random::Range(0, i + 1);
            std::swap(arr[i], arr[j]);
        }
    }

    // The same permutation on both arrays; the first one's length governs. A second array
    // shorter than the first is refused (logged, both left unchanged) instead of overrun.
    template <class T, class U>
    static void ShuffleArray2(std::vector<T>& arr1, std::vector<U>& arr2) {
        if (arr2.size() < arr1.size()) {
            wx::Debug::LogError("Utils.ShuffleArray2: the second array is shorter than the first");
            return;
        }
        for (int i = static_cast<int>(arr1.size()) - 1; i >= 1; --i) {
            int j = wx::Random::Range(0, i + 1);
            std::swap(arr1[i], arr1[j]);
            std::swap(arr2[i], arr2[j]);
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k) {
            int j = wx::Random::Range(0, k);
            std::swap(list[j], list[k]);
        }
    }

    static std::vector<int> ShuffledIndexArray(int length);
    static std::vector<int> IndexedArray(int length);

    template <class T>
    static std::vector<T> PopulatedArray(int length, const T& value) {
        return std::vector<T>(length > 0 ? length : 0, value);
    }
    static std::vector<wx::Color> ColoredArray(wx::Color color, int length);

    template <class T>
    static bool Contains(const std::vector<T>& arr, const T& item) {
        return ContainsInt(arr, item) >= 0;
    }
    template <class T>
    static int ContainsInt(const std::vector<T>& arr, const T& item) {
        for (size_t i = 0; i < arr.size(); ++i)
            if (arr[i] == item) return static_cast<int>(i);
        return -1;
    }

    static std::vector<std::vector<int>> CopyArray2D(const std::vector<std::vector<int>>& m) {
        return m;
    }

    static Vector3 RandomVector3Unsigned(float range);
    static Vector3 RandomVector3(float range, int flag);
    static wx::Vec2 RandomVector2(int range);

    // World position under the centre of a UI rectangle of a screen canvas (x and y).
    static wx::Vec2 UI2world(const wx::RectTransform& rt);
    // A new sprite with a picture of its own holding just the sprite's area of its picture
    // (null, and a logged error, when that picture cannot be read).
    static wx::SpritePtr GetSubtexture(const wx::Sprite& sprite);
    static bool CheckActiveHerarchy(const wx::Transform* transform);
    static wx::Transform* GetLastActive(const wx::Transform* parent);
    static void ChangeLayerRecursive(wx::GameObject* object, int layer);

    template <class T>
    static void printArray(const std::vector<T>& arr) {
        wx::Debug::Log(Join(arr));
    }
    template <class T>
    static void printList(const std::vector<T>& list) {
        wx::Debug::Log(Join(list));
    }
    template <class T>
    static std::string Stringify(const std::vector<std::vector<T>>& grid) {
        std::string s;
        for (const auto& row : grid) s += Join(row) + "\n";
        wx::Debug::Log(s);
        return s;
    }

private:
    template <class T>
    static std::string Join(const std::vector<T>& items) {
        std::ostringstream out;
        for (const auto& v : items) out << ' ' << v;
        return out.str();
    }
};

}  // namespace Quillon
