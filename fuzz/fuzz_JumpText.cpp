// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "JumpAddress.h"
#include "Require.h"

#include <QString>

#include <cstring>
#include <string>

namespace {

constexpr std::u16string_view HexDigits = u"0123456789abcdefABCDEF";

// The jump text rule as a reader checks it by hand: nothing but the 22 digit characters, at least
// one of them, and no more than eight once the leading zeros are dropped. The digits are then
// read by the C library, and the value taken as a 32-bit pattern.
int32_t PlainParse(std::u16string_view text)
{
    if (text.empty())
        return -1;
    for (const char16_t c : text) {
        if (HexDigits.find(c) == std::u16string_view::npos)
            return -1;
    }
    const size_t first = text.find_first_not_of(u'0');
    if (first == std::u16string_view::npos)
        return 0;
    const std::u16string_view significant = text.substr(first);
    if (significant.size() > 8)
        return -1;
    std::string ascii;
    for (const char16_t c : significant)
        ascii.push_back(static_cast<char>(c));
    return static_cast<int32_t>(static_cast<uint32_t>(std::stoul(ascii, nullptr, 16)));
}

void CheckText(const QString& text)
{
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    Require(ParseJumpText(text) == PlainParse(view), "ParseJumpText agrees with the plain rule");
}

int32_t Int32At(const uint8_t* data, size_t size, size_t offset)
{
    uint32_t value = 0;
    if (size >= offset + sizeof value)
        std::memcpy(&value, data + offset, sizeof value);
    return static_cast<int32_t>(value);
}

} // namespace

// The input is read twice as text, byte by byte and as UTF-16; its first eight bytes also serve as
// an address and a file size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString latin1 = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckText(latin1);
    // Copied first: the input need not be aligned for 16-bit reads.
    std::u16string utf16(size / 2, u'\0');
    std::memcpy(utf16.data(), data, utf16.size() * sizeof(char16_t));
    CheckText(QString::fromStdU16String(utf16));

    const int32_t address = Int32At(data, size, 0);
    const QString shown = JumpAddressText(address);
    Require(shown.size() == 8 && shown == shown.toLower(), "the dialog opens with eight lower-case digits");
    Require(ParseJumpText(shown) == address, "the text the dialog opens with reads back as the same address");

    const int32_t dataSize = Int32At(data, size, 4) & INT32_MAX;
    if (const auto cursor = JumpCursor(ParseJumpText(latin1), dataSize))
        Require(*cursor >= 0 && *cursor < dataSize, "a jump keeps the cursor inside the data");
    return 0;
}
