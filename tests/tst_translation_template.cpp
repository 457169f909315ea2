// The translators' template made at build: texts of the data layer and the
// database tool that a user reads are in it, each under its own context, in
// English as the program shows them.
#include <QFile>
#include <QMultiHash>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// Every message of the template, as context -> source text.
QMultiHash<QString, QString> templateMessages(const QString& path, QString* error) {
    // A multi hash keeps a text that occurs twice in a context twice, so its size counts messages,
    // not contexts.
    QMultiHash<QString, QString> messages;
    QFile file(path);
    // A file that cannot be opened gives an empty hash with the reason in error, which the caller
    // checks before the count.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // The last context name read; each source text is filed under it, so a context's name has to
    // stand before its messages.
    QString context;
    // A parse error also makes atEnd() true, so malformed XML ends the loop and leaves its reason
    // for error.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) // a CR is a <byte> element in it
            messages.insert(context, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    *error = xml.errorString();
    return messages;
}
} // namespace

class TestTranslationTemplate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QString error;
        m_messages = templateMessages(QStringLiteral(NORVANE_TS_TEMPLATE), &error);
        // A template that parses but is nearly empty fails too: 400 messages are too few, 401
        // pass. When initTestCase() fails, Qt Test runs none of the rows below.
        QVERIFY2(error.isEmpty() && m_messages.size() > 400,
                 qPrintable(QStringLiteral("%1: %2 messages read; %3")
                                .arg(QStringLiteral(NORVANE_TS_TEMPLATE))
                                .arg(m_messages.size())
                                .arg(error)));
    }

    // The texts are source texts, so %1 and %2 stand in them unfilled.
    void lists_the_text_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("file open") << "TMDB"
                                   << "Can not open database file: %1\n%2";
        QTest::newRow("not a database") << "TMDB"
                                        << "the file holds no database";
        QTest::newRow("engine") << "SqlDatabase"
                                << "out of memory";
        QTest::newRow("keyring") << "SystemKeyring"
                                 << "the keyring holds an empty password";
        QTest::newRow("replaced file") << "ReplacedFile"
                                       << "%1: cannot be written: %2";
        QTest::newRow("import progress") << "ImportUsdaCommand"
                                         << "%1: %2% (%3 rows read)";
        QTest::newRow("import done") << "ImportUsdaCommand"
                                     << "Imported %1 foods and %2 weights (%3) into %4";
        QTest::newRow("option help") << "UsdaOptions"
                                     << "Release name of the USDA data, such as SR28.";
    }
    void lists_the_text() {
        QFETCH(QString, context);
        QFETCH(QString, text);
        // Looks in the one context and compares whole strings: the right text under another
        // context fails.
        QVERIFY2(m_messages.values(context).contains(text),
                 qPrintable(context + QStringLiteral(": ") + text));
    }

private:
    QMultiHash<QString, QString> m_messages;
};

// Only files are read, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTranslationTemplate)
#include "tst_translation_template.moc"
