/*
 * Requests the "Menu" scene as soon as the component starts.
 */
#include "core/loading_screen.h"

#include "core/manager_scenes.h"

void LoadingScreen::Start() {
    ManagerScenes::LoadScene("Menu");
}
