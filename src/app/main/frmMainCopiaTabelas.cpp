/*
 * Runs the table copy into the cost-control database once the rights check passes, putting the
 * copy's yes/no questions to the user through a callback, and ends with a report or, if an
 * exception stops it, a warning naming the destination.
 */
#include "app/main/frmMain.h"

#include "app/files/CopiaTabelas.h"
#include "app/main/GuardasComandos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/BasesFirma.h"
#include "platform/fs/StoredPath.h"
#include "storage/Ampulheta.h"

#include <QApplication>
#include <QDebug>

#include <exception>

// The side databases and the cost-control database all live in the control folder.
void frmMain::mnucopiartabelas_Click()
{
    if (!GuardasComandos::CumpreDireitos(
            QStringLiteral("?AcessoCarvelo|?AcessoTornevia|?AcessoSolvarin|?AcessoDuravio,Empresa")))
        return;
    const QString destino = BasesFirma::Base(PastaControlo, NomeBaseControlo);
    CopiaTabelas::Resultado resultado;
    try {
        // Scoped to the try block, so it is destroyed before either the warning or the report is
        // shown.
        Ampulheta ampulheta;
        resultado = CopiaTabelas::Copiar(PastaControlo, destino, [](const QString &tabela) {
            // Qt stacks override cursors: the one popped for the question is pushed again after
            // the answer, keeping the stack's depth unchanged.
            QApplication::restoreOverrideCursor();
            const int resposta =
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5139).arg(tabela, NomeBaseControlo), MsgBoxCentrada::PerguntaSimNao);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return resposta == MsgBoxCentrada::Sim;
        });
    } catch (const std::exception &erro) {
        qWarning() << "The cost-control database could not be opened:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1002) + QStringLiteral(":\n") + destino, MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::Mostra(CopiaTabelas::Relatorio(resultado));
}
