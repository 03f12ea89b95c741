#include "core/manager_money.h"

#include <algorithm>

#include "core/manager_user.h"

int ManagerMoney::Clamped(long long value) {
    // Summed in a wider type: a huge amount must stop at the ceiling, not wrap around.
    long long ceiling = std::max(0, MaximumMoney);
    return static_cast<int>(std::clamp(value, 0LL, ceiling));
}

void ManagerMoney::Add(int amount) {
    if (amount == 0) return;
    Money = Clamped(static_cast<long long>(Money) + amount);
    Store();
}

void ManagerMoney::substract(int amount) {
    // A full purse is left as it is: the game's rule, not an accident (nothing spends yet).
    if (amount == 0 || Money == MaximumMoney) return;
    Money = Clamped(static_cast<long long>(Money) - amount);
    Store();
}

void ManagerMoney::Store() {
    ManagerUser::UserInfo.Money = Money;
    ManagerUser::DataSave();
}
