// How a page's handlers reach the worker's queue (window thread).
#pragma once
#include <functional>

struct TaskPosting {
  std::function<void(int code)> post;
  std::function<bool()> queue_empty;
};
