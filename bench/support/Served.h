#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Sides measured in a process of their own. The memory that earlier rows and the other side have
/// used and freed stays in the heap of the process that measures a row, and where a side's speed
/// hangs on how its allocations lie, that heap weighs on it as much as its own work does. A side
/// that a process of its own measures starts from an empty heap, as a program of another kind
/// does, and each side's heap then sees that side's work alone. Linux only.
namespace bench {

/// One measurement of one side of a row, as in support/Ratio.h, which this does without.
using Sample = std::function<double()>;

/// A sample answered by the program `command` started with the extra environment `variables`:
/// it reads a line for each sample wanted and writes one number on a line of its own. The program
/// runs on the processors of the calling thread, from the moment of this call until the last copy
/// of the sample has gone. Zero when the program has gone or did not start.
Sample servedBy(const std::vector<std::string>& command,
                const std::vector<std::string>& variables = {});

/// A sample that this program, started again, makes and answers in a process of its own: the one
/// that an `OwnProcess` named `name` makes.
Sample inProcessOfItsOwn(const std::string& name);

/// Define it at namespace scope: `make` runs in the process that `inProcessOfItsOwn(name)` starts,
/// once, and its sample then answers that process's requests.
struct OwnProcess {
  OwnProcess(std::string name, std::function<Sample()> make);
};

/// Keeps the calling thread, and the processes that it starts meanwhile, on the first of the
/// processors that it may use, until the last copy of what this gives has gone; the thread then
/// gets back the processors that it had. Two sides served by processes of their own then run by
/// turns on one processor, the one that the row's probes measure. Where the thread's processors
/// cannot be read, it is left where it is and this gives nothing.
std::shared_ptr<void> onOneProcessor();

/// In a process that `inProcessOfItsOwn` started, answers its requests and gives the status to
/// end with; otherwise gives -1 at once.
int serveIfAsked();

}  // namespace bench
