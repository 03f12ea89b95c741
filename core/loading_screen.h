#pragma once
// The loading scene's one component: it goes straight on to the main menu.
#include "platform/object.h"

class LoadingScreen : public wx::Component {
public:
    void Start() override;
};
