#pragma once
// A small pool of threads for commands that block (network, process start, file work off the loop).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace varnholt {

class TaskPool {
  public:
    using Task = std::move_only_function<void()>;

    explicit TaskPool(std::size_t threads);
    /// Finishes the queued tasks, then joins the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void post(Task task);

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

} // namespace varnholt
