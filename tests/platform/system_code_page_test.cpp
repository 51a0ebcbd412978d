#include "common/CaseName.h"
#include "platform/SystemCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The system code page is UTF-8 on the POSIX systems and Windows' Western
// code page 1252 on the wine prefix of the Windows tests.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string utf8Text;     // UTF-8, where the code page is UTF-8
    std::string westernText;  // UTF-8, where it is 1252
};

class SystemCodePage : public testing::TestWithParam<DecodeCase> { };

// Every byte but zero reaches the screen as a character; nothing is dropped or
// turned into a replacement mark.
TEST_P(SystemCodePage, KeepsEveryByte)
{
#ifdef _WIN32
    EXPECT_EQ(FromSystemCodePage(GetParam().bytes), GetParam().westernText);
#else
    EXPECT_EQ(FromSystemCodePage(GetParam().bytes), GetParam().utf8Text);
#endif
}

INSTANTIATE_TEST_SUITE_P(Replies, SystemCodePage,
                         testing::Values(DecodeCase{"Ascii", "ORBEL,OS-5,005,1.0\r\n", "ORBEL,OS-5,005,1.0\r\n",
                                                    "ORBEL,OS-5,005,1.0\r\n"},
                                         DecodeCase{"TwoBytesOfUtf8", "\xC2\xB5V", "\xC2\xB5V", "\xC3\x82\xC2\xB5V"},
                                         DecodeCase{"NoUtf8", "\xB5V\xFF\x80", "\xC2\xB5V\xC3\xBF\xC2\x80",
                                                    "\xC2\xB5V\xC3\xBF\xE2\x82\xAC"},
                                         DecodeCase{"LeadingByteOrderMarkStays",
                                                    "\xEF\xBB\xBF"
                                                    "A",
                                                    "\xEF\xBB\xBF"
                                                    "A",
                                                    "\xC3\xAF\xC2\xBB\xC2\xBF"
                                                    "A"},
                                         DecodeCase{"Empty", "", "", ""}),
                         CaseName());

TEST(SystemCodePageAll, DecodesEachOfTheByteValuesToOneCharacter)
{
    for (int value = 1; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string text = FromSystemCodePage(byte);
        // One character of UTF-8: a first byte and its continuation bytes.
        const auto continuations = std::count_if(text.begin() + 1, text.end(),
                                                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
        ASSERT_FALSE(text.empty()) << "byte " << value;
        EXPECT_EQ(static_cast<std::size_t>(continuations), text.size() - 1) << "byte " << value;
        EXPECT_NE(text, "\xEF\xBF\xBD") << "byte " << value << " became the replacement character";
    }
}

}  // namespace
