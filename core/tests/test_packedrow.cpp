// The block a table row is kept in gives back every value as it was stored: type and value,
// NULL apart from an empty text, date-times with their kind of time.

#include "memtable/packedrow.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace tolvaren;

TEST(PackedRow, EveryKindOfValueComesBackAsItWasStored)
{
    const QDateTime local(QDate(2024, 1, 31), QTime(23, 59, 58, 7));
    const QVariantList values{
        QVariant(),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Zé d'Ávila\r\n\U0001F600 \u0000fim")),
        QVariant(QString(70000, u'x')),
        QVariant(std::numeric_limits<int>::min()),
        QVariant(std::numeric_limits<qlonglong>::max()),
        QVariant(-0.1),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(true),
        QVariant(false),
        QVariant(QDate(1, 1, 1)),
        QVariant(QDate()), // an invalid date is kept as it is
        QVariant(QTime(0, 0)),
        QVariant(QTime(23, 59, 59, 999)),
        QVariant(local),
        QVariant(local.toUTC()),
        QVariant(QDateTime(QDate(2024, 1, 31), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600)),
        QVariant(QDateTime(QDate(2024, 7, 1), QTime(8, 0), QTimeZone("America/Sao_Paulo"))),
        QVariant(QDateTime()),
        QVariant(QByteArray()),
        QVariant(QByteArray("\0\1\2", 3)),
        QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
        QVariant(quint64(18446744073709551615ULL)),
        QVariant(QStringLiteral("Zé d'Ávila\r\n\U0001F600 \u0000fim")), // kept once with index 3
    };
    const TPackedRow row(values);
    ASSERT_EQ(row.count(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant back = row.value(i);
        EXPECT_EQ(back.typeId(), values.at(i).typeId());
        EXPECT_EQ(back, values.at(i));
        EXPECT_EQ(row.isValid(i), values.at(i).isValid());
        if (values.at(i).typeId() == QMetaType::QString)
            EXPECT_EQ(static_cast<const QString *>(back.constData())->isNull(),
                      static_cast<const QString *>(values.at(i).constData())->isNull());
        if (values.at(i).typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(back.toDateTime().timeSpec(), values.at(i).toDateTime().timeSpec());
            EXPECT_EQ(back.toDateTime().offsetFromUtc(), values.at(i).toDateTime().offsetFromUtc());
        }
    }
    EXPECT_TRUE(std::isnan(TPackedRow({QVariant(std::nan(""))}).value(0).toDouble()));
    QStringView text;
    ASSERT_TRUE(row.text(3, text));
    EXPECT_EQ(text, values.at(3).toString());
    ASSERT_TRUE(row.text(values.size() - 1, text));
    EXPECT_EQ(text, values.at(3).toString());
    EXPECT_FALSE(row.text(1, text)); // a null text is no text to compare in place
    EXPECT_FALSE(row.text(5, text));
    EXPECT_EQ(row.value(values.size()), QVariant());

    // Moved, the block goes with its values (the kept-aside ones too).
    TPackedRow moved(std::move(const_cast<TPackedRow &>(row)));
    EXPECT_EQ(moved.values(), values);
    EXPECT_EQ(TPackedRow().count(), 0);
}
