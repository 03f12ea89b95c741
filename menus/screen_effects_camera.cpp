/*
 * Gives the effects camera a screen-sized texture to draw into and shows that texture in a UI
 * image. Follow picks the camera to imitate when the component is enabled and after each scene
 * load; LateUpdate then copies its position every frame.
 */
#include "menus/screen_effects_camera.h"

#include "platform/camera.h"
#include "platform/effects/render_texture.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/raw_image.h"

namespace Menu {

void ScreenEffectsCamera::Awake() {
    texture_ = std::make_shared<wx::RenderTexture>(wx::Screen::width(), wx::Screen::height(), 32);
    if (wx::Camera* c = cam.get()) {
        c->SetEnabled(true);
        c->targetTexture = texture_;
    }
    if (wx::RawImage* img = targetImage.get()) {
        img->texture = texture_;
        img->color = wx::Color::White();
    }
}

void ScreenEffectsCamera::OnEnable() {
    Follow();
    loadedId_ =
        wx::SceneManager::sceneLoaded.Add([this](wx::Scene, wx::LoadSceneMode) { Follow(); });
}

void ScreenEffectsCamera::OnDisable() {
    // -1 means not subscribed, so the second call that comes through OnDestroy removes nothing
    // twice.
    if (loadedId_ >= 0) wx::SceneManager::sceneLoaded.Remove(loadedId_);
    loadedId_ = -1;
}

void ScreenEffectsCamera::OnDestroy() {
    OnDisable();
}

// The main camera of the scene now loaded: its place is followed and its framing copied.
void ScreenEffectsCamera::Follow() {
    wx::Camera* effects = cam.get();
    for (wx::Camera* c : wx::Camera::allCameras()) {
        // Passes over the effects camera itself and any other that draws into a texture; the first
        // one left counts as the main camera.
        if (c == effects || c->targetTexture) continue;
        mainCamera_ = c->gameObject();
        if (effects) effects->orthographicSize = c->orthographicSize;
        return;
    }
}

// Runs after the Update calls, so a main camera moved there is followed in the same frame.
void ScreenEffectsCamera::LateUpdate() {
    if (wx::GameObject* main = mainCamera_.get())
        transform().SetPosition(main->transform().position());
}

}  // namespace Menu
