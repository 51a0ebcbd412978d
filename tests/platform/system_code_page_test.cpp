#include "platform/qt/SystemCodePage.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    QString text;
};

class SystemCodePage : public testing::TestWithParam<DecodeCase> { };

// Every byte but zero reaches the screen as a character; nothing is dropped or
// turned into a replacement mark.
TEST_P(SystemCodePage, KeepsEveryByte)
{
    EXPECT_EQ(FromSystemCodePage(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SystemCodePage,
    testing::Values(DecodeCase{"Ascii", "ORBEL,OS-5,005,1.0\r\n", QStringLiteral("ORBEL,OS-5,005,1.0\r\n")},
                    DecodeCase{"ValidInTheSystemCodec", "\xC2\xB5V", QString::fromUtf8("\xC2\xB5V")},
                    DecodeCase{"InvalidInTheSystemCodecReadAsLatin1", "\xB5V\xFF\x80",
                               QString::fromLatin1("\xB5V\xFF\x80")},
                    DecodeCase{"LeadingByteOrderMarkStays",
                               "\xEF\xBB\xBF"
                               "A",
                               QStringLiteral(u"\uFEFFA")},
                    DecodeCase{"Empty", "", QString()}),
    CaseName());

TEST(SystemCodePageAll, DecodesEachOfTheByteValuesToOneCharacter)
{
    for (int value = 1; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const QString text = FromSystemCodePage(byte);
        ASSERT_EQ(text.size(), 1) << "byte " << value;
        EXPECT_NE(text.at(0), QChar::ReplacementCharacter) << "byte " << value;
    }
}

}  // namespace
