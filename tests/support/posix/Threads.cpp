#include "support/Threads.h"

#include <pthread.h>

#include <stdexcept>

namespace test {

void runOnStack(std::size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  const int sized = pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  const int started = sized == 0 ? pthread_create(&thread, &attributes, run,
                                                  const_cast<std::function<void()>*>(&work))
                                 : sized;
  pthread_attr_destroy(&attributes);
  if (started != 0) throw std::runtime_error("cannot start a thread with that stack");
  pthread_join(thread, nullptr);
}

}  // namespace test
