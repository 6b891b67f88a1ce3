#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// Bounds one run of the regular-expression engine, which backtracks by recursion: the steps it
// takes over the subject and the stack it uses below the frame where the run began. The engine
// reaches the subject only through BudgetedIterator, which charges each step here; charge()
// throws Exhausted once either bound is passed, and the run unwinds.
class MatchBudget {
public:
    struct Exhausted {};

    // Some 30-70 ms of processor time in a release build (bench_entry_checks); the checks of a
    // field's longest text stay far below it.
    static constexpr long maxSteps = 2'000'000;
    // Half of the smallest main-thread stack among desktop systems (1 MiB).
    static constexpr std::uintptr_t maxStackBytes = std::uintptr_t(512) * 1024;

    MatchBudget()
        : base_(frameAddress())
    {
    }

    void charge()
    {
        // The stack grows downwards on every platform the program is built for.
        if (++steps_ > maxSteps || base_ - frameAddress() > maxStackBytes)
            throw Exhausted{};
    }

private:
    static std::uintptr_t frameAddress() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

    std::uintptr_t base_;
    long steps_ = 0;
};

// A position in a wide subject that charges a budget for every move, read and comparison.
class BudgetedIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t *;
    using reference = const wchar_t &;

    BudgetedIterator() = default;
    BudgetedIterator(const wchar_t *position, MatchBudget *budget)
        : position_(position)
        , budget_(budget)
    {
    }

    const wchar_t *position() const { return position_; }

    reference operator*() const
    {
        budget_->charge();
        return *position_;
    }
    BudgetedIterator &operator++()
    {
        budget_->charge();
        ++position_;
        return *this;
    }
    BudgetedIterator operator++(int)
    {
        BudgetedIterator before = *this;
        ++*this;
        return before;
    }
    BudgetedIterator &operator--()
    {
        budget_->charge();
        --position_;
        return *this;
    }
    BudgetedIterator operator--(int)
    {
        BudgetedIterator before = *this;
        --*this;
        return before;
    }
    bool operator==(const BudgetedIterator &other) const
    {
        if (budget_) // the engine also compares the empty iterators of unmatched groups
            budget_->charge();
        return position_ == other.position_;
    }

private:
    const wchar_t *position_ = nullptr;
    MatchBudget *budget_ = nullptr;
};
