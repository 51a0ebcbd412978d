#pragma once

#include <functional>
#include <future>

// Runs `work` on the driver's one helper thread and gives its end to wait for.
// The thread starts at the first call and stays for the rest of the run: one
// started for every query would cost more than a quick query takes. It is
// never joined, so the end of the program waits for nothing. Work is run one
// piece at a time, in the order handed over.
std::future<void> OnDriverThread(std::function<void()> work);
