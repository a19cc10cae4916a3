/*
 * Drives a line sink through a real FILE and checks where its writes are cut, when held text goes
 * out, and that a failed write stays on record. In the first two tests the sink writes to one end
 * of a socket pair and the test reads whole packets from the other, so packet boundaries stand for
 * write boundaries.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "lib/io/byte_sink.h"
#include "lib/platform/files.h"

namespace velk {
namespace {

// Every write to a packet socket arrives as one packet, so the test sees each write apart.
struct PacketPair {
  int ends[2] = {-1, -1};
  FILE* writer = nullptr;
  PacketPair() {
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    writer = ::fdopen(ends[0], "wb");
  }
  ~PacketPair() {
    // Closes ends[0] too, since fdopen gave that descriptor to the FILE; only ends[1] needs its
    // own close.
    std::fclose(writer);
    ::close(ends[1]);
  }
  std::vector<std::string> packets() {
    std::vector<std::string> out;
    std::vector<char> buffer(1 << 16);
    for (;;) {
      // Without MSG_DONTWAIT the call would block once the queue is empty, as the writer is still
      // open; here it gives -1 and ends the loop.
      ssize_t got = ::recv(ends[1], buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got <= 0) {
        return out;
      }
      out.emplace_back(buffer.data(), static_cast<size_t>(got));
    }
  }
};

void put(ByteSink* sink, const std::string& text) {
  sink_put_bytes(sink, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(LineSink, EveryWriteEndsOnALineAndFitsAPipe) {
  PacketPair pair;
  ByteSink sink;
  open_line_sink(&sink, pair.writer, true);
  std::string all;
  for (int i = 0; i < 400; ++i) {
    // The padding runs from 0 to 330 characters: 329 at i = 47, then 336 % 331 = 5 at i = 48, so
    // line ends fall at uneven offsets.
    std::string line = "line " + std::to_string(i) + " " + std::string(i * 7 % 331, 'x') + "\n";
    put(&sink, line);
    all += line;
  }
  const std::string long_line = std::string(3 * kAtomicWriteSize, 'y') + "\n";
  put(&sink, long_line);
  all += long_line;
  put(&sink, "last, unfinished");
  all += "last, unfinished";
  close_byte_sink(&sink);
  EXPECT_FALSE(byte_sink_failed(sink));

  std::string joined;
  for (const std::string& packet : pair.packets()) {
    joined += packet;
    if (packet == long_line || packet == "last, unfinished") {
      continue;  // an over-long line goes alone; the unfinished end goes when drained
    }
    SCOPED_TRACE(packet.substr(0, 40));
    EXPECT_LE(packet.size(), kAtomicWriteSize);
    EXPECT_EQ(packet.back(), '\n');
  }
  EXPECT_EQ(joined, all);
}

TEST(LineSink, HeldLinesWaitUntilDrainedUnlessWrittenForATerminal) {
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    PacketPair pair;
    ByteSink sink;
    open_line_sink(&sink, pair.writer, hold);
    put(&sink, "one\ntw");
    flush_byte_sink(&sink);
    // With hold unset, the complete line has gone out by now and only "tw" is kept back for the
    // drain.
    EXPECT_EQ(pair.packets(),
              hold ? std::vector<std::string>{} : std::vector<std::string>{"one\n"});
    drain_byte_sink(&sink);
    EXPECT_EQ(pair.packets(),
              hold ? std::vector<std::string>{"one\ntw"} : std::vector<std::string>{"tw"});
    close_byte_sink(&sink);
  }
}

TEST(LineSink, AFailedWriteIsKept) {
  // /dev/full opens normally but fails every write with a no-space error.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  ByteSink sink;
  open_line_sink(&sink, full, true);
  put(&sink, "a message\n");
  drain_byte_sink(&sink);
  EXPECT_TRUE(byte_sink_failed(sink));
  close_byte_sink(&sink);
  std::fclose(full);
}

}  // namespace
}  // namespace velk
