#pragma once
// Sizes its own rectangle to what the layout group on the same object wants (the content of a
// scroll view grows with its entries).
#include "platform/math.h"
#include "platform/object.h"

namespace wx {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Called by the UI layer before the object's rectangle is laid out in `parentRect`.
    void Fit(const Rect& parentRect);
    std::unique_ptr<Component> Clone() const override;
};

}  // namespace wx
