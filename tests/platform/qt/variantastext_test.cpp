// The runtime's variant as text against Qt's QVariant::toString, which the
// trace's messages were written with: Qt computes the expected text.
#include "platform/runtime/variant.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Converts through QVariant::toString and then to UTF-8, so each expectation compares the
// runtime's text with Qt's byte for byte.
std::string QtText(const QVariant &Value)
{
    return Value.toString().toStdString();
}

TEST(VariantAsText, RealsAsQtWritesThem)
{
    // The values cover signed zero, fractions with no short decimal form, magnitudes either side
    // of where the notation could switch between fixed and exponent, the least denormal, the
    // largest double, both infinities and NaN; each double becomes a QVariant holding a double.
    for (double Value : {0.0, -0.0, 1.0, 2.5, -2.5, 0.1, 1.0 / 3, 100.0, 123456.0, 1e6, 1234567.0, 1e15, 1e16, 1e17, 1e20,
             1.5e300, 1e-4, 1e-5, 0.000123, 5e-324, std::numeric_limits<double>::max(), 299.99999999999994,
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(TVariant(Value).ToString(), QtText(Value)) << Value;
}

TEST(VariantAsText, IntegersBooleansAndTextAsQtWritesThem)
{
    EXPECT_EQ(TVariant(0).ToString(), QtText(0));
    EXPECT_EQ(TVariant(-42).ToString(), QtText(-42));
    // QVariant::fromValue makes Qt hold the 64-bit extremes as qint64 and quint64.
    EXPECT_EQ(TVariant(std::numeric_limits<std::int64_t>::min()).ToString(),
        QtText(QVariant::fromValue(std::numeric_limits<qint64>::min())));
    EXPECT_EQ(TVariant(std::numeric_limits<std::uint64_t>::max()).ToString(),
        QtText(QVariant::fromValue(std::numeric_limits<quint64>::max())));
    EXPECT_EQ(TVariant(std::uint32_t{4000000000u}).ToString(), QtText(QVariant::fromValue(4000000000u)));
    EXPECT_EQ(TVariant(true).ToString(), QtText(true));
    EXPECT_EQ(TVariant(false).ToString(), QtText(false));
    EXPECT_EQ(TVariant("Dalle à 60 px").ToString(), QtText(QString::fromUtf8("Dalle à 60 px")));
    // A default TVariant is held to an empty QString's text.
    EXPECT_EQ(TVariant().ToString(), QtText(QString()));
}

} // namespace
