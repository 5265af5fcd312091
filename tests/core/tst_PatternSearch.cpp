// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "PatternSearch.h"
#include "PlainPatternSearch.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <sys/mman.h>

namespace {

enum class Direction { Next, Previous };

using Pattern = std::array<uint8_t, 4>;
constexpr int NoMatch = -1;

struct Run {
    int32_t address;
    const char* hexBytes;
};

// A buffer of one background byte with runs of other bytes written over it.
QByteArray Bytes(int32_t size, uint8_t background, std::initializer_list<Run> runs = {})
{
    QByteArray bytes(size, char(background));
    for (const Run& run : runs) {
        const QByteArray written = QByteArray::fromHex(run.hexBytes);
        bytes.replace(run.address, written.size(), written);
    }
    return bytes;
}

QByteArray PatternHex(const char* hexBytes)
{
    const QByteArray pattern = QByteArray::fromHex(hexBytes);
    Q_ASSERT(pattern.size() == 4);
    return pattern;
}

Pattern ToPattern(const QByteArray& bytes)
{
    return {uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
}

int Search(Direction direction, QByteArrayView data, int32_t cursor, const Pattern& pattern)
{
    const std::optional<int32_t> found = direction == Direction::Next
                                             ? FindNext(data, cursor, pattern)
                                             : FindPrevious(data, cursor, pattern);
    return found.value_or(NoMatch);
}

} // namespace

Q_DECLARE_METATYPE(Direction)

class tst_PatternSearch : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void matchesThePlainRuleOnRandomData();
    void addressesNearTheLargestSize_data();
    void addressesNearTheLargestSize();
};

void tst_PatternSearch::search_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("expected");

    const auto next = Direction::Next;
    const auto previous = Direction::Previous;

    const QByteArray single = Bytes(0x100, 0x00, {{0x10, "0F301627"}});
    const QByteArray plain = PatternHex("0F301627");
    QTest::newRow("next from 0 finds the run") << single << plain << 0 << next << 0x10;
    QTest::newRow("previous from just past the run") << single << plain << 0x14 << previous << 0x10;
    QTest::newRow("next from the match start: nothing else") << single << plain << 0x10 << next << NoMatch;
    QTest::newRow("next from inside the match (c-1)") << single << plain << 0x11 << next << NoMatch;
    QTest::newRow("next from inside the match (c-2)") << single << plain << 0x12 << next << NoMatch;
    QTest::newRow("next from its last byte wraps round") << single << plain << 0x13 << next << 0x10;
    QTest::newRow("previous from the match start finds it last") << single << plain << 0x10 << previous << 0x10;
    QTest::newRow("previous from inside the match (c-1)") << single << plain << 0x11 << previous << NoMatch;
    QTest::newRow("previous from inside the match (c-3)") << single << plain << 0x13 << previous << NoMatch;
    QTest::newRow("next wraps from far after the run") << single << plain << 0xF0 << next << 0x10;
    QTest::newRow("previous wraps from before the run") << single << plain << 0x05 << previous << 0x10;

    const QByteArray none = Bytes(0x100, 0x00, {{0x10, "0F3016"}, {0x40, "301627"}});
    QTest::newRow("no occurrence, next") << none << plain << 0 << next << NoMatch;
    QTest::newRow("no occurrence, previous") << none << plain << 0x80 << previous << NoMatch;

    const QByteArray broken = Bytes(0x100, 0x00, {{0x10, "0F0F0F0F30"}});
    const QByteArray ffff30 = PatternHex("0F0F0F30");
    QTest::newRow("the byte that breaks a match is no new start") << broken << ffff30 << 0 << next << NoMatch;
    QTest::newRow("previous finds the overlapped occurrence") << broken << ffff30 << 0x20 << previous << 0x11;
    QTest::newRow("next from the first 0F finds it") << broken << ffff30 << 0x10 << next << 0x11;

    const QByteArray lead = Bytes(0x100, 0x00, {{0x40, "0F0F162718"}});
    const QByteArray lead16 = PatternHex("0F162718");
    QTest::newRow("repeated first byte hides the match from next") << lead << lead16 << 0 << next << NoMatch;
    QTest::newRow("previous sees it from the other end") << lead << lead16 << 0x80 << previous << 0x41;

    const QByteArray trail = Bytes(0x100, 0x00, {{0x40, "300F0F0F0F"}});
    const QByteArray trail30 = PatternHex("300F0F0F");
    QTest::newRow("mirror: next finds it") << trail << trail30 << 0 << next << 0x40;
    QTest::newRow("mirror: repeated last byte hides it from previous") << trail << trail30 << 0x80 << previous << NoMatch;

    const QByteArray ends = Bytes(0x100, 0x00, {{0x00, "0F301627"}, {0xFC, "0F301627"}});
    QTest::newRow("match at the last four bytes") << ends << plain << 0x10 << next << 0xFC;
    QTest::newRow("match at address 0 after the wrap") << ends << plain << 0xFC << next << 0x00;
    QTest::newRow("previous from 0 wraps to the end") << ends << plain << 0x00 << previous << 0xFC;
    QTest::newRow("previous to address 0") << ends << plain << 0x10 << previous << 0x00;

    const QByteArray straddle22 = Bytes(0x100, 0x00, {{0xFE, "0F30"}, {0x00, "1627"}});
    QTest::newRow("next: straddles the end 2+2") << straddle22 << plain << 0x80 << next << 0xFE;
    QTest::newRow("next: straddle starts at the first scanned byte") << straddle22 << plain << 0xFD << next << 0xFE;
    QTest::newRow("next: from the straddle's start, nothing") << straddle22 << plain << 0xFE << next << NoMatch;
    QTest::newRow("previous: straddles the end 2+2") << straddle22 << plain << 0x80 << previous << 0xFE;
    QTest::newRow("previous: straddle from just past it") << straddle22 << plain << 0x02 << previous << 0xFE;
    const QByteArray straddle31 = Bytes(0x100, 0x00, {{0xFD, "0F3016"}, {0x00, "27"}});
    QTest::newRow("next: straddles the end 3+1") << straddle31 << plain << 0x80 << next << 0xFD;
    QTest::newRow("previous: straddles the end 3+1") << straddle31 << plain << 0x80 << previous << 0xFD;
    const QByteArray straddle13 = Bytes(0x100, 0x00, {{0xFF, "0F"}, {0x00, "301627"}});
    QTest::newRow("next: straddles the end 1+3") << straddle13 << plain << 0x80 << next << 0xFF;
    QTest::newRow("previous: straddles the end 1+3") << straddle13 << plain << 0x80 << previous << 0xFF;

    const QByteArray twice = Bytes(0x100, 0x00, {{0x20, "0F301627"}, {0x90, "0F301627"}});
    QTest::newRow("next takes the nearer of two") << twice << plain << 0x24 << next << 0x90;
    QTest::newRow("previous takes the nearer of two") << twice << plain << 0x90 << previous << 0x20;

    QTest::newRow("empty data, next") << QByteArray() << plain << 0 << next << NoMatch;
    QTest::newRow("empty data, previous") << QByteArray() << plain << 0 << previous << NoMatch;
    const QByteArray fours = PatternHex("0F0F0F0F");
    for (int size = 1; size <= 3; ++size) {
        const QByteArray tiny = Bytes(size, 0x0F);
        QTest::addRow("%d-byte file never holds four, next", size) << tiny << fours << size - 1 << next << NoMatch;
        QTest::addRow("%d-byte file never holds four, previous", size) << tiny << fours << 0 << previous << NoMatch;
    }
    const QByteArray exact = Bytes(4, 0x00, {{0, "0F301627"}});
    QTest::newRow("4 bytes: next from the last byte") << exact << plain << 3 << next << 0;
    QTest::newRow("4 bytes: next from the first byte") << exact << plain << 0 << next << NoMatch;
    QTest::newRow("4 bytes: next from the third byte") << exact << plain << 2 << next << NoMatch;
    QTest::newRow("4 bytes: previous from the first byte") << exact << plain << 0 << previous << 0;
    QTest::newRow("4 bytes: previous from the second byte") << exact << plain << 1 << previous << NoMatch;
    const QByteArray rotated = Bytes(4, 0x00, {{0, "16270F30"}});
    QTest::newRow("4 bytes rotated: next wraps") << rotated << plain << 1 << next << 2;
    QTest::newRow("4 bytes rotated: previous wraps") << rotated << plain << 2 << previous << 2;
    const QByteArray uniform = Bytes(4, 0x0F);
    QTest::newRow("4 equal bytes: next lands after the cursor") << uniform << fours << 0 << next << 1;
    QTest::newRow("4 equal bytes: next from the end") << uniform << fours << 3 << next << 0;
    QTest::newRow("4 equal bytes: previous stays") << uniform << fours << 2 << previous << 2;
}

void tst_PatternSearch::search()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, pattern);
    QFETCH(int, cursor);
    QFETCH(Direction, direction);
    QFETCH(int, expected);

    QCOMPARE(Search(direction, data, cursor, ToPattern(pattern)), expected);
}

// Data from a tiny alphabet, so that matches, near-matches and broken matches are everywhere; half
// the time laid down in runs of one byte, which the search feeds in one step.
void tst_PatternSearch::matchesThePlainRuleOnRandomData()
{
    const quint32 seed = qEnvironmentVariableIsSet("TINTWRIGHT_TEST_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TINTWRIGHT_TEST_SEED"))
                             : QRandomGenerator::system()->generate();
    QRandomGenerator random(seed);
    const uint8_t alphabet[] = {0x0F, 0x30, 0x16};

    for (int run = 0; run < 20000; ++run) {
        const int letters = random.bounded(1, 4);
        const auto letter = [&] { return alphabet[random.bounded(letters)]; };
        const int longestRun = random.bounded(2) ? 1 : 20;
        QByteArray data;
        for (const int size = random.bounded(81); data.size() < size;)
            data.append(std::min(random.bounded(1, longestRun + 1), size - int(data.size())), char(letter()));
        const Pattern pattern{letter(), letter(), letter(), letter()};
        const int cursor = data.isEmpty() ? 0 : random.bounded(int(data.size()));

        for (const Direction direction : {Direction::Next, Direction::Previous}) {
            const int expected = PlainPatternSearch(data, cursor, pattern, direction == Direction::Next).value_or(NoMatch);
            const int actual = Search(direction, data, cursor, pattern);
            if (actual != expected) {
                const QByteArray patternHex = QByteArray(reinterpret_cast<const char*>(pattern.data()), 4).toHex(' ');
                QFAIL(qPrintable(QStringLiteral("seed %1 run %2: %3 in [%4] for [%5] from %6 gave %7, expected %8")
                                     .arg(seed).arg(run)
                                     .arg(direction == Direction::Next ? "next" : "previous")
                                     .arg(QString::fromLatin1(data.toHex(' ')))
                                     .arg(QString::fromLatin1(patternHex))
                                     .arg(cursor).arg(actual).arg(expected)));
            }
        }
    }
}

void tst_PatternSearch::addressesNearTheLargestSize_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("expected");

    constexpr int size = INT32_MAX;
    QTest::newRow("next from the last byte wraps to 0") << 0 << size - 1 << Direction::Next << 0;
    QTest::newRow("next to the last four bytes") << size - 4 << size - 5 << Direction::Next << size - 4;
    QTest::newRow("next across the end") << size - 2 << size - 3 << Direction::Next << size - 2;
    QTest::newRow("previous from 0 wraps to the end") << size - 4 << 0 << Direction::Previous << size - 4;
    QTest::newRow("previous across the end") << size - 2 << 2 << Direction::Previous << size - 2;
    QTest::newRow("previous from the last byte") << size - 5 << size - 1 << Direction::Previous << size - 5;
}

// The pattern lies within a few bytes of the ends of a zero-filled mapping of the largest size
// an address can reach, so only two pages are ever touched.
void tst_PatternSearch::addressesNearTheLargestSize()
{
    QFETCH(int, address);
    QFETCH(int, cursor);
    QFETCH(Direction, direction);
    QFETCH(int, expected);

    constexpr size_t size = INT32_MAX;
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED)
        QSKIP("cannot map 2 GiB of address space");
    const auto unmap = qScopeGuard([&] { munmap(mapping, size); });

    auto* bytes = static_cast<uint8_t*>(mapping);
    const Pattern pattern{0x0F, 0x30, 0x16, 0x27};
    for (size_t i = 0; i < pattern.size(); ++i)
        bytes[(size_t(address) + i) % size] = pattern[i];

    const QByteArrayView data(static_cast<const char*>(mapping), qsizetype(size));
    QCOMPARE(Search(direction, data, cursor, pattern), expected);
}

QTEST_GUILESS_MAIN(tst_PatternSearch)
#include "tst_PatternSearch.moc"
