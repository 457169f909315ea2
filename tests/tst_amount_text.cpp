// The amount grammar and the figure texts.
#include "data/number_text.h"
#include "nutrition/amount_text.h"

#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

// Checks how amounts typed as text become numbers and how numbers become text again. Slots ending
// in _data fill tables, and Qt Test runs the slot of the same name without that ending once for
// each row. The other slots hold their own values, among them a sweep over random doubles and a
// comparison of two routes to the same figure. The slots share no fields, but one changes the
// process-wide default locale and must set it back to C.
class TestAmountText : public QObject {
    Q_OBJECT
private slots:
    // Refused rows carry 0.0 as their value because amounts() compares the number in both cases: a
    // refusal must also clear the result.
    void amounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("mixed") << "1 1/2" << true << 1.5;
        QTest::newRow("mixed, two blanks") << "1  1/2" << true << 1.5;
        // The sign covers the whole amount: -(1 + 1/2) is -1.5, whereas adding the fraction to -1
        // would give -0.5.
        QTest::newRow("negative mixed") << "-1 1/2" << true << -1.5;
        QTest::newRow("fraction with blanks around") << "  3/4  " << true << 0.75;
        QTest::newRow("improper") << "1 3/2" << true << 2.5;
        QTest::newRow("whole") << "2" << true << 2.0;
        QTest::newRow("decimal") << "0.25" << true << 0.25;
        QTest::newRow("no digit before the point") << ".5" << true << 0.5;
        QTest::newRow("no digit after the point") << "5." << true << 5.0;
        // The length 3 is passed because the text ends in a NUL, which would otherwise be taken
        // for the end of the literal.
        QTest::newRow("tab and NUL at the ends") << QString::fromLatin1("\t7\0", 3) << true << 7.0;
        QTest::newRow("long digit string") << "1" + QString(30, '0') << true << 1e30;
        // 400 nines exceed the largest double, about 1.8e308, so the text must be refused rather
        // than become infinity.
        QTest::newRow("beyond any double") << QString(400, '9') << false << 0.0;
        QTest::newRow("fraction beyond any double") << QString(400, '9') + "/2" << false << 0.0;
        QTest::newRow("zero denominator") << "1/0" << false << 0.0;
        QTest::newRow("minus inside") << "1-1/2" << false << 0.0;
        QTest::newRow("blank inside fraction") << "1 / 2" << false << 0.0;
        QTest::newRow("two slashes") << "1/2/3" << false << 0.0;
        QTest::newRow("decimal fraction") << "1.5/2" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // An octal escape takes at most three digits, so this is the character 1, a NUL and the
        // character 2.
        QTest::newRow("NUL inside") << QString::fromLatin1("1\0002", 3) << false << 0.0;
        // Unicode counts these as decimal digits, so a parser built on a general digit test would
        // accept them; only ASCII digits may pass.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF15") << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("blank in whole part") << "1 2 1/2" << false << 0.0;
        QTest::newRow("slash only") << "/" << false << 0.0;
        // The fraction part is read whole or not at all, never cut short.
        QTest::newRow("long fraction within the limit")
            << "1 1/" + QString(90, '0') + "4" << true << 1.25;
        // The fraction here is 99 characters long, against 93 in the row before. Losing just the
        // last digit would turn 1/25 into 1/2 and give 1.5 without any error.
        QTest::newRow("fraction beyond the limit")
            << "1 1/" + QString(95, '0') + "25" << false << 0.0;
    }
    void amounts() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts at a number no row expects, so a call that leaves the result untouched fails the
        // comparison below.
        double parsed = 123;
        QCOMPARE(Str_To_Amount(text, parsed), ok);
        QCOMPARE(parsed, value);
    }

    void fraction_part_on_its_own() {
        double value = 9;
        QVERIFY(Fraction_To_Real(QStringLiteral("2 3/4"), value));
        QCOMPARE(value, 2.75);
        // A whole number without a fraction is refused here, though Str_To_Amount takes it, and
        // the 2.75 left from the call above must be reset to 0.
        QVERIFY(!Fraction_To_Real(QStringLiteral("3"), value));
        QCOMPARE(value, 0.0);
    }

    void figures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // The expected texts are padded with blanks on the left to eight characters; digits past
        // the wanted decimals are dropped, so 0.999 gives 0.99 and -0.56 gives -0.5.
        QTest::newRow("cut to 2") << "3.14159" << 2 << "    3.14";
        QTest::newRow("cut, not rounded") << "0.999" << 2 << "    0.99";
        QTest::newRow("whole gets decimals") << "12" << 4 << " 12.0000";
        QTest::newRow("no point") << "5" << 3 << "   5.000";
        QTest::newRow("empty") << "" << 1 << "     0.0";
        QTest::newRow("negative cut") << "-0.56" << 1 << "    -0.5";
        QTest::newRow("longer than 8 is kept whole") << "123456.789" << 2 << "123456.78";
        QTest::newRow("surrounding blanks") << "  7.5  " << 6 << "7.500000";
        QTest::newRow("exponent, small") << "1E-5" << 6 << "0.000010";
        QTest::newRow("exponent, large") << "2.5e+20" << 1 << "250000000000000000000.0";
    }
    void figures() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QTEST(Format_Decimals(text, decimals), "expected");
    }

    void computed_numbers_become_plain_text_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 125.0 << "125";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("tiny") << 1e-7 << "0.0000001";
        QTest::newRow("huge") << 1.5e20 << "150000000000000000000";
        // The sum is stored as about 0.30000000000000004; keeping fifteen significant digits
        // leaves 0.3.
        QTest::newRow("binary noise is rounded away") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("fifteen digits") << 1.0 / 3 << "0.333333333333333";
        // The sixteenth digit is a lone 5, an exact tie. The digit before it is 0, already even,
        // so it stays; in the next row it is 1 and goes up to 2.
        QTest::newRow("a tie rounds to even") << 1000000000000005.0 << "1000000000000000";
        QTest::newRow("the other tie") << 1000000000000015.0 << "1000000000000020";
        QTest::newRow("smallest") << 5e-324
                                  << "0." + QString(323, QLatin1Char('0')) + "494065645841247";
        QTest::newRow("largest") << -1.7976931348623157e308
                                 << "-179769313486232" + QString(294, QLatin1Char('0'));
    }
    void computed_numbers_become_plain_text() {
        QFETCH(double, value);
        QTEST(plainNumberText(value), "expected");
    }

    // The digits are printf's "%.14e" in the C locale, for values of every size.
    void computed_numbers_keep_printfs_digits() {
        // The fixed seed gives the same values in every run, so a failure can be repeated.
        std::mt19937_64 random(20261216);
        for (int i = 0; i < 200000; ++i) {
            double value = 0;
            const quint64 bits = random();
            // Random bits taken as a double spread over all exponents, which evenly drawn numbers
            // would not do.
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value) || value == 0)
                continue;
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.14e", value);
            const QString text = plainNumberText(value);
            char shown[64];
            // Reading the plain text back and printing it in the same format compares digits and
            // magnitude at once, however many zeros the text holds.
            std::snprintf(shown, sizeof shown, "%.14e", text.toDouble());
            QVERIFY2(qstrcmp(shown, expected) == 0, qPrintable(text + " for " + expected));
        }
    }

    void eight_decimal_text_ignores_the_locale() {
        // German writes a decimal comma, so a function that followed the default locale would fail
        // here.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(Real_To_Str(1.5), QStringLiteral("1.50000000"));
        QCOMPARE(Real_To_Str(-0.123456789), QStringLiteral("-0.12345679"));
        QCOMPARE(formatNumber(0.1 + 0.2, 2), QStringLiteral("    0.30"));
        QLocale::setDefault(QLocale::c());
    }

    // The analyses' one-step figure must be exactly the two-step one.
    void a_nutrient_figure_in_one_step_equals_the_two_steps() {
        // Several values sit near the eighth decimal, where the order of rounding shows:
        // 0.129999999 first becomes 0.13000000 and is then cut to 0.13, while cutting it directly
        // would give 0.12.
        const double values[] = {0,       0.129,       0.129999999,      0.125, -0.129999999,
                                 1e-9,    -1e-9,       123456.123456785, 2.675, 1e15,
                                 1.0 / 3, 0.000000005, 99.999999995};
        for (double value : values)
            for (int decimals : {1, 2, 6}) {
                const QString twoSteps = Format_Decimals(Real_To_Str(value), decimals);
                QCOMPARE(formatReal(value, decimals), twoSteps);
                QCOMPARE(figureValue(twoSteps), twoSteps.trimmed().toDouble());
            }
        QCOMPARE(figureValue(u"   -12.50"), -12.5);
    }
};

QTEST_GUILESS_MAIN(TestAmountText)
#include "tst_amount_text.moc"
