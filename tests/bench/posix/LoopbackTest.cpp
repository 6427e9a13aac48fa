#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

#include "support/Loopback.h"

namespace {

rlimit openFiles() {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  return limit;
}

void setSoftLimit(rlim_t soft) {
  rlimit limit = openFiles();
  limit.rlim_cur = soft;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
}

TEST(Loopback, AllowsAsManyOpenFilesAsTheSystemDoes) {
  const rlimit had = openFiles();
  setSoftLimit(64);
  bench::allowEveryDescriptor();
  EXPECT_EQ(openFiles().rlim_cur, had.rlim_max);
  setSoftLimit(had.rlim_cur);
}

TEST(LoopbackDeathTest, EndsTheProgramSayingWhyWhenNoSocketCanBeHad) {
  // Without the check, each pair past the limit comes back empty and the loop ends alive.
  EXPECT_DEATH(
      {
        setSoftLimit(64);
        std::vector<bench::SocketPair> pairs;
        for (int i = 0; i < 64; ++i) pairs.push_back(bench::connectedPair());
      },
      "failed with error [0-9]+; the rows with thousands of clients need over 10,000 open files");
}

}  // namespace
