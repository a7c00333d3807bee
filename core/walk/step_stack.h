#pragma once
// A stack of steps whose copies share what they hold in common, so that copying the
// record of a long session costs nothing and two copies compare in the time their
// differences take. A value type: a copy never sees the other's pushes and pops.

#include <cstddef>
#include <memory>
#include <utility>

namespace ravnalo {

template <typename T> class StepStack {
public:
    StepStack() = default;
    StepStack(const StepStack&) = default;
    StepStack(StepStack&& other) noexcept { swap(other); }
    StepStack& operator=(StepStack other) noexcept {
        swap(other);
        return *this;
    }
    ~StepStack() { clear(); }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const T& top() const { return top_->value; }

    void push(T value) {
        top_ = std::make_shared<const Node>(Node{std::move(value), std::move(top_)});
        ++size_;
    }
    void pop() {
        std::shared_ptr<const Node> below = top_->below;
        release(std::exchange(top_, std::move(below)));
        --size_;
    }
    void clear() {
        release(std::move(top_));
        size_ = 0;
    }

    bool operator==(const StepStack& other) const {
        if (size_ != other.size_) {
            return false;
        }
        // Shared nodes hold the same steps below them.
        for (const Node *a = top_.get(), *b = other.top_.get(); a != b;
             a = a->below.get(), b = b->below.get()) {
            if (!(a->value == b->value)) {
                return false;
            }
        }
        return true;
    }

    void swap(StepStack& other) noexcept {
        std::swap(top_, other.top_);
        std::swap(size_, other.size_);
    }

private:
    struct Node {
        T value;
        std::shared_ptr<const Node> below;
    };

    // Frees a chain one node at a time: a long one freed by its own destructors would
    // recurse once a node.
    static void release(std::shared_ptr<const Node> node) {
        while (node && node.use_count() == 1) {
            std::shared_ptr<const Node> below = node->below;
            node = std::move(below);
        }
    }

    std::shared_ptr<const Node> top_;
    std::size_t size_ = 0;
};

} // namespace ravnalo
