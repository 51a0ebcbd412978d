#pragma once

#include <functional>
#include <future>

// Runs `work` on the driver's one helper thread and gives its end to wait for.
// The thread starts at the first call and stays until StopDriverThread: one
// started for every query would cost more than a quick query takes. Work is
// run one piece at a time, in the order handed over.
std::future<void> OnDriverThread(std::function<void()> work);

// Ends the helper thread, once the work handed over is done, and waits for it.
// Called before the driver library is released: a thread that outlived the
// library would keep what the library set up for it (its per-thread status)
// pointing into unloaded memory. A later OnDriverThread starts a new thread.
void StopDriverThread();
