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
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 0);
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

void frmAutos2::AumentaNivel()
{
    MudaNivel(1);
}

void frmAutos2::DiminuiNivel()
{
    MudaNivel(-1);
}

void frmAutos2::MudaNivel(int passo)
{
    const int primeira = MSFG->Row(), ultima = MSFG->RowSel();
    if (!m_carregada || primeira < PrimeiraLinha || ultima < PrimeiraLinha || linhaIndice(primeira) < 0)
        return;
    if (RecusaEscrita())
        return;
    const int sentido = ultima >= primeira ? 1 : -1;
    std::vector<int> mudadas;
    // The whole selection in one transaction: the levels and the chapter marks they move.
    std::vector<LinhaAuto> antes = m_linhas;
    try {
        db::Transaction t(DbOrcamento);
        const QString tabela = DbOrcamento.quotedTable(m_tabela);
        for (int r = primeira;; r += sentido) {
            LinhaAuto &l = m_linhas[std::size_t(linhaIndice(r))];
            const int nivel = l.capitulo + passo;
            // The first line already at the top or bottom level ends the command.
            if (nivel < 0 || nivel > 8)
                break;
            DbOrcamento.execute(QStringLiteral("UPDATE %1 SET Capitulo = ? WHERE ID = ?").arg(tabela), {nivel, l.id});
            l.capitulo = nivel;
            mudadas.push_back(r);
            AtualizaCapitulo(r);
            if (r == ultima)
                break;
        }
        t.commit();
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the chapter levels could not be changed:" << e.what();
        m_linhas = std::move(antes);
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, 64);
        Actualizar();
        return;
    }
    for (int r : mudadas) {
        for (int v = std::max(PrimeiraLinha, r - 1); v <= std::min(MSFG->Rows() - 1, r + 1); ++v) {
            PreencheLinha(v);
            PintaCapitulo(v);
        }
    }
    MSFG->select(primeira, ColArt, ultima, ColArt);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutos2::AtualizaCapitulo(int r)
{
    // A line heads a chapter when the line after it sits deeper: the previous line's mark and
    // this line's follow its new level. Runs inside the caller's transaction.
    const QString tabela = DbOrcamento.quotedTable(m_tabela);
    auto marca = [&](int linhaGrelha, bool bold) {
        LinhaAuto &l = m_linhas[std::size_t(linhaIndice(linhaGrelha))];
        if (l.bold == bold)
            return;
        DbOrcamento.execute(QStringLiteral("UPDATE %1 SET Bold = ? WHERE ID = ?").arg(tabela), {bold, l.id});
        l.bold = bold;
    };
    const int nivel = linha(r)->capitulo;
    if (r > PrimeiraLinha)
        marca(r - 1, linha(r - 1)->capitulo < nivel);
    if (r < MSFG->Rows() - 1)
        marca(r, linha(r + 1)->capitulo > nivel);
}

void frmAutos2::PintaCapitulo(int r)
{
    const LinhaAuto *l = linha(r);
    if (!l || !l->bold)
        return;
    // Chapter headings take the colour of their level; the deeper levels keep theirs.
    static const int cores[] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(128, 128, 0), RGB(0, 128, 0), RGB(0, 128, 128),
                                RGB(128, 0, 128)};
    if (l->capitulo < int(std::size(cores)) && LinhasAutos::ArredondaPar(l->saldo(), 7) >= 0)
        MSFG->model().changeStyles(r, ColArt, r, ColTotal, [&](ui::FlexCellStyle &s) { s.foreColor = cores[l->capitulo]; });
}
