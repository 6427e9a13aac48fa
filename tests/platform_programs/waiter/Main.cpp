#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

/// Says that it is up, then ends once the file named by its argument exists.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::cout << "up" << std::endl;
  while (!std::filesystem::exists(argv[1])) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}
