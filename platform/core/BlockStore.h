#pragma once
// Values in blocks that never move: filled one value at a time, each value is written once, where
// a growing vector copies all it holds into new memory again and again; a large store is dropped
// in a few frees.
#include <cstddef>
#include <memory>
#include <vector>

namespace tw {

template <class T, unsigned Shift = 12>   // 2^Shift values a block
class BlockStore {
public:
    void push(const T& v)
    {
        if ((n_ & kMask) == 0 && (n_ >> Shift) == blocks_.size())
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
        blocks_[n_ >> Shift][n_ & kMask] = v;
        ++n_;
    }
    T& operator[](size_t i) { return blocks_[i >> Shift][i & kMask]; }
    const T& operator[](size_t i) const { return blocks_[i >> Shift][i & kMask]; }
    size_t size() const { return n_; }
    void pop() { --n_; }
    // Empty again, its blocks kept for the next values.
    void rewind() { n_ = 0; }
    void clear()
    {
        blocks_.clear();
        blocks_.shrink_to_fit();
        n_ = 0;
    }

private:
    static constexpr size_t kBlock = size_t(1) << Shift;
    static constexpr size_t kMask = kBlock - 1;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t n_ = 0;
};

}
