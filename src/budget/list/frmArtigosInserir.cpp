// Adding empty articles to the unit-price list: one above the current row, taking its number and
// chapter level, or several at the end of the list.

#include "budget/list/frmArtigos.h"

#include "budget/engine/EscritaOrcamento.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "storage/Ampulheta.h"

#include <QDate>
#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// The most articles one answer appends.
constexpr int kInserirMaximoNovos = 40;

} // namespace

// What a new article's grid line is built from.
struct frmArtigos::ArtigoNovo
{
    qint64 id = 0;
    qint64 ordem = 0;
    int capitulo = 0;
};

bool frmArtigos::RecusaOrcamentoBloqueado()
{
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return true;
    }
    return false;
}

qint64 frmArtigos::GravaArtigoNovo(qint64 ordem, int capitulo)
{
    return EscritaOrcamento::NovoArtigoVazio(DbOrcamento, m_tabela, ordem, capitulo, m_tracos.proposta ? m_proposta : 0);
}

void frmArtigos::InserirArtigo_Click()
{
    if (RecusaOrcamentoBloqueado())
        return;
    Ampulheta ampulheta;
    MSFG->setRedraw(false);
    const int linha = MSFG->Row();
    const int topo = MSFG->TopRow();
    try {
        if (m_tabela.isEmpty())
            m_tabela = TabelasOrcamento::Nome(QStringLiteral("Artigos"));
        qint64 ordem = 1;
        int capitulo = 0;
        db::Transaction t(DbOrcamento);
        if (const LinhaArtigo *l = MSFG->Rows() > 1 ? linhaArtigo(linha) : nullptr) {
            ordem = l->ordem;
            capitulo = l->capitulo;
            // The current article and every one after it move one place down, in one statement;
            // a proposal's renumbering stays within its own lines.
            db::Params p{ordem, ordem, l->id};
            if (m_tracos.proposta)
                p.emplace_back(m_proposta);
            DbOrcamento.execute(db::Replacement::batch("the articles after an inserted one move down"), QStringLiteral("UPDATE %1 SET Ordem = Ordem + 1 WHERE (Ordem > ? OR (Ordem = ? AND ID >= ?))%2")
                                    .arg(DbOrcamento.quotedTable(m_tabela),
                                         m_tracos.proposta ? QStringLiteral(" AND TMID = ?") : QString()),
                                p);
        }
        GravaArtigoNovo(ordem, capitulo);
        t.commit();
    } catch (const std::exception &e) {
        MSFG->setRedraw(true);
        MostraFalhaEscrita(e);
        return;
    }
    Actualizar();
    if (MSFG->Rows() > 1) {
        MSFG->setTopRow(topo);
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
        MSFG->setRowSel(MSFG->Row());
        MSFG->setCol(ColDescricao);
        MSFG->setColSel(ColDescricao);
    }
    MSFG->setRedraw(true);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmArtigos::NovoArtigo_Click()
{
    if (RecusaOrcamentoBloqueado())
        return;
    const auto resposta = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(2004), Linguagens2::Traduz(2005),
                                                             QStringLiteral("10"));
    if (!resposta)
        return;
    const auto valor = ListaArtigosTexto::Numero(*resposta);
    if (!valor || !std::isfinite(*valor))
        return;
    // Half-way answers go to the even neighbour.
    const double n = std::nearbyint(std::min(*valor, double(kInserirMaximoNovos)));
    if (n < 1)
        return;
    CriarArtigosNovos(int(n));
}

void frmArtigos::CriarArtigosNovos(int NArtigos)
{
    if (NArtigos < 1)
        return; // nothing to add, and the grid keeps its place
    if (RecusaOrcamentoBloqueado())
        return;
    if (m_tabela.isEmpty())
        m_tabela = TabelasOrcamento::Nome(QStringLiteral("Artigos"));
    std::vector<ArtigoNovo> novos;
    try {
        const QString tabela = DbOrcamento.quotedTable(m_tabela);
        qint64 ordem = 0;
        int capitulo = 0;
        // The last article in Ordem order gives the number to go on from and the level.
        {
            db::Recordset ultimo =
                m_tracos.proposta
                    ? DbOrcamento.openRecordset(
                          QStringLiteral("SELECT Ordem, Capitulo FROM %1 WHERE TMID = ? ORDER BY Ordem DESC, ID DESC").arg(tabela),
                          {m_proposta})
                    : DbOrcamento.openRecordset(
                          QStringLiteral("SELECT Ordem, Capitulo FROM %1 ORDER BY Ordem DESC, ID DESC").arg(tabela));
            if (!ultimo.eof()) {
                ordem = ultimo.value(0).toLong();
                capitulo = int(ultimo.value(1).toLong());
            }
        }
        db::Transaction t(DbOrcamento);
        for (int i = 0; i < NArtigos; ++i) {
            ArtigoNovo a;
            a.ordem = ++ordem;
            a.capitulo = capitulo;
            a.id = GravaArtigoNovo(a.ordem, a.capitulo);
            novos.push_back(a);
        }
        t.commit();
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }
    MSFG->setRedraw(false);
    const int primeiraNova = MSFG->Rows();
    for (const ArtigoNovo &a : novos)
        PreencheArtigoNovo(a);
    // The new rows keep the fill's texts until the next reload; a new article has no price, so
    // the totals stay as they are. Added after other articles, the last is current, at the top;
    // a list that had none (a new budget's) starts on its first, where the user types the
    // budget's first line, with the empty ones after it in sight.
    MSFG->setRow(primeiraNova > 1 ? MSFG->Rows() - 1 : std::min(primeiraNova, MSFG->Rows() - 1));
    MSFG->setRowSel(MSFG->Row());
    MSFG->setTopRow(MSFG->Row());
    MSFG->setRedraw(true);
    DesenhaMoldura();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

namespace {

std::vector<QString> inserirLinhaGrelha(const QString &id, qint64 ordem, int capitulo)
{
    std::vector<QString> celulas(frmArtigos::NumColunas);
    const QString branco = QStringLiteral(" ");
    celulas[frmArtigos::ColId] = id;
    celulas[frmArtigos::ColOrdem] = QString::number(ordem);
    celulas[frmArtigos::ColArt] = QString(std::max(capitulo, 0), QChar(0x00BB)) + branco;
    celulas[frmArtigos::ColDescricao] = branco;
    celulas[frmArtigos::ColUnidade] = branco;
    celulas[frmArtigos::ColQuantidade] = branco;
    celulas[frmArtigos::ColPrecoDirecto] = branco;
    celulas[frmArtigos::ColPrecoUnitario] = branco;
    celulas[frmArtigos::ColBold] = QStringLiteral("False");
    celulas[frmArtigos::ColCapitulo] = QString::number(capitulo);
    celulas[frmArtigos::ColMargem] = FuncoesPublicas::FormataNumero(1, 3);
    return celulas;
}

} // namespace

void frmArtigos::PreencheArtigoNovoNaLinha(int linha, const ArtigoNovo &a)
{
    const bool noFim = linha >= MSFG->Rows();
    MSFG->AddItem(inserirLinhaGrelha(QString::number(a.id), a.ordem, a.capitulo), noFim ? -1 : linha);
    if (noFim)
        linha = MSFG->Rows() - 1;
    MSFG->setRowData(linha, a.id);
    LinhaArtigo l;
    l.id = a.id;
    l.ordem = a.ordem;
    l.capitulo = a.capitulo;
    m_linhas.put(l);
    if (std::size_t(linha) <= m_totais.size())
        m_totais.insert(m_totais.begin() + linha, TotaisLinha{});
    ActualizaTotaisLinha(linha, l);
    AjustaAlturaDescricao(linha);
}

void frmArtigos::PreencheArtigoNovo(const ArtigoNovo &a)
{
    PreencheArtigoNovoNaLinha(MSFG->Rows(), a);
}
