// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScreenReader.h"

#include <QString>

namespace {

class Silence final : public ScreenReader {
public:
    using ScreenReader::Say;
    using ScreenReader::SayOnceActive;
    void Say(QWidget&, const ScreenReaderText&) override {}
    void SayOnceActive(QWidget&, const ScreenReaderText&) override {}
};

ScreenReader*& Installed()
{
    static Silence silence;
    static ScreenReader* voice = &silence;
    return voice;
}

ScreenReaderText Plain(const QString& text)
{
    return {text, text, {}};
}

} // namespace

void ScreenReader::Say(QWidget& source, const QString& text)
{
    Say(source, Plain(text));
}

void ScreenReader::SayOnceActive(QWidget& source, const QString& text)
{
    SayOnceActive(source, Plain(text));
}

ScreenReader& ScreenReader::Voice()
{
    return *Installed();
}

void ScreenReader::Install(ScreenReader& voice)
{
    Installed() = &voice;
}
