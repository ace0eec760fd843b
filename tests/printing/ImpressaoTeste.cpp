/*
 * Plays both ends of a printout: an editor hands itself and its key to the print dialog, and a
 * file target gathers text and leaves its traces in one static record.
 */
#include "printing/ImpressaoTeste.h"

#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void EditorTeste::Imprimir()
{
    ChildWindow *dialogo = WindowRegistry::create(QStringLiteral("frmImprimir"));
    ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, this), Q_ARG(QString, m_chave));
}

AlvoFicheiroTeste::Registo &AlvoFicheiroTeste::registo()
{
    static Registo r;
    return r;
}

bool AlvoFicheiroTeste::beginFile(const QString &path, const QPageSize &paper, long orientation)
{
    Registo &r = registo();
    // Counted before the folder check, so a refused file counts too.
    ++r.criados;
    r.caminho = path;
    r.papel = paper;
    r.orientacao = orientation;
    if (!QFileInfo(path).absoluteDir().exists()) {
        m_erro = path + QStringLiteral(" - ") + Linguagens2::Traduz(5690) + QStringLiteral(" (no folder)");
        return false;
    }
    m_caminho = path;
    return true;
}

void AlvoFicheiroTeste::abortFile()
{
    registo().abortado = true;
    m_textos.clear();
}

void AlvoFicheiroTeste::DoPrintPreview()
{
    // The path is replaced only at commit, so an older file survives a failed write.
    QSaveFile ficheiro(m_caminho);
    if (!ficheiro.open(QIODevice::WriteOnly))
        return;
    ficheiro.write(m_textos.join(QLatin1Char('\n')).toUtf8());
    m_escrito = ficheiro.commit();
    registo().escrito = m_escrito;
}
