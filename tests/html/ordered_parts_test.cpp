// Parts written on two threads reach the sink whole and in order, one at a time.
#include "html/ordered_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace tintora {
namespace {

// Each part takes a different time, so that the threads finish them out of order.
void WritePart(size_t part, std::string& buffer) {
    std::this_thread::sleep_for(std::chrono::microseconds((part * 7919) % 13 * 100));
    buffer += std::to_string(part) + ",";
}

TEST(OrderedPartsTest, HandsThePartsOnInOrderOneAtATime) {
    std::string handedOn;
    std::atomic<int> handing{0};
    bool overlapped = false;
    ASSERT_TRUE(WriteInOrderedParts(40, WritePart, [&](std::string& part) {
        overlapped = overlapped || ++handing > 1;
        handedOn += part;
        --handing;
    }));
    std::string expected;
    for (size_t part = 0; part < 40; ++part)
        expected += std::to_string(part) + ",";
    EXPECT_EQ(handedOn, expected);
    EXPECT_FALSE(overlapped);
}

TEST(OrderedPartsTest, AFailureEndsTheWritingAndIsThrownAgain) {
    std::string handedOn;
    const auto failAtTen = [](size_t part, std::string& buffer) {
        if (part == 10)
            throw std::runtime_error("part 10");
        WritePart(part, buffer);
    };
    EXPECT_THROW(WriteInOrderedParts(40, failAtTen, [&](std::string& part) { handedOn += part; }),
                 std::runtime_error);
    EXPECT_EQ(handedOn.rfind("10,"), std::string::npos);  // nothing from part 10 on
    EXPECT_EQ(handedOn.find("11,"), std::string::npos);
    EXPECT_THROW(
        WriteInOrderedParts(5, WritePart, [](std::string&) { throw std::runtime_error("sink"); }),
        std::runtime_error);
}

}  // namespace
}  // namespace tintora
