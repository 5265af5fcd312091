// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "accessible/TextSpans.h"

#include <QTest>


Q_DECLARE_METATYPE(TextUnit)
Q_DECLARE_METATYPE(TextSpan)

namespace {


enum class Query { At, Before, After };

TextSpan Ask(Query query, const QString& text, int offset, TextUnit unit)
{
    switch (query) {
    case Query::At:
        return SpanAt(text, offset, unit);
    case Query::Before:
        return SpanBefore(text, offset, unit);
    case Query::After:
        return SpanAfter(text, offset, unit);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Query)

namespace QTest {
template <>
char* toString(const TextSpan& span)
{
    return qstrdup(QByteArray::number(span.Start).append('-').append(QByteArray::number(span.End)).constData());
}
} // namespace QTest

class tst_TextSpans : public QObject {
    Q_OBJECT
private slots:
    void span_data();
    void span();
    void attributeRun_data();
    void attributeRun();
};

void tst_TextSpans::span_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Query>("query");
    QTest::addColumn<int>("offset");
    QTest::addColumn<TextUnit>("unit");
    QTest::addColumn<TextSpan>("expected");
    const QString address = QStringLiteral("00000040");
    const QString pattern = QStringLiteral("0F 21  30");
    const TextSpan outside{-1, -1};

    QTest::newRow("character at the start") << address << Query::At << 0 << TextUnit::Character << TextSpan{0, 1};
    QTest::newRow("last character") << address << Query::At << 7 << TextUnit::Character << TextSpan{7, 8};
    QTest::newRow("character at the end is empty") << address << Query::At << 8 << TextUnit::Character
                                                    << TextSpan{8, 8};
    QTest::newRow("-1 is the end") << address << Query::At << -1 << TextUnit::Character << TextSpan{8, 8};
    QTest::newRow("character before the end") << address << Query::Before << 8 << TextUnit::Character
                                               << TextSpan{7, 8};
    QTest::newRow("character after the last") << address << Query::After << 7 << TextUnit::Character
                                              << TextSpan{8, 8};
    QTest::newRow("nothing before the start") << address << Query::Before << 0 << TextUnit::Character
                                              << TextSpan{0, 0};
    QTest::newRow("past the end") << address << Query::At << 9 << TextUnit::Character << outside;
    QTest::newRow("below -1") << address << Query::Before << -2 << TextUnit::Word << outside;
    QTest::newRow("far out") << address << Query::After << 30 << TextUnit::Word << outside;

    // The question Qt's own line edit never returns from: the word at the end of the address.
    QTest::newRow("word at the end is empty") << address << Query::At << 8 << TextUnit::Word << TextSpan{8, 8};
    QTest::newRow("word before the end is the address") << address << Query::Before << 8 << TextUnit::Word
                                                        << TextSpan{0, 8};
    QTest::newRow("word inside") << address << Query::At << 3 << TextUnit::Word << TextSpan{0, 8};
    QTest::newRow("no word after the only one") << address << Query::After << 3 << TextUnit::Word
                                                << TextSpan{8, 8};
    QTest::newRow("a word of the pattern") << pattern << Query::At << 4 << TextUnit::Word << TextSpan{3, 5};
    QTest::newRow("spaces are a piece of their own") << pattern << Query::At << 5 << TextUnit::Word
                                                     << TextSpan{5, 7};
    QTest::newRow("word before the spaces") << pattern << Query::Before << 6 << TextUnit::Word << TextSpan{3, 5};
    QTest::newRow("word after a space") << pattern << Query::After << 2 << TextUnit::Word << TextSpan{3, 5};
    QTest::newRow("last word of the pattern") << pattern << Query::Before << -1 << TextUnit::Word
                                              << TextSpan{7, 9};

    QTest::newRow("sentence") << QStringLiteral("Not found. Try again") << Query::At << 3 << TextUnit::Sentence
                              << TextSpan{0, 11};
    QTest::newRow("next sentence") << QStringLiteral("Not found. Try again") << Query::After << 3
                                   << TextUnit::Sentence << TextSpan{11, 20};
    QTest::newRow("sentence at the end is empty") << address << Query::At << 8 << TextUnit::Sentence
                                                  << TextSpan{8, 8};

    QTest::newRow("line at the end is the whole text") << address << Query::At << 8 << TextUnit::Line
                                                       << TextSpan{0, 8};
    QTest::newRow("paragraph inside") << pattern << Query::At << 4 << TextUnit::Paragraph << TextSpan{0, 9};
    QTest::newRow("no line before the only one") << address << Query::Before << 8 << TextUnit::Line
                                                 << TextSpan{0, 0};
    QTest::newRow("no line after the only one") << address << Query::After << 0 << TextUnit::Line
                                                << TextSpan{8, 8};
    QTest::newRow("the whole text") << pattern << Query::At << 9 << TextUnit::Whole << TextSpan{0, 9};
    QTest::newRow("line past the end") << address << Query::At << 9 << TextUnit::Line << outside;

    QTest::newRow("empty field, word") << QString() << Query::At << 0 << TextUnit::Word << TextSpan{0, 0};
    QTest::newRow("empty field, line") << QString() << Query::At << -1 << TextUnit::Line << TextSpan{0, 0};
    QTest::newRow("empty field, before") << QString() << Query::Before << 0 << TextUnit::Character
                                         << TextSpan{0, 0};
    QTest::newRow("empty field, after") << QString() << Query::After << 0 << TextUnit::Sentence << TextSpan{0, 0};
    QTest::newRow("empty field, past the end") << QString() << Query::At << 1 << TextUnit::Character << outside;
}

void tst_TextSpans::span()
{
    QFETCH(QString, text);
    QFETCH(Query, query);
    QFETCH(int, offset);
    QFETCH(TextUnit, unit);
    QFETCH(TextSpan, expected);

    QCOMPARE(Ask(query, text, offset, unit), expected);
}

void tst_TextSpans::attributeRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<TextSpan>("expected");

    QTest::newRow("start") << QStringLiteral("00000040") << 0 << TextSpan{0, 8};
    QTest::newRow("last character") << QStringLiteral("00000040") << 7 << TextSpan{0, 8};
    QTest::newRow("end") << QStringLiteral("00000040") << 8 << TextSpan{0, 8};
    QTest::newRow("-1") << QStringLiteral("00000040") << -1 << TextSpan{0, 8};
    QTest::newRow("past the end") << QStringLiteral("00000040") << 9 << TextSpan{-1, -1};
    QTest::newRow("empty field") << QString() << 0 << TextSpan{0, 0};
}

void tst_TextSpans::attributeRun()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(TextSpan, expected);

    QCOMPARE(AttributeRunAt(text, offset), expected);
}

QTEST_APPLESS_MAIN(tst_TextSpans)
#include "tst_TextSpans.moc"
