// The save writer and the save reader keep one set of limits: what the
// reader accepts is written again whole and reads back, and what is over a
// limit is refused at the first read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/bounded_file.h"
#include "core/save_text.h"
#include "core/table.h"
#include "core/world.h"
#include "host/standin/script_reader.h"
#include "host/standin/services.h"

namespace host::standin {
namespace {

using core::TableRef;
using core::Value;
using ::testing::HasSubstr;

class SaveLimits : public ::testing::Test {
 protected:
  SaveLimits() : w(std::make_unique<Services>()) { w.set_echo(false); }

  // Reads, writes again, reads that again: both writes must be equal and whole.
  void round_trip(const std::string& text) {
    auto first = read_save_text(w, text);
    ASSERT_TRUE(first) << (w.log_lines().empty() ? "" : w.log_lines().back());
    std::vector<std::string> skipped;
    std::string saved = core::save_text(*first->table(), &skipped);
    EXPECT_TRUE(skipped.empty()) << skipped.front();
    ASSERT_FALSE(saved.empty());
    EXPECT_LE(saved.size(), kMaxSaveTextBytes);
    auto second = read_save_text(w, saved);
    ASSERT_TRUE(second) << w.log_lines().back();
    EXPECT_EQ(core::save_text(*second->table()), saved);
  }

  core::World w;
};

std::string nested(int depth) {
  return "GAME = " + std::string(static_cast<size_t>(depth), '{') + std::string(static_cast<size_t>(depth), '}');
}

TEST_F(SaveLimits, TheDeepestTextReadsWritesAndReadsBack) {
  round_trip(nested(kMaxSaveTextDepth));
  EXPECT_FALSE(read_save_text(w, nested(kMaxSaveTextDepth + 1)));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("tables nested deeper than 64"));
}

// Every entry at its longest written form: number keys and Point values, then
// texts that are all NUL bytes (four bytes each when written).
TEST_F(SaveLimits, TheLargestStateReadsWritesAndReadsBack) {
  const size_t text_entries = 1024;
  const size_t per_text = kMaxSaveTextTextBytes / text_entries;
  TableRef game = core::new_table();
  for (size_t i = 0; i < text_entries; ++i) game->set(Value(-1.2345678901234e-300 * double(i + 1)), Value(std::string(per_text, '\0')));
  for (size_t i = game->own_count(); i < kMaxSaveTextEntries; ++i)
    game->set(Value(-1.2345678901234e-300 * double(i + 1)), Value(host::Point(-2147483647 - 1, -2147483647 - 1)));
  std::vector<std::string> skipped;
  std::string text = core::save_text(*game, &skipped);
  ASSERT_TRUE(skipped.empty()) << skipped.front();
  EXPECT_LE(text.size(), kMaxSaveTextBytes);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  round_trip(text);
}

TEST_F(SaveLimits, OverALimitIsRefusedAtTheFirstReadWithOneLine) {
  std::string many = "GAME = {";
  for (size_t i = 0; i <= kMaxSaveTextEntries; ++i) many += "1,";
  EXPECT_FALSE(read_save_text(w, many + "}"));
  EXPECT_THAT(w.log_lines().back(), HasSubstr("more than 131072 entries"));

  std::string big = "GAME = {\"" + std::string(kMaxSaveTextTextBytes + 1, 'a') + "\"}";
  w.clear_log();
  EXPECT_FALSE(read_save_text(w, big));
  ASSERT_EQ(w.log_lines().size(), 1u);
  EXPECT_THAT(w.log_lines().back(), HasSubstr("bytes of texts"));
}

// A state built in play past a limit is not cut: nothing is written and the
// reason is given.
TEST_F(SaveLimits, TheWriterRefusesAStateOverALimitWhole) {
  TableRef game = core::new_table();
  for (size_t i = 0; i <= kMaxSaveTextEntries; ++i) game->push(Value(1));
  std::vector<std::string> skipped;
  EXPECT_EQ(core::save_text(*game, &skipped), "");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_THAT(skipped[0], HasSubstr("more than 131072 entries"));
}

TEST_F(SaveLimits, ANulInsideATextIsKeptWhole) {
  const char raw[] = "GAME = {[\"Name\"] = \"a\0b\\0001\"}";
  std::string text(raw, sizeof raw - 1);
  auto game = read_save_text(w, text);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->table()->get("Name").text(), std::string_view("a\0b\0" "1", 5));
  std::string saved = core::save_text(*game->table());
  EXPECT_EQ(saved.find('\0'), std::string::npos);
  auto again = read_save_text(w, saved);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->table()->get("Name").text(), std::string_view("a\0b\0" "1", 5));
}

TEST(BoundedFile, RefusesDevicesAndOversizedFilesBeforeReading) {
  std::string error;
  EXPECT_FALSE(core::read_bounded_file("/dev/zero", 1024, error));
  EXPECT_EQ(error, "not a regular file");
  EXPECT_FALSE(core::read_bounded_file("/no/such/file", 1024, error));
  EXPECT_EQ(error, "not found");

  auto path = std::filesystem::temp_directory_path() / "bounded_file_test.txt";
  std::ofstream(path, std::ios::binary) << std::string(2000, 'x');
  EXPECT_FALSE(core::read_bounded_file(path.string(), 1024, error));
  EXPECT_EQ(error, "larger than 1024 bytes");
  auto whole = core::read_bounded_file(path.string(), 2000, error);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 2000u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace host::standin
