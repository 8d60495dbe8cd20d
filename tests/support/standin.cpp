// The stand-in server as a process, for the demonstration and the benchmark. It prints its address
// and serves until a signal ends it.

#include <chrono>
#include <thread>

#include "platform/output.hpp"
#include "tests/support/mailserver.hpp"

int main() {
  const support::MailServer server;
  platform::printLine(server.address().toString());
  platform::flush();
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
