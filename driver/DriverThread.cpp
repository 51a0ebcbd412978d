/*
 * Runs handed-over work on a single thread that is started on demand. OnDriverThread queues a
 * packaged task and returns its future, Serve takes tasks from the front, and StopDriverThread
 * lets the queue drain before it joins. One mutex guards the queue, the stop flag and the thread
 * handle.
 */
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
    bool stopping = false;
    std::thread thread;

    void Serve()
    {
        for (;;) {
            std::packaged_task<void()> next;
            {
                std::unique_lock lock(mutex);
                handedOver.wait(lock, [this] { return !work.empty() || stopping; });
                // Waking with an empty queue means stopping; while work is left the loop goes on,
                // so no future is abandoned.
                if (work.empty())
                    return;
                next = std::move(work.front());
                work.pop_front();
            }
            // Runs without the lock, so that more work can be queued meanwhile. An exception
            // thrown by the work is stored in its future and does not end the thread.
            next();
        }
    }
};

// Made once and never destroyed: a program that ends without releasing the
// driver ends with the thread still waiting on it.
TWorkQueue& Queue()
{
    static TWorkQueue* const queue = new TWorkQueue;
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
        if (!queue.thread.joinable())
            queue.thread = std::thread([&queue] { queue.Serve(); });
    }
    queue.handedOver.notify_one();
    return done;
}

void StopDriverThread()
{
    TWorkQueue& queue = Queue();
    std::thread ending;
    {
        const std::lock_guard lock(queue.mutex);
        if (!queue.thread.joinable())
            return;
        queue.stopping = true;
        // Moving the handle out allows the join without the mutex, which Serve needs in order to
        // finish.
        ending = std::move(queue.thread);
    }
    queue.handedOver.notify_one();
    ending.join();
    const std::lock_guard lock(queue.mutex);
    // Left set, the flag would make the next thread quit as soon as its queue ran empty.
    queue.stopping = false;
}
