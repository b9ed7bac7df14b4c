// Two threads writing numbered parts; whichever finishes the next part in order hands on all
// the parts that are ready from there.
#include "html/ordered_parts.h"

#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace tintora {
namespace {

// How many parts may be started beyond the next one to hand on.
constexpr size_t kPartsAhead = 4;

class OrderedParts {
  public:
    OrderedParts(size_t parts, const std::function<void(size_t, std::string&)>& write,
                 const std::function<void(std::string&)>& handOn)
        : write_(write), handOn_(handOn), written_(parts), ready_(parts, false) {}

    // Writes parts until none is left, on the thread that calls it.
    void Work() {
        try {
            for (size_t part; Take(part);) {
                std::string buffer = TakeBuffer();
                write_(part, buffer);
                Finish(part, std::move(buffer));
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    // The first exception that ended the writing, if any.
    std::exception_ptr Failure() const { return failure_; }

  private:
    // The next part to write, waiting while it would run too far ahead; false when none is left
    // or the writing failed.
    bool Take(size_t& part) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return failure_ || next_ >= written_.size() || next_ < handedOn_ + kPartsAhead;
        });
        if (failure_ || next_ >= written_.size())
            return false;
        part = next_++;
        return true;
    }

    std::string TakeBuffer() {
        std::lock_guard lock(mutex_);
        if (spare_.empty())
            return {};
        std::string buffer = std::move(spare_.back());
        spare_.pop_back();
        buffer.clear();
        return buffer;
    }

    // Keeps a written part, then hands on every part that is ready in order, unless the other
    // thread is already doing so: it finds this part too, as it looks under the same lock.
    void Finish(size_t part, std::string buffer) {
        std::unique_lock lock(mutex_);
        written_[part] = std::move(buffer);
        ready_[part] = true;
        if (handing_)
            return;
        handing_ = true;
        while (!failure_ && handedOn_ < written_.size() && ready_[handedOn_]) {
            std::string piece = std::move(written_[handedOn_]);
            lock.unlock();
            try {
                handOn_(piece);
            } catch (...) {
                lock.lock();
                handing_ = false;
                throw;
            }
            lock.lock();
            spare_.push_back(std::move(piece));
            ++handedOn_;
            changed_.notify_all();
        }
        handing_ = false;
    }

    void Fail(std::exception_ptr failure) {
        {
            std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::move(failure);
        }
        changed_.notify_all();
    }

    const std::function<void(size_t, std::string&)>& write_;
    const std::function<void(std::string&)>& handOn_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> written_;  // per part, until it is handed on
    std::vector<bool> ready_;           // per part
    std::vector<std::string> spare_;    // buffers handed on, to write into again
    size_t next_ = 0;                   // the next part to write
    size_t handedOn_ = 0;               // the next part to hand on
    bool handing_ = false;              // a thread is handing parts on
    std::exception_ptr failure_;
};

}  // namespace

bool WriteInOrderedParts(size_t parts, const std::function<void(size_t, std::string&)>& write,
                         const std::function<void(std::string&)>& handOn) {
    OrderedParts ordered(parts, write, handOn);
    std::future<void> helper;
    try {
        helper = std::async(std::launch::async, [&] { ordered.Work(); });
    } catch (const std::system_error&) {
        return false;
    }
    ordered.Work();
    helper.get();
    if (const std::exception_ptr failure = ordered.Failure())
        std::rethrow_exception(failure);
    return true;
}

}  // namespace tintora
