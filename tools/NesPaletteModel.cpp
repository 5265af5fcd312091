// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "NesPaletteModel.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// The picture processor draws colours from a 21.48 MHz clock, six times the 3.58 MHz colour
// subcarrier; counting both clock edges gives twelve phases per subcarrier cycle, so there are
// twelve hues, 30 degrees apart.
constexpr int SubcarrierPhases = 12;

// An index is row (bits 4-5, brightness) and column (bits 0-3, hue). Every pixel is a square wave
// between its row's low and high output level, in volts above the sync tip, as measured at the
// chip's video output. The two upper rows share the chip's top level, which is why 0x20 and 0x30
// are the same white. A television sees the wave's average as luma and its fundamental at the
// subcarrier as chroma.
struct RowLevels {
    double Low = 0.0;
    double High = 0.0;
};
constexpr std::array<RowLevels, 4> RowVoltages{{
    {0.350, 1.094},
    {0.518, 1.506},
    {0.962, 1.962},
    {1.550, 1.962},
}};

// Columns 0xE and 0xF output the blanking level, which the chip emits with no picture setup
// pedestal, so the set shows it as black. The top level is the brightest the chip can send and
// reads as full white. Luma is measured on this scale; anything below it (column 0xD of row 0)
// is blacker than black and clips.
constexpr double BlackVolts = 0.518;
constexpr double WhiteVolts = 1.962;

constexpr int GreyColumn = 0x0;
constexpr int LowGreyColumn = 0xD;

// The chip sends its colour burst with the same wave as hue column 8, so the television's
// oscillator locks to that column's phase and the other hues sit 30 degrees apart from it.
constexpr int BurstColumn = 8;

// NTSC defines the burst to lie at 180 degrees in the U/V plane (pointing along -U), and its
// I and Q demodulators at 123 and 33 degrees; angles grow from +U towards +V.
constexpr double BurstDegrees = 180.0;
constexpr double IAxisDegrees = 123.0;
constexpr double QAxisDegrees = 33.0;

// The set's colour control; 1.0 would decode the chroma fundamental at the same scale as luma.
// A picture tube clips each gun on its own, and at unity the blues and magentas of the upper rows
// overdrive so far that neighbouring hues merge (0x23 and 0x24 come out almost alike). At 0.7
// every hue stays distinct and about 30 degrees from its neighbours, and the middle rows stay
// vivid.
constexpr double Saturation = 0.7;

// Inverse of the NTSC 1953 encoding Y = 0.299R + 0.587G + 0.114B, I = 0.596R - 0.274G - 0.322B,
// Q = 0.211R - 0.523G + 0.312B; rows give R', G', B' from Y, I, Q.
constexpr std::array<std::array<double, 3>, 3> YiqToRgb{{
    {1.0, 0.956, 0.621},
    {1.0, -0.272, -0.647},
    {1.0, -1.106, 1.703},
}};

// NTSC signals are gamma-corrected for a picture tube whose light is the signal to the power
// 2.2; re-encoding that light with the sRGB curve shows the same light on an sRGB monitor.
constexpr double CrtGamma = 2.2;

[[nodiscard]] double DegreesToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The level of the wave during one twelfth of a subcarrier cycle. A hue column is high for six
// consecutive phases; a higher column starts earlier, so its phase leads by 30 degrees more.
[[nodiscard]] double SignalVolts(int row, int column, int phase)
{
    const RowLevels levels = RowVoltages.at(static_cast<size_t>(row));
    if (column == GreyColumn)
        return levels.High;
    if (column == LowGreyColumn)
        return levels.Low;
    if (column > LowGreyColumn)
        return BlackVolts;
    return (column + phase) % SubcarrierPhases < SubcarrierPhases / 2 ? levels.High : levels.Low;
}

struct Composite {
    double Luma = 0.0;
    std::complex<double> Chroma;
};

// Luma is the wave's mean, chroma its fundamental at the subcarrier, both in volts.
[[nodiscard]] Composite Demodulate(int row, int column)
{
    Composite result;
    for (int phase = 0; phase < SubcarrierPhases; ++phase) {
        const double volts = SignalVolts(row, column, phase);
        const double angle = 2.0 * std::numbers::pi * phase / SubcarrierPhases;
        result.Luma += volts / SubcarrierPhases;
        result.Chroma += std::polar(2.0 * volts / SubcarrierPhases, -angle);
    }
    return result;
}

[[nodiscard]] uint8_t EncodeSrgb(double signal)
{
    const double light = std::pow(std::clamp(signal, 0.0, 1.0), CrtGamma);
    const double encoded = light <= 0.0031308 ? 12.92 * light
                                              : 1.055 * std::pow(light, 1.0 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
}

[[nodiscard]] PaletteRgb DecodeColour(int row, int column, double burstPhase)
{
    const Composite signal = Demodulate(row, column);
    const double scale = WhiteVolts - BlackVolts;
    const double y = (signal.Luma - BlackVolts) / scale;

    const double hue = std::arg(signal.Chroma) - burstPhase + DegreesToRadians(BurstDegrees);
    const double chroma = Saturation * std::abs(signal.Chroma) / scale;
    const double i = chroma * std::cos(hue - DegreesToRadians(IAxisDegrees));
    const double q = chroma * std::cos(hue - DegreesToRadians(QAxisDegrees));

    PaletteRgb rgb{};
    for (size_t channel = 0; channel < rgb.size(); ++channel) {
        const auto& weights = YiqToRgb.at(channel);
        rgb.at(channel) = EncodeSrgb(weights[0] * y + weights[1] * i + weights[2] * q);
    }
    return rgb;
}

} // namespace

std::array<PaletteRgb, NesColourCount> ComputeNesPalette()
{
    // The burst's phase is the same in every row; its levels do not matter here.
    const double burstPhase = std::arg(Demodulate(0, BurstColumn).Chroma);
    std::array<PaletteRgb, NesColourCount> palette{};
    for (int index = 0; index < NesColourCount; ++index)
        palette.at(static_cast<size_t>(index)) = DecodeColour(index >> 4, index & 0xF, burstPhase);
    return palette;
}
