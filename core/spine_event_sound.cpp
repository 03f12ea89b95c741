/*
 * Start copies the event names into names_ and listens to the first skeletal player among this
 * object's components. A fired event's position in names_ then picks the clip in events, and
 * OnDestroy removes the listener by its stored id.
 */
#include "core/spine_event_sound.h"

#include <algorithm>

#include "core/manager_sound.h"
#include "platform/inspector.h"
#include "platform/log.h"

void SpineEventSound::Start() {
    names_.clear();
    for (const auto& e : events) names_.push_back(e.eventName);
    for (const auto& c : gameObject()->components())
        if (auto* p = dynamic_cast<wx::SkeletonPlayer*>(c.get())) {
            player_ = p;
            graphic_ = c.get();
            break;
        }
    if (!player_) {
        wx::Debug::LogWarning("SpineEventSound: no skeletal figure on " + gameObject()->Path());
        return;
    }
    subscription_ = player_->animationState().Event.Add(
        [this](wx::TrackEntry*, const wx::SkeletonEvent& e) { OnEvent(e); });
}

void SpineEventSound::OnEvent(const wx::SkeletonEvent& e) {
    // The first match wins: with names step, clap, clap, a clap event gives index 1 and the third
    // entry is never used.
    auto it = std::find(names_.begin(), names_.end(), e.name);
    if (it == names_.end()) return;
    size_t i = static_cast<size_t>(it - names_.begin());
    // events is public and may have shrunk since names_ was filled.
    if (i < events.size()) ManagerSound::PlayEffect(events[i].eventSound);
}

void SpineEventSound::OnDestroy() {
    if (player_ && graphic_) player_->animationState().Event.Remove(subscription_);
    player_ = nullptr;
}

void SpineEventSound::Inspect(wx::Inspector& ins) const {
    ins.Field("events", static_cast<int>(events.size()));
}

std::unique_ptr<wx::Component> SpineEventSound::Clone() const {
    auto c = std::make_unique<SpineEventSound>();
    c->events = events;
    return c;
}
