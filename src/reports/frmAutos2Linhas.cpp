#include "reports/frmAutos2.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "reports/GrelhaAutos.h"
#include "reports/TabelaAutos.h"

#include <QApplication>
#include <QDebug>
#include <QScrollBar>


void frmAutos2::InserirArtigo_Click()
{
    if (!m_carregada || RecusaEscrita())
        return;
    InsereLinhaActual(DbOrcamento, m_tabela);
}

void frmAutos2::NovoArtigo_Click()
{
    if (!m_carregada)
        return;
    if (RecusaEscrita())
        return;
    LinhaAuto nova;
    try {
        nova = LinhasAutos::AcrescentaLinha(DbOrcamento, m_tabela, m_linhas.empty() ? 0 : m_linhas.back().capitulo,
                                            m_autosNaTabela);
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: a line could not be added:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Ok);
        Actualizar();
        return;
    }
    // The new line shows at the end until the next reload, whatever the filter.
    MostraLinhaNova(nova);
}

void frmAutos2::Remover_Click()
{
    if (!m_carregada || !linha(MSFG->Row()) || RecusaEscrita())
        return;
    RemoveLinhaActual(DbOrcamento, m_tabela);
}

