#pragma once

// What the readers' fuzz targets need before the first input: an application off screen (rich
// text lays out its document with the system's fonts), standard places away from the user's own
// files, and the readers' warnings left unprinted, which would otherwise slow every run.
#include <QGuiApplication>
#include <QStandardPaths>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QGuiApplication aplicacao(*argc, *argv);
    return 0;
}
