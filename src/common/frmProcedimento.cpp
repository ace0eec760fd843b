#include "common/frmProcedimento.h"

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
    return QDir(PastaControlo).filePath(QStringLiteral("procedimentos/") + NomeProcedimento + QStringLiteral(".rtf"));
}

void frmProcedimento::Form_Load()
{
    if (const QScreen *ecra = QGuiApplication::primaryScreen())
        resize(width(), int(ecra->availableGeometry().height() * 0.9));
    // The control folder is read again at every opening: another firm may have been chosen.
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                         QStringLiteral("NomePastaDadosControlo"));
    RTBtitulo->setPlainText(NomeProcedimento.toUpper());

    const QString caminho = CaminhoDocumento();
    if (PastaControlo.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8742)
                                           + QDir::toNativeSeparators(caminho),
                                       MsgBoxCentrada::Ok, QString());
        return;
    }
    if (!rtf::readFile(caminho, *RTB->document())) {
        RTB->clear();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Ok, QString());
    }
}
