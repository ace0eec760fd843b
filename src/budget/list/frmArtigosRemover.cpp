// Taking articles out of the unit-price list: merging the selected rows into the first, and
// removing the selected rows. Both are irreversible, so with several rows the budget file is
// first copied beside itself under a numbered name.

#include "budget/list/frmArtigos.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
// The safety copy was written under the name given; go on?
constexpr int kRemoverCopiaFeita = 5924;

bool removerConfirma(const QString &texto, const QString &titulo = {})
{
    return MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::OkCancelar, titulo) == MsgBoxCentrada::RespostaOk;
}

// "?, ?, ?" for n values.
QString removerMarcas(std::size_t n)
{
    QStringList marcas;
    for (std::size_t i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

} // namespace

QString frmArtigos::NomeCopiaSeguranca(const QString &caminhoOrcamento, const QString &tipo)
{
    const QDir pasta = QFileInfo(caminhoOrcamento).absoluteDir();
    // Numbered after the copies already there; an earlier copy is never replaced, even when
    // some were deleted or renamed and the count repeats a number.
    const QStringList copias = pasta.entryList({QStringLiteral("Cópia*.*")}, QDir::Files | QDir::Hidden);
    for (qsizetype n = copias.size() + 1;; ++n) {
        const QString nome = pasta.filePath(QStringLiteral("Cópia %1 (%2).bvx").arg(n).arg(tipo));
        if (!QFileInfo::exists(nome))
            return nome;
    }
}

// A whole, consistent copy of the open budget, taken through the database engine while the file
// stays open: nothing is deleted unless it is complete.
QString frmArtigos::CopiaSeguranca(const QString &tipo)
{
    try {
        const QString nome = NomeCopiaSeguranca(DbOrcamento.path(), tipo);
        DbOrcamento.backupTo(nome);
        return nome;
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the safety copy of the budget failed:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return QString();
    }
}

// Takes grid rows primeira to ultima away with their numbers; the records are already gone.
void frmArtigos::RetiraLinhas(int primeira, int ultima)
{
    for (int r = ultima; r >= primeira; --r) {
        m_linhas.erase(MSFG->RowData(r));
        if (MSFG->Rows() < 3)
            MSFG->setRows(1);
        else
            MSFG->RemoveItem(r);
        if (std::size_t(r) < m_totais.size())
            m_totais.erase(m_totais.begin() + r);
    }
}

void frmArtigos::UnirTexto()
{
    if (MSFG->Rows() <= 1)
        return;
    const int r0 = MSFG->Row();
    const int r1 = MSFG->RowSel();
    const int ultima = std::min(std::max(r0, r1), MSFG->Rows() - 1);
    const LinhaArtigo *primeira = linhaArtigo(r0);
    if (!primeira)
        return;
    if (r1 > r0) {
        if (RecusaOrcamentoBloqueado())
            return;
        if (!removerConfirma(Linguagens2::Traduz(17743) + QLatin1Char('\n') + Linguagens2::Traduz(378), Linguagens2::Traduz(17744)))
            return;
        if (!removerConfirma(Linguagens2::Traduz(17745)))
            return;
        if (CopiaSeguranca(QStringLiteral("unir")).isEmpty())
            return;
    }
    // Only the first row may carry a price: the others' prices would be lost.
    std::vector<qint64> outros;
    for (int e = r0 + 1; e <= ultima; ++e) {
        const LinhaArtigo *l = linhaArtigo(e);
        if (!l)
            continue;
        if (l->comPreco) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(534) + QLatin1Char('\n') + Linguagens2::Traduz(535), MsgBoxCentrada::Ok);
            return;
        }
        outros.push_back(l->id);
    }

    const qint64 id = primeira->id;
    QString descricao, unidade;
    db::Value quantidade;
    try {
        const QString tabela = DbOrcamento.quotedTable(m_tabela);
        auto registo = [&](qint64 artigo) {
            return DbOrcamento.openRecordset(QStringLiteral("SELECT Descricao, Unidade, Quantidade FROM %1 WHERE ID = ?").arg(tabela),
                                             {artigo});
        };
        {
            db::Recordset rs = registo(id);
            if (rs.eof())
                throw std::runtime_error("the merged article is gone");
            descricao = rs.value(0).toText();
            unidade = rs.value(1).toText();
            quantidade = rs.value(2);
        }
        // The texts and quantities as stored, never as the cells show them. An empty quantity
        // counts as 0, so that none of the merged quantities is lost.
        for (qint64 outro : outros) {
            db::Recordset rs = registo(outro);
            if (rs.eof())
                continue;
            descricao += QLatin1Char(' ') + rs.value(0).toText();
            unidade = QString(QString(unidade).remove(QLatin1Char(' ')) + rs.value(1).toText()).left(4);
            const db::Value q = rs.value(2);
            if (!q.isNull() && q.toDouble() != 0)
                quantidade = quantidade.toDouble() + q.toDouble();
        }
        if (unidade.isEmpty())
            unidade = QStringLiteral(" ");

        // A single row has nothing to merge: its cells are only shown again from the record.
        if (!outros.empty()) {
            db::Transaction t(DbOrcamento);
            DbOrcamento.execute(db::Replacement::batch("the selected articles merged into one"), QStringLiteral("UPDATE %1 SET Descricao = ?, Unidade = ?, Quantidade = ? WHERE ID = ?").arg(tabela),
                                {descricao, unidade, quantidade, id});
            db::Params ids(outros.begin(), outros.end());
            const QString lista = removerMarcas(outros.size());
            // The merged article takes over the measurement lines of the others, which sum to
            // its merged quantity; while re-budgeting they belong to the original articles.
            if (!ModoReorcamentacao && DbOrcamento.hasTable(QStringLiteral("Medicoes"))) {
                db::Params p{id};
                p.insert(p.end(), ids.begin(), ids.end());
                DbOrcamento.execute(db::Replacement::batch("the selected articles merged into one"), QStringLiteral("UPDATE Medicoes SET Artigo = ? WHERE Artigo IN (%1)").arg(lista), p);
            }
            for (const char *composicao : {"ArtgActividades", "ArtgRecursos"}) {
                const QString nome = TabelasOrcamento::Nome(QString::fromLatin1(composicao));
                if (DbOrcamento.hasTable(nome))
                    DbOrcamento.execute(db::Replacement::batch("the selected articles merged into one"), QStringLiteral("DELETE FROM %1 WHERE Artigo IN (%2)").arg(DbOrcamento.quotedTable(nome), lista), ids);
            }
            DbOrcamento.execute(db::Replacement::batch("the selected articles merged into one"), QStringLiteral("DELETE FROM %1 WHERE ID IN (%2)").arg(tabela, lista), ids);
            t.commit();
        }
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }

    MSFG->setRedraw(false);
    ui::FlexGridModel &m = MSFG->model();
    m.setText(r0, ColDescricao, descricao);
    m.setText(r0, ColUnidade, unidade);
    m.setText(r0, ColQuantidade, quantidade.isNull() ? QString() : ListaArtigosTexto::Simples(quantidade.toDouble()));
    if (LinhaArtigo *l = linhaArtigoEditavel(r0)) {
        l->quantidade = quantidade;
        l->descricaoVazia = descricao.trimmed().isEmpty();
    }
    RetiraLinhas(r0 + 1, ultima);
    MSFG->setRow(std::min(r0, MSFG->Rows() - 1));
    MSFG->setRowSel(MSFG->Row());
    MSFG->setRedraw(true);
    AjustaAlturaDescricao(r0);
    // The merged line's total follows its new quantity at once.
    CalculaLinha(r0);
    CalculaTotais();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmArtigos::Remover_Click()
{
    if (ModoReorcamentacao && !m_tracos.proposta) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(536), MsgBoxCentrada::Ok);
        return;
    }
    if (MSFG->Rows() <= 1)
        return;
    const int r0 = MSFG->Row();
    const int r1 = MSFG->RowSel();
    const int ultima = std::min(std::max(r0, r1), MSFG->Rows() - 1);
    if (r0 < 1)
        return;
    if (RecusaOrcamentoBloqueado())
        return;
    if (ultima > r0) {
        if (!removerConfirma(Linguagens2::Traduz(639) + QLatin1Char('\n') + Linguagens2::Traduz(378), Linguagens2::Traduz(640)))
            return;
        if (m_tracos.proposta) {
            // The copy is made before the user is told of it, and the question names the file.
            const QString copia = CopiaSeguranca(QStringLiteral("unir"));
            if (copia.isEmpty() || !removerConfirma(Linguagens2::Traduz(kRemoverCopiaFeita).arg(QDir::toNativeSeparators(copia))))
                return;
        } else if (!removerConfirma(Linguagens2::Traduz(641)) || CopiaSeguranca(QStringLiteral("eliminar")).isEmpty()) {
            return;
        }
    } else if (const LinhaArtigo *l = linhaArtigo(r0); l && l->comPreco) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1045), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk) {
            if (isVisible())
                MSFG->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    std::vector<qint64> ids;
    for (int r = r0; r <= ultima; ++r)
        if (const LinhaArtigo *l = linhaArtigo(r))
            ids.push_back(l->id);
    try {
        // The articles go with their composition and their measurement lines, all or nothing.
        db::Transaction t(DbOrcamento);
        if (!ids.empty()) {
            const db::Params p(ids.begin(), ids.end());
            const QString lista = removerMarcas(ids.size());
            // Measurement lines hold budget articles' IDs: a proposal's line has none.
            if (!m_tracos.proposta && DbOrcamento.hasTable(QStringLiteral("Medicoes")))
                DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Artigo")}, QStringLiteral("DELETE FROM Medicoes WHERE Artigo IN (%1)").arg(lista), p);
            for (const char *composicao : {"ArtgActividades", "ArtgRecursos"}) {
                const QString nome = TabelasOrcamento::Nome(QString::fromLatin1(composicao), ConjuntoLista());
                if (DbOrcamento.hasTable(nome))
                    DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Artigo")}, QStringLiteral("DELETE FROM %1 WHERE Artigo IN (%2)").arg(DbOrcamento.quotedTable(nome), lista), p);
            }
            DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID IN (%2)").arg(DbOrcamento.quotedTable(m_tabela), lista), p);
        }
        t.commit();
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return;
    }

    MSFG->setRedraw(false);
    RetiraLinhas(r0, ultima);
    if (MSFG->Rows() > 1) {
        MSFG->setRow(std::min(r0, MSFG->Rows() - 1));
        MSFG->setRowSel(MSFG->Row());
    }
    MSFG->setRedraw(true);
    DesenhaMoldura();
    CalculaTotais();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}
