#pragma once
// The children's section of the parents' page, built into the section's card; its confirmation
// covers the whole page (`page`).
#include "platform/object.h"

namespace scenes::parents {

void ChildrenSection(wx::GameObject* content, wx::GameObject* page);

}  // namespace scenes::parents
