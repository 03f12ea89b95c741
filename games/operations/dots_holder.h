#pragma once
// A row of dots that shows a number: the first n dots are shown, the others hidden.
#include <vector>

#include "platform/object.h"

namespace Operations {

class DotsHolder : public wx::Component {
public:
    std::vector<wx::Ref<wx::GameObject>> dots;

    // At most every dot; below zero none.
    void ActivateDots(int n);
    int shown() const { return shown_; }
    void Inspect(wx::Inspector& ins) const override;

private:
    int shown_ = 0;
};

}  // namespace Operations
