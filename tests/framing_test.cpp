#include "framing/framing.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>

#include <array>
#include <csignal>
#include <thread>

#include "platform/file.hpp"
#include "tests/support/loopback.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using framing::receiveMessage;
using framing::sendMessage;
using support::frame;
using namespace std::string_literals;

struct Connection {
  support::Listener listener;
  platform::Socket ours{listener.address()};
  platform::Socket theirs = listener.accept();
};

void hangUp(const platform::Socket& socket) {
  ::shutdown(socket.native(), SHUT_WR);
}

std::string drain(const platform::Socket& socket) {
  std::string bytes;
  std::string piece(65536, '\0');
  while (const std::size_t count = socket.receive(piece)) bytes.append(piece, 0, count);
  return bytes;
}

void waitUntilRead(const platform::Socket& socket) {
  for (int unread = 1; unread > 0; std::this_thread::yield())
    ::ioctl(socket.native(), FIONREAD, &unread);
}

void waitUntilReadable(const platform::Socket& socket) {
  pollfd watched{socket.native(), POLLIN, 0};
  ::poll(&watched, 1, -1);
}

void resetByPeer(Connection& c) {
  c.ours.send("left unread, so that closing resets the connection");
  waitUntilReadable(c.theirs);
  { const platform::Socket closed = std::move(c.theirs); }
  waitUntilReadable(c.ours);
}

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

/// Unlike resident memory, this counts pages that are reserved and never touched.
long peakAddressSpaceInMiB() {
  const std::string status = platform::readFile("/proc/self/status");
  const std::string_view label = "VmPeak:";
  return std::stol(status.substr(status.find(label) + label.size())) / 1024;
}

TEST(Framing, SendsTheLengthLeastSignificantByteFirst) {
  const Connection c;
  EXPECT_TRUE(sendMessage(c.ours, ""));
  EXPECT_TRUE(sendMessage(c.ours, pattern(300)));
  hangUp(c.ours);
  EXPECT_EQ(drain(c.theirs), "\0\0\0\0\x2C\x01\0\0"s + pattern(300));
}

TEST(Framing, FinishesASendThatSignalsCutShort) {
  struct sigaction interrupt {};
  interrupt.sa_handler = [](int) {};
  ::sigaction(SIGUSR1, &interrupt, nullptr);

  const Connection c;
  const std::string payload = pattern(32 << 20);
  std::jthread sender([&] {
    EXPECT_TRUE(sendMessage(c.ours, payload));
    hangUp(c.ours);
  });
  waitUntilReadable(c.theirs);
  for (int i = 0; i < 10; ++i) {
    ::pthread_kill(sender.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(drain(c.theirs) == frame(payload));
}

TEST(Framing, SendsNothingOfAPayloadTooLongForTheHeader) {
  const std::size_t size = std::size_t{1} << 32;
  void* zeros = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(zeros, MAP_FAILED);
  const Connection c;
  EXPECT_FALSE(sendMessage(c.ours, {static_cast<const char*>(zeros), size}));
  hangUp(c.ours);
  EXPECT_EQ(drain(c.theirs), "");
  ::munmap(zeros, size);
}

TEST(Framing, SendingToAPeerThatHasGoneFailsWithoutASignal) {
  Connection c;
  resetByPeer(c);
  EXPECT_FALSE(sendMessage(c.ours, "reports the reset"));
  EXPECT_FALSE(sendMessage(c.ours, "would raise SIGPIPE"));
}

TEST(Framing, AResetIsNotTakenForBytes) {
  Connection c;
  resetByPeer(c);
  std::array<char, 4> buffer{};
  EXPECT_EQ(c.ours.receive(buffer), 0);
}

TEST(Framing, ReceivesFramesSplitAtAnyByteAndNothingBeyondThem) {
  const std::string stream = frame("first") + frame("") + frame("third") + "rest";
  for (std::size_t split = 1; split < stream.size(); ++split) {
    const Connection c;
    const std::jthread peer([&] {
      c.theirs.send(stream.substr(0, split));
      waitUntilRead(c.ours);
      c.theirs.send(stream.substr(split));
      hangUp(c.theirs);
    });
    std::string message = "stale";
    for (const char* expected : {"first", "", "third"}) {
      EXPECT_TRUE(receiveMessage(c.ours, message));
      EXPECT_EQ(message, expected) << split;
    }
    EXPECT_EQ(drain(c.ours), "rest") << split;
  }
}

TEST(Framing, ReceivesPayloadsThatOutgrowTheBuffer) {
  const Connection c;
  for (const std::size_t size : {65536U, 65537U, 20'000'003U}) {
    const std::string payload = pattern(size);
    const std::jthread peer([&] { c.theirs.send(frame(payload)); });
    std::string message;
    EXPECT_TRUE(receiveMessage(c.ours, message));
    EXPECT_TRUE(message == payload) << size;
  }
}

TEST(Framing, ACutFrameLeavesTheMessageAloneAndReservesNothing) {
  const std::string stream = "\xFF\xFF\xFF\xFF" + pattern(70'000);
  const long before = peakAddressSpaceInMiB();
  for (const std::size_t cut : {0U, 1U, 3U, 4U, 5U, 70'000U}) {
    const Connection c;
    const std::jthread peer([&] {
      c.theirs.send(stream.substr(0, cut));
      hangUp(c.theirs);
    });
    std::string message = "untouched";
    EXPECT_FALSE(receiveMessage(c.ours, message));
    EXPECT_EQ(message, "untouched");
  }
  EXPECT_LT(peakAddressSpaceInMiB() - before, 1024);
}

}  // namespace
