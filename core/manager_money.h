#pragma once
// The coin account: a balance held between 0 and a ceiling, written back to the user's profile
// (and saved) on every change. Main seeds both values from the profile at start-up.
class ManagerMoney {
public:
    static inline int Money = 0;
    static inline int MaximumMoney = 0;

    static int getMoney() { return Money; }
    static int getMaximumMoney() { return MaximumMoney; }
    static bool canPay(int amount) { return Money >= amount; }

    // Both keep the balance inside [0, MaximumMoney]; an amount of 0 changes and saves nothing.
    static void Add(int amount);
    static void substract(int amount);

private:
    static int Clamped(long long value);
    static void Store();
};
