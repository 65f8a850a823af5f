/*
 * Checks each translation catalogue that a script writes into a temporary directory. The setup
 * slot runs that script once, and the other tests read what it left in the shared directory, so
 * nothing works before it has succeeded. The file names found there become the data rows of the
 * completeness test. Each row parses its catalogue into messages, collects the faults of the whole
 * file and fails once with the full list.
 */
#include "MorvTranslator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The translation catalogues against the sources: lupdate runs over a copy of
// them, so a text added to the code and left out of a catalogue, or left
// unfinished, shows here.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneCataloguePerTranslatedLanguage();
    void catalogueIsComplete_data();
    void catalogueIsComplete();

private:
    QStringList catalogues() const;
    QTemporaryDir mDir;
};

namespace {

QStringList placeholders(const QString &text)
{
    // Takes one digit after the percent sign, so "%L1" is found whole while "%12" yields "%1".
    static const QRegularExpression marker(QStringLiteral("%(?:n|L?\\d)"));
    QStringList found;
    QRegularExpressionMatchIterator it = marker.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    // Order and repetition do not count: "%2 of %1" gives the same list as "%1 of %2".
    found.removeDuplicates();
    found.sort();
    return found;
}

struct tMessage {
    QString source;
    QString type;
    QStringList forms;
};

// Reads the messages of a catalogue; a numerus message has one text per form.
QVector<tMessage> readCatalogue(const QString &path, QString *error)
{
    QVector<tMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // Set at each message element and still needed when its translation child is reached.
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            messages.append(tMessage());
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (messages.isEmpty()) {
            // Elements before the first message have nothing to attach to, and last() must not be
            // called on an empty vector.
            continue;
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus translation holds child elements, on which readElementText() would raise
            // an error. It is left open so that the loop reaches each numerusform itself.
            if (!numerus)
                messages.last().forms.append(xml.readElementText());
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.last().forms.append(xml.readElementText());
        }
    }
    // atEnd() is also true after a parse error, so the loop may have stopped early with only part
    // of the messages.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

} // namespace

void TestTranslations::initTestCase()
{
    QVERIFY(mDir.isValid());
    QProcess update;
    update.setProcessChannelMode(QProcess::ForwardedChannels);
    update.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/update-translations"),
                 { QStringLiteral("--into"), mDir.path() });
    QVERIFY2(update.waitForFinished(120000), "lupdate did not finish");
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(update.exitStatus(), QProcess::NormalExit);
    QCOMPARE(update.exitCode(), 0);
}

QStringList TestTranslations::catalogues() const
{
    return QDir(mDir.path()).entryList({ QStringLiteral("tr_*.ts") }, QDir::Files, QDir::Name);
}

// English is the source language; every other one has its catalogue.
void TestTranslations::oneCataloguePerTranslatedLanguage()
{
    QCOMPARE(catalogues().size(), MorvTranslator::LANGUAGE_COUNT - 1);
}

void TestTranslations::catalogueIsComplete_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &name : catalogues())
        QTest::newRow(qPrintable(name)) << QDir(mDir.path()).filePath(name);
}

void TestTranslations::catalogueIsComplete()
{
    QFETCH(QString, path);
    QString error;
    const QVector<tMessage> messages = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A nearly empty catalogue would otherwise pass, as the loop below would find no faults in it.
    QVERIFY(messages.size() > 100);
    QStringList faults;
    for (const tMessage &message : messages) {
        // Keeps each source on one line of the report; the placeholder check uses the unchanged
        // text.
        const QString source = QString(message.source).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        if (!message.type.isEmpty())
            faults.append(message.type + QLatin1String(": ") + source);
        // Every plural form is checked by itself, so one that drops the "%n" of its source is
        // reported.
        for (const QString &form : message.forms) {
            if (form.trimmed().isEmpty())
                faults.append(QLatin1String("empty: ") + source);
            else if (placeholders(form) != placeholders(message.source))
                faults.append(QLatin1String("placeholders differ: ") + source + QLatin1String(" -> ") + form);
        }
    }
    // Two empty forms of one message add the same line twice.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String("\n") + faults.join(QLatin1Char('\n'))
                                          + QLatin1String("\nrun scripts/update-translations")));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
