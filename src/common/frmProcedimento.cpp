/*
 * Shows a procedure's RTF document in a read-only window. The constructor builds the boxes and
 * loads at once, so the document is the one NomeProcedimento names at that moment. When the file
 * is missing or the reader refuses it, a message says so and the window stays with its title and
 * an empty text.
 */
#include "common/frmProcedimento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/rtf/RtfReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

frmProcedimento::frmProcedimento(QWidget *parent) : ChildWindow(QStringLiteral("frmProcedimento"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8079));
    RTBtitulo = new QTextEdit(this);
    RTBtitulo->setObjectName(QStringLiteral("RTBtitulo"));
    RTBtitulo->setReadOnly(true);
    RTBtitulo->setFixedHeight(ui::twips::toPixelsY(600));
    RTBtitulo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont titulo = RTBtitulo->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.3);
    RTBtitulo->setFont(titulo);
    RTB = new QTextEdit(this);
    RTB->setObjectName(QStringLiteral("RTB"));
    RTB->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RTBtitulo);
    layout->addWidget(RTB, 1);
    Form_Load();
}

QString frmProcedimento::CaminhoDocumento()
{
    // With the folder "C:/dados" and the name "abertura" this gives
    // "C:/dados/procedimentos/abertura.rtf".
    return QDir(PastaControlo).filePath(QStringLiteral("procedimentos/") + NomeProcedimento + QStringLiteral(".rtf"));
}

void frmProcedimento::Form_Load()
{
    // Takes nine tenths of the usable height, 900 of 1000 pixels; without a screen the size is
    // left alone.
    if (const QScreen *ecra = QGuiApplication::primaryScreen())
        resize(width(), int(ecra->availableGeometry().height() * 0.9));
    // The control folder is read again at every opening: another firm may have been chosen.
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                         QStringLiteral("NomePastaDadosControlo"));
    RTBtitulo->setPlainText(NomeProcedimento.toUpper());

    const QString caminho = CaminhoDocumento();
    // An empty folder has to be tested by itself: QDir would take it as the current directory, and
    // a file found there could be opened instead.
    if (PastaControlo.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8742)
                                           + QDir::toNativeSeparators(caminho),
                                       MsgBoxCentrada::Ok, QString());
        return;
    }
    rtf::RtfRefusal recusa = rtf::RtfRefusal::None;
    if (!rtf::readFile(caminho, *RTB->document(), &recusa)) {
        // Removes anything the reader may have placed before it failed, so that part of a
        // procedure is not taken for the whole.
        RTB->clear();
        const QString ficheiro = QDir::toNativeSeparators(caminho);
        switch (recusa) {
        case rtf::RtfRefusal::TooLarge:
            // The shift divides by 1048576, so a limit of 8388608 would be shown as 8.
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(19201).arg(ficheiro, QString::number(rtf::RtfFileLimit >> 20)), MsgBoxCentrada::Ok, QString());
            break;
        case rtf::RtfRefusal::TooMuchText:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(19202).arg(ficheiro, FuncoesPublicas::FormataNumero(double(rtf::RtfTextLimit), 0),
                                                                           FuncoesPublicas::FormataNumero(double(rtf::RtfParagraphLimit), 0)),
                                           MsgBoxCentrada::Ok, QString());
            break;
        case rtf::RtfRefusal::TooDeep:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(19203).arg(ficheiro, QString::number(rtf::RtfDepthLimit)), MsgBoxCentrada::Ok, QString());
            break;
        // Also covers a failure that leaves the reason at None, so a failed read does not pass in
        // silence.
        default:
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Ok, QString());
        }
    }
}
