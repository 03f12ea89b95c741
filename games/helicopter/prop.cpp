#include "games/helicopter/prop.h"

#include "games/helicopter/area.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/physics/rigidbody2d.h"

namespace Helicopter {

const char* PropTypeName(Prop::Type t) {
    switch (t) {
        case Prop::Type::Coin:
            return "Coin";
        case Prop::Type::Enemy:
            return "Enemy";
        case Prop::Type::Terrain:
            return "Terrain";
        case Prop::Type::Loading:
            return "Loading";
    }
    return "?";
}

void Prop::Awake() {
    area = gameObject()->GetComponentInParent<Area>();
}

void Prop::OnTriggerEnter2D(wx::Collider2D* other) {
    if (touched_ || !other) return;
    // Only something that flies touches a prop: the character carries the world's one body
    // that moves by itself.
    wx::Rigidbody2D* body = other->attachedRigidbody();
    if (!body || body->bodyType != wx::RigidbodyType2D::Dynamic) return;
    touched_ = true;
    wx::Ref<Prop> self = this;
    if (Area* a = area.get()) a->Hit(this, transform().position());
    if (!self) return;
    // Touched once: the collider goes, so the same prop never counts twice.
    if (auto* c = gameObject()->GetComponent<wx::Collider2D>()) wx::Destroy(c);
}

void Prop::Hit() {
    if (type == Type::Coin) wx::Destroy(gameObject());
}

void Prop::Inspect(wx::Inspector& ins) const {
    ins.Field("type", PropTypeName(type));
    ins.Field("touched", touched_);
}

}  // namespace Helicopter
