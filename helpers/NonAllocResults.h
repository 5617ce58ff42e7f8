#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tf {

// What an ordering of two results answers.
template <class F, class T>
using OrderAnswer = std::invoke_result_t<F&, const T&, const T&>;
// An ordering object for sorting results: a "less than" that answers exactly a bool.
template <class F, class T>
concept OrderingObject = (std::is_same_v<OrderAnswer<F, T>, bool>);
// A three-way comparison of two results: exactly an int, negative, zero or positive.
template <class F, class T>
concept ThreeWayComparison = (std::is_same_v<OrderAnswer<F, T>, int>);

// A query's results: the first Count() entries of a shared result array. Valid until the next
// query of the same kind, which overwrites the entries; the view keeps the array alive, so an
// outdated view never reads released memory.
template <class T>
class NonAllocResults {
public:
    // A three-way comparison: negative, zero or positive.
    using Comparison = std::function<int(const T&, const T&)>;

    NonAllocResults() : buffer_(std::make_shared<std::vector<T>>(1)) {}
    NonAllocResults(std::shared_ptr<std::vector<T>> buffer, int count)
        : buffer_(std::move(buffer)), count_(count) {}

    int Count() const { return count_; }

    // Entries 0..Count()-1; any other index is an out-of-range error.
    const T& operator[](int index) const {
        if (index < 0 || index >= count_) {
            throw std::out_of_range("result index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(count_ - 1));
        }
        return (*buffer_)[static_cast<std::size_t>(index)];
    }

    // Sorts the valid entries in place with an ordering object (a "less than"); the entries from
    // Count() on are not touched. Each form takes only its own kind of answer: a three-way
    // result read as a bool would call any two different hits "less" than each other, and a
    // float would lose its fractions, so either is refused when the call is compiled.
    template <class Less>
    requires OrderingObject<Less, T>
    void Sort(Less less) { std::sort(buffer_->begin(), buffer_->begin() + count_, less); }
    // Sorts with a three-way comparison, held by the element kind's shared helper.
    template <class Compare>
    requires ThreeWayComparison<Compare, T>
    void Sort(Compare comparison) {
        ComparisonHelper().comparison = Comparison(std::move(comparison));
        Sort([](const T& a, const T& b) { return ComparisonHelper().Compare(a, b) < 0; });
    }

    // Walks the view: Advance() before the first Current(). A value holding its own copy of the
    // view, so it may outlive the view it came from (a query's returned temporary).
    class Enumerator {
    public:
        explicit Enumerator(NonAllocResults results) : results_(std::move(results)) {}
        bool Advance() { return ++current_ < results_.Count(); }
        const T& Current() const { return results_[current_]; }
        void Reset() { current_ = -1; }

    private:
        NonAllocResults results_;
        int current_ = -1;
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    auto begin() const { return buffer_->cbegin(); }
    auto end() const { return buffer_->cbegin() + count_; }

private:
    struct Helper {
        Comparison comparison;
        int Compare(const T& a, const T& b) const { return comparison(a, b); }
    };
    // One per element kind; sorts do not nest, so sharing it is harmless.
    static Helper& ComparisonHelper() {
        static Helper helper;
        return helper;
    }

    std::shared_ptr<std::vector<T>> buffer_;
    int count_ = 0;
};

}  // namespace tf
