// SPDX-License-Identifier: Apache-2.0
// What the program has loaded once its pictures are decoded: this suite's main() starts Qt as the
// program does and decodes every picture of the default skin before the tests look. It links the
// main window, and with it the camera code, as the program does.

#include "skin/LoadPicture.h"
#include "wizard/CQuillaneDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <filesystem>

namespace {

const std::filesystem::path kProgramFolder = QUILLANE_DEFAULT_SKIN;

QByteArray MappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT
public:
    StartUpTest(int decoded, QByteArray mappedAtStart)
        : m_decoded(decoded), m_mappedAtStart(std::move(mappedAtStart))
    {
    }

private slots:
    // Libraries that only a later step needs are not loaded to start: the plugins for picture
    // formats that Qt does not read itself, and libcrypto, which only signing in uses.
    void laterStepsLibrariesAreNotLoadedToStart_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("image plugins") << QByteArray("/imageformats/");
        QTest::newRow("libcrypto") << QByteArray("/libcrypto.so");
    }

    void laterStepsLibrariesAreNotLoadedToStart()
    {
        QFETCH(QByteArray, path);
        QVERIFY(m_decoded > 1);
        QVERIFY(!m_mappedAtStart.isEmpty());
        QVERIFY2(!m_mappedAtStart.contains(path), path.constData());
    }

private:
    int m_decoded;
    QByteArray m_mappedAtStart;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    [[maybe_unused]] const QMetaObject& mainWindow = CQuillaneDlg::staticMetaObject;
    int decoded = 0;
    const QDir images(QString::fromStdU16String((kProgramFolder / "Image").u16string()));
    for (const QString& name : images.entryList({QStringLiteral("*.png")}, QDir::Files))
        decoded += LoadPicture(images.filePath(name)).isNull() ? 0 : 1;
    StartUpTest test(decoded, MappedFiles());
    return QTest::qExec(&test, argc, argv);
}

#include "StartUpTest.moc"
