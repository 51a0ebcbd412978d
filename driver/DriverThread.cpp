#include "DriverThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct TWorkQueue {
    std::mutex mutex;
    std::condition_variable handedOver;
    std::deque<std::packaged_task<void()>> work;

    [[noreturn]] void Serve()
    {
        for (;;) {
            std::packaged_task<void()> next;
            {
                std::unique_lock lock(mutex);
                handedOver.wait(lock, [this] { return !work.empty(); });
                next = std::move(work.front());
                work.pop_front();
            }
            next();
        }
    }
};

// Made once and never destroyed: the thread may still be waiting on it while
// the program ends.
TWorkQueue& Queue()
{
    static TWorkQueue* const queue = [] {
        auto* made = new TWorkQueue;
        std::thread([made] { made->Serve(); }).detach();
        return made;
    }();
    return *queue;
}

}  // namespace

std::future<void> OnDriverThread(std::function<void()> work)
{
    TWorkQueue& queue = Queue();
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    {
        const std::lock_guard lock(queue.mutex);
        queue.work.push_back(std::move(task));
    }
    queue.handedOver.notify_one();
    return done;
}
