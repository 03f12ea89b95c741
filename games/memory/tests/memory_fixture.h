#pragma once
// The pairs game's scene loaded in a clean runtime, with helpers that play it the way a child
// does: real taps on the cards' screen positions, frames stepped until the turns are over.
#include <algorithm>
#include <string>
#include <vector>

#include "core/level.h"
#include "core/manager_user.h"
#include "games/memory/card.h"
#include "games/memory/controller.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/support/core_fixture.h"
#include "tests/support/level_event_log.h"

namespace games {
void RegisterMemory();
}

namespace memorytest {

using EventLog = coretest::LevelEventLog;

class MemoryTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Random::InitState(11);
        wx::Resources::SetRoots({WHEELIX_SOURCE_DIR});
        games::RegisterMemory();
    }
    void TearDown() override {
        CoreTest::TearDown();
        ManagerUser::ResetForTests();
    }

    // Builds the scene; the play starts at the first frame (Step).
    Memory::Controller* Load() {
        wx::SceneManager::LoadSceneNow("Memory");
        wx::GameObject* area = wx::FindObject("Cards");
        controller = area ? area->GetComponent<Memory::Controller>() : nullptr;
        return controller;
    }

    Memory::Card* CardAt(int pos) const {
        wx::GameObject* go = controller->cards.at(pos).get();
        return go ? go->GetComponent<Memory::Card>() : nullptr;
    }
    // The cards dealt in this stage, in pool order.
    std::vector<Memory::Card*> InPlay() const {
        std::vector<Memory::Card*> out;
        for (size_t i = 0; i < controller->cards.size(); ++i) {
            Memory::Card* c = CardAt(static_cast<int>(i));
            if (c && c->gameObject()->activeInHierarchy() && !c->blocked) out.push_back(c);
        }
        return out;
    }
    Memory::Card* TwinOf(const Memory::Card* card) const {
        for (Memory::Card* c : InPlay())
            if (c != card && c->id == card->id) return c;
        return nullptr;
    }
    Memory::Card* NotTwinOf(const Memory::Card* card) const {
        for (Memory::Card* c : InPlay())
            if (c != card && c->id != card->id && c->hidden && !c->fliping) return c;
        return nullptr;
    }

    // Press and release on the card's centre, as a finger would.
    void Tap(const Memory::Card* card) {
        wx::Vec2 p = wx::Camera::main()->WorldToScreenPoint(card->transform().position());
        wx::Input::OnPointer(wx::PointerAction::Down, p);
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, p);
        Step();
    }
    // Frames until no card is turning.
    void SettleFlips() {
        StepUntil([&] {
            for (Memory::Card* c : InPlay())
                if (c->fliping) return false;
            return true;
        });
    }
    void TapAndSettle(const Memory::Card* card) {
        Tap(card);
        SettleFlips();
    }
    // Turns every pair of the stage, one after the other.
    void SolveStage() {
        std::vector<Memory::Card*> cards = InPlay();
        for (Memory::Card* c : cards) {
            if (!c->hidden) continue;
            Memory::Card* twin = TwinOf(c);
            ASSERT_NE(twin, nullptr);
            TapAndSettle(c);
            TapAndSettle(twin);
        }
    }
    // Frames until stage `n` (1-based) has been dealt.
    bool WaitForStage(int n) {
        return StepUntil(
            [&] {
                return controller->currentLevel == n && !InPlay().empty() &&
                       InPlay().front()->hidden;
            },
            400);
    }

    Memory::Controller* controller = nullptr;
};

}  // namespace memorytest
