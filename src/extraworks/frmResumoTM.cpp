/*
 * Reads one proposal's chapter summary from the open budget and, once a heading is picked, keeps
 * its ID and closes so that the opener can collect it.
 */
#include "extraworks/frmResumoTM.h"

#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

frmResumoTM::frmResumoTM(QWidget *parent)
    : frmResumo(QStringLiteral("frmResumoTM"), parent)
{
    DefineBotoesDialogo(Ok, Ok);
}

ResumoCapitulos frmResumoTM::LeResumo()
{
    return ResumoCapitulos::LeProposta(DbOrcamento, TMId);
}

void frmResumoTM::IrParaArtigo()
{
    if (LinhaAlvo < 1 || LinhaAlvo >= MSFG->Rows())
        return;
    const qint64 id = MSFG->TextMatrix(LinhaAlvo, ColId).toLongLong();
    // toLongLong gives 0 for blank or non-numeric text, so a row without an ID leaves the window
    // open.
    if (id == 0)
        return;
    m_irParaId = id;
    close();
}

bool frmResumoTM::OperacaoOferecida(const QByteArray &nome) const
{
    return nome != "Imprimir";
}

void frmResumoTM::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode != ui::vbKey2 || Shift != ui::vbCtrlMask)
        return;
    LinhaAlvo = MSFG->Row();
    IrParaArtigo();
}
