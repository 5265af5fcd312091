// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ColourNames.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How light a colour looks, 0 (black) to 100 (white): CIE lightness of the sRGB colour. Blue looks
// far darker than yellow at the same channel levels, which the channels alone would not tell.
[[nodiscard]] double PerceivedLightness(Rgb colour)
{
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(colour.Red) + 0.7152 * linear(colour.Green) + 0.0722 * linear(colour.Blue);
    return luminance > 216.0 / 24389.0 ? 116.0 * std::cbrt(luminance) - 16.0 : luminance * 24389.0 / 27.0;
}

// The hue a colour picker shows: 0 red, 120 green, 240 blue.
[[nodiscard]] double HueDegrees(Rgb colour)
{
    const int red = colour.Red;
    const int green = colour.Green;
    const int blue = colour.Blue;
    const int brightest = std::max({red, green, blue});
    const double chroma = brightest - std::min({red, green, blue});
    double sextant = 0.0;
    if (brightest == red)
        sextant = std::fmod((green - blue) / chroma + 6.0, 6.0);
    else if (brightest == green)
        sextant = (blue - red) / chroma + 2.0;
    else
        sextant = (red - green) / chroma + 4.0;
    return 60.0 * sextant;
}

enum class Tone { Dark, Deep, Plain, Light, Pale };

// Mixed with black, a full colour turns dark; mixed with white, light and then pale. Yellows and
// yellow-greens of middle lightness look brown and olive, not yellow, hence Deep.
[[nodiscard]] Tone ToneOf(Rgb colour, double lightness)
{
    const int whitest = std::min({colour.Red, colour.Green, colour.Blue});
    if (lightness < 30.0)
        return Tone::Dark;
    if (whitest >= 145)
        return Tone::Pale;
    if (lightness < 58.0)
        return Tone::Deep;
    return whitest >= 51 ? Tone::Light : Tone::Plain;
}

struct HueWords {
    double From = 0.0;
    // Dark, deep, plain, light, pale.
    std::array<const char*, 5> Words;
};

// Each hue from where it starts, up to the next; red also takes the hues below rose.
constexpr std::array<HueWords, 13> Hues{{
    {0.0, {"dark red", "red", "red", "light red", "pale red"}},
    {15.0, {"dark orange", "orange", "orange", "light orange", "pale orange"}},
    {26.0, {"dark brown", "brown", "yellow", "light yellow", "pale yellow"}},
    {52.0, {"dark olive", "olive", "yellow", "light yellow", "pale yellow"}},
    {64.0, {"dark olive", "olive", "lime", "light lime", "pale lime"}},
    {88.0, {"dark green", "green", "green", "light green", "pale green"}},
    {135.0, {"dark teal", "teal", "teal", "light teal", "pale teal"}},
    {180.0, {"navy", "sky blue", "sky blue", "light sky blue", "pale sky blue"}},
    {215.0, {"dark blue", "blue", "blue", "light blue", "pale blue"}},
    {245.0, {"dark violet", "violet", "violet", "light violet", "pale violet"}},
    {262.0, {"dark purple", "purple", "purple", "light purple", "pale purple"}},
    {290.0, {"dark magenta", "magenta", "magenta", "light magenta", "pale magenta"}},
    {320.0, {"maroon", "crimson", "rose", "pink", "pale pink"}},
}};
constexpr double RedAgainFrom = 350.0;

[[nodiscard]] const HueWords& WordsForHue(double hue)
{
    if (hue >= RedAgainFrom)
        return Hues.front();
    const auto next = std::find_if(Hues.begin(), Hues.end(), [hue](const HueWords& words) { return words.From > hue; });
    return *std::prev(next);
}

[[nodiscard]] QString GreyName(double lightness)
{
    if (lightness < 38.0)
        return QStringLiteral("dark grey");
    if (lightness < 60.0)
        return QStringLiteral("grey");
    if (lightness < 95.0)
        return QStringLiteral("light grey");
    return QStringLiteral("white");
}

} // namespace

QString ColourName(Rgb colour)
{
    const double lightness = PerceivedLightness(colour);
    if (lightness < 8.0)
        return QStringLiteral("black");
    // Channels this close read as grey on any screen.
    const auto [lowest, highest] = std::minmax({colour.Red, colour.Green, colour.Blue});
    const int spread = highest - lowest;
    if (spread < 24)
        return GreyName(lightness);
    const Tone tone = ToneOf(colour, lightness);
    return QString::fromLatin1(WordsForHue(HueDegrees(colour)).Words.at(static_cast<size_t>(tone)));
}

QString ByteColourName(const PaletteTable& palette, uint8_t value)
{
    if (value >= PaletteColours)
        return QStringLiteral("not a colour");
    return ColourName(palette.Entry(value));
}
