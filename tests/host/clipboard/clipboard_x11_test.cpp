// write_text on the xcb platform: the text must be readable by another X client, byte for byte,
// while this process owns the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include "host/bridge/bridge.h"
#include "host/services/clipboard_service.h"

class ClipboardX11Test : public QObject {
  Q_OBJECT

 private:
  // xclip's output, read asynchronously: this process must keep answering selection requests.
  static QByteArray readWithXclip() {
    QProcess p;
    p.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
      p.kill();
      p.waitForFinished();
    }
    return p.readAllStandardOutput();
  }

 private slots:
  void textReachesOtherClients() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qb::host::Bridge bridge;
    bridge.allowDefaultPermissions();
    bridge.registerService(std::make_unique<qb::host::ClipboardService>());
    const QString text = QStringLiteral("h\u00e9llo \u2713 \u65e5\u672c \"q\" <tag>\n\tend");
    std::optional<qb::host::Reply> got;
    bridge.invoke(QStringLiteral("main"), QStringLiteral("plugin:clipboard-manager|write_text"), {{"text", text}},
                  [&](qb::host::Reply r) { got = std::move(r); });
    QTRY_VERIFY(got.has_value());
    QVERIFY2(!got->failed, qPrintable(got->error));
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) QSKIP("xclip is not installed");
    QCOMPARE(readWithXclip(), text.toUtf8());
  }
};

QTEST_MAIN(ClipboardX11Test)
#include "clipboard_x11_test.moc"
